/*
 * Runs the rover and helicopter mission from its placement in AR to its result. One current
 * control type decides which vehicle obeys the player, and a change of it is announced to
 * listeners. The mission succeeds once the spots are finished and fails on lost rover health or a
 * reported hazard; both ends stop the spots, take control away, set the level state and raise an
 * event at once. A delayed step then raises the second result event, or holds it back until a
 * recording has been shared. The level state lets just one outcome through.
 */
#include "experiences/mars_exploration/ARMarsExplorerLevelController.h"

#include "ar/OcclusionMask.h"
#include "ar/helpers/ARCameraFollow.h"
#include "ar/helpers/ARCameraZoom.h"
#include "core/app/AppManager.h"
#include "core/routines/BehaviourExtensions.h"
#include "core/save/RedvaleSaveManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "experiences/mars_exploration/DirectionMarker.h"
#include "experiences/mars_exploration/ExplorerSpots.h"
#include "experiences/mars_exploration/HelicopterController.h"
#include "experiences/mars_exploration/MarsExplorerDialogs.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/orbit/ISkyreachRecorder.h"
#include "services/analytics/AnalyticsController.h"
#include "services/audio/RedvaleAudioManager.h"

namespace Tenvar {

using Extensions::BehaviourExtensions;

std::string_view EnumName(ARMarsExplorerLevelController::ControlType t) noexcept {
    switch (t) {
        case ARMarsExplorerLevelController::ControlType::NONE: return "NONE";
        case ARMarsExplorerLevelController::ControlType::ROVER: return "ROVER";
        case ARMarsExplorerLevelController::ControlType::HELICOPTER: return "HELICOPTER";
    }
    return {};
}

// Null when there is no current level or it is of another type, so callers must check the result.
ARMarsExplorerLevelController* ARMarsExplorerLevelController::Current() {
    return dynamic_cast<ARMarsExplorerLevelController*>(LevelController::Instance());
}

bool ARMarsExplorerLevelController::IsRecordingOrSharing() const { return recorder && recorder->IsRecordingOrSharing(); }

void ARMarsExplorerLevelController::Initialize() {
    ARLevelController::Initialize();
    SetControlType(ControlType::ROVER);
    if (ExplorerSpots* spots = _spots.Get()) {
        _spotsCountdownConnection = spots->onSpotCountdownUpdate.Subscribe(
            [this](float progress, float timer) { OnSpotCountdownUpdate.Raise(progress, timer); }, *this);
        _spotsFinishedConnection = spots->onAllSpotsFinished.Subscribe([this] { OnMissionSuccess(); }, *this);
    }
    if (RoverController* rover = Rover()) {
        _healthConnection = rover->onHealthChange.Subscribe([this](float v) { OnRoverHealthChanged(v); }, *this);
        _rockConnection = rover->onRockTriggered.Subscribe(
            [this] {
                // Looked up when the event fires, so dialogs that appear after this subscription
                // are still reached.
                if (MarsExplorerDialogs* d = Dialogs()) d->RoverController_onRockTriggered();
            },
            *this);
    }
}

void ARMarsExplorerLevelController::OnARPlaced() {
    ARLevelController::OnARPlaced();
    if (ExplorerSpots* spots = _spots.Get()) spots->Initialize();
    if (Rv::GameObject* mask = _cameraMask.Get()) mask->SetActive(true);
    if (OcclusionMask* occlusion = _occlusionMask.Get()) occlusion->GetGameObject().SetActive(true);
    if (ARCameraFollow* follower = _cameraFollower.Get()) follower->SetEnabled(true);
    FadeInBackgroundAudio();
}

void ARMarsExplorerLevelController::SetControlType(ControlType t) {
    // Repeating the current type has no effect: the vehicles' control is not set again and no
    // event is raised.
    if (t == _currentControlType) return;
    _currentControlType = t;
    if (RoverController* rover = Rover()) rover->SetControlEnabled(t == ControlType::ROVER);
    if (HelicopterController* helicopter = Helicopter()) helicopter->SetControlEnabled(t == ControlType::HELICOPTER);
    Rv::Debug::Log(Rv::Str("[MarsExplorer] Control ", EnumName(t)));
    OnControlTypeChange.Raise(t);
}

// Activates the vehicle before giving it control, then points the mask and the direction marker at
// it. These last steps run even when the type is unchanged, and a null vehicle passes null to
// both.
void ARMarsExplorerLevelController::SwitchTo(ControlType t, Rv::GameObject* vehicle) {
    if (vehicle) vehicle->SetActive(true);
    SetControlType(t);
    if (OcclusionMask* occlusion = _occlusionMask.Get()) occlusion->SetTrackedTransform(vehicle);
    if (DirectionMarker* marker = _directionMarker.Get()) marker->SetPlayerTransform(vehicle ? &vehicle->GetTransform() : nullptr);
}

void ARMarsExplorerLevelController::ShitchToRover() {
    SwitchTo(ControlType::ROVER, Rover() ? &Rover()->GetGameObject() : nullptr);
}

void ARMarsExplorerLevelController::SwitchToHelicopter() {
    SwitchTo(ControlType::HELICOPTER, Helicopter() ? &Helicopter()->GetGameObject() : nullptr);
}

void ARMarsExplorerLevelController::DisableAllMachines() { SetControlType(ControlType::NONE); }

void ARMarsExplorerLevelController::SetHelicopterVisible(bool val, float delay) {
    // Drops a change still waiting, so the latest call wins: hiding after 2 s and then showing at
    // once leaves the helicopter visible.
    BehaviourExtensions::KillRoutine(*this, _helicopterVisibleRoutine);
    // The routine keeps its own reference and tests it again after the delay, by which time the
    // helicopter may be gone.
    const Rv::Ref<HelicopterController> helicopter = _helicopterController;
    if (delay <= 0.0f) {
        if (helicopter) helicopter->GetGameObject().SetActive(val);
        return;
    }
    _helicopterVisibleRoutine = BehaviourExtensions::Delay(*this, delay, [helicopter, val] {
        if (helicopter) helicopter->GetGameObject().SetActive(val);
    });
}

void ARMarsExplorerLevelController::SendInfoMessage(const std::string& message) { OnInfoMessageAppear.Raise(message); }

void ARMarsExplorerLevelController::UpdateLocationMarker(Rv::Transform* target) { OnLocationMarkerAppear.Raise(target); }

void ARMarsExplorerLevelController::ZoomOnRover(Action onComplete) {
    const float scale = SceneScale();
    Rv::Debug::Log(Rv::Str("Scene scale ", scale, ", zoom ", _zoomBySceneScale.Evaluate(scale)));
    ARCameraZoom* zoom = _arCameraZoom.Get();
    const RoverController* rover = Rover();
    if (!zoom || !rover) {
        // Without a zoom or a rover the callback runs at once, so a caller waiting on it still
        // goes on.
        if (onComplete) onComplete();
        return;
    }
    zoom->ZoomTo(0.05f, 2.0f, rover->GetTransform().Position(), 12.0f, std::move(onComplete));
}

void ARMarsExplorerLevelController::SetDefaultZoom(Action onComplete) {
    ARCameraZoom* zoom = _arCameraZoom.Get();
    if (!zoom) {
        if (onComplete) onComplete();
        return;
    }
    zoom->ZoomTo(1.0f, 2.0f, glm::vec3(0.0f), 10.0f, std::move(onComplete));
}

// Direct calls to ZoomOnRover or SetDefaultZoom leave the flag alone, so the next toggle goes by
// the last toggle, not by the current zoom.
void ARMarsExplorerLevelController::SwitchFocusOnRover() {
    if (_isfocusOnRover)
        SetDefaultZoom(nullptr);
    else
        ZoomOnRover(nullptr);
    _isfocusOnRover = !_isfocusOnRover;
}

void ARMarsExplorerLevelController::FadeMusic(float from, float to) {
    const Rv::Ref<Rv::AudioSource> music = _backgroundMusic;
    // Two fades at once would both write the volume, so the running one is stopped first.
    BehaviourExtensions::KillRoutine(*this, _musicRoutine);
    // No completion step: the volume ends just short of the target.
    _musicRoutine = BehaviourExtensions::TickFor(*this, kMusicFadeDuration, [music, from, to](float progress) {
        if (Rv::AudioSource* s = music.Get()) s->volume = from + (to - from) * progress;
    });
}

void ARMarsExplorerLevelController::FadeInBackgroundAudio() {
    Rv::AudioSource* music = _backgroundMusic.Get();
    if (!music) return;
    if (!music->IsPlaying()) music->Play();
    // Silences the source right away, so its old volume is not heard before the fade writes a
    // first value. A track already playing is not restarted.
    music->volume = 0.0f;
    FadeMusic(0.0f, kMusicVolume);
}

void ARMarsExplorerLevelController::FadeOutBackgroundAudio() {
    if (!_backgroundMusic) return;
    FadeMusic(kMusicVolume, 0.0f);
}

void ARMarsExplorerLevelController::OnRoverHealthChanged(float val) {
    // Raised before the state check, so listeners also get changes that arrive after a success or
    // a hazard failure.
    OnRoverHealthChange.Raise(val);
    // After the mission's end no warning opens over the result.
    if (State() != LevelState::PROGRESS) return;
    // Both tests can apply: 0.4 only calls the dialog, while 0 calls it and then fails the
    // mission.
    if (val < 0.5f)
        if (MarsExplorerDialogs* d = Dialogs()) d->OnRoverHPLost();
    if (val <= 0.0f) {
        _healthConnection.Disconnect();
        _failReason = MarsExploreFailType::ROVER_HP_FAIL;
        RunMissionFailure();
    }
}

void ARMarsExplorerLevelController::OnMissionSuccess() {
    _spotsFinishedConnection.Disconnect();
    if (State() != LevelState::PROGRESS) return;
    if (ExplorerSpots* spots = _spots.Get()) spots->Stop();
    SetControlType(ControlType::NONE);
    // The state changes before the event is raised, so its listeners find the mission complete and
    // a failure reported by one of them is ignored.
    SetState(LevelState::COMPLETE);
    Rv::Debug::Log("[MarsExplorer] Mission succeeded");
    OnGameSuccess.Raise();
    BehaviourExtensions::KillRoutine(*this, _resultRoutine);
    _resultRoutine = BehaviourExtensions::Delay(*this, kSuccessDelay, [this] { FinishResult(false); });
    if (auto* log = Engine::AppManager::AnalyticsLog()) log->LogEvent(AnalyticsEvent::mission_succeded);
}

void ARMarsExplorerLevelController::OnMissionFailed(MarsExploreFailType type) {
    // Only a running mission can fail: a second hazard, or one after success, changes nothing.
    if (State() != LevelState::PROGRESS) return;
    _failReason = type;
    RunMissionFailure();
}

// Shared end of both failure paths. It tests nothing itself: the caller must have seen PROGRESS
// and set the fail reason, which is logged and sent to analytics.
void ARMarsExplorerLevelController::RunMissionFailure() {
    _spotsFinishedConnection.Disconnect();
    if (ExplorerSpots* spots = _spots.Get()) spots->Stop();
    SetControlType(ControlType::NONE);
    SetState(LevelState::FAILED);
    Rv::Debug::Log(Rv::Str("[MarsExplorer] Mission failed: ", EnumName(_failReason)));
    OnGameFailed.Raise();
    BehaviourExtensions::KillRoutine(*this, _resultRoutine);
    _resultRoutine = BehaviourExtensions::Delay(*this, kFailureDelay, [this] { FinishResult(true); });
    if (auto* save = Engine::AppManager::Save()) {
        save->UpdateLanderFailsCount();
        Rv::Debug::Log(Rv::Str("[MarsExplorer] LanderFailsCount ", save->LanderFailsCount()));
    }
    if (auto* log = Engine::AppManager::AnalyticsLog())
        log->LogEvent(AnalyticsEvent::mission_failed, AnalyticsController::parameterFailReason, EnumName(_failReason));
}

// Runs when the delay after success or failure is over. While a recording is being made or shared,
// the delayed result event waits for ShareComplete and no sound is played, but OnGameplayFinished
// runs at once in either case.
void ARMarsExplorerLevelController::FinishResult(bool failed) {
    if (IsRecordingOrSharing()) {
        _waitingForShare = true;
        // The recorder is not null here, since IsRecordingOrSharing has just tested it.
        _shareConnection = recorder->OnShareComplete().Subscribe([this] { ShareComplete(); }, *this);
    } else {
        auto* audio = Engine::AppManager::Audio();
        if (failed) {
            OnGameFailedDelayed.Raise();
            if (audio) (void)audio->PlaySound2D("LanderEndGame", 1.0f);
        } else {
            if (audio) (void)audio->PlaySound2D("MissionSuccessUI", 1.0f);
            OnGameSuccessDelayed.Raise();
        }
    }
    OnGameplayFinished();
}

void ARMarsExplorerLevelController::ShareComplete() {
    _shareConnection.Disconnect();
    if (!_waitingForShare) return;
    _waitingForShare = false;
    // The `failed` flag was not kept, so the outcome is read back from the level state, which must
    // still be the one set at the mission's end.
    if (State() == LevelState::FAILED)
        OnGameFailedDelayed.Raise();
    else
        OnGameSuccessDelayed.Raise();
}

void ARMarsExplorerLevelController::OnGameplayFinished() { ARLevelController::OnGameplayFinished(); }

void ARMarsExplorerLevelController::OnGameplayReset() {
    ARLevelController::OnGameplayReset();
    CloseLevel(SceneID::None);
}

void ARMarsExplorerLevelController::OnBackButtonPressed() { CloseLevel(SceneID::MainMenu); }

void ARMarsExplorerLevelController::Update() {
    // Takes the place of the base's Control-key shortcuts.
    if (!_developerKeys || State() != LevelState::PROGRESS) return;
    using Rv::Input;
    using Rv::KeyCode;
    // With both keys down in one frame the rover wins; the focus key is tested on its own and can
    // act together with either.
    if (Input::GetKeyDown(KeyCode::Alpha1))
        ShitchToRover();
    else if (Input::GetKeyDown(KeyCode::Alpha2))
        SwitchToHelicopter();
    if (Input::GetKeyDown(KeyCode::Alpha5)) SwitchFocusOnRover();
}

void ARMarsExplorerLevelController::BeforeCloseLevel() {
    // Cancels what could still announce a result, the delayed step and the wait for a share,
    // before the base does its own closing work.
    BehaviourExtensions::KillRoutine(*this, _resultRoutine);
    _shareConnection.Disconnect();
    _waitingForShare = false;
    ARLevelController::BeforeCloseLevel();
}

}  // namespace Tenvar
