/*
 * Runs a hold-the-button task in steps. The two input methods only set flags; Tick turns them into
 * a thrust value, compares it with the current band and moves the progress. A full progress bar
 * calls StepComplete, which either opens a timed transition to the next band or ends the
 * interaction.
 */
#include "experiences/mars_landing/EngineSetupInteractionListener.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "experiences/mars_landing/MarsLander.h"

namespace Tenvar {

void EngineSetupInteractionListener::Initialize(AnimationPhasesController* controller,
                                                const AnimationPhaseConfig& config, Callback onComplete,
                                                Callback onFailed, UpdateHandler onUpdate) {
    InteractionListener::Initialize(controller, config, std::move(onComplete), std::move(onFailed),
                                    std::move(onUpdate));
    // Without references of this type the band stays (0, 0), and the strict comparison in Tick can
    // then never let progress rise.
    if (const auto* refs = dynamic_cast<const EngineSetupPhaseReferences*>(Config()._references.Get())) {
        _stepRanges = refs->_stepRanges;
        _lander = refs->_lander;
    }
    _currentRange = _stepRanges.empty() ? glm::vec2(0.0f) : _stepRanges[0];
}

void EngineSetupInteractionListener::OnInteraction() {
    if (HasReported()) return;
    _isTouch = true;
    _thrustRunning = true;
}

void EngineSetupInteractionListener::OnInteractionCancelled() { _isTouch = false; }

void EngineSetupInteractionListener::SetEngines(float force) {
    if (MarsLander* lander = _lander.Get()) lander->EnableEngineTrust(force);
}

void EngineSetupInteractionListener::Tick() {
    const float dt = Rv::Time::DeltaTime();
    if (_thrustRunning) {
        if (_isTouch) {
            // From 0 to full takes 2 seconds of holding at 0.5 per second; falling back takes 10
            // seconds at 0.1.
            _thrustValue = std::clamp(_thrustValue + dt * kThrustRise, 0.0f, 1.0f);
        } else if (_thrustValue > 0.0f) {
            _thrustValue -= dt * kThrustFall;
        }
        if (!_isTouch && _thrustValue <= 0.0f) {
            _thrustValue = 0.0f;
            _thrustRunning = false;
        }
    }
    if (_stepChangeInProgress) {
        _stepChangeTime += dt;
        if (_stepChangeTime >= kStepChangeSeconds) {
            // The new band takes effect only now, once the landing has played on and is frozen
            // again.
            _currentRange = _stepRanges[static_cast<size_t>(_currentStep)];
            SetAnimatorsSpeed(0.0f);
            _stepChangeInProgress = false;
            onStepBegin.Raise(_currentStep);
        }
        SendUpdateEvent(EngineSetupInteractionListenerUpdateArgs{_interactionProgress, _thrustValue, _currentRange});
        return;
    }
    // Both limits are exclusive. Inside the band progress fills in 2 seconds; outside it drains at
    // the same rate and stops at 0.
    if (_currentRange.x < _thrustValue && _thrustValue < _currentRange.y) {
        _interactionProgress += dt * kProgressSpeed;
        SetEngines(kEngineForce);
    } else {
        _interactionProgress = std::clamp(_interactionProgress - dt * kProgressSpeed, 0.0f, 1.0f);
        SetEngines(0.0f);
    }
    SendUpdateEvent(EngineSetupInteractionListenerUpdateArgs{_interactionProgress, _thrustValue, _currentRange});
    if (_interactionProgress >= 1.0f) StepComplete();
}

void EngineSetupInteractionListener::StepComplete() {
    // A button still held must be pressed again for thrust to rise, while the thrust reached so
    // far carries over and sinks.
    _isTouch = false;
    _interactionProgress = 0.0f;
    const int previous = _currentStep;
    ++_currentStep;
    // The last step completes the interaction without raising onStepComplete.
    if (static_cast<size_t>(_currentStep) >= _stepRanges.size()) {
        InteractionComplete();
        return;
    }
    onStepComplete.Raise(previous);
    _stepChangeInProgress = true;
    _stepChangeTime = 0.0f;
    SetAnimatorsSpeed(1.0f);
    _currentRange = glm::vec2(0.0f);
}

void EngineSetupInteractionListener::InteractionComplete() {
    // The engines are left running after success, and switched off after failure.
    SetEngines(kEngineForce);
    InteractionListener::InteractionComplete();
}

void EngineSetupInteractionListener::InteractionFailed() {
    SetEngines(0.0f);
    InteractionListener::InteractionFailed();
}

}  // namespace Tenvar
