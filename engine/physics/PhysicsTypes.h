#pragma once
// Small records and enums of the physics facade: rays, hits, bounds, force modes, constraints.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"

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

/// One query result. `collider` and `rigidbody` are valid during the current frame only.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
};

}  // namespace Rv
