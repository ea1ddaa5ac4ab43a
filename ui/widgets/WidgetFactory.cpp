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

Rv::GameObject& Rect(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position) {
    Rv::GameObject& go = Rv::GameObject::Create(name, &parent.GetTransform());
    Rv::RectTransform& rt = Rv::RectTransform::Of(go);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return go;
}

Rv::GameObject& Stretched(const std::string& name, Rv::GameObject& parent) {
    Rv::GameObject& go = Rv::GameObject::Create(name, &parent.GetTransform());
    Rv::RectTransform& rt = Rv::RectTransform::Of(go);
    rt.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt.SetSizeDelta({0.0f, 0.0f});
    return go;
}

UIButton& TextButton(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position,
                     const std::string& text) {
    Rv::GameObject& go = Rect(name, parent, size, position);
    go.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = {1.0f, 1.0f, 1.0f, 0.35f}; });
    auto* button = go.AddComponent<UIButton>();
    go.AddComponent<UIImage>();
    Rv::GameObject& label = Stretched(name + "Label", go);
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
    Localize(button.GetGameObject().GetTransform().GetChild(0)->GetGameObject(), key, true);
    return button;
}

void Localize(Rv::GameObject& label, const std::string& key, bool upperCase) {
    if (!label.GetComponent<UIText>()) label.AddComponent<UIText>();
    label.AddComponent<LocalizationLabel>([&key, upperCase](LocalizationLabel& l) {
        l.key = key;
        l.upperCase = upperCase;
    });
}

}  // namespace Tenvar::Widgets
