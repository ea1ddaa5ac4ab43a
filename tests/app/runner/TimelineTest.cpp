/*
 * Plays short scripts against the real main menu and checks the timeline through the expectations
 * written in them. Each script goes through Run, which waits for the timeline to appear, adds the
 * test's steps and returns the runner's exit code; 0 means that the script ran through, and
 * otherwise err is printed. Page ids of the shipped catalogue, such as 204 and 138, are written
 * into the tests, so a change of content can break them. One test uses a copy of that content with
 * a single page altered.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "engine/headless/HeadlessPlatform.h"
#include "tests/support/EngineFixture.h"

namespace Redvale {
namespace {

// The real main menu, driven by scripts through the timeline's verbs.
class Timeline : public ::testing::Test {
protected:
    int Run(const std::string& steps, std::vector<std::string> extra = {}) {
        const auto dir = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-timeline");
        // The opening steps end in a comma, so steps has to be a comma-separated list without its
        // own brackets, and it must not be empty.
        std::ofstream((dir / "s.json").string()) << R"([{"waitForVisible": "TimelineView", "timeout": 5}, {"wait": 1.2},)"
                                                 << steps << "]";
        const char* env = std::getenv("REDVALE_CONTENT_DIR");
        std::vector<std::string> args{"--script", (dir / "s.json").string(), "--temp-data"};
        if (env) args.insert(args.end(), {"--content", env});
        // These come last, so a test can pass a --content of its own after the one from the
        // environment. The test with the altered page relies on that.
        args.insert(args.end(), extra.begin(), extra.end());
        const int code = RunHeadless(ParseOptions(args, Rv::Testing::ShippedContentDir()).options, out, err);
        std::filesystem::remove_all(dir);
        return code;
    }
    // Run only adds to these streams. A test that plays more than one script clears what it wants
    // to read afresh.
    std::ostringstream out, err;
};

TEST_F(Timeline, FiltersListTheMatchingPagesInCatalogueOrder) {
    // The rows follow the catalogue and not the numbers: 140 stands between 109 and 110. Both
    // filtered lists are this one with pages left out and the rest in the same order.
    EXPECT_EQ(Run(R"(
        {"expectTimelineRows": [101,102,103,105,107,108,109,140,110,111,138,141,112,113,201,139,204,137,205,142,206,
                                114,115,116,117,118,119,120,121,122,123,131,132,133,134,135,136,124,143]},
        {"tapFilter": "Experiences"}, {"wait": 1.2},
        {"expectTimelineRows": [140,138,141,139,137,142,131,132,133,134,135,136,143]},
        {"tapFilter": "Videos"}, {"wait": 1.2},
        {"expectTimelineRows": [105,107,201,204,123]},
        {"tapFilter": "All"}, {"wait": 1.2},
        {"expectLog": "timeline_filter_used"})"),
              0)
        << err.str();
}

TEST_F(Timeline, TheSameTabAgainChangesNothing) {
    // The timeline opens with 204 in the centre, so finding it there after the tap shows that the
    // rows were neither rebuilt elsewhere nor scrolled.
    EXPECT_EQ(Run(R"({"tapFilter": "All"}, {"wait": 1}, {"expectNoLog": "timeline_filter_used"},
                     {"expectTimelineCentre": 204})"),
              0)
        << err.str();
}

TEST_F(Timeline, OpensCentredOn204AndAfterPlayOnTheLaunchedPage) {
    // Page 138 is launched precisely because it is not the opening page: on return the centre must
    // be 138, where a timeline that forgot the launch would show 204. Waiting for the play event
    // makes sure the click was handled before the script goes back.
    EXPECT_EQ(Run(R"({"expectTimelineCentre": 204},
        {"tapFilter": "Experiences"}, {"wait": 1.5},
        {"tapThumbnail": 138}, {"waitForVisible": "PagePopup", "timeout": 2}, {"wait": 1.5},
        {"tapUI": "PlayButton"}, {"waitForLog": "timeline_event_play_click", "timeout": 2}, {"wait": 1},
        {"returnToMainMenu": true}, {"waitForScene": "MainMenu"}, {"waitForVisible": "TimelineView", "timeout": 5},
        {"wait": 1.2}, {"expectTimelineCentre": 138})"),
              0)
        << err.str();
}

TEST_F(Timeline, ScrollingTopToBottomKeepsFewViewsAndReusesThePool) {
    // The strokes add up to 12000 one way and 9000 back, and the limit of seven live thumbnails is
    // checked after each. The last step shows the reuse: no thumbnail may have been logged as
    // newly instantiated by the pool.
    EXPECT_EQ(Run(R"({"expectLiveThumbnails": {"max": 7}},
        {"scrollTimeline": 3000, "seconds": 0.3}, {"wait": 1}, {"expectLiveThumbnails": {"max": 7}},
        {"scrollTimeline": 3000, "seconds": 0.3}, {"wait": 1}, {"expectLiveThumbnails": {"max": 7}},
        {"scrollTimeline": 6000, "seconds": 0.3}, {"wait": 2}, {"expectLiveThumbnails": {"max": 7}},
        {"expectLog": "timeline_scroll_down"},
        {"scrollTimeline": -9000, "seconds": 0.3}, {"wait": 2}, {"expectLiveThumbnails": {"max": 7}},
        {"expectNoLog": "Pool Instantiate!!! Thumbnail"})"),
              0)
        << err.str();
}

// A stroke scrolls as far when it starts on a card as beside it: the card the finger holds is not
// put back in the pool under it, though it leaves the screen.
TEST_F(Timeline, AStrokeScrollsAsFarFromACardAsFromBesideIt) {
    for (const char* x : {"540", "980"}) {  // the centred card; the starfield beside the column
        // Drops the messages of the previous pass, so a failure prints only its own.
        err.str("");
        // The finger travels from y 960 to -11040, which is 12000 units and far beyond the screen.
        // Both starting points must end at 101, the first row of the catalogue.
        EXPECT_EQ(Run(std::string(R"({"drag": {"from": [)") + x + R"(, 960], "to": [)" + x +
                      R"(, -11040], "seconds": 0.3}}, {"wait": 2}, {"expectTimelineCentre": 101})"),
                  0)
            << "from x " << x << ": " << err.str();
    }
}

TEST_F(Timeline, ALockedPageOpensItsQuizAndUnlocksItsVideoAfterward) {
    // Run passes --temp-data, so each run begins with a fresh save and page 204 is still locked.
    // The three answers belong to the shipped quiz; if it gets more questions, the script needs
    // more answers.
    EXPECT_EQ(Run(R"({"tapThumbnail": 204}, {"waitForVisible": "PagePopup", "timeout": 2}, {"wait": 1.5},
        {"expectVisible": "locked info text"}, {"expectNoLog": "Gallery data not found"},
        {"dragUI": {"from": "PageScroll", "by": [0, 900], "seconds": 0.3}}, {"wait": 1.5},
        {"tapUI": "PlayButton"}, {"waitForVisible": "QuizPopup", "timeout": 2},
        {"answerQuiz": 1}, {"answerQuiz": 0}, {"answerQuiz": 1},
        {"waitForLog": "quiz_complete", "timeout": 5}, {"wait": 3},
        {"tapUI": "CloseButton"}, {"waitForVisible": "video desc text", "timeout": 3},
        {"expectNoLog": "Gallery image not found"})"),
              0)
        << err.str();
}

// The menu opens over an event page too: escape closes only the menu, and the credits chosen
// there lead back to the timeline.
TEST_F(Timeline, AnEventPageOpensTheMenuOverItself) {
    // Checking PagePopup straight after the back step tells closing the menu from closing both at
    // once. The menu is then opened a second time to reach the credits.
    EXPECT_EQ(Run(R"({"tapThumbnail": 204}, {"waitForVisible": "PagePopup", "timeout": 2}, {"wait": 1.5},
        {"tapUI": "PageMenuButton"}, {"waitForLog": "[GA] Event timeline_menu_opened", "timeout": 2},
        {"waitForVisible": "MenuPopup", "timeout": 2}, {"wait": 1},
        {"back": true}, {"wait": 1}, {"expectHidden": "MenuPopup"}, {"expectVisible": "PagePopup"},
        {"tapUI": "PageMenuButton"}, {"waitForVisible": "MenuPopup", "timeout": 2}, {"wait": 1},
        {"tapUI": "MenuCreditsButton"}, {"waitForVisible": "CreditsView", "timeout": 2}, {"wait": 1.5},
        {"tapUI": "CreditsBackButton"}, {"waitForVisible": "TimelineView", "timeout": 2}, {"wait": 1.5},
        {"expectHidden": "CreditsView"})"),
              0)
        << err.str();
}

TEST_F(Timeline, TheDebugListIsHiddenUntilOpenedAndListsTheRootCategory) {
    // The root is on the history twice at start, so the first press only rebuilds the timeline.
    EXPECT_EQ(Run(R"({"openDebugList": true}, {"wait": 1.5}, {"expectVisible": "TimelinePage"},
        {"openDebugList": true}, {"waitForVisible": "DebugView", "timeout": 2}, {"wait": 1},
        {"expectVisible": "DebugTimelinePage"}, {"expectVisible": "DateContainer"})"),
              0)
        << err.str();
}

TEST_F(Timeline, DumpListsTheVisibleThumbnailsWithTheCentreMarked) {
    // The single frame does no work of its own: Run needs a step after its comma, and the dump is
    // what the test reads.
    EXPECT_EQ(Run(R"({"frames": 1})", {"--dump-ui"}), 0) << err.str();
    EXPECT_NE(out.str().find("Timeline:\n"), std::string::npos);
    // The title is expected with its style tag, so the dump has to give the text as stored and not
    // as drawn.
    EXPECT_NE(out.str().find("  204 \"<style=\"H4Small\">APOLLO 11: THE EAGLE HAS LANDED</style>\" (centre)"),
              std::string::npos)
        << out.str();
}

}  // namespace
}  // namespace Redvale

namespace Redvale {
namespace {

// The shipped content with one page's experience in a scene that cannot be opened.
std::filesystem::path ContentWithABrokenPage(const std::filesystem::path& dir, int pageId) {
    // The change is made to a copy, so the shipped content stays as it is for the other tests.
    const std::filesystem::path copy = dir / "content";
    std::filesystem::copy(Rv::Testing::ShippedContentDir(), copy, std::filesystem::copy_options::recursive);
    const std::filesystem::path catalogue = copy / "Content" / "content.json";
    std::stringstream text;
    text << std::ifstream(catalogue).rdbuf();
    std::string json = text.str();
    // This is a plain text search. It needs exactly one space after the colon, a sceneID that
    // comes after the id in the same entry, and an id that does not begin an earlier one: 13 would
    // also match at 139.
    const size_t page = json.find("\"id\": " + std::to_string(pageId));
    const size_t scene = json.find("\"sceneID\": ", page);
    // The value ends at a comma or a closing brace, so "sceneID": 4, becomes "sceneID": 99, and a
    // last member without a comma works as well.
    const size_t end = json.find_first_of(",}", scene);
    EXPECT_NE(page, std::string::npos);
    json.replace(scene, end - scene, "\"sceneID\": 99");
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // run reads it.
    std::ofstream(catalogue) << json;
    return copy;
}

TEST_F(Timeline, AnExperienceThatCannotOpenLeadsBackToTheMenuWithTheDialogAndAnotherOpens) {
    const auto dir = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-broken-page");
    const std::string content = ContentWithABrokenPage(dir, 139).string();
    // After Confirm, the ifVisible step is a trap: if the dialog is still there, it expects a
    // scene that does not exist and so fails the run; if it is gone, nothing happens. Opening page
    // 137 afterwards shows that the failed launch left the menu usable.
    EXPECT_EQ(Run(R"({"tapFilter": "Experiences"}, {"wait": 1.5},
        {"scrollTimeline": 1800, "seconds": 1, "hold": 0.5}, {"wait": 1},
        {"tapThumbnail": 139}, {"waitForVisible": "PagePopup", "timeout": 2}, {"wait": 1.5},
        {"tapUI": "PlayButton"},
        {"waitForLog": "[LevelController] cannot open the scene 99; back to MainMenu", "timeout": 5},
        {"waitForScene": "MainMenu", "timeout": 5}, {"waitForVisible": "CommonDialog", "timeout": 5},
        {"expectLog": "[CommonUI] HideLoadingView"},
        {"waitForVisible": "TimelineView", "timeout": 5}, {"wait": 1.2},
        {"tapUI": "CommonUI/SafeArea/CommonDialog/Frame/Confirm"}, {"wait": 1},
        {"ifVisible": "CommonDialog", "then": [{"log": "the dialog stayed"}, {"expectScene": "Nowhere"}]},
        {"tapThumbnail": 137}, {"waitForVisible": "PagePopup", "timeout": 2}, {"wait": 1.5},
        {"tapUI": "PlayButton"}, {"waitForScene": "Lander", "timeout": 5})",
                  {"--content", content, "--trace"}),
              0)
        << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("[CommonDialog] This experience could not be opened."), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Redvale
