/*
 * Keeps a listener subscribed to its animator's two update events while it is enabled. Start,
 * OnEnable and a change of parent go through Bind, which drops old connections, initializes when
 * needed and subscribes anew. When no animator is found, the listener stays uninitialized and the
 * next Bind searches again.
 */
#include "ui/animators/UIElementAnimatorListener.h"

#include "engine/core/GameObject.h"

void UIElementAnimatorListener::Initialize() {
    if (!_targetAnimator) {
        _targetAnimator =
            Rv::Ref<UIElementAnimator>(GetGameObject().GetComponentInParent<UIElementAnimator>());
        // Only a target found by this search sets the flag, which later allows a move to drop it.
        _foundTarget = static_cast<bool>(_targetAnimator);
    }
    if (!_targetAnimator) return;
    _rectTransform = Rv::Ref<Rv::RectTransform>(&Rv::RectTransform::Of(GetGameObject()));
    _isInitialized = true;
}

void UIElementAnimatorListener::Start() {
    Bind();
}

void UIElementAnimatorListener::OnEnable() {
    Bind();
}

void UIElementAnimatorListener::OnDisable() {
    Unbind();
}

void UIElementAnimatorListener::OnTransformParentChanged() {
    // Moved under another animator: follow it, unless scene data named the animator.
    if (_foundTarget) {
        // Clearing both makes the next Bind search from the new parent; an inactive listener does
        // that when it is enabled.
        _targetAnimator.Reset();
        _isInitialized = false;
    }
    if (IsActiveAndEnabled()) Bind();
}

// Earlier subscriptions go first, so enabling and the first frame never subscribe twice.
void UIElementAnimatorListener::Bind() {
    Unbind();
    if (!_isInitialized || !_targetAnimator) Initialize();
    UIElementAnimator* animator = _targetAnimator.Get();
    if (!_isInitialized || !animator) return;
    const Rv::Ref<UIElementAnimatorListener> self(this);
    _fadeInConnection = animator->onFadeInUpdate.Subscribe([self](float t) {
        if (self) self->Animator_OnFadeInUpdate(t);
    });
    _fadeOutConnection = animator->onFadeOutUpdate.Subscribe([self](float t) {
        if (self) self->Animator_OnFadeOutUpdate(t);
    });
}

void UIElementAnimatorListener::Unbind() noexcept {
    _fadeInConnection.Disconnect();
    _fadeOutConnection.Disconnect();
}
