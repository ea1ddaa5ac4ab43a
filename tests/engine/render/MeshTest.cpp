/*
 * Checks the built-in shapes, the flat grid and the handling of broken index lists. The shape test
 * runs once for each primitive type and compares every triangle's winding with the stored normals,
 * so a face turned inside out is caught without a renderer. The other tests pin down the grid's
 * vertex numbering and what happens when an index points past the vertices.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/core/Log.h"
#include "tests/engine/math/MathExpect.h"

namespace Rv {
namespace {

class PrimitiveMesh : public ::testing::TestWithParam<PrimitiveType> {};

// A face's normal from its winding (clockwise from outside) must agree with the built normals.
TEST_P(PrimitiveMesh, FacesWindOutwardsAndBoundsFitTheShape) {
    Mesh m = Mesh::Primitive(GetParam());
    // Has to pass first, because the loop below uses the indices without checking them.
    ASSERT_TRUE(m.Validate());
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    ASSERT_EQ(m.uv.size(), m.vertices.size());
    for (size_t t = 0; t < m.triangles.size(); t += 3) {
        const auto a = static_cast<size_t>(m.triangles[t]), b = static_cast<size_t>(m.triangles[t + 1]),
                   c = static_cast<size_t>(m.triangles[t + 2]);
        const glm::vec3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        if (glm::length(face) < 1e-7f) continue;  // the sphere's pole triangles are degenerate
        // Summing the three corner normals gives the rough outward direction on curved shapes too,
        // where no single corner's normal matches the face.
        ASSERT_GT(glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]), 0.0f) << "triangle " << t / 3;
    }
    const glm::vec3 size = m.bounds.Size();
    EXPECT_NEAR(size.x, GetParam() == PrimitiveType::Plane ? 10.0f : 1.0f, 1e-4f);
}

// The last argument turns each type into part of the test's name; GoogleTest needs these to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(All, PrimitiveMesh,
                         ::testing::Values(PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                           PrimitiveType::Plane, PrimitiveType::Quad),
                         [](const ::testing::TestParamInfo<PrimitiveType>& p) { return std::string(EnumName(p.param)); });

TEST(Mesh, GridNumbersVerticesRowByRowAndFacesUp) {
    // Two cells a side give 3 x 3 = 9 vertices, 5 apart from -5 to 5. Vertex 1 is one step along
    // x, vertex 3 starts the next row in z, and 4 cells of 2 triangles make 24 indices.
    const Mesh m = Mesh::Grid(10.0f, 2);
    ASSERT_EQ(m.VertexCount(), 9);
    EXPECT_VEC3_NEAR(m.vertices[1], Vector3(0, 0, -5), 1e-5f);
    EXPECT_VEC3_NEAR(m.vertices[3], Vector3(-5, 0, 0), 1e-5f);
    EXPECT_EQ(m.uv[8], glm::vec2(1, 1));
    EXPECT_EQ(m.triangles.size(), 24u);
    for (const auto& n : m.normals) EXPECT_VEC3_NEAR(n, Vector3Up, 1e-5f);
}

TEST(Mesh, BadIndicesAreRefusedWithoutReadingOutOfRange) {
    LogCapture log;
    Mesh m("Broken");
    m.vertices = {{0, 0, 0}, {1, 0, 0}};
    m.triangles = {0, 1, 7};
    m.RecalculateNormals();
    EXPECT_TRUE(log.Contains("Mesh 'Broken': triangle index 7 out of range of 2 vertices"));
    ASSERT_EQ(m.normals.size(), 2u);
    // The refused triangle adds nothing, yet each vertex still gets a usable normal, pointing up.
    EXPECT_EQ(m.normals[0], Vector3Up);
}

}  // namespace
}  // namespace Rv
