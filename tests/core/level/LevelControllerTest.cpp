/*
 * Drives a level controller through loading, outcome, pause and close inside a test hub, and
 * checks what it leaves in the log, the loading view, the analytics and the loaded scenes. The
 * LevelLife tests start from TestLevel3, already loaded. The parameterized suites set up their own
 * level, because they need to choose its state or its own scene id first. State changes are
 * checked right after a call, while scene changes are checked after some frames, because a close
 * only asks for the load and the frames carry it out.
 */
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/Input.h"
#include "engine/platform/QualitySettings.h"
#include "tests/core/HubFixture.h"

namespace Tenvar {
namespace {

using ::testing::ElementsAre;
using Testing::HubFixture;

class LevelLife : public HubFixture {
protected:
    void SetUp() override {
        MakeHub();
        ASSERT_TRUE(runtime.LoadSceneNow("TestLevel3", Rv::LoadSceneMode::Single));
        // Drops what the load itself logged, so that exact comparisons of the log see just the
        // lines a test causes.
        log.Clear();
    }
    // Presses and releases over two frames. Control is queued ahead of the key, so it is already
    // down when the key arrives in the same frame. The second frame delivers the release; without
    // it a repeated call for the same key would not be a new press.
    void Key(Rv::KeyCode k, bool withControl = true) {
        if (withControl) platform.QueueKeyDown(Rv::KeyCode::LeftControl);
        platform.QueueKeyDown(k);
        Frame();
        platform.QueueKeyUp(k);
        if (withControl) platform.QueueKeyUp(Rv::KeyCode::LeftControl);
        Frame();
    }
};

TEST_F(LevelLife, InitializesIntoProgress) {
    ASSERT_NE(Level(), nullptr);
    EXPECT_TRUE(Level()->IsInitialized());
    EXPECT_EQ(Level()->State(), LevelState::PROGRESS);
}

struct OutcomeCase {
    const char* name;
    bool complete;  // LevelCompleteEvent, else LevelFailedEvent
    // State forced before the outcome is raised; nullopt keeps the one the level reached by
    // itself.
    std::optional<LevelState> before;
    LevelState raisedState;  // state seen by the outcome's subscribers
    const char* line;        // logged at error level, or "" when ignored
};

// A level whose state the test can set, as experience controllers do.
struct ProbeLevel : LevelController {
    void Force(LevelState s) { SetState(s); }
};

class LevelOutcome : public HubFixture, public ::testing::WithParamInterface<OutcomeCase> {};

// The subscribers record the state while they are being called, because the level is already
// CLOSED when the outcome call returns. CompleteFromProgress thus sees COMPLETE inside the
// callback and CLOSED right after it, with no frame in between.
TEST_P(LevelOutcome, LatchesOnceAndCloses) {
    const OutcomeCase& c = GetParam();
    MakeHub();
    // Level() has to resolve to this same object: the state is forced through the reference, but
    // the events are raised through Level().
    ProbeLevel& level = *Make("Level").AddComponent<ProbeLevel>();
    log.Clear();
    if (c.before) level.Force(*c.before);
    std::vector<LevelState> seen;
    Level()->onLevelComplete.Subscribe([&] { seen.push_back(Level()->State()); });
    Level()->onLevelFailed.Subscribe([&] { seen.push_back(Level()->State()); });
    if (c.complete)
        Level()->LevelCompleteEvent(SceneID::MainMenu);
    else
        Level()->LevelFailedEvent(SceneID::MainMenu);
    // An ignored outcome calls no subscriber and logs nothing at any level. The row's raisedState
    // is not compared in that case.
    if (*c.line == '\0') {
        EXPECT_TRUE(seen.empty());
        EXPECT_TRUE(log.Lines().empty());
        return;
    }
    EXPECT_THAT(seen, ElementsAre(c.raisedState));
    EXPECT_THAT(log.Texts(Rv::LogLevel::Error), ElementsAre(c.line));
    EXPECT_EQ(Level()->State(), LevelState::CLOSED);
}

// An outcome is accepted from INIT and PROGRESS, and dropped once the level is COMPLETE, FAILED or
// CLOSED, so the first outcome wins.
INSTANTIATE_TEST_SUITE_P(
    States, LevelOutcome,
    ::testing::Values(OutcomeCase{"CompleteFromProgress", true, std::nullopt, LevelState::COMPLETE, "Level complete!"},
                      OutcomeCase{"FailFromProgress", false, std::nullopt, LevelState::FAILED, "Level failed!"},
                      OutcomeCase{"CompleteFromInit", true, LevelState::INIT, LevelState::COMPLETE, "Level complete!"},
                      OutcomeCase{"FailAfterComplete", false, LevelState::COMPLETE, LevelState::CLOSED, ""},
                      OutcomeCase{"CompleteAfterFail", true, LevelState::FAILED, LevelState::CLOSED, ""},
                      OutcomeCase{"FailAfterClose", false, LevelState::CLOSED, LevelState::CLOSED, ""}),
    [](const auto& p) { return std::string(p.param.name); });

// SceneID::None stands for the closing level's own _currentSceneID, which is Level3 here.
TEST_F(LevelLife, CloseNoneReloadsTheLevelsOwnSceneBehindTheLoadingView) {
    // A Ref turns false once its object is destroyed, which shows below that the reload built a
    // new controller instead of resetting the old one.
    Rv::Ref<LevelController> old(Level());
    int beforeClose = 0;
    Level()->onBeforeLevelClose.Subscribe([&] { ++beforeClose; });
    Level()->CloseLevel(SceneID::None);
    Level()->CloseLevel(SceneID::MainMenu);  // a level closes once
    EXPECT_EQ(beforeClose, 1);
    EXPECT_EQ(log.Count("Level closed!"), 1);
    EXPECT_EQ(loadingView->shows, 1);
    Frames(3);
    EXPECT_FALSE(old);
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(Level()->_currentSceneID, SceneID::Level3);
    EXPECT_EQ(Scenes()->CurrentMainScene(), "TestLevel3");
    // The second close must not replace the first one's target either.
    EXPECT_FALSE(Rv::SceneManager::IsSceneLoaded("MainMenu"));
}

// No frame runs between the close and the checks: time and audio come back inside CloseLevel
// itself, so the load does not start with the time scale at 0.
TEST_F(LevelLife, ClosingAPausedLevelRestoresTimeBeforeTheLoad) {
    Level()->Pause();
    EXPECT_EQ(Rv::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Rv::AudioListener::Pause());
    Level()->CloseLevel(SceneID::MainMenu);
    EXPECT_EQ(Rv::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Rv::AudioListener::Pause());
}

// The event carries the scene being left, not the target. Leaving TestLevel3 adds none; three
// frames later the main menu is the current scene, and closing from there adds exactly one.
TEST_F(LevelLife, SceneExitIsLoggedOnlyWhenLeavingTheMainMenu) {
    Level()->CloseLevel(SceneID::MainMenu);
    EXPECT_TRUE(analytics->events.empty()) << "not from another scene";
    Frames(3);
    ASSERT_EQ(Scenes()->CurrentMainScene(), "MainMenu");
    Level()->CloseLevel(SceneID::Level3);
    EXPECT_THAT(analytics->events, ElementsAre("scene_exit scene_name=MainMenu"));
}

TEST_F(LevelLife, WithoutCommonUIClosingSetsClosedButLoadsNothing) {
    // Destroyed at once rather than at the end of a frame, so the loading view is already gone
    // when the close looks for it.
    Rv::DestroyImmediate(loadingView->GetGameObject());
    Level()->CloseLevel(SceneID::MainMenu);
    Frames(3);
    EXPECT_EQ(Level()->State(), LevelState::CLOSED);
    EXPECT_TRUE(log.Contains("Level closed!"));
    EXPECT_FALSE(Rv::SceneManager::IsSceneLoaded("MainMenu"));
}

// The refused component still exists and can be read, but it stays at INIT and the first
// controller remains the one Level() returns.
TEST_F(LevelLife, SecondControllerIsRejectedWithoutInitializing) {
    LevelController* first = Level();
    Rv::GameObject& extra = Make("extra");
    auto* second = extra.AddComponent<LevelController>();
    EXPECT_FALSE(second->IsInitialized());
    EXPECT_EQ(second->State(), LevelState::INIT);
    EXPECT_EQ(Level(), first);
}

TEST_F(LevelLife, DeveloperKeysActOnKeyDownWithControlHeld) {
    Key(Rv::KeyCode::T, /*withControl=*/false);
    EXPECT_EQ(Rv::Time::TimeScale(), 1.0f);
    Key(Rv::KeyCode::T);
    // One press makes one change: the frame that delivers the release must not alter the scale
    // again.
    EXPECT_EQ(Rv::Time::TimeScale(), 2.0f);
    Rv::Time::SetTimeScale(0.5f);
    Key(Rv::KeyCode::T);
    EXPECT_EQ(Rv::Time::TimeScale(), 1.0f);

    // R fails the level, and that failure closes it towards its own scene, so a fresh Level3 is in
    // progress a few frames later.
    Key(Rv::KeyCode::R);
    EXPECT_TRUE(log.Contains("Level failed!"));
    Frames(2);
    EXPECT_EQ(Level()->State(), LevelState::PROGRESS) << "the level reloaded itself";
    EXPECT_EQ(Level()->_currentSceneID, SceneID::Level3);
}

TEST_F(LevelLife, DeveloperKeyMFailsSilentlyAndRestartsTheApp) {
    // The key leads to this scene id, so a scene must be registered for it before the key is
    // pressed.
    RegisterLevelScene("TestInitialization", SceneID::Initialization);
    Key(Rv::KeyCode::M);
    EXPECT_FALSE(log.Contains("Level failed!"));
    Frames(2);
    EXPECT_EQ(Scenes()->CurrentMainScene(), "TestInitialization");
}

TEST_F(LevelLife, InfoToggleLogsItsState) {
    Level()->OnInfoToggleStateChange(true);
    Level()->OnInfoToggleStateChange(false);
    EXPECT_THAT(log.Texts(), ElementsAre("OnInfoToggleStateChange True", "OnInfoToggleStateChange False"));
}

TEST_F(LevelLife, CustomShadowDistanceIsRestoredOnDisable) {
    // Set before the component exists: this is the value in force when it is enabled, and so the
    // one to bring back, whatever is set through the component later.
    Rv::QualitySettings::SetShadowDistance(42.0f);
    Rv::GameObject& go = Make("settings");
    auto* settings = go.AddComponent<CustomSceneSettings>([](CustomSceneSettings& c) { c._customShadowDistance = 12.0f; });
    EXPECT_EQ(Rv::QualitySettings::ShadowDistance(), 12.0f);
    settings->SetShadowDistance(30.0f);
    go.SetActive(false);
    EXPECT_EQ(Rv::QualitySettings::ShadowDistance(), 42.0f);
}

// A scene that cannot be opened: back to the level's own scene, else the main menu, with the
// failure said once; when nothing opens, the closed level stays and can be closed again.
struct FailedOpenCase {
    const char* name;
    SceneID levelScene;  // the closing level's own scene
    SceneID target;
    // False swaps in a config without the main menu, so that the last fallback fails as well.
    bool menuConfigured;
    const char* openAfter;  // the scene open in the end, "" when none opened
    // Matched in any order, and other error lines may appear beside them.
    std::vector<std::string> errors;
};

class FailedOpen : public HubFixture, public ::testing::WithParamInterface<FailedOpenCase> {};

TEST_P(FailedOpen, GoesBackAndSaysSo) {
    const FailedOpenCase& c = GetParam();
    // Replaced before MakeHub, so that the hub starts with it. Level5 points to a scene name that
    // cannot be loaded, while Level3 still opens.
    if (!c.menuConfigured)
        scenesConfig = std::make_shared<Engine::ScenesConfig>(std::vector<Engine::SceneConfig>{
            {SceneID::Level3, "TestLevel3"}, {SceneID::Level5, "NotBuilt"}});
    MakeHub();
    const SceneID levelScene = c.levelScene;
    // The closing level sits in a scene of its own and claims levelScene as its id. That lets a
    // case name an own scene that cannot be opened again.
    Rv::SceneManager::RegisterScene("Start", [levelScene](Rv::Scene& scene) {
        scene.CreateObject("Level").AddComponent<LevelController>(
            [levelScene](LevelController& l) { l._currentSceneID = levelScene; });
    });
    ASSERT_TRUE(runtime.LoadSceneNow("Start", Rv::LoadSceneMode::Single));
    // Once another scene has opened this pointer is stale, so it is used after the frames only in
    // the case where nothing opened.
    LevelController* closing = Level();
    log.Clear();
    closing->CloseLevel(c.target);
    Frames(4);
    EXPECT_THAT(log.Texts(Rv::LogLevel::Error), ::testing::IsSupersetOf(c.errors));
    // Counted per close, not per attempt: NothingOpens tries three scenes and still reports one
    // failure.
    EXPECT_EQ(loadingView->loadFailures, 1);
    EXPECT_FALSE(Scenes()->IsLoading());
    if (*c.openAfter) {
        EXPECT_TRUE(Rv::SceneManager::IsSceneLoaded(c.openAfter));
        ASSERT_NE(Level(), nullptr);
        EXPECT_EQ(Level()->State(), LevelState::PROGRESS) << "a fresh level";
        return;
    }
    // Nothing opened: the loading view went, and the same level takes a new close.
    EXPECT_TRUE(Rv::SceneManager::IsSceneLoaded("Start"));
    ASSERT_EQ(Level(), closing);
    EXPECT_EQ(closing->State(), LevelState::CLOSED);
    EXPECT_GE(loadingView->hides, 1);
    // A closed level takes another close here because no load is pending any more, unlike a second
    // close made while the first is under way. Level3 is in the reduced config, so this one
    // succeeds.
    closing->CloseLevel(SceneID::Level3);
    Frames(3);
    EXPECT_TRUE(Rv::SceneManager::IsSceneLoaded("TestLevel3"));
}

// The order tried is the target, the level's own scene, then the main menu. In LevelGoneToTheMenu,
// Level7 fails, Level5 fails and MainMenu opens, giving two lines. With None the target already is
// the own scene, so ReloadFailsToTheMenu goes from Level5 straight to the menu with one line.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedOpen,
    ::testing::Values(
        FailedOpenCase{"NotBuiltBackToTheLevel", SceneID::Level3, SceneID::Level5, true, "TestLevel3",
                       {"Load scene fail", "[LevelController] cannot open the scene Level5; back to Level3"}},
        FailedOpenCase{"UnconfiguredBackToTheLevel", SceneID::Level3, SceneID::Level7, true, "TestLevel3",
                       {"[LevelController] cannot open the scene Level7; back to Level3"}},
        FailedOpenCase{"LevelGoneToTheMenu", SceneID::Level5, SceneID::Level7, true, "MainMenu",
                       {"[LevelController] cannot open the scene Level7; back to Level5",
                        "[LevelController] cannot open the scene Level5; back to MainMenu"}},
        FailedOpenCase{"ReloadFailsToTheMenu", SceneID::Level5, SceneID::None, true, "MainMenu",
                       {"[LevelController] cannot open the scene Level5; back to MainMenu"}},
        FailedOpenCase{"NothingOpens", SceneID::Level5, SceneID::MainMenu, false, "",
                       {"[LevelController] cannot open the scene MainMenu; back to Level5",
                        "[LevelController] cannot open the scene Level5; back to MainMenu",
                        "[LevelController] cannot open the scene MainMenu"}}),
    [](const auto& test) { return std::string(test.param.name); });

// A level may close while the load that opened it is still finishing: that close waits its turn
// and is never taken for a scene that cannot open.
TEST_F(LevelLife, AClosingRightAfterALoadWaitsForItInsteadOfFailing) {
    Level()->CloseLevel(SceneID::None);
    // Steps to the short window in which the new level is in progress while its load still counts
    // as running. The limit of ten frames makes a missed window fail at the assertion below
    // instead of looping forever.
    for (int i = 0; i < 10 && !(Level() && Level()->State() == LevelState::PROGRESS && Scenes()->IsLoading()); ++i)
        Frame();
    ASSERT_TRUE(Scenes()->IsLoading()) << "the new level is up before its load has ended";
    Level()->CloseLevel(SceneID::None);
    Frames(4);
    // The waiting close must not reach the scenes controller while it is busy, or it would be
    // turned away with this line.
    EXPECT_FALSE(log.Contains("[ScenesController] a scene is already loading, TestLevel3 ignored"));
    EXPECT_EQ(loadingView->loadFailures, 0);
    EXPECT_EQ(Level()->State(), LevelState::PROGRESS);
    EXPECT_EQ(log.Count("Level closed!"), 2);
}

}  // namespace
}  // namespace Tenvar
