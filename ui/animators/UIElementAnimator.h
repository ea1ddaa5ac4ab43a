#pragma once
// Drives a UI element's fade in and out over a fixed real-time duration, reporting progress 0..1
// each frame and blocking UI input while it runs. Subclasses turn the progress into a visual change.
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"

class UIElementAnimator : public Rv::Component {
public:
    using Action = std::function<void()>;
    using FloatAction = std::function<void(float)>;
    enum class State { Idle = 0, FadingIn = 1, FadingOut = 2 };

    static constexpr float DefaultFadeInDuration = 0.5f;
    static constexpr float DefaultFadeOutDuration = 0.3f;

    // Only the two update events are raised; the others exist for scene bindings.
    Rv::Event<> onFadeInBegin;
    Rv::Event<float> onFadeInUpdate;
    Rv::Event<> onFadeInFinished;
    Rv::Event<> onFadeOutBegin;
    Rv::Event<float> onFadeOutUpdate;
    Rv::Event<> onFadeOutFinished;

    bool _disableInput = true;  ///< scene data: block the UI event system while fading

    virtual void Initialize();
    virtual void Show(Action completeCallback);
    virtual void FadeIn(Action completeCallback);
    virtual void OnFadeInUpdate(float t);
    virtual void FadeInComplete(Action completeCallback);
    virtual void Hide(Action completeCallback);
    virtual void FadeOut(Action completeCallback);
    virtual void OnFadeOutUpdate(float t);
    virtual void FadeOutComplete(Action completeCallback);
    virtual void OnOrientationChange() {}

    void ResetCurrentRoutine() noexcept;
    void DisableInput();
    void EnableInput();
    /// Runs in real time (fades play while the game is paused): `onUpdate((now - start) /
    /// duration)` at each end of frame while below 1, then `onUpdate(1)` and `onComplete`.
    Rv::RoutineHandle TickForRoutine(float duration, FloatAction onUpdate, Action onComplete);

    [[nodiscard]] State CurrentState() const noexcept { return _state; }
    [[nodiscard]] bool IsAnimatorInitialized() const noexcept { return _isInitialized; }
    [[nodiscard]] float FadeInDuration() const noexcept { return _fadeInDuration; }
    [[nodiscard]] float FadeOutDuration() const noexcept { return _fadeOutDuration; }

protected:
    void OnDisable() override;

    float _fadeInDuration = DefaultFadeInDuration;
    float _fadeOutDuration = DefaultFadeOutDuration;

private:
    bool _isInitialized = false;
    State _state = State::Idle;
    Rv::RoutineHandle _currentRoutine;
    Rv::Ref<Rv::EventSystem> _eventSystem;
    std::optional<Rv::EventSystem::InputBlock> _inputBlock;  // at most one per animator
};
