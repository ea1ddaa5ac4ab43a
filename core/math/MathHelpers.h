#pragma once
// Vector and randomness helpers shared by the app's components.
#include "engine/math/Math.h"

namespace Tenvar {

class MathHelpers {
public:
    /// The point of the segment from `vA` to `vB` nearest to `vPoint`; `vA` when the segment has no length.
    [[nodiscard]] static Rv::Vector3 ClosestPointOnLine(const Rv::Vector3& vA, const Rv::Vector3& vB,
                                                        const Rv::Vector3& vPoint) noexcept;
    /// +1 or -1 with equal odds, drawn from the engine's random state.
    [[nodiscard]] static int RandomSign() noexcept;
    /// True when `probability` >= a uniform draw from [min, max].
    [[nodiscard]] static bool RandomChance(float probability, float min = 0.0f, float max = 1.0f) noexcept;
    /// True when `target` seen from `from` lies within `angle` / 2 degrees of `dir`. Without a
    /// direction (target at `from`, or a zero `dir`) the angle is 0, so the target counts as inside.
    [[nodiscard]] static bool IsTargetOnAngle(const Rv::Vector3& from, const Rv::Vector3& dir,
                                              const Rv::Vector3& target, float angle) noexcept;
    /// `IsTargetOnAngle` with the height difference to the target ignored; `dir` keeps its height.
    [[nodiscard]] static bool IsTargetOnAngleIgnoreHeight(const Rv::Vector3& from, const Rv::Vector3& dir,
                                                          const Rv::Vector3& target, float angle) noexcept;
    /// Degrees from `dir` to the target's horizontal offset from `from`, positive to the right.
    [[nodiscard]] static float SignedAngleIgnoreHeight(const Rv::Vector3& from, const Rv::Vector3& dir,
                                                       const Rv::Vector3& target) noexcept;
};

}  // namespace Tenvar
