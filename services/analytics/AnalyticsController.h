#pragma once
// Usage events to the analytics service. Every event carries the whole seconds spent in the current
// scene; page events carry the current content page's name. Nothing is sent until the service has
// said it is ready, so events of the first moments are dropped.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/analytics/AnalyticsEvent.h"
#include "core/app/HubService.h"
#include "engine/core/Component.h"
#include "services/analytics/IAnalyticsService.h"

namespace Tenvar {

class AnalyticsController final : public Rv::Component, public IAnalyticsLogger, public Engine::IHubService {
public:
    static constexpr std::string_view parameterSceneName = "scene_name";
    static constexpr std::string_view parameterTimeSpent = "time";
    static constexpr std::string_view parameterTaskName = "task_name";
    static constexpr std::string_view parameterFailReason = "fail_reason";

    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    /// Set by the app's composition; none: JSON lines in the persistent data folder.
    std::shared_ptr<IAnalyticsService> service;
    /// Shows the common dialog with a text; the app's composition wires it to the common UI.
    /// None: the text goes to the log.
    std::function<void(const std::string&)> showCommonDialog;
    /// The current content page's name ("" when there is none); the composition wires it to the
    /// content manager. None: page events are skipped.
    std::function<std::string()> currentPageName;

    void Initialize();
    void LogEvent(AnalyticsEvent type) override;
    void LogEvent(AnalyticsEvent type, std::string_view parameterName,
                  std::string_view paramterValue) override;
    void LogCurrentPageEvent(AnalyticsEvent type) override;
    /// Opens the service's data-privacy page in the browser.
    void OptOutAnalytics();

    [[nodiscard]] bool IsInitialized() const noexcept { return _isAnalyticsInitialized; }

    [[nodiscard]] Engine::HubService HubSlot() const noexcept override {
        return Engine::HubService::Analytics;
    }
    void OnHubInitialize(Engine::AppManager& /*hub*/) override { Initialize(); }

private:
    void OnDependencies(DependencyStatus status);
    void OnStartDelay();

    bool _isAnalyticsInitialized = false;
    bool _initializeCalled = false;
};

}  // namespace Tenvar
