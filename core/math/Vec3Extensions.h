#pragma once
#include "engine/math/Math.h"

namespace Tenvar::Extensions {

class Vec3Extensions {
public:
    /// `value` rotated by `angle` degrees about `axis` (positive turns right about +y); unchanged
    /// for a zero axis.
    [[nodiscard]] static Rv::Vector3 RotateAroundAxis(const Rv::Vector3& value, float angle,
                                                      const Rv::Vector3& axis) noexcept;
};

}  // namespace Tenvar::Extensions
