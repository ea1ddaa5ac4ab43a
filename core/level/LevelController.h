#pragma once
// The one controller of each scene: its small state machine, closing and reloading, the global
// pause, and the developer keys.
#include "core/level/LevelState.h"
#include "core/scenes/SceneID.h"
#include "core/singletons/BehaviourSingleton.h"
#include "engine/core/Event.h"

namespace Tenvar {

class LevelController : public Commons::BehaviourSingleton<LevelController> {
public:
    Rv::Event<> onLevelInitialized;
    Rv::Event<> onLevelFailed;
    Rv::Event<> onLevelComplete;
    Rv::Event<> onGameplayFinished;
    Rv::Event<> onBeforeLevelClose;

    SceneID _currentSceneID = SceneID::None;  ///< scene data: the scene this level belongs to

    [[nodiscard]] bool IsInitialized() const noexcept { return _isInitialized; }
    [[nodiscard]] LevelState State() const noexcept { return _state; }

    void LevelCompleteEvent(SceneID sceneToLoad);
    void LevelFailedEvent(SceneID sceneToLoad);
    /// Closes once: shows the loading view, then opens `sceneToLoad` (None: this level again).
    /// A scene that cannot be opened sends the app back to this level's scene (the main menu
    /// when that is the one that failed, or cannot be opened either) and says so in the common
    /// dialog; when nothing opens, this level stays and takes a new CloseLevel.
    void CloseLevel(SceneID sceneToLoad);

    virtual void OnGameplayReset() {}
    virtual void OnInfoToggleStateChange(bool isSelected);
    virtual void Pause();
    virtual void Unpause();

protected:
    void Awake() override;
    void Update() override;
    virtual void Initialize();
    virtual void BeforeCloseLevel();
    virtual void OnGameplayFinished() { onGameplayFinished.Raise(); }

    void SetState(LevelState state) noexcept { _state = state; }
    void SetInitialized(bool value) noexcept { _isInitialized = value; }

private:
    void HandleDeveloperKeys();
    static void OpenAfterClose(SceneID target, SceneID back);
    static void ReturnAfterFailedLoad(SceneID failed, SceneID back);

    bool _isInitialized = false;
    bool _closeFailed = false;  ///< closed, but no scene could be opened
    LevelState _state = LevelState::INIT;
};

}  // namespace Tenvar

namespace Orlenna {

/// Base for components that belong to a level.
class LevelControllerComponent : public Rv::Component {
public:
    [[nodiscard]] bool IsInitialized() const noexcept { return _isInitialized; }
    virtual void Initialize() { _isInitialized = true; }

protected:
    void SetInitialized(bool value) noexcept { _isInitialized = value; }

private:
    bool _isInitialized = false;
};

}  // namespace Orlenna

namespace Tenvar {

/// Applies a scene's own shadow range while enabled, restoring the previous one after.
class CustomSceneSettings final : public Rv::Component {
public:
    float _customShadowDistance = 100.0f;
    float _shadowDistanceCache = 100.0f;

    void SetShadowDistance(float newShadowDistance);
    void SetPropertyShadowDistance() { SetShadowDistance(_customShadowDistance); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tenvar
