/*
 * Checks the velocity caps on a rigidbody and the raycast that looks for a component on the
 * collider it hits. The cap cases run the linear and the angular version on the same numbers. The
 * raycast test places two boxes on opposite sides of the origin and varies reach, mask, thickness
 * and component.
 */
#include "core/math/PhysicsBodyExtensions.h"
#include "core/math/RaycastUtilities.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar {
namespace {

using Extensions::PhysicsBodyExtensions;

class PhysicsHelpersTest : public Rv::Testing::EngineFixture {
protected:
    // Gravity is off, so the velocities are just what a test sets.
    Rv::Rigidbody& Body() {
        return *Make("Body").AddComponent<Rv::Rigidbody>([](Rv::Rigidbody& r) { r.SetUseGravity(false); });
    }
};

struct CapCase {
    const char* name;
    glm::vec3 velocity;
    float limit;
    bool cut;
    glm::vec3 expected;
};

class CapVelocityTest : public PhysicsHelpersTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(CapVelocityTest, CutsOnlyAboveTheLimit) {
    const CapCase& c = GetParam();
    Rv::Rigidbody& body = Body();
    body.SetVelocity(c.velocity);
    body.SetAngularVelocity(c.velocity);
    EXPECT_EQ(PhysicsBodyExtensions::CapVelocity(body, c.limit), c.cut);
    EXPECT_EQ(PhysicsBodyExtensions::CapAngularVelocity(body, c.limit), c.cut);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(body.Velocity()[i], c.expected[i], 1e-6f);
        EXPECT_NEAR(body.AngularVelocity()[i], c.expected[i], 1e-6f);
    }
}

// The limit applies to the length, and a length equal to it is left alone. {6, 8, 0} has length
// 10, so it is scaled by 5 / 10 to {3, 4, 0}. A zero velocity with a zero limit is not above it,
// so it reports no cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, CapVelocityTest,
    ::testing::Values(CapCase{"ExactlyAtLimit", {3, 4, 0}, 5.0f, false, {3, 4, 0}},
                      CapCase{"AboveKeepsDirection", {6, 8, 0}, 5.0f, true, {3, 4, 0}},
                      CapCase{"Below", {0.1f, 0, 0}, 5.0f, false, {0.1f, 0, 0}},
                      CapCase{"ZeroAtZero", {0, 0, 0}, 0.0f, false, {0, 0, 0}},
                      CapCase{"ZeroLimitStops", {0, 0, 2}, 0.0f, true, {0, 0, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

class Marker : public Rv::Component {};

TEST_F(PhysicsHelpersTest, RaycastAgainstReturnsTheComponentOnTheColliderHit) {
    Rv::GameObject& target = Make("Target");
    target.GetTransform().SetPosition({0, 0, 3});
    target.AddComponent<Rv::BoxCollider>();
    auto* marker = target.AddComponent<Marker>();
    Rv::GameObject& plain = Make("Plain");
    plain.GetTransform().SetPosition({0.6f, 0, -3});
    // A thin post: its near side is at x = 0.6 - 0.05 = 0.55, and its front face at z = -3 + 0.05
    // = -2.95.
    plain.AddComponent<Rv::BoxCollider>([](Rv::BoxCollider& b) { b.size = {0.1f, 1, 0.1f}; });

    // The lines are kept statically, so ones left by earlier casts would spoil the counts below.
    RaycastUtilities::ClearDebugLines();
    glm::vec3 point(9.0f);
    EXPECT_EQ(RaycastUtilities::RaycastAgainst<Marker>({{0, 0, 0}, {0, 0, 1}}, 10.0f, point, false, -1, true), marker);
    // The box is centred on z = 3 and is 1 deep, so its near face is at 2.5.
    EXPECT_NEAR(point.z, 2.5f, 1e-4f);
    ASSERT_EQ(RaycastUtilities::DebugLines().size(), 1u);
    // The line is drawn over the full reach of 10, not cut at the hit.
    EXPECT_EQ(RaycastUtilities::DebugLines().front().end, glm::vec3(0, 0, 10));
    EXPECT_EQ(RaycastUtilities::DebugLines().front().color, (Rv::Color{0, 1, 1, 1}));

    // Out of reach, masked out, or no such component: empty, and the point reset.
    EXPECT_EQ(RaycastUtilities::RaycastAgainst<Marker>({{0, 0, 0}, {0, 0, 1}}, 2.0f, point, false, -1), nullptr);
    EXPECT_EQ(point, glm::vec3(0.0f));
    // The mask lets through layer 3 alone, and the target is not on it.
    EXPECT_EQ(RaycastUtilities::RaycastAgainst<Marker>({{0, 0, 0}, {0, 0, 1}}, 10.0f, point, false, 1 << 3), nullptr);
    // A thin ray passes beside the post, the 0.1 sphere touches it.
    EXPECT_EQ(RaycastUtilities::RaycastAgainst<Rv::Collider>({{0.5f, 0, 0}, {0, 0, -1}}, 10.0f, point, false, -1), nullptr);
    // The ray runs at x = 0.5, 0.05 away from the post, which is within the sphere's radius.
    EXPECT_NE(RaycastUtilities::RaycastAgainst<Rv::Collider>({{0.5f, 0, 0}, {0, 0, -1}}, 10.0f, point, true, -1), nullptr);
    EXPECT_EQ(RaycastUtilities::RaycastAgainst<Marker>({{0.5f, 0, 0}, {0, 0, -1}}, 10.0f, point, true, -1), nullptr);
    // The cast above did hit the post, which has no Marker: the result is empty, yet the point
    // holds the place of the hit. The cast that was out of reach set it to zero instead.
    EXPECT_NEAR(point.z, -2.95f, 0.01f);
    EXPECT_EQ(RaycastUtilities::DebugLines().size(), 1u);  // only the cast that asked for it
    // Debug lines expire with time, so frames must pass before the list empties.
    Seconds(1.1);
    EXPECT_TRUE(RaycastUtilities::DebugLines().empty());
}

}  // namespace
}  // namespace Tenvar
