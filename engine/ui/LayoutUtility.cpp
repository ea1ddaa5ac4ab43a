/*
 * Settles which component on an object decides each layout size. Minimum, preferred and flexible
 * sizes are looked up separately, so each may come from a different component.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace Rv {

namespace {
// The value of the highest-priority element that has one (ties: the largest), else 0.
template <class Get>
float Property(const RectTransform& rect, Get&& get) {
    float best = 0.0f;
    // The lowest start lets an element with a negative priority still win when it is the only one
    // answering.
    int bestPriority = INT32_MIN;
    for (const auto& element : rect.LayoutElements()) {
        if (!element.component->IsActiveAndEnabled()) continue;
        const ILayoutElement* e = element.part;
        const float v = get(*e);
        // Written as a negation so that NaN is skipped along with negative values. Zero counts as
        // an answer.
        if (!(v >= 0.0f)) continue;
        const int p = e->LayoutPriority();
        // A preferred width of 100 at priority 1 beats 300 at priority 0; at equal priority 300
        // wins.
        if (p > bestPriority || (p == bestPriority && v > best)) {
            best = v;
            bestPriority = p;
        }
    }
    return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.MinWidth(); })
                     : Property(rect, [](const ILayoutElement& e) { return e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); })
                                      : Property(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); });
    // A minimum of 80 with a preferred size of 50 gives 80.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); })
                     : Property(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); });
}

bool LayoutUtility::IsIgnored(const RectTransform& rect) {
    // One ignorer is enough; each decides for itself whether being disabled matters.
    for (const auto& i : rect.LayoutIgnorers())
        if (i.part->IgnoreLayout()) return true;
    return false;
}

}  // namespace Rv
