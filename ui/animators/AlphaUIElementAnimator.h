/*
 * Adds opacity to the base animator's fade: the update hooks read a curve at the progress they are
 * given, and the complete hooks set the opacity back to 1.
 */
#pragma once
// Fades a canvas group's opacity along two curves.
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/animators/UIElementAnimator.h"

class AlphaUIElementAnimator : public UIElementAnimator {
public:
    Rv::AnimationCurve _fadeInAlpha = Rv::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Rv::AnimationCurve _fadeOutAlpha = Rv::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    float _overrideFadeInDurartion = -1.0f;  ///< -1: the default fade-in duration

    void Initialize() override;
    void OnFadeInUpdate(float t) override;
    void FadeInComplete(Action completeCallback) override;
    void OnFadeOutUpdate(float t) override;
    void FadeOutComplete(Action completeCallback) override;

private:
    // Looked up in Initialize; while it is empty the opacity steps are skipped.
    Rv::Ref<Rv::CanvasGroup> _canvasGroup;
};
