// The terrain's pieces: the path curve on the ground, the trail's point limit, the direction
// marker's flip, and the generated ground.
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "experiences/mars_exploration/DirectionMarker.h"
#include "experiences/mars_exploration/MarsExplorationWorld.h"
#include "experiences/mars_exploration/PathDrawer.h"
#include "experiences/mars_exploration/Trail.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar {
namespace {

using WorldPartsTest = Rv::Testing::EngineFixture;

// The middle corner pulls the curve towards itself without lying on it: corners at z 0, 2 and 0
// give a midpoint at z 1.
TEST_F(WorldPartsTest, ThreeCornersGiveTheEndsAndTheCurvesMidpointOnTheGround) {
    Rv::GameObject& go = Make("Edge");
    std::vector<Rv::Ref<Rv::Transform>> corners;
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(2, 0, 2), glm::vec3(4, 0, 0)})
        corners.push_back(TransformRef(&[&]() -> Rv::Transform& {
            Rv::GameObject& c = Make("Corner", &go.GetTransform());
            c.GetTransform().SetPosition(p);
            return c.GetTransform();
        }()));
    auto* line = go.AddComponent<Rv::LineRenderer>();
    auto* drawer = go.AddComponent<PathDrawer>([&](PathDrawer& d) {
        d._corners = corners;
        d._lineRenderer = line;
    });
    Frame();
    drawer->Draw();
    const std::vector<glm::vec3> points = drawer->GetPositions();
    ASSERT_EQ(points.size(), 3u);
    // No ground below: 0.1 above height 0.
    EXPECT_EQ(points[0], glm::vec3(0.0f, 0.1f, 0.0f));
    // x is 0.25 × 0 + 0.5 × 2 + 0.25 × 4 = 2 and z is 0.5 × 2 = 1; the height is the same 0.1 as
    // at the ends.
    EXPECT_EQ(points[1], glm::vec3(2.0f, 0.1f, 1.0f)) << "a quarter of each end plus half the middle";
    EXPECT_EQ(points[2], glm::vec3(4.0f, 0.1f, 0.0f));
    drawer->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(line->startColor.r, 1.0f);
    EXPECT_EQ(line->endColor.g, 0.0f);
}

// The object moves 0.1 a frame, twice maxVertexDistance, so the trail meets its limit well before
// the 40 frames are over. With maxPoints 10 it holds at most 9 points.
TEST_F(WorldPartsTest, ATrailKeepsAtMostAllButOnePointAndFadesWhenItStopsEmitting) {
    Rv::GameObject& go = Make("Mover");
    auto* trail = go.AddComponent<Trail>([](Trail& t) {
        t.maxPoints = 10;
        t.minVertexDistance = 0.01f;
        t.maxVertexDistance = 0.05f;
    });
    Frame();
    for (int i = 0; i < 40; ++i) {
        go.GetTransform().SetPosition({0.0f, 0.0f, 0.1f * static_cast<float>(i)});
        Frame();
        EXPECT_LE(trail->PointCount(), 9);
    }
    EXPECT_EQ(trail->PointCount(), 9);
    trail->emit = false;
    const int count = trail->PointCount();
    // A jump from z 3.9 to 10 is far beyond maxVertexDistance and would call for a new point if
    // the trail still emitted.
    go.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    Frame();
    EXPECT_LE(trail->PointCount(), count) << "no point is added while not emitting";
    const Rv::Mesh* mesh = trail->TrailMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->colors[0].a, 0.0f);
    EXPECT_EQ(mesh->colors[1].a, 0.0f);
    EXPECT_GT(mesh->colors[2].a, 0.0f);
    // The index count follows maxPoints, not the points now held: 6 × 10 − 6 = 54, two triangles
    // for each of 9 segments.
    EXPECT_EQ(mesh->triangles.size(), 6u * 10u - 6u);
}

// Too small a limit is raised to 3 and logged with the object's name, instead of being taken as it
// is.
TEST_F(WorldPartsTest, ATrailRefusesFewerThanThreePoints) {
    Rv::GameObject& go = Make("Mover");
    auto* trail = go.AddComponent<Trail>([](Trail& t) { t.maxPoints = 2; });
    Frames(3);
    EXPECT_EQ(trail->maxPoints, 3);
    EXPECT_TRUE(log.Contains("[Trail] Mover: maxPoints must be at least 3, not 2"));
}

// The result is the first point minus the second, 100 − 300 = −200 in x. It changes sign when just
// the second has a negative z; with both negative it is the same as with both positive.
TEST(DirectionMarkerTest, APointBehindTheCameraFlipsTheDirection) {
    EXPECT_EQ(DirectionMarker::ScreenDelta({100, 100, 5}, {300, 100, 5}), glm::vec2(-200.0f, 0.0f));
    EXPECT_EQ(DirectionMarker::ScreenDelta({100, 100, 5}, {300, 100, -5}), glm::vec2(200.0f, 0.0f));
    EXPECT_EQ(DirectionMarker::ScreenDelta({100, 100, -5}, {300, 100, -5}), glm::vec2(-200.0f, 0.0f));
}

TEST(MarsTerrainTest, TheSameSeedGivesTheSameGroundWithItsFeatures) {
    const MarsTerrainLayout layout;
    const Rv::TerrainData a = GenerateMarsTerrain(7, layout);
    const Rv::TerrainData b = GenerateMarsTerrain(7, layout);
    ASSERT_GE(a.resolutionX, 128);
    ASSERT_EQ(a.heights.size(), static_cast<size_t>(a.resolutionX * a.resolutionZ));
    EXPECT_EQ(a.heights, b.heights);
    EXPECT_NE(a.heights, GenerateMarsTerrain(8, layout).heights);
    // Looks up the sample nearest to a point on ground centred on the origin. There is one gap
    // fewer than samples, hence the − 1: 129 samples over a size of 128 would lie 1 apart, and x =
    // 0 gives 64.5, cut to index 64. The point must lie on the ground, as nothing is clamped.
    auto at = [&](glm::vec2 p) {
        const float step = layout.size / static_cast<float>(a.resolutionX - 1);
        const int x = static_cast<int>((p.x + layout.size * 0.5f) / step + 0.5f);
        const int z = static_cast<int>((p.y + layout.size * 0.5f) / step + 0.5f);
        return a.heights[static_cast<size_t>(z * a.resolutionX + x)] * layout.heightScale;
    };
    const float rim = at(layout.crater + glm::vec2(layout.craterRadius, 0.0f));
    EXPECT_LT(at(layout.crater), rim - 0.15f) << "the crater is a bowl";
    EXPECT_LT(at({-3.5f, -3.5f}), at({3.5f, 3.5f})) << "the ground rises towards +x +z";
    // The sand is smooth: neighbours differ only by the slope.
    EXPECT_NEAR(at(layout.sand), at(layout.sand + glm::vec2(0.1f, 0.0f)), 0.01f);
}

}  // namespace
}  // namespace Tenvar
