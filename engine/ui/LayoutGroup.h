#pragma once
// Base of the components that place their children. A group is a layout element too: its sizes
// are what its children need, so groups nest.
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace Rv {

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    [[nodiscard]] float Horizontal() const noexcept { return left + right; }
    [[nodiscard]] float Vertical() const noexcept { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController, private LayoutInputs {
public:
    LayoutGroup() : LayoutInputs(static_cast<Component&>(*this)) {}

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    [[nodiscard]] float MinWidth() const override { return _totalMin[0]; }
    [[nodiscard]] float PreferredWidth() const override { return _totalPreferred[0]; }
    [[nodiscard]] float FlexibleWidth() const override { return _totalFlexible[0]; }
    [[nodiscard]] float MinHeight() const override { return _totalMin[1]; }
    [[nodiscard]] float PreferredHeight() const override { return _totalPreferred[1]; }
    [[nodiscard]] float FlexibleHeight() const override { return _totalFlexible[1]; }

protected:
    void Awake() override;
    /// The active children that take part in the layout, in sibling order. Valid until the next call.
    [[nodiscard]] const std::vector<RectTransform*>& RectChildren() const;
    /// Reverses what RectChildren() last gave.
    void ReverseRectChildren() const { std::reverse(_rectChildren.begin(), _rectChildren.end()); }
    /// Adds the subclass's own layout fields to the group's digest.
    virtual void AddLayoutInputs(LayoutDigest& /*digest*/) const {}
    [[nodiscard]] RectTransform& OwnRect() const { return RectTransform::Of(GetGameObject()); }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) noexcept;
    [[nodiscard]] float TotalMin(int axis) const noexcept { return _totalMin[axis]; }
    [[nodiscard]] float TotalPreferred(int axis) const noexcept { return _totalPreferred[axis]; }
    [[nodiscard]] float TotalFlexible(int axis) const noexcept { return _totalFlexible[axis]; }
    [[nodiscard]] float AlignmentOnAxis(int axis) const noexcept;
    /// Where content of `requiredSpaceWithoutPadding` starts along `axis` (from the left or top).
    [[nodiscard]] float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    /// Puts a child at `pos` from the left (or top) edge; with `size` >= 0 also sizes it.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1.0f);

private:
    [[nodiscard]] uint64_t LayoutInputsDigest() const final;

    mutable std::vector<RectTransform*> _rectChildren;  // reused by every RectChildren() call
    float _totalMin[2] = {0.0f, 0.0f};
    float _totalPreferred[2] = {0.0f, 0.0f};
    float _totalFlexible[2] = {0.0f, 0.0f};
};

}  // namespace Rv
