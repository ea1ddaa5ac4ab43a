/*
 * Exercises the content manager against a small catalogue written to a temporary content folder.
 * The manager reads the file when constructed, so a test that needs other content must write it
 * before creating one. Lookups by id then return pointers to records, or null when there is no
 * match, while the history, filter mask and tutorial tests change state held by the manager. The
 * last test builds both content and localization through the hub.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/app/AppManager.h"
#include "core/save/RedvaleSaveManager.h"
#include "engine/platform/Application.h"
#include "services/content/ContentManager.h"
#include "services/localization/HubLanguageStore.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "tests/services/support/ContentFolder.h"

namespace Tenvar {
namespace {

using ::testing::ElementsAre;

// The odd records are deliberate. Id 204 appears twice, 205 has no tags member, 206 has an
// unrecognised tag and 207 an empty list. Question 71 has -1 as its answer, and tutorial 132
// exists but is empty. Several tests depend on these exact ids, so changing a record here can
// break a test far below.
constexpr const char* kCatalogue = R"({
  "pages": [
    {"id": 1, "name": "promo root", "categoryID": 1},
    {"id": 2, "name": "root", "categoryID": 2},
    {"id": 131, "name": "Mars exploration", "sceneID": 10, "experienceDescription": "x", "tags": ["ar", "Experience"]},
    {"id": 132, "name": "Mars landing", "sceneID": 11},
    {"id": 204, "name": "Apollo 11", "date": "1969", "galleryID": 5, "quizID": 7, "video": "a11_launch",
     "tags": ["apollo11", "VIDEO"], "galleryNameOverrides": ["crew_gallery"], "recModeNoUI": true},
    {"id": 205, "name": "no tags"},
    {"id": 206, "name": "unknown tag", "tags": ["Sputnik"]},
    {"id": 207, "name": "empty tags", "tags": []},
    {"id": 204, "name": "duplicate"}
  ],
  "categories": [{"id": 2, "name": "timeline", "pagesIDs": [204, 131], "subcategoriesIDs": []}],
  "galleries": [{"id": 5, "name": "crew", "images": [{"id": 0, "name": "crew.jpg", "description": "The crew"}]}],
  "quizzes": [{"id": 7, "name": "apollo quiz", "questions": [70, 71]}],
  "quizQuestions": [
    {"id": 70, "question": "q", "answers": ["a", "", "c"], "correctAnswerId": 2},
    {"id": 71, "question": "q", "answers": ["a", "b"], "correctAnswerId": -1}
  ],
  "tutorials": [{"id": 131, "images": ["t1", ""], "videos": ["", "v2"]}, {"id": 132, "images": [], "videos": []},
                {"id": 200, "images": ["o1"], "videos": [""]}, {"id": 137, "images": ["l1"], "videos": [""]},
                {"id": 134, "images": ["r1"], "videos": [""]}]
})";

class Content : public Testing::ContentFolderFixture {
protected:
    // Runs before the test body, so a manager created there finds the file already in place.
    Content() { Write("Content/content.json", kCatalogue); }
};

TEST_F(Content, LoadsEveryKindById) {
    ContentManager content;
    const CMSPage* page = content.GetPage(204);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->name, "Apollo 11");  // a repeated id keeps the first record
    EXPECT_EQ(page->date, "1969");
    EXPECT_EQ(page->galleryID, 5);
    // Id members missing from the record read as -1, and a missing scene reads as None.
    EXPECT_EQ(page->secondGalleryID, -1);
    EXPECT_EQ(page->categoryID, -1);
    EXPECT_EQ(page->sceneID, SceneID::None);
    EXPECT_TRUE(page->recModeNoUI);
    ASSERT_TRUE(page->galleryNameOverrides);
    EXPECT_THAT(*page->galleryNameOverrides, ElementsAre("crew_gallery"));
    // A missing override list stays unset, which callers can tell apart from a list that is
    // present but empty.
    EXPECT_FALSE(content.GetPage(205)->galleryNameOverrides);
    EXPECT_EQ(content.GetPage(131)->sceneID, SceneID::Level0);

    ASSERT_TRUE(content.GetCategory(2));
    EXPECT_THAT(content.GetCategory(2)->pagesIDs, ElementsAre(204, 131));
    ASSERT_TRUE(content.GetContentGallery(5));
    EXPECT_EQ(content.GetContentGallery(5)->images.at(0).description, "The crew");
    ASSERT_TRUE(content.GetQuiz(7));
    EXPECT_THAT(content.GetQuiz(7)->questions, ElementsAre(70, 71));
    ASSERT_TRUE(content.GetTutorial(131));
    // Images and videos are parallel lists with empty strings as gaps: t1 with no video, then v2
    // with no image. That makes two pages, not four.
    EXPECT_EQ(content.GetTutorial(131)->PageCount(), 2);

    EXPECT_FALSE(content.GetPage(999));
    // Page 1 refers to category 1, but the catalogue has no such category, so a reference in a
    // record does not guarantee a match.
    EXPECT_FALSE(content.GetCategory(1));
    // -1 is what an unset galleryID holds, so looking it up simply finds nothing.
    EXPECT_FALSE(content.GetContentGallery(-1));
    EXPECT_FALSE(content.GetQuiz(8));
    EXPECT_FALSE(content.GetQuizQuestion(72));
    EXPECT_FALSE(content.GetTutorial(270));
}

TEST_F(Content, AnswerCheckHonoursAcceptAny) {
    ContentManager content;
    const CMSQuizQuestion* strict = content.GetQuizQuestion(70);
    const CMSQuizQuestion* any = content.GetQuizQuestion(71);
    ASSERT_TRUE(strict && any);
    EXPECT_TRUE(strict->IsCorrectAnswer(2));
    EXPECT_FALSE(strict->IsCorrectAnswer(0));
    // Index 2 is past the two answers of question 71 and still counts as correct: with -1 stored,
    // the index is not compared with the list.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(any->IsCorrectAnswer(i));
}

TEST_F(Content, RootPageFollowsThePromoSwitch) {
    // Each manager is a temporary that lives to the end of the statement, so the page has to be
    // read within it.
    EXPECT_EQ(ContentManager({.isPromoBuild = false}).Root()->id, 2);
    EXPECT_EQ(ContentManager({.isPromoBuild = true}).Root()->id, 1);
}

// The history starts with the root already in it, though the current id is still 0. By page id it
// goes from 2 to 2, 2 and then 2, 2, 204. Stepping back from 204 returns the root, the next step
// returns the lower root entry, and the one after that has nothing left and returns null.
TEST_F(Content, HistoryStepsBackToTheRootThenRunsOut) {
    ContentManager content;
    EXPECT_EQ(content.CurrentPageID(), 0);
    content.SetRootAsCurrentPage();
    EXPECT_EQ(content.HistoryDepth(), 2u);  // pushed again although already on top
    content.SetCurrentPage(*content.GetPage(204));
    content.SetCurrentPage(*content.GetPage(204));  // already on top: unchanged
    EXPECT_EQ(content.HistoryDepth(), 3u);
    EXPECT_EQ(content.CurrentPage()->id, 204);

    EXPECT_EQ(content.GetPreviousElement(), content.Root());
    EXPECT_EQ(content.CurrentPageID(), 2);
    EXPECT_TRUE(content.PreviousElementExist());
    EXPECT_EQ(content.GetPreviousElement(), content.Root());
    EXPECT_EQ(content.GetPreviousElement(), nullptr);
    EXPECT_EQ(content.CurrentPageID(), 2);  // left as it was
    EXPECT_FALSE(content.PreviousElementExist());
    EXPECT_EQ(content.GetPreviousElement(), nullptr);
}

TEST_F(Content, APageMissingFromTheCatalogueIsAnEmptyHistoryEntry) {
    ContentManager content;
    // Built by hand and absent from the catalogue: the current id is taken from the page passed
    // in, while CurrentPage has to find a record and returns null.
    CMSPage stray;
    stray.id = 999;
    content.SetCurrentPage(stray);
    EXPECT_EQ(content.CurrentPageID(), 999);
    EXPECT_EQ(content.CurrentPage(), nullptr);
    // Reports false while the missing page is on top, yet stepping back still reaches the root
    // beneath it. A false here does not mean that GetPreviousElement will return null.
    EXPECT_FALSE(content.PreviousElementExist());
    EXPECT_EQ(content.GetPreviousElement(), content.Root());
}

TEST_F(Content, TagsMapToTheFilterMask) {
    ContentManager content;
    // Tags combine as bits, so two tags give 8 + 1 = 9, and the upper-case VIDEO is recognised as
    // well.
    EXPECT_EQ(content.GetPage(204)->TagsMask(), 9);
    EXPECT_EQ(content.GetPage(131)->TagsMask(), 2 | 2097152);
    // No tags member at all gives a bit of its own, 1 << 30, whereas an empty list or an unknown
    // tag gives 0.
    EXPECT_EQ(content.GetPage(205)->TagsMask(), 1073741824);
    EXPECT_EQ(content.GetPage(206)->TagsMask(), 0);
    EXPECT_EQ(content.GetPage(207)->TagsMask(), 0);
}

TEST_F(Content, FilterMaskAnnouncesOnlyChanges) {
    ContentManager content;
    std::vector<int> raised;
    content.onTimelineFilterMaskChange.Subscribe([&](int m) { raised.push_back(m); });
    // The mask starts at -1, so setting -1 is no change and raises nothing. Of the three calls,
    // just the first 9 reaches the subscriber.
    content.SetTimelineFilterMask(-1);
    content.SetTimelineFilterMask(9);
    content.SetTimelineFilterMask(9);
    EXPECT_THAT(raised, ElementsAre(9));
    EXPECT_EQ(content.TimelineFilterMask(), 9);
}

TEST_F(Content, TipsExistOnlyForTheTipsPagesWithATutorial) {
    ContentManager content;
    // 138 is a tips page without a tutorial in this catalogue; 132 has a tutorial but no tips.
    const std::vector<std::pair<int, bool>> cases = {{131, true}, {134, true}, {137, true},
                                                     {132, false}, {138, false}, {-1, false}};
    for (const auto& [page, expected] : cases) {
        // The same manager serves all the cases, so the answer has to follow the latest selection
        // and not be kept from an earlier one.
        content.SetLastSelectedTimelineElementID(page);
        EXPECT_EQ(content.CurrentExperienceTipsExist(), expected) << page;
    }
}

TEST_F(Content, DebugTutorialReplacesLookupsInsideTheEditorOnly) {
    ContentManager content({.debugTutorialID = 200});
    EXPECT_EQ(content.GetTutorial(131)->id, 131);
    // Switched on after the manager was built, which shows that the flag is read at lookup time.
    // From then on even id 9, which has no tutorial, gives the debug one.
    Rv::Application::s.isEditor = true;
    EXPECT_EQ(content.GetTutorial(131)->id, 200);
    EXPECT_EQ(content.GetTutorial(9)->id, 200);
}

// Names are given without an extension and relative to a folder, so moon is found as 204/moon but
// not by its bare name. The same video file name is put under both Videos and Galleries to show
// that GetVideo and GetVideoFromGallery search separate folders.
TEST_F(Content, ResolvesImagesAndVideosByName) {
    Write("Content/Galleries/crew.png", "png");
    Write("Content/Galleries/204/moon.jpg", "jpg");
    Write("Content/Videos/a11_launch.mp4", "mp4");
    Write("Content/Galleries/204/a11_launch.mp4", "mp4");
    ContentManager content;
    ASSERT_TRUE(content.GetSprite("crew"));
    EXPECT_EQ(content.GetSprite("crew")->path, (contentDir / "Content/Galleries/crew.png").string());
    EXPECT_FALSE(content.GetSprite("moon"));
    EXPECT_TRUE(content.GetSprite("204/moon"));
    EXPECT_TRUE(content.GetVideo("a11_launch"));
    EXPECT_FALSE(content.GetVideoFromGallery("a11_launch"));
    EXPECT_TRUE(content.GetVideoFromGallery("204/a11_launch"));
    // Drops anything logged by the lookups above, so the next check proves that a missing video is
    // not logged. A missing sprite is, with the path exactly as it was requested.
    log.Clear();
    EXPECT_FALSE(content.GetVideo("missing"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(content.GetSprite("../../etc/passwd"));
    EXPECT_TRUE(log.Contains("GetResource error Content/Galleries/../../etc/passwd"));
}

TEST_F(Content, ABrokenCatalogueLogsAndLeavesTheTablesEmpty) {
    struct Case {
        const char* text;  // nullptr: no file
        const char* firstLine;
    };
    // A null firstLine leaves the message unchecked, as for the truncated JSON, where it comes
    // from the parser. 4294967298 is 2^32 + 2: cut down to 32 bits it would become 2 and pass for
    // the root page, so it must be rejected. The bad question case has a valid page 2, yet no
    // pages may remain, so one bad record empties the whole load.
    const std::vector<Case> cases = {
        {nullptr, "Get content data failed!"},
        {R"({"pages": [{"id": 2,)", nullptr},
        {R"({"pages": [{"id": "two"}]})", "member 'id' must be an int"},
        {R"({"pages": [{"id": 2, "tags": "apollo11"}]})", "member 'tags' must be an array"},
        {R"({"pages": [{"id": 2}], "quizQuestions": [{"id": 1, "correctAnswerId": 1.5}]})",
         "member 'correctAnswerId' must be an int"},
        {R"({"pages": [{"id": 4294967298}]})", "member 'id' must be an int in range"},
        {R"([1, 2])", "content data must be an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "no file");
        // Removed first so that the case without a file does not find the text of the previous
        // one.
        std::filesystem::remove(contentDir / "Content/content.json");
        if (c.text) Write("Content/content.json", c.text);
        // Has to come before the manager is built, because loading and its log lines happen in the
        // constructor.
        log.Clear();
        ContentManager content;
        EXPECT_EQ(content.PageCount(), 0u);
        EXPECT_EQ(content.Root(), nullptr);
        EXPECT_EQ(content.GetPage(2), nullptr);
        EXPECT_FALSE(content.PreviousElementExist());
        content.SetRootAsCurrentPage();
        // The root id becomes current even though no such page was loaded, so the id and the page
        // can disagree.
        EXPECT_EQ(content.CurrentPageID(), 2);
        EXPECT_EQ(content.CurrentPage(), nullptr);
        // The cause comes first and the general failure second. This is an ASSERT because the
        // lines below index into the list.
        ASSERT_EQ(log.Lines().size(), 2u);
        if (c.firstLine) {
            EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr(c.firstLine));
        }
        // A missing file is logged as information and a malformed one as an error; the line after
        // it is an error in both cases.
        EXPECT_EQ(log.Lines()[0].level, c.text ? Rv::LogLevel::Error : Rv::LogLevel::Info);
        EXPECT_EQ(log.Lines()[1].text, "Content file not found content.json");
        EXPECT_EQ(log.Lines()[1].level, Rv::LogLevel::Error);
    }
}

TEST_F(Content, MissingArraysReadAsEmpty) {
    Write("Content/content.json", R"({"pages": [{"id": 2, "name": "root"}], "categories": [{"id": 3}],
                                     "quizQuestions": [{"id": 4}]})");
    ContentManager content;
    EXPECT_EQ(content.Root()->name, "root");
    EXPECT_TRUE(content.GetCategory(3)->pagesIDs.empty());
    EXPECT_TRUE(content.GetQuizQuestion(4)->answers.empty());
    // Unlike the id members, a missing answer reads as 0 and not -1, so the question expects the
    // first answer and does not accept everything.
    EXPECT_EQ(content.GetQuizQuestion(4)->correctAnswerId, 0);
    EXPECT_EQ(log.Texts(Rv::LogLevel::Error).size(), 0u);
}

// Order matters here: the language files and both factories must be in place, and the save manager
// added, before AppManager is, since that is when the services are created.
TEST_F(Content, TheHubCreatesBothObjectsThroughTheRegisteredFactories) {
    Write("Localization/en.json", R"({"items":[{"key":"PLAY","value":"Play"}]})");
    Write("Localization/pl.json", R"({"items":[{"key":"PLAY","value":"Graj"}]})");
    Rv::Application::s.systemLanguage = "Polish";
    RegisterLocalizationFactory(HubLanguageStore());
    RegisterContentFactory();
    auto config = std::make_shared<Engine::AppConfig>();
    config->_promoBuild = true;
    config->_languageSwitchEnabled = true;
    Rv::GameObject& hub = Make("Hub");
    auto* save = hub.AddComponent<Engine::RedvaleSaveManager>([](Engine::RedvaleSaveManager& m) {
        m.config = std::make_shared<const SaveSystem::SaveSystemConfig>();
    });
    hub.AddComponent<Engine::AppManager>([&](Engine::AppManager& a) { a._appConfig = config; });

    ZarodoRirodozozevoDaduvur* localization = Engine::AppManager::Localization();
    ASSERT_TRUE(localization);
    ASSERT_TRUE(Engine::AppManager::Content());
    EXPECT_TRUE(log.Contains(
        "[LocalizationManager] system language: Polish / App language pl"));  // nothing saved yet
    EXPECT_EQ(localization->Get(LocalizationLabelType::PLAY), "Graj");
    // Id 1 is the promo root, so the hub passed the promo setting from its config on to the
    // content manager.
    EXPECT_EQ(Engine::AppManager::Content()->Root()->id, 1);
    EXPECT_TRUE(log.Contains("[AppManager] ZarodoRirodozozevoDaduvur ready"));
    EXPECT_TRUE(log.Contains("[AppManager] ContentManager ready"));

    localization->SetLanguage(SupportedLanguage::es);
    EXPECT_EQ(save->SelectedLanguage(), 3);
    // A newly made store reads the language back, so the choice is held by the save manager and
    // not inside one store object.
    EXPECT_EQ(HubLanguageStore().load(), SupportedLanguage::es);
    // Factories are registered on the class and outlive this hub, so they are removed to keep
    // later hubs from creating these services.
    Engine::AppManager::SetFactory(Engine::HubService::Localization, nullptr);
    Engine::AppManager::SetFactory(Engine::HubService::Content, nullptr);
}

}  // namespace
}  // namespace Tenvar
