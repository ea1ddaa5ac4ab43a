/*
 * Turns a stream of fade updates into single animation triggers, using _state to remember the
 * direction already started.
 */
#include "ui/animators/AnimationUIElementAnimatorListener.h"

#include "engine/core/GameObject.h"

void AnimationUIElementAnimatorListener::Initialize() {
    UIElementAnimatorListener::Initialize();
    (void)FindAnimator();
    if (_rectTransform) _originalRect = _rectTransform->GetRect();
}

void AnimationUIElementAnimatorListener::Animator_OnFadeInUpdate(float /*t*/) {
    // Updates repeat during a fade, so only the first in a direction fires; a reversal midway
    // fires the other trigger.
    if (_state == State::FadingIn) return;
    _state = State::FadingIn;
    if (Rv::Animator* animator = FindAnimator()) animator->SetTrigger("FadeIn");
}

void AnimationUIElementAnimatorListener::Animator_OnFadeOutUpdate(float /*t*/) {
    if (_state == State::FadingOut) return;
    _state = State::FadingOut;
    if (Rv::Animator* animator = FindAnimator()) animator->SetTrigger("FadeOut");
}

void AnimationUIElementAnimatorListener::OnDisable() {
    UIElementAnimatorListener::OnDisable();
    // Forgetting the direction lets the same fade trigger again after enabling.
    _state = State::None;
    if (Rv::Animator* animator = FindAnimator()) animator->SetTrigger("Reset");
}

Rv::Animator* AnimationUIElementAnimatorListener::FindAnimator() {
    // The lookup repeats while the reference is empty, so an animator added later is still found.
    if (!_animator) {
        _animator = Rv::Ref<Rv::Animator>(GetGameObject().GetComponent<Rv::Animator>());
        if (_animator) _animator->updateMode = Rv::AnimatorUpdateMode::UnscaledTime;
    }
    return _animator.Get();
}
