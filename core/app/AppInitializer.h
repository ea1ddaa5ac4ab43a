#pragma once
#include "core/scenes/SceneID.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tenvar::Engine {

/// In the first scene: once the hub is ready, closes the level and so opens `_sceneToLoad`.
class AppInitializer final : public Rv::Component {
public:
    SceneID _sceneToLoad = SceneID::MainMenu;  ///< scene data

    /// True once start-up has finished.
    [[nodiscard]] static bool IsInitialized() noexcept { return s_isInitialized; }
    static void ResetForTests() noexcept { s_isInitialized = false; }

protected:
    void Start() override;

private:
    void OnInitializationComplete();

    Rv::ScopedConnection _initializationConnection;
    inline static bool s_isInitialized = false;
};

/// Applies a frame-rate target on its first frame and whenever it is set.
class SetTargetFramerate final : public Rv::Component {
public:
    int m_TargetFrameRate = 60;

    [[nodiscard]] int targetFrameRate() const noexcept { return m_TargetFrameRate; }
    void SetTargetFrameRate(int value) {
        m_TargetFrameRate = value;
        SetFrameRate();
    }
    void SetFrameRate();

protected:
    void Start() override { SetFrameRate(); }
};

/// Keeps the screen from sleeping while the app runs.
class PreventScreenOff final : public Rv::Component {
protected:
    void Start() override;
};

/// Hides its object in promotional builds.
class DisableOnPromoBuild final : public Rv::Component {
protected:
    void Awake() override;
};

}  // namespace Tenvar::Engine
