/*
 * Spreads one float over every component of a vector, so ToVec3(2) gives (2, 2, 2).
 */
#pragma once
#include "engine/math/Math.h"

namespace Tenvar::Extensions {

class FloatExtensions {
public:
    /// (value, value, value)
    [[nodiscard]] static constexpr Rv::Vector3 ToVec3(float value) noexcept { return {value, value, value}; }
    /// (value, value)
    [[nodiscard]] static constexpr Rv::Vector2 ToVec2(float value) noexcept { return {value, value}; }
};

}  // namespace Tenvar::Extensions
