/*
 * Lays children out in a single line for both the row and the column group. CalcAlongAxis reports
 * the group's minimum, preferred and flexible totals for an axis, and SetChildrenAlongAxis later
 * reads those totals back to divide the actual size, so it must run after the calculation for the
 * same axis. Both take child sizes from GetChildSizes, which keeps measuring and placing in
 * agreement. Each handles two cases: along the line sizes add up, across it the children are
 * independent.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Math.h"
#include "engine/ui/LayoutUtility.h"

namespace Rv {

const std::vector<RectTransform*>& HorizontalOrVerticalLayoutGroup::OrderedChildren() const {
    const std::vector<RectTransform*>& children = RectChildren();
    if (reverseArrangement) ReverseRectChildren();
    return children;
}

void HorizontalOrVerticalLayoutGroup::AddLayoutInputs(LayoutDigest& digest) const {
    digest.Add(spacing).Add(childForceExpandWidth).Add(childForceExpandHeight).Add(childControlWidth)
        .Add(childControlHeight).Add(reverseArrangement);
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child,
                                                                                          int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    ChildSizes s{};
    if (!control) {
        // A child whose size isn't controlled counts with its current size as both minimum and
        // preferred, so it can't be shrunk.
        s.min = s.preferred = child.SizeDelta()[axis];
        s.flexible = 0.0f;
    } else {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: their slot grows while they keep their size.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    // True when the axis is not the one the children follow: the vertical axis of a row or the
    // horizontal axis of a column.
    const bool acrossRow = isVertical != (axis == 1);
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
    const std::vector<RectTransform*>& children = OrderedChildren();
    for (const RectTransform* child : children) {
        const ChildSizes s = GetChildSizes(*child, axis);
        if (acrossRow) {
            totalMin = std::max(s.min + pad, totalMin);
            totalPreferred = std::max(s.preferred + pad, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + spacing;
            totalPreferred += s.preferred + spacing;
            totalFlexible += s.flexible;
        }
    }
    // The loop added a gap after each child, one too many. Minimums of 50 and 30 with spacing 10
    // and padding 20 give 120, then 110. An empty group keeps just its padding.
    if (!acrossRow && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = OwnRect().GetRect().Size()[axis];
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool acrossRow = isVertical != (axis == 1);
    const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    const std::vector<RectTransform*>& children = OrderedChildren();

    if (acrossRow) {
        const float inner = size - pad;
        for (RectTransform* child : children) {
            const ChildSizes s = GetChildSizes(*child, axis);
            // With size 100 and padding 20, a child preferring 50 gets 50, or the full inner 80 if
            // it is flexible. A minimum above 80 wins and overflows the padding.
            const float required = Clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
            const float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0.0f;
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0.0f) {
        // Nobody takes the surplus, so the line is aligned as a block. The padding is subtracted
        // because the preferred total includes it.
        if (TotalFlexible(axis) == 0.0f)
            pos = GetStartOffset(axis, TotalPreferred(axis) - pad);
        else if (TotalFlexible(axis) > 0.0f)
            flexibleMultiplier = surplus / TotalFlexible(axis);
    }
    // How far all children move from minimum to preferred size. With totals of 100 and 200 and a
    // size of 150 it is 0.5, so a child between 40 and 100 gets 70. Equal totals are skipped to
    // avoid dividing by zero.
    float minMaxLerp = 0.0f;
    if (TotalMin(axis) != TotalPreferred(axis))
        minMaxLerp = Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    for (RectTransform* child : children) {
        const ChildSizes s = GetChildSizes(*child, axis);
        const float childSize = LerpUnclamped(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            // The child keeps its size and is aligned inside its slot: a child of 50 in a slot of
            // 80 at alignment 0.5 moves by 15.
            const float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        // Advances by the slot, not the child's own size, so later children stay clear of the
        // widened slot.
        pos += childSize + spacing;
    }
}

}  // namespace Rv
