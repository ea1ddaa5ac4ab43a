#pragma once
// Plays the "FadeIn" / "FadeOut" triggers of its own animation state machine (unscaled time) once
// per direction when the animator above starts fading; "Reset" when disabled.
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "ui/animators/UIElementAnimatorListener.h"

class AnimationUIElementAnimatorListener : public UIElementAnimatorListener {
public:
    enum class State { None = 0, FadingIn = 1, FadingOut = 2 };

    Rv::AnimationCurve _fadeInScale;   ///< scene data kept for the clips' authors; not read
    Rv::AnimationCurve _fadeOutScale;  ///< scene data kept for the clips' authors; not read
    Rv::Ref<Rv::Animator> _animator;   ///< the one on the same object when empty

    void Initialize() override;
    void Animator_OnFadeInUpdate(float t) override;
    void Animator_OnFadeOutUpdate(float t) override;

    [[nodiscard]] State CurrentState() const noexcept { return _state; }

protected:
    void OnDisable() override;

private:
    Rv::Animator* FindAnimator();

    Rv::Rect _originalRect{};
    State _state = State::None;
};
