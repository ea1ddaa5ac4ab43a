#pragma once
// The data task's panel: one button that starts the sending; the task bar shows its progress.
#include "engine/core/Object.h"
#include "ui/views/UIAnimatedElement.h"

class UIButton;

namespace Tenvar {

class SendingDataAnimationSequence;

class SendingDataPanel final : public UIAnimatedElement {
public:
    Rv::Ref<UIButton> _continueButton;  ///< scene data

    using UIAnimatedElement::Hide;
    using UIAnimatedElement::Show;
    void Show(SendingDataAnimationSequence* sequence, Action completeCallback, bool skipAnimation);
    void Show(Action completeCallback, bool skipAnimation) override {
        Show(nullptr, std::move(completeCallback), skipAnimation);
    }
    void Continue();

    [[nodiscard]] SendingDataAnimationSequence* Sequence() const noexcept { return _sequence.Get(); }

private:
    Rv::Ref<SendingDataAnimationSequence> _sequence;
};

}  // namespace Tenvar
