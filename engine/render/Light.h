#pragma once
// A light source; the drawing backend reads these values.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Rv {

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };

std::string_view EnumName(LightType t) noexcept;
std::string_view EnumName(LightShadows s) noexcept;

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = ColorWhite;
    float intensity = 1.0f;
    float range = 10.0f;      ///< point and spot lights, world units
    float spotAngle = 30.0f;  ///< degrees
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    int cullingMask = -1;

protected:
    void OnEnable() override;   // joins the render list
    void OnDisable() override;  // leaves it
};

}  // namespace Rv
