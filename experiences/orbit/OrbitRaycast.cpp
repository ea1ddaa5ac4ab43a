/*
 * Walks the hits of a physics ray in the order the query returns them and reports the first one
 * whose collider lies outside the ignored objects.
 */
#include "experiences/orbit/OrbitRaycast.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Tenvar::OrbitRaycast {

bool Cast(const Rv::Vector3& origin, const Rv::Vector3& direction, float length, Rv::RaycastHit& hit,
          std::initializer_list<const Rv::Transform*> ignored) {
    // Negated so that a NaN length is refused along with zero and negative ones; hit keeps its old
    // value whenever the result is false.
    if (!(length > 0.0f)) return false;
    const auto hits = Rv::Physics::RaycastAll(origin, direction, length, Rv::LayerMask::DefaultRaycastLayers,
                                              Rv::QueryTriggerInteraction::Ignore);
    for (const Rv::RaycastHit& h : hits) {
        if (!h.collider) continue;
        const Rv::Transform& t = h.collider->GetTransform();
        bool own = false;
        for (const Rv::Transform* root : ignored)
            if (root && t.IsChildOf(*root)) own = true;
        if (own) continue;
        hit = h;
        return true;
    }
    return false;
}

}  // namespace Tenvar::OrbitRaycast
