#include "ui/dialogs/CommonDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "ui/animators/TransformationUIElementAnimator.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIImage.h"
#include "ui/widgets/UIText.h"

void CommonDialog::Show(const DialogContext& context, Rv::RectTransform* callerRectTransform,
                        bool skipAnimation) {
    if (IsVisible()) Rv::Debug::LogWarning("You try to initialize dialog box while another one is active");
    if (!IsInitialized()) Initialize();
    _callerRect = Rv::Ref<Rv::RectTransform>(callerRectTransform);
    if (!_transformationAnimator)
        _transformationAnimator = Rv::Ref<TransformationUIElementAnimator>(
            GetGameObject().GetComponent<TransformationUIElementAnimator>());
    if (_transformationAnimator) _transformationAnimator->SetCallerRectTransform(callerRectTransform);
    UIPopupView::Show(nullptr, skipAnimation);
    _confirmCallback = nullptr;
    _declineCallback = nullptr;
    _context = context;
    if (_backgroundImage) _backgroundImage->SetImageOpacity(context.BackgroundAlpha());
    if (_messageLabel) _messageLabel->SetText(context.Message());

    _confirmCallback = context.ConfirmCallback();
    if (UIButton* confirm = _confirmButton.Get()) {
        confirm->Show();
        confirm->SetText(context.ConfirmLabel());
        const Rv::Ref<CommonDialog> self(this);
        _confirmConnection = confirm->onButtonPressed.Subscribe([self] {
            if (self) self->ConfirmButton_OnButtonPressed();
        });
    }
    if (UIButton* decline = _declineButton.Get()) {
        if (!context.DeclineCallback()) {
            decline->Hide();
            _declineConnection.Disconnect();
        } else {
            _declineCallback = context.DeclineCallback();
            decline->Show();
            decline->SetText(context.DeclineLabel());
            const Rv::Ref<CommonDialog> self(this);
            _declineConnection = decline->onButtonPressed.Subscribe([self] {
                if (self) self->DeclineButton_OnButtonPressed();
            });
        }
    }
}

void CommonDialog::ConfirmButton_OnButtonPressed() {
    DialogContext::Action cb = std::move(_confirmCallback);
    _confirmCallback = nullptr;
    Hide();
    onAccept.Raise();
    if (cb) cb();
}

void CommonDialog::DeclineButton_OnButtonPressed() {
    DialogContext::Action cb = std::move(_declineCallback);
    _declineCallback = nullptr;
    Hide();
    onDecline.Raise();
    if (cb) cb();
}

void CommonDialog::ForceClose() {
    const UIButton* decline = _declineButton.Get();
    if (!decline || !decline->GetGameObject().ActiveSelf()) return;
    if (!_context || !_context->BackgroundClose()) return;
    DeclineButton_OnButtonPressed();
}

void CommonDialog::RemoveEvents() {
    _confirmConnection.Disconnect();
    _declineConnection.Disconnect();
    UIPopupView::RemoveEvents();
}
