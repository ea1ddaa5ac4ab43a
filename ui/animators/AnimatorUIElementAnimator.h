#pragma once
// Hands the fade to an animation state machine on the same object ("Reset", "FadeIn" and
// "FadeOut" triggers); the durations come from the lengths of its fade clips.
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "ui/animators/UIElementAnimator.h"

class AnimatorUIElementAnimator : public UIElementAnimator {
public:
    Rv::Ref<Rv::Animator> _animator;  ///< scene data; the one on the same object when empty

    /// A clip named "...FadeOut..." raises the fade-out duration to its length when longer; one
    /// named "...FadeIn..." sets the fade-in duration.
    void Initialize() override;
    void FadeIn(Action completeCallback) override;
    void FadeOut(Action completeCallback) override;

private:
    Rv::Animator* FindAnimator();
};
