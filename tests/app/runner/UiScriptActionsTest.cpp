/*
 * Checks the script steps that find, tap and read UI elements, using small scenes built here in
 * code. Each builder is registered under a name, a script gives that name as its start scene, and
 * Run plays it headless and returns the exit code. The tests tell three results apart: 0 for a
 * script that ran through, 1 for a step that failed during the run, and 2 for a script that was
 * refused. Log lines and the UI dump are then read from out, and messages from err.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "core/app/AppManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Strings.h"
#include "engine/headless/HeadlessPlatform.h"
#include "tests/support/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"

namespace Redvale {
namespace {

// A canvas with one button that logs when clicked.
void BuildButtonScene(Rv::Scene& scene) {
    scene.CreateObject("EventSystem").AddComponent<Rv::EventSystem>();
    Rv::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Rv::Canvas>();
    canvas.AddComponent<Rv::GraphicRaycaster>();
    Rv::GameObject& button = Rv::GameObject::Create("Button", &canvas.GetTransform());
    // The dump test at the end spells out the rectangle that this size and position give, so a
    // change to either has to be made there too.
    Rv::RectTransform::Of(button).SetSizeDelta({300, 120});
    Rv::RectTransform::Of(button).SetAnchoredPosition({100, -200});
    button.AddComponent<Rv::Image>();
    button.AddComponent<Rv::Button>()->onClick.Subscribe([] { Rv::Debug::Log("clicked"); });
    Rv::GameObject& label = Rv::GameObject::Create("Label", &button.GetTransform());
    label.AddComponent<Rv::Text>([](Rv::Text& t) { t.text = "Play"; });
}

class UiScript : public ::testing::Test {
protected:
    // The constructor runs for each test, so the same name is registered again whenever several
    // tests share a process.
    UiScript() { Rv::SceneManager::RegisterScene("UiScriptTest", BuildButtonScene); }
    // Takes the whole script, with its scene and steps, and not a bare list of steps. The data
    // folder is temporary, so nothing is carried from one run to the next.
    int Run(const std::string& script, std::vector<std::string> extra = {}) {
        const auto dir = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-ui-script");
        std::ofstream((dir / "s.json").string()) << script;
        std::vector<std::string> args{"--script", (dir / "s.json").string(), "--temp-data"};
        args.insert(args.end(), extra.begin(), extra.end());
        const int code = RunHeadless(ParseOptions(args, Rv::Testing::ShippedContentDir()).options, out, err);
        std::filesystem::remove_all(dir);
        return code;
    }
    // Run does not clear these; a test that plays several scripts does so itself between them.
    std::ostringstream out, err;
};

TEST_F(UiScript, TapsAnElementByPathAndChecksVisibility) {
    EXPECT_EQ(Run(R"({"scene": "UiScriptTest", "steps": [
        {"expectVisible": "Canvas/Button"},
        {"tapUI": "Canvas/Button"},
        {"waitForLog": "clicked", "timeout": 1},
        {"back": true}]})"),
              0)
        << err.str();
}

TEST_F(UiScript, UnknownElementFailsTheRun) {
    EXPECT_EQ(Run(R"({"scene": "UiScriptTest", "steps": [{"tapUI": "Canvas/Nothing"}]})"), 1);
    // The stream is compared as a whole, so a second message beside this one would fail the test
    // too.
    EXPECT_EQ(err.str(), "redvale: no visible UI element \"Canvas/Nothing\"\n");
}

// The branch is chosen once, when the step begins; a failure inside it fails the run.
TEST_F(UiScript, IfVisibleRunsTheBranchOfTheElementsState) {
    // The three steps cover an element that is there, one that is not, and one that is there with
    // no branch given, which simply passes. Button is found by its bare name and Canvas/Nothing by
    // its path.
    EXPECT_EQ(Run(R"({"scene": "UiScriptTest", "steps": [
        {"ifVisible": "Button", "then": [{"tapUI": "Button"}, {"waitForLog": "clicked", "timeout": 1}],
         "else": [{"log": "no button"}]},
        {"ifVisible": "Canvas/Nothing", "then": [{"log": "a ghost"}], "else": [{"log": "nothing there"}]},
        {"ifVisible": "Button"}]})"),
              0)
        << err.str();
    // These two texts belong to the branches that must not be taken.
    EXPECT_EQ(out.str().find("no button"), std::string::npos);
    EXPECT_EQ(out.str().find("a ghost"), std::string::npos);
    EXPECT_NE(out.str().find("[script] nothing there"), std::string::npos);
    out.str("");
    EXPECT_EQ(Run(R"({"scene": "UiScriptTest", "steps": [
        {"ifVisible": "Button", "then": [{"expectLog": "never written"}]}]})"),
              1);
    // A number where the element's name belongs is a fault of the script itself, so the code is 2
    // and not 1.
    EXPECT_EQ(Run(R"({"scene": "UiScriptTest", "steps": [{"ifVisible": 3}]})"), 2);
}

// A label filled from the localization as the scene is built, in the run's language.
void BuildLocalizedLabelScene(Rv::Scene& scene) {
    Rv::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Rv::Canvas>();
    Rv::GameObject& label = Rv::GameObject::Create("Label", &canvas.GetTransform());
    const auto* localization = Tenvar::Engine::AppManager::Localization();
    // Without a localization the label stays empty, so the run ends in a failed text check instead
    // of a null dereference while the scene is built.
    const std::string text = localization ? localization->Get("GO_INSIDE", false) : "";
    label.AddComponent<Rv::Text>([&](Rv::Text& t) { t.text = text; });
}

// By key a text is checked in whatever language the run shows; by text only in one.
TEST_F(UiScript, ExpectTextByKeyHoldsInEveryLanguage) {
    Rv::SceneManager::RegisterScene("UiScriptLocalized", BuildLocalizedLabelScene);
    struct Case {
        const char* language;
        const char* check;
        int code;
    };
    // Code 1 means the check ran and did not match: the English words in a Spanish run, or the
    // text of a different key. Code 2 means the step was refused, because it gives both key and
    // text or neither of them.
    const Case cases[] = {
        {"en", R"({"target": "Label", "key": "GO_INSIDE"})", 0},
        {"es", R"({"target": "Label", "key": "GO_INSIDE"})", 0},
        {"zh", R"({"target": "Label", "key": "GO_INSIDE"})", 0},
        {"en", R"({"target": "Label", "text": "Go inside"})", 0},
        {"es", R"({"target": "Label", "text": "Go inside"})", 1},
        {"es", R"({"target": "Label", "key": "GO_OUTSIDE"})", 1},
        {"en", R"({"target": "Label", "key": "GO_INSIDE", "text": "Go inside"})", 2},
        {"en", R"({"target": "Label"})", 2},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the message of a failure shows only the run it belongs to.
        out.str("");
        err.str("");
        // c.check is a complete JSON object and is pasted in as the value of expectText.
        EXPECT_EQ(Run(Rv::Str(R"({"scene": "UiScriptLocalized", "steps": [{"frames": 1}, {"expectText": )", c.check, "}]}"),
                      {"--language", c.language}),
                  c.code)
            << c.language << " " << c.check << "\n" << err.str();
    }
}

TEST_F(UiScript, DumpShowsTheVisibleTreeWithRectsAndTexts) {
    EXPECT_EQ(Run(R"({"scene": "UiScriptTest", "steps": [{"frames": 2}]})", {"--dump-ui"}), 0);
    const std::string text = out.str();
    // The button's offset of 100, -200 counts from the centre of the canvas at 540, 960. Its left
    // edge is 540 + 100 - 150 = 490 and its lower edge 960 - 200 - 60 = 700, so the rectangles are
    // given by their lower left corner. The expected text stops at Label, which leaves the label's
    // own rectangle open.
    EXPECT_NE(text.find("UI:\n  Canvas [0,0 1080x1920]\n    Button [490,700 300x120]\n      Label"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\"Play\""), std::string::npos);
}

}  // namespace
}  // namespace Redvale
