/*
 * Answers geometric questions about a plane's boundary and keeps the plane in the render list
 * between OnEnable and OnDisable. A raycast turns its hit into plane space and then asks the
 * polygon or rectangle test. Size and tests read the boundary afresh on each call, so no derived
 * value has to be refreshed when it changes.
 */
#include "engine/ar/ARPlane.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace Rv {

void ARPlane::OnEnable() { RenderSystem::Instance().planes.Add(*this); }
void ARPlane::OnDisable() { RenderSystem::Instance().planes.Remove(*this); }

Vector3 ARPlane::Center() const noexcept { return GetTransform().Position(); }

Vector3 ARPlane::Normal() const noexcept { return SafeNormalize(GetTransform().Up()); }

Vector2 ARPlane::Size() const noexcept {
    if (boundary.empty()) return Vector2(0.0f);
    Vector2 lo = boundary.front(), hi = boundary.front();
    for (const Vector2& p : boundary) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return hi - lo;
}

bool ARPlane::BoundsContain(const Vector2& p) const noexcept {
    if (boundary.empty()) return false;
    Vector2 lo = boundary.front(), hi = boundary.front();
    for (const Vector2& b : boundary) {
        lo = glm::min(lo, b);
        hi = glm::max(hi, b);
    }
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

// Even-odd rule: a line from p towards +x flips `inside` at each edge it crosses, so an odd count
// means inside.
bool ARPlane::PolygonContains(const Vector2& p) const noexcept {
    const size_t n = boundary.size();
    if (n < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2& a = boundary[i];
        const Vector2& b = boundary[j];
        // On an edge: inside, so a hit exactly on the rim is not lost to rounding of the crossing test.
        const Vector2 ab = b - a, ap = p - a;
        const float cross = ab.x * ap.y - ab.y * ap.x;
        if (std::abs(cross) <= 1e-6f && glm::dot(ap, ab) >= 0.0f && glm::dot(ap, ab) <= glm::dot(ab, ab)) return true;
        // One end counts as above only when strictly above, so a corner shared by two edges is not
        // counted twice, and a level edge is skipped before the division by its zero height.
        if ((a.y > p.y) != (b.y > p.y)) {
            const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

}  // namespace Rv
