#pragma once
// The sizes a layout uses for a rectangle, combined from the layout elements on its object.
#include "engine/ui/RectTransform.h"

namespace Rv {

class ILayoutElement;

class LayoutUtility {
public:
    [[nodiscard]] static float GetMinSize(const RectTransform& rect, int axis);
    /// Never below the minimum size.
    [[nodiscard]] static float GetPreferredSize(const RectTransform& rect, int axis);
    [[nodiscard]] static float GetFlexibleSize(const RectTransform& rect, int axis);
    [[nodiscard]] static float GetMinWidth(const RectTransform& r) { return GetMinSize(r, 0); }
    [[nodiscard]] static float GetPreferredWidth(const RectTransform& r) { return GetPreferredSize(r, 0); }
    [[nodiscard]] static float GetFlexibleWidth(const RectTransform& r) { return GetFlexibleSize(r, 0); }
    [[nodiscard]] static float GetMinHeight(const RectTransform& r) { return GetMinSize(r, 1); }
    [[nodiscard]] static float GetPreferredHeight(const RectTransform& r) { return GetPreferredSize(r, 1); }
    [[nodiscard]] static float GetFlexibleHeight(const RectTransform& r) { return GetFlexibleSize(r, 1); }
    /// Whether a layout group skips this child.
    [[nodiscard]] static bool IsIgnored(const RectTransform& rect);
};

}  // namespace Rv
