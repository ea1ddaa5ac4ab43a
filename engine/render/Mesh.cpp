/*
 * Builds simple shapes in code and derives normals, bounds and tangents from a mesh's vertices and
 * triangles. The shape builders append positions, normals and uvs in step, so one index means the
 * same vertex in each list. Mesh::Primitive picks a builder, renames the result and sets its
 * bounds, while Mesh::Grid also works out normals from its triangles. Derived data does not follow
 * later edits: the Recalculate methods must be called again, normals before tangents, because
 * tangents are made perpendicular to them. Validate guards the two methods that follow indices
 * into the vertex list.
 */
#include "engine/render/Mesh.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/math/Math.h"

namespace Rv {
namespace {

// Adds one quad a-b-c-d (clockwise seen from its front) with a flat normal.
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    // Read before the corners go in, so it is the index of a. For the second face of a cube it is
    // 4, giving triangles 4-5-6 and 4-6-7.
    const int base = m.VertexCount();
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), 4, normal);
    m.uv.insert(m.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

Mesh Cube() {
    // Faces share no vertices, since each corner needs three different flat normals: 6 faces of 4
    // make 24 vertices.
    Mesh m("Cube");
    const float h = 0.5f;
    // Each face listed bottom-left, top-left, top-right, bottom-right as seen from outside.
    AddQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});  // front (-z)
    AddQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});      // back (+z)
    AddQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});  // left
    AddQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});      // right
    AddQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});      // top
    AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});  // bottom
    return m;
}

Mesh Sphere(int slices, int stacks) {
    Mesh m("Sphere");
    const float r = 0.5f;
    for (int i = 0; i <= stacks; ++i) {
        const float v = static_cast<float>(i) / static_cast<float>(stacks);
        const float theta = v * Pi;  // from the bottom pole up
        // The loop runs to j == slices, so the first column is repeated at u = 1. Without that
        // copy the last cell would run its texture backwards from near 1 to 0.
        for (int j = 0; j <= slices; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(slices);
            const float phi = u * 2.0f * Pi;
            const glm::vec3 n{std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi)};
            m.vertices.push_back(n * r);
            m.normals.push_back(n);
            m.uv.emplace_back(u, v);
        }
    }
    const int row = slices + 1;
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            // Each row holds slices + 1 vertices. With 24 slices, cell (1, 2) has a = 27 and b =
            // 52. At the poles a whole row falls on one point, so one triangle of each cell there
            // has practically no area.
            const int a = i * row + j, b = a + row;
            // b is a above a; (a, b + 1, a + 1) turns clockwise seen from outside.
            m.triangles.insert(m.triangles.end(), {a, b + 1, a + 1, a, b, b + 1});
        }
    return m;
}

Mesh Cylinder(int slices) {
    Mesh m("Cylinder");
    const float r = 0.5f, h = 1.0f;
    for (int j = 0; j <= slices; ++j) {
        const float u = static_cast<float>(j) / static_cast<float>(slices);
        const float phi = u * 2.0f * Pi;
        const glm::vec3 n{std::cos(phi), 0.0f, std::sin(phi)};
        // Bottom and top vertices alternate, so bottoms have even indices and tops odd ones; the
        // side triangles below rely on this.
        m.vertices.push_back(n * r + glm::vec3(0, -h, 0));
        m.vertices.push_back(n * r + glm::vec3(0, h, 0));
        m.normals.insert(m.normals.end(), 2, n);
        m.uv.emplace_back(u, 0.0f);
        m.uv.emplace_back(u, 1.0f);
    }
    for (int j = 0; j < slices; ++j) {
        // a and c are the bottom corners, b and d the tops above them. The first cell gives 0-3-2
        // and 0-1-3.
        const int a = j * 2, b = a + 1, c = a + 2, d = a + 3;
        m.triangles.insert(m.triangles.end(), {a, d, c, a, b, d});
    }
    // Caps: a centre vertex and a ring of their own, so their normals stay flat.
    for (const float side : {1.0f, -1.0f}) {
        const int centre = m.VertexCount();
        const glm::vec3 n{0.0f, side, 0.0f};
        m.vertices.emplace_back(0.0f, h * side, 0.0f);
        m.normals.push_back(n);
        m.uv.emplace_back(0.5f, 0.5f);
        for (int j = 0; j <= slices; ++j) {
            const float phi = static_cast<float>(j) / static_cast<float>(slices) * 2.0f * Pi;
            m.vertices.emplace_back(std::cos(phi) * r, h * side, std::sin(phi) * r);
            m.normals.push_back(n);
            m.uv.emplace_back(std::cos(phi) * 0.5f + 0.5f, std::sin(phi) * 0.5f + 0.5f);
        }
        for (int j = 0; j < slices; ++j) {
            // The ring starts right after the centre vertex and has slices + 1 entries, so b stays
            // inside it for the last slice.
            const int a = centre + 1 + j, b = a + 1;
            // Seen from outside, the ring runs the opposite way round on the two caps, so the
            // order of a and b is swapped to keep both clockwise.
            if (side > 0)
                m.triangles.insert(m.triangles.end(), {centre, b, a});
            else
                m.triangles.insert(m.triangles.end(), {centre, a, b});
        }
    }
    return m;
}

Mesh Quad() {
    Mesh m("Quad");
    AddQuad(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    return m;
}

}  // namespace

std::string_view EnumName(PrimitiveType t) noexcept {
    switch (t) {
        case PrimitiveType::Sphere: return "Sphere";
        case PrimitiveType::Capsule: return "Capsule";
        case PrimitiveType::Cylinder: return "Cylinder";
        case PrimitiveType::Cube: return "Cube";
        case PrimitiveType::Plane: return "Plane";
        case PrimitiveType::Quad: return "Quad";
    }
    // Reached by a value outside the enumerators.
    return "";
}

Mesh Mesh::Grid(float size, int segments) {
    Mesh m("Grid");
    // Zero or negative counts become one cell, which also keeps the divisions by s defined.
    const int s = segments > 0 ? segments : 1;
    const float step = size / static_cast<float>(s);
    for (int i = 0; i <= s; ++i)
        for (int j = 0; j <= s; ++j) {
            // Subtracting half the size centres the grid: size 10 with 10 segments gives a step of
            // 1 and coordinates from -5 to 5.
            m.vertices.emplace_back(static_cast<float>(j) * step - size * 0.5f, 0.0f,
                                    static_cast<float>(i) * step - size * 0.5f);
            m.uv.emplace_back(static_cast<float>(j) / static_cast<float>(s), static_cast<float>(i) / static_cast<float>(s));
        }
    for (int i = 0; i < s; ++i)
        for (int j = 0; j < s; ++j) {
            // d is the cell's corner at the lowest row and column, and d + s + 1 the one in the
            // next row along z. With s = 1 the triangles are 0-2-1 and 1-2-3, both facing up.
            const int d = i * (s + 1) + j;
            m.triangles.insert(m.triangles.end(), {d, d + s + 1, d + 1, d + 1, d + s + 1, d + s + 2});
        }
    m.RecalculateNormals();
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Primitive(PrimitiveType type) {
    Mesh m;
    switch (type) {
        case PrimitiveType::Cube: m = Cube(); break;
        case PrimitiveType::Sphere: m = Sphere(24, 16); break;
        case PrimitiveType::Capsule:  // drawn as a sphere-capped stand-in: a cylinder of the same size
        case PrimitiveType::Cylinder: m = Cylinder(24); break;
        case PrimitiveType::Plane: m = Grid(10.0f, 10); break;
        case PrimitiveType::Quad: m = Quad(); break;
    }
    // Replaces the builder's own name, so a capsule is called "Capsule" although Cylinder built
    // it, and a plane "Plane" rather than "Grid".
    m.name = std::string(EnumName(type));
    m.RecalculateBounds();
    return m;
}

// The name stays, and the vectors keep their capacity for refilling.
void Mesh::Clear() noexcept {
    vertices.clear();
    normals.clear();
    tangents.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    bounds = {};
}

// Stops at the first problem, so one call logs at most one error. An empty triangle list passes.
// With 4 vertices, index 3 is accepted and 4 is not.
bool Mesh::Validate() const {
    if (triangles.size() % 3 != 0) {
        Debug::LogError(Str("Mesh '", name, "': triangle index count ", triangles.size(), " is not a multiple of 3"));
        return false;
    }
    for (const int i : triangles)
        if (i < 0 || i >= VertexCount()) {
            Debug::LogError(Str("Mesh '", name, "': triangle index ", i, " out of range of ", VertexCount(), " vertices"));
            return false;
        }
    return true;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    // Has to come before the loop, which indexes the vertices unchecked. On failure each vertex
    // still gets a normal, so the list keeps the length of the vertex list.
    if (!Validate()) {
        normals.assign(vertices.size(), glm::vec3(0.0f, 1.0f, 0.0f));
        return;
    }
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const auto a = static_cast<size_t>(triangles[t]), b = static_cast<size_t>(triangles[t + 1]),
                   c = static_cast<size_t>(triangles[t + 2]);
        // The unnormalised cross product weights each face by its area.
        const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // Sums over the triangles sharing an index, so vertices at the same place with different
        // indices keep a hard edge. A right triangle with legs of 2 adds a vector of length 4, one
        // with legs of 1 a vector of length 1.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        const glm::vec3 u = SafeNormalize(n);
        // A zero sum also arises where opposite faces cancel out, and gets the same upward normal
        // as an unused vertex.
        n = u == glm::vec3(0.0f) ? glm::vec3(0.0f, 1.0f, 0.0f) : u;
    }
}

void Mesh::RecalculateBounds() noexcept {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Seeded from a real vertex instead of zero, so a mesh lying between x = 3 and x = 5 does not
    // get bounds stretched to the origin. Vertices in no triangle count too.
    glm::vec3 lo = vertices.front(), hi = vertices.front();
    for (const auto& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateTangents() {
    // The fallback stands for the whole mesh when the checks below fail, and for single vertices
    // without a usable direction.
    tangents.assign(vertices.size(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    if (normals.size() != vertices.size() || uv.size() != vertices.size() || !Validate()) return;
    std::vector<glm::vec3> tan(vertices.size(), glm::vec3(0.0f)), bitan(vertices.size(), glm::vec3(0.0f));
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const auto a = static_cast<size_t>(triangles[t]), b = static_cast<size_t>(triangles[t + 1]),
                   c = static_cast<size_t>(triangles[t + 2]);
        const glm::vec3 e1 = vertices[b] - vertices[a], e2 = vertices[c] - vertices[a];
        const glm::vec2 d1 = uv[b] - uv[a], d2 = uv[c] - uv[a];
        // Twice the signed area of the triangle in uv space. Near zero the uvs give no direction,
        // and dividing by it would blow up, so the triangle is skipped.
        const float det = d1.x * d2.y - d2.x * d1.y;
        if (std::fabs(det) < 1e-12f) continue;
        const float r = 1.0f / det;
        // Solves e1 = d1.x * T + d1.y * B and e2 = d2.x * T + d2.y * B for T and B. The first
        // triangle of Quad has d1 = (0, 1), d2 = (1, 1) and det = -1, which gives T = (1, 0, 0)
        // and B = (0, 1, 0).
        const glm::vec3 sdir = (e1 * d2.y - e2 * d1.y) * r, tdir = (e2 * d1.x - e1 * d2.x) * r;
        for (const size_t i : {a, b, c}) {
            tan[i] += sdir;
            bitan[i] += tdir;
        }
    }
    for (size_t i = 0; i < vertices.size(); ++i) {
        const glm::vec3& n = normals[i];
        // Takes out the part along the normal, so the tangent lies in the surface even where
        // summed faces disagree; this needs unit normals.
        const glm::vec3 t = SafeNormalize(tan[i] - n * glm::dot(n, tan[i]));
        if (t == glm::vec3(0.0f)) continue;
        // The sign tells whether cross(n, t) points along the uv bitangent or against it. For
        // Quad, n = (0, 0, -1) and t = (1, 0, 0) cross to (0, -1, 0), against B, so w is -1.
        const float w = glm::dot(glm::cross(n, t), bitan[i]) < 0.0f ? -1.0f : 1.0f;
        tangents[i] = glm::vec4(t, w);
    }
}

}  // namespace Rv
