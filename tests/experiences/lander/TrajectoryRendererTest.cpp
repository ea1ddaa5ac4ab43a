/*
 * Tests the flight path prediction and the landing area check against real physics ground. Probe
 * builds a moving ball with a line and a predictor, and after a frame the tests compare the
 * predicted points, the line's positions and the vectors written to the material. The material is
 * shared between fixture and predictor, so marker and colour can be read from it directly. The
 * parameterized tests skip the flight and call CheckLandingArea on boxes of different width and
 * tilt.
 */
#include <cmath>

#include "engine/render/Material.h"
#include "tests/experiences/lander/LanderFixture.h"

namespace Tenvar::Testing {
namespace {

class TrajectoryRendererTest : public LanderFixture {
protected:
    /// A small ball flying freely with a predictor of its own (no flight model around it).
    TrajectoryRenderer& Probe(Rv::Vector3 position, Rv::Vector3 velocity, int points = 60, float distance = 5.0f) {
        Rv::Runtime::BuildScope scope;
        Rv::GameObject& go = Make("Probe");
        go.GetTransform().SetPosition(position);
        // The tiny radius lets the ball's centre come within 0.01 of the ground, so its resting
        // place can be compared with a path traced for a point.
        go.AddComponent<Rv::SphereCollider>([](Rv::SphereCollider& s) { s.radius = 0.01f; });
        body = go.AddComponent<Rv::Rigidbody>();
        body->SetVelocity(velocity);
        line = go.AddComponent<Rv::LineRenderer>();
        return *go.AddComponent<TrajectoryRenderer>([&](TrajectoryRenderer& t) {
            t.intersectionsNumber = points;
            t.distance = distance;
            t.terrainMask = 1 << kGroundLayer;
            t._surfaceMaterial = material;
        });
    }

    std::shared_ptr<Rv::Material> material = std::make_shared<Rv::Material>("MoonSurface");
    Rv::Rigidbody* body = nullptr;
    Rv::LineRenderer* line = nullptr;
};

TEST_F(TrajectoryRendererTest, PredictedTouchdownMatchesTheSimulatedFlight) {
    // The lander game's weak gravity. The last ray looks along the tangent, so an early mark lies
    // a little beyond the curve.
    Rv::Physics::SetGravity({0.0f, -0.1f, 0.0f});
    Ground({0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 4.0f});
    // The fall from 0.6 at 0.15 down under gravity 0.1 solves 0.15t + 0.05t² = 0.6, about 2.3
    // seconds. At 0.4 along x the touchdown lies near x = 0.91.
    TrajectoryRenderer& trajectory = Probe({0.0f, 0.6f, 0.0f}, {0.4f, -0.15f, 0.0f});
    Frame();
    ASSERT_TRUE(trajectory.LandingAreaValid());
    // On a valid landing the path ends at the ground hit, so its last point is the touchdown.
    const Rv::Vector3 predicted = trajectory.Points().back();
    EXPECT_NEAR(predicted.y, 0.0f, 1e-3f);
    EXPECT_EQ(line->Positions(), trajectory.Points());
    const Rv::Vector4 marker = material->GetVector("_MarkerPosition");
    EXPECT_EQ(marker, Rv::Vector4(predicted.x, predicted.z, 0.25f, 0.0f));
    EXPECT_EQ(material->GetVector("_Color"), Rv::Vector4(1.0f));

    // Each frame predicts again from where the flight is; the last prediction before touchdown is
    // the one the touchdown is judged by.
    Rv::Vector3 last = predicted;
    ASSERT_TRUE(RunUntil([&] {
        // Stopping just above the resting height of 0.01, before last is updated, keeps the
        // prediction made while the ball was still in flight.
        if (body->GetTransform().Position().y < 0.02f) return true;
        last = trajectory.Points().back();
        return false;
    }, 5.0));
    const Rv::Vector3 landed = body->GetTransform().Position();
    EXPECT_NEAR(predicted.x, landed.x, 0.08f) << "predicted " << predicted.x << " landed " << landed.x;
    EXPECT_NEAR(last.x, landed.x, 0.03f);  // within a frame of flight
    EXPECT_NEAR(predicted.z, landed.z, 1e-3f);
}

TEST_F(TrajectoryRendererTest, PathThatMeetsNoGroundIsInvalidAndKeepsTheMarker) {
    // No ground is made here, so nothing cuts the path short and all 10 points are kept.
    TrajectoryRenderer& trajectory = Probe({0.0f, 3.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 10, 1.0f);
    trajectory.invalidLandingArea = {1.0f, 0.0f, 0.0f, 1.0f};
    // A marker set by hand shows that an invalid frame changes the colour but leaves the marker
    // where it was.
    material->SetVector("_MarkerPosition", {7.0f, 7.0f, 0.25f, 0.0f});
    Frame();
    EXPECT_FALSE(trajectory.LandingAreaValid());
    EXPECT_EQ(trajectory.Points().size(), 10u);
    EXPECT_EQ(material->GetVector("_MarkerPosition"), Rv::Vector4(7.0f, 7.0f, 0.25f, 0.0f));
    EXPECT_EQ(material->GetVector("_Color"), Rv::Vector4(1.0f, 0.0f, 0.0f, 1.0f));

    // Disabling clears the marker and hides the line at once, and enabling brings the line back,
    // both without a frame in between.
    trajectory.SetEnabled(false);
    EXPECT_EQ(material->GetVector("_MarkerPosition"), Rv::Vector4(0.0f));
    EXPECT_FALSE(line->Enabled());
    trajectory.SetEnabled(true);
    EXPECT_TRUE(line->Enabled());
}

TEST_F(TrajectoryRendererTest, TwoPointsOrFewerNeverTestTheGround) {
    Ground({0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 4.0f});
    TrajectoryRenderer& trajectory = Probe({0.0f, 0.1f, 0.0f}, {0.0f, -1.0f, 0.0f}, 2);
    // This direct check sets the valid flag to true beforehand. Otherwise the expectation after
    // the frame would depend on the flag's starting value.
    ASSERT_TRUE(trajectory.CheckLandingArea(Rv::Vector3Zero));
    Frame();
    EXPECT_EQ(trajectory.Points().size(), 2u);
    EXPECT_TRUE(trajectory.LandingAreaValid());  // left as it was
    trajectory.intersectionsNumber = 0;
    Frame();
    EXPECT_TRUE(trajectory.Points().empty());
}

TEST_F(TrajectoryRendererTest, NoStepAtGroundLevelStillGivesAFiniteShortPath) {
    Ground({0.0f, -5.0f, 0.0f}, {20.0f, 1.0f, 4.0f});
    // The ground's top is at -4.5, far below either start height. At zero and below zero the step
    // must still come out positive, and the whole path of 10 points must stay shorter than 0.05.
    for (float height : {0.0f, -0.5f}) {
        TrajectoryRenderer& trajectory = Probe({0.0f, height, 0.0f}, {0.0f, -0.3f, 0.0f}, 10, 1.0f);
        Frame();
        EXPECT_GT(trajectory.Step(), 0.0f);
        for (const Rv::Vector3& p : trajectory.Points()) EXPECT_TRUE(std::isfinite(p.x + p.y + p.z));
        EXPECT_LT(glm::distance(trajectory.Points().front(), trajectory.Points().back()), 0.05f);
        // Each case removes its probe before the next one is made; the next Probe call sets body
        // and line anew.
        Rv::DestroyImmediate(trajectory.GetGameObject());
    }
}

struct AreaCase {
    const char* name;
    // A width of 0 stands for no ground at all.
    float width;     // of a flat box centred on the origin
    float slope;     // degrees about z
    float probeX;    // where the area is tested
    bool valid;
};

class LandingAreaTest : public LanderFixture, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(LandingAreaTest, FourProbesMustHitGroundFlatterThanTheLimit) {
    const AreaCase c = GetParam();
    if (c.width > 0.0f) Ground({0.0f, -0.5f, 0.0f}, {c.width, 1.0f, c.width}, true, Rv::AngleAxis(c.slope, {0, 0, 1}));
    Rv::GameObject& go = Make("Predictor");
    auto* trajectory = go.AddComponent<TrajectoryRenderer>([](TrajectoryRenderer& t) { t.terrainMask = 1 << kGroundLayer; });
    const float y = -std::tan(c.slope * Rv::Deg2Rad) * c.probeX;
    // The returned result and the stored flag have to agree.
    EXPECT_EQ(trajectory->CheckLandingArea({c.probeX, y, 0.0f}), c.valid);
    EXPECT_EQ(trajectory->LandingAreaValid(), c.valid);
}

// The slope cases put the limit between 5 and 13 degrees. The 0.4 wide box leaves 0.2 on each side
// of the tested point, and a probe at 1.3 on a box reaching to 1.5 also leaves 0.2. Both must
// fail, so the four probes reach further out than that.
INSTANTIATE_TEST_SUITE_P(Cases, LandingAreaTest,
                         ::testing::Values(AreaCase{"Flat", 3.0f, 0.0f, 0.0f, true},
                                           AreaCase{"GentleSlope", 3.0f, 5.0f, 0.0f, true},
                                           AreaCase{"SteeperThanTheLimit", 3.0f, 13.0f, 0.0f, false},
                                           AreaCase{"NarrowerThanTheArea", 0.4f, 0.0f, 0.0f, false},
                                           AreaCase{"AtTheEdge", 3.0f, 0.0f, 1.3f, false},
                                           AreaCase{"NoGround", 0.0f, 0.0f, 0.0f, false}),
                         [](const ::testing::TestParamInfo<AreaCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace Tenvar::Testing
