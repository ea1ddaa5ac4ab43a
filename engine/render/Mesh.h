#pragma once
// Geometry built at run time or by a builder: vertex attributes and triangle indices. Front faces
// wind clockwise seen from outside (the engine is left-handed), so a face's normal is
// normalize(cross(b - a, c - a)).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/math/Bounds.h"

namespace Rv {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

std::string_view EnumName(PrimitiveType t) noexcept;

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    /// Built primitives of the usual unit sizes: cube and sphere 1 across, cylinder 1 across and
    /// 2 high, plane 10 × 10 facing up, quad 1 × 1 facing -z.
    [[nodiscard]] static Mesh Primitive(PrimitiveType type);
    /// A flat grid in the x-z plane, `segments` cells per side of `size`, centred, facing up.
    [[nodiscard]] static Mesh Grid(float size, int segments);

    [[nodiscard]] int VertexCount() const noexcept { return static_cast<int>(vertices.size()); }
    /// Drops every attribute and index.
    void Clear() noexcept;
    /// Area-weighted vertex normals from the triangles; vertices in no triangle get (0, 1, 0).
    void RecalculateNormals();
    void RecalculateBounds() noexcept;
    /// Tangents along +u from the uvs (w = ±1 for the bitangent's side); needs normals and uvs.
    void RecalculateTangents();
    /// False (and logs) when an index is out of range or the count is not a multiple of 3.
    [[nodiscard]] bool Validate() const;

    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> tangents;
    std::vector<glm::vec2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    Bounds bounds;
};

}  // namespace Rv
