/*
 * Shows the panel through the base animation, sets or hides its text, and starts a delay that
 * hides the panel again.
 */
#include "ui/widgets/FadeUIPanel.h"

#include "core/routines/BehaviourExtensions.h"
#include "ui/widgets/UIText.h"

using Tenvar::Extensions::BehaviourExtensions;

void FadeUIPanel::Show(const std::string& message, float duration, Action completeCallback,
                       bool skipAnimation) {
    UIAnimatedElement::Show(std::move(completeCallback), skipAnimation);
    if (UIText* text = _infoText.Get()) {
        if (message.empty()) {
            text->Hide();
        } else {
            text->Show();
            text->SetText(message);
        }
    }
    // A new message restarts the timer instead of letting the earlier one cut it short.
    BehaviourExtensions::KillRoutine(*this, _hideRoutine);
    const Rv::Ref<FadeUIPanel> self(this);
    // The delay's callback tests the Ref, so a panel destroyed before the time is up is left
    // alone.
    _hideRoutine = BehaviourExtensions::Delay(*this, duration, [self] {
        if (self) self->Hide();
    });
}
