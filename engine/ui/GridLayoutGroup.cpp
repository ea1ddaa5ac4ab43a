/*
 * Arranges children in equal cells. The calculate methods turn the child count and the constraint
 * into a column or row count and report the resulting size; the set methods then size the children
 * and place them. The vertical steps read the group's current rectangle, so the horizontal layout
 * has to be applied before them. Positions for both axes are written in the vertical pass, once
 * both extents are known.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <climits>

namespace Rv {

namespace {
// Rounds up: 7 children in 3 columns give (7 + 3 - 1) / 3 = 3 rows.
int CeilDiv(int n, int d) noexcept { return d > 0 ? (n + d - 1) / d : n; }
}  // namespace

int GridLayoutGroup::CellsFitting(int axis, float space) const noexcept {
    const float step = cellSize[axis] + spacing[axis];
    if (step <= 0.0f) return INT_MAX;
    const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    // n cells have only n - 1 gaps, so one spacing is added before dividing. With cells of 100,
    // spacing 10 and 320 of free space, (320 + 10) / 110 gives 3. The small 0.001 keeps rounding
    // error from losing a cell that fits exactly.
    const float fit = std::floor((space - pad + spacing[axis] + 0.001f) / step);
    // Limits the value before the cast, as converting a float too large for int is undefined. At
    // least one cell is reported even when none fits.
    return std::max(1, fit > static_cast<float>(INT_MAX / 2) ? INT_MAX / 2 : static_cast<int>(fit));
}

void GridLayoutGroup::AddLayoutInputs(LayoutDigest& digest) const {
    digest.Add(cellSize).Add(spacing).Add(startCorner).Add(startAxis).Add(constraint).Add(constraintCount);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    const int n = static_cast<int>(RectChildren().size());
    int minColumns = 1, preferredColumns = 1;
    switch (constraint) {
        case Constraint::FixedColumnCount: minColumns = preferredColumns = ConstraintCount(); break;
        case Constraint::FixedRowCount: minColumns = preferredColumns = CeilDiv(n, ConstraintCount()); break;
        case Constraint::Flexible:
            // Prefers a roughly square grid: 7 children have a root of about 2.65, so 3 columns.
            // The minimum stays at one column.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
            break;
    }
    const float step = cellSize.x + spacing.x;
    // Each column brings a gap and the last one is taken off again: 3 columns of 100 with spacing
    // 10 need 330 - 10 = 320 plus padding.
    SetLayoutInputForAxis(padding.Horizontal() + step * static_cast<float>(minColumns) - spacing.x,
                          padding.Horizontal() + step * static_cast<float>(preferredColumns) - spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(RectChildren().size());
    int rows = 1;
    switch (constraint) {
        case Constraint::FixedColumnCount: rows = CeilDiv(n, ConstraintCount()); break;
        case Constraint::FixedRowCount: rows = ConstraintCount(); break;
        // Depends on the width the group has at the time of the call, so a stale width gives a
        // wrong row count.
        case Constraint::Flexible: rows = CeilDiv(n, CellsFitting(0, OwnRect().GetRect().width)); break;
    }
    const float space = padding.Vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Sizes first; positions need both axes and come with the vertical pass.
    for (RectTransform* child : RectChildren()) {
        // With both anchors on the same point, the size delta is the child's size itself, whatever
        // the parent's size.
        child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child->SetSizeDelta(cellSize);
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    const std::vector<RectTransform*>& children = RectChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const Rect r = OwnRect().GetRect();
    int countX = 1, countY = 1;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            countX = ConstraintCount();
            if (n > countX) countY = CeilDiv(n, countX);
            break;
        case Constraint::FixedRowCount:
            countY = ConstraintCount();
            if (n > countY) countX = CeilDiv(n, countY);
            break;
        case Constraint::Flexible:
            countX = CellsFitting(0, r.width);
            countY = CellsFitting(1, r.height);
            break;
    }
    // Relies on the order of the Corner enumerators: odd values are the right corners, and 2 and 3
    // are the lower ones.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis = 0, actualX = 0, actualY = 0;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = countX;
        // The block is measured by the cells in use, so alignment isn't thrown off by empty
        // columns: 2 children with room for 5 columns make a block 2 wide.
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, CeilDiv(n, perMainAxis));
    }
    const glm::vec2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                             static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    const glm::vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        // With 3 per row, child 3 lands at x 0, y 1. Starting from the right in a block 3 wide, x
        // becomes 3 - 1 - 0 = 2.
        int x = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

}  // namespace Rv
