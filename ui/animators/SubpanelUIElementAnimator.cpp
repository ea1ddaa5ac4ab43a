/*
 * Drives the minimum size of a layout element through a fade. The updates scale the open size by
 * the curve, and the completions write the exact end size, so a curve that does not end at 1 still
 * finishes right.
 */
#include "ui/animators/SubpanelUIElementAnimator.h"

#include "engine/core/GameObject.h"

void SubpanelUIElementAnimator::FadeIn(Action completeCallback) {
    // Collapsed before the base starts the fade, so the panel does not show at its old size.
    SetMinSize(0.0f, 0.0f);
    UIElementAnimator::FadeIn(std::move(completeCallback));
}

void SubpanelUIElementAnimator::OnFadeInUpdate(float t) {
    UIElementAnimator::OnFadeInUpdate(t);
    const float c = _fadeInModifier.Evaluate(t);
    SetMinSize(_openWidth * c, _openHeight * c);
}

void SubpanelUIElementAnimator::OnFadeOutUpdate(float t) {
    UIElementAnimator::OnFadeOutUpdate(t);
    // With the linear curve, t = 0.25 leaves 0.75 of the open size: a width of 400 becomes 300.
    const float c = 1.0f - _fadeInModifier.Evaluate(t);
    SetMinSize(_openWidth * c, _openHeight * c);
}

void SubpanelUIElementAnimator::FadeInComplete(Action completeCallback) {
    SetMinSize(_openWidth, _openHeight);
    UIElementAnimator::FadeInComplete(std::move(completeCallback));
}

void SubpanelUIElementAnimator::FadeOutComplete(Action completeCallback) {
    SetMinSize(0.0f, 0.0f);
    UIElementAnimator::FadeOutComplete(std::move(completeCallback));
}

void SubpanelUIElementAnimator::SetMinSize(float width, float height) {
    // Looked up on first use; without a layout element the fade runs but no size is set.
    if (!_layoutElement)
        _layoutElement = Rv::Ref<Rv::LayoutElement>(GetGameObject().GetComponent<Rv::LayoutElement>());
    if (!_layoutElement) return;
    _layoutElement->minWidth = width;
    _layoutElement->minHeight = height;
}
