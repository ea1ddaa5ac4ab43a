/*
 * Feeds one value to six UI animations and checks the offsets, alpha, position or height each one
 * writes. Every animation gets its own panel and the same curve, which overshoots at both ends, so
 * the expected numbers tell which results are held to their range and which run past it. The table
 * of cases is at the instantiation below, and a last test covers an object without the target
 * components.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "tests/ui/animators/AnimatorTestSupport.h"
#include "ui/animators/HeightPercentUiAnimation.h"
#include "ui/animators/HeightUiAnimation.h"
#include "ui/animators/OffsetUiAnimation.h"
#include "ui/animators/OpactityUiAnimation.h"
#include "ui/animators/PositionOffsetUiAnimation.h"
#include "ui/animators/PositionUiAnimation.h"

namespace {

using namespace TenvarVR::UI;

// The curve runs from -0.5 to 1.5, so the ends show which members clamp.
struct Case {
    // The input handed to UpdateAnimation. The other members are the results expected for it.
    float value;
    float top, bottom, opacity;
    glm::vec2 offsetPosition, position;
    float heightPercent, height;
};

class UiAnimations : public Rv::Testing::AnimatorFixture, public ::testing::WithParamInterface<Case> {
protected:
    // Builds a new panel for each call, so animations that write the same property cannot disturb
    // one another. The shared curve is set before init runs, which leaves init free to replace it.
    template <class T, class Init>
    T& Add(Init init) {
        Rv::GameObject& go = MakePanel();
        go.AddComponent<Rv::CanvasGroup>();
        go.AddComponent<Rv::LayoutElement>();
        return *go.AddComponent<T>([&](T& a) {
            a._curve = Rv::AnimationCurve::Linear(0, -0.5f, 1, 1.5f);
            init(a);
        });
    }
};

TEST_P(UiAnimations, MapTheValueThroughTheCurve) {
    const Case c = GetParam();
    auto& offset = Add<OffsetUiAnimation>([](OffsetUiAnimation& a) {
        a._minTopOffset = 10;
        a._maxTopOffset = 30;
        a._minBottomOffset = -20;
        a._maxBottomOffset = 0;
    });
    auto& opacity = Add<OpactityUiAnimation>([](OpactityUiAnimation&) {});
    auto& positionOffset = Add<PositionOffsetUiAnimation>([](PositionOffsetUiAnimation& a) {
        a._startPosition = {5, 5};
        a.SetEndOffset({100, 0});
    });
    auto& position = Add<PositionUiAnimation>([](PositionUiAnimation& a) { a._endPosition = {100, 200}; });
    auto& heightPercent =
        Add<HeightPercentUiAnimation>([](HeightPercentUiAnimation& a) { a._minHeightPercent = 0.2f; });
    auto& height = Add<HeightUiAnimation>([](HeightUiAnimation& a) {
        a._minHeight = 50;
        a._maxHeight = 150;
    });
    for (UIAnimation* a : std::initializer_list<UIAnimation*>{&offset, &opacity, &positionOffset, &position,
                                                              &heightPercent, &height})
        a->UpdateAnimation(c.value);

    // The offsets are clamped. At value 0 the curve gives -0.5, yet the top stays at its minimum
    // of 10 where an unclamped one would be 10 + 20 * -0.5 = 0.
    const auto& offsetRect = Rv::RectTransform::Of(offset.GetGameObject());
    EXPECT_FLOAT_EQ(offsetRect.OffsetMax().y, c.top);
    EXPECT_FLOAT_EQ(offsetRect.OffsetMin().y, c.bottom);
    // The panel is 400 wide and centred, so its left edge lies at -200.
    EXPECT_FLOAT_EQ(offsetRect.OffsetMin().x, -200.0f);  // x kept
    EXPECT_FLOAT_EQ(opacity.GetGameObject().GetComponent<Rv::CanvasGroup>()->alpha, c.opacity);
    EXPECT_EQ(Rv::RectTransform::Of(positionOffset.GetGameObject()).AnchoredPosition(), c.offsetPosition);
    EXPECT_EQ(Rv::RectTransform::Of(position.GetGameObject()).AnchoredPosition(), c.position);
    // The default height must still be the panel's original 300 after the update has resized it.
    // Were it read from the current rectangle, each update would scale the result of the one
    // before.
    EXPECT_FLOAT_EQ(heightPercent.DefaultHeight(), 300.0f);
    EXPECT_NEAR(Rv::RectTransform::Of(heightPercent.GetGameObject()).GetRect().height, c.heightPercent,
                1e-3f);
    EXPECT_FLOAT_EQ(heightPercent.GetGameObject().GetComponent<Rv::LayoutElement>()->minHeight,
                    c.heightPercent);
    EXPECT_NEAR(Rv::RectTransform::Of(height.GetGameObject()).GetRect().height, c.height, 1e-3f);
    EXPECT_FLOAT_EQ(height.GetGameObject().GetComponent<Rv::LayoutElement>()->minHeight, c.height);
}

// The curve is 2 * value - 0.5, giving -0.5, 0.5 and 1.5. Height is not clamped: 50 + 100 * 1.5 =
// 200. Percent height is: at 0.5 it is (0.2 + 0.8 * 0.5) * 300 = 180, and at the ends it stops at
// 60 and 300. Position runs past its end to 1.5 * (100, 200), while the position offset stops at
// start plus offset, (105, 5).
INSTANTIATE_TEST_SUITE_P(Values, UiAnimations,
                         ::testing::Values(Case{0.0f, 10, -20, -0.5f, {5, 5}, {-50, -100}, 60, 0},
                                           Case{0.5f, 20, -10, 0.5f, {55, 5}, {50, 100}, 180, 100},
                                           Case{1.0f, 30, 0, 1.5f, {105, 5}, {150, 300}, 300, 200}));

// Without a CanvasGroup the update must neither fail nor add one. This is a plain TEST_F on a
// parameterized fixture, so it must not call GetParam.
TEST_F(UiAnimations, MissingTargetsDoNothing) {
    Rv::GameObject& bare = Make("bare");
    auto* opacity = bare.AddComponent<OpactityUiAnimation>();
    auto* height = bare.AddComponent<HeightUiAnimation>();
    opacity->UpdateAnimation(0.5f);
    height->UpdateAnimation(0.5f);
    EXPECT_EQ(bare.GetComponent<Rv::CanvasGroup>(), nullptr);
}

}  // namespace
