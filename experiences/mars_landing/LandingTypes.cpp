/*
 * Turns rover and interaction values into text spelled like their enumerators. The gameplay view
 * builds its localization keys from the rover text, so changing a returned string also changes
 * which translations are looked up.
 */
#include "experiences/mars_landing/LandingTypes.h"

namespace Tenvar {

std::string_view EnumName(RoverType t) noexcept {
    switch (t) {
        case RoverType::NONE: return "NONE";
        case RoverType::PERSEVERANCE: return "PERSEVERANCE";
        case RoverType::OPPORTUNITY: return "OPPORTUNITY";
        case RoverType::SOJOURNER: return "SOJOURNER";
        case RoverType::INGENUITY: return "INGENUITY";
    }
    // Reached only by a number outside the enumerators, such as 9 cast to RoverType; the caller
    // then gets an empty view, not a null-terminated name.
    return {};
}

std::string_view EnumName(InteractionType t) noexcept {
    switch (t) {
        case InteractionType::NONE: return "NONE";
        case InteractionType::SWIPE_LEFT: return "SWIPE_LEFT";
        case InteractionType::SWIPE_RIGHT: return "SWIPE_RIGHT";
        case InteractionType::SWIPE_UP: return "SWIPE_UP";
        case InteractionType::SWIPE_DOWN: return "SWIPE_DOWN";
        case InteractionType::HORIZON_SETUP: return "HORIZON_SETUP";
        case InteractionType::FOCUS_ON_TRANSFORM: return "FOCUS_ON_TRANSFORM";
        case InteractionType::TAP: return "TAP";
        case InteractionType::TAP_AND_HOLD: return "TAP_AND_HOLD";
        case InteractionType::ENGINE_SETUP: return "ENGINE_SETUP";
        case InteractionType::POWER_UP: return "POWER_UP";
    }
    return {};
}

}  // namespace Tenvar
