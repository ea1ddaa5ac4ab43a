#pragma once
// The app's confirm dialog: a message, a confirm button and an optional decline button. Tapping
// the background declines, when the context allows it and there is something to decline.
#include <optional>

#include "engine/core/Event.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/views/UIPopupView.h"

namespace Rv {
class RectTransform;
}
class TransformationUIElementAnimator;
class UIButton;
class UIImage;
class UIText;

class CommonDialog : public UIPopupView {
public:
    using UIPopupView::Show;

    Rv::Event<> onAccept;
    Rv::Event<> onDecline;

    // Scene data.
    Rv::Ref<UIText> _messageLabel;
    Rv::Ref<UIButton> _confirmButton;
    Rv::Ref<UIButton> _declineButton;
    Rv::Ref<UIImage> _backgroundImage;
    /// Grows the dialog out of its caller; when empty, the one on the dialog's object (if any).
    Rv::Ref<TransformationUIElementAnimator> _transformationAnimator;
    /// The panel behind the message and the buttons, optional. With one, every message sizes it:
    /// its height is the message's (within the limits below) plus `_frameChrome`, so a short
    /// message leaves no empty band. The message then sits at the frame's top, the buttons at
    /// its bottom (their anchors say so).
    Rv::Ref<Rv::RectTransform> _frame;
    float _frameChrome = 0.0f;  ///< the frame's height besides the message: margins and buttons
    float _minMessageHeight = 0.0f;
    float _maxMessageHeight = 0.0f;

    /// Showing over a visible dialog replaces its context (with a warning).
    void Show(const DialogContext& context, Rv::RectTransform* callerRectTransform, bool skipAnimation);
    void ForceClose() override;
    /// Escape does nothing on the dialog.
    void Input_OnEscapePressed() override {}
    void AddEvents() override;
    void RemoveEvents() override;

    virtual void ConfirmButton_OnButtonPressed();
    virtual void DeclineButton_OnButtonPressed();

    [[nodiscard]] const std::optional<DialogContext>& Context() const noexcept { return _context; }
    /// The rectangle the dialog grows from, for its transformation animator.
    [[nodiscard]] Rv::RectTransform* CallerRect() const noexcept { return _callerRect.Get(); }

protected:
    /// On a desktop Enter presses the confirm button, while the dialog takes input (from the
    /// end of its fade-in to the start of its hide, as its buttons and Escape).
    void Update() override;

private:
    void FitFrame();

    std::optional<DialogContext> _context;
    bool _takesInput = false;
    DialogContext::Action _confirmCallback;
    DialogContext::Action _declineCallback;
    Rv::Ref<Rv::RectTransform> _callerRect;
    Rv::ScopedConnection _confirmConnection;
    Rv::ScopedConnection _declineConnection;
};
