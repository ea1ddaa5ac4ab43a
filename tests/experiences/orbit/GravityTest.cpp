/*
 * Checks the pull of a GravitySource and the orbit it starts, with a bare point in place of the
 * craft. Each test builds one source at (1, 0, 1), sets its fields directly and compares the
 * answers with values worked out from the formulas. Tests also change fields after creation and
 * expect the next query to follow them. An orbit's velocity is read through GetOrbitInfo, after
 * StartOrbit has been given the satellite.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "experiences/orbit/GravitySource.h"
#include "experiences/orbit/ISatellite.h"
#include "experiences/orbit/OrbitInfo.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar {
namespace {

struct PointSatellite final : ISatellite {
    Rv::Vector3 at{0.0f};
    [[nodiscard]] Rv::Vector3 Position() const override { return at; }
};

class GravityTest : public Rv::Testing::EngineFixture {
protected:
    // The profile falls from 1 at the centre to 0.5 at the reach and is multiplied by maxValue.
    // With the defaults the scale at distance 2 of 4 is 2 * 0.75 = 1.5. The source sits off the
    // origin, so a calculation that leaves out its position gives wrong distances.
    GravitySource& Source(float gravity = 10.0f, float maxValue = 2.0f, float reach = 4.0f) {
        Rv::GameObject& go = Make("Earth");
        go.GetTransform().SetPosition({1.0f, 0.0f, 1.0f});
        return *go.AddComponent<GravitySource>([&](GravitySource& g) {
            g._gravity = gravity;
            g._gravityScaleMaxValue = maxValue;
            g._gravityScaleMaxDistance = reach;
            g._gravityScaleProfile = Rv::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f);
        });
    }
};

TEST_F(GravityTest, ProfileScalesWithinReachAndIsZeroOutside) {
    const GravitySource& g = Source();
    // The cut-off distance itself still counts: 4 gives 2 * 0.5 = 1, while 4.01 and the negative
    // distance give 0.
    const struct {
        float dist, scale;
    } cases[] = {{-0.1f, 0.0f}, {0.0f, 2.0f}, {2.0f, 1.5f}, {4.0f, 1.0f}, {4.01f, 0.0f}, {100.0f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(g.GetGravityScale(c.dist), c.scale, 1e-5f) << c.dist;
        EXPECT_NEAR(g.GetScaledGravity(c.dist), 10.0f * c.scale, 1e-4f) << c.dist;
    }
    PointSatellite s;
    s.at = {1.0f, 0.0f, 3.0f};  // 2 from the source
    EXPECT_NEAR(g.GetGravityScale(s), 1.5f, 1e-5f);
    for (float dist : {3.99f, 4.01f}) {  // the pull itself stops at the cut-off
        s.at = {1.0f + dist, 0.0f, 1.0f};
        EXPECT_EQ(glm::length(g.PullOver(s, s.at, 0.02f)) > 0.0f, dist < 4.0f) << dist;
    }
}

TEST_F(GravityTest, PullIsInverseSquareTowardsTheSource) {
    GravitySource& g = Source(10.0f, 1.0f, 100.0f);
    g._gravityScaleProfile = Rv::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    PointSatellite s;
    const float dt = 0.02f;
    for (float r : {0.5f, 1.0f, 2.0f, 4.0f}) {
        const Rv::Vector3 at{1.0f + r, 0.0f, 1.0f};
        s.at = at;
        const Rv::Vector3 dv = g.PullOver(s, at, dt);
        // The scale is 1 here, so the velocity change is 0.8 at radius 0.5, 0.2 at 1 and 0.05 at
        // 2.
        EXPECT_NEAR(glm::length(dv), 10.0f * dt / (r * r), 1e-5f) << r;
        EXPECT_NEAR(dv.x / glm::length(dv), -1.0f, 1e-5f) << r;  // towards the centre
    }
}

TEST_F(GravityTest, NoNaNAtTheCentreOrWithoutAPull) {
    GravitySource& g = Source();
    PointSatellite s;
    // At the centre there is no direction to pull in, and normalising a zero offset would give
    // NaN. NaN equals nothing, so the exact comparison below catches that too.
    s.at = g.GetTransform().Position();
    const Rv::Vector3 dv = g.PullOver(s, s.at, 0.02f);
    EXPECT_EQ(dv, Rv::Vector3Zero);
    g.StartOrbit(s);
    EXPECT_EQ(g.GetOrbitInfo()->GetVelocity(s.at), Rv::Vector3Zero);  // r = 0
    for (float gravity : {0.0f, -10.0f}) {
        g._gravity = gravity;
        s.at = {2.0f, 0.0f, 1.0f};
        const Rv::Vector3 v = g.GetOrbitInfo()->GetVelocity(s.at);
        EXPECT_EQ(v, Rv::Vector3Zero) << gravity;
    }
    g._gravity = 10.0f;
    g._gravityScaleMaxDistance = 0.0f;  // no reach: no division by it
    EXPECT_EQ(g.GetGravityScale(0.0f), 0.0f);
}

TEST_F(GravityTest, StartingOrbitRunsEitherWayAtTheCircularSpeed) {
    GravitySource& g = Source(10.0f, 1.0f, 10.0f);
    g._gravityScaleProfile = Rv::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    PointSatellite s;
    s.at = {1.0f, 0.0f, -1.0f};  // 2 on the -z side of the centre
    g._counterClockwise = true;
    g.StartOrbit(s);
    const Rv::Vector3 ccw = g.GetOrbitInfo()->GetVelocity(s.at);
    EXPECT_NEAR(g.GetOrbitInfo()->Radius(), 2.0f, 1e-5f);
    g._counterClockwise = false;
    g.StartOrbit(s);
    const Rv::Vector3 cw = g.GetOrbitInfo()->GetVelocity(s.at);
    // On a circle the pull g / r² must equal v² / r, so v = sqrt(g / r), here sqrt(5) or about
    // 2.24.
    const float speed = std::sqrt(10.0f / 2.0f);
    EXPECT_NEAR(glm::length(ccw), speed, 1e-5f);
    EXPECT_NEAR(glm::length(cw), speed, 1e-5f);
    EXPECT_NEAR(ccw.x, speed, 1e-5f);  // below the centre, counter-clockwise seen from above is +x
    EXPECT_NEAR(cw.x, -speed, 1e-5f);
    s.at = {20.0f, 0.0f, 1.0f};  // out of reach
    EXPECT_EQ(g.GetOrbitInfo()->GetVelocity(s.at), Rv::Vector3Zero);
}

TEST_F(GravityTest, LaunchSpeedFollowsTheProfiledPullAtEveryRadius) {
    GravitySource& g = Source();  // scale 2 at the centre easing linearly to 1 at the cut-off
    PointSatellite s;
    for (float r : {0.5f, 2.0f, 3.5f}) {
        s.at = {1.0f - r, 0.0f, 1.0f};  // on the -x side of the centre
        g.StartOrbit(s);
        const Rv::Vector3 v = g.GetOrbitInfo()->GetVelocity(s.at);
        // The circular speed uses the pull at the craft's own radius: at 2 the scale is 1.5 and
        // the speed sqrt(7.5), about 2.74.
        const float speed = std::sqrt(10.0f * g.GetGravityScale(r) / r);
        EXPECT_NEAR(glm::length(v), speed, 1e-4f) << r;
        EXPECT_NEAR(glm::dot(v, Rv::Vector3{1.0f, 0.0f, 0.0f}), 0.0f, 1e-4f) << r;  // tangent
        EXPECT_NEAR(v.y, 0.0f, 1e-6f) << r;
    }
}

}  // namespace
}  // namespace Tenvar
