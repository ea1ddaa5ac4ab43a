#pragma once
// What the layout pass asks of components. Sizes are in the rectangle's own units; a negative
// value means "no opinion" and leaves the property to other components on the object.
namespace Rv {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Called children first, before the widths are read.
    virtual void CalculateLayoutInputHorizontal() {}
    /// Called children first, after the widths were set, before the heights are read.
    virtual void CalculateLayoutInputVertical() {}
    [[nodiscard]] virtual float MinWidth() const { return -1.0f; }
    [[nodiscard]] virtual float PreferredWidth() const { return -1.0f; }
    [[nodiscard]] virtual float FlexibleWidth() const { return -1.0f; }
    [[nodiscard]] virtual float MinHeight() const { return -1.0f; }
    [[nodiscard]] virtual float PreferredHeight() const { return -1.0f; }
    [[nodiscard]] virtual float FlexibleHeight() const { return -1.0f; }
    /// Among components answering a property, the highest priority wins (ties: the largest value).
    [[nodiscard]] virtual int LayoutPriority() const { return 0; }
};

/// Places children (groups) or sizes its own object (fitters); called parents first.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

/// A controller of its own rectangle (runs before the groups on the same object).
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    [[nodiscard]] virtual bool IgnoreLayout() const = 0;
};

}  // namespace Rv
