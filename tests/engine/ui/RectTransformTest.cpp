/*
 * Checks how anchors, pivot, size delta and anchored position become a rectangle, a local position
 * and screen corners. The parameterised cases set all four inputs on a child of a 400 x 200
 * parent, while the plain tests go through the other setters and read the state back. Expected
 * corners are spelled out as the screen centre (540, 960), half the parent's size and an inset, so
 * the sums can be followed by eye.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "tests/support/UiFixture.h"

namespace Rv::Testing {
namespace {

struct RectCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // x, y, width, height with the pivot at the origin: x = -pivot.x * width, so a width of 100
    // with pivot 0.5 starts at -50.
    Rect expectedRect;           // own space
    glm::vec2 expectedLocalXY;  // in the 400 x 200 parent's space (pivot at its centre)
};

using RectTransformTest = UiFixture;

class RectTransformLayout : public UiFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTransformLayout, ComputesRectAndLocalPosition) {
    const RectCase& c = GetParam();
    RectTransform& parent = MakeRect("Parent", *canvasObject, {400, 200});
    RectTransform& rt = MakeRect("Child", parent.GetGameObject(), {0, 0});
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchoredPosition);
    EXPECT_EQ(rt.GetRect(), c.expectedRect);
    const glm::vec3 local = rt.GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(local.x, c.expectedLocalXY.x);
    EXPECT_FLOAT_EQ(local.y, c.expectedLocalXY.y);
}

// Size is the anchor span plus the size delta: StretchBoth gives 400 - 20 = 380 by 200 - 10 = 190.
// Position starts at the anchor point: TopLeftPivot adds (5, -5) to the parent's corner (-200,
// 100) for (-195, 95). Names become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectTransformLayout,
    ::testing::Values(
        RectCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {-50, -25, 100, 50}, {10, 20}},
        RectCase{"TopLeftPivot", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {5, -5}, {0, -50, 100, 50}, {-195, 95}},
        RectCase{"StretchBoth", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-190, -95, 380, 190}, {0, 0}},
        RectCase{"StretchWidthBottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 10}, {-200, 0, 400, 30}, {0, -90}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RectTransformTest, StretchOffsetsInsetEdgesAndKeepTheOtherCorner) {
    RectTransform& parent = MakeRect("Parent", *canvasObject, {400, 200});
    RectTransform& rt = MakeRect("Child", parent.GetGameObject(), {0, 0});
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    // The anchors span the whole parent, so the insets come off it: 400 - 10 - 30 = 360 and 200 -
    // 20 - 40 = 140.
    EXPECT_EQ(rt.GetRect().Size(), glm::vec2(360, 140));
    EXPECT_EQ(rt.OffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rt.OffsetMax(), glm::vec2(-30, -40));
    const auto corners = rt.GetWorldCorners();  // parent centred on the screen centre
    EXPECT_FLOAT_EQ(corners[0].x, 540 - 200 + 10);
    EXPECT_FLOAT_EQ(corners[0].y, 960 - 100 + 20);
    EXPECT_FLOAT_EQ(corners[2].x, 540 + 200 - 30);
    EXPECT_FLOAT_EQ(corners[2].y, 960 + 100 - 40);
}

TEST_F(RectTransformTest, InsetFromParentEdgeAndSizeWithCurrentAnchors) {
    RectTransform& parent = MakeRect("Parent", *canvasObject, {400, 200});
    RectTransform& rt = MakeRect("Child", parent.GetGameObject(), {0, 0});
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
    // This sets the horizontal axis and must keep the vertical result of the call before. The left
    // edge lands 20 + 80 = 100 in from the parent's right side.
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 20, 80);
    const auto corners = rt.GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[2].x, 540 + 200 - 20);  // upper-right corner
    EXPECT_FLOAT_EQ(corners[2].y, 960 + 100 - 10);
    EXPECT_FLOAT_EQ(corners[0].x, 540 + 200 - 100);

    rt.SetAnchors({0, 0}, {0.5f, 1});
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(rt.GetRect().width, 300);
    // The anchors now span half the parent, 200 units, so a width of 300 takes a delta of 100.
    EXPECT_FLOAT_EQ(rt.SizeDelta().x, 100);
}

class DimensionsRecorder final : public Component {
public:
    int changes = 0;

protected:
    void OnRectTransformDimensionsChange() override { ++changes; }
};

TEST_F(RectTransformTest, ResizingAParentRepositionsAndNotifiesStretchedChildrenOnly) {
    RectTransform& parent = MakeRect("Parent", *canvasObject, {400, 200});
    RectTransform& stretched = MakeRect("Stretched", parent.GetGameObject(), {0, 0});
    stretched.SetAnchors({0, 0}, {1, 1});
    RectTransform& fixed = MakeRect("Fixed", parent.GetGameObject(), {50, 50});
    fixed.SetAnchors({1, 1}, {1, 1});
    fixed.SetAnchoredPosition({-25, -25});
    // Added once the children are laid out, so the setup is not counted.
    auto* stretchedRec = stretched.GetGameObject().AddComponent<DimensionsRecorder>();
    auto* fixedRec = fixed.GetGameObject().AddComponent<DimensionsRecorder>();

    parent.SetSizeDelta({600, 200});
    EXPECT_EQ(stretchedRec->changes, 1);
    EXPECT_EQ(fixedRec->changes, 0);
    EXPECT_EQ(fixed.AnchoredPosition(), glm::vec2(-25, -25));
    // The corner anchor moved from 200 to 300 with the wider parent; the child follows it without
    // a change of size.
    EXPECT_FLOAT_EQ(fixed.GetTransform().LocalPosition().x, 300 - 25);
    parent.SetAnchoredPosition({5, 5});  // a move is not a resize
    EXPECT_EQ(stretchedRec->changes, 1);
}

TEST_F(RectTransformTest, TransformMovedDirectlyReadsBackAsAnchoredPosition) {
    RectTransform& rt = MakeRect("Child", *canvasObject, {10, 10}, {5, 5});
    rt.GetTransform().SetLocalPosition({30, 40, 0});
    EXPECT_EQ(rt.AnchoredPosition(), glm::vec2(30, 40));
}

}  // namespace
}  // namespace Rv::Testing
