#pragma once
#include <string_view>

namespace Rv {

/// Where content sits in a rectangle: rows top to bottom, columns left to right.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

/// 0, 0.5 or 1 from the left edge.
[[nodiscard]] constexpr float HorizontalAlignment(TextAnchor a) noexcept {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
/// 0, 0.5 or 1 from the top edge.
[[nodiscard]] constexpr float VerticalAlignment(TextAnchor a) noexcept {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

std::string_view EnumName(TextAnchor a) noexcept;

}  // namespace Rv
