/*
 * Mirrors the animator's fade progress on a canvas group, reading one curve per direction.
 */
#include "ui/animators/AlphaUIElementAnimatorListener.h"

#include "engine/core/GameObject.h"

void AlphaUIElementAnimatorListener::Initialize() {
    UIElementAnimatorListener::Initialize();
    // A group assigned in the scene is kept; otherwise the object's own is used, if it has one.
    if (!_canvasGroup)
        _canvasGroup = Rv::Ref<Rv::CanvasGroup>(GetGameObject().GetComponent<Rv::CanvasGroup>());
}

void AlphaUIElementAnimatorListener::Animator_OnFadeInUpdate(float t) {
    if (_canvasGroup) _canvasGroup->alpha = _fadeInAlpha.Evaluate(t);
}

void AlphaUIElementAnimatorListener::Animator_OnFadeOutUpdate(float t) {
    if (_canvasGroup) _canvasGroup->alpha = _fadeOutAlpha.Evaluate(t);
}
