/*
 * Fires animator triggers for showing and hiding, and keeps a flag that tells which was asked for
 * last. Each method gets the animator through FindAnimator, which looks it up on first use.
 */
#include "ui/animators/NavigationBarAnimator.h"

#include "engine/core/GameObject.h"

void NavigationBarAnimator::Start() {
    (void)FindAnimator();
}

void NavigationBarAnimator::FadeIn(const Action& /*completeCallback*/) {
    // Set even when there is no animator, so the flag follows the request and not the animation.
    _isVilisble = true;
    if (Rv::Animator* animator = FindAnimator()) {
        animator->SetTrigger("Reset");
        animator->SetTrigger("FadeIn");
    }
}

void NavigationBarAnimator::FadeOut(const Action& /*completeCallback*/) {
    // On an inactive bar nothing changes, and IsVisible keeps its earlier answer.
    if (!IsActiveAndEnabled()) return;
    _isVilisble = false;
    if (Rv::Animator* animator = FindAnimator()) animator->SetTrigger("FadeOut");
}

// Asked for before the first frame too, so a bar shown at once still animates.
Rv::Animator* NavigationBarAnimator::FindAnimator() {
    if (!_animator) {
        _animator = Rv::Ref<Rv::Animator>(GetGameObject().GetComponent<Rv::Animator>());
        if (_animator) _animator->updateMode = Rv::AnimatorUpdateMode::UnscaledTime;
    }
    return _animator.Get();
}
