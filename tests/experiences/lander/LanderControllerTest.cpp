/*
 * Tests how a lander flies, lands and crashes by running real physics steps. A typical test fills
 * a LanderConfig, builds the lander from it, calls Play, sets thrust or a velocity, and runs
 * frames until a count or an outcome is reached. Speed and fuel change per physics step of 0.02 s,
 * so tests that need exact sums read the step counter before and after rather than counting
 * frames. Landing results arrive through subscribed events, counted in locals to show that a
 * touchdown is judged once. A test that wants its own falling speed sets it after Play, because
 * Play applies the configured start velocity again.
 */
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "experiences/lander/LanderPartsController.h"
#include "tests/experiences/lander/LanderFixture.h"

namespace Tenvar::Testing {
namespace {

// A config without start velocity and, by default, without gravity, so that motion comes only from
// what a test adds. The other fields keep the defaults of LanderConfig.
LanderConfig Still(float gravity = 0.0f) {
    LanderConfig c;
    c.gravity = gravity;
    c.startVelocity = Rv::Vector3Zero;
    return c;
}

using LanderControllerTest = LanderFixture;

TEST_F(LanderControllerTest, InitializationConfiguresTheBodyGravityAndFuel) {
    LanderConfig config = Still(-0.25f);
    config.mass = 4.0f;
    config.angularDrag = 3.0f;
    config.fuel = 7.0f;
    config.startVelocity = {-1.0f, 0.0f, 0.0f};
    LanderController& lander = Lander(config);
    Rv::Rigidbody* body = lander.Body();
    ASSERT_NE(body, nullptr);  // added, as the object had none
    EXPECT_FLOAT_EQ(body->Mass(), 4.0f);
    EXPECT_FLOAT_EQ(body->AngularDrag(), 3.0f);
    // A threshold of zero keeps a slow or resting body from being put to sleep, so it goes on
    // being simulated.
    EXPECT_FLOAT_EQ(body->SleepThreshold(), 0.0f);
    EXPECT_EQ(body->Velocity(), config.startVelocity);
    EXPECT_EQ(Rv::Physics::Gravity(), Rv::Vector3(0.0f, -0.25f, 0.0f));
    EXPECT_FLOAT_EQ(lander.GetNormalizedFuel(), 1.0f);
    EXPECT_TRUE(lander.ScrollScene());
    // The trajectory and its line stay off until Play enables them, as the pause test below shows.
    EXPECT_FALSE(lander.GetGameObject().GetComponent<TrajectoryRenderer>()->Enabled());
    EXPECT_FALSE(lander.GetGameObject().GetComponent<Rv::LineRenderer>()->Enabled());
    EXPECT_FLOAT_EQ(lander.GetGameObject().GetComponent<Rv::Collider>()->contactOffset, 0.0001f);
}

struct ThrustCase {
    float trust;
    float gravity;
};

class ThrustTest : public LanderFixture, public ::testing::WithParamInterface<ThrustCase> {};

// Thrust acts as an impulse: trust / mass is added whole on each step and is not scaled by the
// step time, while gravity is. The divisor 10 is the mass in use here.
TEST_P(ThrustTest, VerticalSpeedChangesByThrustOverMassPlusGravityEachStep) {
    const ThrustCase c = GetParam();
    LanderController& lander = Lander(Still(c.gravity), {0.0f, 5.0f, 0.0f});
    lander.Play();
    lander.SetTrust(c.trust);
    // Frames and physics steps do not run one to one, so the steps that really ran are counted.
    const int64_t before = Steps();
    Frames(30);
    const auto steps = static_cast<float>(Steps() - before);
    // Guards against a run with hardly any steps, in which an expected speed near zero would match
    // whatever the thrust did.
    ASSERT_GT(steps, 20.0f);
    const float perStep = c.trust / 10.0f + c.gravity * 0.02f;
    EXPECT_NEAR(lander.Body()->Velocity().y, perStep * steps, 1e-4f);
    EXPECT_NEAR(lander.Body()->Velocity().x, 0.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ThrustTest,
                         ::testing::Values(ThrustCase{0.0f, -0.1f}, ThrustCase{0.02f, -0.1f},
                                           ThrustCase{0.05f, -0.1f}, ThrustCase{0.3f, -1.0f}));

TEST_F(LanderControllerTest, AttitudeTorqueTiltsTheLanderAboutItsLeftAxis) {
    LanderController& lander = Lander(Still(), {0.0f, 5.0f, 0.0f});
    lander.Play();
    Frames(30);
    EXPECT_LT(Rv::Angle(Rv::Vector3Up, lander.GetTransform().Up()), 0.01f);  // no torque, no turn

    lander.SetAngularTrust(0.2f);
    Frames(60);
    const Rv::Vector3 up = lander.GetTransform().Up();
    EXPECT_GT(Rv::Angle(Rv::Vector3Up, up), 5.0f);
    EXPECT_LT(up.z, 0.0f);  // about -x: the top leans towards -z
    EXPECT_NEAR(up.x, 0.0f, 1e-3f);

    lander.SetAngularTrust(-0.2f);
    // Three times as long as the first push, because the opposite torque must first use up the
    // spin already gained before it can carry the lander back past upright.
    Frames(180);
    EXPECT_GT(lander.GetTransform().Up().z, 0.0f);
}

TEST_F(LanderControllerTest, FuelBurnsThrustTimesStepAndTheEnginesStopWhenItRunsOut) {
    LanderConfig config = Still();
    config.fuel = 0.1f;
    LanderController& lander = Lander(config, {0.0f, 5.0f, 0.0f});
    int empty = 0;
    lander.onFuelEmpty.Subscribe([&] { ++empty; });
    lander.Play();
    Frames(10);  // idle engine: nothing burns
    EXPECT_FLOAT_EQ(lander.CurrentFuel(), 0.1f);

    // One step burns 2 × 0.02 = 0.04, so the fuel goes 0.1, 0.06, 0.02, -0.02. The step that finds
    // 0.02 left still burns and pushes in full, and the value is not clamped at zero.
    lander.SetTrust(2.0f);
    int64_t steps = Steps();
    Frame();
    // The figures below hold only if this frame ran exactly one step.
    ASSERT_EQ(Steps() - steps, 1);
    EXPECT_NEAR(lander.CurrentFuel(), 0.06f, 1e-6f);
    Frames(3);  // two more burns take it below zero
    EXPECT_NEAR(lander.CurrentFuel(), -0.02f, 1e-6f);
    EXPECT_LT(lander.GetNormalizedFuel(), 0.0f);
    const float vy = lander.Body()->Velocity().y;
    EXPECT_NEAR(vy, 3 * 0.2f, 1e-4f);  // three burns of 2 / 10

    // Five times the torque that tilts the lander by more than 5 degrees in the attitude test, so
    // an engine still working without fuel would be plain to see.
    lander.SetAngularTrust(1.0f);
    steps = Steps();
    // Cleared along with the step count, so that events and steps are counted over the same
    // frames.
    empty = 0;
    Frames(30);
    EXPECT_EQ(empty, Steps() - steps);  // on every step without fuel
    EXPECT_NEAR(lander.Body()->Velocity().y, vy, 1e-5f);
    EXPECT_LT(Rv::Angle(Rv::Vector3Up, lander.GetTransform().Up()), 0.01f);
}

TEST_F(LanderControllerTest, HoldsTheLanderInPlaceAndScrollsTheTerrainTheOtherWay) {
    LanderConfig config = Still();
    config.startVelocity = {-1.0f, 0.0f, 0.5f};
    Rv::GameObject& terrain = Make("Terrain");
    terrain.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    LanderController& lander = Lander(config, {0.5f, 5.0f, 0.0f});
    EXPECT_EQ(terrain.GetTransform().Position(), Rv::Vector3(3.0f, 0.0f, 0.0f));  // no reference yet
    // Assigned after the lander was built, so the terrain keeps its place at x = 3 until Reset
    // moves it to the origin.
    lander._relativeMovementTransform = &terrain;
    lander.Reset();
    EXPECT_EQ(terrain.GetTransform().Position(), Rv::Vector3Zero);
    lander.Play();
    const int64_t before = Steps();
    Frames(60);
    const auto steps = static_cast<float>(Steps() - before);
    const Rv::Vector3 p = lander.GetTransform().Position();
    EXPECT_NEAR(p.x, 0.5f, 0.03f);  // at most one step of drift between hold-backs
    EXPECT_NEAR(p.z, 0.0f, 0.02f);
    // The terrain moves by minus the velocity: in 50 steps a velocity of (-1, 0, 0.5) would take
    // it to x = 1 and z = -0.5.
    EXPECT_NEAR(terrain.GetTransform().Position().x, 1.0f * 0.02f * steps, 1e-4f);
    EXPECT_NEAR(terrain.GetTransform().Position().z, -0.5f * 0.02f * steps, 1e-4f);
    // Holding the lander back changes its position alone. The velocity must survive, since the
    // scrolling is derived from it.
    EXPECT_EQ(lander.Body()->Velocity(), config.startVelocity);  // kept as velocity
}

TEST_F(LanderControllerTest, PauseHoldsTheBodyAndPlayRelaunchesIt) {
    LanderConfig config = Still(-1.0f);
    config.startVelocity = {0.0f, 0.3f, 0.0f};
    LanderController& lander = Lander(config, {0.0f, 5.0f, 0.0f});
    lander.Pause();
    Frames(30);
    EXPECT_TRUE(lander.Body()->IsKinematic());
    // With gravity at -1, even 20 steps of 0.02 s would lower a free body by about 0.08, far
    // beyond the tolerance.
    EXPECT_NEAR(lander.GetTransform().Position().y, 5.0f, 1e-5f);
    lander.Play();
    EXPECT_FALSE(lander.Body()->IsKinematic());
    // Checked before another step runs, so gravity has not yet changed the relaunch velocity.
    EXPECT_EQ(lander.Body()->Velocity(), config.startVelocity);
    EXPECT_TRUE(lander.GetGameObject().GetComponent<TrajectoryRenderer>()->Enabled());
    EXPECT_TRUE(lander.GetGameObject().GetComponent<Rv::LineRenderer>()->Enabled());
}

// Touchdowns: the lander falls at a constant speed (no gravity) onto ground below it.
struct TouchdownCase {
    const char* name;
    // Given as a positive number and negated by the test, so a larger value means a faster fall.
    float speed;
    float tilt;         // degrees about z at the start
    float groundWidth;  // narrower than the landing area: the predictor calls it invalid
    bool success;
};

class TouchdownTest : public LanderFixture, public ::testing::WithParamInterface<TouchdownCase> {};

TEST_P(TouchdownTest, FirstGroundContactIsJudgedBySpeedTiltAndArea) {
    const TouchdownCase c = GetParam();
    LanderConfig config = Still();
    config.maxLandingVelocity = 0.5f;
    config.maxLandingAngle = 15.0f;
    // The block is 1 high and centred at -0.5, which puts its top at y = 0. An upright lander
    // rests with its origin about 0.1 above that, so from 0.4 it falls about 0.3.
    Ground({0.0f, -0.5f, 0.0f}, {c.groundWidth, 1.0f, c.groundWidth});
    LanderController& lander = Lander(config, {0.0f, 0.4f, 0.0f}, Rv::AngleAxis(c.tilt, {0, 0, 1}));
    int success = 0, fail = 0;
    std::vector<float> trust;
    lander.onLandingSuccess.Subscribe([&] { ++success; });
    lander.onLandingFail.Subscribe([&] { ++fail; });
    lander.onTrustChanged.Subscribe([&](float t) { trust.push_back(t); });
    // Both events go into one list, with 10 added to the angular values. The expected {0, 10}
    // therefore proves the order as well: thrust is cut first, then the angular thrust.
    lander.onAngularTrustChanged.Subscribe([&](float t) { trust.push_back(10.0f + t); });
    lander.Play();
    lander.SetTrust(0.0f);
    lander.Body()->SetVelocity({0.0f, -c.speed, 0.0f});
    // Drops what Play and SetTrust may have reported, leaving the events of the touchdown itself.
    trust.clear();
    ASSERT_TRUE(RunUntil([&] { return lander.LandingFinished(); }, 5.0));
    Frames(60);  // resting, bouncing or breaking: nothing more is judged

    EXPECT_EQ(success, c.success ? 1 : 0);
    EXPECT_EQ(fail, c.success ? 0 : 1);
    EXPECT_EQ(trust, (std::vector<float>{0.0f, 10.0f}));
    EXPECT_FALSE(lander.GetGameObject().GetComponent<TrajectoryRenderer>()->Enabled());
    // The scene keeps scrolling after a good landing and stops after a crash.
    EXPECT_EQ(lander.ScrollScene(), c.success);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchdownTest,
    ::testing::Values(TouchdownCase{"SoftUprightOnFlatGround", 0.3f, 0.0f, 3.0f, true},
                      TouchdownCase{"SlightTiltIsStillALanding", 0.3f, 10.0f, 3.0f, true},
                      TouchdownCase{"JustBelowTheMaximumSpeed", 0.49f, 0.0f, 3.0f, true},
                      TouchdownCase{"ExactlyTheMaximumSpeedFails", 0.5f, 0.0f, 3.0f, false},
                      TouchdownCase{"TooFast", 0.9f, 0.0f, 3.0f, false},
                      TouchdownCase{"JustBelowTheMaximumTilt", 0.3f, 14.5f, 3.0f, true},
                      TouchdownCase{"JustPastTheMaximumTilt", 0.3f, 15.5f, 3.0f, false},
                      TouchdownCase{"TooTilted", 0.3f, 20.0f, 3.0f, false},
                      TouchdownCase{"OffTheFlatArea", 0.3f, 0.0f, 0.3f, false}),
    [](const ::testing::TestParamInfo<TouchdownCase>& p) { return std::string(p.param.name); });

TEST_F(LanderControllerTest, ContactWithUntaggedGroundNeitherWinsNorLoses) {
    Ground({0.0f, -0.5f, 0.0f}, {3.0f, 1.0f, 3.0f}, /*finish=*/false);
    LanderController& lander = Lander(Still(-0.5f));
    int outcomes = 0;
    lander.onLandingSuccess.Subscribe([&] { ++outcomes; });
    lander.onLandingFail.Subscribe([&] { ++outcomes; });
    lander.Play();
    // From the start height of 0.5 the lander falls 0.4 at 0.5 per second squared, which takes
    // about 1.3 s, so there is time left for it to settle.
    Seconds(3.0);
    EXPECT_EQ(outcomes, 0);
    EXPECT_FALSE(lander.LandingFinished());
    EXPECT_NEAR(lander.GetTransform().Position().y, 0.1f, 0.02f);  // resting on it
}

// A lander with everything a crash touches: terrain, an intact model, loose parts and dust.
// Touchdowns faster than 0.5 break it apart.
class CrashTest : public LanderFixture {
protected:
    void SetUp() override {
        // The scope covers the whole of SetUp, so the lander's references assigned after its
        // creation are still set inside it.
        Rv::Runtime::BuildScope scope;
        Ground({0.0f, -0.5f, 0.0f}, {3.0f, 1.0f, 3.0f});
        terrain = &Make("Terrain");
        model = &Make("Model");
        partsObject = &Make("Parts");
        // Centres at ±0.05 with a radius of 0.04 leave a gap of 0.02, so the pieces do not start
        // out pushing each other apart.
        for (float x : {-0.05f, 0.05f}) {
            Rv::GameObject& piece = Make("Piece", &partsObject->GetTransform());
            piece.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
            piece.AddComponent<Rv::SphereCollider>([](Rv::SphereCollider& s) { s.radius = 0.04f; });
            pieces.push_back(piece.AddComponent<Rv::Rigidbody>());
        }
        parts = partsObject->AddComponent<LanderPartsController>([&](LanderPartsController& p) {
            for (Rv::Rigidbody* b : pieces) p._parts.emplace_back(b);
        });
        // Nothing is emitted by itself, and particles live for 100 s, far longer than a test runs.
        // ParticleCount therefore totals what the crash emitted.
        dust = Make("Dust").AddComponent<Rv::ParticleSystem>([](Rv::ParticleSystem& p) {
            p.main.playOnAwake = false;
            p.emission.rateOverTime = 0.0f;
            p.main.startLifetime = 100.0f;
        });
        LanderConfig config = Still();
        config.maxLandingVelocity = 0.5f;
        lander = &Lander(config);
        lander->_relativeMovementTransform = terrain;
        lander->_model = model;
        lander->_parts = parts;
        lander->_dustParticles = dust;
    }

    // Drops the lander at a constant speed, as there is no gravity, and returns once the touchdown
    // has been judged.
    void Drop(float speed) {
        lander->Play();
        lander->Body()->SetVelocity({0.0f, -speed, 0.0f});
        ASSERT_TRUE(RunUntil([&] { return lander->LandingFinished(); }, 5.0));
    }

    Rv::GameObject* terrain = nullptr;
    Rv::GameObject* model = nullptr;
    Rv::GameObject* partsObject = nullptr;
    std::vector<Rv::Rigidbody*> pieces;
    LanderPartsController* parts = nullptr;
    Rv::ParticleSystem* dust = nullptr;
    LanderController* lander = nullptr;
};

TEST_F(CrashTest, AFailedTouchdownBreaksTheLanderApartOnce) {
    EXPECT_FALSE(partsObject->ActiveSelf());
    int fails = 0;
    lander->onLandingFail.Subscribe([&] { ++fails; });
    Drop(2.0f);
    EXPECT_EQ(fails, 1);
    EXPECT_FALSE(lander->ScrollScene());
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_TRUE(partsObject->ActiveSelf());
    // One burst. The same count after the later contact shows that no second burst followed.
    EXPECT_EQ(dust->ParticleCount(), 20);
    for (Rv::Rigidbody* piece : pieces) EXPECT_FALSE(piece->IsKinematic());
    // Taken after the crash, as the reference for showing that the terrain no longer moves.
    const Rv::Vector3 terrainAt = terrain->GetTransform().Position();

    lander->Body()->SetVelocity({0.0f, 1.0f, 0.0f});  // bounce up and come down again
    Seconds(3.0);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(dust->ParticleCount(), 20);
    EXPECT_EQ(terrain->GetTransform().Position(), terrainAt);  // scrolling stopped
}

TEST_F(CrashTest, ResetGathersThePartsAndAllowsANewTouchdown) {
    Drop(2.0f);
    Seconds(1.0);
    // Leaves the engine on going into Reset, so the reset is tried from a running state.
    lander->SetTrust(1.0f);
    lander->Reset();
    EXPECT_FLOAT_EQ(lander->GetNormalizedFuel(), 1.0f);
    EXPECT_FALSE(lander->LandingFinished());
    EXPECT_TRUE(lander->ScrollScene());
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_FALSE(partsObject->ActiveSelf());
    EXPECT_EQ(terrain->GetTransform().Position(), Rv::Vector3Zero);
    EXPECT_NEAR(lander->GetTransform().Position().y, 0.5f, 1e-5f);
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Gathered pieces must be kinematic again and back at their own offsets, or the next crash
        // would start from where the last one scattered them.
        EXPECT_TRUE(pieces[i]->IsKinematic());
        EXPECT_NEAR(pieces[i]->GetTransform().LocalPosition().x, i == 0 ? -0.05f : 0.05f, 1e-6f);
    }

    int success = 0;
    lander->onLandingSuccess.Subscribe([&] { ++success; });
    // Rules out any remaining thrust: 1 / 10 would add 0.1 per step and cancel the 0.2 fall within
    // two steps.
    lander->SetTrust(0.0f);
    Drop(0.2f);
    // The success counter was subscribed after the first crash, so the 1 belongs to the second
    // drop and shows that Reset allows a new judgement.
    EXPECT_EQ(success, 1);
    EXPECT_TRUE(model->ActiveSelf());
}

TEST_F(CrashTest, AFailureHandlerThatResetsTheLanderEndsTheOldOutcome) {
    int fails = 0;
    lander->onLandingFail.Subscribe([&] {
        // Reset runs inside the controller's own event call. When control returns there, the
        // controller must not go on with the crash it had begun, or it would hide the model and
        // emit dust on a fresh lander. The count limits the reset to the first failure.
        if (++fails == 1) lander->Reset();
    });
    lander->Play();
    lander->Body()->SetVelocity({0.0f, -2.0f, 0.0f});
    // Drop cannot be used here, because it waits for LandingFinished, which the handler's reset
    // clears again. At speed 2 the fall of 0.4 takes about 0.2 s, and after the reset the lander
    // stays still, with neither velocity nor gravity.
    Seconds(0.5);
    EXPECT_EQ(fails, 1);
    EXPECT_FALSE(lander->LandingFinished());  // the reset came first
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_FALSE(partsObject->ActiveSelf());
    EXPECT_EQ(dust->ParticleCount(), 0);
    EXPECT_TRUE(lander->ScrollScene());
}

TEST_F(LanderControllerTest, SceneGravityHoldsWhileTheLanderIsInPlayAndIsRestoredAfter) {
    // Set before the lander exists and different from its own gravity, so that the restored value
    // can be recognised.
    Rv::Physics::SetGravity({0.0f, -3.0f, 0.0f});
    LanderController& lander = Lander(Still(-0.2f));
    const Rv::Vector3 low{0.0f, -0.2f, 0.0f};
    EXPECT_EQ(Rv::Physics::Gravity(), low);
    lander.GetGameObject().SetActive(false);
    EXPECT_EQ(Rv::Physics::Gravity(), Rv::Vector3(0.0f, -3.0f, 0.0f));
    lander.GetGameObject().SetActive(true);
    EXPECT_EQ(Rv::Physics::Gravity(), low);
    // Reset must not take the lander's own gravity for the scene's. If it saved -0.2 as the value
    // to restore, the last check would not find -3.
    lander.Reset();
    EXPECT_EQ(Rv::Physics::Gravity(), low);
    // The lander reference is dangling after this, so only the global gravity is read.
    Rv::DestroyImmediate(lander.GetGameObject());
    EXPECT_EQ(Rv::Physics::Gravity(), Rv::Vector3(0.0f, -3.0f, 0.0f));
}

}  // namespace
}  // namespace Tenvar::Testing
