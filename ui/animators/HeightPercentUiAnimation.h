#pragma once
// Shrinks a rectangle to a percentage of its own height and back.
#include "engine/core/Object.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "ui/animators/UIAnimation.h"

namespace TenvarVR::UI {

/// element's minimum and the rectangle.
class HeightPercentUiAnimation : public UIAnimation {
public:
    Rv::Ref<Rv::RectTransform> _rectTransform;
    Rv::Ref<Rv::LayoutElement> _layoutElement;
    float _minHeightPercent = 0.0f;

    void UpdateAnimation(float value) override;
    [[nodiscard]] float DefaultHeight() const noexcept { return _defaultHeight; }

protected:
    void Awake() override;

private:
    float _defaultHeight = 0.0f;
};

}  // namespace TenvarVR::UI
