#pragma once
// A half-line from `origin` along `direction`; `direction` need not be unit length.
#include <glm/glm.hpp>

namespace Rv {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    /// The point `distance` along the ray (the origin for a zero direction).
    [[nodiscard]] glm::vec3 GetPoint(float distance) const noexcept {
        const float len = glm::length(direction);
        return len > 1e-5f ? origin + direction / len * distance : origin;
    }
};

}  // namespace Rv
