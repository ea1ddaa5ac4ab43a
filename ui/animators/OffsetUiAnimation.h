#pragma once
// Drives the top and bottom offsets of a rectangle from one curved value.
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "ui/animators/UIAnimation.h"

namespace TenvarVR::UI {

/// Top offset (offset max y) and bottom offset (offset min y) between their ends; x kept.
class OffsetUiAnimation : public UIAnimation {
public:
    Rv::Ref<Rv::RectTransform> _rectTransform;
    float _minTopOffset = 0.0f;
    float _maxTopOffset = 0.0f;
    float _minBottomOffset = 0.0f;
    float _maxBottomOffset = 0.0f;

    void UpdateAnimation(float value) override;
};

}  // namespace TenvarVR::UI
