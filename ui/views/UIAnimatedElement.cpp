/*
 * Runs showing and hiding through an optional animator. Visibility is set when a show starts, but
 * events are connected in FadeInComplete; hiding disconnects them first and deactivates the object
 * in FadeOutComplete. Without an animator, or when skipping, the complete step runs before Show or
 * Hide returns.
 */
#include "ui/views/UIAnimatedElement.h"

#include "engine/core/GameObject.h"
#include "ui/animators/UIElementAnimator.h"

void UIAnimatedElement::Initialize() {
    UIElement::Initialize();
    _animator = Rv::Ref<UIElementAnimator>(GetGameObject().GetComponent<UIElementAnimator>());
}

void UIAnimatedElement::Refresh() {
    if (UIElementAnimator* a = _animator.Get()) a->Show(nullptr);
}

void UIAnimatedElement::OnOrientationChange() {
    if (UIElementAnimator* a = _animator.Get()) a->OnOrientationChange();
}

void UIAnimatedElement::Show(Action completeCallback, bool skipAnimation) {
    if (IsVisible()) {
        Refresh();
        return;
    }
    if (!IsInitialized()) Initialize();
    GetGameObject().SetActive(true);
    // Set before the fade, so a second Show during it takes the refresh path.
    SetIsVisible(true);
    UIElementAnimator* animator = _animator.Get();
    if (animator && !skipAnimation) {
        // The element may be gone when the fade ends; the callback checks.
        const Rv::Ref<UIAnimatedElement> self(this);
        animator->Show([self, cb = std::move(completeCallback)]() mutable {
            if (self) self->FadeInComplete(std::move(cb));
        });
        return;
    }
    if (animator) animator->Initialize();
    FadeInComplete(std::move(completeCallback));
}

void UIAnimatedElement::FadeInComplete(Action completeCallback) {
    if (completeCallback) completeCallback();
    AddEvents();
}

void UIAnimatedElement::Hide(Action completeCallback, bool skipAnimation) {
    if (IsInitialized()) {
        // Disconnected before the fade, so the element stops reacting while it disappears.
        RemoveEvents();
        if (IsVisible()) {
            UIElementAnimator* animator = _animator.Get();
            if (!animator || skipAnimation) {
                SetIsVisible(false);
                FadeOutComplete(std::move(completeCallback));
            } else {
                // The element counts as visible until the fade ends; a Show in the meantime
                // replays the animator's show through Refresh.
                const Rv::Ref<UIAnimatedElement> self(this);
                animator->Hide([self, cb = std::move(completeCallback)]() mutable {
                    if (self) self->FadeOutComplete(std::move(cb));
                });
            }
            return;
        }
    }
    // Reached when never initialized or already hidden: the callback still runs.
    GetGameObject().SetActive(false);
    if (completeCallback) completeCallback();
}

void UIAnimatedElement::FadeOutComplete(Action completeCallback) {
    // This calls RemoveEvents a second time, so overrides must tolerate repeated calls.
    UIElement::Hide();
    if (completeCallback) completeCallback();
}
