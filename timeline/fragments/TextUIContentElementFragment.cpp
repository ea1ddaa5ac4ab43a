/*
 * Shows a text and keeps the fragment as tall as the text needs. Show sets the text and fits at
 * once; Update then refits each time while following is on, until Hide turns it off.
 */
#include "timeline/fragments/TextUIContentElementFragment.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UIText.h"

void TextUIContentElementFragment::Show(UICMSElement* parent, const std::string& text) {
    UIContentElementFragment::Show(parent);
    if (!_text) return;
    _text->SetText(text);
    _following = true;
    // Makes the first fit measure again even if the text and width equal those of the previous
    // use.
    _lastWidth = -1.0f;
    FitHeight();
}

void TextUIContentElementFragment::Hide(Action completeCallback, bool skipAnimation) {
    _following = false;
    UIContentElementFragment::Hide(std::move(completeCallback), skipAnimation);
}

std::string TextUIContentElementFragment::Text() const {
    return _text && _text->textComp ? _text->textComp->text : std::string();
}

// The size relay: whenever the text's rectangle changes width (or the text changes), the layout
// height is the text's preferred height.
void TextUIContentElementFragment::Update() {
    if (_following) FitHeight();
}

void TextUIContentElementFragment::FitHeight() {
    if (!_text || !_text->textComp) return;
    Rv::Text& label = *_text->textComp;
    const float width = _text->rectTransform().GetRect().width;
    // Measuring is skipped while neither width nor text has changed, which keeps the repeated call
    // from Update cheap.
    if (width == _lastWidth && label.text == _lastText) return;
    _lastWidth = width;
    _lastText = label.text;
    // The height depends on the width, because the text wraps within it.
    const float height = label.GetPreferredValues(width).y;
    if (Rv::LayoutElement* layout = LayoutElementComp()) {
        layout->minHeight = height;
        layout->preferredHeight = height;
    }
    rectTransform().SetSizeWithCurrentAnchors(Rv::RectTransform::Axis::Vertical, height);
}
