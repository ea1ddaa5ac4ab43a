/*
 * Builds the lander's heads-up display in code and wires it to the flight. The widgets come first,
 * then the view component that receives references to them, and last the button subscriptions,
 * which need the finished view. Input runs from a button through the view to the level, while the
 * read-out gets the lander's body and line renderer directly. The keyboard strengths come from the
 * same control settings as the buttons, so both ways of steering push equally hard.
 */
#include "experiences/lander/LanderHudBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "experiences/lander/LanderController.h"
#include "experiences/lander/LanderGameplayView.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/WidgetFactory.h"
#include "ui/widgets/UIImage.h"
#include "ui/widgets/UIText.h"

namespace Tenvar {

namespace {

using Names = LanderHudNames;

using Widgets::Stretched;

/// Held down: `onDown`; let go (or cancelled): back to 0.
void Hold(UIButton& button, LanderGameplayView& view, void (LanderGameplayView::*set)(float), float value) {
    // The callbacks keep a reference that is tested on each press, not the bare view. The member
    // pointer lets one helper serve both the engine and the turns. The value is copied, so a later
    // change to the control settings does not reach a button already built.
    Rv::Ref<LanderGameplayView> ref(&view);
    button.onButtonDown.Subscribe([ref, set, value] { if (ref) (ref.Get()->*set)(value); }, view);
    button.onButtonUp.Subscribe([ref, set] { if (ref) (ref.Get()->*set)(0.0f); }, view);
}

}  // namespace

// For a canvas without a view object: makes one stretched over the canvas and leaves the rest to
// AddLanderGameplayView, which can also be called with a root that already exists.
LanderGameplayView& BuildLanderGameplayView(Rv::GameObject& canvas, const LanderWorld& world,
                                            const LanderControls& controls) {
    Rv::Runtime::BuildScope scope;
    return AddLanderGameplayView(Stretched(LanderGameplayView::ViewName, canvas), world, controls);
}

LanderGameplayView& AddLanderGameplayView(Rv::GameObject& root, const LanderWorld& world,
                                          const LanderControls& controls) {
    Rv::Runtime::BuildScope scope;

    UIButton& launch = Widgets::LocalizedButton(Names::LaunchButton, root, {420.0f, 160.0f}, {0.0f, -560.0f}, "LAUNCH");

    // Thrust and turn buttons share this parent, so the view shows or hides them with one element.
    // The keyboard looks at the same element to know whether a flight is on. The launch button
    // stays outside because it is shown when these are hidden.
    Rv::GameObject& controlsObject = Stretched(Names::GameControls, root);
    auto* controlsElement = controlsObject.AddComponent<UIElement>();
    UIButton& thrust = Widgets::LocalizedButton(Names::ThrustButton, controlsObject, {260.0f, 260.0f}, {360.0f, -730.0f}, "THRUST");
    UIButton& left = Widgets::TextButton(Names::TurnLeftButton, controlsObject, {200.0f, 200.0f}, {-430.0f, -730.0f}, "<");
    UIButton& right = Widgets::TextButton(Names::TurnRightButton, controlsObject, {200.0f, 200.0f}, {-215.0f, -730.0f}, ">");
    // The engine in the warm colour of a flame, the turns on the dark face the AR screens use.
    for (auto [button, face] : {std::pair{&thrust, Rv::Color{0.95f, 0.52f, 0.18f, 0.88f}},
                                std::pair{&left, Rv::Color{0.07f, 0.11f, 0.2f, 0.78f}},
                                std::pair{&right, Rv::Color{0.07f, 0.11f, 0.2f, 0.78f}},
                                std::pair{&launch, Rv::Color{0.30f, 0.875f, 0.51f, 0.95f}}})
        button->GetGameObject().GetComponent<Rv::Image>()->color = face;

    Rv::GameObject& fuelBar = Widgets::Rect("FuelBar", root, {60.0f, 400.0f}, {460.0f, -300.0f});
    fuelBar.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = {0.0f, 0.0f, 0.0f, 0.4f}; });
    // A child stretched over the dark bar, so the bar stays visible as the empty part of the
    // gauge. The view sets the fill amount each frame.
    Rv::GameObject& fuelFill = Stretched(Names::FuelFill, fuelBar);
    auto* fuelImage = fuelFill.AddComponent<Rv::Image>([](Rv::Image& i) {
        i.color = {0.98f, 0.76f, 0.22f, 1.0f};  // fuel reads as amber against the dark gauge
        i.type = Rv::Image::Type::Filled;
        i.fillMethod = Rv::Image::FillMethod::Vertical;
        i.fillOrigin = 0;
    });

    Rv::GameObject& horizon = Widgets::Rect(Names::Horizon, root, {300.0f, 12.0f}, {0.0f, 780.0f});
    auto* horizonImage = horizon.AddComponent<Rv::Image>();

    Rv::GameObject& altitude = Widgets::Rect(Names::AltitudeText, root, {300.0f, 100.0f}, {0.0f, 680.0f});
    altitude.AddComponent<Rv::Text>([](Rv::Text& t) { t.alignment = Rv::TextAnchor::MiddleCenter; });
    auto* altitudeText = altitude.AddComponent<UIText>();
    // The speed against the landing limit under the altitude, green while a touchdown is slow enough.
    Rv::GameObject& speed = Widgets::Rect(Names::SpeedText, root, {420.0f, 70.0f}, {0.0f, 610.0f});
    speed.AddComponent<Rv::Text>([](Rv::Text& t) {
        t.alignment = Rv::TextAnchor::MiddleCenter;
        t.fontSize = 34.0f;
    });
    auto* speedText = speed.AddComponent<UIText>();

    // The guide and the locator are children of the marker, so moving the marker carries both
    // along, and their zero offsets are relative to it.
    Rv::GameObject& marker = Widgets::Rect(Names::Marker, root, {80.0f, 80.0f}, {0.0f, 0.0f});
    Rv::GameObject& guide = Widgets::Rect(Names::HorizonGuide, marker, {80.0f, 4.0f}, {0.0f, 0.0f});
    guide.AddComponent<Rv::Image>();
    Rv::GameObject& locator = Widgets::Rect(Names::Locator, marker, {80.0f, 80.0f}, {0.0f, 0.0f});
    // Starts hidden; the view is given a reference to it below.
    locator.SetActive(false);
    Rv::GameObject& arrow = Widgets::Rect(Names::LocatorArrow, locator, {60.0f, 20.0f}, {0.0f, 0.0f});
    arrow.AddComponent<Rv::Image>();

    // May be empty. The display is then still built, but the view gets no body, line renderer or
    // landing speed limit from here.
    LanderController* lander = world.lander.Get();
    auto* view = root.AddComponent<LanderGameplayView>([&](LanderGameplayView& v) {
        v._canvasRect = &Rv::RectTransform::Of(root);  // stretched: the canvas's size
        v._snappedUI = &Rv::RectTransform::Of(marker);
        v._horizon = horizonImage;
        v._horizonGuide = &guide;
        v._landerLocator = &locator;
        v._landerLocatorArrowTransform = &Rv::RectTransform::Of(arrow);
        v._altText = altitudeText;
        v._altitudeOffset = LanderLayout::FootReach;
        v._speedText = speedText;
        if (lander) {
            // Looked up once, so the body must already be on the lander: LanderController adds one
            // during its initialization if there is none.
            v._rigidBody = lander->GetGameObject().GetComponent<Rv::Rigidbody>();
            v._lineRenderer = lander->GetGameObject().GetComponent<Rv::LineRenderer>();
            // A copy of the number: replacing the lander's configuration later does not change the
            // limit shown.
            v._landingSpeedLimit = lander->Config().maxLandingVelocity;
        }
        // Turns the layer's index into a mask with that one bit set; index 3, for example, would
        // give 8.
        v._groundLayerMask = 1 << MoonSurfaceLayout::GroundLayer;
        v._fuelIndicator = fuelImage;
        v._launchButton = &launch;
        v._keyTrust = controls.mainEngineTrust;
        v._keyAngularTrust = controls.attitudeTrust;
        v._gameControls = controlsElement;
    });

    Rv::Ref<LanderGameplayView> ref(view);
    // Launching is a single press, unlike the held controls below, so it has no release handler.
    launch.onButtonPressed.Subscribe([ref] { if (ref) ref->StartGame(); }, *view);
    Hold(thrust, *view, &LanderGameplayView::SetTrust, controls.mainEngineTrust);
    Hold(left, *view, &LanderGameplayView::SetAngularTrust, controls.attitudeTrust);
    // Negated because both turns share one signed control. With a strength of 2, left sends 2 and
    // right sends -2, matching the arrow keys. The negative side plays the exhaust of type Left,
    // the positive side that of type Right.
    Hold(right, *view, &LanderGameplayView::SetAngularTrust, -controls.attitudeTrust);
    return *view;
}

}  // namespace Tenvar
