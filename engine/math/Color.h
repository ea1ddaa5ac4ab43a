#pragma once
// Linear RGBA colour with components nominally in 0..1 (values above 1 are allowed, for HDR tints).

namespace Rv {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    friend constexpr bool operator==(const Color&, const Color&) noexcept = default;
};

inline constexpr Color ColorWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color ColorBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color ColorClear{0.0f, 0.0f, 0.0f, 0.0f};

/// Component-wise blend from `from` (t = 0) to `to` (t = 1); t is clamped to 0..1.
[[nodiscard]] constexpr Color ColorLerp(const Color& from, const Color& to, float t) noexcept {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace Rv
