/*
 * Runs one chosen landing at a time and turns its end into a single outcome. StartLanding clears
 * the previous run, starts the chosen phases controller and forwards its events. The first of
 * OnPhasesFinished or OnLanderDestroyed fixes the result in _hasOutcome and schedules
 * FinishResult, which raises the delayed event at once or after a running share. Reset and a new
 * choice both go through StopResult and TerminateCurrentLanding, so no late result or event of an
 * old landing reaches the next one.
 */
#include "experiences/mars_landing/ARMarsLandingLevelController.h"

#include "core/app/AppManager.h"
#include "core/routines/BehaviourExtensions.h"
#include "core/save/RedvaleSaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "experiences/mars_landing/AnimationPhasesController.h"
#include "experiences/orbit/ISkyreachRecorder.h"
#include "services/analytics/AnalyticsController.h"
#include "services/audio/RedvaleAudioManager.h"

namespace Tenvar {

using Extensions::BehaviourExtensions;

namespace {

void LogLanding(AnalyticsEvent type, RoverType rover) {
    if (auto* log = Engine::AppManager::AnalyticsLog())
        log->LogEvent(type, AnalyticsController::parameterSceneName, EnumName(rover));
}

}  // namespace

AnimationPhasesController* ARMarsLandingLevelController::CurrentAnimationPhases() const noexcept {
    return _currentAnimationPhases.Get();
}

bool ARMarsLandingLevelController::IsRecordingOrSharing() const {
    return recorder && recorder->IsRecordingOrSharing();
}

void ARMarsLandingLevelController::Initialize() {
    ARLevelController::Initialize();
    // Both landings stay hidden until the user picks one.
    for (const auto* phases : {&_perseverancePhases, &_opportunityPhases})
        if (AnimationPhasesController* p = phases->Get()) p->GetGameObject().SetActive(false);
}

void ARMarsLandingLevelController::StartPerseveranceAnimation() { StartLanding(_perseverancePhases); }

void ARMarsLandingLevelController::StartOpportunityAnimation() { StartLanding(_opportunityPhases); }

// Ignored on a closed level or with an empty reference. The reference must not be
// _currentAnimationPhases itself: TerminateCurrentLanding empties that field before phases is read
// again below.
void ARMarsLandingLevelController::StartLanding(const Rv::Ref<AnimationPhasesController>& phases) {
    if (State() == LevelState::CLOSED || !phases) return;
    // Choosing again while a landing runs replaces it.
    TerminateCurrentLanding();
    // Cancels a result still pending from the previous landing, which would otherwise be announced
    // during this one.
    StopResult();
    _hasOutcome = false;
    SetState(LevelState::PROGRESS);
    _currentAnimationPhases = phases;
    AnimationPhasesController& p = *phases;
    p.StartAnimation();
    // The controller's events are passed on under this level's own events, so listeners need not
    // know which landing runs. The connections are kept for TerminateCurrentLanding to cut.
    _phaseConnection = p.onPhaseCompleted.Subscribe([this](InteractionListener* l) { onPhaseCompleted.Raise(l); }, *this);
    _completeConnection =
        p.onInteractionCompleted.Subscribe([this](InteractionListener* l) { onInteractionCompleted.Raise(l); }, *this);
    _failedConnection =
        p.onInteractionFailed.Subscribe([this](InteractionListener* l) { onInteractionFailed.Raise(l); }, *this);
    _finishedConnection = p.onPhasesFinished.Subscribe([this] { OnPhasesFinished(); }, *this);
    _destroyedConnection = p.onLanderDestroyAnimationComplete.Subscribe([this] { OnLanderDestroyed(); }, *this);
    Rv::Debug::Log(Rv::Str("[MarsLanding] Landing selected ", EnumName(p.GetRoverType())));
    LogLanding(AnalyticsEvent::landing_selected, p.GetRoverType());
}

void ARMarsLandingLevelController::OnPhasesFinished() {
    // The first outcome wins: a crash reported after a success, or the reverse, is dropped until a
    // new landing or a reset clears the flag.
    if (_hasOutcome || State() == LevelState::CLOSED) return;
    _hasOutcome = true;
    SetState(LevelState::COMPLETE);
    Rv::Debug::Log("[MarsLanding] Landed");
    OnGameSuccess.Raise();
    BehaviourExtensions::KillRoutine(*this, _resultRoutine);
    // OnGameSuccess has gone out already; this timer leads to OnGameSuccessDelayed one second
    // later, or later still if a share is running.
    _resultRoutine = BehaviourExtensions::Delay(*this, kSuccessDelay, [this] { FinishResult(false); });
    if (const AnimationPhasesController* p = _currentAnimationPhases.Get())
        LogLanding(AnalyticsEvent::landing_succeded, p->GetRoverType());
}

void ARMarsLandingLevelController::OnLanderDestroyed() {
    if (_hasOutcome || State() == LevelState::CLOSED) return;
    _hasOutcome = true;
    SetState(LevelState::FAILED);
    const AnimationPhasesController* p = _currentAnimationPhases.Get();
    // Logs -1 as the phase when the controller is already gone.
    Rv::Debug::Log(Rv::Str("[MarsLanding] Crashed at phase ", p ? p->CurrentPhaseID() : -1));
    OnGameFailed.Raise();
    BehaviourExtensions::KillRoutine(*this, _resultRoutine);
    // Replaces any result timer still running, so only one can reach FinishResult.
    _resultRoutine = BehaviourExtensions::Delay(*this, kFailureDelay, [this] { FinishResult(true); });
    if (auto* save = Engine::AppManager::Save()) {
        save->UpdateLanderFailsCount();
        Rv::Debug::Log(Rv::Str("[MarsLanding] LanderFailsCount ", save->LanderFailsCount()));
    }
}

// Ends the result delay. While the recorder is busy the delayed event waits for OnShareComplete,
// but OnGameplayFinished runs right away in both cases.
void ARMarsLandingLevelController::FinishResult(bool failed) {
    if (IsRecordingOrSharing()) {
        _waitingForShare = true;
        // The recorder is set here, since IsRecordingOrSharing is false without one.
        _shareConnection = recorder->OnShareComplete().Subscribe([this] { OnShareComplete(); }, *this);
    } else {
        RaiseDelayed(failed);
    }
    OnGameplayFinished();
}

// On failure the event goes out before the sound, on success after it. Without an audio manager
// the events are still raised.
void ARMarsLandingLevelController::RaiseDelayed(bool failed) {
    auto* audio = Engine::AppManager::Audio();
    if (failed) {
        OnGameFailedDelayed.Raise();
        if (audio) (void)audio->PlaySound2D("LanderEndGame", 1.0f);
    } else {
        if (audio) (void)audio->PlaySound2D("MissionSuccessUI", 1.0f);
        OnGameSuccessDelayed.Raise();
    }
}

void ARMarsLandingLevelController::OnShareComplete() {
    // Disconnecting first makes this a one-time handler; a later share cannot announce the same
    // result again.
    _shareConnection.Disconnect();
    if (!_waitingForShare) return;
    _waitingForShare = false;
    // The outcome was not stored with the wait, so it is read back from the level state that
    // OnLanderDestroyed set to FAILED.
    RaiseDelayed(State() == LevelState::FAILED);
}

// Cancels both stages of a pending result, the delay and the wait for a share, which are the two
// things IsResultPending checks.
void ARMarsLandingLevelController::StopResult() {
    BehaviourExtensions::KillRoutine(*this, _resultRoutine);
    _shareConnection.Disconnect();
    _waitingForShare = false;
}

void ARMarsLandingLevelController::OnGameplayFinished() { ARLevelController::OnGameplayFinished(); }

void ARMarsLandingLevelController::TerminateCurrentLanding() {
    AnimationPhasesController* p = _currentAnimationPhases.Get();
    // The connections are cut before ResetAnimation, so whatever the reset raises is not taken for
    // progress or an outcome of the landing.
    _phaseConnection.Disconnect();
    _completeConnection.Disconnect();
    _failedConnection.Disconnect();
    _finishedConnection.Disconnect();
    _destroyedConnection.Disconnect();
    if (p) {
        p->ResetAnimation();
        p->GetGameObject().SetActive(false);
    }
    _currentAnimationPhases = nullptr;
}

// Returns to the choice of landing without reloading. OnGameReset is raised last, when no landing
// is current and no result is pending, so a handler can start a new landing straight away.
void ARMarsLandingLevelController::OnGameplayReset() {
    ARLevelController::OnGameplayReset();
    StopResult();
    TerminateCurrentLanding();
    _hasOutcome = false;
    Rv::Debug::Log("[MarsLanding] Reset");
    OnGameReset.Raise();
}

void ARMarsLandingLevelController::OnBackButtonPressed() {
    // A finished landing still counts as current, so after a success or crash the first press goes
    // back to the choice and the next one leaves for the main menu.
    if (_currentAnimationPhases)
        OnGameplayReset();
    else
        CloseLevel(SceneID::MainMenu);
}

void ARMarsLandingLevelController::BeforeCloseLevel() {
    // Drops the pending result first, so no delayed event or sound comes while the level closes.
    StopResult();
    ARLevelController::BeforeCloseLevel();
    // Both controllers are told, not just the current one.
    for (const auto* phases : {&_perseverancePhases, &_opportunityPhases})
        if (AnimationPhasesController* p = phases->Get()) p->OnBeforeCloseLevel();
}

}  // namespace Tenvar
