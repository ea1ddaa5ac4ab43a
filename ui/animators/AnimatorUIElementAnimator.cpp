/*
 * Passes each fade to the base class and then fires the matching trigger on the animator.
 * Initialize takes the fade durations from the clips, so the base times a fade by the animation
 * that is played.
 */
#include "ui/animators/AnimatorUIElementAnimator.h"

#include "engine/core/GameObject.h"

void AnimatorUIElementAnimator::Initialize() {
    UIElementAnimator::Initialize();
    Rv::Animator* animator = FindAnimator();
    if (!animator || !animator->RuntimeAnimatorController()) return;
    for (const auto& clip : animator->RuntimeAnimatorController()->AnimationClips()) {
        if (!clip) continue;
        const float length = clip->Length();
        // With the duration at 0.5, clips of 0.3 and 0.8 leave it at 0.8, whatever their order.
        if (clip->name.find("FadeOut") != std::string::npos && length > _fadeOutDuration)
            _fadeOutDuration = length;
        // The last matching clip wins here, even when it is shorter.
        if (clip->name.find("FadeIn") != std::string::npos) _fadeInDuration = length;
    }
}

void AnimatorUIElementAnimator::FadeIn(Action completeCallback) {
    UIElementAnimator::FadeIn(std::move(completeCallback));
    if (Rv::Animator* animator = FindAnimator()) {
        animator->SetTrigger("Reset");
        animator->SetTrigger("FadeIn");
    }
}

void AnimatorUIElementAnimator::FadeOut(Action completeCallback) {
    UIElementAnimator::FadeOut(std::move(completeCallback));
    // An inactive object gets the base fade but no trigger.
    if (!IsActiveAndEnabled()) return;
    if (Rv::Animator* animator = FindAnimator()) animator->SetTrigger("FadeOut");
}

Rv::Animator* AnimatorUIElementAnimator::FindAnimator() {
    // Looked up once and kept; while none is found, each call searches again. An animator set in
    // the scene keeps its own update mode.
    if (!_animator) {
        _animator = Rv::Ref<Rv::Animator>(GetGameObject().GetComponent<Rv::Animator>());
        // Menus animate while the game is paused.
        if (_animator) _animator->updateMode = Rv::AnimatorUpdateMode::UnscaledTime;
    }
    return _animator.Get();
}
