/*
 * Each builder creates an object under a parent or equips one it is given. Child makes the bare
 * object, Rect and Stretched size it through Place and Fill, and the text and button functions
 * then add drawing components with their widgets. No state is kept between calls, and results come
 * back as references for further adjustment.
 */
#include "ui/widgets/WidgetFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/localization/LocalizationLabel.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIImage.h"
#include "ui/widgets/UIText.h"

namespace Tenvar::Widgets {

Rv::GameObject& Child(const std::string& name, Rv::GameObject& parent) {
    return Rv::GameObject::Create(name, &parent.GetTransform());
}

// The anchors sit in the parent's opposite corners, so the offsets act as insets: a margin of 10
// in a 200 by 100 parent leaves 180 by 80. The upper offset is negative because it points inwards.
Rv::RectTransform& Fill(Rv::GameObject& go, float margin) {
    Rv::RectTransform& rt = Rv::RectTransform::Of(go);
    rt.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt.SetOffsetMin({margin, margin});
    rt.SetOffsetMax({-margin, -margin});
    return rt;
}

// The anchors stay as they are, so the size is absolute only while they meet in one point; after
// Fill it would count relative to the parent.
Rv::RectTransform& Place(Rv::GameObject& go, glm::vec2 size, glm::vec2 position) {
    Rv::RectTransform& rt = Rv::RectTransform::Of(go);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

Rv::GameObject& Rect(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position) {
    Rv::GameObject& go = Child(name, parent);
    Place(go, size, position);
    return go;
}

Rv::GameObject& Stretched(const std::string& name, Rv::GameObject& parent) {
    Rv::GameObject& go = Child(name, parent);
    Fill(go);
    return go;
}

// Sets no size or position; that is left to the caller, as AddButtonLabel does with Fill. The
// Rv::Text is added first because UIText stores a reference to it.
UIText& MakeText(const std::string& name, Rv::GameObject& parent, const TextStyle& style, LocalizationLabelType label) {
    Rv::GameObject& go = Child(name, parent);
    auto* text = go.AddComponent<Rv::Text>([&style](Rv::Text& t) {
        t.alignment = style.alignment;
        t.fontSize = style.fontSize;
        t.color = style.color;
        t.fontStyle = style.fontStyle;
        t.raycastTarget = false;
    });
    auto& ui = *go.AddComponent<UIText>([text](UIText& u) { u.textComp = Rv::Ref<Rv::Text>(text); });
    if (label != LocalizationLabelType::NONE)
        go.AddComponent<LocalizationLabel>([label](LocalizationLabel& l) { l.type = label; });
    return ui;
}

UIText& FittedLine(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position,
                   const TextStyle& style) {
    Rv::GameObject& go = Rect(name, parent, size, position);
    auto* text = go.AddComponent<Rv::Text>([&style](Rv::Text& t) {
        t.fontSize = style.fontSize;
        t.fontStyle = style.fontStyle;
        t.alignment = style.alignment;
        t.color = style.color;
        t.bestFit = true;
        t.raycastTarget = false;
    });
    return *go.AddComponent<UIText>([text](UIText& u) { u.textComp = Rv::Ref<Rv::Text>(text); });
}

UIImage& AddFace(Rv::GameObject& go, const Rv::Color& color) {
    go.AddComponent<Rv::Image>([&color](Rv::Image& i) { i.color = color; });
    return *go.AddComponent<UIImage>();
}

// A button named Play gets a child named PlayLabel, stored in _textComp so the button can reach
// its text.
UIText& AddButtonLabel(UIButton& button, const TextStyle& style, LocalizationLabelType label) {
    Rv::GameObject& go = button.GetGameObject();
    UIText& text = MakeText(go.Name() + "Label", go, style, label);
    Fill(text.GetGameObject());
    button._textComp = Rv::Ref<UIText>(&text);
    return text;
}

UIButton& TextButton(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position,
                     const std::string& text) {
    Rv::GameObject& go = Rect(name, parent, size, position);
    go.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = {1.0f, 1.0f, 1.0f, 0.35f}; });
    auto* button = go.AddComponent<UIButton>();
    go.AddComponent<UIImage>();
    Rv::GameObject& label = Stretched(name + "Label", go);
    // On stretched anchors the size delta is relative to the parent: a 300 by 80 button gets a 276
    // by 72 label.
    Rv::RectTransform::Of(label).SetSizeDelta({-24.0f, -8.0f});  // the label keeps clear of the edges
    label.AddComponent<Rv::Text>([&](Rv::Text& t) {
        t.text = text;
        t.alignment = Rv::TextAnchor::MiddleCenter;
        t.bestFit = true;
    });
    label.AddComponent<UIText>();
    return *button;
}

UIButton& LocalizedButton(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position,
                          const std::string& key) {
    UIButton& button = TextButton(name, parent, size, position, key);
    // Child 0 is the label because TextButton creates no other child; adding one before it there
    // would localize the wrong object.
    Localize(button.GetGameObject().GetTransform().GetChild(0)->GetGameObject(), key, true);
    return button;
}

void Localize(Rv::GameObject& label, const std::string& key, bool upperCase) {
    // TextButton labels already carry a UIText, so it is added only when absent. The
    // LocalizationLabel below has no such check, so call this once per label.
    if (!label.GetComponent<UIText>()) label.AddComponent<UIText>();
    label.AddComponent<LocalizationLabel>([&key, upperCase](LocalizationLabel& l) {
        l.key = key;
        l.upperCase = upperCase;
    });
}

}  // namespace Tenvar::Widgets
