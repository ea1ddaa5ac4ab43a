/*
 * Stateless geometry and chance helpers. The angle tests compare the size of a signed angle with
 * half the given angle, and the IgnoreHeight variants flatten the offset to the target first.
 */
#include "core/math/MathHelpers.h"

#include <cmath>

#include "engine/math/Random.h"

namespace Tenvar {

namespace {

Rv::Vector3 FlatOffset(const Rv::Vector3& from, const Rv::Vector3& target) noexcept {
    return {target.x - from.x, 0.0f, target.z - from.z};
}

}  // namespace

Rv::Vector3 MathHelpers::ClosestPointOnLine(const Rv::Vector3& vA, const Rv::Vector3& vB,
                                            const Rv::Vector3& vPoint) noexcept {
    const Rv::Vector3 direction = Rv::SafeNormalize(vB - vA);
    // When vA and vB coincide this is 0, and both clamps below return that same point.
    const float length = glm::length(vB - vA);
    // Distance along the segment: from (0,0,0) to (10,0,0), the point (4,3,0) gives 4 and so
    // (4,0,0).
    const float t = glm::dot(vPoint - vA, direction);
    if (t <= 0.0f) return vA;
    if (t >= length) return vB;
    return vA + direction * t;
}

int MathHelpers::RandomSign() noexcept {
    return Rv::Random::Range(0, 2) == 1 ? 1 : -1;
}

bool MathHelpers::RandomChance(float probability, float min, float max) noexcept {
    // The probability is on the scale of min and max: between 0 and 100, pass 25 rather than 0.25.
    return probability >= Rv::Random::Range(min, max);
}

bool MathHelpers::IsTargetOnAngle(const Rv::Vector3& from, const Rv::Vector3& dir, const Rv::Vector3& target,
                                  float angle) noexcept {
    // The angle is the full width of the cone: 90 accepts up to 45 on either side.
    return std::abs(Rv::SignedAngle(dir, target - from, Rv::Vector3Up)) <= angle * 0.5f;
}

bool MathHelpers::IsTargetOnAngleIgnoreHeight(const Rv::Vector3& from, const Rv::Vector3& dir,
                                              const Rv::Vector3& target, float angle) noexcept {
    // Only the offset loses its height; dir is used as passed.
    return std::abs(Rv::SignedAngle(dir, FlatOffset(from, target), Rv::Vector3Up)) <= angle * 0.5f;
}

float MathHelpers::SignedAngleIgnoreHeight(const Rv::Vector3& from, const Rv::Vector3& dir,
                                           const Rv::Vector3& target) noexcept {
    return Rv::SignedAngle(dir, FlatOffset(from, target), Rv::Vector3Up);
}

}  // namespace Tenvar
