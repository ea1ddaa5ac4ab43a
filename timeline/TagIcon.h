#pragma once
#include "services/content/TagFilter.h"
#include "ui/views/UIElement.h"

class UIText;

/// One tag chip: the tag's localized name, the chip as wide as the text + 40.
class TagIcon : public UIElement {
public:
    using UIElement::Show;
    Rv::Ref<UIText> _text;  ///< scene data

    void Show(Tenvar::TagFilter filter);
    void SetText(Tenvar::TagFilter filter);
};
