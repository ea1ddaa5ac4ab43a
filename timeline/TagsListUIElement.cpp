/*
 * Matches a page's tags to its row of chips by position, sends the AR tag to its reserved chip,
 * and hides the whole row when no chip is left active.
 */
#include "timeline/TagsListUIElement.h"

#include "engine/core/GameObject.h"
#include "timeline/TagIcon.h"

using Tenvar::TagFilter;

void TagsListUIElement::Show(const Tenvar::CMSPage& page, Action completeCallback, bool skipAnimation) {
    UIAnimatedElement::Show(std::move(completeCallback), skipAnimation);
    bool isAR = false;
    size_t shown = 0;
    if (page.tags) shown = std::min(page.tags->size(), _icons.size());
    for (size_t i = 0; i < shown; ++i) {
        TagIcon* icon = _icons[i].Get();
        // An unknown tag name becomes None, which the mask below turns into a hidden chip.
        const TagFilter filter = Tenvar::TagFilterFromName((*page.tags)[i]).value_or(TagFilter::None);
        if (filter == TagFilter::AR) {
            isAR = true;
            if (icon) icon->Hide();
            continue;
        }
        // Clearing the Other bit leaves zero for None and for Other alone, so neither gets a chip;
        // a filter with another bit set does.
        const bool visible = (static_cast<int32_t>(filter) & ~static_cast<int32_t>(TagFilter::Other)) != 0;
        if (!icon) continue;
        if (visible)
            icon->Show(filter);
        else
            icon->Hide();
    }
    for (size_t i = shown; i < _icons.size(); ++i)
        if (_icons[i]) _icons[i]->Hide();
    if (_arIcon) {
        if (isAR)
            _arIcon->Show(TagFilter::AR);
        else
            _arIcon->Hide();
    }
    // ActiveSelf looks at the chip's own switch, so the answer does not depend on this row being
    // inactive from an earlier page.
    bool any = _arIcon && _arIcon->GetGameObject().ActiveSelf();
    for (const auto& icon : _icons) any = any || (icon && icon->GetGameObject().ActiveSelf());
    GetGameObject().SetActive(any);
}
