/*
 * Supplies the shared building pieces of the science panels: the helpers create or dress game
 * objects through Widgets and return the result for further building. Both face helpers go through
 * Face, which reuses an Image already on the object, so a finished button can be given a new look
 * without a second image. Sheet and ActionButton take their rounded look from RoundedFace.
 */
#include "experiences/mars_exploration/panels/SciencePanelLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/animators/AlphaUIElementAnimator.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/WidgetFactory.h"

namespace Tenvar::SciencePanels {
namespace {

// The 24-unit borders leave 64 - 24 - 24 = 16 units in the middle to stretch, so the corners keep
// their shape when a sheet is larger than the sprite.
Rv::Sprite RoundedSprite() { return {"Rounded", {64.0f, 64.0f}, "Textures/Skyreach/Rounded", {24.0f, 24.0f, 24.0f, 24.0f}}; }
Rv::Sprite DiscSprite() { return {"Disc", {256.0f, 256.0f}, "Textures/Skyreach/Disc", {}}; }

Rv::Image& Face(Rv::GameObject& go, const Rv::Color& color, const Rv::Sprite& sprite, bool raycast) {
    Rv::Image* image = go.GetComponent<Rv::Image>();
    if (!image) image = go.AddComponent<Rv::Image>();
    image->sprite = sprite;
    // Without a border there is nothing to slice: the disc's empty border gives Simple, the
    // rounded sprite's 24s give Sliced.
    image->type = sprite.border == glm::vec4(0.0f) ? Rv::Image::Type::Simple : Rv::Image::Type::Sliced;
    image->color = color;
    image->raycastTarget = raycast;
    return *image;
}

}  // namespace

Rv::GameObject& PanelRoot(const std::string& name, Rv::GameObject& parent) {
    Rv::GameObject& go = Widgets::Stretched(name, parent);
    go.AddComponent<Rv::CanvasGroup>();
    go.AddComponent<AlphaUIElementAnimator>();
    go.SetActive(false);
    return go;
}

Rv::Image& RoundedFace(Rv::GameObject& go, const Rv::Color& color, bool raycast) {
    return Face(go, color, RoundedSprite(), raycast);
}

Rv::Image& DiscFace(Rv::GameObject& go, const Rv::Color& color, bool raycast) {
    return Face(go, color, DiscSprite(), raycast);
}

Rv::GameObject& Sheet(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position) {
    Rv::GameObject& go = Widgets::Rect(name, parent, size, position);
    RoundedFace(go, kSheetColor, true);  // touches on the sheet do not reach the scene below
    return go;
}

UIText& Label(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position, float fontSize,
              Rv::TextAnchor alignment, const Rv::Color& color) {
    UIText& text = Widgets::MakeText(name, parent, {fontSize, color, alignment});
    Widgets::Place(text.GetGameObject(), size, position);
    return text;
}

UIButton& ActionButton(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position,
                       const std::string& key) {
    UIButton& button = Widgets::LocalizedButton(name, parent, size, position, key);
    RoundedFace(button.GetGameObject(), kButtonColor, true);
    // The label is a child made along with the button, so it is looked up here to restyle it; a
    // button without one just keeps its new face.
    if (auto* label = button.GetGameObject().GetComponentInChildren<Rv::Text>()) {
        label->fontSize = 46.0f;
        label->color = kTextColor;
    }
    return button;
}

}  // namespace Tenvar::SciencePanels
