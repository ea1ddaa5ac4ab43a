#include "ui/widgets/UIText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void UIText::Initialize() {
    if (!textComp) textComp = Rv::Ref<Rv::Text>(GetGameObject().GetComponentInChildren<Rv::Text>(true));
    if (textComp) _baseFontSize = textComp->fontSize;
    UIElement::Initialize();
}

void UIText::OnEnable() {
    // The text set in the scene gets the style once, when the label first appears.
    if (_styleApplied || _style.empty()) return;
    _styleApplied = true;
    if (!IsInitialized()) Initialize();
    if (textComp) SetText(textComp->text);
}

void UIText::SetText(const std::string& t) {
    if (!IsInitialized()) Initialize();
    if (!textComp) return;
    // Into the text's own string, so a label that changes often keeps its buffer.
    std::string& out = textComp->text;
    if (&t == &out) {  // styling the text it holds
        out = SetStyle(t);
        return;
    }
    if (_style.empty()) {
        out = t;
        return;
    }
    out.assign("<style=\"").append(_style).append("\">").append(t).append("</style>");
}

std::string UIText::SetStyle(const std::string& t) const {
    if (_style.empty()) return t;
    return "<style=\"" + _style + "\">" + t + "</style>";
}

glm::vec2 UIText::GetTextSizeDelta() {
    if (!IsInitialized()) Initialize();
    return textComp ? textComp->GetRectTransform().GetRect().Size() : glm::vec2(0.0f);
}

void UIText::SetAlpha(float a) {
    if (!IsInitialized()) Initialize();
    if (textComp) textComp->color.a = a;
}
