/*
 * Checks how bodies move under gravity, forces, drag, constraints and direct changes to their
 * position. Tests with exact expected numbers call Step, where one call is one 0.02 s update, and
 * those about landing or repeatability run the frame loop through Seconds. Forces and moves are
 * requested first and take effect in the next step, so the checks follow a Step. The last tests
 * cover where the gravity value comes from.
 */
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/physics/SceneGravity.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace Rv::Testing {
namespace {

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, FallingBallLandsOnBoxAndComesToRest) {
    Box("Ground", {0, 0, 0}, {10, 1, 10});
    Rigidbody& ball = Ball("Ball", {0, 3, 0});
    Seconds(3.0);
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.02f);  // top of the box 0.5 + radius 0.5
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.0f, 1e-4f);
    EXPECT_LT(glm::length(ball.Velocity()), 0.05f);
    EXPECT_EQ(World().StepCount(), 150);  // 3 s of 0.02 s steps, driven by the frame loop
}

TEST_F(RigidbodyTest, FreeFallFollowsGravityStepByStep) {
    Rigidbody& ball = Ball("Ball", {0, 10, 0});
    Step(10);
    // Ten steps last 0.2 s, so the speed is 9.81 * 0.2 = 1.962. Velocity is updated before
    // position, so the first step already moves the ball and the total drop is about 0.216.
    EXPECT_NEAR(ball.Velocity().y, -9.81f * 0.2f, 1e-4f);
    // Semi-implicit Euler: y drops by g dt^2 (1 + 2 + ... + 10).
    EXPECT_NEAR(ball.GetTransform().Position().y, 10.0f - 9.81f * 0.02f * 0.02f * 55.0f, 1e-4f);
}

// Each step divides the velocity by 1 + drag * dt: 1 / 1.04 = 0.9615 for the linear part and 1 /
// 1.06 = 0.9434 for the angular part. A second step applies the factor again, giving about 0.9246.
TEST_F(RigidbodyTest, DragScalesVelocityOncePerStep) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.5f, false);
    ball.SetDrag(2.0f);
    ball.SetAngularDrag(3.0f);
    ball.SetVelocity({1, 0, 0});
    ball.SetAngularVelocity({0, 1, 0});
    Step();
    EXPECT_NEAR(ball.Velocity().x, 1.0f / (1.0f + 2.0f * 0.02f), 1e-6f);
    EXPECT_NEAR(ball.AngularVelocity().y, 1.0f / (1.0f + 3.0f * 0.02f), 1e-6f);
    Step();
    EXPECT_NEAR(ball.Velocity().x, std::pow(1.0f / 1.04f, 2.0f), 1e-6f);
}

struct ForceCase {
    ForceMode mode;
    float expectedDeltaV;  // for 10 units along x on a body of mass 2
};

// Joins the physics helpers with a ForceCase parameter, so that one test body serves all the
// modes.
class ForceModeTest : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityByTheModesAmountInOneStep) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.5f, false);
    ball.SetMass(2.0f);
    ball.AddForce({10, 0, 0}, GetParam().mode);
    Step();
    EXPECT_NEAR(ball.Velocity().x, GetParam().expectedDeltaV, 1e-5f);
    // Another step without a new AddForce must leave the speed alone. A force that stayed pending
    // would double it.
    Step();  // forces last one step only
    EXPECT_NEAR(ball.Velocity().x, GetParam().expectedDeltaV, 1e-5f);
}

// For 10 units on mass 2: Force gives 10 / 2 * 0.02 = 0.1, Acceleration ignores the mass and gives
// 10 * 0.02 = 0.2, Impulse gives 10 / 2 = 5, and VelocityChange gives 10 directly. The lambda
// names each case after its mode.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.1f}, ForceCase{ForceMode::Acceleration, 0.2f},
                                           ForceCase{ForceMode::Impulse, 5.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}),
                         [](const auto& param) { return std::string(EnumName(param.param.mode)); });

TEST_F(RigidbodyTest, RelativeForceAndTorqueUseTheBodysAxes) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.5f, false);
    ball.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // This step carries the Transform's new rotation into the body before the relative force is
    // added.
    Step();
    ball.AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
    ball.AddTorque({0, 2, 0}, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(ball.Velocity().x, 1.0f, 1e-5f);  // forward turned right
    EXPECT_NEAR(ball.Velocity().z, 0.0f, 1e-5f);
    // The test sets no angular drag, so the default of 0.05 applies and the spin ends slightly
    // below 2, at about 1.998.
    EXPECT_NEAR(ball.AngularVelocity().y, 2.0f / (1.0f + 0.05f * 0.02f), 1e-5f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
    Rigidbody& ball = Ball("Ball", {0, 5, 0});
    // Gravity is on and the push has a y part, yet neither may move the frozen axis. The x part
    // still gets through, and the torque leaves no spin at all.
    ball.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    ball.AddForce({1, 1, 0}, ForceMode::VelocityChange);
    ball.AddTorque({1, 1, 1}, ForceMode::VelocityChange);
    Step(5);
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, 5.0f);
    EXPECT_NEAR(ball.Velocity().x, 1.0f, 1e-6f);
    EXPECT_EQ(ball.AngularVelocity(), glm::vec3(0.0f));
}

TEST_F(RigidbodyTest, KinematicBodyMovesToMovePositionAndIgnoresGravity) {
    Rigidbody& body = Ball("Mover", {0, 0, 0});
    body.SetIsKinematic(true);
    // A kinematic body reaches the target within one step and reports the speed that this took,
    // whereas a dynamic body keeps its old velocity on MovePosition.
    body.MovePosition({1, 0, 0});
    Step();
    EXPECT_NEAR(body.GetTransform().Position().x, 1.0f, 1e-6f);
    EXPECT_NEAR(body.Velocity().x, 50.0f, 1e-3f);  // 1 unit in one 0.02 s step
    Step(5);
    EXPECT_NEAR(body.GetTransform().Position().y, 0.0f, 1e-6f);
    // A kinematic body follows its Transform.
    body.GetTransform().SetPosition({3, 2, 1});
    Step();
    EXPECT_NEAR(body.Position().x, 3.0f, 1e-6f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsADynamicBody) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.5f, false);
    ball.SetVelocity({1, 0, 0});
    Step();
    ball.GetTransform().SetPosition({10, 0, 0});
    Step();
    // The step starts from the position written to the Transform and then adds one step of motion:
    // 10 + 1 * 0.02 = 10.02.
    EXPECT_NEAR(ball.GetTransform().Position().x, 10.02f, 1e-5f);
    ball.MovePosition({0, 4, 0});
    Step();
    EXPECT_NEAR(ball.GetTransform().Position().y, 4.0f, 1e-5f);
    EXPECT_NEAR(ball.Velocity().x, 1.0f, 1e-6f);  // velocity kept
}

TEST_F(RigidbodyTest, SameRunGivesBitIdenticalResults) {
    Box("Ground", {0, 0, 0}, {10, 1, 10});
    Rigidbody& a = Ball("A", {0.3f, 3, 0});
    Seconds(1.5);
    const glm::vec3 first = a.GetTransform().Position();
    // The same set-up again gives the same numbers, to the bit.
    DestroyImmediate(a.GetGameObject());
    Rigidbody& b = Ball("B", {0.3f, 3, 0});
    Seconds(1.5);
    // The comparison is exact on purpose: a tolerance would hide small differences in state left
    // behind by the first run. The first ball has to be gone by then, as both start at the same
    // place.
    EXPECT_EQ(b.GetTransform().Position(), first);
}

TEST_F(RigidbodyTest, SceneGravityAppliesWhileItsSceneIsLoaded) {
    SceneManager::RegisterScene("LowGravity", [](Scene& s) {
        s.CreateObject("Gravity").AddComponent<SceneGravity>([](SceneGravity& g) { g.gravity = {0, -0.1f, 0}; });
    });
    SceneManager::RegisterScene("Plain", [](Scene&) {});
    // This base value is set before the scene loads. The scene's own gravity takes its place while
    // loaded, and the base value returns once the Plain scene has replaced it.
    Physics::SetGravity({0, -5, 0});
    ASSERT_TRUE(runtime.LoadSceneNow("LowGravity", LoadSceneMode::Single));
    EXPECT_EQ(Physics::Gravity(), glm::vec3(0, -0.1f, 0));
    Rigidbody& ball = Ball("Ball", {0, 0, 0});
    Step();
    EXPECT_NEAR(ball.Velocity().y, -0.1f * 0.02f, 1e-7f);
    ASSERT_TRUE(runtime.LoadSceneNow("Plain", LoadSceneMode::Single));
    EXPECT_EQ(Physics::Gravity(), glm::vec3(0, -5, 0));
}

TEST_F(RigidbodyTest, EachTestStartsWithDefaultGravity) {
    EXPECT_EQ(Physics::Gravity(), glm::vec3(0, -9.81f, 0));
    // A value that is not finite is refused as a whole, so the earlier gravity stays and the log
    // says so.
    Physics::SetGravity({0, std::nanf(""), 0});
    EXPECT_EQ(Physics::Gravity(), glm::vec3(0, -9.81f, 0));
    EXPECT_TRUE(log.Contains("Physics: gravity must be finite; unchanged"));
}

}  // namespace
}  // namespace Rv::Testing
