/*
 * Builds the landing's whole on-screen interface in code and wires it to the gameplay view. Small
 * helpers make labels, bars, buttons and the common root of an interaction panel.
 * AddMarsLandingGameplayView uses them to lay out the tip, the choice list, seven interaction
 * panels and the launch button under one root object. The view component comes last and receives
 * pointers to all of these. Positions are offsets from the centre of the parent, with negative y
 * below it.
 */
#include "experiences/mars_landing/MarsLandingHudBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "experiences/mars_landing/InteractionPanels.h"
#include "experiences/mars_landing/MarsLandingGameplayView.h"
#include "services/localization/LocalizationLabelType.h"
#include "ui/animators/PositionOffsetUiAnimation.h"
#include "ui/localization/LocalizationLabel.h"
#include "ui/widgets/HelpHandUIElement.h"
#include "ui/widgets/HudWidgets.h"
#include "ui/widgets/SpotsListPanel.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIImage.h"
#include "ui/widgets/UIProgressBar.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/UIToggleButton.h"
#include "ui/widgets/WidgetFactory.h"

namespace Tenvar {
namespace {

using Names = MarsLandingHudNames;
using Widgets::Rect;
using Widgets::Stretched;

using Widgets::DiscSprite;
using Widgets::RoundedSprite;

constexpr Rv::Color kPanelColor{0.04f, 0.06f, 0.12f, 0.65f};
constexpr Rv::Color kProgressColor{0.3f, 0.87f, 0.51f, 1.0f};
constexpr Rv::Color kCountdownColor{0.98f, 0.52f, 0.14f, 1.0f};
constexpr Rv::Color kButtonColor{0.76f, 0.33f, 0.18f, 0.95f};
// The green of kProgressColor at 0.45 alpha, so a bar or track underneath stays visible.
constexpr Rv::Color kBandColor{0.3f, 0.87f, 0.51f, 0.45f};
constexpr Rv::Color kTextColor{0.95f, 0.93f, 0.9f, 1.0f};
// Where the aim point sits: 35 % up the screen.
constexpr float kAimY = 0.35f * 1920.0f - 960.0f;

Rv::Image& Panel(Rv::GameObject& go, const Rv::Color& color, const Rv::Sprite& sprite = RoundedSprite()) {
    return Widgets::HudPanel(go, color, sprite);
}

// Leaving `type` at NONE adds no localization, which suits texts that code fills in later; with a
// type, `text` is only the starting content.
Rv::Text& Label(Rv::GameObject& go, const std::string& text, float size, LocalizationLabelType type = LocalizationLabelType::NONE) {
    auto* t = go.AddComponent<Rv::Text>([&](Rv::Text& x) {
        x.text = text;
        x.fontSize = size;
        x.fontStyle = Rv::FontStyle::Bold;
        x.alignment = Rv::TextAnchor::MiddleCenter;
        x.color = kTextColor;
        // Text must not catch touches, or it would take them from the button or row beneath it.
        x.raycastTarget = false;
    });
    auto* ui = go.AddComponent<UIText>();
    if (type != LocalizationLabelType::NONE)
        go.AddComponent<LocalizationLabel>([&](LocalizationLabel& l) {
            l.type = type;
            l.textComponent = ui;
        });
    return *t;
}

/// A horizontal bar filling from the left, on a dark track.
UIProgressBar& Bar(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position,
                   const Rv::Color& color) {
    return Widgets::HudBar(name, parent, size, position, kPanelColor, color);
}

UIButton& Button(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position,
                 const std::string& text, LocalizationLabelType type = LocalizationLabelType::NONE) {
    // Takes the shared text button and restyles it, so its press handling stays the common one.
    UIButton& b = Widgets::TextButton(name, parent, size, position, text);
    Rv::GameObject& go = b.GetGameObject();
    if (auto* image = go.GetComponent<Rv::Image>()) {
        image->sprite = RoundedSprite();
        // Slicing keeps the rounded corners undistorted when the sprite is stretched to the
        // button's size.
        image->type = Rv::Image::Type::Sliced;
        image->color = kButtonColor;
    }
    // Panels are built hidden: their buttons' labels are found among inactive objects too.
    if (auto* label = go.GetComponentInChildren<Rv::Text>(true)) {
        label->fontSize = 44.0f;
        label->fontStyle = Rv::FontStyle::Bold;
        label->color = kTextColor;
        if (type != LocalizationLabelType::NONE)
            label->GetGameObject().AddComponent<LocalizationLabel>([&](LocalizationLabel& l) {
                l.type = type;
                l.textComponent = label->GetGameObject().GetComponent<UIText>();
            });
    }
    return b;
}

/// A pulsing hand (a disc) that moves by its offset and back each cycle.
HelpHandUIElement& Hand(Rv::GameObject& parent, glm::vec2 position) { return Widgets::HudHelpHand("HelpHand", parent, position, 120.0f, 0.8f); }

// Makes a full-size panel object with its countdown bar and adds the panel component `T`. The
// result comes back in three parts: the component as return value, the bar in `countdown` and the
// object in `out`, which is the parent for the panel's other widgets.
template <class T>
T& PanelRoot(const char* name, Rv::GameObject& root, Rv::Ref<UIProgressBar>& countdown, Rv::GameObject*& out) {
    Rv::GameObject& go = Stretched(name, root);
    out = &go;
    // At y -330 and 18 high, the bar ends at -339. The progress bars at -385 are 40 high and begin
    // at -365, which leaves a gap of 26.
    UIProgressBar& bar = Bar(std::string(name) + "TimeLeft", go, {800.0f, 18.0f}, {0.0f, -330.0f}, kCountdownColor);
    countdown = &bar;
    return *go.AddComponent<T>([&](T& p) { p._failCountdown = countdown; });
}

}  // namespace

MarsLandingGameplayView& AddMarsLandingGameplayView(Rv::GameObject& root) {
    // A named local, so the scope spans the building of the whole tree and closes on return.
    Rv::Runtime::BuildScope scope;
    // `go` and `countdown` are reused by each PanelRoot call below. A panel's widgets must
    // therefore be added before the next call, or they would land in the wrong panel.
    Rv::GameObject* go = nullptr;
    Rv::Ref<UIProgressBar> countdown;

    // The tip of the waiting phase, across the top.
    Rv::GameObject& tipObject = Rect(Names::Tip, root, {960.0f, 230.0f}, {0.0f, 640.0f});
    Panel(tipObject, kPanelColor);
    Rv::GameObject& tipText = Rect("LandingTipText", tipObject, {900.0f, 210.0f}, {0.0f, 0.0f});
    Label(tipText, "", 40.0f);
    // This UIText sits on the framed object but writes to the child's text. It is the one handed
    // to the view, not the one Label added to the child.
    auto* tip = tipObject.AddComponent<UIText>([&](UIText& t) { t.textComp = tipText.GetComponent<Rv::Text>(); });

    // The landing choice in the middle.
    Rv::GameObject& list = Rect(Names::ModelsList, root, {880.0f, 560.0f}, {0.0f, 0.0f});
    Panel(list, kPanelColor);
    Rv::GameObject& title = Rect("LandingChoiceTitle", list, {820.0f, 120.0f}, {0.0f, 190.0f});
    Label(title, "Choose a landing", 48.0f, LocalizationLabelType::CHOOSE_LANDING);
    std::vector<Rv::Ref<UIToggleButton>> items;
    // The order must match the titles passed in ShowModelsListPanel, Perseverance first. Rows are
    // 150 high, so they span 105 to -45 and -75 to -225, with 30 between them.
    for (const auto& [name, y] : {std::pair{Names::PerseveranceItem, 30.0f}, std::pair{Names::OpportunityItem, -150.0f}}) {
        Rv::GameObject& item = Rect(name, list, {800.0f, 150.0f}, {0.0f, y});
        // The row has to accept raycasts to be tapped, since its label does not.
        Panel(item, kButtonColor).raycastTarget = true;
        auto* toggle = item.AddComponent<UIToggleButton>();
        item.AddComponent<UIImage>();
        Rv::GameObject& label = Stretched(std::string(name) + "Label", item);
        // Left empty because the titles are supplied when the view shows the list.
        Label(label, "", 42.0f);
        items.emplace_back(toggle);
    }
    auto* models = list.AddComponent<SpotsListPanel>([&](SpotsListPanel& p) { p._buttons = items; });

    // Swipes: one bar per direction in the same place, only the phase's shown.
    auto& swipe = PanelRoot<SwipeInteractionPanel>(Names::SwipePanel, root, countdown, go);
    // Each pair holds the address of a panel field, so assigning through `bar` fills the field
    // itself and not a copy. The four bars occupy the same rectangle.
    for (auto [bar, name] : {std::pair{&swipe._progressLeft, "ProgressLeft"}, std::pair{&swipe._progressRight, "ProgressRight"},
                             std::pair{&swipe._progressUp, "ProgressUp"}, std::pair{&swipe._progressDown, "ProgressDown"}})
        *bar = &Bar(name, *go, {800.0f, 40.0f}, {0.0f, -385.0f}, kProgressColor);
    swipe._helpHand = &Hand(*go, {0.0f, -100.0f});

    // The horizon: a marker on a level track, pushed by two buttons.
    auto& horizon = PanelRoot<HorizonSetupInteractionPanel>(Names::HorizonPanel, root, countdown, go);
    horizon._progress = &Bar("HorizonProgress", *go, {800.0f, 40.0f}, {0.0f, -385.0f}, kProgressColor);
    Rv::GameObject& track = Rect("HorizonTrack", *go, {760.0f, 12.0f}, {0.0f, -230.0f});
    Panel(track, {1.0f, 1.0f, 1.0f, 0.5f});
    // The level zone is 140 wide, so it reaches 70 to either side of the track's centre.
    Rv::GameObject& level = Rect("HorizonLevel", track, {140.0f, 60.0f}, {0.0f, 0.0f});
    Panel(level, kBandColor);
    // The track reaches 380 to each side, so 350 places the marker near its right end, well
    // outside the level zone.
    Rv::GameObject& pivot = Rect("HorizonPivot", track, {40.0f, 90.0f}, {350.0f, 0.0f});
    Panel(pivot, kCountdownColor);
    horizon._pivot = &pivot;
    // The two buttons span -460 to -200 and 200 to 460, leaving the middle free.
    horizon._leftButton = &Button(Names::HorizonLeft, *go, {260.0f, 180.0f}, {-330.0f, -560.0f}, "<");
    horizon._rightButton = &Button(Names::HorizonRight, *go, {260.0f, 180.0f}, {330.0f, -560.0f}, ">");

    // Aiming: a ring where the aim point is.
    auto& aim = PanelRoot<FocusOnTransformInteractionPanel>(Names::AimPanel, root, countdown, go);
    aim._progress = &Bar("AimProgress", *go, {800.0f, 40.0f}, {0.0f, -385.0f}, kProgressColor);
    // kAimY works out as 0.35 * 1920 - 960 = -288, a little below the centre of a 1920-high
    // layout.
    Rv::GameObject& ring = Rect("AimMark", *go, {150.0f, 150.0f}, {0.0f, kAimY});
    Panel(ring, {1.0f, 1.0f, 1.0f, 0.55f}, DiscSprite());
    aim._pivot = &ring;

    // Has no button or helping hand of its own, just the two bars.
    auto& tap = PanelRoot<TapInteractionPanel>(Names::TapPanel, root, countdown, go);
    tap._progress = &Bar("TapProgress", *go, {800.0f, 40.0f}, {0.0f, -385.0f}, kProgressColor);

    auto& hold = PanelRoot<TapAndHoldInteractionPanel>(Names::HoldPanel, root, countdown, go);
    hold._progress = &Bar("HoldProgress", *go, {800.0f, 40.0f}, {0.0f, -385.0f}, kProgressColor);
    hold._holdButton = &Button(Names::HoldButton, *go, {360.0f, 200.0f}, {0.0f, -560.0f}, "Hold", LocalizationLabelType::HOLD);
    // Placed at the button's own position and created after it, so the hand appears over what
    // should be held.
    hold._helpHand = &Hand(*go, {0.0f, -560.0f});

    // The engine: a vertical thrust gauge with the band to keep it in, and the thrust button.
    auto& engine = PanelRoot<EngineSetupInteractionPanel>(Names::EnginePanel, root, countdown, go);
    engine._progress = &Bar("EngineProgress", *go, {800.0f, 40.0f}, {0.0f, -385.0f}, kProgressColor);
    Rv::GameObject& gauge = Rect("ThrustGauge", *go, {70.0f, 460.0f}, {430.0f, 0.0f});
    // Built lying down as 460 by 70 and then turned by 90 degrees, which makes it fit the 70 by
    // 460 gauge. The turn also changes the fill from left-to-right into bottom-to-top.
    UIProgressBar& thrust = Bar("ThrustBar", gauge, {460.0f, 70.0f}, {0.0f, 0.0f}, kCountdownColor);
    thrust.GetTransform().SetLocalRotation(Rv::Euler(0.0f, 0.0f, 90.0f));
    engine._thrust = &thrust;
    // Created after the thrust bar so that it is drawn on top of it. It covers the whole gauge at
    // first, and the panel receives it as its range image.
    Rv::GameObject& band = Stretched("ThrustBand", gauge);
    Panel(band, kBandColor);
    engine._rangeImage = &band;
    engine._thrustButton = &Button(Names::ThrustButton, *go, {360.0f, 200.0f}, {0.0f, -560.0f}, "Hold", LocalizationLabelType::HOLD);

    // Powering up: a vertical slider pushed up.
    auto& power = PanelRoot<PowerUpInteractionPanel>(Names::PowerUpPanel, root, countdown, go);
    power._progress = &Bar("PowerUpProgress", *go, {800.0f, 40.0f}, {0.0f, -385.0f}, kProgressColor);
    Rv::GameObject& sliderObject = Rect(Names::PowerUpSlider, *go, {120.0f, 520.0f}, {420.0f, 0.0f});
    // The slider's background takes the touches, so dragging can begin anywhere on it and not just
    // on the handle.
    Panel(sliderObject, kPanelColor).raycastTarget = true;
    Rv::GameObject& fill = Stretched("PowerUpSliderFill", sliderObject);
    Panel(fill, kCountdownColor);
    // Carries no image; it is only the space in which the handle is placed.
    Rv::GameObject& handleArea = Stretched("PowerUpSliderHandleArea", sliderObject);
    Rv::GameObject& handle = Rect("PowerUpSliderHandle", handleArea, {150.0f, 80.0f}, {0.0f, 0.0f});
    Panel(handle, kTextColor);
    // Fill and handle are created beforehand because the slider needs their rectangles when it is
    // set up.
    power._slider = sliderObject.AddComponent<Rv::Slider>([&](Rv::Slider& s) {
        s.fillRect = &Rv::RectTransform::Of(fill);
        s.handleRect = &Rv::RectTransform::Of(handle);
        s.direction = Rv::Slider::Direction::BottomToTop;
    });
    // Shares the slider's x of 420. The slider reaches down to -260, so the hand starts 30 above
    // its lower end, where the push begins.
    power._helpHand = &Hand(*go, {420.0f, -230.0f});

    // Uses the same spot as the hold and thrust buttons. They do not compete for it, because the
    // view shows no panel in phases that use the launch button.
    UIButton& launch = Button(Names::LaunchButton, root, {400.0f, 200.0f}, {0.0f, -560.0f}, "Launch", LocalizationLabelType::LAUNCH);

    // Added last, when all widgets exist. A field forgotten here raises no error: the view tests
    // its widgets for null and simply shows nothing for the missing one.
    return *root.AddComponent<MarsLandingGameplayView>([&](MarsLandingGameplayView& v) {
        v._launchButton = &launch;
        v._interactionTaskInfo = tip;
        v._modelsListPanel = models;
        v._swipeInteractionPanel = &swipe;
        v._horizonSetupInteractionPanel = &horizon;
        v._focusOnTransformInteractionPanel = &aim;
        v._tapInteractionPanel = &tap;
        v._tapAndHoldInteractionPanel = &hold;
        v._engineSetupInteractionPanel = &engine;
        v._powerUpInteractionPanel = &power;
    });
}

}  // namespace Tenvar
