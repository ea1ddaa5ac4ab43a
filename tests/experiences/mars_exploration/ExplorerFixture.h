/*
 * Wires a whole exploration together in BuildExplorer and records what comes out of it. The
 * level's and the dialogs' events are turned into plain lists that tests read afterwards, while
 * wheels and recorder are shared objects held both by the fixture and by the components using
 * them. A test calls BuildExplorer first, attaches any tasks to the spots, and then calls Place to
 * set the mission going. The Ref members and the wheels are empty until BuildExplorer has run.
 */
#pragma once
// A small exploration as the scene has it: a hub (save, audio, analytics that records), a flat
// ground on layer 28, a rover on six kit wheels that record what the movement sets, a helicopter
// without gravity, the spots, the dialogs and the level; plus a recorder that can be made to
// record.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "experiences/mars_exploration/ARMarsExplorerLevelController.h"
#include "experiences/mars_exploration/ExplorerSpots.h"
#include "experiences/mars_exploration/HelicopterController.h"
#include "experiences/mars_exploration/MarsExplorerDialogs.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/mars_exploration/RoverMovement.h"
#include "experiences/orbit/ISkyreachRecorder.h"
#include "tests/experiences/mars_landing/LandingFixture.h"
#include "tests/experiences/orbit/FakeRecorder.h"

namespace Tenvar::Testing {

/// A kit wheel that keeps what it is told.
class RecordingWheel final : public IWheelController {
public:
    // Tests read these fields directly. The brake has no getter in this class, so the field is the
    // way to see it.
    float steer = 0.0f, motor = 0.0f, brake = 0.0f;
    glm::vec3 position{0.0f};
    [[nodiscard]] float SteerAngle() const override { return steer; }
    void SetSteerAngle(float degrees) override { steer = degrees; }
    [[nodiscard]] float MotorTorque() const override { return motor; }
    void SetMotorTorque(float torque) override { motor = torque; }
    void SetBrakeTorque(float torque) override { brake = torque; }
    // The position stays at the origin unless a test sets it, and the rotation is the identity (w
    // comes first).
    void GetWorldPose(glm::vec3& p, glm::quat& r) const override {
        p = position;
        r = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
};

class ExplorerFixture : public LandingFixture {
protected:
    using ControlType = ARMarsExplorerLevelController::ControlType;

    /// The hub, the ground, both vehicles and the level; `spotPositions` become spots whose
    /// destination the rover must reach (radius 0.3), in order.
    void BuildExplorer(std::vector<glm::vec3> spotPositions = {}) {
        // The mixer groups go in ahead of the hub, so they are there when its audio manager comes
        // up.
        mixer.AddGroup("UI", 0.0f);
        mixer.AddGroup("Enviro", 0.0f);
        Rv::Runtime::BuildScope build;
        BuildHub();
        Rv::GameObject& ground = Make("Ground");
        ground.SetLayer(28);
        ground.AddComponent<Rv::BoxCollider>([](Rv::BoxCollider& b) {
            // Half the height of 0.1 is 0.05, so with the centre at -0.05 the top of the ground
            // lies exactly at y = 0.
            b.size = {40.0f, 0.1f, 40.0f};
            b.center = {0.0f, -0.05f, 0.0f};
        });

        Rv::GameObject& roverObject = Make("Rover");
        roverObject.SetTag("Rover");
        // The rover gets no collider here and its wheels merely record, so with gravity on nothing
        // would hold it at ground level.
        roverBody = roverObject.AddComponent<Rv::Rigidbody>([](Rv::Rigidbody& b) { b.SetUseGravity(false); });
        for (auto& w : wheels) w = std::make_shared<RecordingWheel>();
        movement = roverObject.AddComponent<RoverMovement>([this](RoverMovement& m) {
            m._rigidbody = roverBody;
            m._useWheelControllers = true;
            // The movement and the fixture hold the same six wheels, so a torque the movement sets
            // can be read at once from wheels[i].
            m.wheelControllers.assign(wheels.begin(), wheels.end());
        });
        rover = roverObject.AddComponent<RoverController>([this](RoverController& r) { r._movement = movement; });

        Rv::GameObject& heliObject = Make("Helicopter");
        heliObject.SetTag("Helicopter");
        // This keeps the helicopter 5 units away from the rover, which starts at the origin.
        heliObject.GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
        heliBody = heliObject.AddComponent<Rv::Rigidbody>([](Rv::Rigidbody& b) { b.SetUseGravity(false); });
        heliMovement = heliObject.AddComponent<HelicopterMovement>([this](HelicopterMovement& m) { m._rigidbody = heliBody; });
        helicopter = heliObject.AddComponent<HelicopterController>([this](HelicopterController& h) { h._movement = heliMovement; });

        Rv::GameObject& spotsObject = Make("Spots");
        std::vector<Rv::Ref<ExplorerSpot>> list;
        // Spot i gets id i and the analytics name "task" plus i. Its parents stay at the origin,
        // so the point's local position is also its world position. No task is attached here; a
        // test that needs one sets the spot's _interaction itself.
        for (size_t i = 0; i < spotPositions.size(); ++i) {
            Rv::GameObject& spotObject = Make("Spot" + std::to_string(i), &spotsObject.GetTransform());
            Rv::GameObject& pointObject = Make("Point" + std::to_string(i), &spotObject.GetTransform());
            pointObject.GetTransform().SetLocalPosition(spotPositions[i]);
            auto* point = pointObject.AddComponent<DestinationPoint>([](DestinationPoint& d) { d._spotRadius = 0.3f; });
            list.emplace_back(spotObject.AddComponent<ExplorerSpot>([&](ExplorerSpot& s) {
                s._id = static_cast<int>(i);
                s._startPoint = point;
                s._analyticsTaskName = "task" + std::to_string(i);
            }));
        }
        // The list is filled before this component takes it over. Without positions the mission
        // simply has no spots.
        spots = spotsObject.AddComponent<ExplorerSpots>([&](ExplorerSpots& s) { s._spots = list; });

        Rv::GameObject& levelObject = Make("Level");
        dialogs = levelObject.AddComponent<MarsExplorerDialogs>();
        explorer = levelObject.AddComponent<ARMarsExplorerLevelController>([this](ARMarsExplorerLevelController& l) {
            l._currentSceneID = SceneID::Level0;
            l._dialogs = dialogs;
            l._spots = spots;
            l._roverController = rover;
            l._helicopterController = helicopter;
            l.recorder = recorder;
        });
        // The immediate and the delayed results go into one list, so a test can also check the
        // order in which they came.
        explorer->OnGameSuccess.Subscribe([this] { results.push_back("success"); });
        explorer->OnGameFailed.Subscribe([this] { results.push_back("failed"); });
        explorer->OnGameSuccessDelayed.Subscribe([this] { results.push_back("success dialog"); });
        explorer->OnGameFailedDelayed.Subscribe([this] { results.push_back("failed dialog"); });
        explorer->OnControlTypeChange.Subscribe([this](ControlType t) { controls.push_back(t); });
        explorer->OnRoverHealthChange.Subscribe([this](float v) { healths.push_back(v); });
        dialogs->OnInfoDialogAppear.Subscribe(
            [this](const std::string&, const std::string& message, std::function<void()> close) {
                // Closing callbacks are kept, not called: a test calls one to play the part of the
                // user closing the dialog. A dialog without a callback adds no entry to
                // pendingCloses, so the two lists need not share indices.
                shownDialogs.push_back(message);
                if (close) pendingCloses.push_back(std::move(close));
            });
    }

    void BuildHub() {
        Rv::GameObject& hub = Make("Hub");
        auto service = std::make_shared<LandingAnalytics>();
        // The service writes to the fixture's own sent list, where tests look up or count the
        // reported events.
        service->sent = &sent;
        hub.AddComponent<AnalyticsController>([service](AnalyticsController& a) { a.service = service; });
        save = hub.AddComponent<Engine::RedvaleSaveManager>([](Engine::RedvaleSaveManager& m) {
            m.config = std::make_shared<const SaveSystem::SaveSystemConfig>();
        });
        input = hub.AddComponent<GlobalInput>();
        hub.AddComponent<RedvaleAudioManager>([](RedvaleAudioManager& a) { a._config = RedvaleAudioClips::MakeShippedConfig(); });
        hub.AddComponent<Engine::AppManager>([](Engine::AppManager& a) { a._appConfig = std::make_shared<Engine::AppConfig>(); });
    }

    /// Runs the placement the AR flow would: the spots start a second later.
    void Place() { explorer->OnARPlaced(); }

    // Down and up each get a frame of their own, so the key is held for a full frame and repeated
    // presses stay separate.
    void PressKey(Rv::KeyCode key) {
        platform.QueueKeyDown(key);
        Frame();
        platform.QueueKeyUp(key);
        Frame();
    }

    std::array<std::shared_ptr<RecordingWheel>, 6> wheels;
    std::shared_ptr<FakeRecorder> recorder = std::make_shared<FakeRecorder>();
    std::vector<ControlType> controls;
    std::vector<float> healths;
    std::vector<std::string> shownDialogs;
    std::vector<std::function<void()>> pendingCloses;
    Rv::Ref<Rv::Rigidbody> roverBody;
    Rv::Ref<Rv::Rigidbody> heliBody;
    Rv::Ref<RoverMovement> movement;
    Rv::Ref<RoverController> rover;
    Rv::Ref<HelicopterMovement> heliMovement;
    Rv::Ref<HelicopterController> helicopter;
    Rv::Ref<ExplorerSpots> spots;
    Rv::Ref<MarsExplorerDialogs> dialogs;
    Rv::Ref<ARMarsExplorerLevelController> explorer;
};

}  // namespace Tenvar::Testing
