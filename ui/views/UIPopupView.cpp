/*
 * Runs a popup's life around the base element's animation: showing registers it with the master
 * controller, starts the base show and wires the background button to ForceClose, and hiding takes
 * the registration and the button connection away again. With _pausePreviousView set, the view
 * below is switched off in FadeInComplete, not in Show, and Hide switches it back on through the
 * reference kept in _prevView. The button and escape callbacks hold a Ref to the popup and test it
 * before use.
 */
#include "ui/views/UIPopupView.h"

#include <typeindex>

#include "engine/core/GameObject.h"
#include "services/audio/RedvaleAudioClips.h"
#include "ui/controllers/UIMasterController.h"
#include "ui/widgets/UIButton.h"

void UIPopupView::Initialize() {
    UIAnimatedElement::Initialize();
    aspect.Initialize(GetGameObject());
}

void UIPopupView::Show(Action completeCallback, bool skipAnimation) {
    aspect.RecordOrientation();
    // typeid(*this) yields the most derived class, so a subclass registers under its own key; Hide
    // has to build the same key to remove it.
    UIMasterController::Instance().RegisterViewActivity(std::type_index(typeid(*this)), *this);
    UIAnimatedElement::Show(std::move(completeCallback), skipAnimation);
    if (UIButton* background = BackgroundButton.Get()) {
        const Rv::Ref<UIPopupView> self(this);
        // Reassigning drops an earlier subscription, so showing twice closes once.
        _backgroundConnection = background->onButtonPressed.Subscribe([self] {
            if (self) self->ForceClose();
        });
    }
    ViewAspect::PlaySound(Tenvar::RedvaleAudioClips::ViewShow);
}

void UIPopupView::FadeInComplete(Action completeCallback) {
    UIAnimatedElement::FadeInComplete(std::move(completeCallback));
    if (!_pausePreviousView) return;
    if (UIElement* previous = UIMasterController::Instance().PreviousView()) {
        _prevView = Rv::Ref<UIElement>(previous);
        previous->GetGameObject().SetActive(false);
    }
}

void UIPopupView::Hide(Action completeCallback, bool skipAnimation) {
    UIMasterController::Instance().UnregisterViewActivity(std::type_index(typeid(*this)));
    _backgroundConnection.Disconnect();
    UIAnimatedElement::Hide(std::move(completeCallback), skipAnimation);
    // An uninitialized popup is still unregistered and disconnected above, but it plays no sound
    // and wakes no view.
    if (!IsInitialized()) return;
    ViewAspect::PlaySound(Tenvar::RedvaleAudioClips::ViewHide);
    if (_pausePreviousView && _prevView) {
        _prevView->GetGameObject().SetActive(true);
        // Clearing the reference keeps a second Hide from activating that view again.
        _prevView.Reset();
    }
}

void UIPopupView::AddEvents() {
    UIAnimatedElement::AddEvents();
    const Rv::Ref<UIPopupView> self(this);
    aspect.SubscribeEscape([self] {
        if (self) self->Input_OnEscapePressed();
    });
}

void UIPopupView::RemoveEvents() {
    aspect.UnsubscribeEscape();
    UIAnimatedElement::RemoveEvents();
}

void UIPopupView::Update() {
    if (aspect.CheckOrientation()) OnOrientationChange();
}
