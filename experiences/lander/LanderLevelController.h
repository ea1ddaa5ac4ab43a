#pragma once
// The lander game's level: prepares the lander once the AR scene is placed, launches it, drives
// the engine sounds from the thrust controls, turns touchdowns into one outcome per flight with
// its dialog after a delay, restarts on request and counts failures in the save.
#include <functional>

#include "ar/ARLevelController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "experiences/lander/ILanderGameEvents.h"

namespace Tenvar {

class LanderController;

class LanderLevelController final : public ARLevelController, public ILanderGameEvents {
public:
    Rv::Event<> OnGamePrepare;
    Rv::Event<> OnGameRestart;
    Rv::Event<> OnGameStarted;
    Rv::Event<> OnGameSuccess;
    Rv::Event<> OnGameFailed;
    Rv::Event<> OnGameSuccessDelayed;
    Rv::Event<> OnGameFailedDelayed;

    // Scene data.
    Rv::Ref<LanderController> _landerController;
    /// Scaled seconds from the touchdown to the outcome dialog.
    float _outcomeDelay = 5.0f;

    /// Hooks to the recorder; empty ones mean "not there" (nothing recording). The subscription
    /// is held by the level and dropped on restart and close.
    std::function<bool()> isRecordingOrSharing;
    std::function<Rv::Connection(std::function<void()>)> subscribeShareComplete;

    /// Failures counted in the save before the tips show at every restart.
    static constexpr int kTipsAfterFails = 1;

    void PrepareGame();
    /// Launches from `INIT`; ignored in any other state.
    void StartGame();
    void RestartGame();
    void SetTrust(float trust);
    void SetAngularTrust(float trust);
    /// Set the flight model's values without touching the sounds.
    void AddTrust(float trust);
    void AddAngularTrust(float trust);
    /// Current over initial fuel (0 without a lander).
    [[nodiscard]] float GetFuel() const noexcept;

    void OnGameplayReset() override { RestartGame(); }
    [[nodiscard]] Rv::Event<>& GameRestartEvent() noexcept override { return OnGameRestart; }

    [[nodiscard]] LanderController* Lander() const noexcept { return _landerController.Get(); }
    [[nodiscard]] const Rv::AudioSourceHandle& BigEngineAudio() const noexcept { return _bigEngineAudio; }
    [[nodiscard]] const Rv::AudioSourceHandle& SmallEngineAudio() const noexcept { return _smallEngineAudio; }
    [[nodiscard]] const Rv::AudioSourceHandle& SuccessAudio() const noexcept { return _successAudio; }
    [[nodiscard]] bool OutcomePending() const noexcept { return static_cast<bool>(_pendingRoutine); }
    [[nodiscard]] bool WaitsForShare() const noexcept { return _shareCompleteConnection.Connected(); }
    [[nodiscard]] bool ListensForFuelEmpty() const noexcept { return _fuelEmptyConnection.Connected(); }

protected:
    void Initialize() override;
    void OnGameplayFinished() override;
    void BeforeCloseLevel() override;

private:
    void OnMissionSuccess();
    void OnMissionFailed();
    void OnFuelEmpty();
    void OnOutcomeDelayElapsed();
    void OnShareComplete();
    void RaiseDelayedOutcome();
    void StopEngineSounds();
    void StopSuccessSound();
    [[nodiscard]] bool RecorderBusy() const;

    Rv::AudioSourceHandle _bigEngineAudio;
    Rv::AudioSourceHandle _smallEngineAudio;
    Rv::AudioSourceHandle _successAudio;
    Rv::RoutineHandle _pendingRoutine;
    Rv::ScopedConnection _landingSuccessConnection;
    Rv::ScopedConnection _landingFailConnection;
    Rv::ScopedConnection _placedConnection;
    Rv::ScopedConnection _fuelEmptyConnection;
    Rv::ScopedConnection _shareCompleteConnection;
};

}  // namespace Tenvar
