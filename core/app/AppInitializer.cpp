/*
 * Start-up components that act once in Start or Awake. The initializer leaves the first scene when
 * the hub is ready, whether that happened before or after its own Start.
 */
#include "core/app/AppInitializer.h"

#include "core/app/AppManager.h"
#include "core/level/LevelController.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"

namespace Tenvar::Engine {

void AppInitializer::Start() {
    // The completion event may already have been raised, and subscribing now would then wait for
    // nothing.
    if (AppManager::IsInitialized()) {
        OnInitializationComplete();
        return;
    }
    if (AppManager* hub = AppManager::Instance())
        _initializationConnection = hub->onInitializationComplete.Subscribe([this] { OnInitializationComplete(); }, *this);
}

void AppInitializer::OnInitializationComplete() {
    // Disconnecting first keeps a later raise from closing the level twice.
    _initializationConnection.Disconnect();
    s_isInitialized = true;
    if (LevelController* level = LevelController::Instance()) level->CloseLevel(_sceneToLoad);
}

void SetTargetFramerate::SetFrameRate() { Rv::Application::SetTargetFrameRate(m_TargetFrameRate); }

void PreventScreenOff::Start() { Rv::Screen::SetSleepTimeout(Rv::Screen::NeverSleep); }

// Without a hub or its configuration the object stays visible.
void DisableOnPromoBuild::Awake() {
    const AppConfig* config = AppManager::Config();
    if (config && config->IsPromoBuild()) GetGameObject().SetActive(false);
}

}  // namespace Tenvar::Engine
