/*
 * Checks the command-line runner from its argument list to its exit code. Option and script
 * parsing are tested directly through the error text they return, while the Run fixture plays
 * whole headless sessions and reads the two captured streams. Exit code 0 means the run ended
 * well, 1 that an expectation failed or the script ran out of time, and 2 that an option, file,
 * folder or scene could not be used. Many tests compare the error stream as a whole, so it has to
 * be emptied between runs that share a fixture.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "app/runner/Script.h"
#include "app/runner/TimelineScriptActions.h"
#include "app/runner/UiScriptActions.h"
#include "engine/headless/HeadlessPlatform.h"
#include "tests/support/EngineFixture.h"
#include "engine/platform/Application.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RichText.h"

namespace Redvale {
namespace {

// One refused command line and the complete message it must give.
struct BadArgs {
    std::vector<std::string> args;
    const char* error;
};

class OptionErrors : public ::testing::TestWithParam<BadArgs> {};

TEST_P(OptionErrors, NameTheProblemInOneLine) {
    const ParseResult r = ParseOptions(GetParam().args, "content");
    EXPECT_EQ(r.error, GetParam().error);
}

// An option name is not taken as a value, so "--script --trace" reports a missing value. "-3" is
// taken as one and then refused for its range, which is why its message differs.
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
    // Stops here on a parse error, because the optionals dereferenced below could then be empty.
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(*r.options.frames, 10);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(*r.options.until, "Level closed!");
    EXPECT_TRUE(r.options.trace);
    EXPECT_EQ(*r.options.scene, "MainMenu");
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.contentDir, "/c");
}

// One refused script and the beginning of its message.
struct BadScript {
    const char* text;
    const char* error;
};

class ScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptErrors, AreReportedWithTheStep) {
    std::string error;
    EXPECT_EQ(Script::Parse(GetParam().text, error), nullptr);
    // Compares just the beginning, so a message may go on with details such as the text of the
    // step.
    EXPECT_EQ(error.substr(0, std::string(GetParam().error).size()), GetParam().error);
}

// Steps are counted from 1. Once a step's action is known, its name follows in brackets, as in
// "step 1 (drag)".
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
    // The resolution is shared by the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const int w = Rv::Screen::Width(), h = Rv::Screen::Height();
    Rv::Screen::SetResolution(540, 960);
    // Script points are given for a screen of 1080 by 1920. At half that size 540 * 540 / 1080
    // gives 270, and 960 * 960 / 1920 gives 480.
    EXPECT_EQ(ScriptToScreen({540.0f, 960.0f}), glm::vec2(270.0f, 480.0f));
    Rv::Screen::SetResolution(1080, 1920);
    EXPECT_EQ(ScriptToScreen({540.0f, 960.0f}), glm::vec2(540.0f, 960.0f)) << "headless runs are unchanged";
    Rv::Screen::SetResolution(w, h);
}

class Run : public ::testing::Test {
protected:
    // Runs one session in a fresh temporary folder and returns its exit code. Nothing saved by one
    // call is there for the next, so a test that needs a lasting data folder has to call
    // RunHeadless itself. An empty script text means no --script is added.
    int RunWith(std::vector<std::string> args, const std::string& scriptText = "") {
        const auto dir = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-runner-test");
        if (!scriptText.empty()) {
            const std::string path = (dir / "script.json").string();
            std::ofstream(path) << scriptText;
            args.insert(args.end(), {"--script", path});
        }
        args.insert(args.end(), {"--data-dir", (dir / "data").string()});
        ParseResult parsed = ParseOptions(args, Rv::Testing::ShippedContentDir());
        EXPECT_EQ(parsed.error, "");
        const int code = RunHeadless(parsed.options, out, err);
        std::filesystem::remove_all(dir);
        return code;
    }
    // Both streams gather the output of every run in a test. Clear them before comparing a later
    // run's text exactly.
    std::ostringstream out, err;
};

TEST_F(Run, DefaultSessionPrintsStartUpAndEndsWell) {
    // The shipped content without the source tree's scenarios beside it: no tour to play.
    const auto dir = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-content-link");
    // The target is made absolute because a relative link would be looked up from the temporary
    // folder that holds it.
    std::filesystem::create_symlink(std::filesystem::absolute(Rv::Testing::ShippedContentDir()), dir / "content");
    EXPECT_EQ(RunWith({"--content", (dir / "content").string()}), 0) << err.str();
    std::filesystem::remove_all(dir);
    EXPECT_NE(out.str().find("[AppManager] RedvaleScenesController ready"), std::string::npos);
    EXPECT_NE(out.str().find("Warning: Level closed!"), std::string::npos);
    // With no script and no limit given, the session ends by itself after 300 frames, which is 5
    // seconds at 60 frames a second.
    EXPECT_NE(out.str().find("redvale: ran 300 frames"), std::string::npos);
}

TEST_F(Run, FirstLevelClosesBehindTheLoadingViewAndOpensTheMainMenu) {
    EXPECT_EQ(RunWith({"--trace"}, R"([{"waitForScene": "MainMenu", "timeout": 3}, {"wait": 0.1}])"), 0)
        << err.str();
    const std::string text = out.str();
    const size_t closed = text.find("Warning: Level closed!");
    const size_t shown = text.find("[CommonUI] ShowLoadingView");
    // The search starts at the show line, so a hide logged earlier does not count.
    const size_t hidden = text.find("[CommonUI] HideLoadingView", shown);
    ASSERT_NE(closed, std::string::npos);
    ASSERT_NE(shown, std::string::npos);
    EXPECT_LT(closed, shown);
    EXPECT_NE(hidden, std::string::npos) << "the main menu's level hides the loading view";
}

// The line is logged in frame 1, and that frame is still completed and counted before the run
// stops.
TEST_F(Run, UntilStopsAfterTheFrameThatLogsIt) {
    EXPECT_EQ(RunWith({"--until", "Level closed!", "--trace"}), 0);
    EXPECT_NE(out.str().find("[1] Warning: Level closed!"), std::string::npos);
    EXPECT_NE(out.str().find("redvale: ran 1 frames"), std::string::npos);
}

TEST_F(Run, FailedExpectationNamesItAndExitsOne) {
    EXPECT_EQ(RunWith({}, R"([{"frames": 2}, {"expectScene": "MainMenu"}])"), 1);
    // The whole stream is compared: a failed expectation prints this one line and nothing else.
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
    // The default style sheet is process-wide and may be left from an earlier test. Clearing it
    // first proves that this run installed the one found below.
    Rv::TextStyleSheet::SetDefault(nullptr);
    EXPECT_EQ(RunWith({"--frames", "1", "--content", content}), 0) << err.str();
    const auto sheet = Rv::TextStyleSheet::Default();
    EXPECT_NE(sheet->Find("Link"), nullptr) << "only the shipped file has it";
    EXPECT_NE(sheet->Find("H1"), nullptr);
}

TEST_F(Run, UnreadableScriptAndUnknownSceneExitTwo) {
    ParseResult parsed = ParseOptions({"--script", "/no/such/file.json"}, Rv::Testing::ShippedContentDir());
    // Called directly because RunWith would add a data folder, and this run has to fail on its
    // script alone.
    EXPECT_EQ(RunHeadless(parsed.options, out, err), 2);
    EXPECT_EQ(err.str(), "redvale: cannot read script '/no/such/file.json': No such file or directory\n");
    err.str("");
    EXPECT_EQ(RunWith({"--scene", "Atlantis", "--frames", "1"}), 2);
    EXPECT_EQ(err.str(), "redvale: no scene named 'Atlantis'\n");
}

// A script nested this deep, as ifScene steps around an empty list.
std::string NestedScript(int levels) {
    // Each level is a list with one step whose "then" holds the next level, and the innermost list
    // is empty. Two levels give [{"ifScene": "Level5", "then": [{"ifScene": "Level5", "then":
    // []}]}], and zero levels give [].
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"([{"ifScene": "Level5", "then": )";
    text += "[]";
    for (int i = 0; i < levels; ++i) text += "}]";
    return text;
}

TEST(ScriptLimits, NestingUpToTheLimitParsesAndDeeperIsOneLine) {
    // The branching verbs must be registered before parsing, or ifScene would be refused as an
    // unknown action and the depth limit would not be what is tested.
    RegisterTimelineScriptActions();
    std::string error;
    EXPECT_NE(Script::Parse(NestedScript(Script::kMaxNesting), error), nullptr) << error;
    // One level past the limit tests the boundary. The far deeper scripts must give the same
    // message instead of exhausting the stack.
    for (const int levels : {Script::kMaxNesting + 1, 200, 50000}) {
        SCOPED_TRACE(levels);
        error.clear();
        EXPECT_EQ(Script::Parse(NestedScript(levels), error), nullptr);
        EXPECT_EQ(error, "the script nests steps deeper than 64 levels");
    }
    // The same depth through the other branching verb, and through "else".
    std::string mixed;
    // Even levels branch through ifScene and "then", odd ones through ifVisible and "else".
    // Neither kind reaches 64 alone with its 35 levels, so the error shows that both add to one
    // count.
    for (int i = 0; i < 70; ++i) mixed += i % 2 ? R"([{"ifVisible": "x", "else": )" : R"([{"ifScene": "A", "then": )";
    mixed += "[]";
    for (int i = 0; i < 70; ++i) mixed += "}]";
    RegisterUiScriptActions();
    EXPECT_EQ(Script::Parse(mixed, error), nullptr);
    EXPECT_EQ(error, "the script nests steps deeper than 64 levels");
    // Blanks are not valid JSON either, so getting the size message shows that the length is
    // checked before the text is parsed.
    EXPECT_EQ(Script::Parse(std::string(Script::kMaxBytes + 1, ' '), error), nullptr);
    EXPECT_EQ(error, "the script is larger than 4 MB");
}

TEST(ScriptLimits, ANestedStepErrorNamesItsPlace) {
    RegisterTimelineScriptActions();
    std::string bad;
    EXPECT_EQ(Script::Parse(R"([{"ifScene": "A", "then": [{"frames": 1}, {"jump": 2}]}])", bad), nullptr);
    // The path runs from the outer step to the inner one, each counted within its own list, and
    // ends with the offending step printed as compact JSON.
    EXPECT_EQ(bad, "step 1 (ifScene): step 2 has no known action: {\"jump\":2}");
}

// Hostile --script files: one line, exit 2, at once (a FIFO with no writer must not block).
TEST_F(Run, HostileScriptFilesExitTwoWithOneLine) {
    const auto dir = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-hostile-scripts");
    // Opening a FIFO for reading normally blocks until a writer appears, so the runner has to look
    // at the file type first.
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    // At 33 characters a level this is about 1.65 million characters, which stays under the size
    // limit and so reaches the nesting check.
    std::ofstream(dir / "deep.json") << NestedScript(50000);
    {
        std::ofstream huge(dir / "huge.json");
        // Seeking to the limit and writing one byte makes a file one byte too large without
        // writing the rest. The enclosing block closes it before the runner looks at its size.
        huge.seekp(static_cast<std::streamoff>(Script::kMaxBytes));
        huge.put(' ');
    }
    // The link has to be followed when the type is checked, since its target is a device that can
    // be read without end.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.json");
    struct Case {
        std::string path;
        std::string line;
    };
    const std::string f = (dir / "fifo.json").string(), d = (dir / "deep.json").string(),
                      h = (dir / "huge.json").string(), z = (dir / "zero.json").string();
    // The first four are refused before parsing and say "cannot read". The deep script is read in
    // full and fails in the parser, so its line begins differently.
    for (const Case& c : {Case{f, "redvale: cannot read script '" + f + "': not a regular file"},
                          Case{"/dev/zero", "redvale: cannot read script '/dev/zero': not a regular file"},
                          Case{z, "redvale: cannot read script '" + z + "': not a regular file"},
                          Case{h, "redvale: cannot read script '" + h + "': larger than 4 MB"},
                          Case{d, "redvale: script '" + d + "': the script nests steps deeper than 64 levels"}}) {
        SCOPED_TRACE(c.path);
        err.str("");
        EXPECT_EQ(RunWith({"--script", c.path}), 2);
        EXPECT_EQ(err.str(), c.line + "\n");
    }
    std::filesystem::remove_all(dir);
}

// Folders that cannot serve, and a data folder another copy holds: one line naming it, exit 2.
TEST_F(Run, UnusableFoldersAndABusyDataFolderExitTwoNamingThem) {
    const auto dir = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-folders");
    const std::string file = (dir / "plain").string(), data = (dir / "data").string();
    std::ofstream(file) << "not a folder";
    std::string error;
    std::filesystem::create_directories(data);
    // Must stay in scope to the end of the test, since the lock is what makes the folder busy.
    // This process holds it, hence its own process number in the expected message.
    const Rv::FolderLock held = Rv::FolderLock::Acquire(data, error);
    ASSERT_TRUE(held.Held()) << error;
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    for (const Case& c :
         {Case{{"--content", "/no/such/folder"}, "redvale: content folder '/no/such/folder': no such folder"},
          Case{{"--content", file}, "redvale: content folder '" + file + "': not a folder"},
          Case{{"--data-dir", file + "/data"},
               "redvale: cannot create data folder '" + file + "/data': Not a directory"},
          Case{{"--data-dir", data},
               "redvale: the data folder '" + data + "' is in use by another copy of redvale (process " +
                   std::to_string(::getpid()) + "); --temp-data runs beside it"}}) {
        SCOPED_TRACE(c.line);
        err.str("");
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--frames", "1"});
        // The content cases get a free data folder of their own, so the content folder is the one
        // thing wrong with them.
        if (c.args[0] == "--content") args.insert(args.end(), {"--data-dir", (dir / "other").string()});
        // RunWith is not used here because it would add a second --data-dir after the one under
        // test.
        EXPECT_EQ(RunHeadless(ParseOptions(args, Rv::Testing::ShippedContentDir()).options, out, err), 2);
        EXPECT_EQ(err.str(), c.line + "\n");
    }
    // The same folder with --temp-data runs beside the holder.
    err.str("");
    EXPECT_EQ(RunHeadless(ParseOptions({"--data-dir", data, "--temp-data", "--frames", "1"},
                                       Rv::Testing::ShippedContentDir())
                              .options,
                          out, err),
              0)
        << err.str();
    // Its saves skipped the waits for the disk (the folder is thrown away), for that run only.
    EXPECT_TRUE(Rv::Storage::Durable());
    std::filesystem::remove_all(dir);
}

TEST(Options, MaxSecondsIsAPositiveNumber) {
    // Zero is allowed for --seconds but not here, where the value has to be above zero.
    EXPECT_EQ(ParseOptions({"--max-seconds", "1200"}, "content").options.maxSeconds, 1200.0);
    EXPECT_EQ(ParseOptions({"--max-seconds", "0"}, "content").error,
              "redvale: --max-seconds wants a number > 0, not '0'");
}

TEST_F(Run, SecondsAreNeverCutShortAndMaxSecondsEndsAScriptWithALine) {
    // Three seconds at 60 frames a second are 180 frames, where the cap of one second would have
    // given 60. Running out of --seconds counts as a good end even though the script is still
    // waiting.
    EXPECT_EQ(RunWith({"--seconds", "3", "--max-seconds", "1"}, R"([{"wait": 1000}])"), 0) << err.str();
    EXPECT_NE(out.str().find("redvale: ran 180 frames"), std::string::npos) << "the cap does not cut --seconds";
    err.str("");
    // Without --seconds the cap applies, and an unfinished script is then a failure.
    EXPECT_EQ(RunWith({"--max-seconds", "2"}, R"([{"wait": 1000}])"), 1);
    EXPECT_EQ(err.str(), "redvale: the script did not finish within 2 s\n");
}

TEST_F(Run, ScreenshotStepsWriteIntoTheGivenFolderOnly) {
    // The last part of the path does not exist yet, so the run has to create it.
    const auto shots = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-shots") / "made";
    const char* script = R"([{"frames": 2}, {"screenshot": "menu"}])";
    EXPECT_EQ(RunWith({"--screenshot-dir", shots.string()}, script), 0) << err.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(shots / "menu.png")) << "the folder is made when missing";
    // Removed so that the second run, which names no folder, can be seen not to bring it back.
    std::filesystem::remove_all(shots);
    EXPECT_EQ(RunWith({}, script), 0) << "without a folder the step does nothing";
    EXPECT_FALSE(std::filesystem::exists(shots));
    std::filesystem::remove_all(shots.parent_path());
}

// The object form of a script names its starting scene beside its steps. The very first step
// already finds that scene open, with no waiting.
TEST_F(Run, SceneBySceneIdNameStartsThereAfterTheHub) {
    EXPECT_EQ(RunWith({"--frames", "2"}, R"({"scene": "MainMenu", "steps": [{"expectScene": "MainMenu"}]})"),
              0)
        << err.str();
    EXPECT_EQ(out.str().find("Level closed!"), std::string::npos) << "no initializer in a development start";
}

TEST_F(Run, LangChoosesTheLanguageForOneRunWithoutSavingIt) {
    const auto dir = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-lang-test");
    const std::string script = (dir / "script.json").string();
    std::ofstream(script) << R"([{"waitForScene": "MainMenu", "timeout": 3}, {"wait": 0.2}])";
    // Both runs use the same data folder, so a language saved by the first would be found by the
    // second. RunWith could not show this, as it starts each run on an empty folder.
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--script", script, "--data-dir", (dir / "data").string()});
        const ParseResult parsed = ParseOptions(args, Rv::Testing::ShippedContentDir());
        EXPECT_EQ(parsed.error, "");
        // Emptied so that each search below sees the output of the latest run alone.
        out.str("");
        return RunHeadless(parsed.options, out, err);
    };
    ASSERT_EQ(run({"--lang", "es"}), 0) << err.str();
    EXPECT_NE(out.str().find("[LocalizationManager] language for this run: es"), std::string::npos) << out.str();
    // The next run finds no saved choice and takes the device's language.
    ASSERT_EQ(run({}), 0) << err.str();
    EXPECT_EQ(out.str().find("saved language found"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("App language en"), std::string::npos) << out.str();
    std::filesystem::remove_all(dir);

    EXPECT_EQ(ParseOptions({"--lang", "fr"}, "content").error, "redvale: --lang wants one of en, zh, es, pt, pl, not 'fr'");
}

TEST(ListScenes, NamesEverySlotAndWhetherItIsBuilt) {
    std::ostringstream out;
    ListScenes(out);
    const std::string text = out.str();
    // A numbered slot is listed with its scene's name and state, a development scene with its name
    // alone. The line break in the expected text makes sure nothing follows the state.
    EXPECT_NE(text.find("MainMenu MainMenu built\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Level5 Lander built\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Level12 FaceFilters built\n"), std::string::npos) << text;
    EXPECT_NE(text.find("ARTestScene built (development only)\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace Redvale
