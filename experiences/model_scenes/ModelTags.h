#pragma once
// What the tag views share: sets of tags (records with a `tag` member) that keep one tooltip
// open, closed by a tap on the scene outside the UI.
#include "ui/widgets/PortalTagUIElement.h"

namespace Tenvar {

/// True on the frame the first of at least one touch began, when it is not over the UI.
[[nodiscard]] bool FirstTouchBeganOffUI();

/// Shows or hides every live tag of `records`.
template <class Records>
void SetTagsShown(const Records& records, bool shown) {
    for (const auto& r : records) {
        PortalTagUIElement* tag = r.tag.Get();
        if (!tag) continue;
        if (shown)
            tag->Show();
        else
            tag->Hide();
    }
}

template <class Records>
void CloseTooltips(const Records& records) {
    for (const auto& r : records)
        if (PortalTagUIElement* tag = r.tag.Get()) tag->CloseTooltip();
}

}  // namespace Tenvar
