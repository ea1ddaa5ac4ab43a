#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/headless/HeadlessPlatform.h"
#include "tests/app/runner/HeadlessSession.h"

namespace Redvale {
namespace {

using Testing::RunScriptText;
using Testing::Session;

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
    const Session a = RunScriptText(data, first);
    const Session b = RunScriptText(data, again);
    std::filesystem::remove_all(data);
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_TRUE(a.Printed("[TutorialPopupView] tutorial 200: 3 pages"));
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_FALSE(b.Printed("[TutorialPopupView] tutorial 200"));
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
    const Session a = RunScriptText(data, first);
    const Session b = RunScriptText(data, again);
    std::filesystem::remove_all(data);
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_TRUE(a.Printed("[TutorialPopupView] tutorial 270: 3 pages"));
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_FALSE(b.Printed("[TutorialPopupView] tutorial 270"));
}

// A script that does not play a first start meets the screens it was written for.
TEST(OnceScreens, OtherScriptsFindTheTutorialsSeen) {
    const auto data = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-once-seen");
    const Session s = RunScriptText(data, R"([{"waitForVisible": "TimelineView", "timeout": 10}])");
    std::filesystem::remove_all(data);
    ASSERT_EQ(s.code, 0) << s.err;
    EXPECT_FALSE(s.Printed("[TutorialPopupView]"));
}

}  // namespace
}  // namespace Redvale
