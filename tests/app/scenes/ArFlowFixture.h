#pragma once
// The AR test scene opened as the app opens it: the hub with a configuration of the test's own,
// the common UI, then the scene with its AR screens.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/scenes/AppScenes.h"
#include "app/scenes/ArTestScene.h"
#include "ui/controllers/CommonUIBuilder.h"
#include "ar/ARLevelController.h"
#include "ar/ui/ARBaseUI.h"
#include "core/app/AppManager.h"
#include "core/level/LevelController.h"
#include "core/save/RedvaleSaveManager.h"
#include "core/scenes/RedvaleScenesController.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"
#include "ui/controllers/CommonUI.h"
#include "ui/controllers/UIMasterController.h"
#include "ui/dialogs/CommonDialog.h"

namespace Redvale {

using Tenvar::Engine::AppConfig;
using Tenvar::Engine::AppManager;

inline std::filesystem::path SourceDir() {
    const char* content = std::getenv("REDVALE_CONTENT_DIR");
    return content ? std::filesystem::path(content).parent_path() : std::filesystem::current_path();
}

class ArFlow : public Rv::Testing::EngineFixture {
protected:
    ArFlow() {
        UIMasterController::ResetInstance();
        Rv::Time::SetTimeScale(1.0f);
    }
    ~ArFlow() override { UIMasterController::ResetInstance(); }

    /// `arTutorialSeen`: the AR tutorial counts as seen, so AR starts as the warning is accepted.
    /// `sceneName`: the scene opened over the hub.
    void Open(AppConfig c = Base(), bool arTutorialSeen = true, const std::string& sceneName = kARTestSceneName) {
        s_config = std::make_shared<const AppConfig>(c);
        RegisterAppScenes();
        Rv::SceneManager::RegisterScene("ArFlowHub", [](Rv::Scene& scene) {
            Rv::GameObject& hub = scene.CreateObject("AppManager");
            AddHubServices(hub);
            hub.AddComponent<AppManager>([](AppManager& m) { m._appConfig = s_config; });
            BuildCommonUI(scene);
            scene.CreateObject("Initialization").AddComponent<Tenvar::LevelController>();
        });
        Startup().runInitializer = false;  // a development start: the test scene can reload
        runtime.LoadSceneNow("ArFlowHub", Rv::LoadSceneMode::Single);
        Startup().runInitializer = true;
        Frame();
        if (auto* save = AppManager::Save(); save && arTutorialSeen)
            save->SaveTutorialAutoLaunchComplete(ARBaseUI::kARTutorialID);
        runtime.LoadSceneNow(sceneName, Rv::LoadSceneMode::Single);
        Frame();
    }
    static AppConfig Base() {
        AppConfig c;
        c._saveProgress = true;
        return c;
    }

    [[nodiscard]] static ARBaseUI& Ui() { return *ARBaseUI::Instance(); }
    [[nodiscard]] static Tenvar::ARLevelController& Level() {
        return *dynamic_cast<Tenvar::ARLevelController*>(Tenvar::LevelController::Instance());
    }
    [[nodiscard]] static CommonDialog& Dialog() { return *CommonUI::Instance()->Dialog(); }
    [[nodiscard]] static bool Visible(const UIElement* e) { return e && e->IsVisible(); }
    [[nodiscard]] static std::string CurrentScene() {
        const auto* scenes = AppManager::Scenes();
        return scenes ? scenes->CurrentMainScene() : std::string();
    }
    void AcceptWarning() {
        Ui().OnWarningPopupAccepted();
        Seconds(0.6);
    }

    inline static std::shared_ptr<const AppConfig> s_config;
};

}  // namespace Redvale
