/*
 * Turns taps into progress for a phase: Initialize subscribes to the global tap input, OnTap
 * pushes the pulse, and Tick steps it until it completes, sending an update otherwise.
 */
#include "experiences/mars_landing/TapInteractionListener.h"

#include "core/app/AppManager.h"
#include "engine/core/Time.h"
#include "input/GlobalInput.h"

namespace Tenvar {

void TapInteractionListener::Initialize(AnimationPhasesController* controller, const AnimationPhaseConfig& config,
                                        Callback onComplete, Callback onFailed, UpdateHandler onUpdate) {
    InteractionListener::Initialize(controller, config, std::move(onComplete), std::move(onFailed),
                                    std::move(onUpdate));
    // A phase of another type gets no subscription, nor does one without an input object.
    if (Type() == InteractionType::TAP)
        if (GlobalInput* input = Engine::AppManager::Input())
            _tapConnection = input->onTap.Subscribe([this](glm::vec2) { OnTap(); }, *this);
}

void TapInteractionListener::OnTap() {
    // Once the outcome is reported, further taps no longer move the progress.
    if (!HasReported()) _pulse.Push(_interactionProgress);
}

void TapInteractionListener::Tick() {
    if (_pulse.Step(_interactionProgress, Rv::Time::DeltaTime(), kProgressSpeed)) {
        // Returning here keeps the finishing tick from also sending an update.
        InteractionComplete();
        return;
    }
    SendUpdateEvent(InteractionListenerUpdateArgs{_interactionProgress});
}

}  // namespace Tenvar
