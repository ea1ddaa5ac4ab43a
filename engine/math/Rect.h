#pragma once
// An axis-aligned rectangle: position of its lower-left corner and its size (y up).
#include <glm/glm.hpp>

namespace Rv {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    [[nodiscard]] constexpr glm::vec2 Min() const noexcept { return {x, y}; }
    [[nodiscard]] constexpr glm::vec2 Max() const noexcept { return {x + width, y + height}; }
    [[nodiscard]] constexpr glm::vec2 Size() const noexcept { return {width, height}; }
    [[nodiscard]] constexpr glm::vec2 Center() const noexcept { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges included.
    [[nodiscard]] constexpr bool Contains(glm::vec2 p) const noexcept {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    friend constexpr bool operator==(const Rect&, const Rect&) noexcept = default;
};

}  // namespace Rv
