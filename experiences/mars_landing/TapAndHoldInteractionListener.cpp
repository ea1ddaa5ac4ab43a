/*
 * Fills the progress while a press is held: the press sets the animators moving, the release stops
 * them, and Tick adds the time in between.
 */
#include "experiences/mars_landing/TapAndHoldInteractionListener.h"

#include "engine/core/Time.h"

namespace Tenvar {

void TapAndHoldInteractionListener::Initialize(AnimationPhasesController* controller,
                                               const AnimationPhaseConfig& config, Callback onComplete,
                                               Callback onFailed, UpdateHandler onUpdate) {
    InteractionListener::Initialize(controller, config, std::move(onComplete), std::move(onFailed),
                                    std::move(onUpdate));
    if (const auto* refs = dynamic_cast<const TapAndHoldAnimationPhaseReferences*>(Config()._references.Get()))
        _holdAnimatorSpeed = refs->_holdAnimatorSpeed;
}

void TapAndHoldInteractionListener::OnInteraction() {
    if (HasReported()) return;
    _holding = true;
    PlayInteractionBeginClip();
    SetAnimatorsSpeed(_holdAnimatorSpeed);
}

void TapAndHoldInteractionListener::OnInteractionCancelled() {
    if (HasReported()) return;
    // The progress is kept, so the next hold continues from here.
    _holding = false;
    // Always still: a release must never leave the landing running without the hold.
    SetAnimatorsSpeed(0.0f);
}

void TapAndHoldInteractionListener::Tick() {
    if (_holding) {
        // Tested before adding, so the frame that reaches 1 still sends its update, possibly
        // slightly above 1, and completion follows on the next held tick. A release in between
        // delays it until the next hold.
        if (_interactionProgress >= 1.0f) {
            InteractionComplete();
            return;
        }
        _interactionProgress += Rv::Time::DeltaTime() * kProgressSpeed;
    }
    SendUpdateEvent(InteractionListenerUpdateArgs{_interactionProgress});
}

}  // namespace Tenvar
