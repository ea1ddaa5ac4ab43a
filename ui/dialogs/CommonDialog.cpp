/*
 * Runs one message box per DialogContext. Show writes the message, sizes the frame, starts the
 * popup's own show, then stores the context and binds the buttons to its actions. A confirm press
 * or Enter ends in ConfirmButton_OnButtonPressed, a decline press or ForceClose in
 * DeclineButton_OnButtonPressed; both hide the dialog, raise their event and then run the action.
 * Button subscriptions live from Show to RemoveEvents, while Enter is accepted from AddEvents to
 * RemoveEvents.
 */
#include "ui/dialogs/CommonDialog.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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
    // Sized before the show, so that the frame grows (or appears) at its new size.
    if (_messageLabel) _messageLabel->SetText(context.Message());
    FitFrame();
    UIPopupView::Show(nullptr, skipAnimation);
    // Both actions are cleared first because the decline branch below assigns one only when the
    // context has it; without this, the decline action of an earlier showing would stay behind.
    _confirmCallback = nullptr;
    _declineCallback = nullptr;
    _context = context;
    if (_backgroundImage) _backgroundImage->SetImageOpacity(context.BackgroundAlpha());

    _confirmCallback = context.ConfirmCallback();
    if (UIButton* confirm = _confirmButton.Get()) {
        confirm->Show();
        confirm->SetText(context.ConfirmLabel());
        // The handler holds a reference that it tests on each press, so a press after the dialog
        // is gone does nothing.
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

// Needs the label's new text in place, since the height is measured from it at the message's
// current width. With limits 80 and 400 and a chrome of 120, a preferred height of 50 gives a
// message of 80 and a frame of 200. The minimum must not exceed the maximum, as std::clamp
// requires.
void CommonDialog::FitFrame() {
    Rv::RectTransform* frame = _frame.Get();
    UIText* label = _messageLabel.Get();
    Rv::Text* text = label ? label->textComp.Get() : nullptr;
    if (!frame || !text) return;
    Rv::RectTransform& message = text->GetRectTransform();
    const float height =
        std::clamp(text->GetPreferredValues(message.GetRect().width).y, _minMessageHeight, _maxMessageHeight);
    message.SetSizeWithCurrentAnchors(Rv::RectTransform::Axis::Vertical, height);
    const float frameHeight = height + _frameChrome;
    // With an animator the frame is not resized here: the animator is given the height to rest at.
    if (TransformationUIElementAnimator* grow = _transformationAnimator.Get())
        grow->SetRestingHeight(frameHeight);
    else
        frame->SetSizeWithCurrentAnchors(Rv::RectTransform::Axis::Vertical, frameHeight);
}

// The action is moved to a local and runs last, so it may show this dialog again: the new
// showing's callback is neither overwritten nor destroyed while the old one runs. A second call
// finds an empty callback.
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

void CommonDialog::Update() {
    UIPopupView::Update();
    if (!_takesInput || !Rv::Input::GetKeyDown(Rv::KeyCode::Return)) return;
    const UIButton* confirm = _confirmButton.Get();
    if (confirm && confirm->GetGameObject().ActiveInHierarchy() && confirm->IsInteractable())
        ConfirmButton_OnButtonPressed();
}

void CommonDialog::ForceClose() {
    const UIButton* decline = _declineButton.Get();
    // A hidden decline button means the context had no decline action, so there is nothing to
    // close with.
    if (!decline || !decline->GetGameObject().ActiveSelf()) return;
    if (!_context || !_context->BackgroundClose()) return;
    DeclineButton_OnButtonPressed();
}

void CommonDialog::AddEvents() {
    UIPopupView::AddEvents();
    _takesInput = true;
}

// The button connections dropped here are not restored by AddEvents; it takes another Show with a
// context to make them.
void CommonDialog::RemoveEvents() {
    _takesInput = false;
    _confirmConnection.Disconnect();
    _declineConnection.Disconnect();
    UIPopupView::RemoveEvents();
}
