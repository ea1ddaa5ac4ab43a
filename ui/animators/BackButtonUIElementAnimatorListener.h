#pragma once
// Grows its own rectangle from nothing with the animator's fade-in and shrinks it back with the
// fade-out, by the fade-in curve in both directions (unclamped).
#include "engine/math/AnimationCurve.h"
#include "engine/math/Rect.h"
#include "ui/animators/UIElementAnimatorListener.h"

class BackButtonUIElementAnimatorListener : public UIElementAnimatorListener {
public:
    Rv::AnimationCurve _fadeInScale = Rv::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void Initialize() override;
    void Animator_OnFadeInUpdate(float t) override;
    void Animator_OnFadeOutUpdate(float t) override;

private:
    void SetSize(float factor);

    Rv::Rect _originalRect{};
};
