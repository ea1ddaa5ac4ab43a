/*
 * Builds the rover and helicopter scene around one local world struct. BuildArScene runs the
 * callbacks: buildContent fills the struct, and addLevel then copies its vehicles, spots, dialogs
 * and masks into the level controller. When the kit returns, the level, rig and view can be
 * reached together, so the links between them are made last: the recorder, the camera zoom and
 * follower, the direction marker and the control events. The struct dies with the builder, so the
 * control handlers hold their own references to the vehicles and panels.
 */
#include "app/scenes/MarsExplorationScene.h"

#include "app/scenes/AppScenes.h"
#include "app/scenes/ArSceneKit.h"
#include "app/scenes/SceneRecorder.h"
#include "ar/helpers/ARCameraFollow.h"
#include "ar/helpers/ARCameraZoom.h"
#include "ar/recording/VideoRecorder.h"
#include "engine/ar/ARRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/ui/Slider.h"
#include "experiences/mars_exploration/ARMarsExplorerLevelController.h"
#include "experiences/mars_exploration/DirectionMarker.h"
#include "experiences/mars_exploration/HelicopterController.h"
#include "experiences/mars_exploration/MarsExplorationWorld.h"
#include "experiences/mars_exploration/MarsExplorerGameplayView.h"
#include "experiences/mars_exploration/MarsExplorerHudBuilder.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/mars_exploration/RoverMovement.h"
#include "experiences/mars_exploration/VehicleControls.h"

namespace Redvale {

namespace {

// The terrain is 8 units across; at this scale it covers most of the table.
constexpr float kArScale = 10.0f;


/// The scene data's event wiring: each stick drives its vehicle and tells its panel; the slider
/// sets the helicopter's height.
void WireControls(Tenvar::MarsExplorerGameplayView& view, const Tenvar::MarsExplorationWorld& world) {
    // Both panels are optional and wired apart: a missing rover panel still leaves the
    // helicopter's controls connected.
    Tenvar::RoverControlPanel* roverPanel = view._roverControlPanel.Get();
    Tenvar::HelicopterControlPanel* heliPanel = view._helicopterControlPanel.Get();
    if (roverPanel)
        if (Tenvar::JoystickUIElement* stick = roverPanel->_steeringUI.Get()) {
            // Taken out of world now and captured by value, because world is a local of the scene
            // builder and is gone by the time the stick moves. With no rover the reference is
            // empty and only the panel reacts.
            const Rv::Ref<Tenvar::RoverMovement> movement = world.rover ? world.rover->_movement : nullptr;
            const Rv::Ref<Tenvar::RoverControlPanel> panel(roverPanel);
            (void)stick->_onNormalizedPositionChange.Subscribe(
                [movement, panel](glm::vec2 pos) {
                    // Looked up again on each event, so an empty reference to the vehicle or the
                    // panel skips that half and the other still runs.
                    if (Tenvar::RoverMovement* m = movement.Get()) m->SetRelativeInput(pos);
                    if (Tenvar::RoverControlPanel* p = panel.Get()) p->OnJoystickPositionChange(pos);
                },
                *stick);
        }
    if (!heliPanel) return;
    // Shared by the stick and the slider below: the stick passes a relative input and the slider a
    // target height to the same movement.
    const Rv::Ref<Tenvar::HelicopterMovement> movement = world.helicopter ? world.helicopter->_movement : nullptr;
    const Rv::Ref<Tenvar::HelicopterControlPanel> panel(heliPanel);
    if (Tenvar::JoystickUIElement* stick = heliPanel->_steeringUI.Get())
        (void)stick->_onNormalizedPositionChange.Subscribe(
            [movement, panel](glm::vec2 pos) {
                if (Tenvar::HelicopterMovement* m = movement.Get()) m->SetRelativeInput(pos);
                if (Tenvar::HelicopterControlPanel* p = panel.Get()) p->OnJoystickPosChange(pos);
            },
            *stick);
    if (Rv::Slider* slider = heliPanel->_heightControl.Get())
        (void)slider->onValueChanged.Subscribe(
            [movement, panel](float value) {
                if (Tenvar::HelicopterMovement* m = movement.Get()) m->SetTargetNormalizedHeight(value);
                if (Tenvar::HelicopterControlPanel* p = panel.Get()) p->OnHeightSliderValueChange(value);
            },
            *slider);
}

}  // namespace

void BuildMarsExplorationScene(Rv::Scene& scene) {
    // Empty until buildContent assigns it. The callbacks capture it by reference, so the level
    // sees the filled world only if the content is built before it, and none of them may be called
    // after this function returns.
    Tenvar::MarsExplorationWorld world;
    const ArSceneObjects parts = BuildArScene(
        scene, ArSceneDef{
                   .addLevel = [&world](Rv::GameObject& go) -> Tenvar::ARLevelController& {
                       return *go.AddComponent<Tenvar::ARMarsExplorerLevelController>(
                           [&world](Tenvar::ARMarsExplorerLevelController& l) {
                               l._currentSceneID = Tenvar::SceneID::Level0;
                               l._dialogs = world.dialogs;
                               l._spots = world.spots;
                               l._roverController = world.rover;
                               l._helicopterController = world.helicopter;
                               l._cameraMask = world.cameraMask;
                               l._occlusionMask = world.occlusionMask;
                               l._backgroundMusic = world.music;
                               // A development start (a scene opened by name) reads the developer keys.
                               l._developerKeys = !Startup().runInitializer;
                           });
                   },
                   .addGameplayView =
                       NamedGameplayView(Tenvar::MarsExplorerHudNames::View, Tenvar::AddMarsExplorerGameplayView),
                   // Built first, so the level finds the vehicles and the spots when it wakes.
                   .buildContent =
                       [&world](Rv::Scene&, Rv::GameObject& content) {
                           // The stage sits so that the rover starts where the content is placed.
                           Rv::GameObject& stage = Rv::GameObject::Create("MarsExplorationStage", &content.GetTransform());
                           // The offset cancels the rover's start position: a start of (2, 0, 1),
                           // for example, puts the stage at (-2, 0, -1) and the rover at the
                           // content's origin.
                           stage.GetTransform().SetLocalPosition(-Tenvar::MarsExplorationWorld::RoverStart());
                           world = Tenvar::BuildMarsExplorationWorld(stage);
                       },
                   .markerRadius = 4.0f,
                   .contentScale = kArScale,
                   .sunRotation = Rv::Vector3(55.0f, -35.0f, 0.0f),
               });
    // The cast is unchecked and holds because addLevel above adds exactly this class; change the
    // two together.
    auto* level = static_cast<Tenvar::ARMarsExplorerLevelController*>(parts.level.Get());
    level->recorder = MakeSceneRecorder(parts.recorder);
    // The camera rig zooms onto the rover and follows it once the scene is placed.
    if (Rv::ARRig* rig = parts.rig.Get()) {
        Rv::GameObject& rigObject = rig->GetGameObject();
        level->_arCameraZoom = rigObject.AddComponent<ARCameraZoom>();
        level->_cameraFollower = rigObject.AddComponent<ARCameraFollow>([&](ARCameraFollow& f) {
            if (world.rover) f._followedTransform = Tenvar::TransformRef(&world.rover->GetTransform());
        });
        // Added switched off, because the rig must not follow the rover until placing is done.
        level->_cameraFollower->SetEnabled(false);
    }
    // A view of another class, or none, leaves the marker and the controls unwired, while the
    // level and the camera parts above stay set up.
    if (auto* view = dynamic_cast<Tenvar::MarsExplorerGameplayView*>(parts.gameplayView.Get())) {
        level->_directionMarker = view->_directionMarker;
        // The marker starts beside the rover, the vehicle the mission starts with.
        if (Tenvar::DirectionMarker* marker = view->_directionMarker.Get(); marker && world.rover)
            marker->SetPlayerTransform(&world.rover->GetTransform());
        WireControls(*view, world);
    }
}

// Passes the builder itself without running it, so this has to happen before the scene is opened
// by name.
void RegisterMarsExplorationScene() {
    Rv::SceneManager::RegisterScene(MarsExplorationSceneName, BuildMarsExplorationScene);
}

}  // namespace Redvale
