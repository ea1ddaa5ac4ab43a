/*
 * Turns the animator's progress into opacity and, on the way in, into a position. Initialize has
 * to run while the rectangle is at rest, because the slide is measured from the place stored
 * there.
 */
#include "ui/animators/AlphaAndPositionOffsetUIElementAnimatorListener.h"

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

void AlphaAndPositionOffsetUIElementAnimatorListener::Initialize() {
    UIElementAnimatorListener::Initialize();
    if (!_canvasGroup)
        _canvasGroup = Rv::Ref<Rv::CanvasGroup>(GetGameObject().GetComponent<Rv::CanvasGroup>());
    // The resting place is that of the rectangle that moves.
    if (Rv::RectTransform* moved = Moved()) _originalPosition = moved->AnchoredPosition();
}

void AlphaAndPositionOffsetUIElementAnimatorListener::Animator_OnFadeInUpdate(float t) {
    const float c = _fadeInAlpha.Evaluate(t);
    if (_canvasGroup) _canvasGroup->alpha = c;
    // The slide follows the alpha curve, not t: an offset of (0, -100) at c = 0.25 leaves (0,
    // -75). Clamping keeps a curve that overshoots 1 from pushing the rectangle past home.
    if (Rv::RectTransform* moved = Moved())
        moved->SetAnchoredPosition(_originalPosition + _positionOffset * (1.0f - Rv::Clamp01(c)));
}

void AlphaAndPositionOffsetUIElementAnimatorListener::Animator_OnFadeOutUpdate(float t) {
    if (_canvasGroup) _canvasGroup->alpha = _fadeOutAlpha.Evaluate(t);
}

Rv::RectTransform* AlphaAndPositionOffsetUIElementAnimatorListener::Moved() const noexcept {
    return _overridePositionTransform ? _overridePositionTransform.Get() : _rectTransform.Get();
}
