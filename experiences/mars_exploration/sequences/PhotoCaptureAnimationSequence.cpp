/*
 * Surrounds the user with the 360 image from the start until Capture, and completes the task on
 * Continue.
 */
#include "experiences/mars_exploration/sequences/PhotoCaptureAnimationSequence.h"

#include "ar/helpers/AR360Image.h"
#include "experiences/mars_exploration/ARMarsExplorerLevelController.h"

namespace Tenvar {

void PhotoCaptureAnimationSequence::StartAnimation(Callback onComplete) {
    // The base goes first, as it sets what Level() returns.
    AnimationSequence::StartAnimation(std::move(onComplete));
    if (ARMarsExplorerLevelController* level = Level()) level->PhotoCaptureBegin(this);
    if (AR360Image* image = _360Image.Get()) image->Show();
}

void PhotoCaptureAnimationSequence::Capture() {
    if (AR360Image* image = _360Image.Get()) image->Hide();
}

void PhotoCaptureAnimationSequence::Continue() {
    // Covers a Continue that comes without a Capture.
    if (AR360Image* image = _360Image.Get()) image->Hide();
    SetAnimationComplete();
}

}  // namespace Tenvar
