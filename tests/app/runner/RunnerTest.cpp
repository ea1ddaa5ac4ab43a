#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "app/runner/Script.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/platform/Application.h"
#include "engine/ui/RichText.h"

namespace Redvale {
namespace {

struct BadArgs {
    std::vector<std::string> args;
    const char* error;
};

class OptionErrors : public ::testing::TestWithParam<BadArgs> {};

TEST_P(OptionErrors, NameTheProblemInOneLine) {
    const ParseResult r = ParseOptions(GetParam().args, "content");
    EXPECT_EQ(r.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionErrors,
    ::testing::Values(BadArgs{{"--frames"}, "redvale: --frames needs a value"},
                      BadArgs{{"--frames", "-3"}, "redvale: --frames wants a whole number >= 0, not '-3'"},
                      BadArgs{{"--seconds", "soon"}, "redvale: --seconds wants a number >= 0, not 'soon'"},
                      BadArgs{{"--script", "--trace"}, "redvale: --script needs a value"},
                      BadArgs{{"--fly"}, "redvale: unknown argument '--fly'"}));

TEST(Options, ParseEveryOption) {
    const ParseResult r =
        ParseOptions({"--frames", "10", "--seconds", "2.5", "--until", "Level closed!", "--trace", "--scene",
                      "MainMenu", "--data-dir", "/tmp/x", "--content", "/c"},
                     "content");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(*r.options.frames, 10);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(*r.options.until, "Level closed!");
    EXPECT_TRUE(r.options.trace);
    EXPECT_EQ(*r.options.scene, "MainMenu");
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.contentDir, "/c");
}

struct BadScript {
    const char* text;
    const char* error;
};

class ScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptErrors, AreReportedWithTheStep) {
    std::string error;
    EXPECT_EQ(Script::Parse(GetParam().text, error), nullptr);
    EXPECT_EQ(error.substr(0, std::string(GetParam().error).size()), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptErrors,
    ::testing::Values(BadScript{"[{\"wait\": 1}", "not valid JSON"},
                      BadScript{"{\"x\": 1}", "a script object needs"},
                      BadScript{"[3]", "step 1 is not an object"},
                      BadScript{"[{\"wait\": 1}, {\"jump\": 1}]", "step 2 has no known action"},
                      BadScript{"[{\"wait\": 1, \"frames\": 2}]", "step 1 has two actions"},
                      BadScript{"[{\"key\": \"Hyper\"}]", "step 1 (key): unknown key"},
                      BadScript{"[{\"drag\": {\"from\": [0, 0]}}]", "step 1 (drag): drag wants"},
                      BadScript{"[{\"screenshot\": \"../up\"}]", "step 1 (screenshot): screenshot wants a name"}));

TEST(ScriptPoints, AreScaledFromThePhoneScreenToTheActualOne) {
    const int w = Rv::Screen::Width(), h = Rv::Screen::Height();
    Rv::Screen::SetResolution(540, 960);
    EXPECT_EQ(ScriptToScreen({540.0f, 960.0f}), glm::vec2(270.0f, 480.0f));
    Rv::Screen::SetResolution(1080, 1920);
    EXPECT_EQ(ScriptToScreen({540.0f, 960.0f}), glm::vec2(540.0f, 960.0f)) << "headless runs are unchanged";
    Rv::Screen::SetResolution(w, h);
}

class Run : public ::testing::Test {
protected:
    int RunWith(std::vector<std::string> args, const std::string& scriptText = "") {
        const auto dir = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-runner-test");
        if (!scriptText.empty()) {
            const std::string path = (dir / "script.json").string();
            std::ofstream(path) << scriptText;
            args.insert(args.end(), {"--script", path});
        }
        args.insert(args.end(), {"--data-dir", (dir / "data").string()});
        ParseResult parsed = ParseOptions(args, "content");
        EXPECT_EQ(parsed.error, "");
        const int code = RunHeadless(parsed.options, out, err);
        std::filesystem::remove_all(dir);
        return code;
    }
    std::ostringstream out, err;
};

TEST_F(Run, DefaultSessionPrintsStartUpAndEndsWell) {
    EXPECT_EQ(RunWith({}), 0);
    EXPECT_NE(out.str().find("[AppManager] RedvaleScenesController ready"), std::string::npos);
    EXPECT_NE(out.str().find("Warning: Level closed!"), std::string::npos);
    EXPECT_NE(out.str().find("redvale: ran 300 frames"), std::string::npos);
}

TEST_F(Run, FirstLevelClosesBehindTheLoadingViewAndOpensTheMainMenu) {
    EXPECT_EQ(RunWith({"--trace"}, R"([{"waitForScene": "MainMenu", "timeout": 3}, {"wait": 0.1}])"), 0)
        << err.str();
    const std::string text = out.str();
    const size_t closed = text.find("Warning: Level closed!");
    const size_t shown = text.find("[CommonUI] ShowLoadingView");
    const size_t hidden = text.find("[CommonUI] HideLoadingView", shown);
    ASSERT_NE(closed, std::string::npos);
    ASSERT_NE(shown, std::string::npos);
    EXPECT_LT(closed, shown);
    EXPECT_NE(hidden, std::string::npos) << "the main menu's level hides the loading view";
}

TEST_F(Run, UntilStopsAfterTheFrameThatLogsIt) {
    EXPECT_EQ(RunWith({"--until", "Level closed!", "--trace"}), 0);
    EXPECT_NE(out.str().find("[1] Warning: Level closed!"), std::string::npos);
    EXPECT_NE(out.str().find("redvale: ran 1 frames"), std::string::npos);
}

TEST_F(Run, FailedExpectationNamesItAndExitsOne) {
    EXPECT_EQ(RunWith({}, R"([{"frames": 2}, {"expectScene": "MainMenu"}])"), 1);
    EXPECT_EQ(err.str(), "redvale: expectation failed: scene \"MainMenu\" is open\n");
}

TEST_F(Run, WaitForTimesOut) {
    EXPECT_EQ(RunWith({}, R"([{"waitForLog": "never said", "timeout": 0.5}])"), 1);
    EXPECT_NE(err.str().find("expectation failed: a log line containing \"never said\" within"),
              std::string::npos);
}

TEST_F(Run, StartUpMakesTheShippedStyleSheetTheDefault) {
    const char* content = std::getenv("REDVALE_CONTENT_DIR");
    ASSERT_NE(content, nullptr);
    Rv::TextStyleSheet::SetDefault(nullptr);
    EXPECT_EQ(RunWith({"--frames", "1", "--content", content}), 0) << err.str();
    const auto sheet = Rv::TextStyleSheet::Default();
    EXPECT_NE(sheet->Find("Link"), nullptr) << "only the shipped file has it";
    EXPECT_NE(sheet->Find("H1"), nullptr);
}

TEST_F(Run, UnreadableScriptAndUnknownSceneExitTwo) {
    ParseResult parsed = ParseOptions({"--script", "/no/such/file.json"}, "content");
    EXPECT_EQ(RunHeadless(parsed.options, out, err), 2);
    EXPECT_EQ(err.str(), "redvale: cannot read script '/no/such/file.json'\n");
    err.str("");
    EXPECT_EQ(RunWith({"--scene", "Atlantis", "--frames", "1"}), 2);
    EXPECT_EQ(err.str(), "redvale: no scene named 'Atlantis'\n");
}

TEST_F(Run, ScreenshotStepsWriteIntoTheGivenFolderOnly) {
    const auto shots = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-shots") / "made";
    const char* script = R"([{"frames": 2}, {"screenshot": "menu"}])";
    EXPECT_EQ(RunWith({"--screenshot-dir", shots.string()}, script), 0) << err.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(shots / "menu.png")) << "the folder is made when missing";
    std::filesystem::remove_all(shots);
    EXPECT_EQ(RunWith({}, script), 0) << "without a folder the step does nothing";
    EXPECT_FALSE(std::filesystem::exists(shots));
    std::filesystem::remove_all(shots.parent_path());
}

TEST_F(Run, SceneBySceneIdNameStartsThereAfterTheHub) {
    EXPECT_EQ(RunWith({"--frames", "2"}, R"({"scene": "MainMenu", "steps": [{"expectScene": "MainMenu"}]})"),
              0)
        << err.str();
    EXPECT_EQ(out.str().find("Level closed!"), std::string::npos) << "no initializer in a development start";
}

}  // namespace
}  // namespace Redvale
