/*
 * Gives layout groups their shared tools: gathering the children to place, keeping the totals per
 * axis, and turning a position from the top-left into anchors and an anchored position. Axis 0 is
 * horizontal and 1 is vertical throughout.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace Rv {

// Of adds a rectangle when the object has none.
void LayoutGroup::Awake() { RectTransform::Of(GetGameObject()); }

const std::vector<RectTransform*>& LayoutGroup::RectChildren() const {
    std::vector<RectTransform*>& out = _rectChildren;
    out.clear();
    const Transform& t = GetTransform();
    const bool active = GetGameObject().ActiveInHierarchy();
    for (int i = 0; i < t.ChildCount(); ++i) {
        GameObject& child = t.GetChild(i)->GetGameObject();
        // A child counts only when its own flag and the group's whole chain are active; an
        // inactive group gets an empty list.
        if (!active || !child.ActiveSelf()) continue;
        auto* rt = RectTransform::Find(child);
        if (rt && !LayoutUtility::IsIgnored(*rt)) out.push_back(rt);
    }
    return out;
}

uint64_t LayoutGroup::LayoutInputsDigest() const {
    LayoutDigest d;
    d.Add(IsActiveAndEnabled()).Add(padding).Add(childAlignment);
    AddLayoutInputs(d);
    return d.Value();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) noexcept {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const noexcept {
    return axis == 0 ? HorizontalAlignment(childAlignment) : VerticalAlignment(childAlignment);
}

// With width 200, padding 10 left and 20 right, content 100 and alignment 0.5, the surplus is 70
// and the start 45. Oversized content gives a negative surplus, which can move the start before
// the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    const float available = OwnRect().GetRect().Size()[axis];
    const float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Children are anchored to the group's top-left corner; positions run right and down.
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    // With both anchors on one point, the size delta is the size itself.
    glm::vec2 sizeDelta = child.SizeDelta();
    if (size >= 0.0f) {
        sizeDelta[axis] = size;
        child.SetSizeDelta(sizeDelta);
    }
    const float s = sizeDelta[axis];
    glm::vec2 anchored = child.AnchoredPosition();
    // The pivot is what gets positioned: for y, pos 10, size 40 and pivot 0.5 give -30, which puts
    // the top edge at -10.
    anchored[axis] = axis == 0 ? pos + s * child.Pivot().x : -pos - s * (1.0f - child.Pivot().y);
    child.SetAnchoredPosition(anchored);
}

}  // namespace Rv
