/*
 * Creates the objects of the orbit HUD in code and wires them to a SkyreachGameplayView.
 * BuildSkyreachGameplayView makes a stretched child of the canvas and passes it to
 * AddSkyreachGameplayView, which adds the buttons, the burn hint and the fuel gauge, and the view
 * component last. Style and Caption set the look the pieces share.
 */
#include "experiences/orbit/SkyreachHudBuilder.h"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "experiences/orbit/OrbitWorld.h"
#include "experiences/orbit/SkyreachGameplayView.h"
#include "ui/localization/LocalizationLabel.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/WidgetFactory.h"
#include "ui/widgets/UIImage.h"
#include "ui/widgets/UIText.h"

namespace Tenvar {
namespace {

using Names = SkyreachHudNames;

using Widgets::Stretched;

// Shapes drawn white and tinted by each image; made by scripts/make_orbit_sprites.py.
Rv::Sprite DiscSprite() { return {"Disc", {256.0f, 256.0f}, "Textures/Skyreach/Disc", {}}; }
// The four 24 unit borders keep the corners unstretched when the image is sliced: of the 64 units
// across, 64 - 24 - 24 = 16 in the middle stretch to fit.
Rv::Sprite RoundedSprite() { return {"Rounded", {64.0f, 64.0f}, "Textures/Skyreach/Rounded", {24.0f, 24.0f, 24.0f, 24.0f}}; }

constexpr Rv::Color kEngineColor{0.98f, 0.52f, 0.14f, 1.0f};
constexpr Rv::Color kSeparationColor{0.2f, 0.46f, 0.86f, 0.92f};
constexpr Rv::Color kPanelColor{0.04f, 0.06f, 0.12f, 0.6f};
constexpr Rv::Color kFuelColor{0.3f, 0.87f, 0.51f, 1.0f};

// Gives a text button its shape, colour and a bold label of the given size.
void Style(UIButton& button, const Rv::Sprite& sprite, Rv::Image::Type type, const Rv::Color& color, float fontSize) {
    // The image is looked for on the button itself, the label on it or below it; a part that is
    // missing is left out without an error.
    Rv::GameObject& go = button.GetGameObject();
    if (auto* image = go.GetComponent<Rv::Image>()) {
        image->sprite = sprite;
        image->type = type;
        image->color = color;
    }
    if (auto* label = go.GetComponentInChildren<Rv::Text>()) {
        label->fontSize = fontSize;
        label->fontStyle = Rv::FontStyle::Bold;
        label->color = Rv::ColorWhite;
    }
}

Rv::Text& Caption(const char* name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position, const char* text,
                  float fontSize, Rv::TextAnchor alignment) {
    Rv::GameObject& go = Widgets::Rect(name, parent, size, position);
    return *go.AddComponent<Rv::Text>([&](Rv::Text& t) {
        t.text = text;
        t.fontSize = fontSize;
        t.fontStyle = Rv::FontStyle::Bold;
        t.alignment = alignment;
        t.color = {0.85f, 0.92f, 1.0f, 0.95f};
        // Captions must not catch touches meant for the controls.
        t.raycastTarget = false;
    });
}

std::string BurnSeconds() {
    // One decimal is kept, so 2.34 would read "2.3". snprintf cuts the text to the 16 byte buffer,
    // ending zero included.
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(OrbitWorldData::SuggestedBurn));
    return text;
}

}  // namespace

SkyreachGameplayView& BuildSkyreachGameplayView(Rv::GameObject& canvas) {
    Rv::Runtime::BuildScope scope;
    return AddSkyreachGameplayView(Stretched(Names::View, canvas));
}

SkyreachGameplayView& AddSkyreachGameplayView(Rv::GameObject& root) {
    Rv::Runtime::BuildScope scope;

    // Held to burn: a round orange button under the right thumb.
    UIButton& engine = Widgets::LocalizedButton(Names::EngineButton, root, {280.0f, 280.0f}, {330.0f, -720.0f}, "ENGINE");
    // The disc is drawn whole on a square 280 by 280 rectangle, which keeps it round.
    Style(engine, DiscSprite(), Rv::Image::Type::Simple, kEngineColor, 44.0f);
    UIButton& separation =
        Widgets::LocalizedButton(Names::SeparationButton, root, {280.0f, 160.0f}, {-330.0f, -720.0f}, "SEPARATE");
    // Sliced because the button is 280 by 160 while the sprite is square: plain stretching would
    // distort the rounded corners.
    Style(separation, RoundedSprite(), Rv::Image::Type::Sliced, kSeparationColor, 40.0f);

    // How long to burn at the marked departure point, above the engine button.
    Rv::Text& burnHint = Caption(Names::BurnHint, root, {280.0f, 60.0f}, {330.0f, -540.0f},
                                 (BurnSeconds() + " s").c_str(), 34.0f, Rv::TextAnchor::MiddleCenter);
    Widgets::Localize(burnHint.GetGameObject(), "BURN_SECONDS", false);
    // Must follow Localize, since Caption adds only a Text and the label fetched here has to exist
    // already. The number is the label's argument, kept apart from the "BURN_SECONDS" key.
    burnHint.GetGameObject().GetComponent<LocalizationLabel>()->argument = BurnSeconds();

    // The fuel gauge at the top, between the experience's corner buttons, captioned.
    Rv::GameObject& fuelBar = Widgets::Rect(Names::FuelBar, root, {400.0f, 40.0f}, {0.0f, 800.0f});
    fuelBar.AddComponent<Rv::Image>([](Rv::Image& i) {
        i.sprite = RoundedSprite();
        i.type = Rv::Image::Type::Sliced;
        i.color = kPanelColor;
    });
    // A child of the bar, so its offset of 48 is relative to the bar and it moves along with it.
    Rv::Text& fuelCaption =
        Caption("FuelCaption", fuelBar, {400.0f, 44.0f}, {0.0f, 48.0f}, "FUEL", 30.0f, Rv::TextAnchor::MiddleCenter);
    Widgets::Localize(fuelCaption.GetGameObject(), "FUEL", true);
    Rv::GameObject& fuelFill = Stretched(Names::FuelFill, fuelBar);
    auto* fuelImage = fuelFill.AddComponent<Rv::Image>([](Rv::Image& i) {
        i.color = kFuelColor;
        // The filled type lets the view's SetFillAmount show part of the width: a fuel level of
        // 0.25 covers 100 of the bar's 400 units.
        i.type = Rv::Image::Type::Filled;
        i.fillMethod = Rv::Image::FillMethod::Horizontal;
        i.fillOrigin = 0;
    });

    // Added after the controls because it takes references to them; its Initialize then subscribes
    // to the two buttons.
    return *root.AddComponent<SkyreachGameplayView>([&](SkyreachGameplayView& v) {
        v._accelBtn = &engine;
        v._seperationBtn = &separation;
        v._fuelIndicator = fuelImage;
    });
}

}  // namespace Tenvar
