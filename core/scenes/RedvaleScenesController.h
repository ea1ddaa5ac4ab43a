#pragma once
#include <memory>

#include "core/app/HubService.h"
#include "core/scenes/SceneID.h"
#include "core/scenes/ScenesConfig.h"
#include "core/scenes/ScenesController.h"

namespace Tenvar::Engine {

/// Loads scenes by SceneID through the scenes configuration. Lives on the hub's object.
class RedvaleScenesController final : public Commons::ScenesController, public IHubService {
public:
    using Commons::ScenesController::LoadScene;

    /// Remembers `sceneID` even when it has no config, so a following reload fails the same way.
    void LoadScene(SceneID sceneID, bool additive, CompleteCallback completeCallback);
    void ReloadScene(CompleteCallback completeCallback);
    [[nodiscard]] const ScenesConfig* Config() const noexcept { return _scenesConfig.get(); }
    [[nodiscard]] SceneID CurrentSceneID() const noexcept { return _currentSceneID; }

    [[nodiscard]] HubService HubSlot() const noexcept override { return HubService::Scenes; }

    std::shared_ptr<const ScenesConfig> _scenesConfig;  ///< scene data

private:
    SceneID _currentSceneID = SceneID::None;
};

}  // namespace Tenvar::Engine
