#include <gtest/gtest.h>

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/UiFixture.h"

namespace Rv::Testing {
namespace {

// A 400 x 400 vertical scroll view at the screen centre over 1000-unit-high content, top-aligned.
class ScrollRectTest : public UiFixture {
protected:
    ScrollRectTest() {
        Image& view = MakeImage("Viewport", *canvasObject, {400, 400});
        view.GetGameObject().AddComponent<RectMask2D>();
        content = &MakeRect("Content", view.GetGameObject(), {400, 1000});
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll = view.GetGameObject().AddComponent<ScrollRect>([this](ScrollRect& s) {
            s.content = content;
            s.horizontal = false;
        });
    }
    float Y() const { return content->AnchoredPosition().y; }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, ElasticContentSpringsBackPastTheTop) {
    content->SetAnchoredPosition({0, -100});
    Frame();
    // One critically damped step of smooth time 0.1 s over 1/60 s.
    EXPECT_NEAR(Y(), -95.554f, 0.01f);
    Seconds(2.0);
    EXPECT_NEAR(Y(), 0.0f, 0.5f);
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));
}

TEST_F(ScrollRectTest, InertiaDeceleratesByTheRatePerSecond) {
    content->SetAnchoredPosition({0, 300});
    scroll->SetVelocity({0, 1000});
    Frame();
    const float v = 1000.0f * std::pow(0.135f, 1.0f / 60.0f);  // 967.18
    EXPECT_NEAR(scroll->Velocity().y, v, 0.01f);
    EXPECT_NEAR(Y(), 300.0f + v / 60.0f, 0.01f);
    Seconds(10.0);
    EXPECT_EQ(scroll->Velocity().y, 0.0f);  // stops below 1 unit per second
}

TEST_F(ScrollRectTest, ClampedContentStopsAtBothEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    DragPath(kCentre, kCentre - glm::vec2(0, 300), 30);  // pulling down past the top
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    DragPath(kCentre, kCentre + glm::vec2(0, 150), 15);
    EXPECT_NEAR(Y(), 140.0f, 0.01f);  // the drag begins after the first 10-pixel step
    DragPath(kCentre, kCentre + glm::vec2(0, 900), 30);
    EXPECT_NEAR(Y(), 600.0f, 0.01f);  // the bottom: 1000 - 400
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithTheFinger) {
    scroll->inertia = false;
    DragPath(kCentre, kCentre + glm::vec2(0, 200), 20);
    // The drag begins at the first 10-pixel step; the content follows from there, no jump.
    EXPECT_NEAR(Y(), 190.0f, 0.01f);
}

TEST_F(ScrollRectTest, NormalizedPositionAndValueChangedInLateUpdate) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    Frame();
    int raised = 0;
    glm::vec2 last{-1.0f};
    scroll->onValueChanged.Subscribe([&](glm::vec2 p) {
        ++raised;
        last = p;
    });
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(Y(), 600.0f, 0.01f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(Y(), 450.0f, 0.01f);
    EXPECT_EQ(raised, 0);
    Frame();
    EXPECT_EQ(raised, 1);
    EXPECT_NEAR(last.y, 0.25f, 1e-4f);
    Frame();
    EXPECT_EQ(raised, 1);  // nothing moved
}

}  // namespace
}  // namespace Rv::Testing
