// The vehicles against closed forms: the stick's camera-relative mapping, the rover's torques,
// brakes and caps per physics step, the turn towards a point, health per rock and off the path,
// the helicopter's battery and its flight decisions.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/render/LineRenderer.h"
#include "experiences/mars_exploration/PathDrawer.h"
#include "experiences/mars_exploration/RoverParts.h"
#include "experiences/mars_exploration/VehicleControls.h"
#include "services/audio/TransformRotationAudio.h"
#include "tests/experiences/mars_exploration/ExplorerFixture.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar::Testing {
namespace {

using Type = RoverMovement::MovementType;

// Builds a stick position from an angle: 0 gives (0, 1), 90 gives (1, 0) and -30 gives (-0.5,
// 0.87), each scaled by the length.
glm::vec2 Stick(float degrees, float length = 1.0f) {
    const float r = glm::radians(degrees);
    return {std::sin(r) * length, std::cos(r) * length};
}

struct MappingCase {
    const char* name;
    float stickDegrees;  // clockwise from up
    float stickLength;
    float cameraYaw;
    float roverYaw;
    float cameraPitch;
    // The movement already under way. It changes the answer for small angles: 10 degrees give
    // twice the steering per degree, or more, when the rover is already turning on the spot.
    Type current;
    float x, y;
};

class StickMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(StickMappingTest, GivesSteeringAndThrottle) {
    const MappingCase& c = GetParam();
    // The pitch is there to show that it drops out: looking down by 35 degrees, a stick held fully
    // up still gives full throttle.
    const glm::quat camera = Rv::Euler(c.cameraPitch, c.cameraYaw, 0.0f);
    const glm::quat rover = Rv::Euler(0.0f, c.roverYaw, 0.0f);
    const glm::vec2 input = RoverMovement::MapRelativeInput(Stick(c.stickDegrees, c.stickLength), camera,
                                                            rover * glm::vec3(0, 0, 1), rover * glm::vec3(0, 1, 0), c.current);
    // Looser than the throttle check because the table holds rounded fractions such as 0.333.
    EXPECT_NEAR(input.x, c.x, 0.01f);
    EXPECT_NEAR(input.y, c.y, 1e-4f);
}

// When driving, the steering fits the angle / 90: 30 degrees give 0.333, and 100 are capped at 1.
// When already turning it fits the angle / 15: 10 degrees give 0.667, and 20 are capped. Between
// 130 and 140 degrees the answer flips to reverse, where the angle from straight back counts: 180
// - 140 = 40, and 40 / 90 = 0.444. With the stick straight up, the throttle is its length.
INSTANTIATE_TEST_SUITE_P(
    Cases, StickMappingTest,
    ::testing::Values(
        MappingCase{"UpAlongTheHeading", 0, 1, 0, 0, 35, Type::NONE, 0.0f, 1.0f},
        MappingCase{"HalfwayUp", 0, 0.5f, 0, 0, 35, Type::NONE, 0.0f, 0.5f},
        MappingCase{"ThirtyRight", 30, 1, 0, 0, 0, Type::FORWARD, 0.333f, 1.0f},
        MappingCase{"ThirtyLeft", -30, 1, 0, 0, 0, Type::FORWARD, -0.333f, 1.0f},
        MappingCase{"NinetyRightTurnsOnTheSpot", 90, 1, 0, 0, 0, Type::NONE, 1.0f, 1.0f},
        MappingCase{"HundredRight", 100, 1, 0, 0, 0, Type::NONE, 1.0f, 1.0f},
        MappingCase{"TenRightWhileTurningStaysFull", 10, 1, 0, 0, 0, Type::AROUND, 0.667f, 1.0f},
        MappingCase{"TwentyRightWhileTurning", 20, 1, 0, 0, 0, Type::AROUND, 1.0f, 1.0f},
        MappingCase{"StraightBackReverses", 180, 1, 0, 0, 0, Type::NONE, 0.0f, -1.0f},
        MappingCase{"HundredFortyRightReversesWithADoubleFlip", 140, 1, 0, 0, 0, Type::NONE, 0.444f, -1.0f},
        MappingCase{"HundredThirtyRightStillDrivesForward", 130, 1, 0, 0, 0, Type::NONE, 1.0f, 1.0f},
        MappingCase{"CameraTurnedRightMakesUpMeanRight", 0, 1, 90, 0, 0, Type::NONE, 1.0f, 1.0f},
        MappingCase{"CameraAndRoverTurnedTogether", 0, 1, 90, 90, 35, Type::NONE, 0.0f, 1.0f},
        MappingCase{"RoverFacingTheViewerReversesOnUp", 0, 1, 0, 180, 0, Type::NONE, 0.0f, -1.0f}),
    [](const ::testing::TestParamInfo<MappingCase>& i) { return std::string(i.param.name); });

TEST(RotationTaskInputTest, HalfTorqueAtFifteenDegreesOrMoreAndLessAsTheErrorShrinks) {
    // The steering is full in each row, so the throttle alone carries the size of the error. It
    // fits the angle / 30, capped at 0.5: 6 / 30 = 0.2 and 0.5 / 30 = 0.0167, while 30 degrees
    // either way reach the cap.
    for (const auto& [angle, x, y] : {std::tuple{30.0f, 1.0f, 0.5f}, std::tuple{6.0f, 1.0f, 0.2f}, std::tuple{0.5f, -1.0f, 0.0167f},
                                      std::tuple{-30.0f, -1.0f, 0.5f}}) {
        const glm::vec2 input = RoverMovement::RotationInputForAngle(angle);
        EXPECT_FLOAT_EQ(input.x, x) << angle;
        EXPECT_NEAR(input.y, y, 1e-3f) << angle;
    }
}

class RoverStepTest : public ExplorerFixture {
protected:
    // The frame lets the rover be set up before a test gives it any input.
    void SetUp() override {
        BuildExplorer();
        Frame();
    }
    // As the checks below use the indices, 0 to 2 are one side and 3 to 5 the other, each from
    // front to rear.
    float Motor(int i) const { return wheels[static_cast<size_t>(i)]->motor; }
};

TEST_F(RoverStepTest, FullStickDrivesEveryWheelAtFullTorqueUntilTheCap) {
    movement->SetMovementInput({0.0f, 1.0f});
    // Torques are set in physics steps and not directly by the input call, so a couple of frames
    // are left for the input to arrive.
    Frames(2);
    EXPECT_EQ(movement->CurrentMovementType(), Type::FORWARD);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(Motor(i), 10.0f) << i;
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(wheels[static_cast<size_t>(i)]->brake, 0.0f);
}

TEST_F(RoverStepTest, AboveTheSpeedCapTheTorqueDampsAndTheVelocityIsClipped) {
    movement->SetMovementInput({0.0f, 1.0f});
    Frames(2);
    // Over the cap of 0.2, so the next step has to act on both the torque and the velocity.
    roverBody->SetVelocity({0.0f, 0.0f, 0.25f});
    // The next physics step reads 0.25 forward.
    const int64_t before = Rv::Time::FrameCount();
    while (Motor(0) == 10.0f && Rv::Time::FrameCount() < before + 4) Frame();
    // 8 is 10 * 0.2 / 0.25, the full torque scaled by cap over speed. The velocity is clipped back
    // to 0.2, so the damped value may be short-lived; the loop above stops at the first torque
    // other than 10, or after four frames.
    EXPECT_NEAR(Motor(0), 8.0f, 1e-4f);
    EXPECT_NEAR(glm::length(roverBody->Velocity()), 0.2f, 0.01f);
}

TEST_F(RoverStepTest, AWideTurnSpinsTheSidesAgainstEachOtherAndSteersTheCornersOpposite) {
    movement->SetMovementInput({1.0f, 1.0f});
    // The wheels swing to their angle gradually; forty frames, two thirds of a second, are enough
    // to pass 20 degrees.
    Frames(40);
    EXPECT_EQ(movement->CurrentMovementType(), Type::AROUND);
    // Turning on the spot uses half the torque, 10 * 0.5 = 5, forwards on one side and backwards
    // on the other.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Motor(i), 5.0f) << i;
    for (int i = 3; i < 6; ++i) EXPECT_FLOAT_EQ(Motor(i), -5.0f) << i;
    EXPECT_GT(wheels[0]->steer, 20.0f);
    EXPECT_LT(wheels[3]->steer, -20.0f);
    EXPECT_LT(wheels[2]->steer, -20.0f);
    EXPECT_GT(wheels[5]->steer, 20.0f);
    EXPECT_FLOAT_EQ(wheels[1]->steer, 0.0f) << "the middle wheels never steer";
}

TEST_F(RoverStepTest, DrivingCounterSteersTheRearAndReversingIsBackward) {
    movement->SetMovementInput({0.5f, -1.0f});
    // Leaves time for the steering to settle: half a deflection ends at 15 degrees in front and
    // -15 at the rear.
    Seconds(3.0);
    EXPECT_EQ(movement->CurrentMovementType(), Type::BACKWARD);
    EXPECT_NEAR(wheels[0]->steer, 15.0f, 1.0f);
    EXPECT_NEAR(wheels[3]->steer, 15.0f, 1.0f);
    EXPECT_NEAR(wheels[2]->steer, -15.0f, 1.0f);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(Motor(i), -10.0f) << i;
}

TEST_F(RoverStepTest, AReleasedStickBrakesAndRests) {
    // A centred stick is an input too: while the rover is under control it means braking, not
    // rolling on.
    movement->SetMovementInput({0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(movement->CurrentMovementType(), Type::NONE);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(wheels[static_cast<size_t>(i)]->brake, 100.0f) << "kit wheels brake x1000";
}

TEST_F(RoverStepTest, WithoutControlOnlyTheTurnTowardsAPointMovesIt) {
    explorer->DisableAllMachines();
    // Must be ignored. Had it counted, the input read below would be (0, 1) and the rover would
    // drive ahead.
    movement->SetMovementInput({0.0f, 1.0f});
    movement->SetRotationToPosition({3.0f, 0.0f, 0.0f});  // 90 degrees to the right
    Frames(2);
    EXPECT_EQ(movement->Input(), glm::vec2(1.0f, 0.5f));
    EXPECT_EQ(movement->CurrentMovementType(), Type::AROUND);
    // Half throttle from the rotation input times the half torque of a turn on the spot: 10 * 0.5
    // * 0.5 = 2.5.
    EXPECT_FLOAT_EQ(Motor(0), 2.5f);
    // A zero vector ends the turn; with no stick control either, the rover goes back to rest.
    movement->SetRotationToPosition({0.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(movement->CurrentMovementType(), Type::NONE);
}

TEST_F(RoverStepTest, HealthFallsPerRockWheelAndOffTheMarkedPath) {
    // A wheel's sensor meets a rock.
    Rv::GameObject& sensor = Make("Sensor", &rover->GetTransform());
    sensor.AddComponent<Rv::SphereCollider>([](Rv::SphereCollider& c) {
        c.isTrigger = true;
        c.radius = 0.05f;
    });
    sensor.AddComponent<RoverWheel>();
    // The rover was already set up in SetUp, before this wheel existed, so it has to collect its
    // wheels again.
    rover->Initialize();
    ASSERT_EQ(rover->Wheels().size(), 1u);
    Rv::GameObject& rock = Make("Rock");
    rock.SetTag("GroundObstacle");
    rock.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    rock.AddComponent<Rv::SphereCollider>([](Rv::SphereCollider& c) {
        c.isTrigger = true;
        c.radius = 0.05f;
    });
    int hits = 0;
    rover->onRockTriggered.Subscribe([&] { ++hits; });
    Frame();
    // Puts the rover on the rock, so that the sensor and the rock, both triggers of radius 0.05,
    // overlap. They stay overlapped for the three frames, yet this counts as one hit.
    rover->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_EQ(hits, 1);
    // One rock costs 0.03 of a full health of 1.
    EXPECT_NEAR(rover->Health(), 0.97f, 1e-6f);

    // A marked path along +z, 0.4 wide; the rover stands 1 to its side for 2 s.
    Rv::GameObject& pathObject = Make("Path");
    // Makes one border of the path, a line of three points along z at the given x. The drawer gets
    // its line during set-up, before the path is initialized.
    auto edge = [&](const char* name, float x) -> PathDrawer& {
        Rv::GameObject& go = Make(name, &pathObject.GetTransform());
        auto* line = go.AddComponent<Rv::LineRenderer>();
        line->SetPositions(std::vector<glm::vec3>{{x, 0.1f, 0.0f}, {x, 0.1f, 1.0f}, {x, 0.1f, 2.0f}});
        return *go.AddComponent<PathDrawer>([&](PathDrawer& d) { d._lineRenderer = line; });
    };
    PathDrawer& a = edge("A", -0.2f);
    PathDrawer& b = edge("B", 0.2f);
    auto* path = pathObject.AddComponent<TerrainPath>([&](TerrainPath& p) {
        p._pathDrawerA = &a;
        p._pathDrawerB = &b;
    });
    path->Initialize();
    // The borders are at x = -0.2 and 0.2, so 0.1 is between them and 0.5 is outside.
    EXPECT_TRUE(path->IsPositionOnPath({0.1f, 0.1f, 1.0f}));
    EXPECT_FALSE(path->IsPositionOnPath({0.5f, 0.1f, 1.0f}));
    rover->GetTransform().SetPosition({1.0f, 0.1f, 1.0f});
    // The loss is measured from here, since the rock has already taken its share.
    const float before = rover->Health();
    Seconds(2.0);
    // Being off the path costs 0.05 a second, 0.1 for the two seconds; the tolerance equals a
    // tenth of a second.
    EXPECT_NEAR(before - rover->Health(), 2.0f * 0.05f, 0.005f);
    EXPECT_EQ(log.Count("Out of path"), 1) << "said when it leaves, not every frame it stays off";
    rover->GetTransform().SetPosition({0.0f, 0.1f, 1.0f});
    const float onPath = rover->Health();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(rover->Health(), onPath);
}

// Helicopter

class HelicopterTest : public ExplorerFixture {
protected:
    void SetUp() override {
        BuildExplorer();
        Frame();
    }
    // On a helicopter without charge this begins the recharge, and flying has to wait for its end.
    void Control() { explorer->SwitchToHelicopter(); }
};

TEST_F(HelicopterTest, AFirstFlightBeginsWithAFullRechargeOfTwelveAndAHalfSeconds) {
    bool full = false;
    // Latched, because later values would otherwise hide the full one. The comparison is exact:
    // the recharge must end on 1 and not just below it.
    helicopter->OnEnergyValueChange.Subscribe([&](float v) { full = full || v == 1.0f; });
    Control();
    EXPECT_TRUE(helicopter->IsCharging());
    EXPECT_FALSE(helicopter->IsAbleToControl());
    Seconds(12.3);
    EXPECT_TRUE(helicopter->IsCharging());
    Seconds(0.4);
    EXPECT_FALSE(helicopter->IsCharging());
    EXPECT_TRUE(helicopter->IsAbleToControl());
    EXPECT_TRUE(full) << "the recharge ends by reporting a full battery";
}

TEST_F(HelicopterTest, AFullBatteryLastsFiftySecondsOfControl) {
    // Starts with a full battery, so control leads straight to flying and not to a recharge.
    helicopter->AnimationInitializeHelicopter();
    Control();
    Seconds(49.5);
    EXPECT_TRUE(helicopter->IsAbleToControl());
    // 49.5 of 50 seconds are used, which leaves 0.5 / 50 = 0.01.
    EXPECT_NEAR(helicopter->Energy(), 0.01f, 0.003f);
    Seconds(1.0);
    EXPECT_TRUE(helicopter->IsCharging());
    EXPECT_EQ(heliMovement->TargetNormalizedHeight(), 0.0f) << "without battery it lands";
}

TEST_F(HelicopterTest, TakingControlAwayStopsTheRechargeSoItCanBeGivenAgain) {
    Control();
    Seconds(2.0);
    explorer->ShitchToRover();
    EXPECT_FALSE(helicopter->IsCharging());
    // Switching the object off and on in between must neither revive the recharge nor lose the
    // charge gained in the two seconds.
    helicopter->GetGameObject().SetActive(false);
    helicopter->GetGameObject().SetActive(true);
    Control();
    EXPECT_FALSE(helicopter->IsCharging());
    EXPECT_TRUE(helicopter->IsAbleToControl()) << "what it charged before can be flown";
}

TEST_F(HelicopterTest, DeactivatedMidRechargeItDoesNotStayUnableForever) {
    Control();
    Seconds(1.0);
    // Cuts the recharge off before it can reach its own end, so the charging state has to be
    // dropped by the deactivation itself.
    helicopter->GetGameObject().SetActive(false);
    EXPECT_FALSE(helicopter->IsCharging());
}

TEST_F(HelicopterTest, TheRotorSpinsUpAtItsRateAndSwitchesOffTwoSecondsAfterLanding) {
    helicopter->AnimationInitializeHelicopter();
    Control();
    heliMovement->SetTargetNormalizedHeight(0.5f);
    Seconds(1.0);
    // One second at 350 a second. A frame adds about 5.8, so the tolerance is less than two
    // frames.
    EXPECT_NEAR(heliMovement->CurrentRotorSpeed(), 350.0f, 10.0f);
    EXPECT_FALSE(heliMovement->IsRotorOff());
    heliMovement->SetTargetNormalizedHeight(0.0f);
    Seconds(1.5);
    // One frame with the slider up is enough to cancel the switch-off pending from the first
    // landing. Without that, the rotor would go off 0.5 s into the second wait.
    heliMovement->SetTargetNormalizedHeight(0.5f);
    Frame();
    heliMovement->SetTargetNormalizedHeight(0.0f);
    Seconds(1.5);
    EXPECT_FALSE(heliMovement->IsRotorOff()) << "raising the slider cancelled the first switch-off";
    // 2.1 s after the second landing, so the delay is counted afresh from there.
    Seconds(0.6);
    EXPECT_TRUE(heliMovement->IsRotorOff());
}

// Vehicle sounds: both vehicles' movement sound and turning parts. The audio component is switched
// off, so its per-frame rule (rover driving, rotor turning) stays out and only the calls move it;
// its fades, like any routine, go on.

template <typename Audio>
class MachineAudioTest : public Rv::Testing::EngineFixture {
protected:
    MachineAudioTest() {
        Rv::GameObject& vehicle = Make("Vehicle");
        owner = vehicle.AddComponent<MachineController>();
        // One second at an even level; the fades act on the source's volume and leave the clip as
        // it is.
        const auto clip = std::make_shared<const Rv::AudioClip>("Loop", 48000, 1, std::vector<float>(48000, 0.1f));
        source = vehicle.AddComponent<Rv::AudioSource>([&](Rv::AudioSource& s) {
            s.clip = clip;
            s.loop = true;
            s.playOnAwake = false;
        });
        Rv::GameObject& parts = Make("TurningParts", &vehicle.GetTransform());
        mast = parts.AddComponent<TransformRotationAudio>([&](TransformRotationAudio& a) { a._targetTransform = &parts; });
        audio = vehicle.AddComponent<Audio>([&](Audio& a) {
            a._movementAudio = source;
            a._transformsAudioRoot = &parts;
        });
        // The owner is handed over while the component is still on; it is switched off afterwards.
        audio->Initialize(*owner);
        audio->SetEnabled(false);
    }

    // A member initializer runs before the constructor's body, so the mixer exists before any
    // audio source is added.
    Rv::AudioMixer mixer{runtime};
    MachineController* owner = nullptr;
    Rv::AudioSource* source = nullptr;
    TransformRotationAudio* mast = nullptr;
    Audio* audio = nullptr;
};

using VehicleAudios = ::testing::Types<RoverAudio, HelicopterAudio>;
// The same test runs for both vehicles, so both audio classes must keep the same calls and field
// names.
TYPED_TEST_SUITE(MachineAudioTest, VehicleAudios);

TYPED_TEST(MachineAudioTest, TheMovementSoundFadesInFromSilenceAndOutToAStopAndTheTurningPartsFollowControl) {
    // The fixture is a template, so its members are not found by their bare names in a typed test;
    // they are reached through this reference.
    auto& t = *this;
    EXPECT_EQ(t.audio->Owner(), t.owner);
    t.audio->Enable();
    EXPECT_TRUE(t.mast->Enabled());
    t.audio->Disable();
    EXPECT_FALSE(t.mast->Enabled());
    EXPECT_FALSE(t.audio->IsEnabled());

    t.audio->PlayMovementAudio();
    EXPECT_TRUE(t.source->IsPlaying());
    EXPECT_EQ(t.source->volume, 0.0f);
    t.Seconds(0.15);
    // 0.15 s at 4 a second is 0.6, and the tolerance is one frame's step, 4 / 60 = 0.067.
    EXPECT_NEAR(t.source->volume, 0.6f, 0.07f) << "4 a second";
    t.audio->PlayMovementAudio();  // asked again while it sounds: the fade goes on
    t.Seconds(0.15);
    // The fade needs 0.25 s and 0.3 s have passed, so the volume must have stopped at exactly 1.
    EXPECT_EQ(t.source->volume, 1.0f);

    t.audio->StopMovementAudio();
    t.Seconds(0.1);
    t.audio->StopMovementAudio();  // asked every frame while resting: no new fade from the top
    t.Seconds(0.05);
    // 0.15 s after the first request the volume is 1 - 0.6 = 0.4. A fade begun anew by the second
    // request would still be at about 0.8.
    EXPECT_NEAR(t.source->volume, 0.4f, 0.07f);
    EXPECT_TRUE(t.source->IsPlaying());
    // Past the 0.25 s of a whole fade; the source stops once it is silent and not before.
    t.Seconds(0.15);
    EXPECT_EQ(t.source->volume, 0.0f);
    EXPECT_FALSE(t.source->IsPlaying());
}

TEST(HelicopterStickTest, AnyDeflectionIsAUnitWorldDirection) {
    const glm::quat camera = Rv::Euler(35.0f, 90.0f, 0.0f);
    // The camera looks along world +x, so up on the stick means +x, and its pitch must not shorten
    // the result. A deflection of 0.2 still gives length 1.
    const glm::vec2 up = HelicopterMovement::MapRelativeInput({0.0f, 0.2f}, camera);
    EXPECT_NEAR(up.x, 1.0f, 1e-4f);
    EXPECT_NEAR(up.y, 0.0f, 1e-4f);
    // A centred stick has no direction to normalize and has to give zero, not a division by its
    // length.
    EXPECT_EQ(HelicopterMovement::MapRelativeInput({0.0f, 0.0f}, camera), glm::vec2(0.0f));
}

// The joystick's geometry

TEST(JoystickTest, ThePointerIsHeldInsideTheCircle) {
    // The area is 200 wide, so 100 from the centre is full deflection and 50 gives 0.5. The last
    // row shows a limit that is round and not square: (3, 3) is scaled back to length 1, 0.7071 on
    // each axis, and not cut to (1, 1).
    for (const auto& [local, expected] : {std::pair{glm::vec2(50.0f, 0.0f), glm::vec2(0.5f, 0.0f)},
                                          std::pair{glm::vec2(0.0f, -100.0f), glm::vec2(0.0f, -1.0f)},
                                          std::pair{glm::vec2(300.0f, 0.0f), glm::vec2(1.0f, 0.0f)},
                                          std::pair{glm::vec2(300.0f, 300.0f), glm::vec2(0.7071f, 0.7071f)}}) {
        const glm::vec2 n = JoystickUIElement::NormalizedPositionFor(local, 200.0f, 200.0f);
        EXPECT_NEAR(n.x, expected.x, 1e-3f);
        EXPECT_NEAR(n.y, expected.y, 1e-3f);
    }
}

}  // namespace
}  // namespace Tenvar::Testing
