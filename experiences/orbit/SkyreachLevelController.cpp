/*
 * Runs the flight from placement to outcome. OnARPlaced readies the craft and LaunchRoutine
 * launches it a frame later; after that the first of a crash or a full orbit sets _hasOutcome and
 * decides the flight. A delay later FinishOutcome reports the result through onGameSuccess or
 * onGameFailed, or holds it back until a running share completes. A restart or a new placement
 * clears the outcome, and the CLOSED state bars launches, burns, outcomes and restarts.
 */
#include "experiences/orbit/SkyreachLevelController.h"

#include "core/app/AppManager.h"
#include "core/routines/BehaviourExtensions.h"
#include "core/save/RedvaleSaveManager.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "experiences/orbit/ISkyreachRecorder.h"
#include "experiences/orbit/MoonBehaviour.h"
#include "experiences/orbit/SatelliteControler.h"
#include "experiences/orbit/SatelliteView.h"
#include "experiences/orbit/VictoryAreaBehaviour.h"

namespace Tenvar {

using Extensions::BehaviourExtensions;

void SkyreachLevelController::Initialize() {
    ARLevelController::Initialize();
    // The placement reaches us through OnARPlaced, which the base subscribes to.
    if (SatelliteView* view = _satelliteView.Get()) {
        _fuelRunOutConnection = view->onFuelRunOut.Subscribe([] {}, *this);
        _destroyedConnection =
            view->onSatelliteDestoryed.Subscribe([this](int cause) { OnSatelliteDestroyed(cause); }, *this);
        _separationConnection =
            view->onStageSeparationDone.Subscribe([this] { OnStageSeparationDone(); }, *this);
    } else {
        Rv::Debug::LogWarning("[Skyreach] no satellite view");
    }
    // A missing Moon or satellite view is only logged, so the methods below test both references
    // again before use.
    if (MoonBehaviour* moon = _moonBehaviour.Get())
        _fullOrbitConnection = moon->onMoonFullOrbitDone.Subscribe([this] { OnFullOrbitDone(); }, *this);
    else
        Rv::Debug::LogWarning("[Skyreach] no moon");
}

void SkyreachLevelController::BeforeCloseLevel() {
    // Events are cut and CLOSED is set before the craft is deinitialised, so nothing raised during
    // the teardown can start a new outcome.
    Disconnect();
    StopPendingOutcome();
    StopRoutine(_launchRoutine);
    SetState(LevelState::CLOSED);
    if (SatelliteView* view = _satelliteView.Get()) view->DeinitialiseSatellite();
    ARLevelController::BeforeCloseLevel();
}

void SkyreachLevelController::Disconnect() {
    _fuelRunOutConnection.Disconnect();
    _destroyedConnection.Disconnect();
    _separationConnection.Disconnect();
    _fullOrbitConnection.Disconnect();
    _shareConnection.Disconnect();
}

void SkyreachLevelController::OnARPlaced() {
    if (State() != LevelState::CLOSED) {
        if (SatelliteView* view = _satelliteView.Get()) {
            // Initialising takes the craft's start pose from where it stands, so only once.
            const SatelliteControler* craft = view->Controler();
            if (!craft || !craft->IsInitialised()) view->InitialiseSatellite();
        }
        StopPendingOutcome();
        // Placing the scene again begins a new flight, so the old flight's outcome must not block
        // the next one.
        _hasOutcome = false;
        SetState(LevelState::PROGRESS);
        Rv::Debug::Log("[Skyreach] Placed");
        // Placing shows the stage in this very frame; a craft launched before its first frame
        // would fly its first physics step without gravity, off the circular orbit.
        StopRoutine(_launchRoutine);
        // A launch still waiting from an earlier placement was stopped just above, so the craft is
        // launched once.
        _launchRoutine = StartRoutine(LaunchRoutine(Rv::Ref<SkyreachLevelController>(this)));
    }
    // Called last, and also when closed, so that listeners to the placement, such as the view's
    // fuel bar, find the craft already initialised.
    ARLevelController::OnARPlaced();
}

Rv::Routine SkyreachLevelController::LaunchRoutine(Rv::Ref<SkyreachLevelController> self) {
    co_await Rv::WaitForNextFrame{};
    // The level may be destroyed during the wait, so the reference is tested before use.
    if (self) self->Launch();
}

void SkyreachLevelController::Launch() {
    if (State() == LevelState::CLOSED) return;
    // The first launch takes the same path as a replay: RestartSatellite puts the craft at its
    // start and launches it.
    if (SatelliteView* view = _satelliteView.Get()) view->RestartSatellite();
    Rv::Debug::Log("[Skyreach] Craft launched");
}

int SkyreachLevelController::AccelerateBtnDown() {
    if (State() == LevelState::CLOSED) return SatelliteView::CraftDead;
    // The ring's count holds whatever the craft answers; the release starts it afresh.
    if (MoonBehaviour* moon = _moonBehaviour.Get())
        if (VictoryAreaBehaviour* area = moon->VictoryArea()) area->Hold(true);
    SatelliteView* view = _satelliteView.Get();
    const SatelliteControler* craft = view ? view->Controler() : nullptr;
    // No view, no controller and a craft not yet initialised all give -1, the same answer as a
    // dead craft, so the caller starts no fuel routine.
    if (!craft || !craft->IsInitialised()) return SatelliteView::CraftDead;
    return view->AccelerateBtnDown();
}

void SkyreachLevelController::AccelerateBtnUp() {
    // Unlike the press, the release checks no state: after a crash or a close the hold and the
    // engine must still be let go.
    if (MoonBehaviour* moon = _moonBehaviour.Get())
        if (VictoryAreaBehaviour* area = moon->VictoryArea()) area->Hold(false);
    if (SatelliteView* view = _satelliteView.Get()) view->AccelerateBtnUp();
}

bool SkyreachLevelController::CanSeparate() const {
    // The outcome is tested apart from the craft's death because after a full orbit the craft is
    // still alive, yet the flight is over.
    if (State() == LevelState::CLOSED || _hasOutcome) return false;
    const SatelliteView* view = _satelliteView.Get();
    const SatelliteControler* craft = view ? view->Controler() : nullptr;
    return craft && craft->IsInitialised() && !craft->IsDeath() && !craft->IsSeparated();
}

bool SkyreachLevelController::StageSeparationBtn() {
    // A dead or crashed craft keeps its stage: separating it would animate wreckage.
    if (!CanSeparate()) return false;
    // CanSeparate is true only with a view present, so no further null test is needed.
    return _satelliteView->StageSeparationBtn();
}

float SkyreachLevelController::GetCurrentFuelLevel() const {
    SatelliteView* view = _satelliteView.Get();
    const float level = view ? view->GetCurrentFuelLevel() : 0.0f;
    // The bar takes 0..1; a model without fuel must not hand it a non-number.
    if (!(level >= 0.0f)) return 0.0f;
    // The test above is negated because any comparison with NaN is false: 0.0f / 0.0f returns 0
    // there, while `level < 0.0f` would let it through. Here 1.2 becomes 1.
    return level > 1.0f ? 1.0f : level;
}

void SkyreachLevelController::OnSatelliteDestroyed(int cause) {
    if (State() == LevelState::CLOSED) return;
    if (_hasOutcome) {
        Rv::Debug::Log(Rv::Str("[Skyreach] Flight already decided, crash ", cause, " ignored"));
        return;
    }
    // Set at once, not after the delay, so that a full orbit completed within the next 2 seconds
    // cannot replace the failure.
    _hasOutcome = true;
    SetState(LevelState::FAILED);
    // Kept because the report comes later, after the delay and perhaps a share.
    _failureCause = cause;
    Rv::Debug::Log(Rv::Str("[Skyreach] Craft destroyed, cause ", cause));
    BehaviourExtensions::KillRoutine(*this, _gameFailed);
    _gameFailed = BehaviourExtensions::Delay(*this, FailureDelay, [this] { FinishOutcome(true); });
}

void SkyreachLevelController::OnFullOrbitDone() {
    if (State() == LevelState::CLOSED) return;
    if (_hasOutcome) {
        Rv::Debug::Log("[Skyreach] Flight already decided, full orbit ignored");
        return;
    }
    // From here a crash within the 1 second before the success report is ignored.
    _hasOutcome = true;
    SetState(LevelState::COMPLETE);
    Rv::Debug::Log("[Skyreach] Full orbit done");
    BehaviourExtensions::KillRoutine(*this, _gameSuccess);
    _gameSuccess = BehaviourExtensions::Delay(*this, SuccessDelay, [this] { FinishOutcome(false); });
}

void SkyreachLevelController::FinishOutcome(bool failed) {
    if (recorder && recorder->IsRecordingOrSharing()) {
        _waitingForShare = true;
        // The `failed` argument is not stored: OnShareComplete tells the result from the state and
        // _failureCause, both set when the flight was decided.
        _shareConnection = recorder->OnShareComplete().Subscribe([this] { OnShareComplete(); }, *this);
    } else if (failed) {
        DispatchFailure(_failureCause);
    } else {
        onGameSuccess.Raise();
    }
    // Runs even when the result itself is still waiting for the share.
    OnGameplayFinished();
}

void SkyreachLevelController::OnShareComplete() {
    // Disconnecting and clearing the flag before the report ensure that one share gives one
    // report.
    _shareConnection.Disconnect();
    if (!_waitingForShare) return;
    _waitingForShare = false;
    if (State() == LevelState::FAILED)
        DispatchFailure(_failureCause);
    else
        onGameSuccess.Raise();
}

// The failure is counted here and not at the crash, so a flight restarted during the delay or the
// share adds nothing to the count.
void SkyreachLevelController::DispatchFailure(int cause) {
    onGameFailed.Raise(cause);
    if (auto* save = Engine::AppManager::Save()) {
        save->UpdateSkyreachFailsCount();
        Rv::Debug::Log(Rv::Str("[Skyreach] SkyreachFailsCount ", save->SkyreachFailsCount()));
    }
}

void SkyreachLevelController::OnStageSeparationDone() {
    onRocketSeparationDone.Raise();
}

// Leaves _hasOutcome alone; placement and restart clear it themselves after calling this.
void SkyreachLevelController::StopPendingOutcome() {
    BehaviourExtensions::KillRoutine(*this, _gameSuccess);
    BehaviourExtensions::KillRoutine(*this, _gameFailed);
    // A share finishing after the restart belongs to the old flight.
    _shareConnection.Disconnect();
    _waitingForShare = false;
}

void SkyreachLevelController::RestartSkyreachGame() {
    if (State() == LevelState::CLOSED) return;
    StopPendingOutcome();
    // The restart launches the craft itself, so a launch still pending from the placement would
    // send it back to the start a second time.
    StopRoutine(_launchRoutine);
    _hasOutcome = false;
    if (SatelliteView* view = _satelliteView.Get()) {
        const SatelliteControler* craft = view->Controler();
        // An uninitialised craft is left to OnARPlaced, which initialises it at its placed pose.
        if (craft && craft->IsInitialised()) view->RestartSatellite();
    }
    if (MoonBehaviour* moon = _moonBehaviour.Get()) moon->Restart();
    Rv::Debug::Log("[Skyreach] Game restarted");
    // Raised after the craft and the Moon are reset, because the view reads the fuel and
    // CanSeparate in its handler.
    onGameRestart.Raise();
    const auto* save = Engine::AppManager::Save();
    // Tips begin at a count of 2: after one counted failure a restart shows none, after the second
    // it does.
    if (save && save->SkyreachFailsCount() > 1) {
        Rv::Debug::Log("[Skyreach] ShowTips");
        if (showTips) showTips();
    }
}

void SkyreachLevelController::OnGameplayReset() {
    ARLevelController::OnGameplayReset();
    // RestartSkyreachGame also does this, but returns early on a closed level; calling it here
    // cancels the pending outcome in that case too.
    StopPendingOutcome();
    RestartSkyreachGame();
}

}  // namespace Tenvar
