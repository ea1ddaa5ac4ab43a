/*
 * Maps the physics enums to their enumerators' names; the views point at string literals, so they
 * stay valid for good. A value cast from outside the enumerators matches no case and gives an
 * empty view.
 */
#include "engine/physics/PhysicsTypes.h"

namespace Rv {

std::string_view EnumName(ForceMode mode) noexcept {
    switch (mode) {
        case ForceMode::Force: return "Force";
        case ForceMode::Acceleration: return "Acceleration";
        case ForceMode::Impulse: return "Impulse";
        case ForceMode::VelocityChange: return "VelocityChange";
    }
    return "";
}

std::string_view EnumName(QueryTriggerInteraction q) noexcept {
    switch (q) {
        case QueryTriggerInteraction::UseGlobal: return "UseGlobal";
        case QueryTriggerInteraction::Ignore: return "Ignore";
        case QueryTriggerInteraction::Collide: return "Collide";
    }
    return "";
}

}  // namespace Rv
