#pragma once
// Moves a rectangle between two anchored positions.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "ui/animators/UIAnimation.h"

namespace TenvarVR::UI {

/// Anchored position = start + (end - start) x curve, unclamped.
class PositionUiAnimation : public UIAnimation {
public:
    Rv::Ref<Rv::RectTransform> _rectTransform;
    glm::vec2 _startPosition{0.0f};
    glm::vec2 _endPosition{0.0f};

    void UpdateAnimation(float value) override;
};

}  // namespace TenvarVR::UI
