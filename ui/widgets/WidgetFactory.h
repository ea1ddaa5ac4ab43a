#pragma once
// Small builders for scene code that assembles screens out of widgets: every screen builder
// (popups, menus, the game HUDs) makes its children, texts and buttons through these.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextAnchor.h"
#include "services/localization/LocalizationLabelType.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIImage.h"
#include "ui/widgets/UiPalette.h"

namespace Rv {
class RectTransform;
}
class UIText;

namespace Tenvar::Widgets {

/// A new child of `parent`.
Rv::GameObject& Child(const std::string& name, Rv::GameObject& parent);
/// Makes `go` fill its parent, `margin` in from every edge.
Rv::RectTransform& Fill(Rv::GameObject& go, float margin = 0.0f);
/// Gives `go` a fixed size at an anchored position.
Rv::RectTransform& Place(Rv::GameObject& go, glm::vec2 size, glm::vec2 position);

/// A child rectangle of a fixed size at an anchored position (centre anchors).
Rv::GameObject& Rect(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position);
/// A child rectangle that fills its parent.
Rv::GameObject& Stretched(const std::string& name, Rv::GameObject& parent);

struct TextStyle {
    float fontSize = 36.0f;
    Rv::Color color = Rv::ColorWhite;
    Rv::TextAnchor alignment = Rv::TextAnchor::MiddleCenter;
    Rv::FontStyle fontStyle = Rv::FontStyle::Normal;
};

/// A child text that lets touches through to what is below it; a label type other than NONE
/// makes it follow the language.
UIText& MakeText(const std::string& name, Rv::GameObject& parent, const TextStyle& style,
                 LocalizationLabelType label = LocalizationLabelType::NONE);

/// A text line of a fixed size at an anchored position whose font shrinks to fit it; touches pass
/// through it.
UIText& FittedLine(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position,
                   const TextStyle& style);
/// A flat coloured image as the object's face.
UIImage& AddFace(Rv::GameObject& go, const Rv::Color& color);

/// A label child ("<button>Label") filling the button, as the button's text.
UIText& AddButtonLabel(UIButton& button, const TextStyle& style, LocalizationLabelType label);

/// A button without a label, for callers that put other images below the label.
template <class B = UIButton>
B& MakeButton(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position,
              const Rv::Color& face) {
    Rv::GameObject& go = Rect(name, parent, size, position);
    UIImage& image = AddFace(go, face);
    return *go.AddComponent<B>([&image](B& b) { b._imageComp = Rv::Ref<UIImage>(&image); });
}

struct ButtonStyle {
    Rv::Color face = Redvale::Palette::kRaised;
    TextStyle label{50.0f, Redvale::Palette::kText, Rv::TextAnchor::MiddleCenter, Rv::FontStyle::Bold};
};

/// The app's buttons: the raised face, or the accent for the one action a screen leads to.
inline ButtonStyle RaisedButton(float fontSize = 50.0f) {
    return {Redvale::Palette::kRaised,
            {fontSize, Redvale::Palette::kText, Rv::TextAnchor::MiddleCenter, Rv::FontStyle::Bold}};
}
inline ButtonStyle AccentButton(float fontSize = 50.0f) {
    return {Redvale::Palette::kAccent,
            {fontSize, Redvale::Palette::kOnAccent, Rv::TextAnchor::MiddleCenter, Rv::FontStyle::Bold}};
}

/// A button with a label filling it.
template <class B = UIButton>
B& MakeButton(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position,
              const ButtonStyle& style, LocalizationLabelType label) {
    B& button = MakeButton<B>(name, parent, size, position, style.face);
    AddButtonLabel(button, style.label, label);
    return button;
}

/// A translucent button with a centred label. The button is the object's first widget, so
/// lookups by object (scripts, tests) find the button.
UIButton& TextButton(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position,
                     const std::string& text);
/// Makes the label on `label` show the localized text of `key` (a label type's name or another
/// key) and follow language switches; `upperCase` shows it in capitals.
void Localize(Rv::GameObject& label, const std::string& key, bool upperCase = false);
/// A text button whose label is the localized text of `key`, in capitals, following language
/// switches; the label shrinks to fit the button in every language.
UIButton& LocalizedButton(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position,
                          const std::string& key);

}  // namespace Tenvar::Widgets
