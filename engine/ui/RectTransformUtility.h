#pragma once
// Screen-space helpers for overlay canvases, whose world space is the screen in pixels (origin
// bottom-left). A camera canvas without a camera behaves the same way.
#include <optional>

#include <glm/glm.hpp>

namespace Rv {

class RectTransform;

class RectTransformUtility {
public:
    /// The point in `rect`'s own space under a screen point, or nothing when the rectangle is
    /// seen edge-on.
    [[nodiscard]] static std::optional<glm::vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                    glm::vec2 screenPoint) noexcept;
    [[nodiscard]] static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint) noexcept;
    [[nodiscard]] static glm::vec2 WorldToScreenPoint(const glm::vec3& worldPoint) noexcept {
        return {worldPoint.x, worldPoint.y};
    }
};

}  // namespace Rv
