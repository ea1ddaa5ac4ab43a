#pragma once
// Clips the children to the shape of the graphic on the same object; for pointer input, a child
// is hit only inside this rectangle.
#include "engine/core/Component.h"
#include "engine/ui/CanvasRaycastFilter.h"

namespace Rv {

class Mask final : public Component, public ICanvasRaycastFilter {
public:
    /// Whether the masking graphic itself is drawn.
    bool showMaskGraphic = true;

    [[nodiscard]] bool IsRaycastLocationValid(glm::vec2 screenPoint) const override;
};

}  // namespace Rv
