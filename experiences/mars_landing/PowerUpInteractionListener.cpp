/*
 * Integrates a slider value into progress once per tick, passes it on to the lander's engines and
 * the update event, and completes the phase at 1.
 */
#include "experiences/mars_landing/PowerUpInteractionListener.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "experiences/mars_landing/MarsLander.h"

namespace Tenvar {

void PowerUpInteractionListener::Initialize(AnimationPhasesController* controller, const AnimationPhaseConfig& config,
                                            Callback onComplete, Callback onFailed, UpdateHandler onUpdate) {
    InteractionListener::Initialize(controller, config, std::move(onComplete), std::move(onFailed),
                                    std::move(onUpdate));
    // With references of another type `_lander` stays as it was; the progress itself does not need
    // a lander.
    if (const auto* refs = dynamic_cast<const EngineSetupPhaseReferences*>(Config()._references.Get()))
        _lander = refs->_lander;
}

void PowerUpInteractionListener::Tick() {
    const float dt = Rv::Time::DeltaTime();
    const float s = _sliderValue;
    if (s > 0.5f) {
        // The slider counts twice, so the rate is 0.8 × s² per second: 1.0 fills the bar in 1.25
        // s, 0.6 in about 3.5 s.
        _interactionProgress += s * (dt * 0.8f * s);
        // The step above can pass 1 and the clamp comes later, so the value is capped here.
        if (MarsLander* lander = _lander.Get()) lander->EnableEngineTrust(std::min(_interactionProgress, 1.0f));
    } else if (_interactionProgress > 0.0f) {
        _interactionProgress -= dt * 0.1f;
    }
    _interactionProgress = std::clamp(_interactionProgress, 0.0f, 1.0f);
    SendUpdateEvent(InteractionListenerUpdateArgs{_interactionProgress});
    if (_interactionProgress >= 1.0f) InteractionComplete();
}

void PowerUpInteractionListener::InteractionComplete() {
    if (MarsLander* lander = _lander.Get()) lander->FadeOutEngineSound(0.1f);
    InteractionListener::InteractionComplete();
}

}  // namespace Tenvar
