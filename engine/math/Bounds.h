/*
 * Stores a box as centre and half sizes and converts to and from its corners. Growing it goes
 * through the corners, so a default box, a point at the origin, still contains the origin
 * afterwards.
 */
#pragma once
// An axis-aligned box given by its centre and half sizes.
#include <glm/glm.hpp>

namespace Rv {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    [[nodiscard]] glm::vec3 Size() const noexcept { return extents * 2.0f; }
    [[nodiscard]] glm::vec3 Min() const noexcept { return center - extents; }
    [[nodiscard]] glm::vec3 Max() const noexcept { return center + extents; }
    void SetMinMax(const glm::vec3& min, const glm::vec3& max) noexcept {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
    void Encapsulate(const glm::vec3& p) noexcept { SetMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
    [[nodiscard]] bool Contains(const glm::vec3& p) const noexcept {
        // Points exactly on a face count as inside.
        return glm::all(glm::greaterThanEqual(p, Min())) && glm::all(glm::lessThanEqual(p, Max()));
    }
};

}  // namespace Rv
