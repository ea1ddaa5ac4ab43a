// The spots' tasks: a tap task completes once from its one source (timer, tap, sequence), the aim
// task counts only while the camera's aim is on the target and keeps its progress in between,
// the rotation task ends when the rover faces the target, and the terrain scan counts every node
// once, points at the nearest unscanned one and ends at its end point.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "experiences/mars_exploration/ExplorerInteractions.h"
#include "tests/experiences/mars_exploration/ExplorerFixture.h"
#include "ui/world/WorldSpaceButton.h"

namespace Tenvar::Testing {
namespace {

/// A science sequence the test finishes by hand; counts its starts.
class FakeSequence final : public Rv::Component, public IExplorerTaskSequence {
public:
    int starts = 0;
    float progress = 0.0f;
    // The callback is kept after it has been called, so a test can call it twice and see whether a
    // doubled completion is counted.
    std::function<void()> complete;
    void StartAnimation(std::function<void()> onComplete) override {
        ++starts;
        complete = std::move(onComplete);
    }
    [[nodiscard]] float InteractionProgress() const override { return progress; }
};

class ExplorerInteractionsTest : public ExplorerFixture {
protected:
    /// One spot at the rover's start that counts as reached at once, running `T`.
    template <class T>
    T& OneTaskMission(std::function<void(T&)> init = nullptr) {
        // The single spot lies at the origin, where the rover starts.
        BuildExplorer({{0.0f, 0.0f, 0.0f}});
        // The scope inside BuildExplorer ended when that method returned, so adding the task needs
        // one of its own.
        Rv::Runtime::BuildScope build;
        ExplorerSpot& spot = *spots->_spots[0];
        T* task = spot.GetGameObject().AddComponent<T>([&](T& t) {
            if (init) init(t);
        });
        // BuildExplorer made the spot without a task, so it is attached here, before Start sets
        // the mission going.
        spot._interaction = task;
        // With this set the spot needs no driving: its task begins as soon as the spot does.
        spot._autoAchieveDestination = true;
        return *task;
    }

    // Subscribes first and places the level afterwards, so the lists hold the first spot's
    // messages from its beginning. It returns 0.05 seconds after the start delay, with the task
    // just begun. Events a test wants to follow itself must be subscribed before this call, since
    // the task's start is raised inside it.
    void Start() {
        Frame();
        explorer->OnSpotCountdownUpdate.Subscribe([this](float p, float t) { countdowns.emplace_back(p, t); });
        explorer->OnInfoMessageAppear.Subscribe([this](const std::string& m) { infos.push_back(m); });
        explorer->OnLocationMarkerAppear.Subscribe([this](Rv::Transform* t) { markers.push_back(t); });
        Place();
        Seconds(ExplorerSpots::kStartDelay + 0.05);
    }

    // Counts the reports for the first spot's task. Comparing with 1 catches a missing completion
    // as well as a doubled one.
    [[nodiscard]] size_t TaskCompletions() const { return static_cast<size_t>(std::count(sent.begin(), sent.end(), "mission_task_complete:task0")); }

    // In these lists back() is what the player sees now and front() is what came first.
    std::vector<std::pair<float, float>> countdowns;
    std::vector<std::string> infos;
    std::vector<Rv::Transform*> markers;
};

TEST_F(ExplorerInteractionsTest, ATimedTapTaskTakesTheVehiclesAndCompletesOnceAfterItsDuration) {
    ClickExplorerInteraction& task = OneTaskMission<ClickExplorerInteraction>([](ClickExplorerInteraction& t) {
        t._interactionDuration = 2.0f;
        t._infoMessage = "Hold on";
    });
    Start();
    // Start runs a little past the beginning, so up to about 0.05 of the 2 seconds may be gone
    // already. The progress is measured here, and one more second then has to add 1 / 2 = 0.5.
    const float begun = task.InteractionProgress();
    EXPECT_LT(begun, 0.05f);
    EXPECT_EQ(spots->CurrentSpot()->CurrentState(), ExplorerSpot::State::INTERACTION_PROCESS);
    EXPECT_EQ(explorer->CurrentControlType(), ControlType::NONE);
    ASSERT_FALSE(countdowns.empty());
    EXPECT_EQ(countdowns.front(), std::make_pair(0.0f, 0.0f)) << "the bars start hidden";
    EXPECT_EQ(infos.back(), "Hold on");
    Seconds(1.0);
    EXPECT_NEAR(task.InteractionProgress(), begun + 0.5f, 0.01f);
    EXPECT_NEAR(countdowns.back().first, task.InteractionProgress(), 0.01f);
    // Together with the first second and the short lead from Start this passes the 2 second
    // duration.
    Seconds(1.0);
    EXPECT_FALSE(task.IsActive());
    EXPECT_EQ(TaskCompletions(), 1u);
    EXPECT_EQ(countdowns.back(), std::make_pair(0.0f, 0.0f)) << "the bars hide at the end";
    EXPECT_EQ(infos.back(), "") << "the task's line is cleared";
    EXPECT_EQ(explorer->State(), LevelState::COMPLETE) << "the only spot done: the mission succeeds";
}

TEST_F(ExplorerInteractionsTest, ATapTaskWithAButtonWaitsForTheTapThenRunsAndAnnouncesIt) {
    Rv::Ref<WorldSpaceButton> button;
    int clicks = 0;
    ClickExplorerInteraction& task = OneTaskMission<ClickExplorerInteraction>([&](ClickExplorerInteraction& t) {
        Rv::GameObject& go = Make("Sample");
        go.AddComponent<Rv::BoxCollider>();
        // The button starts out deaf to taps, so finding it interactable after Start proves that
        // the task switched it on.
        button = go.AddComponent<WorldSpaceButton>([](WorldSpaceButton& b) { b._isInteractableOnAwake = false; });
        t._button = button;
        t._interactionDuration = 1.0f;
        t._showTapInteractionView = true;
    });
    std::vector<ClickExplorerInteraction*> begun;
    explorer->OnClickInteractionBegin.Subscribe([&](ClickExplorerInteraction* t) { begun.push_back(t); });
    task.onClick.Subscribe([&] { ++clicks; });
    Start();
    EXPECT_EQ(begun, (std::vector<ClickExplorerInteraction*>{&task}));
    EXPECT_TRUE(button->IsInteractable());
    // This is twice the task's duration, so a timer that had started without the tap would already
    // be over.
    Seconds(2.0);
    EXPECT_EQ(task.InteractionProgress(), 0.0f) << "nothing runs before the tap";
    button->onClick.Raise();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsInteractable());
    button->onClick.Raise();  // a second tap is no longer heard
    EXPECT_EQ(clicks, 1);
    // The duration of 1 second is counted from the tap; the extra 0.1 leaves room for the last
    // frame.
    Seconds(1.1);
    EXPECT_EQ(TaskCompletions(), 1u);
}

TEST_F(ExplorerInteractionsTest, ASequenceTaskFollowsTheSequencesProgressAndItsCompletionCountsOnce) {
    Rv::Ref<FakeSequence> sequence;
    ClickExplorerInteraction& task = OneTaskMission<ClickExplorerInteraction>([&](ClickExplorerInteraction& t) {
        sequence = Make("Sequence").AddComponent<FakeSequence>();
        t._animationSequence = Rv::Ref<IExplorerTaskSequence>(sequence.Get());
        // A negative duration sets no time limit, so the 20 seconds waited below must not end the
        // task.
        t._interactionDuration = -1.0f;
    });
    // A second spot, so that a doubled completion would skip it.
    {
        Rv::Runtime::BuildScope build;
        Rv::GameObject& second = Make("Spot1", &spots->GetTransform());
        // The second spot joins the manager's list before Start, with the id that follows spot 0.
        spots->_spots.emplace_back(second.AddComponent<ExplorerSpot>([](ExplorerSpot& s) {
            s._id = 1;
            s._autoAchieveDestination = true;
            s._interaction = nullptr;
        }));
    }
    Start();
    ASSERT_EQ(sequence->starts, 1);
    // The task has no progress of its own here and must pass on the sequence's value unchanged.
    sequence->progress = 0.4f;
    Seconds(0.5);
    EXPECT_FLOAT_EQ(task.InteractionProgress(), 0.4f);
    Seconds(20.0);
    EXPECT_EQ(spots->CurrentSpotID(), 0) << "a sequence task has no timer of its own";
    sequence->complete();
    sequence->complete();
    EXPECT_EQ(TaskCompletions(), 1u);
    EXPECT_EQ(spots->CurrentSpotID(), 1) << "the next spot, not the one after it";
}

TEST_F(ExplorerInteractionsTest, TheAimTaskCountsOnlyWhileTheAimIsOnTheTargetAndResumesWhereItStopped) {
    Rv::Ref<Rv::Transform> target, focus;
    FocusOnTransformExplorerInteraction& task =
        OneTaskMission<FocusOnTransformExplorerInteraction>([&](FocusOnTransformExplorerInteraction& t) {
            target = TransformRef(&Make("AimTarget").GetTransform());
            target->SetPosition({0.0f, 0.0f, 3.0f});
            focus = TransformRef(&Make("AimFocus").GetTransform());
            t._targetTransform = target;
            t._cameraFocusTransform = focus;
        });
    Rv::GameObject& cameraObject = Make("Camera");
    // The task is handed no camera, so the tag is what marks this one as the main camera.
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Rv::Camera>();
    // Looking straight down, the camera aims at the ground point right below it, so x and z are
    // the aim itself. With the target at (0, 0, 3), aiming at (3, 3) is 3 units off and aiming at
    // (0.2, 3.2) about 0.28.
    auto aimAt = [&](float x, float z) {
        cameraObject.GetTransform().SetPosition({x, 4.0f, z});
        cameraObject.GetTransform().SetRotation(Rv::Euler(90.0f, 0.0f, 0.0f));  // straight down
    };
    aimAt(3.0f, 3.0f);
    Start();
    EXPECT_TRUE(target->GetGameObject().ActiveSelf());
    Seconds(1.0);
    EXPECT_EQ(task.InteractionProgress(), 0.0f);
    EXPECT_NEAR(task.CurrentRayDistanceToTarget(), 3.0f, 0.05f) << "the aim's ground point, measured flat";
    aimAt(0.2f, 3.2f);
    // Three seconds on the target give 0.6, so the full task takes 5 seconds of aiming.
    Seconds(3.0);
    EXPECT_NEAR(task.InteractionProgress(), 0.6f, 0.02f);
    aimAt(2.0f, 3.0f);
    Seconds(2.0);
    EXPECT_NEAR(task.InteractionProgress(), 0.6f, 0.02f) << "looking away pauses, it does not reset";
    EXPECT_EQ(TaskCompletions(), 0u);
    aimAt(0.0f, 3.0f);
    // The missing 0.4 takes 2 seconds. Had the progress been reset, 2.1 seconds would reach just
    // 0.42 and the task would not complete.
    Seconds(2.1);
    EXPECT_EQ(TaskCompletions(), 1u);
    EXPECT_FALSE(task.IsActive());
    // Both helper objects are hidden again when the task ends.
    EXPECT_FALSE(target->GetGameObject().ActiveSelf());
    EXPECT_FALSE(focus->GetGameObject().ActiveSelf());
    EXPECT_EQ(explorer->CurrentControlType(), ControlType::ROVER) << "the rover is given back";
}

TEST_F(ExplorerInteractionsTest, FacingIsJudgedFlatWithinTheThreshold) {
    // The check is a static function of positions and angles, so it needs no scene. At 2 units
    // ahead, 9 degrees is an x of about 0.32 and 11 degrees about 0.39, one on each side of the
    // threshold. The 11 degree target is tried on both sides, and the last target lies directly
    // behind.
    struct Case {
        glm::vec3 target;
        bool facing;
    };
    // The rover at the origin faces +z; the threshold is 10 degrees.
    const Case cases[] = {
        {{0.0f, 0.0f, 2.0f}, true},
        {{0.0f, 5.0f, 2.0f}, true},  // height does not count
        {{2.0f * std::tan(glm::radians(9.0f)), 0.0f, 2.0f}, true},
        {{2.0f * std::tan(glm::radians(11.0f)), 0.0f, 2.0f}, false},
        {{-2.0f * std::tan(glm::radians(11.0f)), 0.0f, 2.0f}, false},
        {{0.0f, 0.0f, -2.0f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoverRotationExplorerInteraction::IsFacing(glm::vec3(0.0f), {0.0f, 0.0f, 1.0f}, c.target, 10.0f), c.facing)
            << c.target.x << "," << c.target.y << "," << c.target.z;
}

TEST_F(ExplorerInteractionsTest, TheRotationTaskTurnsTheRoverUntilItFacesTheTarget) {
    Rv::Ref<Rv::Transform> target;
    OneTaskMission<RoverRotationExplorerInteraction>([&](RoverRotationExplorerInteraction& t) {
        target = TransformRef(&Make("RotationTarget").GetTransform());
        // The rover faces +z, so this target is 90 degrees away and the task can't be over at
        // once.
        target->SetPosition({3.0f, 0.0f, 0.0f});  // to the rover's right
        t._targetTransform = target;
    });
    Start();
    EXPECT_EQ(explorer->CurrentControlType(), ControlType::NONE);
    Seconds(0.5);
    EXPECT_EQ(TaskCompletions(), 0u);
    // Absolute values are added because wheels turning against each other have torques of opposite
    // sign, which would cancel in a plain sum.
    EXPECT_GT(std::abs(wheels[0]->motor) + std::abs(wheels[3]->motor), 0.0f) << "the wheels turn it on the spot";
    // The recording wheels move nothing, so the test turns the rover by hand. 85 degrees is 5
    // short of the target's 90, which already counts as facing it.
    rover->GetTransform().SetRotation(Rv::Euler(0.0f, 85.0f, 0.0f));
    Seconds(0.1);
    EXPECT_EQ(TaskCompletions(), 1u);
    EXPECT_FALSE(target->GetGameObject().ActiveSelf());
}

class TerrainScanTest : public ExplorerInteractionsTest {
protected:
    /// A 2 x 4 grid of scan nodes 1 unit apart from (2, 0, 0), 2 units up; the end point at (0, 0, 6).
    TerrainScanExplorerInteraction& ScanMission() {
        return OneTaskMission<TerrainScanExplorerInteraction>([this](TerrainScanExplorerInteraction& t) {
            Rv::GameObject& gridObject = Make("Grid");
            // i % 2 picks the column and i / 2 the row, so node 5 stands at x = 3, z = 2.
            for (int i = 0; i < 8; ++i) {
                Rv::GameObject& node = Make("Node" + std::to_string(i), &gridObject.GetTransform());
                node.GetTransform().SetPosition({2.0f + static_cast<float>(i % 2), 2.0f, static_cast<float>(i / 2)});
                // The ground child starts at its node's own height of 2; the task has to lower it
                // when it begins.
                Rv::GameObject& ground = Make("Ground" + std::to_string(i), &node.GetTransform());
                nodes.emplace_back(node.AddComponent<TerrainScanGridNode>([&](TerrainScanGridNode& n) {
                    n._groundPositionTransform = TransformRef(&ground.GetTransform());
                }));
            }
            t._grid = gridObject.AddComponent<TerrainScanGrid>();
            Rv::GameObject& end = Make("EndPoint");
            end.GetTransform().SetPosition({0.0f, 0.0f, 6.0f});
            t._endPoint = end.AddComponent<DestinationPoint>([](DestinationPoint& d) {
                // This point waits for the helicopter, so the rover standing nearby can't end the
                // scan.
                d._target = ControlType::HELICOPTER;
                d._spotRadius = 0.5f;
            });
            Rv::GameObject& safety = Make("Safety");
            // The area starts far from the rover and the grid, so a test can tell that the task
            // has moved it.
            safety.GetTransform().SetPosition({9.0f, 2.0f, 9.0f});
            t._roverSafetyArea = safety.AddComponent<TerrainScanGridNode>([](TerrainScanGridNode& n) { n._multiInteraction = true; });
        });
    }
    void HeliAt(float x, float z) { helicopter->GetTransform().SetPosition({x, 0.1f, z}); }

    std::vector<Rv::Ref<TerrainScanGridNode>> nodes;
};

TEST_F(TerrainScanTest, TheScanCountsEachNodeOncePointsAtTheNearestUnscannedOneAndEndsAtItsEndPoint) {
    TerrainScanExplorerInteraction& task = ScanMission();
    Start();
    EXPECT_EQ(explorer->CurrentControlType(), ControlType::HELICOPTER);
    EXPECT_EQ(infos.back(), MarsExplorerMessage("INGENUITY_CHARGING_TIP"));
    for (const auto& n : nodes) EXPECT_NEAR(n->GroundPositionTransform()->Position().y, 0.0f, 0.01f) << "dropped onto the ground";
    // The end point stays hidden until the last node is scanned, so the task can't be ended early
    // by flying there.
    EXPECT_FALSE(task._endPoint->GetGameObject().ActiveSelf());

    // Node 0 stands right above this place, which makes it the nearest one for the first marker.
    HeliAt(2.0f, 0.0f);
    Seconds(13.0);  // the empty battery recharges first
    EXPECT_GT(helicopter->Energy(), 0.95f);
    EXPECT_EQ(infos.back(), MarsExplorerMessage("INGENUITY_SCAN_TIP"));
    ASSERT_FALSE(markers.empty());
    EXPECT_EQ(markers.back(), nodes[0]->GroundPositionTransform());

    // The nodes are triggered directly, so the test decides the order and needs no flight over
    // each of them.
    nodes[0]->Interaction();
    nodes[0]->Interaction();  // seen again before it is gone: counted once
    nodes[1]->Interaction();
    nodes[3]->Interaction();
    // Three of eight nodes are 0.375; counting node 0 twice would give 0.5. Seen from the
    // helicopter at (2, 0), node 2 is 1 unit away and node 4 is 2, so the marker goes to node 2.
    EXPECT_FLOAT_EQ(task._grid->GetNormalizedProgress(), 0.375f);
    EXPECT_EQ(markers.back(), nodes[2]->GroundPositionTransform()) << "the nearest node not yet scanned";
    EXPECT_FALSE(nodes[0]->GetGameObject().ActiveSelf());
    Frame();
    EXPECT_EQ(countdowns.back(), std::make_pair(0.375f, helicopter->Energy())) << "the bars: the grid's progress and the battery";

    // This makes seven of eight: the scan must stay open until the very last node.
    for (int i : {2, 4, 5, 6}) nodes[static_cast<size_t>(i)]->Interaction();
    EXPECT_FALSE(task.IsScanComplete());
    nodes[7]->Interaction();
    EXPECT_TRUE(task.IsScanComplete());
    EXPECT_TRUE(task._endPoint->GetGameObject().ActiveSelf());
    EXPECT_EQ(markers.back(), &task._endPoint->GetTransform());
    EXPECT_EQ(infos.back(), MarsExplorerMessage("INGENUITY_SCAN_COMPLETE_TIP"));

    HeliAt(0.0f, 6.0f);
    // Long enough for the helicopter to be accepted at the end point, yet short of the delay after
    // which it is put away.
    Seconds(0.6);
    EXPECT_EQ(TaskCompletions(), 1u);
    // A null marker means that there is nothing left to point at.
    EXPECT_EQ(markers.back(), nullptr);
    EXPECT_TRUE(helicopter->GetGameObject().ActiveSelf());
    Seconds(TerrainScanExplorerInteraction::kHideHelicopterDelay);
    EXPECT_FALSE(helicopter->GetGameObject().ActiveSelf()) << "put away a few seconds after landing";
    // The number of reports is noted before the battery changes, so one more report would reveal a
    // subscription that outlived the task.
    const size_t reported = countdowns.size();
    helicopter->UpdateEnergy(0.5f);
    EXPECT_EQ(countdowns.size(), reported) << "the ended task no longer follows the battery";
}

TEST_F(TerrainScanTest, TheRoverSafetyAreaFollowsTheRoverAndWarnsOncePerMission) {
    TerrainScanExplorerInteraction& task = ScanMission();
    // The rover is moved before Start, so the area has to pick up its actual place and not the
    // origin. x and z come from the rover, while the height of 2 is the one set in ScanMission.
    rover->GetTransform().SetPosition({1.0f, 0.0f, 1.5f});
    Start();
    const glm::vec3 safety = task._roverSafetyArea->GetTransform().Position();
    EXPECT_EQ(safety, glm::vec3(1.0f, 2.0f, 1.5f)) << "over the rover, at its own height";
    // Five triggers in a row must give a single dialog, though the area itself stays active
    // through all of them.
    for (int i = 0; i < 5; ++i) task._roverSafetyArea->Interaction();
    EXPECT_TRUE(task._roverSafetyArea->GetGameObject().ActiveSelf()) << "a multi-interaction node stays";
    EXPECT_EQ(std::count(shownDialogs.begin(), shownDialogs.end(), MarsExplorerMessage("ROVER_SAFE_AREA_INFO")), 1);
}

}  // namespace
}  // namespace Tenvar::Testing
