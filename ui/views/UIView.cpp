/*
 * Drives a full-screen view: showing records the orientation and registers the view before the
 * base show starts, while hiding runs the base hide first and unregisters afterwards. The escape
 * subscription lasts from AddEvents to RemoveEvents, and Update polls the aspect and passes a
 * change on to OnOrientationChange.
 */
#include "ui/views/UIView.h"

#include <typeindex>

#include "engine/core/GameObject.h"
#include "services/audio/RedvaleAudioClips.h"
#include "ui/controllers/UIMasterController.h"

void UIView::Initialize() {
    UIAnimatedElement::Initialize();
    aspect.Initialize(GetGameObject());
}

void UIView::Show(Action completeCallback, bool skipAnimation) {
    aspect.RecordOrientation();
    UIMasterController::Instance().RegisterViewActivity(std::type_index(typeid(*this)), *this);
    UIAnimatedElement::Show(std::move(completeCallback), skipAnimation);
    ViewAspect::PlaySound(Tenvar::RedvaleAudioClips::ViewShow);
}

void UIView::Hide(Action completeCallback, bool skipAnimation) {
    UIAnimatedElement::Hide(std::move(completeCallback), skipAnimation);
    UIMasterController::Instance().UnregisterViewActivity(std::type_index(typeid(*this)));
    // Hiding a view that was not initialized stays silent, though the unregistering above has
    // already run.
    if (IsInitialized()) ViewAspect::PlaySound(Tenvar::RedvaleAudioClips::ViewHide);
}

void UIView::AddEvents() {
    UIAnimatedElement::AddEvents();
    const Rv::Ref<UIView> self(this);
    aspect.SubscribeEscape([self] {
        if (self) self->Input_OnEscapePressed();
    });
}

void UIView::RemoveEvents() {
    aspect.UnsubscribeEscape();
    UIAnimatedElement::RemoveEvents();
}

void UIView::Update() {
    if (aspect.CheckOrientation()) OnOrientationChange();
}
