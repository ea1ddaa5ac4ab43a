/*
 * Exercises the app hub's start-up and the initializer that waits for it, closes the first level
 * and opens the next scene. Most tests create the hub through the fixture's MakeHub() and then
 * step frames, checking static accessors and log lines. The hub and the initializer expose static
 * state, so the initializer's is reset before each of its tests. Its tests also depend on order:
 * the hub comes first, then the first level, then the frame that starts the closing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/app/AppInitializer.h"
#include "engine/platform/Application.h"
#include "tests/core/HubFixture.h"

namespace Tenvar::Engine {
namespace {

using ::testing::ElementsAre;
using Testing::HubFixture;

class Hub : public HubFixture {};

TEST_F(Hub, SetsUpServicesInOrderLoggingTheAbsentOnesAndAimsAtSixtyFrames) {
    AppManager& hub = MakeHub();
    EXPECT_TRUE(AppManager::IsInitialized());
    EXPECT_EQ(AppManager::Instance(), &hub);
    EXPECT_EQ(Rv::Application::TargetFrameRate(), 60);
    EXPECT_EQ(AppManager::User()->App(), &hub);
    EXPECT_NE(AppManager::Scenes(), nullptr);
    EXPECT_EQ(AppManager::AnalyticsLog(), analytics.Get());
    EXPECT_EQ(AppManager::Config(), appConfig.get());
    // The hub object carries three services here, so the others are logged as not found. The list
    // is matched in full and in order, so adding or moving a service slot changes it.
    EXPECT_THAT(log.Texts(), ElementsAre("[AppManager] AnalyticsController ready",
                                         "[AppManager] RedvaleSaveManager not found",
                                         "[AppManager] UserManager ready", "[AppManager] GlobalInput not found",
                                         "[AppManager] RedvaleAudioManager not found",
                                         "[AppManager] RedvaleScenesController ready",
                                         "[AppManager] SharingController not found",
                                         "[AppManager] ZarodoRirodozozevoDaduvur not found",
                                         "[AppManager] ContentManager not found",
                                         "[AppManager] PushNotificationsController not found"));
    // A persistent object is moved out of the active scene, so comparing scenes shows that it was
    // marked to survive.
    EXPECT_TRUE(Rv::GameObject::Find("AppManager")->GetScene() != Rv::SceneManager::GetActiveScene())
        << "the hub's object survives scene loads";
}

TEST_F(Hub, WithoutConfigNothingIsSetUpAndCompletionIsNeverRaised) {
    // The hub still registers itself without a config, but it stops before looking up its
    // services.
    MakeHub(/*withConfig=*/false);
    EXPECT_TRUE(log.Contains("AppConfig not found!"));
    EXPECT_FALSE(AppManager::IsInitialized());
    EXPECT_EQ(AppManager::Scenes(), nullptr);
}

TEST_F(Hub, SecondHubDestroysItselfAndLeavesTheFirstRegistered) {
    AppManager& first = MakeHub();
    // Clears the first hub's start-up lines, so anything logged from here on comes from the
    // duplicate.
    log.Clear();
    Rv::GameObject& second = Make("AppManager2");
    second.AddComponent<UserManager>();
    second.AddComponent<AppManager>([this](AppManager& h) { h._appConfig = appConfig; });
    Rv::Ref<Rv::GameObject> secondRef(&second);
    EXPECT_TRUE(log.Lines().empty()) << "the duplicate runs no initialization";
    // The duplicate is removed with the frame, not at once, which is why its handle is checked
    // afterwards.
    Frame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(AppManager::Instance(), &first);
    // The second object brought its own UserManager, which must not replace the first hub's.
    EXPECT_EQ(AppManager::User()->App(), &first);
}

TEST_F(Hub, FailingServiceDoesNotStopStartUp) {
    struct Throwing final : Rv::Component, IHubService {
        [[nodiscard]] HubService HubSlot() const noexcept override { return HubService::Input; }
        // The hub has to catch this, log the text with the name of the slot, and carry on with the
        // remaining services.
        void OnHubInitialize(AppManager&) override { throw std::runtime_error("no device"); }
    };
    Rv::GameObject& hub = Make("AppManager");
    // Kept inactive while it is assembled, so no hook runs until the throwing service and the hub
    // are both in place.
    hub.SetActive(false);
    hub.AddComponent<Throwing>();
    hub.AddComponent<AppManager>([this](AppManager& h) { h._appConfig = appConfig; });
    hub.SetActive(true);
    EXPECT_TRUE(log.Contains("[AppManager] GlobalInput failed to initialize: no device"));
    EXPECT_TRUE(AppManager::IsInitialized());
}

class Initializer : public HubFixture {
protected:
    // IsInitialized() is static, so without the reset a finished test would make the next one look
    // already initialized.
    void SetUp() override { AppInitializer::ResetForTests(); }
    AppInitializer& MakeInitializerScene(SceneID sceneToLoad) {
        Rv::GameObject& go = Make("Initialization");
        go.AddComponent<LevelController>([](LevelController& l) { l._currentSceneID = SceneID::Initialization; });
        return *go.AddComponent<AppInitializer>([sceneToLoad](AppInitializer& a) { a._sceneToLoad = sceneToLoad; });
    }
};

TEST_F(Initializer, ClosesTheFirstLevelAndOpensItsSceneAfterTheLoadingView) {
    MakeHub();
    // Makes the view call back after two frames instead of at once, which opens a gap in which the
    // scene must not be loaded yet.
    loadingView->showFrames = 2;
    MakeInitializerScene(SceneID::MainMenu);
    // Taken as a baseline, so the final check counts just the hide caused by the new level.
    const int hidesBefore = loadingView->hides;
    Frame();  // Start: close the level, loading view starts showing
    EXPECT_TRUE(AppInitializer::IsInitialized());
    EXPECT_TRUE(log.Contains("Level closed!"));
    EXPECT_EQ(loadingView->shows, 1);
    EXPECT_FALSE(Rv::SceneManager::IsSceneLoaded("MainMenu")) << "waits until the view is shown";
    // Leaves enough frames for the two the view needs and for the load that follows.
    Frames(4);
    EXPECT_TRUE(Rv::SceneManager::IsSceneLoaded("MainMenu"));
    EXPECT_EQ(Scenes()->CurrentMainScene(), "MainMenu");
    EXPECT_EQ(Level()->_currentSceneID, SceneID::MainMenu);
    EXPECT_EQ(loadingView->hides, hidesBefore + 1) << "the new level hides the loading view";
}

TEST_F(Initializer, WaitsForTheHubAndUnsubscribesOnceDone) {
    AppManager& hub = MakeHub(/*withConfig=*/false);  // registered, never initialized
    MakeInitializerScene(SceneID::MainMenu);
    Frame();
    EXPECT_FALSE(AppInitializer::IsInitialized());
    EXPECT_TRUE(hub.onInitializationComplete.HasSubscribers());
    // Raised by hand, since a hub without a config does not raise it. The initializer reacts
    // inside this call, with no further frame, and must drop its subscription so that a second
    // raise cannot start it again.
    hub.onInitializationComplete.Raise();
    EXPECT_TRUE(AppInitializer::IsInitialized());
    EXPECT_FALSE(hub.onInitializationComplete.HasSubscribers());
    EXPECT_EQ(Level()->State(), LevelState::CLOSED);
}

TEST_F(Initializer, SmallStartUpComponents) {
    // Set before the hub exists; the component then switches its object off as it is added, with
    // no frame needed.
    appConfig->_promoBuild = true;
    MakeHub();
    Rv::GameObject& promo = Make("promo");
    promo.AddComponent<DisableOnPromoBuild>();
    EXPECT_FALSE(promo.ActiveSelf());

    Rv::GameObject& go = Make("settings");
    auto* fps = go.AddComponent<SetTargetFramerate>([](SetTargetFramerate& s) { s.m_TargetFrameRate = 45; });
    go.AddComponent<PreventScreenOff>();
    Frame();
    // Replaces the 60 that the hub asks for during its own set-up.
    EXPECT_EQ(Rv::Application::TargetFrameRate(), 45);
    EXPECT_EQ(Rv::Screen::SleepTimeout(), Rv::Screen::NeverSleep);
    // The setter applies the new rate directly, without waiting for a frame.
    fps->SetTargetFrameRate(30);
    EXPECT_EQ(Rv::Application::TargetFrameRate(), 30);
}

}  // namespace
}  // namespace Tenvar::Engine
