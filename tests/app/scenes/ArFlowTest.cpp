/*
 * Plays the AR flow from the camera check and the warning through tutorial, placement and gameplay
 * to the scene's close. Two tests run whole scenario scripts through the headless runner and
 * compare the analytics events it wrote. The others open the scene over a hub with the ArFlow
 * fixture, act on the screens, the level or the keyboard, let time pass, and check which views are
 * visible, the time scale and the level's state. Configuration and permissions have to be set
 * before Open, because the screens act on them as they start.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "app/scenes/AppScenes.h"
#include "app/scenes/ArTestScene.h"
#include "ui/controllers/CommonUIBuilder.h"
#include "ar/ARLevelController.h"
#include "ar/ARSceneManager.h"
#include "ar/ui/ARBaseUI.h"
#include "ar/ui/ARPlacementView.h"
#include "ar/ui/ExperienceMainView.h"
#include "ar/ui/ExperienceMenuPopupView.h"
#include "ar/ui/WarningView.h"
#include "core/app/AppManager.h"
#include "core/level/LevelController.h"
#include "core/save/RedvaleSaveManager.h"
#include "core/scenes/RedvaleScenesController.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "tests/app/scenes/ArFlowFixture.h"
#include "tests/support/EngineFixture.h"
#include "ui/controllers/CommonUI.h"
#include "ui/controllers/UIMasterController.h"
#include "ui/dialogs/CommonDialog.h"
#include "ui/views/GameplayView.h"
#include "ui/widgets/UIButton.h"

namespace Redvale {
namespace {

using Tenvar::Engine::AppConfig;
using Tenvar::Engine::AppManager;

// A scenario run in-process with a data folder kept for reading: the analytics events it sent.
std::vector<std::string> ScenarioEvents(const std::string& scenario) {
    // The folder is made here rather than by the runner because the events are read from it after
    // the run has ended; it is removed once they are collected.
    const auto data = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-ar-flow");
    const std::vector<std::string> args{"--script", (SourceDir() / "scenarios" / scenario).string(),
                                        "--data-dir", data.string(), "--content",
                                        (SourceDir() / "content").string()};
    std::ostringstream out, err;
    // An ASSERT cannot be used in a function that returns a value, so a failed run is recorded
    // here with its error text and whatever events exist are still returned.
    EXPECT_EQ(RunHeadless(ParseOptions(args, "content").options, out, err), 0) << scenario << ": " << err.str();

    std::vector<std::string> events;
    std::ifstream in(data / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        // Parsing without exceptions turns a broken line into a discarded value, which is not an
        // object and is skipped.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("event")) events.push_back(j["event"].get<std::string>());
    }
    std::filesystem::remove_all(data);
    return events;
}

// Keeps the order of the AR events and the scene exits and drops the rest, so other analytics can
// change without touching the expected lists.
std::vector<std::string> ArEvents(const std::vector<std::string>& events) {
    std::vector<std::string> seen;
    for (const std::string& e : events)
        if (e.rfind("ar_", 0) == 0 || e == "scene_exit") seen.push_back(e);
    return seen;
}

TEST(ArTestScenario, RunsTheWholeFlowAndWritesThePlacementAnalytics) {
    // Placement, then the restart's exit and the reopened scene, then the close's exit.
    const std::vector<std::string> expected{"ar_warning_accepted", "ar_ground_set", "ar_warning_accepted",
                                            "ar_placed",           "scene_exit",    "ar_scene_opened",
                                            "ar_warning_accepted", "ar_ground_set", "scene_exit"};
    // Compared whole and in order, so a missing, repeated or extra AR event fails. `ar_placed`
    // occurs once because the reopened scene is closed after its ground is set, before anything is
    // placed.
    EXPECT_EQ(ArEvents(ScenarioEvents("ar_test_scene.json")), expected);
}

// Both games come from the same AR flow: a won game of each sends the AR events in the same order,
// the warning's acceptance only once the warning was accepted.
TEST(GameScenarios, TheLanderAndTheOrbitGameSendTheSameArEvents) {
    const std::vector<std::string> expected{"ar_warning_accepted", "ar_ground_set", "ar_warning_accepted",
                                            "ar_placed", "scene_exit"};
    EXPECT_EQ(ArEvents(ScenarioEvents("orbit_win.json")), expected);
    EXPECT_EQ(ArEvents(ScenarioEvents("lander_land.json")), expected);
}


TEST_F(ArFlow, WithoutThePermissionCheckTheWarningShowsAtOnce) {
    Rv::Application::s.deniedPermissions = {ARBaseUI::kCameraPermission};  // not asked: the check is off
    Open();
    Frames(2);
    EXPECT_TRUE(Visible(Ui()._warningView.Get()));
    EXPECT_FALSE(Dialog().IsVisible());
}

TEST_F(ArFlow, AGrantedCameraShowsTheWarningAfterTheCheck) {
    AppConfig c = Base();
    c._enableAndroidCameraPermissionMsg = true;
    Open(c);
    // 0.3 s is short of the half-second wait; the 0.4 s that follow bring the total to 0.7 s, past
    // it.
    Seconds(0.3);
    EXPECT_FALSE(Visible(Ui()._warningView.Get())) << "the check waits half a second";
    Seconds(0.4);
    EXPECT_TRUE(Visible(Ui()._warningView.Get()));
    EXPECT_FALSE(Dialog().IsVisible());
}

TEST_F(ArFlow, ARefusedCameraAsksAndReloadsOnlyOnceTheSystemAnswers) {
    AppConfig c = Base();
    c._enableAndroidCameraPermissionMsg = true;
    Rv::Application::s.deniedPermissions = {ARBaseUI::kCameraPermission};
    // With no scripted answer a request stays pending, which gives the test a moment between
    // asking and answering.
    Rv::Application::s.permissionRequestAnswer.reset();  // the user takes their time
    Open(c);
    Seconds(1.0);
    ASSERT_TRUE(Dialog().IsVisible());
    EXPECT_FALSE(Visible(Ui()._warningView.Get()));
    ASSERT_TRUE(Dialog().Context().has_value());
    EXPECT_NE(Dialog().Context()->Message().find("camera"), std::string::npos) << Dialog().Context()->Message();

    Dialog().ConfirmButton_OnButtonPressed();
    Seconds(1.0);
    // Confirming has sent the request, yet a second later the level still runs; one request is
    // waiting.
    EXPECT_EQ(Level().State(), Tenvar::LevelState::PROGRESS) << "no reload before the answer";
    ASSERT_EQ(Rv::Application::s.pendingPermissionRequests.size(), 1u);

    Rv::Application::AnswerPermissionRequests(true);
    // The level closes within the answer itself, with no frame in between. The reload then gets
    // two seconds to finish.
    EXPECT_EQ(Level().State(), Tenvar::LevelState::CLOSED);
    Seconds(2.0);
    EXPECT_EQ(CurrentScene(), kARTestSceneName);
    EXPECT_TRUE(Rv::Application::HasUserAuthorization(ARBaseUI::kCameraPermission));
    EXPECT_TRUE(Visible(Ui()._warningView.Get())) << "the reloaded scene passes the check";
}

TEST_F(ArFlow, DecliningTheCameraReturnsToTheMainMenu) {
    AppConfig c = Base();
    c._enableAndroidCameraPermissionMsg = true;
    Rv::Application::s.deniedPermissions = {ARBaseUI::kCameraPermission};
    Open(c);
    Seconds(1.0);
    ASSERT_TRUE(Dialog().IsVisible());
    // Declining leaves for the main menu and must leave the permission refused.
    Dialog().DeclineButton_OnButtonPressed();
    Seconds(2.0);
    EXPECT_EQ(CurrentScene(), "MainMenu");
    EXPECT_FALSE(Rv::Application::HasUserAuthorization(ARBaseUI::kCameraPermission));
}

TEST_F(ArFlow, TheMenuPausesAndItsCloseUnpausesDuringPlacementAndGameplay) {
    Open();
    AcceptWarning();
    ARBaseUI& ui = Ui();
    ASSERT_TRUE(Visible(ui._arPlacementView.Get()));
    // The starting value, so that the 0 read below can be put down to the menu.
    ASSERT_EQ(Rv::Time::TimeScale(), 1.0f);

    ui.ShowMenuPopup(nullptr);
    EXPECT_EQ(Rv::Time::TimeScale(), 0.0f);
    // The popup still becomes visible while the time scale is 0, so its fade must not depend on
    // scaled time.
    Seconds(0.6);
    EXPECT_TRUE(Visible(ui._menuPopup.Get()));
    EXPECT_FALSE(Visible(ui._experienceMainView.Get()));
    ui._menuPopup->CloseMenu();
    Seconds(0.6);
    EXPECT_EQ(Rv::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Visible(ui._arPlacementView.Get())) << "placement goes on under the menu";
    EXPECT_TRUE(Visible(ui._experienceMainView.Get()));
    EXPECT_FALSE(ui._experienceMainView->_cameraButton->IsVisible()) << "the bar has no buttons during placement";

    // Reports the placement straight to the level, without a marker or a tap. The gameplay view
    // must replace the placement view, and the AR scene manager must switch off.
    Level().OnARPlaced();
    Seconds(0.6);
    ASSERT_TRUE(Visible(ui._gameplayView.Get()));
    EXPECT_FALSE(Visible(ui._arPlacementView.Get()));
    EXPECT_FALSE(Level()._arSceneManager->Enabled());

    ui.ShowMenuPopup(nullptr);
    EXPECT_EQ(Rv::Time::TimeScale(), 0.0f);
    Seconds(0.6);
    // The gameplay view hides while the menu is open and has to come back when it closes, this
    // time with the bar's camera button.
    EXPECT_FALSE(Visible(ui._gameplayView.Get()));
    ui._menuPopup->CloseMenu();
    Seconds(0.6);
    EXPECT_EQ(Rv::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Visible(ui._gameplayView.Get()));
    EXPECT_TRUE(ui._experienceMainView->_cameraButton->IsVisible());
}

TEST_F(ArFlow, AfterPlacementSurfaceEventsNoLongerReachTheScreens) {
    Open();
    AcceptWarning();
    Level().OnARPlaced();
    // Cleared after the placement, so that the log holds only what the two raised events cause.
    log.Clear();
    Level().ARSceneGroundLevelSet.Raise();
    Level().ARScenePlacingFinished.Raise();
    // The absence of these lines is the proof, so the texts have to stay the same as the ones the
    // screens log.
    EXPECT_FALSE(log.Contains("Ground level was set"));
    EXPECT_FALSE(log.Contains("AR Placed"));
}

TEST_F(ArFlow, WithoutProgressSavingTheTutorialStillShowsAndARStartsWhenItCloses) {
    AppConfig c = Base();
    c._saveProgress = false;
    // The second argument leaves the tutorial unseen, so accepting the warning leads to it rather
    // than straight to AR.
    Open(c, false);
    std::function<void()> closed;
    int shown = 0;
    // Replaces the popup with one that keeps the closing callback instead of calling it, which
    // holds the tutorial open while the paused state is checked.
    Ui().showTutorialPopup = [&](int id, ARBaseUI::Action, ARBaseUI::Action onClosed, bool) {
        EXPECT_EQ(id, ARBaseUI::kARTutorialID);
        ++shown;
        closed = std::move(onClosed);
    };
    AcceptWarning();
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(Rv::Time::TimeScale(), 0.0f) << "the tutorial pauses the level";
    EXPECT_FALSE(Visible(Ui()._arPlacementView.Get()));
    // Stands for the user closing the tutorial: AR starts and time runs again within one frame.
    closed();
    Frame();
    EXPECT_TRUE(Visible(Ui()._arPlacementView.Get()));
    EXPECT_TRUE(Level()._arSceneManager->Enabled());
    EXPECT_EQ(Rv::Time::TimeScale(), 1.0f);
    // With saving off, a finished tutorial leaves no record; the next test shows the opposite with
    // saving on.
    EXPECT_FALSE(AppManager::Save()->IsTutorialAutoLaunchComplete(ARBaseUI::kARTutorialID));
}

TEST_F(ArFlow, TheTutorialAutoLaunchesOncePerInstall) {
    Open(Base(), false);
    int shown = 0;
    // This popup closes as soon as it is shown, so the tutorial is finished by the time the
    // warning's wait ends.
    Ui().showTutorialPopup = [&](int, ARBaseUI::Action, ARBaseUI::Action onClosed, bool) {
        ++shown;
        onClosed();
    };
    AcceptWarning();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(AppManager::Save()->IsTutorialAutoLaunchComplete(ARBaseUI::kARTutorialID));
    // False means that nothing was shown: the saved mark is now enough to skip the tutorial.
    EXPECT_FALSE(Ui().ShowTutorial()) << "the second time AR starts without it";
}

TEST_F(ArFlow, ThePlacementBackKeyWaitsWhileAPopupIsOver) {
    Open();
    AcceptWarning();
    Ui().ShowMenuPopup(nullptr);
    Seconds(0.6);
    // The first Escape must close the menu and go no further. Key down and key up are polled in
    // separate frames, so the second Escape is a new press.
    platform.QueueKeyDown(Rv::KeyCode::Escape);
    Frame();
    platform.QueueKeyUp(Rv::KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(Level().State(), Tenvar::LevelState::PROGRESS) << "the menu took the key";
    // The menu has to be gone before the second press, or it would take that key as well.
    Seconds(0.6);
    ASSERT_FALSE(Visible(Ui()._menuPopup.Get()));
    platform.QueueKeyDown(Rv::KeyCode::Escape);
    Frame();
    platform.QueueKeyUp(Rv::KeyCode::Escape);
    Frame();
    EXPECT_EQ(Level().State(), Tenvar::LevelState::CLOSED);
}

// A face-filter screen set: no AR level, a gameplay view from the first frame, the watermark off;
// the same screens with a plain level outside face-filter mode switch themselves off.
TEST_F(ArFlow, FaceFilterModeNeedsNoARLevelAndOtherwiseAPlainLevelDisablesTheScreens) {
    for (const bool faceFilter : {true, false}) {
        SCOPED_TRACE(faceFilter ? "face filter" : "plain level");
        // Declared outside the build scope because the checks after it still need them.
        Rv::Ref<ARBaseUI> ui;
        Rv::Ref<GameplayView> gameplay;
        Rv::Ref<Rv::GameObject> watermark;
        {
            // The level, the canvas and the views are made inside one scope that ends before the
            // first frame, so the screens start with their fields filled and a level present.
            Rv::Runtime::BuildScope build;
            Make("Level").AddComponent<Tenvar::LevelController>();
            Rv::GameObject& canvas = Make("Canvas");
            watermark = &Make("Watermark", &canvas.GetTransform());
            gameplay = Make("GameplayView", &canvas.GetTransform()).AddComponent<GameplayView>();
            ui = canvas.AddComponent<ARBaseUI>([&](ARBaseUI& u) {
                u._faceFilterSetup = faceFilter;
                u._gameplayView = gameplay;
                u._watermarkAnchor = watermark;
            });
        }
        Frames(2);
        ASSERT_TRUE(ui);
        // Holds in both rounds: the watermark is off even where the screens have disabled
        // themselves.
        EXPECT_FALSE(watermark->ActiveSelf());
        EXPECT_EQ(ui->Enabled(), faceFilter);
        EXPECT_EQ(gameplay->IsVisible(), faceFilter);
        // Empties the scenes for the next round. Counting down keeps the remaining indexes valid
        // as roots disappear from the list.
        for (Rv::Scene* scene : Rv::SceneManager::LoadedScenes())
            for (int i = scene->RootCount() - 1; i >= 0; --i)
                if (Rv::GameObject* root = scene->GetRoot(i)) Rv::DestroyImmediate(*root);
        // The controller is shared, so without this the second round would start with the first
        // round's state.
        UIMasterController::ResetInstance();
    }
}

}  // namespace
}  // namespace Redvale
