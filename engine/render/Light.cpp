/*
 * Keeps a light on the render system's list while it is enabled, and names the light enums'
 * values.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace Rv {

void Light::OnEnable() { RenderSystem::Instance().lights.Add(*this); }

void Light::OnDisable() { RenderSystem::Instance().lights.Remove(*this); }

std::string_view EnumName(LightType t) noexcept {
    switch (t) {
        case LightType::Spot: return "Spot";
        case LightType::Directional: return "Directional";
        case LightType::Point: return "Point";
        case LightType::Area: return "Area";
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // when a new one isn't handled.
    return "";
}

std::string_view EnumName(LightShadows s) noexcept {
    switch (s) {
        case LightShadows::None: return "None";
        case LightShadows::Hard: return "Hard";
        case LightShadows::Soft: return "Soft";
    }
    return "";
}

}  // namespace Rv
