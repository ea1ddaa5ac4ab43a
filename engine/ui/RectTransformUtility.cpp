/*
 * Finds the point of a rectangle under a screen point by casting a ray along +z onto the
 * rectangle's plane, and builds the containment test on that result, so a rectangle seen edge-on
 * contains no point.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Rv {

std::optional<glm::vec2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                  glm::vec2 screenPoint) noexcept {
    // A ray along +z through the screen point, met with the rectangle's plane.
    const Transform& t = rect.GetTransform();
    const glm::vec3 planePoint = t.Position();
    const glm::vec3 normal = t.Forward();
    const glm::vec3 dir{0.0f, 0.0f, 1.0f};
    const float facing = glm::dot(dir, normal);
    // A ray parallel to the plane has no single meeting point, and the division below needs a
    // facing clear of zero.
    if (std::abs(facing) < 1e-6f) return std::nullopt;
    const glm::vec3 origin{screenPoint.x, screenPoint.y, planePoint.z};
    const float along = glm::dot(planePoint - origin, normal) / facing;
    const glm::vec3 local = t.InverseTransformPoint(origin + dir * along);
    // A result that is not finite counts as no hit.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return std::nullopt;
    return glm::vec2(local.x, local.y);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint) noexcept {
    const auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint);
    return local && rect.GetRect().Contains(*local);
}

}  // namespace Rv
