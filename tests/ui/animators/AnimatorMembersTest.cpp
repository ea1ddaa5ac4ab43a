/*
 * Puts the element animators through their shared contract and then checks what each kind does to
 * its element. A typed test runs every listed member with real frames: show, hide, and hide while
 * inactive. Separate tests mostly call the update and complete steps by hand, so that curves,
 * positions and sizes can be compared at chosen values of t. An update maps t from 0 to 1 onto the
 * element, and the complete step sets the resting state even where a curve ended elsewhere.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "tests/ui/animators/AnimatorTestSupport.h"
#include "ui/animators/AlphaUIElementAnimator.h"
#include "ui/animators/AnimatorUIElementAnimator.h"
#include "ui/animators/CustomUIElementAnimator.h"
#include "ui/animators/MoveUIElementAnimator.h"
#include "ui/animators/SubpanelUIElementAnimator.h"
#include "ui/animators/TransformationUIElementAnimator.h"

namespace {

using Rv::AnimationCurve;

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Every member through the base contract: input blocked while fading, the last update exactly 1,
// the callback at the end, and an inactive animator's fade-out done at once.
template <class A>
class EveryAnimator : public Rv::Testing::AnimatorFixture {};

using AllMembers = ::testing::Types<UIElementAnimator, AlphaUIElementAnimator, MoveUIElementAnimator,
                                    CustomUIElementAnimator, SubpanelUIElementAnimator,
                                    TransformationUIElementAnimator, AnimatorUIElementAnimator>;
TYPED_TEST_SUITE(EveryAnimator, AllMembers);

TYPED_TEST(EveryAnimator, FadesBlockInputEndAtOneAndCallBack) {
    Rv::GameObject& go = this->MakePanel();
    // Both components are there before the animator, since the alpha and subpanel members write to
    // them; the members that do not need them share the same panel.
    go.AddComponent<Rv::CanvasGroup>();
    go.AddComponent<Rv::LayoutElement>();
    auto* a = go.AddComponent<TypeParam>();
    this->Record(*a);
    int shown = 0;
    int hidden = 0;
    // With scaled time stopped, an animator that counted scaled seconds would never end within the
    // waits below.
    Rv::Time::SetTimeScale(0.0f);  // fades run in real time

    a->Show([&] { ++shown; });
    EXPECT_TRUE(this->events->IsInputBlocked());
    EXPECT_EQ(a->CurrentState(), UIElementAnimator::State::FadingIn);
    this->Seconds(1.0);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(this->events->IsInputBlocked());
    EXPECT_EQ(a->CurrentState(), UIElementAnimator::State::Idle);
    ASSERT_GE(this->fadeIn.size(), 2u);
    EXPECT_EQ(this->fadeIn.front(), 0.0f);
    EXPECT_EQ(this->fadeIn.back(), 1.0f);

    a->Hide([&] { ++hidden; });
    EXPECT_TRUE(this->events->IsInputBlocked());
    this->Seconds(1.0);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(this->events->IsInputBlocked());
    ASSERT_FALSE(this->fadeOut.empty());
    EXPECT_EQ(this->fadeOut.back(), 1.0f);

    // An inactive object gets no frames to fade in, so the callback must come inside Hide itself;
    // no wait follows before the count is checked.
    go.SetActive(false);
    a->Hide([&] { ++hidden; });
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(this->events->IsInputBlocked());
}

class AnimatorMember : public Rv::Testing::AnimatorFixture {};

TEST_F(AnimatorMember, AlphaFollowsItsCurvesAndEndsOpaque) {
    Rv::GameObject& go = MakePanel();
    auto* group = go.AddComponent<Rv::CanvasGroup>();
    auto* a = go.AddComponent<AlphaUIElementAnimator>([](AlphaUIElementAnimator& x) {
        // Linear from 0.2 to 0.8 gives 0.5 at t = 0.5. The fade-out curve is left alone and runs
        // from 1 to 0.
        x._fadeInAlpha = AnimationCurve::Linear(0, 0.2f, 1, 0.8f);
        x._overrideFadeInDurartion = 0.25f;
    });
    a->Initialize();
    EXPECT_FLOAT_EQ(a->FadeInDuration(), 0.25f);
    for (float t : {0.0f, 0.5f, 1.0f}) {
        a->OnFadeInUpdate(t);
        EXPECT_FLOAT_EQ(group->alpha, 0.2f + 0.6f * t) << t;
        a->OnFadeOutUpdate(t);
        EXPECT_FLOAT_EQ(group->alpha, 1.0f - t) << t;
    }
    // The last update left alpha at 0; completing puts it back to 1, so the element is not left
    // transparent for its next use.
    a->FadeOutComplete(nullptr);
    EXPECT_EQ(group->alpha, 1.0f);
}

TEST_F(AnimatorMember, MoveEntersFromTheSideAndLeavesToTheOther) {
    Rv::GameObject& go = MakePanel();
    auto& rect = Rv::RectTransform::Of(go);
    rect.SetAnchoredPosition({10.0f, 20.0f});
    auto* a = go.AddComponent<MoveUIElementAnimator>();
    a->Initialize();
    EXPECT_FLOAT_EQ(a->FadeOutDuration(), 0.5f);
    a->FadeIn(nullptr);  // from left at zero: it enters from one screen width to the right
    EXPECT_EQ(a->FromPosition(), glm::vec2(1080.0f, 0.0f));
    const glm::vec2 rest{10.0f, 20.0f};
    const glm::vec2 from{1080.0f, 0.0f};
    // At t = 0.5 the way in stands at (545, 10), between (1080, 0) and the rest at (10, 20). The
    // way out leads on to (-1080, 0), the mirrored start, and stands at (-535, 10).
    for (float t : {0.0f, 0.5f, 1.0f}) {
        a->OnFadeInUpdate(t);
        EXPECT_EQ(rect.AnchoredPosition(), from + (rest - from) * t) << t;
        a->OnFadeOutUpdate(t);
        EXPECT_EQ(rect.AnchoredPosition(), rest + (-from - rest) * t) << t;
    }
    a->FadeInComplete(nullptr);
    EXPECT_EQ(rect.AnchoredPosition(), rest);

    // The position is given in screen widths, so -1 becomes -1080 and the element would enter from
    // the left.
    a->SetFromPosition({-1.0f, 0.0f});
    EXPECT_EQ(a->FromPosition(), glm::vec2(-1080.0f, 0.0f));
}

TEST_F(AnimatorMember, SubpanelGrowsItsMinimumSizeBothWaysUnclamped) {
    Rv::GameObject& go = MakePanel();
    auto* layout = go.AddComponent<Rv::LayoutElement>();
    auto* a = go.AddComponent<SubpanelUIElementAnimator>([](SubpanelUIElementAnimator& x) {
        x._openWidth = 200.0f;
        x._openHeight = 100.0f;
        x._fadeInModifier = AnimationCurve::Linear(0, 0, 1, 1.2f);  // overshoots
    });
    a->Show(nullptr);
    EXPECT_EQ(layout->minWidth, 0.0f);
    struct Case {
        float t, in, out;
    };
    // The open height is 100: at t = 0.5 the curve gives 0.6 and so 60, at t = 1 it gives 1.2 and
    // so 120. The fade-out uses one minus the same curve, which ends at -0.2 and a height of -20.
    // Nothing is clamped on the way; the complete steps below bring the sizes to the open size and
    // to 0.
    for (const Case c : {Case{0.0f, 0.0f, 1.0f}, Case{0.5f, 0.6f, 0.4f}, Case{1.0f, 1.2f, -0.2f}}) {
        a->OnFadeInUpdate(c.t);
        EXPECT_FLOAT_EQ(layout->minWidth, 200.0f * c.in) << c.t;
        EXPECT_FLOAT_EQ(layout->minHeight, 100.0f * c.in) << c.t;
        a->OnFadeOutUpdate(c.t);
        EXPECT_FLOAT_EQ(layout->minHeight, 100.0f * c.out) << c.t;
    }
    a->FadeInComplete(nullptr);
    EXPECT_EQ(layout->minWidth, 200.0f);
    a->FadeOutComplete(nullptr);
    EXPECT_EQ(layout->minHeight, 0.0f);
}

TEST_F(AnimatorMember, CustomTakesItsDurations) {
    auto* a = MakePanel().AddComponent<CustomUIElementAnimator>([](CustomUIElementAnimator& x) {
        x._fadeInDurationOverride = 0.0f;
        x._fadeOutDurationOverride = 1.5f;
    });
    int shown = 0;
    // With a zero duration the callback runs and input is free again before Show returns, so a
    // caller has to be ready for it at that point.
    a->Show([&] { ++shown; });
    EXPECT_EQ(shown, 1);  // zero duration: done inside the call
    EXPECT_FALSE(events->IsInputBlocked());
    EXPECT_FLOAT_EQ(a->FadeOutDuration(), 1.5f);
}

TEST_F(AnimatorMember, AnimatorReadsClipLengthsByNameAndTriggers) {
    Rv::GameObject& go = MakePanel();
    auto* machine = go.AddComponent<Rv::Animator>();
    // The fade-in takes the clip's 0.7. The fade-out clip of 0.2 is shorter than the default 0.3,
    // so the default stands; further down 0.9 is longer and wins.
    machine->SetController(Rv::Testing::FadeController("PopupFadeIn", 0.7f, "PopupFadeOut", 0.2f));
    auto* a = go.AddComponent<AnimatorUIElementAnimator>();
    a->Initialize();
    EXPECT_FLOAT_EQ(a->FadeInDuration(), 0.7f);
    EXPECT_FLOAT_EQ(a->FadeOutDuration(), 0.3f);  // a shorter fade-out clip keeps the default
    EXPECT_EQ(machine->updateMode, Rv::AnimatorUpdateMode::UnscaledTime);

    machine->SetController(Rv::Testing::FadeController("PopupFadeIn", 0.4f, "PopupFadeOut", 0.9f));
    // Initialize reads the lengths again, so nothing of the first controller is kept.
    a->Initialize();
    EXPECT_FLOAT_EQ(a->FadeInDuration(), 0.4f);
    EXPECT_FLOAT_EQ(a->FadeOutDuration(), 0.9f);

    a->Show(nullptr);
    Frames(3);
    EXPECT_EQ(machine->GetCurrentAnimatorStateInfo(0).name, "In");
    // Longer than the 0.4 fade-in, so Hide starts from a finished show.
    Seconds(0.5);
    a->Hide(nullptr);
    Frames(3);
    EXPECT_EQ(machine->GetCurrentAnimatorStateInfo(0).name, "Out");
}

class Transformation : public Rv::Testing::AnimatorFixture {
protected:
    Transformation() {
        camera = Make("Camera").AddComponent<Rv::Camera>();
        // The resolver is static and captures this fixture, so the destructor has to clear it; a
        // later animator would otherwise call into a destroyed object.
        TransformationUIElementAnimator::SetCameraResolver([this](const Rv::Component&) { return camera; });
        popup = &MakePanel("popup");
        frame = &Rv::RectTransform::Of(*popup);
        caller = &MakeRect("button", *canvasObject, {80.0f, 40.0f}, {-300.0f, 500.0f});
        animator = popup->AddComponent<TransformationUIElementAnimator>();
        Record(*animator);
    }
    ~Transformation() override { TransformationUIElementAnimator::SetCameraResolver(nullptr); }

    Rv::Camera* camera = nullptr;
    Rv::GameObject* popup = nullptr;
    Rv::RectTransform* frame = nullptr;
    Rv::RectTransform* caller = nullptr;
    TransformationUIElementAnimator* animator = nullptr;
};

TEST_F(Transformation, GrowsOutOfTheCallerAndShrinksBackIntoIt) {
    const glm::vec3 rest = popup->GetTransform().Position();
    const glm::vec3 callerPos = caller->GetTransform().Position();
    animator->SetCallerRectTransform(caller);
    ASSERT_TRUE(animator->HasCaller());

    animator->Show(nullptr);
    ExpectNear(frame->GetRect().Size(), glm::vec2(80.0f, 40.0f));  // the first update, t = 0
    ExpectNear(popup->GetTransform().Position(), callerPos);
    animator->OnFadeInUpdate(0.5f);
    // Halfway between the caller's 80 x 40 and the popup's own 400 x 300.
    ExpectNear(frame->GetRect().Size(), glm::vec2(240.0f, 170.0f));
    ExpectNear(popup->GetTransform().Position(), (callerPos + rest) * 0.5f);
    Seconds(1.0);
    EXPECT_EQ(fadeIn.back(), 1.0f);
    ExpectNear(frame->GetRect().Size(), glm::vec2(400.0f, 300.0f));
    ExpectNear(popup->GetTransform().Position(), rest);

    animator->Hide(nullptr);
    animator->OnFadeOutUpdate(0.5f);
    ExpectNear(frame->GetRect().Size(), glm::vec2(240.0f, 170.0f));
    Seconds(1.0);
    ExpectNear(frame->GetRect().Size(), glm::vec2(80.0f, 40.0f));
    ExpectNear(popup->GetTransform().Position(), callerPos);
    // The caller serves for one show and hide only, so the next show needs it set again to grow
    // from a button.
    EXPECT_FALSE(animator->HasCaller());

    // Shown again without a caller: from its own resting place at size zero, to its own layout.
    animator->Show(nullptr);
    ExpectNear(frame->GetRect().Size(), glm::vec2(0.0f));
    ExpectNear(popup->GetTransform().Position(), rest);
    Seconds(1.0);
    ExpectNear(frame->GetRect().Size(), glm::vec2(400.0f, 300.0f));
}

TEST_F(Transformation, WithoutACameraTheCallerIsIgnored) {
    TransformationUIElementAnimator::SetCameraResolver(nullptr);
    animator->SetCallerRectTransform(caller);
    EXPECT_FALSE(animator->HasCaller());
    // With the caller turned away, the popup starts from size zero like one that was never given a
    // caller.
    animator->Show(nullptr);
    ExpectNear(frame->GetRect().Size(), glm::vec2(0.0f));
}

TEST_F(Transformation, SkippedShowAfterACloseRestoresTheRestingLayout) {
    const glm::vec3 rest = popup->GetTransform().Position();
    animator->SetCallerRectTransform(caller);
    animator->Show(nullptr);
    Seconds(1.0);
    animator->Hide(nullptr);
    Seconds(1.0);
    // The hide left the frame at the caller's 80 x 40 and position, so Initialize has to bring
    // back the layout the popup had before its first show.
    animator->Initialize();  // what a show without animation does
    ExpectNear(frame->GetRect().Size(), glm::vec2(400.0f, 300.0f));
    ExpectNear(popup->GetTransform().Position(), rest);
}

}  // namespace
