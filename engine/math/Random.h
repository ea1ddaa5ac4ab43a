#pragma once
// Seeded randomness with one engine-wide state (main thread only). The generator is a PCG32 written
// here, and the geometric draws use rejection sampling instead of trigonometry, so a seed gives the
// same sequence bit for bit on every machine and compiler.
#include <cstdint>

#include "engine/math/Math.h"

namespace Rv {

class Random {
public:
    /// The seed the state starts from before any `InitState`.
    static constexpr uint32_t DefaultSeed = 0x5eed1234u;

    /// Restarts the sequence; the same seed always gives the same draws.
    static void InitState(uint32_t seed) noexcept;
    /// Uniform in [0, 1], both ends included.
    [[nodiscard]] static float Value() noexcept;
    /// Uniform in [min, max], both ends included (the arguments may come in either order).
    [[nodiscard]] static float Range(float min, float max) noexcept;
    /// Uniform integer in [min, max), exclusive at the top; `min` when `max <= min`.
    [[nodiscard]] static int Range(int min, int max) noexcept;
    /// Uniform point in the disc of radius 1.
    [[nodiscard]] static Vector2 InsideUnitCircle() noexcept;
    /// Uniform point in the ball of radius 1.
    [[nodiscard]] static Vector3 InsideUnitSphere() noexcept;
    /// Uniform unit-length direction.
    [[nodiscard]] static Vector3 OnUnitSphere() noexcept;

private:
    [[nodiscard]] static uint32_t NextBits() noexcept;

    struct State {
        uint64_t state;
        uint64_t increment;
    };
    static State _state;
};

}  // namespace Rv
