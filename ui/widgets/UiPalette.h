#pragma once
// The colours the app's screens are built with: a deep space-blue ground, light text, and the
// content's green as the one accent for buttons and selections.
#include "engine/math/Color.h"

namespace Redvale::Palette {

inline constexpr Rv::Color kSpace{0.031f, 0.055f, 0.125f, 1.0f};        ///< the screen's ground
inline constexpr Rv::Color kPanel{0.075f, 0.114f, 0.220f, 1.0f};        ///< sheets and dialogs
inline constexpr Rv::Color kRaised{0.137f, 0.188f, 0.322f, 1.0f};       ///< secondary buttons, tabs
inline constexpr Rv::Color kChip{0.031f, 0.055f, 0.125f, 0.78f};        ///< tags over pictures
inline constexpr Rv::Color kShade{0.0f, 0.0f, 0.0f, 0.55f};             ///< text bands over pictures
inline constexpr Rv::Color kScrim{0.0f, 0.02f, 0.06f, 0.72f};           ///< behind dialogs
inline constexpr Rv::Color kAccent{0.302f, 0.875f, 0.514f, 1.0f};       ///< #4DDF83
inline constexpr Rv::Color kText{0.95f, 0.96f, 0.98f, 1.0f};
inline constexpr Rv::Color kMuted{0.62f, 0.68f, 0.80f, 1.0f};
inline constexpr Rv::Color kOnAccent{0.031f, 0.055f, 0.125f, 1.0f};     ///< text on the accent

}  // namespace Redvale::Palette
