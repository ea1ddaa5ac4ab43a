/*
 * Writes curve values straight into a layout element's minimum size. Each fade direction has its
 * own pair of curves, and Apply serves both.
 */
#include "ui/animators/LayoutElementAnimatorListener.h"

#include "engine/core/GameObject.h"

void LayoutElementAnimatorListener::Initialize() {
    UIElementAnimatorListener::Initialize();
    // An element set in the scene is kept; if none is found, Apply does nothing.
    if (!_layoutElement)
        _layoutElement = Rv::Ref<Rv::LayoutElement>(GetGameObject().GetComponent<Rv::LayoutElement>());
}

void LayoutElementAnimatorListener::Animator_OnFadeInUpdate(float t) {
    Apply(_fadeInHeight, _fadeInWidth, t);
}

void LayoutElementAnimatorListener::Animator_OnFadeOutUpdate(float t) {
    Apply(_fadeOutHeight, _fadeOutWidth, t);
}

void LayoutElementAnimatorListener::Apply(const Rv::AnimationCurve& height, const Rv::AnimationCurve& width,
                                          float t) {
    if (!_layoutElement) return;
    // The curve's value is the size itself, not a factor: a key of 120 means a minimum height of
    // 120.
    if (height.Length() > 0) _layoutElement->minHeight = height.Evaluate(t);
    if (width.Length() > 0) _layoutElement->minWidth = width.Evaluate(t);
}
