/*
 * Rotates a vector by building an axis-angle quaternion and applying it to the value.
 */
#include "core/math/Vec3Extensions.h"

namespace Tenvar::Extensions {

Rv::Vector3 Vec3Extensions::RotateAroundAxis(const Rv::Vector3& value, float angle,
                                             const Rv::Vector3& axis) noexcept {
    return Rv::AngleAxis(angle, axis) * value;
}

}  // namespace Tenvar::Extensions
