#pragma once
// A half-line from `origin` along `direction` (unit length when built by the engine).
#include <glm/glm.hpp>

namespace Rv {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    [[nodiscard]] glm::vec3 GetPoint(float distance) const noexcept { return origin + direction * distance; }
};

}  // namespace Rv
