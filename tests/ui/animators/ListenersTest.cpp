/*
 * Checks how components on a child panel turn an animator's fade progress into alpha, position,
 * size or state machine triggers. The fixture puts the animator on a root panel, and each test
 * adds one listener to the child below it. Most checks call OnFadeInUpdate or OnFadeOutUpdate
 * directly with a chosen progress, which makes the expected values exact and needs no waiting.
 * Show and Hide are used where the timing of a real fade matters.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "tests/ui/animators/AnimatorTestSupport.h"
#include "ui/animators/AlphaAndPositionOffsetUIElementAnimatorListener.h"
#include "ui/animators/AlphaUIElementAnimatorListener.h"
#include "ui/animators/AnimationUIElementAnimatorListener.h"
#include "ui/animators/BackButtonUIElementAnimatorListener.h"
#include "ui/animators/CustomUIElementAnimator.h"
#include "ui/animators/LayoutElementAnimatorListener.h"

namespace {

using Rv::AnimationCurve;

class Listeners : public Rv::Testing::AnimatorFixture {
protected:
    // The child is created under the root, so a listener added to it can find the animator by
    // looking up its parents.
    Listeners() {
        root = &MakePanel("root");
        animator = root->AddComponent<CustomUIElementAnimator>();
        child = &MakePanel("child", root);
    }
    Rv::GameObject* root = nullptr;
    CustomUIElementAnimator* animator = nullptr;
    Rv::GameObject* child = nullptr;
};

TEST_F(Listeners, FollowTheAnimatorAboveAndRebindWhenMoved) {
    auto* group = child->AddComponent<Rv::CanvasGroup>();
    auto* listener = child->AddComponent<AlphaUIElementAnimatorListener>();
    Frame();
    EXPECT_EQ(listener->TargetAnimator(), animator);

    animator->Show(nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);  // the fade's first update, at once
    Seconds(1.0);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // Fade-out progress also rises from 0 to 1 while the alpha falls, so 0.25 gives 1 - 0.25 =
    // 0.75.
    animator->OnFadeOutUpdate(0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0.75f);

    Rv::GameObject& other = MakePanel("other");
    auto* otherAnimator = other.AddComponent<CustomUIElementAnimator>();
    // No frame runs between the move and the checks, so the listener has to rebind during
    // SetParent itself.
    child->GetTransform().SetParent(&other.GetTransform());
    EXPECT_EQ(listener->TargetAnimator(), otherAnimator);
    animator->OnFadeInUpdate(0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0.75f);  // the old animator no longer reaches it
    otherAnimator->OnFadeInUpdate(0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);

    child->SetActive(false);
    // The value 0.1 differs from the current 0.5, so a subscription left behind would show up in
    // the alpha.
    otherAnimator->OnFadeInUpdate(0.1f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);  // unsubscribed while disabled
    child->SetActive(true);
    otherAnimator->OnFadeInUpdate(0.1f);
    EXPECT_FLOAT_EQ(group->alpha, 0.1f);
}

TEST_F(Listeners, AnAnimatorNamedInSceneDataStaysWhenMoved) {
    auto* group = child->AddComponent<Rv::CanvasGroup>();
    // An animator assigned here has to win over the search through the parents. After the move the
    // nearest animator is the one on the other panel, yet the assigned one must still drive the
    // alpha.
    child->AddComponent<AlphaUIElementAnimatorListener>(
        [this](AlphaUIElementAnimatorListener& l) { l._targetAnimator = animator; });
    Frame();
    Rv::GameObject& other = MakePanel("other");
    other.AddComponent<CustomUIElementAnimator>();
    child->GetTransform().SetParent(&other.GetTransform());
    animator->OnFadeInUpdate(0.4f);
    EXPECT_FLOAT_EQ(group->alpha, 0.4f);
}

TEST_F(Listeners, AlphaAndPositionOffsetSlidesHomeOnlyWhileFadingIn) {
    // The anchored position set here is the home that the slide ends at. Its x of 10 has no offset
    // and must stay put throughout.
    auto& rect = Rv::RectTransform::Of(*child);
    rect.SetAnchoredPosition({10.0f, 0.0f});
    auto* group = child->AddComponent<Rv::CanvasGroup>();
    child->AddComponent<AlphaAndPositionOffsetUIElementAnimatorListener>(
        [](AlphaAndPositionOffsetUIElementAnimatorListener& l) {
            l._positionOffset = {0.0f, -100.0f};
            l._fadeInAlpha = AnimationCurve::Linear(0, 0, 1, 1.5f);  // overshoot clamps the slide
        });
    Frame();
    struct Case {
        float t, alpha, y;
    };
    // The curve's value is the alpha, and the same value held to at most 1 drives the slide. At t
    // = 0.5 the curve gives 0.75, so y = -100 * (1 - 0.75) = -25. At t = 1 it gives 1.5: the alpha
    // takes it as it is, but the slide stops at 0 where an unclamped one would reach +50.
    for (const Case c : {Case{0.0f, 0.0f, -100.0f}, Case{0.5f, 0.75f, -25.0f}, Case{1.0f, 1.5f, 0.0f}}) {
        animator->OnFadeInUpdate(c.t);
        EXPECT_FLOAT_EQ(group->alpha, c.alpha) << c.t;
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, c.y) << c.t;
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 10.0f);
    }
    // Fading out changes the alpha alone. The panel stays home, though the fade is halfway.
    animator->OnFadeOutUpdate(0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 0.0f);
}

TEST_F(Listeners, LayoutElementSizesOnlyAlongCurvesWithKeys) {
    auto* layout = child->AddComponent<Rv::LayoutElement>();
    child->AddComponent<LayoutElementAnimatorListener>([](LayoutElementAnimatorListener& l) {
        l._fadeInHeight = AnimationCurve::Linear(0, 0, 1, 200);
        l._fadeOutWidth = AnimationCurve::Linear(0, 50, 1, 0);
    });
    Frame();
    // Height follows its curve to 100, halfway to 200. The fade-in width curve was given no keys,
    // so minWidth keeps its unset value of -1.
    animator->OnFadeInUpdate(0.5f);
    EXPECT_FLOAT_EQ(layout->minHeight, 100.0f);
    EXPECT_FLOAT_EQ(layout->minWidth, -1.0f);
    // Now the roles swap: width reaches the end of its curve at 0, and height, without a fade-out
    // curve, keeps the 100 from the fade-in.
    animator->OnFadeOutUpdate(1.0f);
    EXPECT_FLOAT_EQ(layout->minWidth, 0.0f);
    EXPECT_FLOAT_EQ(layout->minHeight, 100.0f);
}

TEST_F(Listeners, BackButtonGrowsAndShrinksByTheFadeInCurve) {
    auto& rect = Rv::RectTransform::Of(*child);
    child->AddComponent<BackButtonUIElementAnimatorListener>([](BackButtonUIElementAnimatorListener& l) {
        l._fadeInScale = AnimationCurve::Linear(0, 0, 1, 1.2f);
    });
    Frame();
    struct Case {
        float t, in, out;
    };
    // Fading out uses 1 minus the fade-in curve. At t = 0.5 the curve gives 0.6, so the width is
    // 400 * 0.6 = 240 going in and 400 * 0.4 = 160 going out. The overshoot to 1.2 is not clamped,
    // so the fade-out ends at 400 * -0.2 = -80.
    for (const Case c : {Case{0.0f, 0.0f, 1.0f}, Case{0.5f, 0.6f, 0.4f}, Case{1.0f, 1.2f, -0.2f}}) {
        animator->OnFadeInUpdate(c.t);
        EXPECT_NEAR(rect.GetRect().width, 400.0f * c.in, 1e-3f) << c.t;
        EXPECT_NEAR(rect.GetRect().height, 300.0f * c.in, 1e-3f) << c.t;
        animator->OnFadeOutUpdate(c.t);
        EXPECT_NEAR(rect.GetRect().width, 400.0f * c.out, 1e-3f) << c.t;
    }
}

TEST_F(Listeners, AnimationListenerTriggersOncePerDirectionAndResetsWhenDisabled) {
    auto* machine = child->AddComponent<Rv::Animator>();
    machine->SetController(Rv::Testing::FadeController("FadeIn", 0.5f, "FadeOut", 0.5f));
    auto* listener = child->AddComponent<AnimationUIElementAnimatorListener>();
    Frame();
    EXPECT_EQ(machine->updateMode, Rv::AnimatorUpdateMode::UnscaledTime);
    animator->Show(nullptr);
    // Several updates arrive during these frames. The "FadeIn" trigger may re-enter its own state,
    // so raising it on each update would keep sending the clip back to its start.
    Frames(3);
    EXPECT_EQ(listener->CurrentState(), AnimationUIElementAnimatorListener::State::FadingIn);
    EXPECT_EQ(machine->GetCurrentAnimatorStateInfo(0).name, "In");
    EXPECT_GT(machine->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);  // not restarted each update
    Seconds(1.0);
    animator->Hide(nullptr);
    Frames(2);
    EXPECT_EQ(machine->GetCurrentAnimatorStateInfo(0).name, "Out");
    // The listener's own state clears at once, but the state machine needs frames to take the
    // "Reset" trigger and reach "Idle".
    listener->SetEnabled(false);
    EXPECT_EQ(listener->CurrentState(), AnimationUIElementAnimatorListener::State::None);
    Frames(2);
    EXPECT_EQ(machine->GetCurrentAnimatorStateInfo(0).name, "Idle");
}

}  // namespace
