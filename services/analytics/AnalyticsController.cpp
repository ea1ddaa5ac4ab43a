/*
 * Gates usage events behind an asynchronous readiness check. Initialize asks the service for its
 * status and starts a delay; OnDependencies turns collection on and sets the flag that the logging
 * methods test before they send anything. With the flag unset those methods return silently and
 * queue nothing. Opting out needs only a service, not the flag.
 */
#include "services/analytics/AnalyticsController.h"

#include <cstdint>
#include <vector>

#include "core/routines/BehaviourExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "services/analytics/JsonLinesAnalyticsService.h"

namespace Tenvar {
namespace {

// Whole seconds, cut towards zero, since the current scene was loaded.
int64_t WholeSeconds(double seconds) noexcept {
    // NaN fails the comparison too and gives 0, which keeps it away from the cast; 7.9 gives 7.
    return seconds > 0.0 ? static_cast<int64_t>(seconds) : 0;
}

}  // namespace

void AnalyticsController::Initialize() {
    if (_initializeCalled) return;  // the check is asked once per run; a refusal is not retried
    _initializeCalled = true;
    if (!service)
        service = std::make_shared<JsonLinesAnalyticsService>(JsonLinesAnalyticsService::DefaultFile());
    // The answer and the delay both arrive after this call, so each callback goes through a Ref
    // and does nothing once Get gives null.
    const Rv::Ref<AnalyticsController> self(this);
    service->CheckAndFixDependencies([self](DependencyStatus status) {
        if (AnalyticsController* c = self.Get()) c->OnDependencies(status);
    });
    // The delay runs from this call, not from the answer. If the service is not ready after five
    // seconds, OnStartDelay returns and the two start events are not sent later.
    Extensions::BehaviourExtensions::Delay(*this, 5.0f, [self] {
        if (AnalyticsController* c = self.Get()) c->OnStartDelay();
    });
}

void AnalyticsController::OnDependencies(DependencyStatus status) {
    dependencyStatus = status;
    if (status != DependencyStatus::Available) {
        Rv::Debug::LogError(Rv::Str("Could not resolve all analytics dependencies: ", status));
        const std::string text = Rv::Str("Analytics: ", status);
        if (showCommonDialog)
            showCommonDialog(text);
        else
            Rv::Debug::Log(Rv::Str("[CommonDialog] ", text));
        // Returning here leaves the flag false, so later events are dropped for the rest of the
        // run.
        return;
    }
    // Collection goes on before the flag, since a service may discard events while it is off, as
    // JsonLinesAnalyticsService does.
    service->SetAnalyticsCollectionEnabled(true);
    _isAnalyticsInitialized = true;
}

void AnalyticsController::OnStartDelay() {
    if (!_isAnalyticsInitialized) return;
    service->LogEvent(service->LoginEventName());
    service->LogEvent("InitEvent");
}

void AnalyticsController::LogEvent(AnalyticsEvent type) {
    if (!_isAnalyticsInitialized) return;
    const double seconds = Rv::Time::TimeSinceLevelLoad();
    const std::string name = Rv::EnumText(type);
    // The service gets whole seconds while the log line keeps the fraction: 12.7 is sent as 12.
    service->LogEvent(name, parameterTimeSpent, WholeSeconds(seconds));
    Rv::Debug::Log(Rv::Str("[GA] Event ", name, " ", seconds));
}

void AnalyticsController::LogEvent(AnalyticsEvent type, std::string_view parameterName,
                                   std::string_view paramterValue) {
    if (!_isAnalyticsInitialized) return;
    const std::string name = Rv::EnumText(type);
    const AnalyticsParameter params[] = {
        {std::string(parameterName), std::string(paramterValue)},
        {std::string(parameterTimeSpent), WholeSeconds(Rv::Time::TimeSinceLevelLoad())},
    };
    service->LogEvent(name, params);
    Rv::Debug::Log(Rv::Str("[GA] Event ", name, " ", paramterValue));
}

void AnalyticsController::LogCurrentPageEvent(AnalyticsEvent type) {
    if (!_isAnalyticsInitialized) return;
    const std::string page = currentPageName ? currentPageName() : std::string();
    // A missing callback and an empty page name end alike, with no event.
    if (page.empty()) return;
    const std::string name = Rv::EnumText(type);
    const AnalyticsParameter params[] = {
        {std::string(parameterSceneName), page},
        {std::string(parameterTimeSpent), WholeSeconds(Rv::Time::TimeSinceLevelLoad())},
    };
    service->LogEvent(name, params);
    Rv::Debug::Log(Rv::Str("[GA] CurrentPageEvent ", name, " ", page));
}

void AnalyticsController::OptOutAnalytics() {
    if (!service) return;
    service->FetchDataPrivacyPage(
        [](std::string url) { Rv::Application::OpenURL(std::move(url)); },
        [](const std::string& reason) {
            Rv::Debug::LogWarning(Rv::Str("Failed to get data privacy page URL: ", reason));
        });
}

}  // namespace Tenvar
