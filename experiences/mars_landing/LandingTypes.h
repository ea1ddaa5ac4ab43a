#pragma once
// The enums of the Mars landing: which rover lands, how, and what the user must do at the end of
// each phase.
#include <cstdint>
#include <string_view>

namespace Tenvar {

/// The rovers the app presents; the landing uses the first two.
enum class RoverType : int32_t { NONE = 0, PERSEVERANCE = 1, OPPORTUNITY = 2, SOJOURNER = 3, INGENUITY = 4 };

enum class LandingAnimationType : int32_t { NONE = 0, PERSEVERANCE = 1, OPPORTUNITY = 2 };

enum class InteractionType : int32_t {
    NONE = 0,
    SWIPE_LEFT = 1,
    SWIPE_RIGHT = 2,
    SWIPE_UP = 3,
    SWIPE_DOWN = 4,
    HORIZON_SETUP = 5,
    FOCUS_ON_TRANSFORM = 6,
    TAP = 7,
    TAP_AND_HOLD = 8,
    ENGINE_SETUP = 9,
    POWER_UP = 10,
};

[[nodiscard]] std::string_view EnumName(RoverType t) noexcept;
[[nodiscard]] std::string_view EnumName(InteractionType t) noexcept;

[[nodiscard]] constexpr bool IsSwipe(InteractionType t) noexcept {
    return t == InteractionType::SWIPE_LEFT || t == InteractionType::SWIPE_RIGHT || t == InteractionType::SWIPE_UP ||
           t == InteractionType::SWIPE_DOWN;
}

}  // namespace Tenvar
