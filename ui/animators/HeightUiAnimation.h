#pragma once
// Sizes a rectangle between two heights.
#include "engine/core/Object.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "ui/animators/UIAnimation.h"

namespace TenvarVR::UI {

/// Height = min + curve x (max - min), unclamped, on the layout minimum and the rectangle.
class HeightUiAnimation : public UIAnimation {
public:
    Rv::Ref<Rv::RectTransform> _rectTransform;
    Rv::Ref<Rv::LayoutElement> _layoutElement;
    float _minHeight = 0.0f;
    float _maxHeight = 0.0f;

    void UpdateAnimation(float value) override;
};

}  // namespace TenvarVR::UI
