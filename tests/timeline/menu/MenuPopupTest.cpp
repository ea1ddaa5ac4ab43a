/*
 * Drives the menu popup in a headless UI: opening it, changing pages, going back, closing it and
 * switching the language, and checks the credits' scroll step as a plain function. The fixture
 * writes a small content folder, registers the service factories, fills the hub and only then
 * builds the popup. Page changes are animated, so most checks let a second pass before reading
 * which pages are visible. The master controller's instance and the factories are static and
 * outlive a fixture, so they are reset around each test.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/app/AppManager.h"
#include "core/save/RedvaleSaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "input/GlobalInput.h"
#include "services/content/ContentManager.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "ui/widgets/UIText.h"
#include "engine/ui/Text.h"
#include "tests/support/UiFixture.h"
#include "timeline/menu/CreditsView.h"
#include "timeline/menu/MenuPopupBuilder.h"
#include "timeline/menu/MenuPopupView.h"
#include "ui/controllers/UIMasterController.h"
#include "ui/views/UIAnimatedElement.h"
#include "ui/widgets/MainMenuBackButton.h"

namespace {

using ::testing::ElementsAre;
using Tenvar::Engine::AppManager;

// Takes the place of the analytics service and keeps the event names in the order they arrive, so
// a test can compare the whole sequence. The three logging calls record alike, whichever one the
// popup uses.
class RecordingAnalytics final : public Rv::Component,
                                 public Tenvar::IAnalyticsLogger,
                                 public Tenvar::Engine::IHubService {
public:
    std::vector<std::string> events;
    void LogEvent(Tenvar::AnalyticsEvent type) override { events.emplace_back(EnumName(type)); }
    // The two text arguments are dropped; only the event's name is compared.
    void LogEvent(Tenvar::AnalyticsEvent type, std::string_view, std::string_view) override {
        events.emplace_back(EnumName(type));
    }
    void LogCurrentPageEvent(Tenvar::AnalyticsEvent type) override { events.emplace_back(EnumName(type)); }
    [[nodiscard]] Tenvar::Engine::HubService HubSlot() const noexcept override {
        return Tenvar::Engine::HubService::Analytics;
    }
};

class Menu : public Rv::Testing::UiFixture {
protected:
    Menu() {
        UIMasterController::ResetInstance();
        const std::filesystem::path dir = dataRoot / "content";
        Write(dir / "Content/content.json", R"({"pages": [{"id": 2, "name": "root"}]})");
        Write(dir / "Localization/en.json", R"({"items": [{"key": "MENU", "value": "Menu"}]})");
        Write(dir / "Localization/zh.json", R"({"items": [{"key": "MENU", "value": "菜单"}]})");
        // The base fixture may already have pointed this at the shipped content. It is replaced
        // before the hub is built, so that the services read the files written above.
        Rv::Application::s.contentPath = dir.string();
        Tenvar::RegisterLocalizationFactory();
        Tenvar::RegisterContentFactory();
        Rv::GameObject& hub = Make("Hub");
        analytics = hub.AddComponent<RecordingAnalytics>();
        hub.AddComponent<Tenvar::Engine::RedvaleSaveManager>([](Tenvar::Engine::RedvaleSaveManager& m) {
            m.config = std::make_shared<const Tenvar::SaveSystem::SaveSystemConfig>();
        });
        hub.AddComponent<Tenvar::GlobalInput>();
        hub.AddComponent<AppManager>([](AppManager& m) {
            auto config = std::make_shared<Tenvar::Engine::AppConfig>();
            // The language test needs switching to be enabled in the configuration.
            config->_languageSwitchEnabled = true;
            m._appConfig = config;
        });
        popup = Redvale::BuildMenuPopup(*canvasObject).GetComponent<MenuPopupView>();
        Frame();
    }
    ~Menu() override {
        UIMasterController::ResetInstance();
        AppManager::SetFactory(Tenvar::Engine::HubService::Localization, nullptr);
        AppManager::SetFactory(Tenvar::Engine::HubService::Content, nullptr);
    }
    static void Write(const std::filesystem::path& path, const char* text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    MainMenuBackButton& Back() { return *popup->_pageBackButton; }
    // An empty reference counts as not shown.
    static bool Shown(const Rv::Ref<UIAnimatedElement>& page) { return page && page->IsVisible(); }
    // The order is main, languages, about, help, credits; the expected lists in the tests depend
    // on it.
    std::vector<bool> PagesShown() {
        return {Shown(popup->_mainPage), Shown(popup->_languagesPage), Shown(popup->_aboutPage), Shown(popup->_helpPage),
                Shown(popup->_creditsPage)};
    }

    RecordingAnalytics* analytics = nullptr;
    MenuPopupView* popup = nullptr;
};

TEST_F(Menu, OpensOnTheMainPageAndLogsEachOpening) {
    // The first round closes the popup while the help page is showing, so the second proves that
    // opening returns to the main page instead of the last one used.
    for (int opening = 0; opening < 2; ++opening) {
        popup->Show(nullptr, nullptr, false);
        Seconds(1.0);
        EXPECT_THAT(PagesShown(), ElementsAre(true, false, false, false, false));
        EXPECT_EQ(popup->CurrentPage(), popup->_mainPage.Get());
        EXPECT_FALSE(Back().IsInteractable()) << "the back button is inert on the main page";
        popup->ShowHelpPage();
        Seconds(1.0);
        EXPECT_THAT(PagesShown(), ElementsAre(false, false, false, true, false));
        popup->Hide(nullptr, false);
        Seconds(1.0);
    }
    // Two entries for two openings also show that going to the help page and hiding the popup log
    // nothing.
    EXPECT_THAT(analytics->events, ElementsAre("timeline_menu_opened", "timeline_menu_opened"));
}

TEST_F(Menu, TheBackButtonWorksOnlyOnceItsCollapseHasEnded) {
    popup->Show(nullptr, nullptr, false);
    Seconds(1.0);
    popup->ShowLanguagesPage();
    Seconds(0.1);
    // The text shrinks from 1 to 0.5 in 0.2 s, so after 0.1 s it is near 0.75; the tolerance
    // allows for whole frames.
    EXPECT_NEAR(Back().TextScale(), 0.75f, 0.06f) << "half-way through the 0.2 s collapse";
    EXPECT_FALSE(Back().IsInteractable());
    // The total is now 0.25 s, just past the collapse, while the check before it was still inside.
    Seconds(0.15);
    EXPECT_FLOAT_EQ(Back().TextScale(), 0.5f) << "the collapse ends exactly collapsed";
    EXPECT_FLOAT_EQ(Back().IconOpacity(), 1.0f);
    EXPECT_TRUE(Back().IsInteractable());
    Seconds(1.0);
    EXPECT_THAT(PagesShown(), ElementsAre(false, true, false, false, false));

    // Raising the event stands for a press and skips the touch handling; the button's readiness
    // was checked separately above.
    Back().onButtonPressed.Raise();
    Seconds(1.0);
    EXPECT_THAT(PagesShown(), ElementsAre(true, false, false, false, false));
    EXPECT_FLOAT_EQ(Back().TextScale(), 1.0f);
    EXPECT_FLOAT_EQ(Back().IconOpacity(), 0.0f);
    EXPECT_FALSE(Back().IsInteractable());
}

TEST_F(Menu, ChoosingAnotherPageWhileOneFadesShowsOnlyTheLastChoice) {
    popup->Show(nullptr, nullptr, false);
    Seconds(1.0);
    popup->ShowAboutPage();
    // No frame runs between the two calls, so the change to the about page is still under way when
    // the main page is chosen again.
    popup->ShowMainPage();
    Seconds(1.0);
    EXPECT_THAT(PagesShown(), ElementsAre(true, false, false, false, false));
}

TEST_F(Menu, TheBackKeyClosesTheWholePopupFromASubPage) {
    popup->Show(nullptr, nullptr, false);
    Seconds(1.0);
    popup->ShowAboutPage();
    Seconds(1.0);
    // Escape is the back key here. From a sub-page it hides the whole popup, whereas the on-screen
    // back button returns to the main page.
    platform.QueueKeyDown(Rv::KeyCode::Escape);
    Frame();
    platform.QueueKeyUp(Rv::KeyCode::Escape);
    Seconds(1.0);
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
}

TEST_F(Menu, ALanguageButtonSwitchesAndKeepsTheLanguage) {
    popup->Show(nullptr, nullptr, false);
    Seconds(1.0);
    popup->SetLanguage(static_cast<int>(Tenvar::SupportedLanguage::zh));
    EXPECT_EQ(AppManager::Localization()->CurrentLanguage(), Tenvar::SupportedLanguage::zh);
    // No frame has run since the switch, so the text must change within the call itself.
    EXPECT_EQ(Back()._textComp->textComp->text, "菜单") << "the visible title follows at once";
    // A number that is no language leaves the current choice alone and is only logged.
    popup->SetLanguage(42);
    EXPECT_EQ(AppManager::Localization()->CurrentLanguage(), Tenvar::SupportedLanguage::zh);
    EXPECT_TRUE(log.Contains("[MenuPopupView] no language number 42"));
}

// Each step adds the given distance, here 1, to the position. Two cases restart at -h instead: a
// position far enough below -h, such as -1050, and one beyond the content height. The height
// itself is still inside, so 3000 moves on to 3001 while 3000.5 goes back to -1000. Between -1009
// and -1000 the text simply scrolls, so a small drag below the start does not snap.
TEST(Credits, ScrollUpWrapFromBelowAndSnapBackWhenDraggedDown) {
    constexpr float h = 1000.0f, content = 3000.0f;
    struct Case {
        const char* what;
        float y, expected;
    };
    const std::vector<Case> cases = {
        {"the opening position lies below the snap line", -1050.0f, -1000.0f},
        {"just above the snap line it scrolls", -1009.0f, -1008.0f},
        {"inside the text it scrolls", 200.0f, 201.0f},
        {"at the end it still scrolls", 3000.0f, 3001.0f},
        {"past its end it starts again from below", 3000.5f, -1000.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(CreditsView::NextScrollY(c.y, h, content, 1.0f), c.expected) << c.what;
}

}  // namespace
