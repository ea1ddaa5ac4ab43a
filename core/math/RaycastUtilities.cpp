/*
 * Performs a ray or thin-sphere cast and, on request, records it as a timed line in one shared
 * list. The header's template turns the hit filled in here into a component. Expired lines are
 * dropped whenever one is added or the list is read.
 */
#include "core/math/RaycastUtilities.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Tenvar {

namespace {

constexpr Rv::Color kCyan{0.0f, 1.0f, 1.0f, 1.0f};
constexpr float kDebugLineSeconds = 1.0f;

std::vector<DebugLine>& Lines() {
    static std::vector<DebugLine> lines;
    return lines;
}

void Prune() {
    const double now = Rv::Time::time();
    // A line started at 5.0 for 1 second stays through 6.0. A start later than now means the clock
    // went back; without that test it would linger.
    std::erase_if(Lines(), [now](const DebugLine& l) { return l.startTime + l.duration < now || l.startTime > now; });
}

}  // namespace

bool RaycastUtilities::Cast(const Rv::Ray& ray, float distance, Rv::Vector3& hitPoint, bool isSphereCast,
                            int layerMask, bool drawDebug, Rv::RaycastHit& hit) {
    hitPoint = Rv::Vector3Zero;
    if (drawDebug) {
        Prune();
        Lines().push_back({ray.origin, ray.GetPoint(distance), kCyan, kDebugLineSeconds, Rv::Time::time()});
    }
    const bool found = isSphereCast ? Rv::Physics::SphereCast(ray, SphereCastRadius, hit, distance, layerMask)
                                    : Rv::Physics::Raycast(ray, hit, distance, layerMask);
    if (!found || !hit.collider) return false;
    hitPoint = hit.point;
    return true;
}

std::vector<DebugLine> RaycastUtilities::DebugLines() {
    Prune();
    return Lines();
}

void RaycastUtilities::ClearDebugLines() { Lines().clear(); }

}  // namespace Tenvar
