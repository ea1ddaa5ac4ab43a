/*
 * Drives the landing's interaction listeners one at a time and checks when they report progress,
 * completion and failure. A test may first make a references object and fill it in, then calls
 * Add, which initializes the listener with callbacks that count into the fixture. Input comes from
 * the swipe event or from direct calls to the listener's handlers, and the fixture's frame helpers
 * let time pass. Many checks sit just before and just after a threshold, so changing a rate in a
 * listener means working out the times here again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "experiences/mars_landing/ColliderEventsBroadcaster.h"
#include "experiences/mars_landing/EngineSetupInteractionListener.h"
#include "experiences/mars_landing/FocusOnTransformInteractionListener.h"
#include "experiences/mars_landing/HorizonSetupInteractionListener.h"
#include "experiences/mars_landing/PowerUpInteractionListener.h"
#include "experiences/mars_landing/SwipeInteractionListener.h"
#include "experiences/mars_landing/TapAndHoldInteractionListener.h"
#include "experiences/mars_landing/TapInteractionListener.h"
#include "tests/experiences/mars_landing/LandingFixture.h"

namespace Tenvar::Testing {
namespace {

using ::testing::ElementsAre;

// Each listener alone on the landing's object, initialized as the phases controller does, with
// its reports counted.
class InteractionListenerTest : public LandingFixture {
protected:
    template <class T>
    T& Add(InteractionType type, Rv::Ref<AnimationPhaseReferences> refs = nullptr) {
        // References may have built the landing already; it is then kept, so both helpers work on
        // the same one.
        if (!phasesController) Build({Phase(InteractionType::NONE), Phase(InteractionType::NONE)});
        // Running but still, as at a phase end.
        phasesController->StartAnimation();
        phasesController->SetAnimatorsSpeed(0.0f);
        AnimationPhaseConfig config = Phase(type);
        config._references = refs;
        T* l = phasesController->GetGameObject().AddComponent<T>();
        l->Initialize(phasesController.Get(), config, [this] { ++completed; }, [this] { ++failed; }, nullptr);
        l->_onInteractionUpdate([this](const InteractionUpdate& u) { progress.push_back(ProgressOf(u)); }, *l);
        return *l;
    }
    // Puts the references on an object of their own. Fill in the fields before calling Add,
    // because Add initializes the listener with them at once.
    template <class R>
    R& References() {
        if (!phasesController) Build({Phase(InteractionType::NONE), Phase(InteractionType::NONE)});
        return *Make("References").AddComponent<R>();
    }
    void Swipe(glm::vec2 d) { input->onSwipeInDirectionProcess.Raise(d); }

    int completed = 0;
    int failed = 0;
    std::vector<float> progress;
};

// The time limit, for every kind: still waiting a frame before it, failed (once) a frame after.
class TimeLimitTest : public InteractionListenerTest, public ::testing::WithParamInterface<InteractionType> {
protected:
    // The listener's type is a template argument, fixed at compile time, so the switch turns the
    // run-time parameter into a type. The default serves the swipe directions; a new kind without
    // a case here would be tested as a swipe.
    InteractionListener& AddOf(InteractionType type, Rv::Ref<AnimationPhaseReferences> refs) {
        switch (type) {
            case InteractionType::HORIZON_SETUP: return Add<HorizonSetupInteractionListener>(type, refs);
            case InteractionType::FOCUS_ON_TRANSFORM: return Add<FocusOnTransformInteractionListener>(type, refs);
            case InteractionType::TAP: return Add<TapInteractionListener>(type, refs);
            case InteractionType::TAP_AND_HOLD: return Add<TapAndHoldInteractionListener>(type, refs);
            case InteractionType::ENGINE_SETUP: return Add<EngineSetupInteractionListener>(type, refs);
            case InteractionType::POWER_UP: return Add<PowerUpInteractionListener>(type, refs);
            default: return Add<SwipeInteractionListener>(type, refs);
        }
    }
};

TEST_P(TimeLimitTest, FailsOnceRightAfterItsTimeLimit) {
    // The override is read through the common base type, so one references class can set the limit
    // for every kind.
    auto& refs = References<EngineSetupPhaseReferences>();
    refs._timeToFailOverride = 2.0f;
    refs._stepRanges = {{0.3f, 0.5f}};
    // Wrong subclasses for most kinds: the listeners then keep their defaults.
    InteractionListener& l = AddOf(GetParam(), &refs);
    EXPECT_EQ(l.StartTimeToFail(), 2.0f);
    Frames(118);
    EXPECT_EQ(failed, 0);
    // About 1/60 s of the 2 s is left here. The next four frames cross the limit, and the 60 after
    // them show that the failure is not reported again.
    EXPECT_NEAR(l.TimeToFail(), 2.0f / 120.0f, 1e-3f);
    Frames(4);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(l.TimeToFail(), 0.0f);
    Frames(60);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
}

// SWIPE_LEFT stands for the swipe directions. The last argument names each case after its enum
// value; gtest needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryKind, TimeLimitTest,
                         ::testing::Values(InteractionType::SWIPE_LEFT, InteractionType::HORIZON_SETUP,
                                           InteractionType::FOCUS_ON_TRANSFORM, InteractionType::TAP,
                                           InteractionType::TAP_AND_HOLD, InteractionType::ENGINE_SETUP,
                                           InteractionType::POWER_UP),
                         [](const auto& kind) { return std::string(EnumName(kind.param)); });

TEST_F(InteractionListenerTest, SwipesCountOnlyInTheirDirectionAndOnlyWhenStartedOnTheCollider) {
    auto& refs = References<SwipeAnimationPhaseReferences>();
    Rv::GameObject& colliderObject = Make("Start");
    refs._startSwipeCollider = colliderObject.AddComponent<ColliderEventsBroadcaster>();
    auto& l = Add<SwipeInteractionListener>(InteractionType::SWIPE_UP, &refs);
    Swipe({0.0f, 1.0f});
    Frames(5);
    EXPECT_EQ(l.Progress(), 0.0f) << "locked until a press on the collider";
    // Each pass presses again, because one counted swipe uses up the press.
    for (int i = 0; i < 3; ++i) {
        l.OnStartColliderPressed();
        Swipe({0.0f, 1.0f});
        Swipe({0.0f, 1.0f});  // the rest of this swipe is ignored
        Frames(4);
    }
    // Six swipes were raised but three count, 3 × 0.3 = 0.9. The wide tolerance leaves room for
    // the decay during the frames in between.
    EXPECT_NEAR(l.Progress(), 0.9f, 0.1f);
    Swipe({0.0f, -1.0f});
    Frames(60);
    EXPECT_LT(l.Progress(), 0.9f) << "decaying, the opposite swipe adds nothing";
    l.OnStartColliderPressed();
    Swipe({0.3f, 0.7f});  // a diagonal counts for both of its directions
    Frames(10);
    EXPECT_EQ(completed, 0) << "0.3 above a decayed progress stays below 1";
    // A full swipe on top of what the diagonal left is enough to reach 1.
    l.OnStartColliderPressed();
    Swipe({0.0f, 1.0f});
    Frames(10);
    EXPECT_EQ(completed, 1);
    Swipe({0.0f, 1.0f});
    Frames(10);
    EXPECT_EQ(completed, 1);
}

TEST_F(InteractionListenerTest, TapAndHoldKeepsItsProgressOverAReleaseAndAlwaysStillsTheLanding) {
    auto& l = Add<TapAndHoldInteractionListener>(InteractionType::TAP_AND_HOLD);
    l.OnInteraction();
    EXPECT_EQ(animator->speed, 1.0f);
    Seconds(1.0);
    l.OnInteractionCancelled();
    EXPECT_EQ(animator->speed, 0.0f);
    EXPECT_NEAR(l.Progress(), 0.6f, 0.02f);
    Seconds(0.5);
    EXPECT_NEAR(l.Progress(), 0.6f, 0.02f);
    l.OnInteraction();
    // Holding adds 0.6 a second and goes on from the kept 0.6: after 0.62 s more it is 0.6 + 0.37
    // = 0.97, and the further 0.1 s takes it past 1.
    Seconds(0.62);
    EXPECT_EQ(completed, 0);
    Seconds(0.1);
    EXPECT_EQ(completed, 1);
    // Letting go after the end is the normal course for a player, and must not report a second
    // completion.
    l.OnInteractionCancelled();
    EXPECT_EQ(completed, 1);
}

// A full slider fills about 0.8 a second: 0.96 after 1.2 s, and past 1 by 1.3 s. The first second
// at the half mark must add nothing, or the completion would come early.
TEST_F(InteractionListenerTest, PowerUpAtFullSliderCompletesAfterAboutOneAndAQuarterSeconds) {
    auto& l = Add<PowerUpInteractionListener>(InteractionType::POWER_UP);
    l._sliderValue = 0.5f;
    Seconds(1.0);
    EXPECT_EQ(l.Progress(), 0.0f) << "exactly half raises nothing";
    l._sliderValue = 1.0f;
    Seconds(1.2);
    EXPECT_EQ(completed, 0);
    Seconds(0.1);
    EXPECT_EQ(completed, 1);
}

TEST_F(InteractionListenerTest, EngineSetUpNeedsTwoSecondsInEachBandWithAPauseBetweenSteps) {
    auto& refs = References<EngineSetupPhaseReferences>();
    refs._stepRanges = {{0.3f, 0.5f}, {0.6f, 0.8f}};
    // Far longer than both steps and the pause take here, so the time limit cannot end the test.
    refs._timeToFailOverride = 30.0f;
    refs._lander = lander;
    auto& l = Add<EngineSetupInteractionListener>(InteractionType::ENGINE_SETUP, &refs);
    std::vector<std::string> steps;
    l.onStepComplete.Subscribe([&](int s) { steps.push_back("complete " + std::to_string(s)); });
    l.onStepBegin.Subscribe([&](int s) { steps.push_back("begin " + std::to_string(s)); });
    l.OnInteraction();
    Seconds(0.62);
    EXPECT_NEAR(l.ThrustValue(), 0.31f, 0.01f) << "0.3 after 0.6 s from 0";
    EXPECT_EQ(lander->TargetEngineVolume(), 0.5f) << "in the band the engines run";
    // The thrust climbs 0.5 a second, so after 0.98 s in all it is 0.49. Held much longer it would
    // pass 0.5 and leave the band.
    Seconds(0.36);
    l.OnInteractionCancelled();  // at 0.49 it sinks at 0.1/s, inside the band for the 2 s
    // The band was entered at 0.6 s, so 0.38 s had counted at the release. 0.38 + 1.55 = 1.93 s is
    // still short of 2, and 0.1 s more completes the step. The thrust has then sunk to about 0.33,
    // still above 0.3.
    Seconds(1.55);
    EXPECT_TRUE(steps.empty());
    Seconds(0.1);
    EXPECT_THAT(steps, ElementsAre("complete 0"));
    // A zero range means that no band is asked for during the pause.
    EXPECT_EQ(l.CurrentRange(), glm::vec2(0.0f));
    EXPECT_EQ(animator->speed, 1.0f) << "the landing plays on between steps";
    // The pause lasts about 2 s as well: step 1 has not begun 1.93 s after the completion, but has
    // by 2.08 s.
    Seconds(1.9);
    EXPECT_THAT(steps, ElementsAre("complete 0"));
    Seconds(0.15);
    EXPECT_THAT(steps, ElementsAre("complete 0", "begin 1"));
    EXPECT_EQ(l.CurrentRange(), glm::vec2(0.6f, 0.8f));
    EXPECT_EQ(animator->speed, 0.0f);
    // Switching at 0.7, the middle of the second band, keeps the thrust between 0.6 and 0.8. The
    // cap of 600 frames ends the loop if the step never completes.
    for (int i = 0; i < 600 && completed == 0; ++i) {  // pumping the button to stay in the band
        if (l.ThrustValue() < 0.7f) l.OnInteraction(); else l.OnInteractionCancelled();
        Frame();
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
}

TEST_F(InteractionListenerTest, HorizonComesLevelWithTheButtonsAndDriftsAwayWithout) {
    auto& l = Add<HorizonSetupInteractionListener>(InteractionType::HORIZON_SETUP);
    Frames(30);
    EXPECT_EQ(l.CurrentPivotPosition().x, 1.0f) << "the drift holds it at the edge";
    l.OnLeftButtonDown();
    ASSERT_TRUE(RunUntil([&] { return l.CurrentPivotPosition().x < 0.15f; }, 2.0));
    EXPECT_EQ(l.Force(), -HorizonSetupInteractionListener::kMaxButtonForce) << "a held button pushes at a steady pace";
    l.OnLeftButtonUp();
    // Taken before the next frame, so that the check below sees exactly one frame of fading.
    const float force = l.Force();
    Frame();
    EXPECT_NEAR(l.Force(), force * HorizonSetupInteractionListener::kReleasedForceKept, 1e-4f)
        << "released, the push fades within a few frames";
    const float stoppedAt = [&] {
        Frames(30);
        return l.CurrentPivotPosition().x;
    }();
    EXPECT_GT(stoppedAt, -0.1f) << "the marker stops soon after the release, not a track's width later";
    // Balancing against the drift by short presses: left when right of centre, else right.
    for (int i = 0; i < 600 && completed == 0; ++i) {
        const float x = l.CurrentPivotPosition().x;
        // The button is pressed only while the push to the left is still weak. At x = 0.2 with a
        // force of −0.3 it is let go and the push fades, which keeps the marker from shooting past
        // the centre. Within 0.05 of the centre both buttons are up.
        if (x > 0.05f && l.Force() > -0.1f) l.OnLeftButtonDown(); else l.OnLeftButtonUp();
        if (x < -0.05f && l.Force() < 0.1f) l.OnRightButtonDown(); else l.OnRightButtonUp();
        Frame();
    }
    EXPECT_EQ(completed, 1);
}

TEST_F(InteractionListenerTest, AimLosesItsProgressOutOfRangeAndCompletesAfterThreeSecondsIn) {
    auto& refs = References<FocusOnTransformAnimationPhaseReferences>();
    Rv::GameObject& target = Make("Target");
    Rv::GameObject& anchor = Make("Anchor");
    Rv::GameObject& focus = Make("Focus");
    // Hidden beforehand, so that finding it active after Add shows that the listener switched it
    // on.
    target.SetActive(false);
    refs._targetTransform = &target;
    refs._animAnchor = &anchor;
    refs._cameraFocusTransform = &focus;
    auto& l = Add<FocusOnTransformInteractionListener>(InteractionType::FOCUS_ON_TRANSFORM, &refs);
    EXPECT_TRUE(target.ActiveSelf());
    Seconds(2.5);
    EXPECT_NEAR(l.Progress(), 2.5f / 3.0f, 0.02f);
    // One frame out of range drops the whole 0.83, so the 3 s have to be made in one go.
    anchor.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_EQ(l.Progress(), 0.0f);
    anchor.GetTransform().SetPosition(target.GetTransform().Position());
    // A focus 2 units from the target still counts as in range. Progress starts again from 0, so
    // completion falls between 2.9 and 3.1 s.
    focus.GetTransform().SetPosition(target.GetTransform().Position() + glm::vec3(2.0f, 0.0f, 0.0f));
    Seconds(2.9);
    EXPECT_EQ(completed, 0);
    Seconds(0.2);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(target.ActiveSelf()) << "the target goes back and hides";
    EXPECT_EQ(target.GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_EQ(anchor.GetTransform().Position(), glm::vec3(0.0f)) << "a replay aims from the same place";
}

}  // namespace
}  // namespace Tenvar::Testing
