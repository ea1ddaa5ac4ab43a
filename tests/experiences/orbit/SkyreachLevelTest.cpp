/*
 * Flies the orbit level through its view and checks when a flight is decided, when the result is
 * reported and what a restart undoes. The tests place the stage, then press buttons or raise the
 * craft's and the Moon's events, step time on, and read the level, the craft, the fuel bar, the
 * dialog and the saved failure counter. A crash or a full orbit changes the level's state at once
 * while the report follows later, so several checks bracket that delay. A second suite raises
 * crashes over a table of causes and compares the dialog's texts with the localized ones.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "experiences/orbit/CollisionInfo.h"
#include "tests/experiences/orbit/SkyreachFixture.h"

namespace Tenvar::Testing {
namespace {

using Rv::TouchPhase;

// Adds the inputs of a flight to the fixture: a held engine button and the two events that decide
// it. Raising the events by hand gives an outcome at a chosen moment, whatever path the craft is
// really on.
class SkyreachLevelTest : public SkyreachFixture {
protected:
    /// Holds the engine button for `frames` frames through the screen.
    void Burn(int frames) {
        Touch(kAccel, TouchPhase::Began);
        Frames(frames - 1);
        Touch(kAccel, TouchPhase::Ended);
    }
    /// The craft's destroyed event as its crash sequence raises it.
    void Crash(int cause) { world.satellite->onSatelliteDestoryed.Raise(cause); }
    void FullOrbit() { world.moon->onMoonFullOrbitDone.Raise(); }
};

TEST_F(SkyreachLevelTest, PlacingLaunchesTheCraftBeforeAnyoneHearsOfIt) {
    EXPECT_EQ(level->State(), LevelState::PROGRESS);  // the base's initialization
    EXPECT_FALSE(craft().IsInitialised());
    EXPECT_EQ(level->AccelerateBtnDown(), SatelliteView::CraftDead) << "nothing to burn before the launch";
    level->AccelerateBtnUp();

    view->Show(nullptr, true);  // a view shown before the placement reads an empty tank...
    EXPECT_FLOAT_EQ(fuel->FillAmount(), 0.0f);
    // Starts at a value no tank can have, so the check below fails if the event is not raised as
    // well as if it is raised before the tank is filled.
    float fuelSeenAtPlacement = -1.0f;
    level->ARScenePlacingFinished.Subscribe([&] { fuelSeenAtPlacement = level->GetCurrentFuelLevel(); });
    level->OnARPlaced();
    EXPECT_FLOAT_EQ(fuelSeenAtPlacement, 1.0f);
    EXPECT_FLOAT_EQ(fuel->FillAmount(), 1.0f) << "...and the full one once placed";
    EXPECT_TRUE(craft().IsInitialised());
    EXPECT_EQ(level->State(), LevelState::PROGRESS);
    EXPECT_TRUE(level->IsLaunchPending());
    Frame();
    EXPECT_TRUE(craft().IsOrbiting()) << "launched on the next frame";
    Frame();
    EXPECT_GT(glm::length(craft().Body()->Velocity()), 1.0f);
}

// The state and the cause change with the crash itself; the report, the counter and the dialog
// come together two seconds later. A second outcome in between must neither replace the first nor
// add a report of its own.
TEST_F(SkyreachLevelTest, ACrashGivesOneFailureTwoSecondsLaterAndCountsIt) {
    Place();
    Crash(CollisionInfo::MoonID);
    EXPECT_EQ(level->State(), LevelState::FAILED);
    EXPECT_EQ(level->FailureCause(), CollisionInfo::MoonID);
    int finished = 0;
    level->onGameplayFinished.Subscribe([&] { ++finished; });
    Crash(CollisionInfo::OvershootID);  // a second outcome of the same flight
    FullOrbit();
    // 1.9 seconds is just short of the two-second delay and the further 0.2 takes the clock to
    // 2.1, so the pair of checks pins the delay from both sides.
    Seconds(1.9);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(DialogShown());
    Seconds(0.2);
    EXPECT_EQ(outcomes, std::vector<int>{CollisionInfo::MoonID});
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(save->SkyreachFailsCount(), 1);
    EXPECT_TRUE(DialogShown());
    EXPECT_TRUE(log.Contains("[Skyreach] SkyreachFailsCount 1"));
    // Long enough for the second crash and the full orbit to have reported too, had either been
    // queued.
    Seconds(3.0);
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(level->State(), LevelState::FAILED);
}

// A win is reported as 0 in the same list that holds the crash causes. The later crash and orbit
// arrive while that report is still pending, half a second in.
TEST_F(SkyreachLevelTest, AFullOrbitWinsOnceASecondLaterAndACrashAfterItIsIgnored) {
    Place();
    FullOrbit();
    EXPECT_EQ(level->State(), LevelState::COMPLETE);
    Seconds(0.5);
    Crash(CollisionInfo::MoonID);
    FullOrbit();
    // 0.5 and 0.6 seconds make 1.1, just past the one-second delay of a win.
    Seconds(0.6);
    EXPECT_EQ(outcomes, std::vector<int>{0});
    Seconds(3.0);
    EXPECT_EQ(outcomes, std::vector<int>{0});
    EXPECT_EQ(level->State(), LevelState::COMPLETE);
    EXPECT_EQ(save->SkyreachFailsCount(), 0);
    EXPECT_EQ(DialogMessage(), SkyreachGameplayView::SuccessMessage());
    EXPECT_NE(DialogMessage().find("#4DDF83>Succeeded<"), std::string::npos);
}

// Spoils as much of the flight as the buttons can reach, with fuel burnt and the stage dropped,
// then crashes it and replays from the dialog. What the replay must restore is checked against
// values known to have changed first.
TEST_F(SkyreachLevelTest, ReplayResetsCraftRingFuelButtonsAndKeepsTheState) {
    Place();
    Frames(324);
    Burn(36);
    Frames(30);
    Tap(kSeparation);
    EXPECT_TRUE(craft().IsSeparated());
    EXPECT_FALSE(separation->IsVisible());
    EXPECT_LT(fuel->FillAmount(), 1.0f);
    world.victoryArea->Hold(false);
    Crash(CollisionInfo::OvershootID);
    Seconds(2.1);
    ASSERT_TRUE(DialogShown());

    int restarts = 0;
    level->onGameRestart.Subscribe([&] { ++restarts; });
    Tap(kConfirm);  // Replay
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(DialogShown());
    EXPECT_FALSE(level->HasOutcome());
    EXPECT_EQ(level->State(), LevelState::FAILED) << "a replay keeps the last outcome's state";
    EXPECT_FALSE(craft().IsSeparated());
    EXPECT_FLOAT_EQ(level->GetCurrentFuelLevel(), 1.0f);
    EXPECT_FLOAT_EQ(fuel->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(world.victoryArea->SweptAngle(), 0.0f);
    EXPECT_FALSE(world.victoryArea->IsCounting());
    EXPECT_TRUE(separation->IsVisible());
    EXPECT_TRUE(separation->IsInteractable());
    EXPECT_TRUE(accel->IsInteractable());
    EXPECT_EQ(tipsShown, 0) << "one counted failure shows no tips";
    const Rv::Vector3 start = world.satellite->Position();  // a frame after the relaunch
    // The craft starts StartOrbitRadius away from the Earth towards -z. The tolerance leaves room
    // for the short way it has flown since the relaunch.
    EXPECT_NEAR(start.x, OrbitWorldData::EarthPosition.x, 0.05f);
    EXPECT_NEAR(start.z, OrbitWorldData::EarthPosition.z - OrbitWorldData::StartOrbitRadius, 0.05f);

    // The new flight can end again, once.
    Crash(CollisionInfo::MoonID);
    Seconds(2.1);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces; the one-element lists elsewhere do not need them.
    EXPECT_EQ(outcomes, (std::vector<int>{CollisionInfo::OvershootID, CollisionInfo::MoonID}));
    EXPECT_EQ(save->SkyreachFailsCount(), 2);
    Tap(kConfirm);
    EXPECT_EQ(tipsShown, 1) << "past one failure every restart shows the tips";
    EXPECT_TRUE(log.Contains("[Skyreach] ShowTips"));
}

TEST_F(SkyreachLevelTest, ASavedCounterPastOneShowsTheTipsAtTheFirstRestart) {
    save->UpdateSkyreachFailsCount();  // failures of an earlier session
    Place();
    // The counter stands at 1 here and the restart stays quiet. The next update takes it to 2, and
    // from there both ways of restarting show the tips.
    level->RestartSkyreachGame();
    EXPECT_EQ(tipsShown, 0);
    save->UpdateSkyreachFailsCount();
    level->RestartSkyreachGame();
    level->OnGameplayReset();
    EXPECT_EQ(tipsShown, 2) << "every restart, also the AR screens' reset";
}

TEST_F(SkyreachLevelTest, ARestartWhileAnOutcomeIsPendingCancelsIt) {
    Place();
    Crash(CollisionInfo::MoonID);
    Seconds(1.0);
    level->OnGameplayReset();  // the AR screens' restart
    // One second of the delay had passed at the reset, so three more go well beyond the moment the
    // crash would have been reported.
    Seconds(3.0);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(save->SkyreachFailsCount(), 0);

    // The same for a win: its one-second report is pending when the restarts come.
    FullOrbit();
    level->RestartSkyreachGame();
    level->RestartSkyreachGame();  // twice in one frame: still one launch's speed
    Frame();
    Seconds(2.0);
    EXPECT_TRUE(outcomes.empty());
    // One launch gives a speed of about 2. A launch applied twice would add up to about 4, far
    // outside the tolerance.
    EXPECT_NEAR(glm::length(craft().Body()->Velocity()), 2.0f, 0.2f);
}

TEST_F(SkyreachLevelTest, WhileRecordingTheOutcomeWaitsForTheShareAndARestartDropsTheWait) {
    Place();
    // Set before the crash, so the recording is running when the two-second delay ends. From then
    // on the report hangs on the recorder's share event instead of the clock.
    recorder->recording = true;
    Crash(CollisionInfo::MoonID);
    Seconds(2.5);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(level->IsWaitingForShare());
    EXPECT_EQ(save->SkyreachFailsCount(), 0) << "the failure counts when it is dispatched";
    // No frame is stepped between this and the checks: the share event itself delivers the
    // outcome, synchronously.
    recorder->shareComplete.Raise();
    EXPECT_EQ(outcomes, std::vector<int>{CollisionInfo::MoonID});
    EXPECT_EQ(save->SkyreachFailsCount(), 1);
    recorder->shareComplete.Raise();  // a later share is not this outcome's
    EXPECT_EQ(outcomes.size(), 1u);

    Tap(kConfirm);
    // The recorder still counts as recording, so after its one-second delay the win waits for a
    // share as the crash did.
    FullOrbit();
    Seconds(1.5);
    EXPECT_TRUE(level->IsWaitingForShare());
    level->RestartSkyreachGame();
    // A restart has to unsubscribe the wait. Were it left behind, the next share would report the
    // dropped win during the new flight.
    EXPECT_FALSE(recorder->shareComplete.HasSubscribers());
    recorder->shareComplete.Raise();
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(DialogShown());
}

TEST_F(SkyreachLevelTest, TheFuelBarFollowsTheModelDuringABurnAndStopsAfter) {
    Place();
    Frames(10);
    Touch(kAccel, TouchPhase::Began);
    EXPECT_TRUE(view->IsFuelRoutineRunning());
    EXPECT_TRUE(craft().IsAccelerating());
    float last = 1.0f;
    for (int i = 0; i < 30; ++i) {
        Frame();
        EXPECT_FLOAT_EQ(fuel->FillAmount(), level->GetCurrentFuelLevel());
        // A single frame may leave the level unchanged, so the loop only demands that it does not
        // rise; the check after the loop demands a real drop.
        EXPECT_LE(fuel->FillAmount(), last);
        last = fuel->FillAmount();
    }
    EXPECT_LT(last, 1.0f);
    Touch(kAccel, TouchPhase::Ended);
    EXPECT_FALSE(view->IsFuelRoutineRunning());
    EXPECT_FALSE(craft().IsAccelerating());
    EXPECT_FLOAT_EQ(fuel->FillAmount(), level->GetCurrentFuelLevel());

    // An empty tank: the press holds the ring but starts neither a burn nor the bar's routine.
    while (level->GetCurrentFuelLevel() > 0.0f) {
        // Asserted rather than expected: if a press failed to start a burn while fuel was left,
        // the level would not fall and the loop would not end.
        ASSERT_EQ(level->AccelerateBtnDown(), SatelliteView::BurnStarted);
        Frames(30);
    }
    // Releases the presses made directly on the level, so the touch that follows is a new press on
    // an empty tank.
    level->AccelerateBtnUp();
    Touch(kAccel, TouchPhase::Began);
    EXPECT_FALSE(view->IsFuelRoutineRunning());
    EXPECT_FALSE(craft().IsAccelerating());
    Touch(kAccel, TouchPhase::Ended);
}

TEST_F(SkyreachLevelTest, HidingTheViewDuringABurnEndsTheBurn) {
    Place();
    Touch(kAccel, TouchPhase::Began);
    ASSERT_TRUE(craft().IsAccelerating());
    // The finger is still down here, so it is the hiding that must end the burn; the release comes
    // only afterwards.
    view->Hide(nullptr, true);
    EXPECT_FALSE(craft().IsAccelerating());
    EXPECT_FALSE(view->IsFuelRoutineRunning());
    Touch(kAccel, TouchPhase::Ended);
    level->onGameSuccess.Raise();
    EXPECT_FALSE(DialogShown()) << "a hidden view no longer hears the level";
}

// On a desktop Space holds the engine while its button could be pressed, and Enter answers the
// outcome with the dialog's confirm: the replay.
TEST_F(SkyreachLevelTest, SpaceHoldsTheEngineAndEnterReplays) {
    Place();
    Key(Rv::KeyCode::Space, true);
    EXPECT_TRUE(craft().IsAccelerating());
    EXPECT_TRUE(view->IsFuelRoutineRunning());
    Frames(10);
    Key(Rv::KeyCode::Space, false);
    EXPECT_FALSE(craft().IsAccelerating());
    EXPECT_FALSE(view->IsFuelRoutineRunning());
    EXPECT_LT(fuel->FillAmount(), 1.0f);

    // The stage drop locks the engine for a while. Space goes down inside that time and stays down
    // past its end, to show that the engine starts on a new press and not on a key that is merely
    // down.
    Tap(kSeparation);
    Key(Rv::KeyCode::Space, true);
    EXPECT_FALSE(craft().IsAccelerating()) << "no engine while the stage drops";
    Seconds(3.0);
    ASSERT_TRUE(accel->IsInteractable());
    EXPECT_FALSE(craft().IsAccelerating()) << "a key held since then is not a new press";
    Key(Rv::KeyCode::Space, false);
    Key(Rv::KeyCode::Space, true);
    EXPECT_TRUE(craft().IsAccelerating()) << "the brake";
    Key(Rv::KeyCode::Space, false);

    Crash(CollisionInfo::MoonID);
    Key(Rv::KeyCode::Space, true);
    EXPECT_FALSE(view->IsFuelRoutineRunning()) << "nothing to burn once the flight is decided";
    Key(Rv::KeyCode::Space, false);
    Seconds(2.1);
    ASSERT_TRUE(DialogShown());
    int restarts = 0;
    level->onGameRestart.Subscribe([&] { ++restarts; });
    PressKey(Rv::KeyCode::Return);
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(restarts, 1) << "replayed";
    EXPECT_FALSE(level->HasOutcome());
    Key(Rv::KeyCode::Space, true);
    EXPECT_TRUE(craft().IsAccelerating()) << "the new flight burns again";
    Key(Rv::KeyCode::Space, false);
}

// Walks the button through its states: locked before the placement, open in flight, hidden after
// use, back after a restart and locked again once the flight is decided. The level's own answer is
// checked beside the button's look, since it must refuse the call by itself.
TEST_F(SkyreachLevelTest, TheSeparationButtonWorksOnlyWhileTheFlightAllowsIt) {
    view->Show(nullptr, true);
    Frame();
    EXPECT_FALSE(separation->IsInteractable()) << "no craft in flight yet";
    EXPECT_FALSE(level->StageSeparationBtn());
    level->OnARPlaced();
    Frame();
    EXPECT_TRUE(separation->IsInteractable());

    int done = 0;
    level->onRocketSeparationDone.Subscribe([&] { ++done; });
    // The engine is still held when the stage is dropped, so the separation has a running burn to
    // end.
    Touch(kAccel, TouchPhase::Began);
    Tap(kSeparation);
    EXPECT_TRUE(craft().IsSeparated());
    EXPECT_FALSE(craft().IsAccelerating()) << "separating ends the burn";
    EXPECT_FALSE(view->IsFuelRoutineRunning());
    EXPECT_FALSE(accel->IsInteractable());
    EXPECT_FALSE(separation->IsVisible());
    EXPECT_FALSE(level->StageSeparationBtn()) << "once per flight";
    Touch(kAccel, TouchPhase::Ended);
    Seconds(3.0);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(accel->IsInteractable()) << "the engine comes back once the stage is off";

    level->RestartSkyreachGame();
    Frame();
    EXPECT_TRUE(separation->IsVisible());
    EXPECT_TRUE(separation->IsInteractable());
    Crash(CollisionInfo::MoonID);
    Frame();
    EXPECT_FALSE(separation->IsInteractable()) << "a decided flight keeps its stage";
    EXPECT_FALSE(level->StageSeparationBtn());
}

// One row of the cause table: the value raised with the destroyed event and how many texts the
// dialog can choose from for it. With 0 texts the dialog shows its heading without a body.
struct CauseCase {
    int cause;
    int texts;
};

// Runs on the plain fixture, once per row of the table at the end of the suite.
class SkyreachFailureTextTest : public SkyreachFixture, public ::testing::WithParamInterface<CauseCase> {};

TEST_P(SkyreachFailureTextTest, EachCauseShowsOneOfItsTexts) {
    const auto [cause, texts] = GetParam();
    ASSERT_EQ(SkyreachGameplayView::FailureTextCount(cause), texts);
    std::set<std::string> allowed;
    // Text numbers run from 1 to `texts`. For a cause with 2 texts the keys 1 and 2 exist, while 0
    // and 3 give an empty key, as checked below.
    for (int n = 1; n <= texts; ++n) {
        const std::string key = SkyreachGameplayView::FailureTextKey(cause, n);
        ASSERT_FALSE(key.empty());
        const std::string text = Localized(key);
        // A lookup that hands back its own key counts as a missing text.
        ASSERT_NE(text, key) << key << " is in the shipped texts";
        allowed.insert(text);
    }
    EXPECT_TRUE(SkyreachGameplayView::FailureTextKey(cause, texts + 1).empty());
    EXPECT_TRUE(SkyreachGameplayView::FailureTextKey(cause, 0).empty());

    Place();
    std::set<std::string> seen;
    // Repeated flights give each text many chances to come up, and the set compared at the end
    // needs all of them. Each pass ends with the replay, since a decided flight takes no second
    // crash.
    for (int flight = 0; flight < 24; ++flight) {
        world.satellite->onSatelliteDestoryed.Raise(cause);
        Seconds(2.1);
        ASSERT_TRUE(DialogShown());
        const std::string message = DialogMessage();
        EXPECT_NE(message.find("<color=#D53A3C><line-height=200%>Failed</color>"), std::string::npos);
        const size_t body = message.find("<style=\"Body\">\r\n\r\n");
        if (texts == 0) {
            EXPECT_EQ(body, std::string::npos) << message;
        } else {
            ASSERT_NE(body, std::string::npos) << message;
            // Cuts the bare text out of the markup: 18 is the length of the opening searched for
            // above, 14 characters of tag and 4 of line breaks, and 8 is the length of a closing
            // style tag.
            const std::string text = message.substr(body + 18, message.size() - body - 18 - 8);
            EXPECT_TRUE(allowed.count(text)) << text;
            seen.insert(text);
        }
        Tap(kConfirm);
    }
    EXPECT_EQ(seen, texts == 0 ? std::set<std::string>{} : allowed) << "every text comes up";
    EXPECT_EQ(save->SkyreachFailsCount(), 24);
}

INSTANTIATE_TEST_SUITE_P(Causes, SkyreachFailureTextTest,
                         ::testing::Values(CauseCase{CollisionInfo::MoonID, 2},
                                           CauseCase{CollisionInfo::OvershootID, 3},
                                           CauseCase{CollisionInfo::NoInfoID, 0}, CauseCase{7, 0}),
                         [](const auto& param) {
                             const int cause = param.param.cause;
                             // Test names may hold only letters, digits and underscores, so a
                             // negative cause cannot be written as its number; cause 7 becomes
                             // Cause7.
                             return cause < 0 ? "NoInfo" : "Cause" + std::to_string(cause);
                         });

TEST_F(SkyreachLevelTest, FinishClosesTowardsTheMainMenuAndNothingIsReportedAfter) {
    Place();
    Crash(CollisionInfo::OvershootID);
    Seconds(2.1);
    Tap(kDecline);  // Finish
    EXPECT_EQ(level->State(), LevelState::CLOSED);
    EXPECT_TRUE(log.Contains("DeinitialiseSatellite"));
    EXPECT_EQ(level->AccelerateBtnDown(), SatelliteView::CraftDead);
    // Both deciding events are raised on the closed level, with time enough for either report. The
    // list must keep just the crash that led here.
    FullOrbit();
    Crash(CollisionInfo::MoonID);
    Seconds(3.0);
    EXPECT_EQ(outcomes.size(), 1u);
    level->RestartSkyreachGame();
    EXPECT_FALSE(log.Contains("[Skyreach] Game restarted"));
}

}  // namespace
}  // namespace Tenvar::Testing

namespace Tenvar::Testing {
namespace {

// As in the scene: the stage waits hidden until the placement shows it, and the player flies the
// tested plan through the buttons (frames after the placement).
TEST_F(SkyreachLevelTest, AStageShownByThePlacementFliesTheWinningPlanThroughTheButtons) {
    Rv::GameObject& stage = world.satellite->GetTransform().Root().GetGameObject();
    stage.SetActive(false);
    Frames(3);
    stage.SetActive(true);
    level->OnARPlaced();
    view->Show(nullptr, true);
    int frame = 0;
    // Targets are absolute frame numbers since the placement, not durations, so the first burn
    // from 288 to 420 lasts 132 frames and the second from 1040 to 1058 lasts 18.
    auto until = [&](int target) {
        for (; frame < target; ++frame) Frame();
    };
    until(288);
    Touch(kAccel, TouchPhase::Began);
    until(420);
    Touch(kAccel, TouchPhase::Ended);
    until(450);
    Tap(kSeparation);
    // The tap's own frames are booked by hand, because they do not pass through `until`. Without
    // this the second burn would come two frames late.
    frame += 2;
    until(1040);
    Touch(kAccel, TouchPhase::Began);
    until(1058);
    Touch(kAccel, TouchPhase::Ended);
    // Gives the craft up to 1800 frames to finish its orbit and stops at the dialog. The bound
    // makes a plan that no longer wins fail the checks below instead of running on.
    for (int i = 0; i < 60 * 30 && !DialogShown(); ++i) Frame();
    EXPECT_EQ(outcomes, std::vector<int>{0});
    EXPECT_EQ(level->State(), LevelState::COMPLETE);
}

}  // namespace
}  // namespace Tenvar::Testing
