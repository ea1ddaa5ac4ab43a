/*
 * Keeps the cloud in the render list while enabled and converts its points to world space on
 * request.
 */
#include "engine/ar/ARPointCloud.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace Rv {

void ARPointCloud::OnEnable() { RenderSystem::Instance().pointClouds.Add(*this); }
void ARPointCloud::OnDisable() { RenderSystem::Instance().pointClouds.Remove(*this); }

std::vector<Vector3> ARPointCloud::WorldPositions() const {
    std::vector<Vector3> out;
    WorldPositions(out);
    return out;
}

void ARPointCloud::WorldPositions(std::vector<Vector3>& out) const {
    out.clear();
    const Transform* parent = GetTransform().Parent();
    // The points go through the parent's transform, so this object's own local pose does not shift
    // them.
    for (const Vector3& p : positions) out.push_back(parent ? parent->TransformPoint(p) : p);
}

}  // namespace Rv
