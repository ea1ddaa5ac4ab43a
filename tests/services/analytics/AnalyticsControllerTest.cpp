/*
 * Follows analytics events from the controller through the service into a file of JSON lines, and
 * checks how that service copes when it cannot write. The controller learns a frame later whether
 * the service is available; events logged before that are dropped, not queued. Once ready, it
 * sends the event name, an optional text parameter and the whole seconds since the scene loaded.
 * Tests read the results back from the file, the log and the recorded dialogs.
 */
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/app/AppManager.h"
#include "engine/platform/Application.h"
#include "services/analytics/AnalyticsController.h"
#include "services/analytics/JsonLinesAnalyticsService.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar {
namespace {

using ::testing::ElementsAre;

class AnalyticsControllerTest : public Rv::Testing::EngineFixture {
protected:
    // Without an argument the service stays null here, and the controller still ends up writing to
    // analytics.jsonl. The callbacks read the fixture when they are called, so a test can change
    // the page after the hub is built.
    AnalyticsController& Hub(std::shared_ptr<IAnalyticsService> service = nullptr) {
        Rv::GameObject& hub = Make("Hub");
        auto* analytics = hub.AddComponent<AnalyticsController>([&](AnalyticsController& c) {
            c.service = std::move(service);
            c.showCommonDialog = [this](const std::string& text) { dialogs.push_back(text); };
            c.currentPageName = [this] { return page; };
        });
        hub.AddComponent<Engine::AppManager>(
            [](Engine::AppManager& a) { a._appConfig = std::make_shared<Engine::AppConfig>(); });
        return *analytics;
    }
    // A file that does not exist gives an empty list, so an empty result means that nothing was
    // written.
    std::vector<std::string> Lines() const {
        std::ifstream in(dataRoot / "analytics.jsonl");
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    std::vector<std::string> dialogs;
    std::string page;
};

TEST_F(AnalyticsControllerTest, DropsEventsUntilReadyThenSendsWholeSecondsSinceTheSceneLoaded) {
    // Steps of 0.1 s make the elapsed time easy to count in frames.
    platform.SetFrameTime(0.1f);
    AnalyticsController& analytics = Hub();
    EXPECT_EQ(Engine::AppManager::Analytics(), &analytics);
    EXPECT_EQ(Engine::AppManager::AnalyticsLog(), &analytics);
    analytics.LogEvent(AnalyticsEvent::timeline_opened);  // the service has not answered yet
    EXPECT_FALSE(analytics.IsInitialized());
    Frame();
    EXPECT_TRUE(analytics.IsInitialized());
    EXPECT_EQ(analytics.dependencyStatus, DependencyStatus::Available);
    EXPECT_TRUE(Lines().empty());

    // With the earlier frame this makes 127 steps of 0.1 s, or 12.7 s. The log keeps the fraction,
    // while the time parameter is cut to 12.
    Frames(126);  // 12.7 s after the load
    analytics.LogEvent(AnalyticsEvent::timeline_opened);
    // The first two lines come from start-up and were sent during the wait; the timeline event
    // logged before the service answered is absent.
    EXPECT_THAT(Lines(),
                ElementsAre(R"({"event":"login","params":{}})", R"({"event":"InitEvent","params":{}})",
                            R"({"event":"timeline_opened","params":{"time":12}})"));
    EXPECT_TRUE(log.Contains("[GA] Event timeline_opened 12.7"));
    EXPECT_EQ(log.Count("[GA] Event timeline_opened 12.7"), 1);
}

TEST_F(AnalyticsControllerTest, TextParameterComesBeforeTheTime) {
    AnalyticsController& analytics = Hub();
    // One frame makes the controller ready but is too short for the start-up events, so the file
    // holds this event alone, with time 0.
    Frame();
    analytics.LogEvent(AnalyticsEvent::mission_failed, AnalyticsController::parameterFailReason,
                       "RoverDestroyed");
    EXPECT_THAT(
        Lines(),
        ElementsAre(R"({"event":"mission_failed","params":{"fail_reason":"RoverDestroyed","time":0}})"));
    EXPECT_TRUE(log.Contains("[GA] Event mission_failed RoverDestroyed"));
}

TEST_F(AnalyticsControllerTest, PageEventsCarryTheCurrentPageAndAreSkippedWithoutOne) {
    AnalyticsController& analytics = Hub();
    Frame();
    // The controller is ready by now, so only the empty page name can hold this event back.
    analytics.LogCurrentPageEvent(AnalyticsEvent::ar_placed);  // no page
    page = "apollo_11";
    analytics.LogCurrentPageEvent(AnalyticsEvent::timeline_event_opened);
    EXPECT_THAT(
        Lines(),
        ElementsAre(R"({"event":"timeline_event_opened","params":{"scene_name":"apollo_11","time":0}})"));
    EXPECT_TRUE(log.Contains("[GA] CurrentPageEvent timeline_event_opened apollo_11"));
}

TEST_F(AnalyticsControllerTest, UnavailableServiceShowsTheDialogOnceAndSendsNothing) {
    // The service is told to report itself as missing, which sets off the failure path without any
    // real fault.
    AnalyticsController& analytics = Hub(std::make_shared<JsonLinesAnalyticsService>(
        JsonLinesAnalyticsService::DefaultFile(), DependencyStatus::UnavailableMissing));
    Frame();
    EXPECT_TRUE(log.Contains("Could not resolve all analytics dependencies: UnavailableMissing"));
    EXPECT_THAT(dialogs, ElementsAre("Analytics: UnavailableMissing"));
    Seconds(6.0);  // past the start-up login event
    analytics.LogEvent(AnalyticsEvent::timeline_opened);
    page = "apollo_11";
    analytics.LogCurrentPageEvent(AnalyticsEvent::ar_placed);
    EXPECT_TRUE(Lines().empty());
    // The later events must not bring up the dialog again.
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(analytics.IsInitialized());
}

TEST_F(AnalyticsControllerTest, OptOutOpensThePrivacyPageOrWarns) {
    AnalyticsController& analytics = Hub(std::make_shared<JsonLinesAnalyticsService>(
        JsonLinesAnalyticsService::DefaultFile(), DependencyStatus::Available,
        "https://privacy.example/page"));
    analytics.OptOutAnalytics();
    EXPECT_TRUE(Rv::Application::s.openedUrls.empty());  // the answer comes a frame later
    Frame();
    EXPECT_THAT(Rv::Application::s.openedUrls, ElementsAre("https://privacy.example/page"));

    // Swaps in a service without a privacy page on the running controller. The request then ends
    // in a log message, and the count of opened addresses stays at one.
    analytics.service = std::make_shared<JsonLinesAnalyticsService>(JsonLinesAnalyticsService::DefaultFile());
    analytics.OptOutAnalytics();
    Frame();
    EXPECT_TRUE(log.Contains("Failed to get data privacy page URL: no data-privacy page is configured"));
    EXPECT_EQ(Rv::Application::s.openedUrls.size(), 1u);
}

}  // namespace
}  // namespace Tenvar

namespace Tenvar {
namespace {

// Lines that cannot be written (a full disk, a folder gone) are said once per run of failures,
// with the count when writing works again; the file is the user's alone.
TEST_F(AnalyticsControllerTest, LostLinesAreSaidOncePerRunOfFailures) {
    const auto file = dataRoot / "sub" / "analytics.jsonl";
    // Counts the failure messages for this file in the whole log; each match adds one, so the
    // total grows with every new run of failures.
    const auto failures = [&] {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.text.starts_with("[Analytics] cannot write " + file.string());
        return n;
    };
    JsonLinesAnalyticsService service(file);
    // No controller is involved here, so collection is switched on by hand.
    service.SetAnalyticsCollectionEnabled(true);
    // A plain file under the folder's name keeps the folder from being created, so every write
    // below it fails.
    std::ofstream(dataRoot / "sub") << "a file where the folder goes";
    for (int i = 0; i < 3; ++i) service.LogEvent("lost");
    EXPECT_EQ(failures(), 1);
    std::filesystem::remove(dataRoot / "sub");
    // With the obstacle gone, this write creates the folder and the file, ends the run and reports
    // the three lost lines.
    service.LogEvent("kept");
    EXPECT_TRUE(log.Contains("[Analytics] writing again; 3 lines lost"));
    // Masking with all permission bits makes the comparison strict: any right for the group or
    // others fails it.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Removes the folder with its file and blocks the path again. The service must notice this on
    // the next event, so it cannot go on writing through a file opened earlier.
    std::filesystem::remove_all(dataRoot / "sub");
    std::ofstream(dataRoot / "sub") << "again";
    service.LogEvent("lost again");
    // A successful write in between starts a new run, so the second failure is reported too.
    EXPECT_EQ(failures(), 2);

    // On Linux this device can be opened, but writes to it fail for lack of space. That covers an
    // error in writing, where the cases above fail before the file is open.
    JsonLinesAnalyticsService full("/dev/full");
    full.SetAnalyticsCollectionEnabled(true);
    full.LogEvent("no space");
    EXPECT_TRUE(log.Contains("[Analytics] cannot write /dev/full: Cannot write '/dev/full': No space left on device"));
}

}  // namespace
}  // namespace Tenvar
