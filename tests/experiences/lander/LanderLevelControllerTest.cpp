/*
 * Drives the whole lander level through its public controls and checks the game flow, engine
 * sound, keyboard input, save count and on-screen read-out against one another. The fixture builds
 * save, audio, camera, world, level controller and gameplay view; each test then places the scene
 * and usually launches it. Outcomes are raised directly on the lander's landing events instead of
 * being flown, and the level turns them into its state, an immediate event and a delayed one.
 * Timing tests run simulated seconds just short of and just past the outcome delay.
 */
#include <cmath>

#include "core/app/AppManager.h"
#include "core/save/RedvaleSaveManager.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UIText.h"
#include "experiences/lander/LanderController.h"
#include "experiences/lander/LanderGameplayView.h"
#include "experiences/lander/LanderHudBuilder.h"
#include "experiences/lander/LanderLevelController.h"
#include "experiences/lander/LanderWorld.h"
#include "engine/audio/AudioClip.h"
#include "services/audio/AudioClipConfig.h"
#include "services/audio/RedvaleAudioManager.h"
#include "tests/support/UiFixture.h"

namespace Tenvar::Testing {
namespace {

// The lander scene without the AR screens: the placement relay is called by hand.
class LanderLevelTest : public Rv::Testing::UiFixture {
protected:
    // The build scope spans the whole constructor so that components are configured and wired
    // together before they wake. Order matters inside it: the world is built before the level and
    // the view because both take the lander from it.
    LanderLevelTest() {
        Rv::Runtime::BuildScope scope;
        Rv::GameObject& hub = Make("Hub");
        save = hub.AddComponent<Engine::RedvaleSaveManager>([](Engine::RedvaleSaveManager& m) {
            m.config = std::make_shared<const SaveSystem::SaveSystemConfig>();
        });
        // One second of silence for every clip the level plays; the loops loop.
        auto clips = std::make_shared<AudioSystemConfig>();
        // 8000 samples at 8000 Hz in one channel make the one second. The last field is the loop
        // flag, true by name prefix: "LanderEngineBig" loops, "LanderCrash" plays once.
        for (const char* name : {"LanderEngineBig", "LanderEngineSmall", "LanderSuccess", "LanderCrash", "LanderEndGame"})
            clips->clips.push_back({name, std::make_shared<const Rv::AudioClip>(name, 8000, 1, std::vector<float>(8000)),
                                    AudioSourceType::s2d, std::string_view(name).starts_with("LanderEngine")});
        hub.AddComponent<RedvaleAudioManager>([clips](RedvaleAudioManager& a) { a._config = clips; });
        hub.AddComponent<Engine::AppManager>([](Engine::AppManager& a) { a._appConfig = std::make_shared<Engine::AppConfig>(); });
        Rv::GameObject& camera = Make("Camera");
        camera.SetTag("MainCamera");
        camera.GetTransform().SetPosition({0.0f, 1.0f, -6.0f});
        camera.AddComponent<Rv::Camera>();
        world = BuildLanderWorld(Make("World"), ShippedLanderConfig());
        // The delay is fixed at 5 seconds here, and the timing tests below choose their waits
        // around that number. Tips are only counted, not shown.
        level = Make("Level").AddComponent<LanderLevelController>([&](LanderLevelController& l) {
            l._landerController = world.lander;
            l._outcomeDelay = 5.0f;
            l.showTips = [this] { ++tips; };
        });
        view = &BuildLanderGameplayView(*canvasObject, world);
    }
    // The level must be placed before the view is shown. The closing frame lets both settle, and
    // the level is then in INIT with the lander frozen.
    void Place() {
        level->OnARPlaced();
        view->Show(nullptr, true);
        Frame();
    }
    // Starts through the view, as the launch button would, then runs one frame so that keys
    // already held can reach the lander.
    void Launch() {
        view->StartGame();
        Frame();
    }
    LanderController& Lander() { return *world.lander; }

    LanderWorld world;
    Rv::Ref<LanderLevelController> level;
    LanderGameplayView* view = nullptr;
    Rv::Ref<Engine::RedvaleSaveManager> save;
    int tips = 0;
};

TEST_F(LanderLevelTest, PlacementPreparesAPausedLanderAndTheLaunchButton) {
    int started = 0;
    level->OnGameStarted.Subscribe([&] { ++started; });
    // The lander stays inactive until the placement, so the active check after Place shows a real
    // change.
    EXPECT_FALSE(Lander().GetGameObject().ActiveSelf());
    Place();
    EXPECT_TRUE(Lander().GetGameObject().ActiveSelf());
    EXPECT_EQ(level->State(), LevelState::INIT);
    // Kinematic is what pauses the lander: gravity cannot pull it down while the player has yet to
    // launch.
    EXPECT_TRUE(Lander().Body()->IsKinematic());
    EXPECT_TRUE(view->_launchButton->IsVisible());
    EXPECT_FALSE(view->_gameControls->GetGameObject().ActiveSelf());
    Launch();
    EXPECT_EQ(level->State(), LevelState::PROGRESS);
    EXPECT_FALSE(Lander().Body()->IsKinematic());
    EXPECT_TRUE(view->_gameControls->IsVisible());
    EXPECT_FALSE(view->_launchButton->GetGameObject().ActiveSelf());
    level->StartGame();  // a second launch mid-flight is refused
    EXPECT_EQ(started, 1);
}

// Volumes are read straight after each control call with no frame between, so the level has to
// react to the control change itself. With fuel left the main engine idles at 0.2 and never falls
// silent, while the small engine goes to 0.
TEST_F(LanderLevelTest, MainEngineVolumeFollowsTheControlAndTheFuel) {
    Place();
    Launch();
    ASSERT_TRUE(level->BigEngineAudio());
    EXPECT_FLOAT_EQ(level->BigEngineAudio()->volume, 0.2f);
    view->SetTrust(0.06f);
    EXPECT_FLOAT_EQ(level->BigEngineAudio()->volume, 0.6f);
    EXPECT_FLOAT_EQ(Lander().EngineTrust(), 0.06f);
    view->SetTrust(0.0f);
    EXPECT_FLOAT_EQ(level->BigEngineAudio()->volume, 0.2f);
    view->SetAngularTrust(2.0f);
    ASSERT_TRUE(level->SmallEngineAudio());
    EXPECT_FLOAT_EQ(level->SmallEngineAudio()->volume, 0.3f);
    EXPECT_FLOAT_EQ(level->SmallEngineAudio()->pitch, 1.6f);
    view->SetAngularTrust(0.0f);
    EXPECT_FLOAT_EQ(level->SmallEngineAudio()->volume, 0.0f);

    // Burn the tank dry: the fuel-empty handler cuts the engine once and leaves.
    view->SetTrust(1.0f);
    // Checked before the burn so that the later false shows the handler was removed by running
    // dry, not that it was never there.
    ASSERT_TRUE(level->ListensForFuelEmpty());
    // 150 frames are 2.5 seconds at 60 frames a second. The last step can take the fuel below
    // zero, hence the less-or-equal check that follows.
    Frames(150);
    EXPECT_LE(level->GetFuel(), 0.0f);
    EXPECT_FALSE(level->ListensForFuelEmpty());
    EXPECT_FLOAT_EQ(Lander().EngineTrust(), 0.0f);
    // With an empty tank the same control that gave 0.6 gives 0, not even the idle 0.2.
    view->SetTrust(0.06f);
    EXPECT_FLOAT_EQ(level->BigEngineAudio()->volume, 0.0f);
}

// On a desktop Space acts as THRUST and the arrows as < and >, from the launch to the outcome.
TEST_F(LanderLevelTest, SpaceAndTheArrowsFlyTheLanderAsTheButtonsDo) {
    const LanderControls buttons;
    Place();
    // Space goes down before the launch and stays down, so the launch has to pick up a held key
    // without waiting for a new press.
    Key(Rv::KeyCode::Space, true);
    EXPECT_FLOAT_EQ(Lander().EngineTrust(), 0.0f) << "before the launch";
    Launch();
    EXPECT_FLOAT_EQ(Lander().EngineTrust(), buttons.mainEngineTrust);
    Key(Rv::KeyCode::LeftArrow, true);
    EXPECT_FLOAT_EQ(Lander().AngularTrust(), buttons.attitudeTrust);
    Key(Rv::KeyCode::RightArrow, true);
    EXPECT_FLOAT_EQ(Lander().AngularTrust(), 0.0f) << "both arrows cancel";
    // Right is still held, so letting go of left must leave the negative torque. This shows the
    // result comes from both key states, not from the latest press.
    Key(Rv::KeyCode::LeftArrow, false);
    EXPECT_FLOAT_EQ(Lander().AngularTrust(), -buttons.attitudeTrust);
    Key(Rv::KeyCode::RightArrow, false);
    Key(Rv::KeyCode::Space, false);
    EXPECT_FLOAT_EQ(Lander().EngineTrust(), 0.0f);
    EXPECT_FLOAT_EQ(Lander().AngularTrust(), 0.0f);

    // Keys left alone do not overrule an on-screen button held meanwhile.
    view->SetTrust(buttons.mainEngineTrust);
    // Several frames give the key handling repeated chances to write zero over the button's value.
    Frames(3);
    EXPECT_FLOAT_EQ(Lander().EngineTrust(), buttons.mainEngineTrust);
    view->SetTrust(0.0f);

    // Held through the outcome: the engine stops with the game and starts with the next launch.
    Key(Rv::KeyCode::Space, true);
    Lander().onLandingFail.Raise();
    Frame();
    EXPECT_FLOAT_EQ(Lander().EngineTrust(), 0.0f);
    level->RestartGame();
    Frame();
    EXPECT_FLOAT_EQ(Lander().EngineTrust(), 0.0f);
    Launch();
    EXPECT_FLOAT_EQ(Lander().EngineTrust(), buttons.mainEngineTrust);
}

TEST_F(LanderLevelTest, OutcomeLatchesAndTheDialogWaitsForTheDelay) {
    int failed = 0, success = 0, failedDelayed = 0, successDelayed = 0, finished = 0;
    level->OnGameFailed.Subscribe([&] { ++failed; });
    level->OnGameSuccess.Subscribe([&] { ++success; });
    level->OnGameFailedDelayed.Subscribe([&] { ++failedDelayed; });
    level->OnGameSuccessDelayed.Subscribe([&] { ++successDelayed; });
    level->onGameplayFinished.Subscribe([&] { ++finished; });
    Place();
    Launch();
    // The first report decides the outcome. The opposite report and the repeat that follow must
    // change neither the state nor the saved failure count.
    Lander().onLandingFail.Raise();
    Lander().onLandingSuccess.Raise();  // a second touchdown report changes nothing
    Lander().onLandingFail.Raise();
    EXPECT_EQ(level->State(), LevelState::FAILED);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(success, 0);
    EXPECT_EQ(save->LanderFailsCount(), 1);
    EXPECT_FALSE(view->_gameControls->GetGameObject().ActiveSelf());
    view->SetTrust(0.06f);  // a control held through the crash cannot restart the engine
    EXPECT_FLOAT_EQ(Lander().EngineTrust(), 0.0f);
    // 4.9 seconds falls short of the 5 second delay, and the further 0.2 makes 5.1 and passes it.
    Seconds(4.9);
    EXPECT_EQ(failedDelayed, 0);
    Seconds(0.2);
    EXPECT_EQ(failedDelayed, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(level->BigEngineAudio());
    EXPECT_FALSE(level->SmallEngineAudio());
    // Longer than another full delay, so a second dialog queued by the repeated reports would show
    // up here.
    Seconds(6.0);
    EXPECT_EQ(failedDelayed, 1);
    EXPECT_EQ(successDelayed, 0);
}

TEST_F(LanderLevelTest, RestartDuringTheDelayCancelsTheDialogAndResetsTheFlight) {
    int failedDelayed = 0, restarts = 0;
    level->OnGameFailedDelayed.Subscribe([&] { ++failedDelayed; });
    level->OnGameRestart.Subscribe([&] { ++restarts; });
    Place();
    // Taken after the placement, since this is the position a restart has to restore.
    const Rv::Vector3 start = Lander().GetTransform().Position();
    Launch();
    view->SetTrust(0.06f);
    // Half a second of thrust burns fuel and moves the lander, giving the reset something to undo.
    Frames(30);
    Lander().onLandingFail.Raise();
    // Without a pending outcome the cancellation check below would pass without testing anything.
    ASSERT_TRUE(level->OutcomePending());
    level->RestartGame();
    EXPECT_FALSE(level->OutcomePending());
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(level->State(), LevelState::INIT);
    EXPECT_FLOAT_EQ(level->GetFuel(), 1.0f);
    EXPECT_FLOAT_EQ(Lander().EngineTrust(), 0.0f);
    EXPECT_NEAR(glm::length(Lander().GetTransform().Position() - start), 0.0f, 1e-5f);
    EXPECT_TRUE(Lander().Body()->IsKinematic());
    EXPECT_TRUE(level->ListensForFuelEmpty());
    EXPECT_FALSE(level->BigEngineAudio());
    EXPECT_TRUE(view->_launchButton->IsVisible());
    EXPECT_FALSE(view->_gameControls->GetGameObject().ActiveSelf());
    // Outlasts the original 5 second delay, so a timer that survived the restart would fire within
    // it.
    Seconds(6.0);
    EXPECT_EQ(failedDelayed, 0);
    EXPECT_EQ(level->State(), LevelState::INIT);
}

// The failure is saved as soon as it is raised, so restarting at once still counts it. Run 1
// leaves tips at 0, run 2 brings 1 and run 3 brings 2.
TEST_F(LanderLevelTest, TipsShowAtEveryRestartOnceTwoFailuresAreSaved) {
    Place();
    for (int run = 1; run <= 3; ++run) {
        Launch();
        Lander().onLandingFail.Raise();
        EXPECT_EQ(save->LanderFailsCount(), run);
        level->RestartGame();
        EXPECT_EQ(tips, run >= 2 ? run - 1 : 0) << "run " << run;
    }
}

TEST_F(LanderLevelTest, ARecordingHoldsTheDialogUntilTheShareCompletes) {
    bool recording = true;
    Rv::Event<> shareComplete;
    level->isRecordingOrSharing = [&] { return recording; };
    // Hands the subscription back to the level, which makes the level responsible for dropping it.
    level->subscribeShareComplete = [&](std::function<void()> h) { return shareComplete.Subscribe(std::move(h)); };
    int failedDelayed = 0;
    level->OnGameFailedDelayed.Subscribe([&] { ++failedDelayed; });
    Place();
    Launch();
    Lander().onLandingFail.Raise();
    // The delay has run out by now, so only the recording is holding the dialog back.
    Seconds(5.2);
    EXPECT_EQ(failedDelayed, 0);
    EXPECT_TRUE(level->WaitsForShare());
    // Cleared before the event is raised, so the level finds nothing in progress when it is told
    // the share is complete. The dialog then follows within the raise, with no frame needed.
    recording = false;
    shareComplete.Raise();
    EXPECT_EQ(failedDelayed, 1);
    EXPECT_FALSE(level->WaitsForShare());

    // A restart while waiting drops the subscription: a late share shows nothing.
    level->RestartGame();
    Launch();
    recording = true;
    Lander().onLandingFail.Raise();
    Seconds(5.2);
    ASSERT_TRUE(level->WaitsForShare());
    level->RestartGame();
    EXPECT_FALSE(level->WaitsForShare());
    // Asks the event itself, so the level cannot merely forget its waiting flag while leaving a
    // handler attached.
    EXPECT_FALSE(shareComplete.HasSubscribers());
    shareComplete.Raise();
    EXPECT_EQ(failedDelayed, 1);
}

TEST_F(LanderLevelTest, ReadOutShowsAltitudeSpeedColourFuelAndHorizon) {
    Place();
    Frame();
    // A reference, not a copy: the later checks on speed and horizon see whatever the latest
    // update wrote. Altitude is scaled by 30, so the tolerance of 30 * 0.3 allows 0.3 world units,
    // or 9 on the display.
    const LanderReadoutValues& r = view->LastReadout();
    // The lander's feet start 1.5 units less their reach over the flat spot or rough ground: about
    // 40 read-out units, shown with the unit; the speed shows against the landing limit.
    EXPECT_NEAR(r.altitude, 30.0f * (1.5f - LanderLayout::FootReach), 30.0f * 0.3f);
    EXPECT_EQ(view->_altText->GetGameObject().GetComponent<Rv::Text>()->text, std::to_string(std::lround(r.altitude)) + " m");
    EXPECT_EQ(view->_speedText->GetGameObject().GetComponent<Rv::Text>()->text, "0 / 10 m/s");
    EXPECT_EQ(view->_speedText->GetGameObject().GetComponent<Rv::Text>()->color, view->_speedValidColor);
    EXPECT_NEAR(view->_fuelIndicator->FillAmount(), 1.0f, 1e-6f);
    Launch();
    view->SetTrust(0.06f);
    Frames(20);
    EXPECT_LT(view->_fuelIndicator->FillAmount(), 1.0f);
    EXPECT_NEAR(view->_fuelIndicator->FillAmount(), level->GetFuel(), 1e-6f);
    EXPECT_GT(r.speed, 0.1f);
    EXPECT_EQ(view->_lineRenderer->startColor, view->_invalidColor);

    // Tilts about the lander's right axis: up to 15 degrees keeps the valid colour, 15.1 does not.
    for (const auto& [tilt, valid] : {std::pair{14.95f, true}, {15.1f, false}, {-20.0f, false}, {0.0f, true}}) {
        // Keeps the simulation from turning the body while its rotation is set by hand. 14.95
        // stays under the 15 degree limit even with the 0.05 tolerance, and -20 shows that the
        // limit holds for both directions.
        Lander().Body()->SetIsKinematic(true);
        // Multiplying on the left turns about the world direction of the right axis. That turn
        // leaves the axis itself unchanged, so the opposite turn at the end of the pass restores
        // the rotation for the next tilt.
        Lander().GetTransform().SetRotation(Rv::AngleAxis(tilt, Lander().GetTransform().Right()) *
                                            Lander().GetTransform().Rotation());
        // No frame runs inside the loop, so the read-out has to be refreshed by hand.
        view->UpdateReadout(view->_camera.Get());
        EXPECT_NEAR(std::abs(r.horizonAngle), std::abs(tilt), 0.05f) << tilt;
        EXPECT_EQ(view->_horizon->color == view->_horizonValidColor, valid) << tilt;
        Lander().GetTransform().SetRotation(Rv::AngleAxis(-tilt, Lander().GetTransform().Right()) *
                                            Lander().GetTransform().Rotation());
    }
}

TEST_F(LanderLevelTest, MarkerFollowsOnScreenAndPointsFromTheEdgeOffScreen) {
    Place();
    Frame();
    EXPECT_TRUE(view->LastReadout().onScreen);
    EXPECT_TRUE(view->_horizonGuide->ActiveSelf());
    // The guide and the locator swap places: one is active on screen, the other off screen.
    EXPECT_FALSE(view->_landerLocator->ActiveSelf());
    // Far to the camera's right: clamped to the right edge, the arrow points right.
    view->_camera->GetTransform().SetPosition({-30.0f, 1.0f, -6.0f});
    view->UpdateReadout(view->_camera.Get());
    const LanderReadoutValues& r = view->LastReadout();
    EXPECT_FALSE(r.onScreen);
    EXPECT_FALSE(view->_horizonGuide->ActiveSelf());
    EXPECT_TRUE(view->_landerLocator->ActiveSelf());
    // 0.45 * 1080 is 486, so the clamped marker stops short of the half width of 540.
    EXPECT_NEAR(r.markerPosition.x, 0.45f * 1080.0f, 0.5f);
    EXPECT_NEAR(r.arrowAngle, 0.0f, 1.0f);
    // The height is not pinned down, but the projection and clamping of a far-off point must still
    // give a finite number.
    EXPECT_TRUE(std::isfinite(r.markerPosition.y));
}

}  // namespace
}  // namespace Tenvar::Testing
