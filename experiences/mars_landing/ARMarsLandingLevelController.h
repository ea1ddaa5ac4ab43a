#pragma once
// The Mars landing's level: the user picks a landing, its phases controller runs it, and this
// level turns the outcome into success or failure (with the result delay, analytics and the
// save's fail counter) and replays it without reloading the scene.
#include <functional>
#include <memory>

#include "ar/ARLevelController.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace Rv {
class AudioSource;
}

namespace Tenvar {

class AnimationPhasesController;
class ISkyreachRecorder;
class InteractionListener;
class MarsLander;
class MarsSurfaceScroller;

class ARMarsLandingLevelController final : public ARLevelController {
public:
    static constexpr float kSuccessDelay = 1.0f;
    static constexpr float kFailureDelay = 0.1f;

    Rv::Event<> OnGameSuccess;
    Rv::Event<> OnGameFailed;
    Rv::Event<> OnGameSuccessDelayed;
    Rv::Event<> OnGameFailedDelayed;
    Rv::Event<> OnGameReset;
    Rv::Event<InteractionListener*> onPhaseCompleted;
    Rv::Event<InteractionListener*> onInteractionCompleted;
    Rv::Event<InteractionListener*> onInteractionFailed;

    // Scene data.
    Rv::Ref<AnimationPhasesController> _perseverancePhases;
    Rv::Ref<AnimationPhasesController> _opportunityPhases;
    Rv::Ref<MarsLander> _marsLander;         ///< not used here
    Rv::Ref<MarsSurfaceScroller> _surface;   ///< not used here
    Rv::Ref<Rv::AudioSource> _secondAudioSource;  ///< the lander's crash one-shots play on it
    /// The screen recorder; empty: nothing records and no outcome waits for a share.
    std::shared_ptr<ISkyreachRecorder> recorder;

    [[nodiscard]] AnimationPhasesController* CurrentAnimationPhases() const noexcept;
    [[nodiscard]] Rv::AudioSource* SecondAudioSource() const noexcept { return _secondAudioSource.Get(); }
    [[nodiscard]] bool IsRecordingOrSharing() const;
    [[nodiscard]] bool IsResultPending() const noexcept { return _resultRoutine.IsRunning() || _waitingForShare; }

    void StartPerseveranceAnimation();
    void StartOpportunityAnimation();
    void OnGameplayReset() override;
    void OnBackButtonPressed();

protected:
    void Initialize() override;
    void BeforeCloseLevel() override;
    void OnGameplayFinished() override;

private:
    void StartLanding(const Rv::Ref<AnimationPhasesController>& phases);
    void TerminateCurrentLanding();
    void OnPhasesFinished();
    void OnLanderDestroyed();
    void FinishResult(bool failed);
    void OnShareComplete();
    void RaiseDelayed(bool failed);
    void StopResult();

    Rv::Ref<AnimationPhasesController> _currentAnimationPhases;
    Rv::RoutineHandle _resultRoutine;
    bool _hasOutcome = false;
    bool _waitingForShare = false;
    Rv::ScopedConnection _phaseConnection;
    Rv::ScopedConnection _completeConnection;
    Rv::ScopedConnection _failedConnection;
    Rv::ScopedConnection _finishedConnection;
    Rv::ScopedConnection _destroyedConnection;
    Rv::ScopedConnection _shareConnection;
};

}  // namespace Tenvar
