/*
 * Drives the press animator through a fake button and checks the scale it produces. The fixture
 * puts both components on one panel, so a test raises an event on the fake, lets frames or seconds
 * pass and reads the panel's local scale back. A held button settles at 0.9 and a released one
 * returns to 1.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/ui/animators/AnimatorTestSupport.h"
#include "ui/animators/UIButtonInteractionsAnimator.h"

namespace {

// Stands in for the button widget: only the three events, its rectangle and its sprite.
struct FakeButton : Rv::Component, IButtonInteractions {
    Rv::Event<> down;
    Rv::Event<> up;
    Rv::Event<bool> enabled;
    std::string sprite;
    Rv::Event<>& ButtonDownEvent() override { return down; }
    Rv::Event<>& ButtonUpEvent() override { return up; }
    Rv::Event<bool>& EnabledStateChangeEvent() override { return enabled; }
    Rv::RectTransform& ButtonRect() override { return Rv::RectTransform::Of(GetGameObject()); }
    void SetButtonSprite(const Rv::Sprite& s) override { sprite = s.name; }
};

class ButtonInteractions : public Rv::Testing::AnimatorFixture {
protected:
    ButtonInteractions() {
        Rv::GameObject& go = MakePanel("button");
        button = go.AddComponent<FakeButton>();
        animator = go.AddComponent<UIButtonInteractionsAnimator>();
    }
    // Reads x alone, so an uneven scale in y or z would go unnoticed here.
    [[nodiscard]] float Scale() const { return button->GetTransform().LocalScale().x; }

    FakeButton* button = nullptr;
    UIButtonInteractionsAnimator* animator = nullptr;
};

TEST_F(ButtonInteractions, HoldShrinksAndReleaseGrowsBack) {
    Frame();
    button->down.Raise();
    EXPECT_LT(Scale(), 1.0f);  // shows in the frame of the press
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    button->up.Raise();
    Frame();
    EXPECT_GT(Scale(), 0.9f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(animator->IsAnimating());
}

// The release comes one frame into a 0.3 s shrink, and the grow lasts just 0.05 s. If the longer
// shrink kept running beside it, it would outlive the grow and leave the button below full size.
TEST_F(ButtonInteractions, AQuickTapEndsAtFullSizeWhateverTheDurations) {
    animator->_durationDown = 0.3f;
    animator->_durationUp = 0.05f;
    Rv::Time::SetTimeScale(0.0f);  // unscaled time
    Frame();
    button->down.Raise();
    Frame();
    button->up.Raise();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ButtonInteractions, DisablingRestoresTheScaleAndAnOverrideTransformIsScaledInstead) {
    Frame();
    button->down.Raise();
    Frames(3);
    animator->SetEnabled(false);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    animator->SetEnabled(true);

    Rv::RectTransform& icon = MakeRect("icon", button->GetGameObject(), {50, 50});
    animator->OverrideAnimTransform(&icon);
    button->down.Raise();
    Seconds(0.3);
    EXPECT_FLOAT_EQ(icon.GetTransform().LocalScale().x, 0.9f);
    // The press scaled the icon, so the button keeps the scale that disabling gave back.
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    // Null cannot be handed on to the button, because its setter takes a reference and the fake
    // reads the name from it.
    animator->SetButtonSprite(nullptr);
    EXPECT_EQ(button->sprite, "");
    Rv::Sprite sprite;
    sprite.name = "pressed";
    animator->SetButtonSprite(&sprite);
    EXPECT_EQ(button->sprite, "pressed");
}

}  // namespace
