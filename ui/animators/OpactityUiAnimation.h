#pragma once
// Drives a canvas group's opacity from one curved value.
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/animators/UIAnimation.h"

namespace TenvarVR::UI {

class OpactityUiAnimation : public UIAnimation {
public:
    Rv::Ref<Rv::CanvasGroup> _canvasGroup;

    void UpdateAnimation(float value) override;
};

}  // namespace TenvarVR::UI
