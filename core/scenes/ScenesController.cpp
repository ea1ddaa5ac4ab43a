/*
 * Loads scenes by file name, one at a time. LoadScene answers the cases that need no load at once
 * through the callback and otherwise starts LoadRoutine, which holds _isLoading while it polls the
 * engine's operation each frame and reports at the end.
 */
#include "core/scenes/ScenesController.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Tenvar::Commons {

void ScenesController::LoadScene(const std::string& sceneName, bool additive, CompleteCallback completeCallback) {
    if (sceneName.empty()) {
        Rv::Debug::LogError("[ScenesController] scene sceneName is empty!");
        if (completeCallback) completeCallback(false);
        return;
    }
    // Checked before the busy test, so an additive request for a scene that is already in succeeds
    // even while another load runs.
    if (additive && IsSceneLoaded(sceneName)) {
        if (completeCallback) completeCallback(true);
        return;
    }
    if (_isLoading) {
        // Two overlapping loads would race for the swap; the first one wins.
        Rv::Debug::LogWarning("[ScenesController] a scene is already loading, " + sceneName + " ignored");
        if (completeCallback) completeCallback(false);
        return;
    }
    StartRoutine(LoadRoutine(sceneName, additive, std::move(completeCallback)));
}

bool ScenesController::IsSceneLoaded(std::string_view sceneName) const {
    return !sceneName.empty() && Rv::SceneManager::IsSceneLoaded(sceneName);
}

// The name and callback are taken by value because the coroutine outlives the LoadScene call whose
// arguments they were.
Rv::Routine ScenesController::LoadRoutine(std::string sceneName, bool additive, CompleteCallback completeCallback) {
    if (!additive) onSceneUnload.Raise();
    _isLoading = true;
    auto op = Rv::SceneManager::LoadSceneAsync(
        sceneName, additive ? Rv::LoadSceneMode::Additive : Rv::LoadSceneMode::Single);
    if (!op) {
        Rv::Debug::LogError("Load scene fail");
        _isLoading = false;  // a refused load must not leave the app believing one still runs
        if (completeCallback) completeCallback(false);
        co_return;
    }
    while (!op->isDone) co_await Rv::WaitForNextFrame{};
    _isLoading = false;
    if (!additive) _currentMainScene = sceneName;
    if (completeCallback) completeCallback(true);
}

}  // namespace Tenvar::Commons
