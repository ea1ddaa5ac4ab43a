/*
 * Resizes an object's own rectangle along one axis at a time, to the minimum or preferred size
 * that LayoutUtility reports for it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace Rv {

// Touches the rectangle early; Fit asks for it through the same call.
void ContentSizeFitter::Awake() { RectTransform::Of(GetGameObject()); }

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // Leaves the size on this axis to whatever else sets it.
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rt = RectTransform::Of(GetGameObject());
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

std::string_view EnumName(ContentSizeFitter::FitMode m) noexcept {
    switch (m) {
        case ContentSizeFitter::FitMode::Unconstrained: return "Unconstrained";
        case ContentSizeFitter::FitMode::MinSize: return "MinSize";
        case ContentSizeFitter::FitMode::PreferredSize: return "PreferredSize";
    }
    return "";
}

}  // namespace Rv
