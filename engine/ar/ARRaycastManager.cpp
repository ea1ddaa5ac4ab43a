/*
 * Casts a ray against the planes and point clouds of the managers on the same object and returns
 * the hits sorted by distance. The screen overload only builds a ray from the rig's camera and
 * passes it on. Both clear `hits` first, so a failed cast leaves it empty.
 */
#include "engine/ar/ARRaycastManager.h"

#include <algorithm>

#include "engine/ar/ARPlaneManager.h"
#include "engine/ar/ARPointCloudManager.h"
#include "engine/ar/ARRig.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Rv {

bool ARRaycastManager::Raycast(const Vector2& screenPoint, std::vector<ARRaycastHit>& hits,
                               TrackableType trackableTypes) const {
    hits.clear();
    const ARRig* rig = GetGameObject().GetComponent<ARRig>();
    const Camera* cam = rig ? rig->GetCamera() : nullptr;
    if (!cam || !IsFinite(screenPoint)) return false;
    return Raycast(cam->ScreenPointToRay(Vector3(screenPoint, 0.0f)), hits, trackableTypes);
}

bool ARRaycastManager::Raycast(const Ray& ray, std::vector<ARRaycastHit>& hits, TrackableType types) const {
    hits.clear();
    if (!IsActiveAndEnabled()) return false;
    // With a unit direction, `t` and `along` below are distances in world units, which lets plane
    // and point hits be sorted together.
    const Vector3 dir = SafeNormalize(ray.direction);
    if (dir == Vector3Zero || !IsFinite(ray.origin)) return false;

    if (HasAny(types, TrackableType::Planes))
        if (const auto* planes = GetGameObject().GetComponent<ARPlaneManager>())
            for (const ARPlane* plane : planes->Planes()) {
                if (!plane->GetGameObject().ActiveInHierarchy()) continue;
                const Vector3 n = plane->Normal();
                const float facing = glm::dot(dir, n);
                if (facing > -1e-6f) continue;  // parallel, or seen from behind
                // From height 1.4 straight down onto a plane at 0.75, the dot product is -0.65 and
                // `facing` is -1, so t is 0.65.
                const float t = glm::dot(plane->Center() - ray.origin, n) / facing;
                if (t < 0.0f) continue;
                const Vector3 point = ray.origin + dir * t;
                // Testing in plane space keeps the boundary valid however the rig is moved, turned
                // or scaled.
                const Vector3 local = plane->GetTransform().InverseTransformPoint(point);
                const Vector2 onPlane(local.x, local.z);
                TrackableType kind = TrackableType::None;
                // Each plane gives at most one hit, labelled with the narrowest requested kind
                // that fits: with only bounds requested, a point inside the polygon is reported as
                // within bounds.
                if (HasAny(types, TrackableType::PlaneWithinPolygon) && plane->PolygonContains(onPlane))
                    kind = TrackableType::PlaneWithinPolygon;
                else if (HasAny(types, TrackableType::PlaneWithinBounds) && plane->BoundsContain(onPlane))
                    kind = TrackableType::PlaneWithinBounds;
                else if (HasAny(types, TrackableType::PlaneWithinInfinity))
                    kind = TrackableType::PlaneWithinInfinity;
                if (kind == TrackableType::None) continue;
                hits.push_back({point, plane->GetTransform().Rotation(), t, kind, plane->trackableId});
            }

    if (HasAny(types, TrackableType::FeaturePoint))
        if (const auto* clouds = GetGameObject().GetComponent<ARPointCloudManager>())
            for (const ARPointCloud* cloud : clouds->PointClouds()) {
                if (!cloud->GetGameObject().ActiveInHierarchy()) continue;
                for (const Vector3& p : cloud->WorldPositions()) {
                    const Vector3 v = p - ray.origin;
                    const float along = glm::dot(v, dir);
                    if (along <= 0.0f) continue;
                    // The sideways distance from the ray is compared with a widening cone: with
                    // the default tolerance, a point 2 m along may be 0.03 m off.
                    if (glm::length(v - dir * along) > 0.01f + featurePointTolerance * along) continue;
                    hits.push_back({p, QuaternionIdentity, along, TrackableType::FeaturePoint, cloud->trackableId});
                }
            }

    // The stable sort keeps planes ahead of feature points at equal distance, and planes in the
    // order found.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const ARRaycastHit& a, const ARRaycastHit& b) { return a.distance < b.distance; });
    return !hits.empty();
}

}  // namespace Rv
