#include "tests/core/HubFixture.h"

#include "core/routines/BehaviourExtensions.h"

namespace Tenvar::Testing {

void FakeLoadingView::ShowLoadingView(std::function<void()> completeCallback) {
    ++shows;
    // With no frames to wait, the callback runs before this call returns; otherwise it runs after
    // showFrames ticks.
    if (showFrames <= 0) {
        if (completeCallback) completeCallback();
        return;
    }
    Extensions::BehaviourExtensions::TickForFrames(*this, showFrames, nullptr, std::move(completeCallback));
}

HubFixture::HubFixture() {
    // Level5 has a config entry but no registered scene behind it.
    scenesConfig = std::make_shared<Engine::ScenesConfig>(std::vector<Engine::SceneConfig>{
        {SceneID::Initialization, "TestInitialization"},
        {SceneID::MainMenu, "MainMenu"},
        {SceneID::Level3, "TestLevel3"},
        {SceneID::Level5, "NotBuilt"},
    });
    RegisterLevelScene("MainMenu", SceneID::MainMenu);
    RegisterLevelScene("TestLevel3", SceneID::Level3);
}

void HubFixture::RegisterLevelScene(const std::string& name, SceneID id) {
    // The id is captured by value because the builder runs later, when the scene is loaded.
    Rv::SceneManager::RegisterScene(name, [id](Rv::Scene& s) {
        s.CreateObject("Level").AddComponent<LevelController>([id](LevelController& l) { l._currentSceneID = id; });
    });
}

Engine::AppManager& HubFixture::MakeHub(bool withConfig) {
    Rv::Runtime::BuildScope build;  // set every field before any hook, as a scene would
    Rv::GameObject& ui = Make("CommonUI");
    loadingView = Rv::Ref<FakeLoadingView>(ui.AddComponent<FakeLoadingView>());
    // The loading view has to outlive the scene changes it covers.
    Rv::DontDestroyOnLoad(ui);

    Rv::GameObject& hubObject = Make("AppManager");
    analytics = Rv::Ref<FakeAnalytics>(hubObject.AddComponent<FakeAnalytics>());
    hubObject.AddComponent<Engine::UserManager>();
    auto config = scenesConfig;
    hubObject.AddComponent<Engine::RedvaleScenesController>(
        [config](Engine::RedvaleScenesController& s) { s._scenesConfig = config; });
    // A null config leaves the hub registered but not initialized.
    auto app = withConfig ? appConfig : nullptr;
    return *hubObject.AddComponent<Engine::AppManager>([app](Engine::AppManager& h) { h._appConfig = app; });
}

}  // namespace Tenvar::Testing
