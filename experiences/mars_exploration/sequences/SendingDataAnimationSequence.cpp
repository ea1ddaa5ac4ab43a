/*
 * Runs a timed transmission that begins only on the user's press. StartAnimation re-arms the task
 * and announces it to the level controller; Continue then starts the routine, which switches on
 * the antenna effect and sound, counts the progress to 1, switches both off and completes the
 * task.
 */
#include "experiences/mars_exploration/sequences/SendingDataAnimationSequence.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "experiences/mars_exploration/ARMarsExplorerLevelController.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/mars_exploration/RoverParts.h"

namespace Tenvar {

void SendingDataAnimationSequence::StartAnimation(Callback onComplete) {
    AnimationSequence::StartAnimation(std::move(onComplete));
    StopRoutine(_sendingRoutine);
    _started = false;
    if (ARMarsExplorerLevelController* level = Level()) level->SendingDataBegin(this);
}

void SendingDataAnimationSequence::Continue() {
    if (_started) return;
    // Stays set after the routine ends, so further presses do nothing until StartAnimation clears
    // it.
    _started = true;
    _sendingRoutine = StartRoutine(SendingRoutine(Rv::Ref<SendingDataAnimationSequence>(this)));
}

Rv::Routine SendingDataAnimationSequence::SendingRoutine(Rv::Ref<SendingDataAnimationSequence> self) {
    SendingDataAnimationSequence& s = *self;  // the routine ends with its owner
    if (RoverController* rover = s.Rover()) {
        rover->EnableUHFAntenaFx(true);
        if (RoverAudio* audio = rover->Audio()) audio->PlaySendingData();
    }
    float t = 0.0f;
    while (t < 1.0f) {
        // At 0.02 s a frame t grows by 0.004, so 250 frames make the 5 s. The sum can overshoot 1,
        // hence the clamp below.
        t += Rv::Time::DeltaTime() * kSendingRate;
        s._interactionProgress = std::min(t, 1.0f);
        co_await Rv::WaitForNextFrame{};
    }
    // The rover is looked up again rather than keeping a pointer across the waits.
    if (RoverController* rover = s.Rover()) {
        rover->EnableUHFAntenaFx(false);
        if (RoverAudio* audio = rover->Audio()) audio->StopAllDevicesAudio();
    }
    s.SetAnimationComplete();
}

}  // namespace Tenvar
