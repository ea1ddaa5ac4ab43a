/*
 * Runs the tutorial popup against a small catalogue written to disk, from loading its content and
 * texts to turning pages, playing videos and closing. Two plain tests cover the static helpers
 * that split a record into pages and choose a description key; the others share a fixture that
 * builds the services and one popup. Slides and fades take time, so a test acts, lets the clock
 * run and then looks, while a check made before the wait pins down what must already hold when the
 * call returns.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/app/AppManager.h"
#include "core/pools/UIPool.h"
#include "core/save/RedvaleSaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "input/GlobalInput.h"
#include "services/content/ContentManager.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "services/video/VideoPlayerManager.h"
#include "tests/support/UiFixture.h"
#include "timeline/tutorial/TutorialPage.h"
#include "timeline/tutorial/TutorialPopupBuilder.h"
#include "timeline/tutorial/TutorialPopupView.h"
#include "ui/controllers/UIMasterController.h"
#include "ui/widgets/PaginationComponent.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"

namespace {

using ::testing::ElementsAre;
using Tenvar::Engine::AppManager;
using Item = TutorialPopupView::TutorialItem;

// 1: a skipped empty position and a page without a header; 2: one page; 3: two video pages, the
// first with a tips cut; 4: nothing but empty positions.
constexpr const char* kCatalogue = R"({
  "pages": [{"id": 2, "name": "root"}, {"id": 131, "name": "Mars"}],
  "tutorials": [
    {"id": 1, "images": ["TUT_A", "", "TUT_B"], "videos": ["", "", ""]},
    {"id": 2, "images": ["TUT_A"], "videos": [""]},
    {"id": 3, "images": ["", ""], "videos": ["TUT_V1", "TUT_V2"]},
    {"id": 4, "images": ["", ""], "videos": ["", ""]}
  ]
})";

// Only TUT_A has a _HEADER text, so its page shows that in the counter while the others fall back
// to STEP and a number. The TIP_ entries answer the keys that tips mode makes out of TUT_V1 and
// TUT_V2.
constexpr const char* kTexts = R"({"items": [
  {"key": "STEP", "value": "Step"},
  {"key": "TUT_A", "value": "Scroll the timeline"},
  {"key": "TUT_A_HEADER", "value": "Welcome"},
  {"key": "TUT_B", "value": "Open a page"},
  {"key": "TUT_V1", "value": "Drive"},
  {"key": "TIP_V1", "value": "Drive slowly"},
  {"key": "TIP_V2", "value": "Fly low"}
]})";

class Tutorial : public Rv::Testing::UiFixture {
protected:
    // The catalogue, the texts and contentPath are in place before the factories, the hub and the
    // popup, so nothing can ask for content before its files exist. The controller is reset first
    // because it outlives a single test.
    Tutorial() {
        UIMasterController::ResetInstance();
        const std::filesystem::path dir = dataRoot / "content";
        Write(dir / "Content/content.json", kCatalogue);
        Write(dir / "Localization/en.json", kTexts);
        for (const char* video : {"TUT_V1", "TUT_V2", "TUT_V1_TIP"}) {
            // The video files are empty, so the json beside each one describes the clip: 90 frames
            // at 15 a second make the 6 seconds of length. That outlasts the one-second waits, so
            // a started clip is still playing when a test looks.
            Write(dir / "Content/Videos" / (std::string(video) + ".mp4"), "");
            Write(dir / "Content/Videos" / (std::string(video) + ".json"),
                  R"({"length": 6, "frameCount": 90, "frameRate": 15, "width": 320, "height": 180})");
        }
        // The tips cut of TUT_V1 exists for page 131; TUT_V2 has none.
        Write(dir / "Content/Galleries/131/TUT_V1_TIP.png", "");
        Rv::Application::s.contentPath = dir.string();
        Tenvar::RegisterLocalizationFactory();
        Tenvar::RegisterContentFactory();
        Rv::GameObject& hub = Make("Hub");
        hub.AddComponent<Tenvar::Engine::RedvaleSaveManager>([](Tenvar::Engine::RedvaleSaveManager& m) {
            m.config = std::make_shared<const Tenvar::SaveSystem::SaveSystemConfig>();
        });
        hub.AddComponent<Tenvar::GlobalInput>();
        hub.AddComponent<Tenvar::Engine::AppManager>(
            [](Tenvar::Engine::AppManager& m) { m._appConfig = std::make_shared<Tenvar::Engine::AppConfig>(); });
        popupObject = &Redvale::BuildTutorialPopup(*canvasObject, {.ownPoolAndPlayer = true});
        popup = popupObject->GetComponent<TutorialPopupView>();
        Frame();
    }
    // The factories are registered process-wide, so they are taken out again; a later test would
    // otherwise build its services from the ones left here.
    ~Tutorial() override {
        UIMasterController::ResetInstance();
        AppManager::SetFactory(Tenvar::Engine::HubService::Localization, nullptr);
        AppManager::SetFactory(Tenvar::Engine::HubService::Content, nullptr);
    }

    // Creates the missing folders first, since an ofstream does not. An empty text still leaves an
    // empty file, which is how the video and picture placeholders are made.
    static void Write(const std::filesystem::path& path, const char* text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Waits out the slide-in, so the page is at rest and its video has started on return. A test
    // that looks at the slide itself calls Show directly.
    void Open(int id, bool tips = false) {
        popup->Show(id, nullptr, nullptr, [this] { ++closed; }, false, tips);
        Seconds(1.0);
    }
    static bool Shown(const Rv::Ref<UIButton>& b) { return b && b->IsVisible() && b->GetGameObject().ActiveSelf(); }
    std::string Counter() { return popup->CurrentPage()->_counterText->textComp->text; }
    std::string Description() { return popup->CurrentPage()->_descriptionText->textComp->text; }
    size_t Dots() { return popup->_pagination->DotCount(); }
    /// A drag over the popup: steps of `step` each, then its end.
    void Drag(std::vector<glm::vec2> steps) {
        Rv::PointerEventData data;
        popup->OnBeginDrag(data);
        for (glm::vec2 s : steps) {
            data.delta = s;
            popup->OnDrag(data);
        }
        data.delta = glm::vec2(0.0f);  // the finger has stopped when it lifts
        // The end event carries no direction, so the popup has to judge the swipe by the steps it
        // got through OnDrag.
        popup->OnEndDrag(data);
        Seconds(1.0);
    }
    static Tenvar::ContentManager& Content() { return *AppManager::Content(); }
    static Rv::VideoPlayer* Player() { return Tenvar::VideoPlayerManager::Player(); }
    // Gives the file name without folder or extension, such as TUT_V1 for TUT_V1.mp4, and an empty
    // string when there is no player, no clip or a clip that is not playing.
    static std::string PlayingClip() {
        Rv::VideoPlayer* p = Player();
        return p && p->Clip() && p->IsPlaying() ? std::filesystem::path(p->Clip()->OriginalPath()).stem().string() : "";
    }

    Rv::GameObject* popupObject = nullptr;
    TutorialPopupView* popup = nullptr;
    // Counts the calls of the closed callback that Open passes. It adds up over a test, so a
    // second opening has to compare with the running total or reset it first.
    int closed = 0;
};

TEST(TutorialPages, ARecordGivesItsNonEmptyPositionsUpToTheShorterList) {
    struct Case {
        std::vector<std::string> images, videos;
        std::vector<Item> pages;
    };
    // In the first case position 1 is empty in both lists and drops out, so the third position
    // becomes the second page. In the third case the videos end after two positions, so image c
    // has no partner and is cut.
    const std::vector<Case> cases = {
        {{"a", "", "c"}, {"", "", "v"}, {{"a", ""}, {"c", "v"}}},
        {{"", ""}, {"v1", "v2"}, {{"", "v1"}, {"", "v2"}}},
        {{"a", "b", "c"}, {"", ""}, {{"a", ""}, {"b", ""}}},
        {{"", ""}, {"", ""}, {}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        Tenvar::CMSTutorial record;
        record.images = c.images;
        record.videos = c.videos;
        const std::vector<Item> pages = TutorialPopupView::PagesOf(record);
        ASSERT_EQ(pages.size(), c.pages.size());
        for (size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].imageName, c.pages[i].imageName);
            EXPECT_EQ(pages[i].videoName, c.pages[i].videoName);
        }
    }
}

TEST(TutorialPages, TipsReplaceEveryTutInTheDescriptionKey) {
    // The replacement works on the letters, not on whole words: TUT_MARS_TUTU holds TUT twice, and
    // the second one turns TUTU into TIPU.
    EXPECT_EQ(TutorialPage::DescriptionKey("TUT_MARS_TUTU", true), "TIP_MARS_TIPU");
    EXPECT_EQ(TutorialPage::DescriptionKey("TUT_MARS", false), "TUT_MARS");
}

TEST_F(Tutorial, PagesThroughSkippingEmptyPositionsWithButtonsDotsAndSteps) {
    Open(1);
    ASSERT_TRUE(popup->IsVisible());
    ASSERT_EQ(popup->Pages().size(), 2u);
    EXPECT_EQ(Dots(), 2u);
    EXPECT_EQ(Counter(), "Welcome");
    EXPECT_EQ(Description(), "Scroll the timeline");
    EXPECT_FALSE(Shown(popup->_backButton));
    EXPECT_TRUE(Shown(popup->_nextButton));
    EXPECT_FALSE(Shown(popup->_acceptButton));
    // The pointer stays usable after the page leaves, because a page goes back to the pool instead
    // of being destroyed; the test later expects the same object again.
    TutorialPage* first = popup->CurrentPage();
    EXPECT_EQ(first->GetTransform().GetSiblingIndex(), 0) << "pages lie behind the buttons and dots";

    popup->_nextButton->onButtonPressed.Raise();
    Seconds(1.0);
    EXPECT_EQ(popup->CurrentPageIndex(), 1);
    EXPECT_EQ(Counter(), "Step 2") << "no header: the step counts only the pages shown";
    EXPECT_EQ(Description(), "Open a page");
    EXPECT_TRUE(Shown(popup->_backButton));
    EXPECT_FALSE(Shown(popup->_nextButton));
    EXPECT_TRUE(Shown(popup->_acceptButton));
    EXPECT_FALSE(first->GetGameObject().ActiveSelf()) << "the old page slid out and went back to the pool";

    popup->NextPage();  // past the last page: nothing
    EXPECT_EQ(popup->CurrentPageIndex(), 1);
    popup->_backButton->onButtonPressed.Raise();
    Seconds(1.0);
    EXPECT_EQ(popup->CurrentPageIndex(), 0);
    EXPECT_FALSE(Shown(popup->_backButton));
    EXPECT_EQ(popup->CurrentPage(), first) << "paging back takes the pooled page again";
    popup->PreviousPage();
    EXPECT_EQ(popup->CurrentPageIndex(), 0);

    popup->NextPage();
    Seconds(1.0);
    popup->_acceptButton->onButtonPressed.Raise();
    Seconds(1.0);
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(popup->Pages().empty());
    EXPECT_EQ(Dots(), 0u);
}

TEST_F(Tutorial, OnlyClearlySidewaysSwipesOfATutorialWithPagesTurnThem) {
    struct Case {
        const char* what;
        std::vector<glm::vec2> steps;
        int startIndex, endIndex;
    };
    // A step turns the page only if its sideways part is larger than its vertical one: 20 against
    // 40 and 20 against 20 both stay. In the last case the steps add up to 20 to the right, yet
    // the page goes forward, since the last step with any movement, 10 to the left, decides.
    const std::vector<Case> cases = {
        {"a swipe to the left goes on", {{-30, 5}, {-40, 2}}, 0, 1},
        {"a swipe to the right goes back", {{30, -5}}, 1, 0},
        {"right on the first page", {{30, 0}}, 0, 0},
        {"left on the last page", {{-30, 0}}, 1, 1},
        {"mostly vertical", {{-20, 40}}, 0, 0},
        {"exactly diagonal is not sideways", {{-20, 20}}, 0, 0},
        {"no movement", {{0, 0}}, 0, 0},
        {"the last real movement counts", {{30, 0}, {-10, 1}, {0, 0}}, 0, 1},
    };
    for (const Case& c : cases) {
        Open(1);
        if (c.startIndex == 1) {
            popup->NextPage();
            Seconds(1.0);
        }
        Drag(c.steps);
        EXPECT_EQ(popup->CurrentPageIndex(), c.endIndex) << c.what;
        popup->CloseTutorial();
        Seconds(1.0);
    }
    Open(2);
    EXPECT_EQ(Dots(), 1u);
    EXPECT_TRUE(Shown(popup->_acceptButton));
    EXPECT_FALSE(Shown(popup->_nextButton));
    EXPECT_FALSE(Shown(popup->_backButton));
    Drag({{-40, 0}});
    EXPECT_EQ(popup->CurrentPageIndex(), 0) << "one page: drags are ignored";
}

TEST_F(Tutorial, VideosStartAfterTheSlideInAndStopWhenThePageLeaves) {
    Content().SetCurrentPage(*Content().GetPage(131));
    popup->Show(3, nullptr, nullptr, nullptr, false, false);
    EXPECT_EQ(PlayingClip(), "") << "nothing plays while the page slides in";
    Seconds(1.0);
    EXPECT_EQ(PlayingClip(), "TUT_V1");
    EXPECT_EQ(Description(), "Drive");
    popup->NextPage();
    EXPECT_EQ(PlayingClip(), "") << "the old page's video stops at once";
    Seconds(1.0);
    EXPECT_EQ(PlayingClip(), "TUT_V2");
    popup->CloseTutorial();
    Seconds(1.0);
    EXPECT_EQ(PlayingClip(), "");
}

TEST_F(Tutorial, TipsPlayTheTipCutWhereItExistsAndAlwaysTheTipTexts) {
    // The tips picture lies in the gallery folder of page 131, so that page has to be current
    // before the popup opens and looks for the cut.
    Content().SetCurrentPage(*Content().GetPage(131));
    Open(3, true);
    EXPECT_EQ(PlayingClip(), "TUT_V1_TIP");
    EXPECT_EQ(Description(), "Drive slowly");
    EXPECT_EQ(Counter(), "Step 1");
    popup->NextPage();
    Seconds(1.0);
    EXPECT_EQ(PlayingClip(), "TUT_V2") << "no tips picture: the ordinary video";
    EXPECT_EQ(Description(), "Fly low");
}

TEST_F(Tutorial, ClosingRunsTheClosedCallbackOnceOnlyForItsOwnWays) {
    // The back key closes only the front-most popup.
    Open(1);
    // A view registered under UIPopupView makes the popup ignore the key; after it is taken out,
    // the same call closes the popup.
    UIMasterController::Instance().RegisterViewActivity(typeid(UIPopupView), *popup);
    popup->Input_OnEscapePressed();
    Seconds(1.0);
    EXPECT_TRUE(popup->IsVisible());
    UIMasterController::Instance().UnregisterViewActivity(typeid(UIPopupView));
    popup->Input_OnEscapePressed();
    popup->Input_OnEscapePressed();  // a second press during the fade-out
    EXPECT_EQ(closed, 0) << "the callback waits for the fade-out";
    Seconds(1.0);
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    EXPECT_EQ(closed, 1);

    // Closed by its background, the page goes at once at the end of the fade and nobody is told.
    Open(1);
    TutorialPage* page = popup->CurrentPage();
    popup->ForceClose();
    Seconds(1.0);
    EXPECT_FALSE(page->GetGameObject().ActiveSelf());
    EXPECT_EQ(popup->CurrentPage(), nullptr);
    // Still 1 from the close above: this way out does not run the callback.
    EXPECT_EQ(closed, 1);
}

TEST_F(Tutorial, ATutorialWithoutPagesClosesAtOnceAndSaysSo) {
    // Tutorial 4 is in the catalogue with only empty positions and 99 is not there at all. Both
    // end the same way for the caller, and only the log tells them apart.
    for (const int id : {4, 99}) {
        closed = 0;
        Open(id);
        EXPECT_FALSE(popup->GetGameObject().ActiveSelf()) << id;
        EXPECT_EQ(popup->CurrentPage(), nullptr);
        EXPECT_EQ(closed, 1) << "the caller goes on as after a close";
    }
    EXPECT_TRUE(log.Contains("[TutorialPopupView] tutorial 4 has no pages: closing"));
    EXPECT_TRUE(log.Contains("[TutorialPopupView] tutorial 99 not found: closing"));
}

}  // namespace
