#pragma once
// The orbit game's level: launches the spacecraft once the AR scene is placed, turns the craft's
// crash and the Moon's full orbit into one outcome per flight, restarts the flight and counts
// failures in the save.
#include <functional>
#include <memory>

#include "ar/ARLevelController.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace Tenvar {

class ISkyreachRecorder;
class MoonBehaviour;
class SatelliteView;

class SkyreachLevelController final : public ARLevelController {
public:
    /// Seconds from the outcome to its dialog.
    static constexpr float FailureDelay = 2.0f;
    static constexpr float SuccessDelay = 1.0f;

    Rv::Event<> onGameRestart;
    Rv::Event<> onGameSuccess;
    Rv::Event<int> onGameFailed;  ///< the failure cause: the collider ID of the crash
    Rv::Event<> onRocketSeparationDone;

    // Scene data.
    Rv::Ref<SatelliteView> _satelliteView;
    Rv::Ref<MoonBehaviour> _moonBehaviour;
    /// The screen recorder; empty while recording is not part of the app (nothing waits).
    std::shared_ptr<ISkyreachRecorder> recorder;

    /// 1 burn started, 2 no fuel, -1 craft dead (also before launch and once closed).
    int AccelerateBtnDown();
    void AccelerateBtnUp();
    /// True on the flight's first press while the craft flies.
    bool StageSeparationBtn();
    /// Whether a press of the separation button would separate now.
    [[nodiscard]] bool CanSeparate() const;
    /// 0..1.
    [[nodiscard]] float GetCurrentFuelLevel() const;
    void RestartSkyreachGame();
    void OnGameplayReset() override;
    /// Readies the craft (fuel and start pose) before anyone hears of the placement; the launch
    /// follows on the next frame, once the just-shown stage has had its first frame.
    void OnARPlaced() override;

    [[nodiscard]] int FailureCause() const noexcept { return _failureCause; }
    /// True once this flight has its outcome (until the next restart).
    [[nodiscard]] bool HasOutcome() const noexcept { return _hasOutcome; }
    [[nodiscard]] bool IsOutcomePending() const noexcept {
        return _gameSuccess.IsRunning() || _gameFailed.IsRunning() || _waitingForShare;
    }
    [[nodiscard]] bool IsWaitingForShare() const noexcept { return _waitingForShare; }
    [[nodiscard]] bool IsLaunchPending() const noexcept { return _launchRoutine.IsRunning(); }

protected:
    void Initialize() override;
    void BeforeCloseLevel() override;

private:
    static Rv::Routine LaunchRoutine(Rv::Ref<SkyreachLevelController> self);

    void Launch();
    void OnSatelliteDestroyed(int cause);
    void OnFullOrbitDone();
    void OnStageSeparationDone();
    void OnShareComplete();
    /// After the outcome's delay: waits for a running share, else reports at once.
    void FinishOutcome(bool failed);
    void DispatchFailure(int cause);
    void StopPendingOutcome();
    void Disconnect();

    Rv::RoutineHandle _gameSuccess;
    Rv::RoutineHandle _gameFailed;
    Rv::RoutineHandle _launchRoutine;
    int _failureCause = -1;
    bool _hasOutcome = false;
    bool _waitingForShare = false;
    Rv::ScopedConnection _fuelRunOutConnection;
    Rv::ScopedConnection _destroyedConnection;
    Rv::ScopedConnection _separationConnection;
    Rv::ScopedConnection _fullOrbitConnection;
    Rv::ScopedConnection _shareConnection;
};

}  // namespace Tenvar
