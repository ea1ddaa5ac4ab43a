/*
 * Builds the screens of both rovers overviews in code: widgets first, then the view component that
 * receives pointers to them, then the subscriptions between them. On the AR screen the controls
 * look up the current level when they are used and pass their input to it or to its active
 * vehicle. The flat screen wires its rover choices here, while its view subscribes to the close
 * and AR buttons itself. The label tables, the Enable tables and the button indexes share one
 * vehicle order, so a change to one has to be made in the others.
 */
#include "experiences/rovers_overview/RoversOverviewHudBuilder.h"

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Strings.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "experiences/mars_exploration/HelicopterController.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/mars_exploration/RoverMovement.h"
#include "experiences/mars_exploration/VehicleControls.h"
#include "experiences/rovers_overview/ARMarsRoversOverviewFlatLevelController.h"
#include "experiences/rovers_overview/ARMarsRoversOverviewLevelController.h"
#include "experiences/rovers_overview/RoversOverviewFlatGameplayView.h"
#include "experiences/rovers_overview/RoversOverviewGameplayView.h"
#include "experiences/rovers_overview/RoversOverviewView.h"
#include "experiences/rovers_overview/RoversOverviewWorld.h"
#include "ui/widgets/HelpHandUIElement.h"
#include "ui/widgets/HudWidgets.h"
#include "ui/widgets/SpotsListPanel.h"
#include "ui/widgets/SpotsNavigationBuilder.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UINavigationBar.h"
#include "ui/widgets/UISpotsNavigation.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/UIToggleButton.h"
#include "ui/widgets/UIToggleGroup.h"
#include "ui/widgets/UiPalette.h"
#include "ui/widgets/WidgetFactory.h"

namespace Tenvar {
namespace {

namespace Palette = Redvale::Palette;
using Names = RoversOverviewHudNames;
using Widgets::HudPanel;
using Widgets::Rect;
using Widgets::Stretched;

constexpr Rv::Color kPanelColor{0.031f, 0.055f, 0.125f, 0.82f};
constexpr Rv::Color kStickColor{0.3f, 0.87f, 0.51f, 0.95f};
// Shared by the joystick and its help hand, so that moving the one moves the other.
constexpr glm::vec2 kJoystickAt{-250.0f, -560.0f};
// Localization keys in vehicle order. The last is a hotspot title that serves as the helicopter's
// label; the flat screen uses the first three.
const char* const kRoverKeys[4] = {"PERSEVERANCE_AND_CURIOSITY", "OPPORTUNITY_AND_SPIRIT", "SOJOURNER", "ROVER_HOTSPOT_TITLE_PERSEVERANCE_12"};
// Same order as the keys above; these names become part of hotspot title keys and object names.
const char* const kTypeNames[4] = {"PERSEVERANCE", "OPPORTUNITY", "SOJOURNER", "INGENUITY"};

Rv::Sprite RingSprite() { return {"Ring", {256.0f, 256.0f}, "Textures/MarsExplorer/Ring", {}}; }

/// A text line: touches pass through it.
UIText& Line(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position, float fontSize, bool bold,
             const Rv::Color& color, Rv::TextAnchor alignment = Rv::TextAnchor::MiddleCenter) {
    return Widgets::FittedLine(name, parent, size, position,
                               {fontSize, color, alignment, bold ? Rv::FontStyle::Bold : Rv::FontStyle::Normal});
}

UIButton& Button(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position, const std::string& key,
                 const Rv::Color& face = Palette::kRaised) {
    UIButton& b = Widgets::LocalizedButton(name, parent, size, position, key);
    // The button's look is changed only if it has an image. Slicing keeps the rounded corners in
    // shape when the sprite is stretched to a wide button.
    if (auto* image = b.GetGameObject().GetComponent<Rv::Image>()) {
        image->sprite = Widgets::RoundedSprite();
        image->type = Rv::Image::Type::Sliced;
        image->color = face;
    }
    return b;
}

/// A choice labelled by the localized `key`.
UIToggleButton& Choice(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position, const std::string& key,
                       float fontSize = 38.0f) {
    UIToggleButton& t = Widgets::MakeChoiceToggle(name, parent, size, position, fontSize);
    // The label is looked up as a child named after the toggle, so "X" needs a child "XLabel".
    // Without one the toggle is returned with no localized text.
    if (Rv::Transform* label = t.GetGameObject().GetTransform().Find(name + "Label")) Widgets::Localize(label->GetGameObject(), key);
    return t;
}

/// A bar of choices of which one is selected at a time.
UINavigationBar& Bar(Rv::GameObject& go, const std::vector<Rv::Ref<UIToggleButton>>& buttons) {
    // The group ties the buttons together so that selecting one can release the others. The
    // references must not be empty, as they are used here without a test.
    auto* group = go.AddComponent<UIToggleGroup>();
    for (const Rv::Ref<UIToggleButton>& b : buttons) b->SetGroup(group);
    return *go.AddComponent<UINavigationBar>([&](UINavigationBar& bar) {
        bar._buttons = buttons;
        bar._group = group;
        // The first button is the default selection; an empty bar has none.
        if (!buttons.empty()) bar._defaultSelectedButton = buttons.front();
    });
}

JoystickUIElement& Joystick(Rv::GameObject& parent) {
    Rv::GameObject& go = Rect(Names::Joystick, parent, {380.0f, 380.0f}, kJoystickAt);
    HudPanel(go, {1.0f, 1.0f, 1.0f, 0.55f}, RingSprite(), true);
    // The knob is a child of the ring and starts at its centre: a 150 wide disc within a 380 wide
    // ring.
    Rv::GameObject& knob = Rect(std::string(Names::Joystick) + "Knob", go, {150.0f, 150.0f}, {0.0f, 0.0f});
    HudPanel(knob, kStickColor, Widgets::DiscSprite());
    auto* handle = knob.AddComponent<SteeringHandle>();
    return *go.AddComponent<JoystickUIElement>([&](JoystickUIElement& j) { j._handle = handle; });
}

Rv::Slider& HeightSlider(Rv::GameObject& parent) {
    Rv::GameObject& go = Rect(Names::HeightSlider, parent, {110.0f, 560.0f}, {380.0f, -480.0f});
    HudPanel(go, kPanelColor, Widgets::RoundedSprite(), true);
    Rv::GameObject& fill = Stretched("RoversHeightFill", go);
    HudPanel(fill, {0.55f, 0.8f, 1.0f, 0.8f});
    // The handle gets a stretched area of its own beside the fill, so the two rectangles the
    // slider moves don't affect each other.
    Rv::GameObject& area = Stretched("RoversHeightHandleArea", go);
    Rv::GameObject& handle = Rect("RoversHeightHandle", area, {150.0f, 70.0f}, {0.0f, 0.0f});
    HudPanel(handle, Palette::kText);
    return *go.AddComponent<Rv::Slider>([&](Rv::Slider& s) {
        s.fillRect = &Rv::RectTransform::Of(fill);
        s.handleRect = &Rv::RectTransform::Of(handle);
        // Upwards is more, to match the height that the value stands for.
        s.direction = Rv::Slider::Direction::BottomToTop;
    });
}

/// The information view: the vehicle choice across the top, the active one's hotspots below it
/// and the chosen hotspot's text; closing it goes back to driving.
RoversOverviewView& InfoView(Rv::GameObject& root) {
    Rv::GameObject& go = Stretched(Names::InfoView, root);
    HudPanel(go, {0.02f, 0.03f, 0.07f, 0.9f}, Widgets::RoundedSprite(), true);
    std::vector<Rv::Ref<UIToggleButton>> rovers;
    Rv::GameObject& roversObject = Rect("RoversInfoRovers", go, {1040.0f, 130.0f}, {0.0f, 560.0f});
    // Four choices 260 apart, centred on the bar: x is -390, -130, 130 and 390. At 250 wide they
    // leave gaps of 10.
    for (int i = 0; i < 4; ++i)
        rovers.emplace_back(&Choice(Rv::Str(Names::InfoRoverPrefix, i), roversObject, {250.0f, 120.0f},
                                    {-390.0f + 260.0f * static_cast<float>(i), 0.0f}, kRoverKeys[i], 30.0f));
    UINavigationBar& roversBar = Bar(roversObject, rovers);
    std::vector<Rv::Ref<UINavigationBar>> hotspotBars;
    // One hotspot bar for each vehicle, all at the same place. Their order in the list matches the
    // vehicle buttons', so index r means the same vehicle in both.
    for (int r = 0; r < 4; ++r) {
        // The count table is read for the three rovers; the helicopter, index 3, has a single
        // entry.
        const int count = r < 3 ? kRoverHotspotCounts[r] : 1;
        Rv::GameObject& barObject = Rect(Rv::Str("RoversInfoSpots", r), go, {900.0f, 700.0f}, {0.0f, 120.0f});
        std::vector<Rv::Ref<UIToggleButton>> spots;
        for (int i = 0; i < count; ++i) {
            // For vehicle 1 and spot 2 this gives ROVER_HOTSPOT_TITLE_OPPORTUNITY_2. The
            // helicopter's one entry reuses its label key.
            const std::string key = r < 3 ? Rv::Str("ROVER_HOTSPOT_TITLE_", kTypeNames[r], "_", i) : kRoverKeys[3];
            // Rows step down by 106 from 300, so spot 2 sits at 300 - 212 = 88; at 96 high, they
            // leave gaps of 10.
            spots.emplace_back(&Choice(Rv::Str(Names::InfoSpotPrefix, kTypeNames[r], "_", i), barObject, {860.0f, 96.0f},
                                       {0.0f, 300.0f - 106.0f * static_cast<float>(i)}, key));
        }
        hotspotBars.emplace_back(&Bar(barObject, spots));
        // The bars overlap, so they all start inactive and none covers another before a vehicle is
        // chosen.
        barObject.SetActive(false);
    }
    UIText& description = Line(Names::InfoDescription, go, {940.0f, 380.0f}, {0.0f, -370.0f}, 40.0f, false, Palette::kText,
                               Rv::TextAnchor::UpperLeft);
    UIButton& close = Button(Names::InfoClose, go, {420.0f, 120.0f}, {0.0f, -650.0f}, "BACK");  // clear of the camera button
    // The view starts closed and waits for the info button to show it.
    go.SetActive(false);
    auto* view = go.AddComponent<RoversOverviewView>([&](RoversOverviewView& v) {
        v._roversNavigationBar = &roversBar;
        v._roverHotspotBars = hotspotBars;
        v._description = &description;
        v._closeButton = &close;
    });
    // The choices: a vehicle switches the drive, a hotspot shows its text.
    using Level = ARMarsRoversOverviewLevelController;
    // Member pointers in the order of the vehicle buttons, so button i calls entry i; swapping two
    // here would make the labels lie.
    void (Level::*enable[4])() = {&Level::EnablePerseverence, &Level::EnableOpportunity, &Level::EnableSojourner, &Level::EnableIngenuity};
    for (int i = 0; i < 4; ++i)
        (void)rovers[static_cast<size_t>(i)]->onButtonPressed.Subscribe(
            [f = enable[i]] {
                // The level is looked up at the press, not held from build time; with no current
                // level the press does nothing.
                if (Level* level = Level::Current()) (level->*f)();
            },
            *view);
    for (const Rv::Ref<UINavigationBar>& bar : hotspotBars)
        for (size_t i = 0; i < bar->_buttons.size(); ++i)
            (void)bar->_buttons[i]->onButtonPressed.Subscribe(
                [i] {
                    // The index within the bar is the hotspot id. It carries no vehicle, so
                    // listeners have to take that from the level's active one.
                    if (Level* level = Level::Current()) level->OnActiveRoverHotspotChange.Raise(static_cast<int>(i));
                },
                *view);
    return *view;
}

}  // namespace

RoversOverviewGameplayView& AddRoversOverviewGameplayView(Rv::GameObject& root, const RoversOverviewWorld&) {
    // Held until the function returns, so that the whole screen is built inside the scope.
    Rv::Runtime::BuildScope scope;
    using Level = ARMarsRoversOverviewLevelController;

    // The info line across the top.
    Rv::GameObject& infoObject = Rect(Names::InfoMessage, root, {980.0f, 170.0f}, {0.0f, 560.0f});
    HudPanel(infoObject, kPanelColor);
    UIText& infoLine = Line(std::string(Names::InfoMessage) + "Text", infoObject, {920.0f, 150.0f}, {0.0f, 0.0f}, 40.0f, false, Palette::kText);
    // This text component sits on the panel but writes to the child line's text, so the view
    // handles background and words through one reference.
    auto* info = infoObject.AddComponent<UIText>([&](UIText& u) { u.textComp = infoLine.textComp; });
    // No message yet, so the empty panel stays out of sight.
    infoObject.SetActive(false);

    JoystickUIElement& joystick = Joystick(root);
    Rv::Slider& slider = HeightSlider(root);
    HelpHandUIElement& hand = Widgets::HudHelpHand("RoversJoystickHelpHand", root, kJoystickAt, 110.0f, 0.6f);
    // Placed 220 below the slider's own position, towards the low end where the value starts.
    HelpHandUIElement& sliderHand = Widgets::HudHelpHand("RoversSliderHelpHand", root, {380.0f, -700.0f}, 110.0f, 0.6f);

    // Perseverance's two toggles, the vehicle list's button and the information view's.
    Rv::GameObject& animationsObject = Rect("RoversAnimationsBar", root, {700.0f, 110.0f}, {-120.0f, -190.0f});
    UIToggleButton& camera = Choice(Names::CameraToggle, animationsObject, {320.0f, 100.0f}, {-170.0f, 0.0f}, "CAMERA");
    UIToggleButton& arm = Choice(Names::ArmToggle, animationsObject, {320.0f, 100.0f}, {170.0f, 0.0f}, "ARM");
    // Either toggle can be switched off again by itself, so neither animation need be running.
    camera._allowDeselect = arm._allowDeselect = true;
    // No toggle group here, unlike in Bar: the handlers further down keep the two apart, because a
    // group's switching alone wouldn't order the calls to the level.
    auto* animations = animationsObject.AddComponent<UINavigationBar>([&](UINavigationBar& b) { b._buttons = {&camera, &arm}; });
    UIButton& models = Button(Names::ModelsButton, root, {320.0f, 110.0f}, {-290.0f, -310.0f}, "ROVER");
    UIButton& infoButton = Button(Names::InfoButton, root, {320.0f, 110.0f}, {50.0f, -310.0f}, "INFO");
    // Four, to match the four titles the view puts in this list.
    SpotsListPanel& list = Widgets::MakeSpotsListPanel(root, 4);
    RoversOverviewView& infoView = InfoView(root);

    // The view comes after its widgets because it takes their addresses; the subscriptions follow
    // because they need a reference to the view.
    auto* view = root.AddComponent<RoversOverviewGameplayView>([&](RoversOverviewGameplayView& v) {
        v._joystick = &joystick;
        v._perseveranceAnimationsBar = animations;
        v._modelsListPanel = &list;
        v._infoMessage = info;
        v._helpHand = &hand;
        v._helpHandSlider = &sliderHand;
        v._heightControll = &slider;
    });

    // The scene's wiring: the stick drives whichever vehicle is active, the slider the
    // helicopter's height; each tells the view.
    const Rv::Ref<RoversOverviewGameplayView> viewRef(view);
    (void)joystick._onNormalizedPositionChange.Subscribe(
        [viewRef](glm::vec2 pos) {
            if (Level* level = Level::Current()) {
                // Asked for on each move, since the active vehicle can change while the stick
                // stays the same. With no vehicle both casts give null and the input goes nowhere.
                MachineController* vehicle = level->CurrentVehicle();
                // The type found at run time picks the movement: a rover or a helicopter, each
                // tested for having a movement before it is steered.
                if (auto* rover = dynamic_cast<RoverController*>(vehicle); rover && rover->Movement())
                    rover->Movement()->SetRelativeInput(pos);
                if (auto* helicopter = dynamic_cast<HelicopterController*>(vehicle); helicopter && helicopter->Movement())
                    helicopter->Movement()->SetRelativeInput(pos);
            }
            // Told even when no level or vehicle took the input, so the help hand still goes away
            // on the first touch.
            if (RoversOverviewGameplayView* v = viewRef.Get()) v->OnJoystickPositionChange(pos);
        },
        joystick);
    (void)slider.onValueChanged.Subscribe(
        [viewRef](float value) {
            // The value is passed on as a normalized height. With a rover active the cast gives
            // null and the value is dropped, though the view still hears of it.
            if (Level* level = Level::Current())
                if (auto* helicopter = dynamic_cast<HelicopterController*>(level->CurrentVehicle()); helicopter && helicopter->Movement())
                    helicopter->Movement()->SetTargetNormalizedHeight(value);
            if (RoversOverviewGameplayView* v = viewRef.Get()) v->OnSliderValueChange(value);
        },
        slider);
    // One of Perseverance's two at a time: each animation takes the mast from the other.
    const Rv::Ref<UIToggleButton> cameraRef(&camera), armRef(&arm);
    (void)camera.onToggleSelected.Subscribe(
        [armRef](UIToggleButton&) {
            // The arm is released before the camera is switched on, so that anything its
            // deselection turns off can't undo the camera's start.
            if (UIToggleButton* a = armRef.Get()) a->SetSelected(false);
            if (Level* level = Level::Current()) level->SwitchPerseveranceCameraEnabled(true);
        },
        camera);
    (void)camera.onToggleDeselected.Subscribe(
        [](UIToggleButton&) {
            // Switches the camera off on a deselection, whether it came from the user or from the
            // arm's handler.
            if (Level* level = Level::Current()) level->SwitchPerseveranceCameraEnabled(false);
        },
        camera);
    (void)arm.onToggleSelected.Subscribe(
        [cameraRef](UIToggleButton&) {
            // The mirror of the camera's handler: the other toggle is released first, then this
            // animation starts.
            if (UIToggleButton* c = cameraRef.Get()) c->SetSelected(false);
            if (Level* level = Level::Current()) level->SwitchPerseveranceSampleCollectionEnabled(true);
        },
        arm);
    (void)arm.onToggleDeselected.Subscribe(
        [](UIToggleButton&) {
            if (Level* level = Level::Current()) level->SwitchPerseveranceSampleCollectionEnabled(false);
        },
        arm);
    (void)models.onButtonPressed.Subscribe([viewRef] {
        if (RoversOverviewGameplayView* v = viewRef.Get()) v->OnModelSelectClick();
    }, models);
    // The information view opens over the controls and closes when the level is back to driving.
    const Rv::Ref<RoversOverviewView> infoRef(&infoView);
    (void)infoButton.onButtonPressed.Subscribe([infoRef] {
        if (RoversOverviewView* v = infoRef.Get()) v->Show(nullptr, false);
    }, infoButton);
    return *view;
}

RoversOverviewFlatGameplayView& AddRoversOverviewFlatGameplayView(Rv::GameObject& root) {
    // Covers the building of the flat screen in the same way as on the AR screen.
    Rv::Runtime::BuildScope scope;
    using Level = ARMarsRoversOverviewFlatLevelController;

    // The rover choice along the bottom while no rover is chosen.
    Rv::GameObject& selectObject = Rect(Names::RoverSelectPanel, root, {1000.0f, 470.0f}, {0.0f, -420.0f});  // over the camera button
    HudPanel(selectObject, kPanelColor);
    UIText& selectTitle = Line("RoverSelectTitle", selectObject, {900.0f, 90.0f}, {0.0f, 170.0f}, 46.0f, true, Palette::kAccent);
    Widgets::Localize(selectTitle.GetGameObject(), "TUT_ROVERS_1_HEADER");
    std::vector<Rv::Ref<UIButton>> choices;
    // Three rovers and no helicopter: rows at y 60, -52 and -164. At 100 high and 112 apart they
    // leave gaps of 12.
    for (int i = 0; i < 3; ++i)
        choices.emplace_back(&Button(Rv::Str(Names::RoverChoicePrefix, i), selectObject, {900.0f, 100.0f},
                                     {0.0f, 60.0f - 112.0f * static_cast<float>(i)}, kRoverKeys[i]));
    // Put on the panel object itself, so the view can show and hide title and choices as one.
    auto* select = selectObject.AddComponent<UIAnimatedElement>();

    // The hotspot's title and text across the top.
    Rv::GameObject& descriptionObject = Rect(Names::Description, root, {1000.0f, 420.0f}, {0.0f, 600.0f});
    // With the pivot on the top edge, a new height moves the bottom edge alone. Around a centred
    // pivot the panel would grow both ways and its title would shift with each text.
    Rv::RectTransform::Of(descriptionObject).SetPivot({0.5f, 1.0f});
    HudPanel(descriptionObject, kPanelColor);
    UIText& header = Line(Names::DescriptionHeader, descriptionObject, {920.0f, 76.0f}, {0.0f, -48.0f}, 46.0f, true, Palette::kAccent,
                          Rv::TextAnchor::MiddleLeft);
    // The text grows downwards to fit; the panel then takes its height plus the header's room.
    Rv::GameObject& textObject = Rect("RoverDescriptionText", descriptionObject, {920.0f, 0.0f}, {0.0f, -92.0f});
    // The text starts 92 below the panel's top. With the view's padding of 100, a text 208 high
    // gives a panel of 308 and leaves 8 free beneath it.
    Rv::RectTransform::Of(textObject).SetPivot({0.5f, 1.0f});
    auto* text = textObject.AddComponent<Rv::Text>([](Rv::Text& t) {
        t.fontSize = 38.0f;
        t.color = Palette::kText;
        t.alignment = Rv::TextAnchor::UpperLeft;
        // Touches pass through the text to whatever lies beneath.
        t.raycastTarget = false;
    });
    // Both hang from the panel's top edge, which stays put while the panel takes the text's height.
    for (Rv::GameObject* line : {&header.GetGameObject(), &textObject}) {
        Rv::RectTransform& rect = Rv::RectTransform::Of(*line);
        // Read before the anchors change and written back after, so the same numbers now count
        // from the panel's top edge: the header's -48 means 48 below it, however tall the panel
        // becomes.
        const glm::vec2 at = rect.AnchoredPosition();
        rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect.SetAnchoredPosition(at);
    }
    textObject.AddComponent<Rv::ContentSizeFitter>(
        [](Rv::ContentSizeFitter& f) { f.verticalFit = Rv::ContentSizeFitter::FitMode::PreferredSize; });
    // On the same object as the fitter, so the height the view measures is the one fitted to the
    // text.
    auto* description = textObject.AddComponent<UIText>([&](UIText& u) { u.textComp = text; });
    auto* descriptionAnchor = descriptionObject.AddComponent<UIAnimatedElement>();
    // Hidden until the view has a hotspot text to show in it.
    descriptionObject.SetActive(false);

    UISpotsNavigation& nav = Widgets::MakeSpotsNavigation(root, -620.0f);
    // Built with the first rover's hotspot count, and then shared by all three rovers, whose
    // titles are passed in at each opening.
    SpotsListPanel& list = Widgets::MakeSpotsListPanel(root, kRoverHotspotCounts[0]);
    HelpHandUIElement& hand = Widgets::HudHelpHand("RoversMainHelpHand", root, {0.0f, -500.0f}, 110.0f, 0.6f);
    UIButton& close = Button(Names::CloseButton, root, {300.0f, 110.0f}, {-330.0f, -840.0f}, "BACK");
    UIButton& ar = Button(Names::ARButton, root, {300.0f, 110.0f}, {330.0f, -840.0f}, "AR", Palette::kAccent);

    auto* view = root.AddComponent<RoversOverviewFlatGameplayView>([&](RoversOverviewFlatGameplayView& v) {
        v._description = description;
        v._descriptionHeader = &header;
        // The background is the whole description panel, the same object that carries the anchor:
        // one reference resizes it, the other shows and hides it.
        v._descriptionBackground = &Rv::RectTransform::Of(descriptionObject);
        v._descriptionAnchor = descriptionAnchor;
        v._spotsNavigation = &nav;
        v._spotsListPanel = &list;
        v._roverSelectPanel = select;
        v._mainHelpHand = &hand;
        v._closeButton = &close;
        v._arButton = &ar;
    });
    // Three entries in the order of the choice buttons; the loop below relies on both having the
    // same length.
    void (Level::*enable[3])() = {&Level::EnablePerseverence, &Level::EnableOpportunity, &Level::EnableSojourner};
    for (int i = 0; i < 3; ++i)
        (void)choices[static_cast<size_t>(i)]->onButtonPressed.Subscribe(
            [f = enable[i]] {
                // The press goes to the level, not to the view, which reacts when the level
                // reports the rover change.
                if (Level* level = Level::Current()) (level->*f)();
            },
            *view);
    return *view;
}

}  // namespace Tenvar
