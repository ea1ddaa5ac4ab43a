#pragma once
// Sizes a layout element's minimum width and height with the animator above it; a curve without
// keys leaves its dimension alone.
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/LayoutElement.h"
#include "ui/animators/UIElementAnimatorListener.h"

class LayoutElementAnimatorListener : public UIElementAnimatorListener {
public:
    Rv::Ref<Rv::LayoutElement> _layoutElement;  ///< the one on the same object when empty
    Rv::AnimationCurve _fadeInHeight;
    Rv::AnimationCurve _fadeInWidth;
    Rv::AnimationCurve _fadeOutHeight;
    Rv::AnimationCurve _fadeOutWidth;

    void Initialize() override;
    void Animator_OnFadeInUpdate(float t) override;
    void Animator_OnFadeOutUpdate(float t) override;

private:
    void Apply(const Rv::AnimationCurve& height, const Rv::AnimationCurve& width, float t);
};
