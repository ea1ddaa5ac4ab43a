/*
 * Builds one hub object that carries recorded analytics, real input, audio with the shipped clips
 * and the app manager, so that widgets under test find these services as they would in the app.
 * The constructor resets the UI master, registers localization, adds the services and the app
 * manager, then runs a frame; a derived fixture can therefore build its widgets straight away.
 */
#pragma once
// The UI fixture with a small hub (global input, audio, localization from the shipped texts), and
// a fresh UI master for every test.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/analytics/AnalyticsEvent.h"
#include "core/app/AppManager.h"
#include "engine/core/GameObject.h"
#include "input/GlobalInput.h"
#include "services/audio/RedvaleAudioClips.h"
#include "services/audio/RedvaleAudioManager.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "tests/support/UiFixture.h"
#include "ui/controllers/UIMasterController.h"

namespace Rv::Testing {

/// Records analytics events as "name", "name param=value" or "name page".
class RecordingAnalytics final : public Component, public Tenvar::IAnalyticsLogger, public Tenvar::Engine::IHubService {
public:
    // Kept in order of arrival with duplicates, so a test can prove that an event was sent just
    // once.
    std::vector<std::string> events;
    void LogEvent(Tenvar::AnalyticsEvent type) override { events.emplace_back(EnumName(type)); }
    void LogEvent(Tenvar::AnalyticsEvent type, std::string_view name, std::string_view value) override {
        events.push_back(std::string(EnumName(type)) + " " + std::string(name) + "=" + std::string(value));
    }
    void LogCurrentPageEvent(Tenvar::AnalyticsEvent type) override {
        events.push_back(std::string(EnumName(type)) + " page");
    }
    // Claims the analytics slot of the hub, which is how the recorder receives the events widgets
    // log.
    [[nodiscard]] Tenvar::Engine::HubService HubSlot() const noexcept override {
        return Tenvar::Engine::HubService::Analytics;
    }
};

class UiHubFixture : public UiFixture {
protected:
    UiHubFixture() {
        UIMasterController::ResetInstance();
        // Registered before the app manager is added, so the factory is in place by the time one
        // is needed.
        Tenvar::RegisterLocalizationFactory();
        GameObject& hub = Make("Hub");
        analytics = hub.AddComponent<RecordingAnalytics>();
        input = hub.AddComponent<Tenvar::GlobalInput>();
        hub.AddComponent<Tenvar::RedvaleAudioManager>([](Tenvar::RedvaleAudioManager& a) {
            a._config = Tenvar::RedvaleAudioClips::MakeShippedConfig();
        });
        hub.AddComponent<Tenvar::Engine::AppManager>([](Tenvar::Engine::AppManager& m) {
            auto config = std::make_shared<Tenvar::Engine::AppConfig>();
            config->_languageSwitchEnabled = true;
            m._appConfig = config;
        });
        Frame();
    }
    // The UI master outlives a single test, so it is reset on the way out as well as on the way
    // in.
    ~UiHubFixture() override { UIMasterController::ResetInstance(); }

    void PressEscape() { PressKey(KeyCode::Escape); }

    // Both pointers are borrowed: the hub object owns the components.
    Tenvar::GlobalInput* input = nullptr;
    RecordingAnalytics* analytics = nullptr;
};

}  // namespace Rv::Testing
