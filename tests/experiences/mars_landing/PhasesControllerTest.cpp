/*
 * Plays a landing through its phases on simulated time and checks what the level, the animator and
 * the ground do at each step. A test builds a list of phases, starts the animation and then moves
 * time on with frames, seconds or a wait before it looks. A phase that needs input stops the
 * animation at its end until a listener reports success, which resumes it, or failure, which ends
 * the run. What was raised on the way collects in the fixture's waits, results, sent events and
 * log, so order can be checked as well as content.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "experiences/mars_landing/TapAndHoldInteractionListener.h"
#include "experiences/mars_landing/TapInteractionListener.h"
#include "tests/experiences/mars_landing/LandingFixture.h"

namespace Tenvar::Testing {
namespace {

using ::testing::ElementsAre;

class PhasesControllerTest : public LandingFixture {
protected:
    // Raises the tap event directly with no frame in between, so the taps of one call share a
    // frame. A test that needs progress between taps calls this once per tap and runs the frames
    // itself.
    void Tap(int times) {
        for (int i = 0; i < times; ++i) input->onTap.Raise(glm::vec2(540.0f, 960.0f));
    }
};

TEST_F(PhasesControllerTest, TheAnimationStopsAtEachPhaseEndAndResumesOnSuccessUntilTheLanding) {
    Build({Phase(InteractionType::TAP), Phase(InteractionType::TAP_AND_HOLD), Phase(InteractionType::NONE)});
    level->StartOpportunityAnimation();
    ASSERT_TRUE(WaitForListener());
    EXPECT_EQ(animator->speed, 0.0f);
    // The stop falls on a frame, so it may miss the phase end by up to a sixtieth of a second.
    EXPECT_NEAR(StateTime(), 1.0f, 1.0f / 60.0f);
    EXPECT_EQ(phasesController->CurrentPhaseID(), 0);
    Frames(30);
    EXPECT_NEAR(StateTime(), 1.0f, 1.0f / 60.0f) << "waiting holds the animation";

    // At 60 frames a second three frames last 0.05 s, enough for the 0.03 s a rise of 0.3 takes.
    // Three taps give 0.9 and the fourth passes 1. Taps in one frame would all measure from the
    // same progress and gain only 0.3 together.
    for (int i = 0; i < 4; ++i) {  // each tap lifts the target 0.3 above the progress, reached at 10/s
        Tap(1);
        Frames(3);
    }
    ASSERT_TRUE(RunUntil([&] { return animator->speed == 1.0f; }, 2.0));
    const float resumedAt = StateTime();
    // The speed alone does not prove that time moves again, so the state time has to grow too.
    Frames(6);
    EXPECT_GT(StateTime(), resumedAt);

    ASSERT_TRUE(WaitForListener());
    EXPECT_EQ(phasesController->CurrentPhaseID(), 1);
    auto* hold = ListenerAs<TapAndHoldInteractionListener>();
    ASSERT_NE(hold, nullptr);
    // One call starts the hold, and nothing ends it, so the task completes by time alone.
    hold->OnInteraction();
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 4.0));
    // The closing NONE phase adds no wait: its end is the landing itself and shows up as the
    // result.
    EXPECT_THAT(waits, ElementsAre(InteractionType::TAP, InteractionType::TAP_AND_HOLD));
    EXPECT_THAT(results, ElementsAre("success"));
    EXPECT_EQ(level->State(), LevelState::COMPLETE);
    EXPECT_TRUE(surface->Paused());
    Seconds(1.05);
    EXPECT_THAT(results, ElementsAre("success", "success dialog"));
    EXPECT_THAT(sent, ::testing::IsSupersetOf({"landing_selected:OPPORTUNITY", "landing_succeded:OPPORTUNITY"}));
}

TEST_F(PhasesControllerTest, ANonePhaseResumesInTheSameCallAndTellsTheViewWithoutAListener) {
    Build({Phase(InteractionType::NONE), Phase(InteractionType::TAP), Phase(InteractionType::NONE)});
    level->StartOpportunityAnimation();
    ASSERT_TRUE(RunUntil([&] { return !waits.empty(); }, 2.0));
    EXPECT_THAT(waits, ElementsAre(InteractionType::NONE));
    // No frame runs between the wait being noticed and this check, so a resume put off to a later
    // frame would still show speed 0 here.
    EXPECT_EQ(animator->speed, 1.0f);
    EXPECT_EQ(Listener(), nullptr);
    ASSERT_TRUE(WaitForListener());
    EXPECT_EQ(phasesController->CurrentPhaseID(), 1);
}

TEST_F(PhasesControllerTest, AFailedTaskIsLoggedCrashesTheLanderOnceAndReportsAfterTheMasterDelay) {
    AnimationPhaseConfig tap = Phase(InteractionType::TAP);
    tap.failMasterDelay = 2.0f;
    tap.analyticsTaskName = "heat_shield";
    Build({tap, Phase(InteractionType::NONE)});
    level->StartOpportunityAnimation();
    ASSERT_TRUE(WaitForListener());
    int failures = 0;
    phasesController->onInteractionFailed.Subscribe([&](InteractionListener*) { ++failures; });
    // Nobody taps, so the task has to run out by itself within this limit.
    ASSERT_TRUE(RunUntil([&] { return failures > 0; }, 10.2));
    EXPECT_TRUE(results.empty());
    // 1.95 s and then 0.1 s more bracket the 2 s delay: nothing at 1.95, the report by 2.05.
    Seconds(1.95);
    EXPECT_TRUE(results.empty()) << "the master delay holds the crash report";
    Seconds(0.1);
    EXPECT_THAT(results, ElementsAre("failed"));
    EXPECT_EQ(level->State(), LevelState::FAILED);
    EXPECT_EQ(save->LanderFailsCount(), 1);
    Seconds(0.12);
    EXPECT_THAT(results, ElementsAre("failed", "failed dialog"));
    EXPECT_EQ(failures, 1);
    EXPECT_THAT(sent, ::testing::Contains("landing_failed:heat_shield"));
    EXPECT_TRUE(surface->Paused());
    EXPECT_TRUE(terrain->Paused());
}

TEST_F(PhasesControllerTest, ReplayRewindsTheLandingResetsTheLanderAndKillsThePendingResult) {
    AnimationPhaseConfig tap = Phase(InteractionType::TAP);
    tap.failLanderTargetScale = 0.5f;
    Build({tap, Phase(InteractionType::NONE)});
    Rv::GameObject& hidden = Make("Parachute", &phasesController->GetTransform());
    phasesController->_disableOnStart = {&hidden};
    level->StartOpportunityAnimation();
    ASSERT_TRUE(WaitForListener());
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 20.0));
    EXPECT_LT(lander->GetTransform().LocalScale().x, 0.51f);
    // Switched back on so that the later check passes only if the reset hides it again.
    hidden.SetActive(true);

    level->OnGameplayReset();  // before the failure dialog
    // Well beyond the moment the failure dialog would have come, so a result still pending would
    // show in the list.
    Seconds(0.5);
    EXPECT_THAT(results, ElementsAre("failed", "reset")) << "the killed result raises nothing";
    EXPECT_EQ(lander->GetTransform().LocalScale().x, 1.0f);
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_FALSE(phasesController->GetGameObject().ActiveSelf());
    EXPECT_EQ(level->CurrentAnimationPhases(), nullptr);
    EXPECT_EQ(phasesController->CurrentPhaseID(), 0);

    level->StartOpportunityAnimation();
    Frame();
    EXPECT_LT(StateTime(), 0.1f) << "a new run starts at the start time";
    EXPECT_FALSE(surface->Paused());
}

TEST_F(PhasesControllerTest, TheBackKeyDuringALandingReturnsToTheChoice) {
    Build({Phase(InteractionType::TAP), Phase(InteractionType::NONE)});
    level->StartOpportunityAnimation();
    ASSERT_TRUE(WaitForListener());
    level->OnBackButtonPressed();
    EXPECT_THAT(results, ElementsAre("reset"));
    EXPECT_EQ(level->CurrentAnimationPhases(), nullptr);
    // The reset is reported within the call, but the listener is looked for only after a frame has
    // run.
    Frame();
    EXPECT_EQ(Listener(), nullptr);
}

TEST_F(PhasesControllerTest, AnOutOfRangePhaseIdIsRefusedWithAnError) {
    Build({Phase(InteractionType::TAP), Phase(InteractionType::NONE)});
    level->StartOpportunityAnimation();
    Frame();
    // Two phases have the ids 0 and 1, so 7 lies above the range and -1 below it. Neither may move
    // the current phase or raise a result.
    phasesController->PhaseCompleted(7);
    phasesController->PhaseCompleted(-1);
    EXPECT_TRUE(log.Contains("[AnimationPhasesController] phase 7 is not one of the 2 configured phases"));
    EXPECT_EQ(phasesController->CurrentPhaseID(), 0);
    EXPECT_TRUE(results.empty());
}

TEST_F(PhasesControllerTest, TheGroundFollowsTheAnimatedSpeedAndScale) {
    // Four phases without input let the animation run 4 s unbroken, so 2 s is the exact middle of
    // both ramps.
    Build({Phase(InteractionType::NONE), Phase(InteractionType::NONE), Phase(InteractionType::NONE),
           Phase(InteractionType::NONE)});
    level->StartOpportunityAnimation();
    Seconds(2.0);
    // Read before the extra frame, because the ground then takes these values and not the newer
    // ones.
    const float speed = phasesController->_surfaceSpeed;  // 0 → 1 over 4 s
    const float scale = phasesController->_surfaceScale;  // 1 → 3 over 4 s
    EXPECT_NEAR(speed, 0.5f, 0.02f);
    EXPECT_NEAR(scale, 2.0f, 0.04f);
    Frame();  // the ground takes the values a frame later
    EXPECT_NEAR(surface->Speed(), speed, 0.01f);
    EXPECT_NEAR(surface->Scale(), scale, 0.02f);
    EXPECT_NEAR(terrain->Speed(), speed, 0.01f);
    // The terrain shrinks as the surface grows: a scale of 2 gives 2 * -0.4 + 1.4 = 0.6, inside
    // the clamp.
    EXPECT_NEAR(terrain->Scale(), std::clamp(scale * -0.4f + 1.4f, 0.1f, 1.0f), 0.01f);
    EXPECT_NEAR(surface->GetTransform().LocalScale().x, surface->Scale(), 0.02f);
}

}  // namespace
}  // namespace Tenvar::Testing
