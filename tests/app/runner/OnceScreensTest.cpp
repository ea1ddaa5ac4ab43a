#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "engine/headless/HeadlessPlatform.h"

namespace Redvale {
namespace {

std::filesystem::path SourceDir() {
    const char* content = std::getenv("REDVALE_CONTENT_DIR");
    return content ? std::filesystem::path(content).parent_path() : std::filesystem::current_path();
}

struct Session {
    int code = -1;
    std::string out, err;
};

// Runs `script` headless on the data folder `data`, which outlives the run.
Session RunScript(const std::filesystem::path& data, const std::string& script) {
    const std::filesystem::path file = data / "script.json";
    std::filesystem::create_directories(data);
    std::ofstream(file) << script;
    const std::vector<std::string> args{"--script", file.string(), "--data-dir", (data / "app").string(),
                                        "--content", (SourceDir() / "content").string()};
    std::ostringstream out, err;
    Session s;
    s.code = RunHeadless(ParseOptions(args, "content").options, out, err);
    s.out = out.str();
    s.err = err.str();
    return s;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The first start on a data folder shows the onboarding; paged through and accepted, it never
// shows again there, and the timeline opens straight after the intro.
TEST(OnceScreens, TheOnboardingShowsOnTheFirstStartOfADataFolderOnly) {
    const auto data = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-once-onboarding");
    const std::string first = R"({"firstStart": true, "steps": [
      {"waitForVisible": "TutorialPopup", "timeout": 10},
      {"wait": 1},
      {"tapUI": "TutorialNextButton"}, {"wait": 1},
      {"tapUI": "TutorialNextButton"}, {"wait": 1},
      {"tapUI": "TutorialAcceptButton"},
      {"waitForVisible": "TimelineView", "timeout": 5}
    ]})";
    const std::string again = R"({"firstStart": true, "steps": [
      {"waitForVisible": "TimelineView", "timeout": 10},
      {"wait": 1}
    ]})";
    const Session a = RunScript(data, first);
    const Session b = RunScript(data, again);
    std::filesystem::remove_all(data);
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_TRUE(Has(a.out, "[TutorialPopupView] tutorial 200: 3 pages"));
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_FALSE(Has(b.out, "[TutorialPopupView] tutorial 200"));
}

// The AR tutorial before the first placement: once per data folder, and AR starts after it.
TEST(OnceScreens, TheARTutorialShowsBeforeTheFirstPlacementOnly) {
    const auto data = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-once-ar");
    const std::string opening = R"({"waitForVisible": "WarningView", "timeout": 5}, {"wait": 0.8},
      {"tapUI": "AcceptButton"},)";
    const std::string first = R"({"scene": "ARTestScene", "firstStart": true, "steps": [)" + opening + R"(
      {"waitForVisible": "TutorialPopup", "timeout": 5}, {"wait": 1},
      {"expectNoLog": "Ground level was set"},
      {"back": true},
      {"waitForVisible": "ARPlacementView", "timeout": 5}
    ]})";
    const std::string again = R"({"scene": "ARTestScene", "firstStart": true, "steps": [)" + opening + R"(
      {"waitForVisible": "ARPlacementView", "timeout": 5}
    ]})";
    const Session a = RunScript(data, first);
    const Session b = RunScript(data, again);
    std::filesystem::remove_all(data);
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_TRUE(Has(a.out, "[TutorialPopupView] tutorial 270: 3 pages"));
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_FALSE(Has(b.out, "[TutorialPopupView] tutorial 270"));
}

// A script that does not play a first start meets the screens it was written for.
TEST(OnceScreens, OtherScriptsFindTheTutorialsSeen) {
    const auto data = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-once-seen");
    const Session s = RunScript(data, R"([{"waitForVisible": "TimelineView", "timeout": 10}])");
    std::filesystem::remove_all(data);
    ASSERT_EQ(s.code, 0) << s.err;
    EXPECT_FALSE(Has(s.out, "[TutorialPopupView]"));
}

}  // namespace
}  // namespace Redvale
