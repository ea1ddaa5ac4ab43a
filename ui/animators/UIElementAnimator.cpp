/*
 * Runs timed fades in and out. Show and Hide start a fade, or complete directly when its duration
 * is not above zero. A fade is a RealTimeTick routine whose callbacks lead back into the virtual
 * update and complete methods, where subclasses can step in. _currentRoutine holds the running
 * fade, and starting another stops it, so the replaced fade's completion callback does not run.
 * The input block is taken as a fade starts and given back on completion or disable.
 */
#include "ui/animators/UIElementAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

Rv::Routine RealTimeTick(float duration, UIElementAnimator::FloatAction onUpdate, UIElementAnimator::Action onComplete) {
    const double start = Rv::Time::RealtimeSinceStartup();
    for (;;) {
        const double now = Rv::Time::RealtimeSinceStartup();
        // Progress comes from elapsed time, not a frame count: 0.2 s into a 0.5 s fade reports
        // 0.4. Testing the end first also means a zero duration never reaches the division.
        if (now >= start + duration) break;
        if (onUpdate) onUpdate(static_cast<float>((now - start) / duration));
        co_await Rv::WaitForEndOfFrame{};
    }
    if (onUpdate) onUpdate(1.0f);  // the last update of every fade is exactly 1
    if (onComplete) onComplete();
}

}  // namespace

void UIElementAnimator::Initialize() {
    _eventSystem = Rv::Ref<Rv::EventSystem>(Rv::EventSystem::Current());
    _isInitialized = true;
    // Both durations are overwritten here, so a subclass with its own values must set them after
    // this call.
    _fadeInDuration = DefaultFadeInDuration;
    _fadeOutDuration = DefaultFadeOutDuration;
}

void UIElementAnimator::Show(Action completeCallback) {
    if (!_isInitialized) Initialize();
    if (_fadeInDuration > 0.0f)
        FadeIn(std::move(completeCallback));
    else
        FadeInComplete(std::move(completeCallback));
}

void UIElementAnimator::Hide(Action completeCallback) {
    if (!_isInitialized) FadeOutComplete(nullptr);
    if (_fadeOutDuration > 0.0f)
        FadeOut(std::move(completeCallback));
    else
        FadeOutComplete(std::move(completeCallback));
}

void UIElementAnimator::FadeIn(Action completeCallback) {
    _state = State::FadingIn;
    DisableInput();
    ResetCurrentRoutine();
    const Rv::Ref<UIElementAnimator> self(this);
    // The caller's callback travels through the routine into FadeInComplete, so it runs only after
    // the state is Idle again.
    _currentRoutine = TickForRoutine(
        _fadeInDuration, [self](float t) { if (self) self->OnFadeInUpdate(t); },
        [self, cb = std::move(completeCallback)]() mutable { if (self) self->FadeInComplete(std::move(cb)); });
}

void UIElementAnimator::FadeOut(Action completeCallback) {
    ResetCurrentRoutine();
    if (!IsActiveAndEnabled()) {
        // An inactive animator cannot run a routine: the fade completes at once.
        if (completeCallback) completeCallback();
        return;
    }
    _state = State::FadingOut;
    DisableInput();
    const Rv::Ref<UIElementAnimator> self(this);
    _currentRoutine = TickForRoutine(
        _fadeOutDuration, [self](float t) { if (self) self->OnFadeOutUpdate(t); },
        [self, cb = std::move(completeCallback)]() mutable { if (self) self->FadeOutComplete(std::move(cb)); });
}

void UIElementAnimator::OnFadeInUpdate(float t) {
    onFadeInUpdate.Raise(t);
    // Asked again on each update: a block already held makes this return at once, while an event
    // system that appeared after the fade began still gets blocked.
    DisableInput();
}

void UIElementAnimator::OnFadeOutUpdate(float t) {
    onFadeOutUpdate.Raise(t);
    DisableInput();
}

void UIElementAnimator::FadeInComplete(Action completeCallback) {
    _state = State::Idle;
    // The handle is dropped before the callback runs, so a callback that starts another fade does
    // not stop the routine it is running in.
    _currentRoutine.Reset();
    EnableInput();
    if (completeCallback) completeCallback();
}

void UIElementAnimator::FadeOutComplete(Action completeCallback) {
    _state = State::Idle;
    _currentRoutine.Reset();
    EnableInput();
    if (completeCallback) completeCallback();
}

void UIElementAnimator::ResetCurrentRoutine() noexcept {
    if (_currentRoutine) StopRoutine(_currentRoutine);
    _currentRoutine.Reset();
}

void UIElementAnimator::DisableInput() {
    if (!_disableInput || _inputBlock) return;
    // The current event system is preferred; the remembered one serves only when none is current.
    Rv::EventSystem* events = Rv::EventSystem::Current();
    if (!events) events = _eventSystem.Get();
    if (!events) return;
    _eventSystem = Rv::Ref<Rv::EventSystem>(events);
    _inputBlock.emplace(events->BlockInput());
}

void UIElementAnimator::EnableInput() {
    if (!_disableInput) return;
    _inputBlock.reset();
}

Rv::RoutineHandle UIElementAnimator::TickForRoutine(float duration, FloatAction onUpdate, Action onComplete) {
    return StartRoutine(RealTimeTick(duration, std::move(onUpdate), std::move(onComplete)));
}

void UIElementAnimator::OnDisable() {
    if (!_isInitialized) return;
    _state = State::Idle;
    _currentRoutine.Reset();
    // Ends every routine on this component, including those started directly through
    // TickForRoutine; their completion callbacks do not run.
    StopAllRoutines();
    // An animator switched off mid-fade gives its block back, so the UI never stays dead.
    _inputBlock.reset();
}
