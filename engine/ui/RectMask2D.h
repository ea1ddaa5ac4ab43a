#pragma once
// Clips the children to this rectangle (shrunk by `padding`), with no graphic needed.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/CanvasRaycastFilter.h"

namespace Rv {

class RectMask2D final : public Component, public ICanvasRaycastFilter {
public:
    glm::vec4 padding{0.0f};  ///< left, bottom, right, top
    glm::ivec2 softness{0};

    [[nodiscard]] bool IsRaycastLocationValid(glm::vec2 screenPoint) const override;
};

}  // namespace Rv
