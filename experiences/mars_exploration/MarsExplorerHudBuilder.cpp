/*
 * Assembles the exploration's heads-up view in code, as a tree of game objects under one root.
 * Small local helpers wrap the shared widget functions with this view's colours and text style,
 * and the build function makes each part with them: graphics first, then the component that drives
 * them, its references filled in by the function passed to AddComponent. The view component comes
 * last, on the root itself, because it points at the parts made before it. Sibling order matters
 * too: the task panels precede the info dialog so that it lies over them.
 */
#include "experiences/mars_exploration/MarsExplorerHudBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "experiences/mars_exploration/ClickInteractionPanel.h"
#include "experiences/mars_exploration/DirectionMarker.h"
#include "experiences/mars_exploration/MarsExplorerDialogs.h"
#include "experiences/mars_exploration/MarsExplorerGameplayView.h"
#include "experiences/mars_exploration/VehicleControls.h"
#include "experiences/mars_exploration/panels/PhotoCapturePanel.h"
#include "experiences/mars_exploration/panels/PhotoCapturePanelBuilder.h"
#include "experiences/mars_exploration/panels/SendingDataPanel.h"
#include "experiences/mars_exploration/panels/SendingDataPanelBuilder.h"
#include "experiences/mars_exploration/panels/SoundRecorderPanel.h"
#include "experiences/mars_exploration/panels/SoundRecorderPanelBuilder.h"
#include "experiences/mars_exploration/panels/WeatherMeasurementPanel.h"
#include "experiences/mars_exploration/panels/WeatherMeasurementPanelBuilder.h"
#include "services/localization/LocalizationLabelType.h"
#include "ui/animators/PositionOffsetUiAnimation.h"
#include "ui/localization/LocalizationLabel.h"
#include "ui/widgets/HelpHandUIElement.h"
#include "ui/widgets/HudWidgets.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIProgressBar.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/WidgetFactory.h"

namespace Tenvar {
namespace {

using Names = MarsExplorerHudNames;
using Widgets::Rect;
using Widgets::Stretched;

using Widgets::DiscSprite;
using Widgets::RoundedSprite;
Rv::Sprite RingSprite() { return {"Ring", {256.0f, 256.0f}, "Textures/MarsExplorer/Ring", {}}; }
Rv::Sprite ArrowSprite() { return {"Arrow", {128.0f, 128.0f}, "Textures/MarsExplorer/Arrow", {}}; }
/// Opaque at the top, fading to nothing at the bottom.
Rv::Sprite ShadeSprite() { return {"Shade", {64.0f, 64.0f}, "Textures/MarsExplorer/Shade", {}}; }

constexpr Rv::Color kPanelColor{0.04f, 0.06f, 0.12f, 0.7f};
// Also fills the task progress bar, so a change here recolours both it and the rover's health bar.
constexpr Rv::Color kHealthColor{0.3f, 0.87f, 0.51f, 1.0f};
constexpr Rv::Color kEnergyColor{0.98f, 0.78f, 0.2f, 1.0f};
constexpr Rv::Color kTimerColor{0.98f, 0.52f, 0.14f, 1.0f};
constexpr Rv::Color kButtonColor{0.76f, 0.33f, 0.18f, 0.95f};
constexpr Rv::Color kTextColor{0.95f, 0.93f, 0.9f, 1.0f};
constexpr Rv::Color kStickColor{1.0f, 1.0f, 1.0f, 0.85f};

// Pointer input is off unless asked for, so decorations let touches through to what lies beneath.
// The ring of a stick, the height slider and the info dialog's backdrop pass true.
Rv::Image& Panel(Rv::GameObject& go, const Rv::Color& color, const Rv::Sprite& sprite = RoundedSprite(), bool raycast = false) {
    return Widgets::HudPanel(go, color, sprite, raycast);
}

UIText& Label(Rv::GameObject& go, float size, Rv::TextAnchor alignment = Rv::TextAnchor::MiddleCenter,
              LocalizationLabelType type = LocalizationLabelType::NONE, const std::string& text = "") {
    // The text ignores the pointer, so a label does not block a control under it.
    auto* t = go.AddComponent<Rv::Text>([&](Rv::Text& x) {
        x.text = text;
        x.fontSize = size;
        x.alignment = alignment;
        x.color = kTextColor;
        x.raycastTarget = false;
    });
    auto* ui = go.AddComponent<UIText>([&](UIText& u) { u.textComp = t; });
    // The localisation label is given the UIText, not the raw text, so it has to be added after
    // it. With NONE the object gets no such label, and its text is left to whoever holds the
    // returned reference.
    if (type != LocalizationLabelType::NONE)
        go.AddComponent<LocalizationLabel>([&](LocalizationLabel& l) {
            l.type = type;
            l.textComponent = ui;
        });
    return *ui;
}

/// A horizontal bar filling from the left, on a dark track, full at first.
UIProgressBar& Bar(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position, const Rv::Color& color) {
    return Widgets::HudBar(name, parent, size, position, kPanelColor, color, 1.0f);
}

/// A pulsing disc that moves by its offset and back each cycle.
HelpHandUIElement& Hand(const std::string& name, Rv::GameObject& parent, glm::vec2 position) {
    return Widgets::HudHelpHand(name, parent, position, 110.0f, 0.6f);
}

/// The round stick: a ring that takes the pointer and the knob that follows it.
JoystickUIElement& Joystick(const std::string& name, Rv::GameObject& parent, glm::vec2 position) {
    Rv::GameObject& go = Rect(name, parent, {380.0f, 380.0f}, position);
    Panel(go, {1.0f, 1.0f, 1.0f, 0.55f}, RingSprite(), true);
    Rv::GameObject& knob = Rect(name + "Knob", go, {150.0f, 150.0f}, {0.0f, 0.0f});
    // The knob takes no pointer input: a touch on it falls through to the ring, whose object
    // carries the stick component. As the ring's child it rests at (0, 0), the ring's centre.
    Panel(knob, kStickColor, DiscSprite());
    auto* handle = knob.AddComponent<SteeringHandle>();
    return *go.AddComponent<JoystickUIElement>([&](JoystickUIElement& j) { j._handle = handle; });
}

}  // namespace

// Positions are offsets from the parent's centre with y upwards, so on the 1920-high canvas the
// view's y runs from -960 at the bottom to 960 at the top. Rect takes the size first, then the
// position.
MarsExplorerGameplayView& AddMarsExplorerGameplayView(Rv::GameObject& root) {
    // A named local, so the scope stays open until the function returns and covers the panels
    // added by the other builders too.
    Rv::Runtime::BuildScope scope;

    // The information line across the top, over a shade that darkens the top of the view and fades
    // out below the line (a flat shade lay over the scene as a band).
    Rv::GameObject& infoObject = Stretched(Names::InfoLine, root);
    Rv::GameObject& shade = Rect("ExplorerInfoShade", infoObject, {1080.0f, 720.0f}, {0.0f, 960.0f});
    // The pivot on the top edge makes 960 the place of that edge, at the top of the canvas; the
    // shade's 720 units then reach down to y = 240.
    Rv::RectTransform::Of(shade).SetPivot({0.5f, 1.0f});
    Panel(shade, {0.02f, 0.03f, 0.07f, 0.6f}, ShadeSprite());
    Rv::GameObject& infoBand = Rect("ExplorerInfoBand", infoObject, {980.0f, 170.0f}, {0.0f, 640.0f});
    Panel(infoBand, kPanelColor);
    Rv::GameObject& infoTextObject = Rect(Names::InfoText, infoBand, {920.0f, 150.0f}, {0.0f, 0.0f});
    UIText& infoText = Label(infoTextObject, 40.0f);
    auto* infoAnchor = infoObject.AddComponent<UIAnimatedElement>();

    // The task's two bars under it.
    Rv::GameObject& barsObject = Rect(Names::TaskBars, root, {860.0f, 90.0f}, {0.0f, 500.0f});
    // The parent spans y from 455 to 545, just under the information band, which ends at 555.
    // Within it the progress bar takes 5 to 39 and the thinner timer -35 to -17, a gap of 22.
    UIProgressBar& countdown = Bar("ExplorerTaskProgress", barsObject, {860.0f, 34.0f}, {0.0f, 22.0f}, kHealthColor);
    UIProgressBar& timer = Bar("ExplorerTaskTimer", barsObject, {860.0f, 18.0f}, {0.0f, -26.0f}, kTimerColor);
    auto* bars = barsObject.AddComponent<UIAnimatedElement>();

    // The rover's panel: the stick low in the middle, its ring clear above the camera button (which
    // reaches 700 below the centre), the health bar over it, clear of the knob pushed to the top.
    Rv::GameObject& roverObject = Stretched(Names::RoverPanel, root);
    // The ring spans y from -670 to -290, 30 above the camera button. With the knob's centre on
    // the ring's upper edge the knob would reach -215, still below the health bar's lower edge at
    // -190.
    JoystickUIElement& roverStick = Joystick(Names::RoverJoystick, roverObject, {0.0f, -480.0f});
    UIProgressBar& health = Bar(Names::HealthBar, roverObject, {600.0f, 30.0f}, {0.0f, -175.0f}, kHealthColor);
    HelpHandUIElement& roverHand = Hand("RoverHelpHand", roverObject, {0.0f, -400.0f});
    auto* roverPanel = roverObject.AddComponent<RoverControlPanel>([&](RoverControlPanel& p) {
        p._helpHand = &roverHand;
        p._steeringUI = &roverStick;
        p._healthBar = &health;
    });

    // The helicopter's panel: the stick to the left, the height slider on the right, the battery.
    Rv::GameObject& heliObject = Stretched(Names::HelicopterPanel, root);
    JoystickUIElement& heliStick = Joystick(Names::HelicopterJoystick, heliObject, {-170.0f, -480.0f});
    // The stick's ring ends at x = 20 and this track starts at 325. The handle is 150 wide on a
    // track of 110, so it overhangs by 20 on each side and starts at 305.
    Rv::GameObject& sliderObject = Rect(Names::HeightSlider, heliObject, {110.0f, 560.0f}, {380.0f, -480.0f});
    Panel(sliderObject, kPanelColor, RoundedSprite(), true);
    Rv::GameObject& fill = Stretched("HelicopterHeightFill", sliderObject);
    Panel(fill, {0.55f, 0.8f, 1.0f, 0.8f});
    Rv::GameObject& handleArea = Stretched("HelicopterHeightHandleArea", sliderObject);
    Rv::GameObject& handle = Rect("HelicopterHeightHandle", handleArea, {150.0f, 70.0f}, {0.0f, 0.0f});
    Panel(handle, kTextColor);
    auto* slider = sliderObject.AddComponent<Rv::Slider>([&](Rv::Slider& s) {
        s.fillRect = &Rv::RectTransform::Of(fill);
        s.handleRect = &Rv::RectTransform::Of(handle);
        s.direction = Rv::Slider::Direction::BottomToTop;
    });
    UIProgressBar& energy = Bar(Names::EnergyBar, heliObject, {600.0f, 30.0f}, {-170.0f, -175.0f}, kEnergyColor);
    HelpHandUIElement& heliHand = Hand("HelicopterHelpHand", heliObject, {-170.0f, -400.0f});
    HelpHandUIElement& heightHand = Hand("HelicopterHeightHelpHand", heliObject, {380.0f, -700.0f});
    auto* heliPanel = heliObject.AddComponent<HelicopterControlPanel>([&](HelicopterControlPanel& p) {
        p._helpHand = &heliHand;
        p._helpHandHeight = &heightHand;
        p._steeringUI = &heliStick;
        p._heightControl = slider;
        p._energyBar = &energy;
    });

    // The tap task's panel: its title and tip under the information line, and the help disc that
    // sits on the object to tap.
    Rv::GameObject& tapObject = Stretched(Names::TapPanel, root);
    // Spans y from 220 to 440, clear of the task bars' lower edge at 455. The title and the tip
    // meet 10 above the sheet's centre without overlapping.
    Rv::GameObject& tapSheet = Rect("ExplorerTapSheet", tapObject, {900.0f, 220.0f}, {0.0f, 330.0f});
    Panel(tapSheet, kPanelColor);
    UIText& tapTitle = Label(Rect(Names::TapTitle, tapSheet, {840.0f, 80.0f}, {0.0f, 50.0f}), 48.0f);
    UIText& tapTip = Label(Rect(Names::TapTip, tapSheet, {840.0f, 110.0f}, {0.0f, -45.0f}), 38.0f);
    // A child of the full-screen panel and not of the sheet, so its position is measured across
    // the whole view.
    HelpHandUIElement& tapHand = Hand(Names::TapHelpHand, tapObject, {0.0f, 0.0f});
    auto* tapPanel = tapObject.AddComponent<ClickInteractionPanel>([&](ClickInteractionPanel& c) {
        c._titleText = &tapTitle;
        c._tipText = &tapTip;
        c._helpHand = &tapHand;
    });

    // The arrow beside the vehicle, pointing down before the marker turns it towards the target.
    Rv::GameObject& markerObject = Rect(Names::DirectionMarker, root, {120.0f, 120.0f}, {0.0f, 0.0f});
    Rv::GameObject& arrow = Rect("DirectionMarkerArrow", markerObject, {120.0f, 120.0f}, {0.0f, 0.0f});
    Panel(arrow, {0.3f, 0.87f, 0.51f, 0.95f}, ArrowSprite());
    auto* arrowElement = arrow.AddComponent<UIAnimatedElement>();
    auto* marker = markerObject.AddComponent<DirectionMarker>([&](DirectionMarker& m) {
        m._graphic = arrowElement;
        m._animationSpeed = 1.0f;
    });

    // The science tasks' panels, under the dialogs.
    SoundRecorderPanel& soundPanel = AddSoundRecorderPanel(root);
    PhotoCapturePanel& photoPanel = AddPhotoCapturePanel(root);
    WeatherMeasurementPanel& weatherPanel = AddWeatherMeasurementPanel(root);
    SendingDataPanel& sendingPanel = AddSendingDataPanel(root);

    // The info dialog in the middle, with its continue button.
    Rv::GameObject& warningObject = Stretched(Names::WarningPanel, root);
    // The full-screen backdrop takes the pointer, so while the dialog is shown, touches outside
    // the sheet do not reach the sticks and panels beneath.
    Panel(warningObject, {0.0f, 0.02f, 0.06f, 0.55f}, RoundedSprite(), true);
    Rv::GameObject& sheet = Rect("ExplorerWarningSheet", warningObject, {920.0f, 760.0f}, {0.0f, 40.0f});
    Panel(sheet, {0.075f, 0.114f, 0.22f, 0.96f});
    // Measured from the sheet's centre, the text spans y from -180 to 340 and the button -345 to
    // -195, so 15 units keep them apart.
    Rv::GameObject& warningTextObject = Rect(Names::WarningText, sheet, {820.0f, 520.0f}, {0.0f, 80.0f});
    UIText& warningText = Label(warningTextObject, 42.0f);
    UIButton& continueButton =
        Widgets::LocalizedButton(Names::ContinueButton, sheet, {460.0f, 150.0f}, {0.0f, -270.0f}, "CONTINUE");
    // The shared button's look is replaced here. Slicing keeps the rounded corners in shape at 460
    // by 150. If the image or the caption is not found, that part keeps its look.
    if (auto* image = continueButton.GetGameObject().GetComponent<Rv::Image>()) {
        image->sprite = RoundedSprite();
        image->type = Rv::Image::Type::Sliced;
        image->color = kButtonColor;
    }
    if (auto* label = continueButton.GetGameObject().GetComponentInChildren<Rv::Text>()) {
        label->fontSize = 46.0f;
        label->color = kTextColor;
    }
    auto* warning = warningObject.AddComponent<ExplorerWarningPanel>([&](ExplorerWarningPanel& w) {
        w._messageText = &warningText;
        w._continueButton = &continueButton;
    });

    return *root.AddComponent<MarsExplorerGameplayView>([&](MarsExplorerGameplayView& v) {
        v._progressBarsAnchor = bars;
        v._timerBar = &timer;
        v._countdownBar = &countdown;
        v._warningPanel = warning;
        v._directionMarker = marker;
        v._infoMessage = &infoText;
        // The background the view gets is the shade, not the band behind the text.
        v._infoMessageBackground = &Rv::RectTransform::Of(shade);
        v._infoMessageAnchor = infoAnchor;
        v._roverControlPanel = roverPanel;
        v._helicopterControlPanel = heliPanel;
        v._soundRecorderPanel = &soundPanel;
        v._photoCapturePanel = &photoPanel;
        v._weatherMeasurementPanel = &weatherPanel;
        v._sendingDataPanel = &sendingPanel;
        v._clickInteractionPanel = tapPanel;
    });
}

}  // namespace Tenvar
