/*
 * Writes the curves' values to the canvas group on top of the base animator's own steps. Each
 * override also calls the base, and a missing group skips only the opacity.
 */
#include "ui/animators/AlphaUIElementAnimator.h"

#include "engine/core/GameObject.h"

void AlphaUIElementAnimator::Initialize() {
    UIElementAnimator::Initialize();
    // Only exactly -1 means no override; 0 is taken as a duration.
    if (_overrideFadeInDurartion != -1.0f) _fadeInDuration = _overrideFadeInDurartion;
    _canvasGroup = Rv::Ref<Rv::CanvasGroup>(GetGameObject().GetComponent<Rv::CanvasGroup>());
}

void AlphaUIElementAnimator::OnFadeInUpdate(float t) {
    UIElementAnimator::OnFadeInUpdate(t);
    if (_canvasGroup) _canvasGroup->alpha = _fadeInAlpha.Evaluate(t);
}

void AlphaUIElementAnimator::OnFadeOutUpdate(float t) {
    UIElementAnimator::OnFadeOutUpdate(t);
    if (_canvasGroup) _canvasGroup->alpha = _fadeOutAlpha.Evaluate(t);
}

// The element's own look is restored before the callback, which may hide or reshow it.
void AlphaUIElementAnimator::FadeInComplete(Action completeCallback) {
    if (_canvasGroup) _canvasGroup->alpha = 1.0f;
    UIElementAnimator::FadeInComplete(std::move(completeCallback));
}

void AlphaUIElementAnimator::FadeOutComplete(Action completeCallback) {
    // The fade-out also ends at full opacity, so the element does not stay transparent when shown
    // again.
    if (_canvasGroup) _canvasGroup->alpha = 1.0f;
    UIElementAnimator::FadeOutComplete(std::move(completeCallback));
}
