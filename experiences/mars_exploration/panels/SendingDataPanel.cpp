/*
 * Shows one send button for a stored sequence; pressing it continues that sequence and takes the
 * button away.
 */
#include "experiences/mars_exploration/panels/SendingDataPanel.h"

#include "experiences/mars_exploration/sequences/SendingDataAnimationSequence.h"
#include "ui/widgets/UIButton.h"

namespace Tenvar {

void SendingDataPanel::Show(SendingDataAnimationSequence* sequence, Action completeCallback, bool skipAnimation) {
    UIAnimatedElement::Show(std::move(completeCallback), skipAnimation);
    _sequence = sequence;
    // Continue hides the button, so each showing has to bring it back.
    if (UIButton* b = _continueButton.Get()) b->Show();
}

void SendingDataPanel::Continue() {
    if (SendingDataAnimationSequence* sequence = _sequence.Get()) sequence->Continue();
    if (UIButton* b = _continueButton.Get()) b->Hide();
}

}  // namespace Tenvar
