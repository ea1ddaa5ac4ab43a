/*
 * Holds the triangle list of a mesh collider and describes it by pointer instead of copying it.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace Rv {

void MeshCollider::SetTriangles(std::vector<glm::vec3> vertices) {
    if (vertices.size() % 3 != 0) {
        Debug::LogWarning("MeshCollider: vertex count is not a multiple of 3; the last ones are ignored");
        vertices.resize(vertices.size() - vertices.size() % 3);
    }
    _vertices = std::move(vertices);
    // `DescribeShape` gives out the same `_vertices` address after a replacement, so only the
    // version shows that the contents changed.
    ++_version;
}

void MeshCollider::DescribeShape(ShapeDesc& out) const {
    out.kind = ShapeKind::Mesh;
    out.triangles = &_vertices;
    out.version = _version;
}

}  // namespace Rv
