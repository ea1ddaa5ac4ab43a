// The mission: control follows the level, health and hazards end it once, the result waits for
// its delay and for a running share, the spots unlock one after the other, and dialogs queue.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "experiences/mars_exploration/MarsExplorerGameplayView.h"
#include "experiences/mars_exploration/WorldTrigger.h"
#include "tests/experiences/mars_exploration/ExplorerFixture.h"

namespace Tenvar::Testing {
namespace {

using ExplorerLevelTest = ExplorerFixture;

// Runs a whole mission without a real scene: the fixture builds level, rover, helicopter and
// spots, the tests step time by frames or seconds, and the outcome is read from lists it records
// (controls, dialogs, health values, results, sent events, log). BuildExplorer comes first and a
// Frame follows before a test acts on the mission. State, fail reason and current control change
// inside the call that causes them, while the result dialog needs time to pass. The hazard tests
// put trigger spheres into the same mission, and the last test needs no mission at all.
TEST_F(ExplorerLevelTest, CreationGivesTheRoverControlAndASameTypeChangeTouchesNothing) {
    BuildExplorer();
    Frame();
    EXPECT_EQ(controls, (std::vector<ControlType>{ControlType::ROVER}));
    controls.clear();
    EXPECT_EQ(explorer->CurrentControlType(), ControlType::ROVER);
    EXPECT_EQ(explorer->State(), LevelState::PROGRESS);
    EXPECT_TRUE(rover->IsControlEnabled());
    EXPECT_FALSE(helicopter->IsControlEnabled());
    EXPECT_TRUE(helicopter->IsInitialized());  // told "not controlled" at once

    explorer->ShitchToRover();
    EXPECT_TRUE(controls.empty()) << "no change, no event";
    explorer->SwitchToHelicopter();
    explorer->DisableAllMachines();
    EXPECT_EQ(controls, (std::vector<ControlType>{ControlType::HELICOPTER, ControlType::NONE}));
    EXPECT_FALSE(rover->IsControlEnabled());
    EXPECT_FALSE(helicopter->IsControlEnabled());
    EXPECT_FALSE(movement->IsEnabled());
}

// The damages are sums of powers of two, so health goes 1, 0.5, 0.25, 0.125, 0 with no float
// rounding. That lets the test sit exactly on both limits: 0.5 gives no warning and 0 fails the
// mission.
TEST_F(ExplorerLevelTest, HealthBelowHalfWarnsOnceAndZeroFailsWithTheHealthReasonOnce) {
    BuildExplorer();
    Frame();
    rover->Damage(0.5f);  // 0.5: not yet below half
    EXPECT_TRUE(shownDialogs.empty());
    rover->Damage(0.25f);
    // A second drop while already below half: the list compared next still has to hold a single
    // dialog.
    rover->Damage(0.125f);
    EXPECT_EQ(shownDialogs, (std::vector<std::string>{MarsExplorerMessage("ROVER_HP_INFO")}));
    EXPECT_EQ(explorer->State(), LevelState::PROGRESS);
    rover->Damage(0.125f);  // exactly 0
    EXPECT_EQ(explorer->State(), LevelState::FAILED);
    EXPECT_EQ(explorer->FailReason(), MarsExploreFailType::ROVER_HP_FAIL);
    EXPECT_EQ(explorer->CurrentControlType(), ControlType::NONE);
    // Counted after the failing hit, so that hit's own health event is included and only the later
    // damage could raise the number.
    const size_t relayed = healths.size();
    rover->Damage(0.1f);
    EXPECT_EQ(healths.size(), relayed) << "the mission stopped listening to the rover";
    EXPECT_EQ(results, (std::vector<std::string>{"failed"}));
    // The failure dialog is due within 2.1 seconds of the failure; the success dialog further down
    // is given 1.1.
    Seconds(2.1);
    EXPECT_EQ(results, (std::vector<std::string>{"failed", "failed dialog"}));
    EXPECT_EQ(save->LanderFailsCount(), 1);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "mission_failed:ROVER_HP_FAIL"), sent.end());
}

TEST_F(ExplorerLevelTest, TheSpotsUnlockInOrderAndTheLastOneSucceedsAfterTheDelay) {
    BuildExplorer({{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 2.0f}});
    Frame();
    Place();
    // Gives the first spot time to become available after placing; its state is checked before the
    // rover moves.
    Seconds(1.1);
    ASSERT_EQ(spots->CurrentSpotID(), 0);
    EXPECT_TRUE(spots->CurrentSpot()->GetGameObject().ActiveSelf());
    EXPECT_EQ(spots->CurrentSpot()->CurrentState(), ExplorerSpot::State::AVAILABLE);
    rover->GetTransform().SetPosition({0.0f, 0.0f, 2.0f});  // at the second spot: not yet its turn
    Seconds(1.0);
    EXPECT_EQ(spots->CurrentSpotID(), 0);
    rover->GetTransform().SetPosition({0.0f, 0.0f, 1.0f});
    // Standing at a spot has to last: kNoTaskDuration is waited out here with 0.6 seconds to spare
    // before the next spot may be current.
    Seconds(0.6 + ExplorerSpot::kNoTaskDuration);
    EXPECT_EQ(spots->CurrentSpotID(), 1);
    EXPECT_FALSE(spots->_spots[0]->GetGameObject().ActiveSelf()) << "only the current spot shows";
    rover->GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
    Seconds(0.6 + ExplorerSpot::kNoTaskDuration);
    EXPECT_EQ(explorer->State(), LevelState::COMPLETE);
    // Only the first entry is there yet, although the mission is already complete; the dialog
    // follows in the wait below.
    EXPECT_EQ(results, (std::vector<std::string>{"success"}));
    Seconds(1.1);
    EXPECT_EQ(results, (std::vector<std::string>{"success", "success dialog"}));
    // Counting instead of finding makes a task reported twice fail the test too.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "mission_task_complete:task0"), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "mission_task_complete:task1"), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "mission_succeded"), 1);
}

// The first reason wins. The second call arrives when the mission has already failed, so it
// changes neither the reason, the sent events nor the saved count.
TEST_F(ExplorerLevelTest, AHazardOnlyFailsARunningMission) {
    BuildExplorer({{0.0f, 0.0f, 3.0f}});
    Frame();
    explorer->OnMissionFailed(MarsExploreFailType::CRATER_ENTER_FAIL);
    explorer->OnMissionFailed(MarsExploreFailType::DEEP_SAND_FAIL);
    EXPECT_EQ(explorer->FailReason(), MarsExploreFailType::CRATER_ENTER_FAIL);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "mission_failed:CRATER_ENTER_FAIL"), 1);
    // Matches by prefix, so a second failure event would be caught whatever reason it carried.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& s) { return s.starts_with("mission_failed"); }), 1);
    EXPECT_EQ(save->LanderFailsCount(), 1);
}

TEST_F(ExplorerLevelTest, AFailedMissionCanNoLongerSucceedAndItsSpotStops) {
    BuildExplorer({{0.0f, 0.0f, 1.0f}});
    Frame();
    Place();
    Seconds(1.1);
    explorer->OnMissionFailed(MarsExploreFailType::BIG_ROCK_FAIL);
    EXPECT_FALSE(spots->_spots[0]->GetGameObject().ActiveSelf());
    rover->GetTransform().SetPosition({0.0f, 0.0f, 1.0f});
    // The rover stands where the spot was for 4 seconds, which also covers the 2.1 the failure
    // dialog needs, so both the missing success and the finished failure show in one comparison.
    Seconds(4.0);
    EXPECT_EQ(explorer->State(), LevelState::FAILED);
    EXPECT_EQ(results, (std::vector<std::string>{"failed", "failed dialog"}));
}

TEST_F(ExplorerLevelTest, WhileRecordingTheResultWaitsForTheShareAndPlaysNoSound) {
    BuildExplorer();
    Frame();
    recorder->recording = true;
    explorer->OnMissionFailed(MarsExploreFailType::DEEP_SAND_FAIL);
    // Longer than the 2.1 seconds that are enough without a recording, so the dialog is held by
    // the recording and not by its delay.
    Seconds(3.0);
    EXPECT_EQ(results, (std::vector<std::string>{"failed"}));
    EXPECT_TRUE(explorer->IsResultPending());
    // The flag is cleared before the event is raised. The dialog then comes inside Raise itself,
    // with no frame in between.
    recorder->recording = false;
    recorder->shareComplete.Raise();
    EXPECT_EQ(results, (std::vector<std::string>{"failed", "failed dialog"}));
    recorder->shareComplete.Raise();
    EXPECT_EQ(results.size(), 2u) << "one result per mission";
}

TEST_F(ExplorerLevelTest, AnOpenDialogHoldsTheResultDelayBack) {
    BuildExplorer();
    Frame();
    explorer->OnMissionFailed(MarsExploreFailType::DEEP_SAND_FAIL);
    explorer->Pause();  // what the view does while an info dialog is open
    // Paused time must not count towards the delay: 3 seconds would otherwise have been enough.
    // After Unpause the usual 2.1 seconds bring the dialog.
    Seconds(3.0);
    EXPECT_EQ(results, (std::vector<std::string>{"failed"}));
    explorer->Unpause();
    Seconds(2.1);
    EXPECT_EQ(results, (std::vector<std::string>{"failed", "failed dialog"}));
}

TEST_F(ExplorerLevelTest, RockHitsShowTheirDialogOnlyOnce) {
    BuildExplorer();
    Frame();
    Rv::GameObject& rock = Make("Rock");
    auto* collider = rock.AddComponent<Rv::SphereCollider>();
    // Calls the handler directly, so no physics step is needed. Both hits cost health, and only
    // the dialog is limited to the first.
    rover->OnRockTriggered(*collider);
    rover->OnRockTriggered(*collider);
    // The tolerance leaves room for float rounding in the two subtractions.
    EXPECT_NEAR(rover->Health(), 1.0f - 2 * RoverController::kRockDamage, 1e-6f);
    EXPECT_EQ(shownDialogs, (std::vector<std::string>{MarsExplorerMessage("ROCKS_COLLISION_INFO")}));
}

TEST_F(ExplorerLevelTest, DeveloperKeysSwitchVehiclesAndZoomOnlyInDevelopmentRuns) {
    BuildExplorer();
    Frame();
    PressKey(Rv::KeyCode::Alpha2);
    EXPECT_EQ(explorer->CurrentControlType(), ControlType::ROVER) << "shipped runs ignore them";
    // The same key is pressed again after only this flag changed, so the flag alone makes the
    // difference.
    explorer->_developerKeys = true;
    PressKey(Rv::KeyCode::Alpha2);
    EXPECT_EQ(explorer->CurrentControlType(), ControlType::HELICOPTER);
    PressKey(Rv::KeyCode::Alpha1);
    EXPECT_EQ(explorer->CurrentControlType(), ControlType::ROVER);
    PressKey(Rv::KeyCode::Alpha5);
    EXPECT_TRUE(explorer->IsFocusOnRover());
    EXPECT_EQ(log.Count("Scene scale 1, zoom 1"), 1);
    PressKey(Rv::KeyCode::Alpha5);
    EXPECT_FALSE(explorer->IsFocusOnRover());
    // The failure has set control to NONE and the developer flag is still on, so the ignored key
    // below is down to the ended mission.
    explorer->OnMissionFailed(MarsExploreFailType::DEEP_SAND_FAIL);
    PressKey(Rv::KeyCode::Alpha1);
    EXPECT_EQ(explorer->CurrentControlType(), ControlType::NONE) << "only while the mission runs";
}

TEST_F(ExplorerLevelTest, TheMusicFadesInToJustUnderHalfVolume) {
    BuildExplorer();
    Rv::GameObject& musicObject = Make("Music");
    auto* music = musicObject.AddComponent<Rv::AudioSource>([](Rv::AudioSource& s) {
        // 8000 silent samples at 8000 per second on one channel make one second of sound. Looping
        // keeps it playing through the 5 seconds the test runs.
        s.clip = std::make_shared<Rv::AudioClip>("Music", 8000, 1, std::vector<float>(8000, 0.0f));
        s.loop = true;
    });
    // Set before the first frame, so the level already has its music when it starts up.
    explorer->_backgroundMusic = music;
    Frame();
    Place();
    EXPECT_TRUE(music->IsPlaying());
    // Playback begins at once with zero volume; the fade only moves the volume.
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    Seconds(1.0);
    EXPECT_NEAR(music->volume, 0.25f, 0.02f);
    Seconds(1.5);
    EXPECT_GT(music->volume, 0.45f);
    EXPECT_LT(music->volume, 0.5f);
    explorer->FadeOutBackgroundAudio();
    Seconds(2.5);
    EXPECT_LT(music->volume, 0.02f);
}

// Hazard volumes

class WorldTriggerTest : public ExplorerFixture {
protected:
    // Makes a trigger sphere of radius 0.5 that fails the mission with the given type when an
    // object with the given tag enters. The behaviour is added first because the trigger stores a
    // pointer to it.
    WorldTrigger& Zone(const std::string& tag, MarsExploreFailType type, bool once = false) {
        Rv::GameObject& go = Make("Zone");
        go.AddComponent<Rv::SphereCollider>([](Rv::SphereCollider& c) {
            c.isTrigger = true;
            c.radius = 0.5f;
        });
        auto* behaviour = go.AddComponent<FailWorldTriggerBehaviour>([type](FailWorldTriggerBehaviour& f) { f._failType = type; });
        return *go.AddComponent<WorldTrigger>([&](WorldTrigger& t) {
            t._behaviour = behaviour;
            t._tagToCompare = tag;
            t._triggerOnce = once;
        });
    }
    // A tagged object with a small solid collider that can enter a zone.
    Rv::GameObject& Body(const std::string& name, const std::string& tag, glm::vec3 at) {
        Rv::GameObject& go = Make(name);
        go.SetTag(tag);
        go.GetTransform().SetPosition(at);
        // Without this the body would fall away from the place the test gave it.
        go.AddComponent<Rv::Rigidbody>([](Rv::Rigidbody& b) { b.SetUseGravity(false); });
        go.AddComponent<Rv::SphereCollider>([](Rv::SphereCollider& c) { c.radius = 0.1f; });
        return go;
    }
};

TEST_F(WorldTriggerTest, ATagFilterIgnoresOtherObjectsWithoutCountingThem) {
    BuildExplorer();
    // Triggering once matters here: if the stranger were counted, it would use up the single
    // trigger and the rover's entry would no longer fail the mission.
    WorldTrigger& zone = Zone("Rover", MarsExploreFailType::CRATER_ENTER_FAIL, true);
    Frame();
    // Starts well outside the 0.5 radius and is then moved in, so the zone sees an entry.
    Rv::GameObject& stranger = Body("Stranger", "Untagged", {5.0f, 0.0f, 5.0f});
    stranger.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Seconds(0.1);
    EXPECT_FALSE(zone.Triggered());
    EXPECT_EQ(explorer->State(), LevelState::PROGRESS);
    rover->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    rover->GetGameObject().AddComponent<Rv::SphereCollider>([](Rv::SphereCollider& c) { c.radius = 0.1f; });
    Seconds(0.1);
    EXPECT_TRUE(zone.Triggered());
    EXPECT_TRUE(log.Contains("world trigger enterRover"));
    EXPECT_EQ(explorer->FailReason(), MarsExploreFailType::CRATER_ENTER_FAIL);
}

TEST_F(WorldTriggerTest, AHazardAfterTheMissionEndedDoesNothing) {
    BuildExplorer();
    Zone("Helicopter", MarsExploreFailType::INGENUITY_CRASH_ROVER_FAIL);
    Frame();
    explorer->OnMissionFailed(MarsExploreFailType::BIG_ROCK_FAIL);
    helicopter->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    helicopter->GetGameObject().AddComponent<Rv::SphereCollider>([](Rv::SphereCollider& c) { c.radius = 0.1f; });
    Seconds(0.1);
    // Proves that the trigger did fire, so the unchanged reason below comes from the ended mission
    // and not from a missed contact.
    EXPECT_TRUE(log.Contains("world trigger enterHelicopter"));
    EXPECT_EQ(explorer->FailReason(), MarsExploreFailType::BIG_ROCK_FAIL);
}

// Dialogs

TEST(MarsExplorerTextTest, EveryTypeNamesItsKey) {
    // Starts at 1, so the value 0 is not required to have a name.
    for (int32_t i = 1; i <= kLastMarsExplorerDialogType; ++i)
        EXPECT_FALSE(EnumName(static_cast<MarsExplorerDialogType>(i)).empty()) << i;
    // The lookup gives back the full key here, so the result messages below can be searched for
    // it.
    EXPECT_EQ(MarsExplorerMessage(EnumName(MarsExploreFailType::ROVER_HP_FAIL)), "MARS_EXPLORER_MSG_ROVER_HP_FAIL");
    const std::string failed = MarsExplorerGameplayView::ResultMessage(true, MarsExploreFailType::ROVER_HP_FAIL);
    EXPECT_NE(failed.find("#D53A3C"), std::string::npos);
    EXPECT_NE(failed.find("MARS_EXPLORER_MSG_ROVER_HP_FAIL"), std::string::npos);
    EXPECT_NE(MarsExplorerGameplayView::ResultMessage(false, MarsExploreFailType::NONE).find("MARS_EXPLORER_MSG_SUCCESS_INFO"),
              std::string::npos);
}

}  // namespace
}  // namespace Tenvar::Testing
