#pragma once
// A first scene with the hub, its scenes controller and a stand-in for the common UI's loading
// view, so levels can close and scenes load as in the app.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/analytics/AnalyticsEvent.h"
#include "core/app/AppManager.h"
#include "core/app/LoadingScreen.h"
#include "core/app/UserManager.h"
#include "core/level/LevelController.h"
#include "core/scenes/RedvaleScenesController.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar::Testing {

/// Shows and hides at once (or after `showFrames` frames) and records what it was asked.
class FakeLoadingView final : public Rv::Component, public ILoadingViewHost {
public:
    int shows = 0;
    int hides = 0;
    int loadFailures = 0;
    int showFrames = 0;

    void ShowLoadingView(std::function<void()> completeCallback) override;
    void HideLoadingView(std::function<void()> completeCallback) override {
        ++hides;
        if (completeCallback) completeCallback();
    }
    void ShowSceneLoadFailed() override { ++loadFailures; }

protected:
    void Awake() override { LoadingScreen::Register(*this, *this); }
    void OnDestroy() override { LoadingScreen::Unregister(*this); }
};

/// Records analytics events as "name" or "name param=value".
class FakeAnalytics final : public Rv::Component, public IAnalyticsLogger, public Engine::IHubService {
public:
    std::vector<std::string> events;
    void LogEvent(AnalyticsEvent type) override { events.emplace_back(EnumName(type)); }
    void LogEvent(AnalyticsEvent type, std::string_view name, std::string_view value) override {
        events.push_back(std::string(EnumName(type)) + " " + std::string(name) + "=" + std::string(value));
    }
    void LogCurrentPageEvent(AnalyticsEvent type) override { events.push_back(std::string(EnumName(type)) + " page"); }
    [[nodiscard]] Engine::HubService HubSlot() const noexcept override { return Engine::HubService::Analytics; }
};

class HubFixture : public Rv::Testing::EngineFixture {
protected:
    HubFixture();

    /// Builds the hub's object (services first, the hub last) and the loading view.
    Engine::AppManager& MakeHub(bool withConfig = true);
    /// Registers a scene holding one level controller for `id`.
    static void RegisterLevelScene(const std::string& name, SceneID id);
    [[nodiscard]] static LevelController* Level() { return LevelController::Instance(); }
    [[nodiscard]] static Engine::RedvaleScenesController* Scenes() { return Engine::AppManager::Scenes(); }

    std::shared_ptr<Engine::ScenesConfig> scenesConfig;
    std::shared_ptr<Engine::AppConfig> appConfig = std::make_shared<Engine::AppConfig>();
    Rv::Ref<FakeLoadingView> loadingView;
    Rv::Ref<FakeAnalytics> analytics;
};

}  // namespace Tenvar::Testing
