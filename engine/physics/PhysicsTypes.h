#pragma once
// Small records and enums of the physics facade: rays, hits, bounds, force modes, constraints.
#include <string_view>

#include <glm/glm.hpp>

namespace Rv {

class Collider;
class Rigidbody;

/// How AddForce / AddTorque turn their argument into a change of velocity during the next step.
enum class ForceMode {
    Force,           ///< mass-dependent, scaled by the step length
    Acceleration,    ///< mass-independent, scaled by the step length
    Impulse,         ///< mass-dependent, applied in full
    VelocityChange,  ///< mass-independent, applied in full
};
[[nodiscard]] std::string_view EnumName(ForceMode mode) noexcept;

/// Whether a query reports trigger colliders. UseGlobal follows Physics::QueriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };
[[nodiscard]] std::string_view EnumName(QueryTriggerInteraction q) noexcept;

/// Bit flags freezing a body's motion along world axes.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
[[nodiscard]] constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) noexcept {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
[[nodiscard]] constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) noexcept {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

/// A half line; `direction` need not be normalized (queries normalize it).
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    [[nodiscard]] glm::vec3 GetPoint(float distance) const noexcept;
};

/// One query result. `collider` and `rigidbody` are valid during the current frame only.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
};

/// Axis-aligned box in world space.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
    [[nodiscard]] glm::vec3 Min() const noexcept { return center - size * 0.5f; }
    [[nodiscard]] glm::vec3 Max() const noexcept { return center + size * 0.5f; }
    [[nodiscard]] bool Contains(const glm::vec3& p) const noexcept;
};

}  // namespace Rv
