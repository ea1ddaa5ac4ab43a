/*
 * Runs an Animator on one small panel controller and checks when it changes state and how it
 * counts time. Setting a parameter or asking for a state takes effect at the next evaluation, so
 * tests make the request, step a frame and then read the state info. The first frame enters the
 * starting state, which is why tests that measure time run one before they count.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace Rv {
namespace {

// Makes a clip without curves or events: the state tests need just its name, length and wrap mode.
std::shared_ptr<AnimationClip> Clip(std::string name, float length, WrapMode mode) {
    auto clip = std::make_shared<AnimationClip>(std::move(name), mode);
    clip->SetLength(length);
    return clip;
}

// Idle (looping, 1 s) <-> FadeIn (0.5 s, once): the trigger "FadeIn" from any state, back to Idle
// at the end of FadeIn; "Hidden" when the bool "hide" is set and the int "level" is above 2.
std::shared_ptr<AnimatorController> MakeController() {
    auto c = std::make_shared<AnimatorController>("Panel");
    // The trigger shares its name with the state it leads to; parameters and states are looked up
    // separately.
    c->parameters = {{.name = "FadeIn", .type = AnimatorControllerParameterType::Trigger},
                     {.name = "hide", .type = AnimatorControllerParameterType::Bool},
                     {.name = "level", .type = AnimatorControllerParameterType::Int},
                     {.name = "blend", .type = AnimatorControllerParameterType::Float, .defaultFloat = 0.5f}};
    AnimatorControllerLayer layer;
    // Idle is listed first and is the state the animator starts in, which the tests rely on.
    layer.states = {
        {.name = "Idle",
         .motion = Clip("PanelIdle", 1.0f, WrapMode::Loop),
         .transitions = {{.destination = "Hidden",
                          .conditions = {{AnimatorConditionMode::If, "hide"}, {AnimatorConditionMode::Greater, "level", 2}}}}},
        {.name = "FadeIn",
         .motion = Clip("PanelFadeIn", 0.5f, WrapMode::Once),
         .transitions = {{.destination = "Idle", .hasExitTime = true, .exitTime = 1.0f}}},
        {.name = "Hidden"},
    };
    layer.anyStateTransitions = {{.destination = "FadeIn", .conditions = {{AnimatorConditionMode::If, "FadeIn"}}}};
    c->layers = {layer};
    return c;
}

class AnimatorTest : public Testing::EngineFixture {
protected:
    // Builds a new controller on each call and sets it, with the clock, in the AddComponent
    // callback. Two animators in one test therefore share no controller.
    Animator& MakeAnimator(AnimatorUpdateMode mode = AnimatorUpdateMode::Normal) {
        return *Make("Panel").AddComponent<Animator>([&](Animator& a) {
            a.SetController(MakeController());
            a.updateMode = mode;
        });
    }
};

TEST_F(AnimatorTest, TriggerSwitchesAtTheNextEvaluationAndTheNewStateStartsAtZero) {
    Animator& a = MakeAnimator();
    Frames(10);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    a.SetTrigger("FadeIn");
    // Setting the trigger only records it; the state changes in the next frame.
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    Frame();
    AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("FadeIn"));
    // The frame that makes the switch adds none of its own time to the new state.
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    Frame();  // the trigger was used up: no second entry, time moves on
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, (1.0f / 60.0f) / 0.5f, 1e-5f);
    // FadeIn has now run slightly over its 0.5 s, so normalized time has passed the exit time of
    // 1.
    Seconds(0.5);  // exit time reached: back to Idle
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, ConditionsMustAllHold) {
    Animator& a = MakeAnimator();
    Frame();
    a.SetBool("hide", true);
    // Greater is strict: 2 is not above 2, so the bool alone must not cause the switch.
    a.SetInteger("level", 2);
    Frames(2);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    a.SetInteger("level", 3);
    Frame();
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 1.0f);  // an empty state lasts a second
    // The test never sets this one, so it reads the default from the parameter list.
    EXPECT_FLOAT_EQ(a.GetFloat("blend"), 0.5f);
    a.SetTrigger("missing");
    EXPECT_TRUE(log.Contains("Animator on 'Panel': no Trigger parameter 'missing'"));
    EXPECT_FALSE(a.GetBool("level"));  // wrong type reads false
}

TEST_F(AnimatorTest, NormalizedTimeFollowsSpeedAndTheChosenClock) {
    Animator& scaled = MakeAnimator();
    Animator& unscaled = MakeAnimator(AnimatorUpdateMode::UnscaledTime);
    scaled.speed = unscaled.speed = 2.0f;
    Frame();  // both enter Idle
    // Fifteen frames are 0.25 s, which speed 2 turns into 0.5 s of the 1 s clip.
    Frames(15);
    EXPECT_NEAR(scaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    // Stops the scaled animator where it is. The unscaled one runs on to 45 frames, or 0.75 s, and
    // at speed 2 that is 1.5 turns.
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(scaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    // Looping: normalized time counts the turns.
    EXPECT_NEAR(unscaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-4f);
}

TEST_F(AnimatorTest, PlayStartsAStateWhereAskedAtTheNextEvaluation) {
    Animator& a = MakeAnimator();
    // The last argument is normalized: 0.5 is halfway through the clip, not half a second.
    a.Play("FadeIn", 0, 0.5f);
    Frame();
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("FadeIn"));
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    // Here the offset is in seconds. Idle lasts 1 s, so 0.25 s also reads as 0.25 normalized.
    // Layer -1 leaves the layer open.
    a.PlayInFixedTime("Idle", -1, 0.25f);
    Frame();
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    a.Play("Nowhere");
    EXPECT_TRUE(log.Contains("Animator on 'Panel': no state 'Nowhere' in layer -1"));
    // The controller has a single layer, so index 3 gives an empty info instead of failing.
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(3).name.empty());

    // The controller lists its clips once each, with their lengths.
    const auto clips = a.RuntimeAnimatorController()->AnimationClips();
    // Three states but two clips, since Hidden has no motion. The order follows the states.
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[1]->name, "PanelFadeIn");
    EXPECT_FLOAT_EQ(clips[1]->Length(), 0.5f);
}

TEST_F(AnimatorTest, DisablingReturnsToTheDefaultStateUnlessKept) {
    Animator& a = MakeAnimator();
    a.Play("FadeIn");
    // Three frames are far less than FadeIn's 0.5 s, so a return to Idle below cannot come from
    // its exit time.
    Frames(3);
    a.GetGameObject().SetActive(false);
    a.GetGameObject().SetActive(true);
    Frame();
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    a.keepAnimatorStateOnDisable = true;
    a.Play("FadeIn");
    Frames(3);
    // This time the component is switched off, not its object; the kept state must survive that.
    a.SetEnabled(false);
    a.SetEnabled(true);
    Frame();
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("FadeIn"));
}

}  // namespace
}  // namespace Rv
