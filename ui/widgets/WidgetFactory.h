#pragma once
// Small builders for scene code that assembles screens out of widgets.
#include <string>

#include <glm/glm.hpp>

namespace Rv {
class GameObject;
}
class UIButton;

namespace Tenvar::Widgets {

/// A child rectangle of a fixed size at an anchored position (centre anchors).
Rv::GameObject& Rect(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position);
/// A child rectangle that fills its parent.
Rv::GameObject& Stretched(const std::string& name, Rv::GameObject& parent);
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
