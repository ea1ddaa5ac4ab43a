/*
 * Checks the two builders of the victory ring: one makes a line round a chosen edge, the other a
 * flat band of triangles between the inner and outer edges. Both turn a step in degrees into
 * points round the circle, so one table of steps serves for their counts. The other tests fix the
 * positions, the texture coordinates and the order of the triangle indices.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "experiences/orbit/VictoryAreaLineGenerator.h"
#include "experiences/orbit/VictoryAreaMeshGenerator.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar {
namespace {

bool Finite(const Rv::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class RingGeneratorTest : public Rv::Testing::EngineFixture {};

TEST_F(RingGeneratorTest, CountsFollowTheAngleStepAndABadStepIsClamped) {
    // A step gives 360 / step points, rounded down, plus one that closes the circle: 7 gives 51 +
    // 1 = 52. The mesh has two vertices for each point. Steps of 0 and -30 count as 1 and 720
    // counts as 360, each with a warning.
    const struct {
        int angleRes, points, vertices;
        bool warns;
    } cases[] = {{90, 5, 10, false},  {45, 9, 18, false},    {7, 52, 104, false}, {360, 2, 4, false},
                 {0, 361, 722, true}, {-30, 361, 722, true}, {720, 2, 4, true}};
    for (const auto& c : cases) {
        // Warnings from the case before would otherwise count for this one.
        log.Clear();
        auto* line =
            Make("Line").AddComponent<VictoryAreaLineGenerator>([&](auto& g) { g._angleRes = c.angleRes; });
        line->BuildArea(1.5f, 2.5f);
        const Rv::LineRenderer* renderer = line->GetGameObject().GetComponent<Rv::LineRenderer>();
        ASSERT_TRUE(renderer) << c.angleRes;
        EXPECT_EQ(renderer->PositionCount(), c.points) << c.angleRes;

        auto* meshGen =
            Make("Mesh").AddComponent<VictoryAreaMeshGenerator>([&](auto& g) { g._angleRes = c.angleRes; });
        // BuildArea is not called on this generator, so a mesh must be there from its own settings
        // alone.
        const Rv::Mesh& mesh = *meshGen->GetMesh();
        EXPECT_EQ(mesh.VertexCount(), c.vertices) << c.angleRes;
        // Each pair of vertices brings two triangles, so six indices: 5 pairs make 10 vertices and
        // 30 indices.
        EXPECT_EQ(static_cast<int>(mesh.triangles.size()), c.vertices * 3) << c.angleRes;
        EXPECT_TRUE(mesh.Validate()) << c.angleRes;
        for (const Rv::Vector3& p : renderer->Positions()) EXPECT_TRUE(Finite(p)) << c.angleRes;
        for (const Rv::Vector3& p : mesh.vertices) EXPECT_TRUE(Finite(p)) << c.angleRes;
        for (const Rv::Vector3& n : mesh.normals) EXPECT_TRUE(Finite(n)) << c.angleRes;
        for (const Rv::Vector2& uv : mesh.uv)
            EXPECT_TRUE(std::isfinite(uv.x) && uv.x >= 0.0f && uv.x <= 1.0f);
        EXPECT_EQ(log.Texts(Rv::LogLevel::Warning).empty(), !c.warns) << c.angleRes;
    }
}

TEST_F(RingGeneratorTest, OutlineIsAClosedCircleOfTheChosenEdge) {
    auto* inner =
        Make("Inner").AddComponent<VictoryAreaLineGenerator>([](auto& g) { g._isOuterRing = false; });
    auto* outer = Make("Outer").AddComponent<VictoryAreaLineGenerator>();
    inner->BuildArea(1.5f, 2.5f);
    outer->BuildArea(1.5f, 2.5f);
    const auto& points = outer->Points();
    ASSERT_EQ(points.size(), 5u);
    EXPECT_NEAR(points[0].x, 2.5f, 1e-5f);
    EXPECT_NEAR(points[1].z, 2.5f, 1e-5f);
    // The last point repeats the first, which closes the outline.
    EXPECT_NEAR(glm::distance(points.front(), points.back()), 0.0f, 1e-5f);
    for (const Rv::Vector3& p : inner->Points()) EXPECT_NEAR(glm::length(p), 1.5f, 1e-5f);
}

TEST_F(RingGeneratorTest, MeshPairsOuterAndInnerVerticesWithSpreadUVs) {
    auto* gen = Make("Mesh").AddComponent<VictoryAreaMeshGenerator>();
    gen->BuildArea(1.0f, 2.0f);
    const Rv::Mesh& mesh = *gen->GetMesh();
    ASSERT_EQ(mesh.VertexCount(), 10);
    EXPECT_NEAR(glm::length(mesh.vertices[2]), 2.0f, 1e-5f);  // outer at 90°
    EXPECT_NEAR(mesh.vertices[2].x, 2.0f, 1e-5f);
    EXPECT_NEAR(glm::length(mesh.vertices[3]), 1.0f, 1e-5f);
    // u runs 0, 1/4, 1/2, 3/4, 1 across the pairs (not 0 or 1 only, as integer division would give).
    EXPECT_FLOAT_EQ(mesh.uv[2].x, 0.25f);
    EXPECT_FLOAT_EQ(mesh.uv[5].x, 0.5f);
    EXPECT_EQ(mesh.uv[5].y, 1.0f);
    EXPECT_FLOAT_EQ(mesh.uv[8].x, 1.0f);
    // Pair k owns vertices 2k (outer) and 2k + 1 (inner), and its two triangles reach to the next
    // pair. The last pair has no next one: 10 and 11 fall back to 8 and 9, so its triangles have
    // no area but every index stays in range.
    const std::vector<int> firstPair{2, 1, 0, 1, 2, 3};
    const std::vector<int> lastPair{8, 9, 8, 9, 8, 9};
    EXPECT_EQ(std::vector<int>(mesh.triangles.begin(), mesh.triangles.begin() + 6), firstPair);
    EXPECT_EQ(std::vector<int>(mesh.triangles.end() - 6, mesh.triangles.end()), lastPair);
}

}  // namespace
}  // namespace Tenvar
