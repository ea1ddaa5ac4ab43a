/*
 * Checks how a canvas converts screen pixels to its own units and how nested canvas groups
 * combine. The scaler tests set a resolution, then compare the scale factor with the root
 * rectangle, which must be the screen size divided by that factor. The group tests query an object
 * that has no group of its own, so each answer comes from its ancestors.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/support/UiFixture.h"

namespace Rv::Testing {
namespace {

struct ScalerCase {
    const char* name;
    int width, height;
    float match;
    // Screen pixels per canvas unit.
    float expectedScale;
};

class CanvasScalerTest : public UiFixture, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScalerTest, ScaleFactorAndRootRectInReferenceUnits) {
    const ScalerCase& c = GetParam();
    Screen::SetResolution(c.width, c.height);
    GameObject& go = Make("Scaled");
    auto* scaled = go.AddComponent<Canvas>();
    // The resolution was set beforehand and no frame runs here, so the scale must be right as soon
    // as the scaler has been added.
    go.AddComponent<CanvasScaler>([&](CanvasScaler& s) { s.matchWidthOrHeight = c.match; });
    EXPECT_NEAR(scaled->ScaleFactor(), c.expectedScale, 1e-4f);
    // In the TallMatchHeight case the scale is 2340 / 1920 = 1.21875, which gives a root of about
    // 886.15 by 1920 units.
    const Rect r = RectTransform::Of(go).GetRect();
    EXPECT_NEAR(r.width, static_cast<float>(c.width) / c.expectedScale, 0.01f);
    EXPECT_NEAR(r.height, static_cast<float>(c.height) / c.expectedScale, 0.01f);
    // World space stays the screen in pixels.
    const auto corners = RectTransform::Of(go).GetWorldCorners();
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 0.01f);
    EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 0.01f);
}

// Halfway between the logarithms is the geometric mean: sqrt(1.4222 * 1.0667) = 1.2317 for the
// tablet, where a plain average of the two ratios would give 1.2444.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerTest,
                         ::testing::Values(ScalerCase{"Reference", 1080, 1920, 0.0f, 1.0f},
                                           ScalerCase{"HalfSizeMatchWidth", 540, 960, 0.0f, 0.5f},
                                           ScalerCase{"TallMatchWidth", 1080, 2340, 0.0f, 1.0f},
                                           ScalerCase{"TallMatchHeight", 1080, 2340, 1.0f, 2340.0f / 1920.0f},
                                           // 2^lerp(log2(1536/1080), log2(2048/1920), 0.5)
                                           ScalerCase{"TabletHalfway", 1536, 2048, 0.5f, 1.2316806f}),
                         [](const auto& p) { return std::string(p.param.name); });

using CanvasGroupTest = UiFixture;
using CanvasRootTest = UiFixture;

TEST_F(CanvasRootTest, ScalerFollowsAScreenChangeAtTheNextLateUpdate) {
    GameObject& go = Make("Scaled");
    auto* scaled = go.AddComponent<Canvas>();
    go.AddComponent<CanvasScaler>();
    // Both sides are twice the reference size, so the result is 2 whichever side the scaler
    // matches by default.
    Screen::SetResolution(2160, 3840);
    Frame();
    EXPECT_FLOAT_EQ(scaled->ScaleFactor(), 2.0f);
    EXPECT_FLOAT_EQ(RectTransform::Of(go).GetRect().width, 1080.0f);
}

TEST_F(CanvasGroupTest, AlphaMultipliesDownUntilAGroupIgnoresItsParents) {
    RectTransform& outer = MakeRect("Outer", *canvasObject, {100, 100});
    RectTransform& middle = MakeRect("Middle", outer.GetGameObject(), {100, 100});
    RectTransform& inner = MakeRect("Inner", middle.GetGameObject(), {100, 100});
    outer.GetGameObject().AddComponent<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.5f; });
    auto* mid = middle.GetGameObject().AddComponent<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.4f; });
    // 0.5 from Outer times 0.4 from Middle.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner.GetGameObject()), 0.2f);
    mid->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner.GetGameObject()), 0.4f);
    // A disabled group neither multiplies nor stops the walk upwards: Outer's 0.5 counts again
    // although ignoreParentGroups is still set.
    mid->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner.GetGameObject()), 0.5f);
}

TEST_F(CanvasGroupTest, InteractionAndRaycastSwitchesCombine) {
    RectTransform& outer = MakeRect("Outer", *canvasObject, {100, 100});
    RectTransform& inner = MakeRect("Inner", outer.GetGameObject(), {100, 100});
    auto* group = outer.GetGameObject().AddComponent<CanvasGroup>([](CanvasGroup& g) { g.interactable = false; });
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(inner.GetGameObject()));
    // The two switches are separate: a group that refuses interaction can still be hit by
    // raycasts.
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(inner.GetGameObject()));
    group->blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(inner.GetGameObject()));
}

}  // namespace
}  // namespace Rv::Testing
