/*
 * Runs one lander flight at a time, with the level state as the gate. Placing the AR scene calls
 * PrepareGame, which leaves the level in INIT; StartGame moves it to PROGRESS, and the first
 * landing event ends it in COMPLETE or FAILED. Both endings start the same delay, after which the
 * delayed outcome event goes out at once or waits for the recorder's share to finish. RestartGame
 * clears the pending delay, the share connection and the engine sounds before it prepares the next
 * flight.
 */
#include "experiences/lander/LanderLevelController.h"

#include "core/app/AppManager.h"
#include "core/routines/BehaviourExtensions.h"
#include "core/save/RedvaleSaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "experiences/lander/LanderController.h"
#include "services/audio/RedvaleAudioManager.h"

namespace Tenvar {

namespace {

using Extensions::BehaviourExtensions;

constexpr float kEngineIdleVolume = 0.2f;
constexpr float kEngineBurnVolume = 0.6f;
constexpr float kThrusterVolume = 0.3f;
constexpr float kThrusterPitch = 1.6f;

// Gives an empty handle when there is no audio manager; SetVolume does nothing on such a handle.
Rv::AudioSourceHandle Play(std::string_view clip) {
    RedvaleAudioManager* audio = Engine::AppManager::Audio();
    return audio ? audio->PlaySound2D(clip, 1.0f) : Rv::AudioSourceHandle{};
}

void SetVolume(const Rv::AudioSourceHandle& source, float volume) {
    if (Rv::AudioSource* s = source.Get()) s->volume = volume;
}

}  // namespace

void LanderLevelController::Initialize() {
    ARLevelController::Initialize();
    if (LanderController* lander = _landerController.Get()) {
        _landingSuccessConnection = lander->onLandingSuccess.Subscribe([this] { OnMissionSuccess(); }, *this);
        _landingFailConnection = lander->onLandingFail.Subscribe([this] { OnMissionFailed(); }, *this);
        // Hidden until PrepareGame shows it, once the scene is placed.
        lander->GetGameObject().SetActive(false);
    } else {
        Rv::Debug::LogError("LanderLevelController: no LanderController set");
    }
    _placedConnection = ARScenePlacingFinished.Subscribe([this] { PrepareGame(); }, *this);
}

void LanderLevelController::PrepareGame() {
    LanderController* lander = _landerController.Get();
    if (lander) {
        lander->GetGameObject().SetActive(true);
        lander->Pause();
    }
    // Controls held into the last flight's end do not carry into the next one.
    AddTrust(0.0f);
    // The Add calls skip the sounds; SetAngularTrust would already start the thruster's source
    // here.
    AddAngularTrust(0.0f);
    OnGamePrepare.Raise();
    // Set after the event, so handlers of OnGamePrepare still see the state from before.
    SetState(LevelState::INIT);
    // Reassigned, never added: one handler per flight however often the game is prepared.
    if (lander) _fuelEmptyConnection = lander->onFuelEmpty.Subscribe([this] { OnFuelEmpty(); }, *this);
    StopSuccessSound();
}

void LanderLevelController::StartGame() {
    if (State() != LevelState::INIT) {
        Rv::Debug::LogWarning(Rv::Str("LanderLevelController: launch ignored in state ", State()));
        return;
    }
    if (LanderController* lander = _landerController.Get()) lander->Play();
    OnGameStarted.Raise();
    SetState(LevelState::PROGRESS);
    Rv::Debug::Log("[LanderLevelController] launched");
    if (!_bigEngineAudio) {
        _bigEngineAudio = Play("LanderEngineBig");
        if (Rv::AudioSource* s = _bigEngineAudio.Get()) s->ignoreListenerPause = true;
    }
    SetVolume(_bigEngineAudio, kEngineIdleVolume);
}

void LanderLevelController::SetTrust(float trust) {
    // Out of flight the controls may only let go: a held button must not lift a landed lander.
    if (State() != LevelState::PROGRESS && trust != 0.0f) return;
    AddTrust(trust);
    // Read after the thrust is set: an empty tank, or no lander, mutes the engine whatever the
    // button does.
    if (GetFuel() <= 0.0f) SetVolume(_bigEngineAudio, 0.0f);
    else SetVolume(_bigEngineAudio, trust > 0.0f ? kEngineBurnVolume : kEngineIdleVolume);
}

void LanderLevelController::SetAngularTrust(float trust) {
    if (State() != LevelState::PROGRESS && trust != 0.0f) return;
    AddAngularTrust(trust);
    // Started on the first use of the turn controls, then kept at volume 0 between burns instead
    // of being restarted for each one.
    if (!_smallEngineAudio) {
        _smallEngineAudio = Play("LanderEngineSmall");
        if (Rv::AudioSource* s = _smallEngineAudio.Get()) {
            s->ignoreListenerPause = true;
            s->pitch = kThrusterPitch;
        }
    }
    SetVolume(_smallEngineAudio, trust == 0.0f ? 0.0f : kThrusterVolume);
}

void LanderLevelController::AddTrust(float trust) {
    if (LanderController* lander = _landerController.Get()) lander->SetTrust(trust);
}

void LanderLevelController::AddAngularTrust(float trust) {
    if (LanderController* lander = _landerController.Get()) lander->SetAngularTrust(trust);
}

float LanderLevelController::GetFuel() const noexcept {
    const LanderController* lander = _landerController.Get();
    return lander ? lander->GetNormalizedFuel() : 0.0f;
}

void LanderLevelController::OnFuelEmpty() {
    // Dropped first, so an empty tank is handled once per flight; PrepareGame listens again.
    _fuelEmptyConnection.Disconnect();
    SetTrust(0.0f);
}

void LanderLevelController::OnMissionSuccess() {
    if (State() != LevelState::PROGRESS) return;  // one outcome per flight
    // Set before OnGameSuccess goes out, so another touchdown reported meanwhile is turned away by
    // the check above.
    SetState(LevelState::COMPLETE);
    SetVolume(_bigEngineAudio, 0.0f);
    SetVolume(_smallEngineAudio, 0.0f);
    Rv::Debug::Log("[LanderLevelController] landing succeeded");
    OnGameSuccess.Raise();
    _successAudio = Play("LanderSuccess");
    BehaviourExtensions::KillRoutine(*this, _pendingRoutine);
    _pendingRoutine = BehaviourExtensions::Delay(*this, _outcomeDelay, [this] { OnOutcomeDelayElapsed(); });
}

void LanderLevelController::OnMissionFailed() {
    if (State() != LevelState::PROGRESS) return;
    // The handle is not kept, so StopEngineSounds on a quick restart does not reach the crash
    // sound.
    Play("LanderCrash");
    SetVolume(_bigEngineAudio, 0.0f);
    SetVolume(_smallEngineAudio, 0.0f);
    SetState(LevelState::FAILED);
    OnGameFailed.Raise();
    BehaviourExtensions::KillRoutine(*this, _pendingRoutine);
    _pendingRoutine = BehaviourExtensions::Delay(*this, _outcomeDelay, [this] { OnOutcomeDelayElapsed(); });
    Engine::RedvaleSaveManager* save = Engine::AppManager::Save();
    // Counted after OnGameFailed, so its handlers still read the old number.
    if (save) save->UpdateLanderFailsCount();
    Rv::Debug::Log(Rv::Str("[LanderLevelController] landing failed, fails count ", save ? save->LanderFailsCount() : 0));
}

void LanderLevelController::OnOutcomeDelayElapsed() {
    // Cleared first, so OutcomePending() is already false while the outcome's handlers run.
    _pendingRoutine = {};
    if (RecorderBusy()) {
        if (subscribeShareComplete)
            _shareCompleteConnection = subscribeShareComplete([self = Rv::Ref<LanderLevelController>(this)] {
                if (self) self->OnShareComplete();
            });
        // Without a subscription hook, or when the hook returns a dead connection, no share would
        // ever report back, and the dialog would never come.
        if (!_shareCompleteConnection.Connected()) RaiseDelayedOutcome();  // nothing to wait for
    } else {
        RaiseDelayedOutcome();
        if (State() == LevelState::FAILED) Play("LanderEndGame");
    }
    // Runs in both cases, so the engine sources are released even while a share is still awaited.
    OnGameplayFinished();
}

void LanderLevelController::OnShareComplete() {
    _shareCompleteConnection.Disconnect();
    RaiseDelayedOutcome();
}

void LanderLevelController::RaiseDelayedOutcome() {
    // Goes by the state at this moment: after a restart has put the level back to INIT, neither
    // event is raised.
    if (State() == LevelState::FAILED) OnGameFailedDelayed.Raise();
    else if (State() == LevelState::COMPLETE) OnGameSuccessDelayed.Raise();
}

bool LanderLevelController::RecorderBusy() const { return isRecordingOrSharing && isRecordingOrSharing(); }

void LanderLevelController::OnGameplayFinished() {
    ARLevelController::OnGameplayFinished();
    StopEngineSounds();
}

void LanderLevelController::StopEngineSounds() {
    for (Rv::AudioSourceHandle* handle : {&_bigEngineAudio, &_smallEngineAudio}) {
        if (Rv::AudioSource* s = handle->Get()) {
            s->ignoreListenerPause = false;
            s->Stop();
        }
        // The empty handle is what makes the next StartGame or SetAngularTrust start a new source.
        handle->Reset();
    }
}

void LanderLevelController::StopSuccessSound() {
    _successAudio.Stop();
    _successAudio.Reset();
}

void LanderLevelController::RestartGame() {
    if (State() == LevelState::CLOSED) return;
    // A delay left running would call OnGameplayFinished during the next flight and cut its engine
    // sounds.
    BehaviourExtensions::KillRoutine(*this, _pendingRoutine);
    _shareCompleteConnection.Disconnect();
    StopEngineSounds();
    // The flight is reset before PrepareGame shows the lander, pauses it and zeroes its controls.
    if (LanderController* lander = _landerController.Get()) lander->Reset();
    PrepareGame();
    OnGameRestart.Raise();
    const Engine::RedvaleSaveManager* save = Engine::AppManager::Save();
    // With a limit of 1, a restart at count 1 shows no tips and a restart at count 2 does.
    if (save && save->LanderFailsCount() > kTipsAfterFails && showTips) {
        Rv::Debug::Log(Rv::Str("[LanderLevelController] restart after ", save->LanderFailsCount(), " failures: tips"));
        showTips();
    }
}

void LanderLevelController::BeforeCloseLevel() {
    BehaviourExtensions::KillRoutine(*this, _pendingRoutine);
    _shareCompleteConnection.Disconnect();
    _fuelEmptyConnection.Disconnect();
    StopEngineSounds();
    StopSuccessSound();
    ARLevelController::BeforeCloseLevel();
}

}  // namespace Tenvar
