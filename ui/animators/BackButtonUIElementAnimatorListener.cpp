/*
 * Scales a rectangle by a factor of the size it had at Initialize. Both fade updates go through
 * SetSize, which multiplies that stored size and not the current one, so the scaling does not
 * build up from update to update.
 */
#include "ui/animators/BackButtonUIElementAnimatorListener.h"

#include "engine/ui/RectTransform.h"

void BackButtonUIElementAnimatorListener::Initialize() {
    UIElementAnimatorListener::Initialize();
    if (_rectTransform) _originalRect = _rectTransform->GetRect();
}

void BackButtonUIElementAnimatorListener::Animator_OnFadeInUpdate(float t) {
    SetSize(_fadeInScale.Evaluate(t));
}

void BackButtonUIElementAnimatorListener::Animator_OnFadeOutUpdate(float t) {
    // With the linear curve, t = 0.25 gives 0.75, so a width of 80 becomes 60.
    SetSize(1.0f - _fadeInScale.Evaluate(t));
}

void BackButtonUIElementAnimatorListener::SetSize(float factor) {
    if (!_rectTransform) return;
    _rectTransform->SetSizeWithCurrentAnchors(Rv::RectTransform::Axis::Horizontal,
                                              _originalRect.width * factor);
    _rectTransform->SetSizeWithCurrentAnchors(Rv::RectTransform::Axis::Vertical,
                                              _originalRect.height * factor);
}
