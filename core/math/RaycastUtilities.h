#pragma once
// Casts against the physics colliders and answers the component of a given type on the one hit.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Tenvar {

/// A line asked for by a debug option; nothing draws them yet, development views may.
struct DebugLine {
    Rv::Vector3 start{0.0f};
    Rv::Vector3 end{0.0f};
    Rv::Color color;
    float duration = 0.0f;  ///< seconds of scaled time
    double startTime = 0.0;
};

class RaycastUtilities {
public:
    static constexpr float SphereCastRadius = 0.1f;

    /// The component of type T on the object of the collider hit within `distance` along `ray`
    /// (a sphere of radius 0.1 when `isSphereCast`), or nullptr; `hitPoint` is the hit point, or
    /// (0, 0, 0) when nothing is hit.
    template <class T>
    static T* RaycastAgainst(const Rv::Ray& ray, float distance, Rv::Vector3& hitPoint, bool isSphereCast,
                             int layerMask, bool drawDebug = false) {
        Rv::RaycastHit hit;
        if (!Cast(ray, distance, hitPoint, isSphereCast, layerMask, drawDebug, hit)) return nullptr;
        return hit.collider->GetGameObject().GetComponent<T>();
    }

    /// Lines recorded by `drawDebug` that are still within their duration.
    [[nodiscard]] static std::vector<DebugLine> DebugLines();
    static void ClearDebugLines();

private:
    static bool Cast(const Rv::Ray& ray, float distance, Rv::Vector3& hitPoint, bool isSphereCast, int layerMask,
                     bool drawDebug, Rv::RaycastHit& hit);
};

}  // namespace Tenvar
