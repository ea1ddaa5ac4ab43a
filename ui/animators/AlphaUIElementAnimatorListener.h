#pragma once
// Fades its own canvas group with the animator above it.
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/animators/UIElementAnimatorListener.h"

class AlphaUIElementAnimatorListener : public UIElementAnimatorListener {
public:
    Rv::AnimationCurve _fadeInAlpha = Rv::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Rv::AnimationCurve _fadeOutAlpha = Rv::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    Rv::Ref<Rv::CanvasGroup> _canvasGroup;  ///< scene data; the one on the same object when empty

    void Initialize() override;
    void Animator_OnFadeInUpdate(float t) override;
    void Animator_OnFadeOutUpdate(float t) override;
};
