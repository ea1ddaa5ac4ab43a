#pragma once
// A static triangle mesh. Faces point where cross(b - a, c - a) points; rays hit front faces only.
// Under a Rigidbody it does not join the body's shape: it follows its Transform like a static one.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace Rv {

class MeshCollider final : public Collider {
public:
    /// Replaces the mesh: three vertices per triangle, in the object's local space.
    void SetTriangles(std::vector<glm::vec3> vertices);
    [[nodiscard]] const std::vector<glm::vec3>& Triangles() const noexcept { return _vertices; }

private:
    void DescribeShape(ShapeDesc& out) const override;

    std::vector<glm::vec3> _vertices;
    uint32_t _version = 0;
};

}  // namespace Rv
