/*
 * Builds small layout groups with known sizes and compares the resulting child rectangles with
 * positions worked out by hand. Children creates the items, a forced rebuild or a frame runs the
 * layout, and TopLeftOffset turns the world corners into offsets from the parent's upper-left
 * corner. A layout pass has to run between changing a setting and measuring, since the tests read
 * the rectangles and not the settings.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "tests/support/UiFixture.h"

namespace Rv::Testing {
namespace {

class LayoutTest : public UiFixture {
protected:
    // The children start at 1 by 1, so a larger size can only come from the layout. They are
    // returned in sibling order, which is the order in which the groups place them.
    std::vector<RectTransform*> Children(RectTransform& parent, int n, float preferred) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i) {
            RectTransform& rt = MakeRect("Child" + std::to_string(i), parent.GetGameObject(), {1, 1});
            rt.GetGameObject().AddComponent<LayoutElement>([&](LayoutElement& e) {
                e.preferredWidth = preferred;
                e.preferredHeight = preferred;
            });
            out.push_back(&rt);
        }
        return out;
    }
    /// Upper-left corner relative to the parent's upper-left corner (x right, y down).
    static glm::vec2 TopLeftOffset(const RectTransform& child, const RectTransform& parent) {
        const auto c = child.GetWorldCorners();
        const auto p = parent.GetWorldCorners();
        // Corner 1 is the upper-left one. World y points up, so the subtraction is reversed for y
        // to make the offset grow downwards.
        return {c[1].x - p[1].x, p[1].y - c[1].y};
    }
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenWithPaddingAndSpacing) {
    RectTransform& row = MakeRect("Row", *canvasObject, {500, 100});
    auto* group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
        g.padding = {10, 10, 5, 5};
        g.spacing = 20;
        // Without this the children would be stretched over the spare width; here they keep their
        // preferred 100.
        g.childForceExpandWidth = false;
    });
    const auto children = Children(row, 3, 100);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    for (int i = 0; i < 3; ++i) {
        // Starts at the padding of 10 and moves on by 100 wide plus 20 spacing: 10, 130, 250.
        EXPECT_FLOAT_EQ(TopLeftOffset(*children[i], row).x, 10.0f + 120.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(TopLeftOffset(*children[i], row).y, 5.0f);
        EXPECT_EQ(children[i]->GetRect().Size(), glm::vec2(100, 90));  // height expanded to the row
    }
    EXPECT_FLOAT_EQ(group->PreferredWidth(), 10 + 100 + 20 + 100 + 20 + 100 + 10);

    group->childAlignment = TextAnchor::MiddleCenter;
    Frame();  // the late-update pass does the same
    // The row needs 360 with its padding, so 140 is spare; half of it plus the left padding gives
    // 70 + 10.
    EXPECT_FLOAT_EQ(TopLeftOffset(*children[0], row).x, 80.0f);  // (500 - 360) / 2 + 10
}

TEST_F(LayoutTest, VerticalGroupSharesSurplusAmongFlexibleChildren) {
    RectTransform& column = MakeRect("Column", *canvasObject, {100, 400});
    column.GetGameObject().AddComponent<VerticalLayoutGroup>([](VerticalLayoutGroup& g) { g.spacing = 10; });
    const auto children = Children(column, 3, 50);
    Frame();
    // Three times 50 plus two gaps of 10 makes 170, leaving 230 to share: each child is about
    // 126.67 high, and the tops lie at 0, 136.67 and 273.33. The children name only a preferred
    // size, so the sharing comes from the group's defaults.
    const float each = 50.0f + (400.0f - 170.0f) / 3.0f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(children[i]->GetRect().height, each, 1e-3f);
        EXPECT_NEAR(TopLeftOffset(*children[i], column).y, (each + 10.0f) * static_cast<float>(i), 1e-3f);
    }
}

TEST_F(LayoutTest, GridFillsRowsOfFixedColumnCount) {
    RectTransform& grid = MakeRect("Grid", *canvasObject, {400, 400});
    grid.GetGameObject().AddComponent<GridLayoutGroup>([](GridLayoutGroup& g) {
        g.cellSize = {100, 50};
        g.spacing = {10, 10};
        g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        g.constraintCount = 2;
    });
    // The preferred size of 1 is there to be overruled: a grid gives each child the cell size.
    const auto children = Children(grid, 3, 1);
    Frame();
    EXPECT_EQ(TopLeftOffset(*children[0], grid), glm::vec2(0, 0));
    EXPECT_EQ(TopLeftOffset(*children[1], grid), glm::vec2(110, 0));
    // With two columns the third child starts the second row, at 50 + 10 down.
    EXPECT_EQ(TopLeftOffset(*children[2], grid), glm::vec2(0, 60));
    EXPECT_EQ(children[2]->GetRect().Size(), glm::vec2(100, 50));
}

TEST_F(LayoutTest, ContentSizeFitterTakesTheWrappedTextHeight) {
    // A height of 10 is too small for the text, so the final height must come from the fitter.
    RectTransform& label = MakeRect("Label", *canvasObject, {300, 10});
    auto* text = label.GetGameObject().AddComponent<Text>([](Text& t) {
        t.text = "A sentence long enough to wrap over a few lines of a narrow label";
    });
    label.GetGameObject().AddComponent<ContentSizeFitter>(
        [](ContentSizeFitter& f) { f.verticalFit = ContentSizeFitter::FitMode::PreferredSize; });
    Frame();
    const float lineHeight = FontLibrary::Instance().LineHeight(FontStyle::Normal, 36.0f);
    // At least two lines proves that the text wrapped at the label's width; the 36 above has to
    // agree with the label's default font size, as the test sets none.
    EXPECT_GE(label.GetRect().height, 2.0f * lineHeight);
    EXPECT_FLOAT_EQ(label.GetRect().height, text->PreferredHeight());
    // Only the vertical fit was set, so the width stays as given.
    EXPECT_FLOAT_EQ(label.GetRect().width, 300.0f);
}

TEST_F(LayoutTest, IgnoredAndInactiveChildrenTakeNoSlot) {
    RectTransform& row = MakeRect("Row", *canvasObject, {500, 100});
    row.GetGameObject().AddComponent<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
        g.childForceExpandWidth = false;
    });
    const auto children = Children(row, 3, 100);
    children[0]->GetGameObject().GetComponent<LayoutElement>()->ignoreLayout = true;
    children[1]->GetGameObject().SetActive(false);
    Frame();
    // Neither skipped child leaves a gap: if one still held its slot, the third would start at
    // 100.
    EXPECT_FLOAT_EQ(TopLeftOffset(*children[2], row).x, 0.0f);
}

}  // namespace
}  // namespace Rv::Testing
