/*
 * Tests a help hand that turns time into a phase from 0 up to but not including 1 and passes it to
 * the animations on its children. One child moves and one fades, so position and alpha both reveal
 * the phase that was applied. Showing the hand starts the cycle, and disabling it puts the
 * children back at their start.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/UiFixture.h"
#include "ui/animators/OpactityUiAnimation.h"
#include "ui/animators/PositionOffsetUiAnimation.h"
#include "ui/widgets/HelpHandUIElement.h"

namespace {

using TenvarVR::UI::PositionOffsetUiAnimation;

// A hand with a moving child and a fading child, at two cycles per second.
class HelpHand : public Rv::Testing::UiFixture {
protected:
    HelpHand() {
        Rv::GameObject& go = MakeRect("hand", *canvasObject, {100, 100}).GetGameObject();
        move = &MakeRect("move", go, {50, 50});
        offset = move->GetGameObject().AddComponent<PositionOffsetUiAnimation>();
        Rv::GameObject& fade = MakeRect("fade", go, {50, 50}).GetGameObject();
        group = fade.AddComponent<Rv::CanvasGroup>();
        fade.AddComponent<TenvarVR::UI::OpactityUiAnimation>();
        hand = go.AddComponent<HelpHandUIElement>([](HelpHandUIElement& h) { h._animationSpeed = 2.0f; });
    }
    PositionOffsetUiAnimation* offset = nullptr;
    Rv::RectTransform* move = nullptr;
    Rv::CanvasGroup* group = nullptr;
    HelpHandUIElement* hand = nullptr;
};

TEST_F(HelpHand, PhaseCyclesAndDrivesEveryAnimationBelow) {
    hand->Show();
    EXPECT_EQ(hand->AnimationCount(), 2u);
    hand->SetTargetPositionOffset({0.0f, 120.0f});
    EXPECT_EQ(offset->EndOffset(), glm::vec2(0.0f, 120.0f)) << "found below when not set";

    Frames(6);  // 6 / 60 s at 2 cycles per second
    EXPECT_NEAR(hand->Phase(), 0.2f, 1e-4f);
    EXPECT_NEAR(group->alpha, 0.2f, 1e-4f);
    // The offset grows linearly with the phase: 0.2 of 120 is 24.
    EXPECT_NEAR(move->AnchoredPosition().y, 24.0f, 1e-3f);

    Frames(30);  // 1.2 cycles: wrapped round
    // 36 frames are 0.6 s, or 1.2 cycles, which leaves 0.2. The tolerance is wider because
    // rounding adds up over more frames.
    EXPECT_NEAR(hand->Phase(), 0.2f, 1e-3f);
    EXPECT_LT(hand->Phase(), 1.0f);

    hand->GetGameObject().SetActive(false);  // disabled: everything back at the start
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(move->AnchoredPosition(), glm::vec2(0.0f));

    hand->Show();
    EXPECT_EQ(hand->Phase(), 0.0f) << "a new show starts the cycle again";
}

TEST_F(HelpHand, BadSpeedsKeepThePhaseInRange) {
    hand->Show();
    hand->_animationSpeed = -2.0f;  // runs backwards
    Frames(6);
    // 0.1 s at -2 cycles per second gives -0.2, which wraps to 0.8 instead of going negative.
    EXPECT_NEAR(hand->Phase(), 0.8f, 1e-4f);
    hand->_animationSpeed = std::numeric_limits<float>::quiet_NaN();
    Frames(2);
    // A NaN step must be ignored: once added to the phase it would stay there and spread to the
    // child's position.
    EXPECT_NEAR(hand->Phase(), 0.8f, 1e-4f);
    EXPECT_TRUE(std::isfinite(move->AnchoredPosition().y));
}

}  // namespace
