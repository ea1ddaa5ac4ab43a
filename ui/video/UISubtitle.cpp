/*
 * Puts a text on a fading panel that is moved in front of its siblings.
 */
#include "ui/video/UISubtitle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void UISubtitle::Show(std::string text, Action completeCallback, bool skipAnimation) {
    UIAnimatedElement::Show(std::move(completeCallback), skipAnimation);
    GetTransform().SetAsLastSibling();
    // Also reached when the base merely refreshed a visible panel, so a new line replaces the old
    // one.
    SetText(std::move(text));
}

void UISubtitle::SetText(std::string text) {
    if (Rv::Text* label = _text.Get()) label->text = std::move(text);
}
