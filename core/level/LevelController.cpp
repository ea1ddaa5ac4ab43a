#include "core/level/LevelController.h"

#include "core/app/AppManager.h"
#include "core/app/LoadingScreen.h"
#include "core/routines/BehaviourExtensions.h"
#include "core/scenes/RedvaleScenesController.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/QualitySettings.h"

namespace Tenvar {

std::string_view EnumName(LevelState s) noexcept {
    switch (s) {
        case LevelState::INIT: return "INIT";
        case LevelState::PROGRESS: return "PROGRESS";
        case LevelState::FAILED: return "FAILED";
        case LevelState::COMPLETE: return "COMPLETE";
        case LevelState::CLOSED: return "CLOSED";
    }
    return {};
}

void LevelController::Awake() {
    BehaviourSingleton<LevelController>::Awake();
    if (IsRejectedDuplicate()) return;  // a second controller goes away without initializing
    Initialize();
}

void LevelController::Initialize() {
    _isInitialized = true;
    _state = LevelState::PROGRESS;
    onLevelInitialized.Raise();
    if (ILoadingViewHost* ui = LoadingScreen::Host()) ui->HideLoadingView(nullptr);
}

void LevelController::LevelCompleteEvent(SceneID sceneToLoad) {
    if (_state > LevelState::PROGRESS) return;
    _state = LevelState::COMPLETE;
    onLevelComplete.Raise();
    Rv::Debug::LogError("Level complete!");
    CloseLevel(sceneToLoad);
}

void LevelController::LevelFailedEvent(SceneID sceneToLoad) {
    if (_state > LevelState::PROGRESS) return;
    _state = LevelState::FAILED;
    onLevelFailed.Raise();
    Rv::Debug::LogError("Level failed!");
    CloseLevel(sceneToLoad);
}

void LevelController::CloseLevel(SceneID sceneToLoad) {
    if (_state == LevelState::CLOSED && !_closeFailed) return;
    _state = LevelState::CLOSED;
    _closeFailed = false;
    BeforeCloseLevel();
    Rv::Debug::LogWarning("Level closed!");
    ILoadingViewHost* ui = LoadingScreen::Host();
    if (!ui) return;
    const SceneID target = sceneToLoad == SceneID::None ? _currentSceneID : sceneToLoad;
    // Where to go when the target cannot be opened: back here, unless here is the hub's scene
    // (it would only close to the same target again) or the target itself.
    const SceneID back = _currentSceneID == SceneID::None || _currentSceneID == SceneID::Initialization ||
                                 _currentSceneID == target
                             ? SceneID::MainMenu
                             : _currentSceneID;
    ui->ShowLoadingView([target, back] { OpenAfterClose(target, back); });
}

// The callbacks capture scene ids only: the level that closed is gone once a scene opens. A
// refusal may come inside the click that closed the level; the way back starts a frame later.
void LevelController::OpenAfterClose(SceneID target, SceneID back) {
    auto* scenes = Engine::AppManager::Scenes();
    if (!scenes) return;
    if (scenes->IsLoading()) {
        // The load before this one is still finishing (its level may close at once): this one
        // waits its turn rather than being refused.
        (void)Extensions::BehaviourExtensions::TickForFrames(*scenes, 1, nullptr,
                                                            [target, back] { OpenAfterClose(target, back); });
        return;
    }
    scenes->LoadScene(target, false, [target, back](bool opened) {
        if (opened) return;
        if (auto* later = Engine::AppManager::Scenes())
            (void)Extensions::BehaviourExtensions::TickForFrames(*later, 1, nullptr,
                                                                [target, back] { ReturnAfterFailedLoad(target, back); });
    });
}

void LevelController::ReturnAfterFailedLoad(SceneID failed, SceneID back) {
    auto* scenes = Engine::AppManager::Scenes();
    const bool retry = scenes && back != failed;
    Rv::Debug::LogError(Rv::Str("[LevelController] cannot open the scene ", Rv::EnumText(failed),
                                retry ? Rv::Str("; back to ", Rv::EnumText(back)) : std::string()));
    if (retry) {
        scenes->LoadScene(back, false, [back](bool opened) {
            if (!opened) {
                // The main menu last, unless it is the one that just failed.
                ReturnAfterFailedLoad(back, back == SceneID::MainMenu ? back : SceneID::MainMenu);
                return;
            }
            // The scene's level hid the loading view as it started.
            if (ILoadingViewHost* ui = LoadingScreen::Host()) ui->ShowSceneLoadFailed();
        });
        return;
    }
    // Nothing opened: the closed level stays, and may be closed again.
    if (LevelController* level = Instance()) level->_closeFailed = true;
    if (ILoadingViewHost* ui = LoadingScreen::Host()) {
        ui->HideLoadingView(nullptr);
        ui->ShowSceneLoadFailed();
    }
}

void LevelController::BeforeCloseLevel() {
    auto* scenes = Engine::AppManager::Scenes();
    if (scenes && scenes->CurrentMainScene() == "MainMenu") {
        if (IAnalyticsLogger* analytics = Engine::AppManager::AnalyticsLog())
            analytics->LogEvent(AnalyticsEvent::scene_exit, "scene_name", "MainMenu");
    }
    onBeforeLevelClose.Raise();
    Unpause();
}

void LevelController::OnInfoToggleStateChange(bool isSelected) {
    Rv::Debug::Log(Rv::Str("OnInfoToggleStateChange ", isSelected));
}

void LevelController::Pause() {
    Rv::Time::SetTimeScale(0.0f);
    Rv::AudioListener::SetPause(true);
}

void LevelController::Unpause() {
    Rv::Time::SetTimeScale(1.0f);
    Rv::AudioListener::SetPause(false);
}

void LevelController::Update() { HandleDeveloperKeys(); }

void LevelController::HandleDeveloperKeys() {
    using Rv::Input;
    using Rv::KeyCode;
    if (_state != LevelState::PROGRESS || !Input::GetKey(KeyCode::LeftControl)) return;
    // Key-down, not held: one press acts once.
    if (Input::GetKeyDown(KeyCode::N)) LevelCompleteEvent(SceneID::None);
    if (Input::GetKeyDown(KeyCode::R)) LevelFailedEvent(SceneID::None);
    if (_state > LevelState::PROGRESS) return;
    if (Input::GetKeyDown(KeyCode::M)) {
        _state = LevelState::FAILED;
        if (ILoadingViewHost* ui = LoadingScreen::Host())
            ui->ShowLoadingView([] {
                if (auto* scenes = Engine::AppManager::Scenes()) scenes->LoadScene(SceneID::Initialization, false, nullptr);
            });
    }
    if (Input::GetKeyDown(KeyCode::T)) Rv::Time::SetTimeScale(Rv::Time::TimeScale() != 1.0f ? 1.0f : 2.0f);
}

void CustomSceneSettings::OnEnable() {
    _shadowDistanceCache = Rv::QualitySettings::ShadowDistance();
    Rv::QualitySettings::SetShadowDistance(_customShadowDistance);
}

void CustomSceneSettings::OnDisable() { Rv::QualitySettings::SetShadowDistance(_shadowDistanceCache); }

void CustomSceneSettings::SetShadowDistance(float newShadowDistance) {
    Rv::QualitySettings::SetShadowDistance(newShadowDistance);
}

}  // namespace Tenvar
