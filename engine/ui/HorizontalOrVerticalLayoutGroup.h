#pragma once
// Children in one row or one column, with spacing; each child's size along the row lies between
// its minimum and preferred sizes, and leftover space goes to flexible children.
#include "engine/ui/LayoutGroup.h"

namespace Rv {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

protected:
    /// Sums (along the row) or maxima (across it) of the children's sizes on `axis`.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);
    void AddLayoutInputs(LayoutDigest& digest) const override;

private:
    struct ChildSizes {
        float min, preferred, flexible;
    };
    [[nodiscard]] ChildSizes GetChildSizes(const RectTransform& child, int axis) const;
    [[nodiscard]] const std::vector<RectTransform*>& OrderedChildren() const;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, false); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, true); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace Rv
