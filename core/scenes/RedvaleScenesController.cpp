/*
 * Turns a SceneID into a scene file name through the scenes configuration and hands it to the
 * name-based LoadScene. The requested id is remembered, and ReloadScene repeats it as a
 * non-additive load.
 */
#include "core/scenes/RedvaleScenesController.h"

#include "engine/core/Log.h"

namespace Tenvar::Engine {

void RedvaleScenesController::LoadScene(SceneID sceneID, bool additive, CompleteCallback completeCallback) {
    const SceneConfig* config = nullptr;
    if (_scenesConfig)
        config = _scenesConfig->Get(sceneID);
    else
        Rv::Debug::LogError("[RedvaleScenesController] no scenes config");
    _currentSceneID = sceneID;
    if (config) {
        LoadScene(config->sceneFileName, additive, std::move(completeCallback));
        return;
    }
    // Without a config entry no load starts, yet the caller still gets its answer.
    if (completeCallback) completeCallback(false);
}

void RedvaleScenesController::ReloadScene(CompleteCallback completeCallback) {
    LoadScene(_currentSceneID, false, std::move(completeCallback));
}

}  // namespace Tenvar::Engine
