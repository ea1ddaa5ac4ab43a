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

    /// Showing over a visible dialog replaces its context (with a warning).
    void Show(const DialogContext& context, Rv::RectTransform* callerRectTransform, bool skipAnimation);
    void ForceClose() override;
    /// Escape does nothing on the dialog.
    void Input_OnEscapePressed() override {}
    void RemoveEvents() override;

    virtual void ConfirmButton_OnButtonPressed();
    virtual void DeclineButton_OnButtonPressed();

    [[nodiscard]] const std::optional<DialogContext>& Context() const noexcept { return _context; }
    /// The rectangle the dialog grows from, for its transformation animator.
    [[nodiscard]] Rv::RectTransform* CallerRect() const noexcept { return _callerRect.Get(); }

private:
    std::optional<DialogContext> _context;
    DialogContext::Action _confirmCallback;
    DialogContext::Action _declineCallback;
    Rv::Ref<Rv::RectTransform> _callerRect;
    Rv::ScopedConnection _confirmConnection;
    Rv::ScopedConnection _declineConnection;
};
