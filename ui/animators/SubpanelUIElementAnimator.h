#pragma once
// Opens a subpanel by growing its layout minimum size from nothing to its open size.
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/LayoutElement.h"
#include "ui/animators/UIElementAnimator.h"

class SubpanelUIElementAnimator : public UIElementAnimator {
public:
    Rv::Ref<Rv::LayoutElement> _layoutElement;
    /// Used in both directions: closing runs it backwards as 1 - curve(t), unclamped.
    Rv::AnimationCurve _fadeInModifier = Rv::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float _openWidth = 0.0f;
    float _openHeight = 0.0f;

    void FadeIn(Action completeCallback) override;
    void OnFadeInUpdate(float t) override;
    void FadeInComplete(Action completeCallback) override;
    void OnFadeOutUpdate(float t) override;
    void FadeOutComplete(Action completeCallback) override;

private:
    void SetMinSize(float width, float height);
};
