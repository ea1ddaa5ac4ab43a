/*
 * Moves a rectangle from an entry position to its original place on fade-in, and on to the negated
 * entry position on fade-out. Initialize must run first, since it stores the original place that
 * both fades use and both completions restore.
 */
#include "ui/animators/MoveUIElementAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"

void MoveUIElementAnimator::Initialize() {
    UIElementAnimator::Initialize();
    _fadeInDuration = 0.5f;
    _fadeOutDuration = 0.5f;
    if (!_moveTransform) _moveTransform = Rv::Ref<Rv::RectTransform>(&Rv::RectTransform::Of(GetGameObject()));
    // Read while the element is at rest, because each fade ends by returning to this place.
    _originalPosition = _moveTransform->AnchoredPosition();
}

// The start place is set before the base starts the fade, whose first update runs at once.
void MoveUIElementAnimator::FadeIn(Action completeCallback) {
    const glm::vec2 d = _fromPosition;
    // A squared length under 1e-10 counts as no direction set: the element then enters from one
    // screen width to the right, and that value is kept for later fades.
    if (d.x * d.x + d.y * d.y < 1e-10f) _fromPosition = {ScaledScreenWidth(), 0.0f};
    Place(_originalPosition + glm::vec2(ScaledScreenWidth() * ScaleFactorX(), 0.0f));
    UIElementAnimator::FadeIn(std::move(completeCallback));
}

void MoveUIElementAnimator::OnFadeInUpdate(float t) {
    UIElementAnimator::OnFadeInUpdate(t);
    // The entry position is an anchored position, not an offset: from 1080 to an original x of
    // 100, halfway is 590.
    Place(_fromPosition + (_originalPosition - _fromPosition) * _fadeInPositionModifier.Evaluate(t));
}

void MoveUIElementAnimator::OnFadeOutUpdate(float t) {
    UIElementAnimator::OnFadeOutUpdate(t);
    Place(_originalPosition + (-_fromPosition - _originalPosition) * _fadeOutPositionModifier.Evaluate(t));
}

void MoveUIElementAnimator::FadeInComplete(Action completeCallback) {
    Place(_originalPosition);
    UIElementAnimator::FadeInComplete(std::move(completeCallback));
}

void MoveUIElementAnimator::FadeOutComplete(Action completeCallback) {
    // The element has slid away by now; it is put back before the base completes the fade.
    Place(_originalPosition);
    UIElementAnimator::FadeOutComplete(std::move(completeCallback));
}

void MoveUIElementAnimator::SetFromPosition(glm::vec2 dir) {
    // Both axes are scaled by the width: {-1, 0} on a width of 1080 gives {-1080, 0}, an entry
    // from the left.
    _fromPosition = dir * ScaledScreenWidth();
}

glm::vec2 MoveUIElementAnimator::ScaledScreenSize() const {
    // The root canvas is used, so a nested canvas does not change the distance.
    if (Rv::Canvas* canvas = Rv::Canvas::Of(GetGameObject()))
        return Rv::RectTransform::Of(canvas->RootCanvas().GetGameObject()).GetRect().Size();
    return {static_cast<float>(Rv::Screen::Width()), static_cast<float>(Rv::Screen::Height())};
}

float MoveUIElementAnimator::ScaledScreenWidth() const {
    return ScaledScreenSize().x;
}
float MoveUIElementAnimator::ScaledScreenHeight() const {
    return ScaledScreenSize().y;
}

void MoveUIElementAnimator::Place(glm::vec2 anchoredPosition) {
    if (_moveTransform) _moveTransform->SetAnchoredPosition(anchoredPosition);
}
