/*
 * Drives one timed interaction from setup to its single outcome. Initialize copies the phase's
 * settings and starts the countdown; from then on Update advances the countdown first and runs the
 * derived class's Tick after it, which is where progress grows and InteractionComplete gets
 * called. Success and failure both clean up through Terminate and end in Report, which fires one
 * of the two callbacks. The _reported flag ties these together: once set, Update, both endings and
 * the cleanup in OnDestroy do nothing more.
 */
#include "experiences/mars_landing/InteractionListener.h"

#include "engine/core/Time.h"
#include "experiences/mars_landing/AnimationPhasesController.h"

namespace Tenvar {

float ProgressOf(const InteractionUpdate& update) noexcept {
    // The lambda is compiled for each alternative of the variant, so a new update kind needs its
    // own InteractionProgress field or this won't build.
    return std::visit([](const auto& args) { return args.InteractionProgress; }, update);
}

void InteractionListener::Initialize(AnimationPhasesController* controller, const AnimationPhaseConfig& config,
                                     Callback onComplete, Callback onFailed, UpdateHandler onUpdate) {
    _controller = Rv::Ref<AnimationPhasesController>(controller);
    _config = config;
    _onInteractionComplete = std::move(onComplete);
    _onInteractionFailed = std::move(onFailed);
    if (onUpdate) _onInteractionUpdateEvent.Subscribe(std::move(onUpdate), *this);
    if (const AnimationPhaseReferences* refs = _config._references.Get()) {
        if (MaterialHighlight* highlight = refs->GetMaterialHighlight()) {
            _materialHighlight = Rv::Ref<MaterialHighlight>(highlight);
            highlight->EnablePulseHighlight();
        }
        // Exactly -1 means no override. Any other value is taken as it is: with 0 the first Update
        // fails the interaction before a single Tick.
        if (refs->StartTimeToFailOverride() != -1.0f) _startTimeToFail = refs->StartTimeToFailOverride();
        if (!refs->InteractionBeginClipName().empty()) _interactionBeginAudio = refs->InteractionBeginClipName();
        if (!refs->InteractionCompleteClipName().empty())
            _interactionCompleteAudio = refs->InteractionCompleteClipName();
        if (!refs->PhaseInitClipName().empty() && controller)
            (void)controller->PlayOnMainAudiosource(refs->PhaseInitClipName());
    }
    StartFailCountdown();
}

AnimationPhasesController* InteractionListener::Controller() const noexcept { return _controller.Get(); }

// Begins again from the full limit; time spent before a StopFailCountdown is not carried over.
void InteractionListener::StartFailCountdown() {
    _countdownRunning = true;
    _countdownTime = 0.0f;
    _normalizedTimeToFail = 1.0f;
}

void InteractionListener::StopFailCountdown() { _countdownRunning = false; }

void InteractionListener::Update() {
    if (_reported) return;
    if (_countdownRunning) {
        // Failure comes one frame after the limit is passed. With a limit of 10, a step from 9.99
        // to 10.01 clamps the time left to 0 but still runs Tick, which can complete the
        // interaction; the next Update fails it.
        if (_countdownTime < _startTimeToFail) {
            _countdownTime += Rv::Time::DeltaTime();
            _normalizedTimeToFail = _startTimeToFail > 0.0f ? 1.0f - _countdownTime / _startTimeToFail : 0.0f;
            if (_normalizedTimeToFail < 0.0f) _normalizedTimeToFail = 0.0f;
        } else {
            _normalizedTimeToFail = 0.0f;
            _countdownRunning = false;
            InteractionFailed();
            return;
        }
    }
    Tick();
}

void InteractionListener::InteractionComplete() {
    if (_reported) return;
    // Cleanup, highlight and clip come before Report because the callback may destroy this object,
    // and no member may be touched after that.
    Terminate();
    if (MaterialHighlight* h = _materialHighlight.Get()) h->DisablePulseHighlight();
    if (!_interactionCompleteAudio.empty())
        if (AnimationPhasesController* c = _controller.Get()) (void)c->PlayOnMainAudiosource(_interactionCompleteAudio);
    Report(true);
}

void InteractionListener::InteractionFailed() {
    if (_reported) return;
    Terminate();
    if (MaterialHighlight* h = _materialHighlight.Get()) h->DisablePulseHighlight();
    Report(false);
}

void InteractionListener::Report(bool success) {
    // Set before the callback runs, so an OnDestroy triggered from inside it doesn't terminate a
    // second time.
    _reported = true;
    _countdownRunning = false;
    // Taken out first: the callee destroys this listener.
    Callback callback = success ? std::move(_onInteractionComplete) : std::move(_onInteractionFailed);
    _onInteractionComplete = nullptr;
    _onInteractionFailed = nullptr;
    if (callback) callback();
}

void InteractionListener::SendUpdateEvent(const InteractionUpdate& args) {
    if (_onInteractionUpdateEvent.HasSubscribers()) _onInteractionUpdateEvent.Raise(args);
}

void InteractionListener::PlayInteractionBeginClip() {
    if (_interactionBeginAudio.empty() || _beginAudioStarted) return;
    // Set even if the controller is gone, so the clip is tried once however often a Tick asks for
    // it.
    _beginAudioStarted = true;
    if (AnimationPhasesController* c = _controller.Get())
        _interactionBeginAudiosource = c->PlayOnMainAudiosource(_interactionBeginAudio);
}

void InteractionListener::SetAnimatorsSpeed(float speed) const {
    if (AnimationPhasesController* c = _controller.Get()) c->SetAnimatorsSpeed(speed);
}

// A listener destroyed before its report still cleans up, but calls neither callback.
void InteractionListener::OnDestroy() {
    if (!_reported) Terminate();
    if (MaterialHighlight* h = _materialHighlight.Get())
        if (!_reported) h->DisablePulseHighlight();
}

}  // namespace Tenvar
