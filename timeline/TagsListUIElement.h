#pragma once
#include <vector>

#include "services/content/CMSData.h"
#include "ui/views/UIAnimatedElement.h"

class TagIcon;

/// The tag chips of a page; the AR tag has its own reserved chip.
class TagsListUIElement : public UIAnimatedElement {
public:
    using UIAnimatedElement::Show;
    std::vector<Rv::Ref<TagIcon>> _icons;  ///< scene data, one per tag position
    Rv::Ref<TagIcon> _arIcon;              ///< scene data

    /// Tags beyond the icons are ignored.
    void Show(const Tenvar::CMSPage& page, Action completeCallback, bool skipAnimation);
};
