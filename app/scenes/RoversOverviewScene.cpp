/*
 * Builds two scenes around the same rover world, one for AR and one flat, and registers their
 * builders by name. In the AR builder the kit's callbacks share one local world: the content
 * callback fills it, and the level and view callbacks read it. The flat builder works the other
 * way round: it makes its stage, camera rig and camera first, then calls the kit with a level that
 * points at them. What depends on the kit's finished objects, such as the recorder, the main
 * camera tag and the main view, is linked after the kit returns.
 */
#include "app/scenes/RoversOverviewScene.h"

#include <memory>

#include "app/scenes/ArSceneKit.h"
#include "app/scenes/SceneRecorder.h"
#include "ar/ARSceneManager.h"
#include "ar/ui/ARBaseUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "experiences/model_scenes/ModelShapes.h"
#include "experiences/mars_exploration/HelicopterController.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/rovers_overview/ARMarsRoversOverviewFlatLevelController.h"
#include "experiences/rovers_overview/ARMarsRoversOverviewLevelController.h"
#include "experiences/rovers_overview/RenderTextureCamera.h"
#include "experiences/rovers_overview/RoversOverviewFlatGameplayView.h"
#include "experiences/rovers_overview/RoversOverviewGameplayView.h"
#include "experiences/rovers_overview/RoversOverviewHudBuilder.h"
#include "experiences/rovers_overview/RoversOverviewWorld.h"
#include "input/TouchRotation.h"
#include "ui/widgets/UiPalette.h"

namespace Redvale {

namespace {

// Perseverance is 0.46 units long: at this scale 11 cm on the table, the ground an 80 cm disc.
constexpr float kArScale = 4.0f;
// The flat view's camera stands this far behind its rig; the rig's scale brings it nearer.
constexpr float kFlatCameraDistance = 1.6f;
// The flat view's world on a layer of its own: its camera sees only that, and so draws no AR
// room behind it (the room goes with the default layer).
constexpr int kFlatLayer = 21;

// Setting a layer on the parent does not reach its children here, so the tree is walked and each
// object set in turn. It covers the objects that exist at the time of the call.
void SetLayerBelow(Rv::GameObject& go, int layer) {
    go.SetLayer(layer);
    Rv::Transform& t = go.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) SetLayerBelow(t.GetChild(i)->GetGameObject(), layer);
}

// Only the direction is chosen, through the object's rotation with no roll; the light's other
// settings stay at their defaults. As a child of `parent`, the sun is also reached by a later
// SetLayerBelow on that parent.
void AddSun(Rv::GameObject& parent, float pitch, float yaw) {
    Rv::GameObject& sun = Rv::GameObject::Create("Sun", &parent.GetTransform());
    sun.GetTransform().SetLocalRotation(Rv::Euler(pitch, yaw, 0.0f));
    sun.AddComponent<Rv::Light>();
}

}  // namespace

// The callbacks capture `world` by reference, so they are valid only while this function runs and
// must not be kept by anything that outlives it.
void BuildRoversOverviewARScene(Rv::Scene& scene) {
    Tenvar::RoversOverviewWorld world;
    const ArSceneObjects parts = BuildArScene(
        scene, ArSceneDef{
                   .addLevel = [&world](Rv::GameObject& go) -> Tenvar::ARLevelController& {
                       // The vehicles are read from `world` when this callback runs. If the
                       // content callback had not assigned it by then, the level would be given
                       // the empty references of a default world.
                       return *go.AddComponent<Tenvar::ARMarsRoversOverviewLevelController>(
                           [&world](Tenvar::ARMarsRoversOverviewLevelController& l) {
                               l._currentSceneID = Tenvar::SceneID::Level6;
                               l._perseverenceController = world.perseverance.Get();
                               l._opportunityController = world.opportunity.Get();
                               l._sojournerController = world.sojourner.Get();
                               l._ingenuityController = world.ingenuity.Get();
                           });
                   },
                   .addGameplayView = [&world](Rv::Scene&, Rv::GameObject& viewObject) -> GameplayView* {
                       viewObject.SetName(Tenvar::RoversOverviewHudNames::View);
                       return &Tenvar::AddRoversOverviewGameplayView(viewObject, world);
                   },
                   // Built first, so the level finds the vehicles when it wakes.
                   .buildContent =
                       [&world](Rv::Scene&, Rv::GameObject& content) {
                           // Assigns into the captured variable instead of making a new one, since
                           // that is how the level and the view come to see the vehicles.
                           world = Tenvar::BuildRoversOverviewWorld(
                               Rv::GameObject::Create("RoversOverviewStage", &content.GetTransform()),
                               {.sideBySide = false, .withHelicopter = true});
                       },
                   .markerRadius = 1.6f,
                   .contentScale = kArScale,
                   .sunRotation = Rv::Vector3(40.0f, -30.0f, 0.0f),
               });
    // The cast is unchecked and relies on addLevel above creating exactly this type, so change the
    // two together.
    auto* level = static_cast<Tenvar::ARMarsRoversOverviewLevelController*>(parts.level.Get());
    // The recorder is one of the kit's own parts and is known only once BuildArScene has returned,
    // which is why the level gets it here and not in its setup callback.
    level->recorder = MakeSceneRecorder(parts.recorder);
}

void BuildRoversOverviewFlatScene(Rv::Scene& scene) {
    // The world stands outside the placed content: nothing is placed, the camera rig looks at it.
    Rv::GameObject& stage = scene.CreateObject("RoversOverviewFlatStage");
    const Tenvar::RoversOverviewWorld world = Tenvar::BuildRoversOverviewWorld(stage, {.sideBySide = true, .groundRadius = 1.2f});
    AddSun(stage, 45.0f, -150.0f);
    // A backdrop all round, over the AR room the renderer draws behind every AR scene.
    auto sky = std::make_shared<Rv::Material>("Unlit/Color");
    sky->name = "RoversFlatBackdrop";
    sky->SetColor("_Color", Palette::kSpace);
    // The sphere surrounds the stage and is scaled by 30, so the flat camera's far plane of 40 has
    // to stay beyond it or the backdrop would be cut away.
    Rv::GameObject& backdrop = Tenvar::Shapes::Piece(Rv::PrimitiveType::Sphere, "RoversFlatBackdrop", stage, glm::vec3(0.0f),
                                                     glm::vec3(30.0f), sky);
    // A collider of this size would enclose the whole stage and could catch ray casts or contacts
    // meant for the rovers inside, so it goes at once, before the build continues.
    if (auto* collider = backdrop.GetComponent<Rv::Collider>()) Rv::DestroyImmediate(*collider);
    // Runs after the world, the sun and the backdrop have been put under the stage. Something
    // added to the stage further down would not be covered by this call, and the flat camera draws
    // this layer alone.
    SetLayerBelow(stage, kFlatLayer);
    Rv::GameObject& rigObject = scene.CreateObject("RoversCameraRig");
    rigObject.AddComponent<Tenvar::TouchRotation>([](Tenvar::TouchRotation& t) { t._enableOnAwake = false; });
    auto* rig = rigObject.AddComponent<Tenvar::RenderTextureCamera>();
    // As a child of the rig, the camera circles the rig's origin when the rig turns, and the rig's
    // scale multiplies its distance: at a scale of 0.5 the 1.6 units behind the rig become 0.8.
    Rv::GameObject& cameraObject = Rv::GameObject::Create("RoversFlatCamera", &rigObject.GetTransform());
    cameraObject.GetTransform().SetLocalPosition({0.0f, 0.0f, -kFlatCameraDistance});
    cameraObject.AddComponent<Rv::Camera>([](Rv::Camera& c) {
        c.clearFlags = Rv::CameraClearFlags::SolidColor;
        c.backgroundColor = Palette::kSpace;
        c.nearClipPlane = 0.02f;
        // The mask has one bit for each layer, so this single bit admits layer 21 and shuts out
        // the others, the default layer included.
        c.cullingMask = 1 << kFlatLayer;
        c.farClipPlane = 40.0f;
    });
    // Poses the rig on the default view so that the camera starts there. Position and rotation are
    // the spot's world values but the scale is its local one, so a scaled parent of the spot would
    // not be taken into account. Without a default view the rig keeps the pose it was created
    // with.
    if (const Rv::Transform* view = world.defaultView.Get()) {
        rigObject.GetTransform().SetPosition(view->Position());
        rigObject.GetTransform().SetRotation(view->Rotation());
        rigObject.GetTransform().SetLocalScale(view->LocalScale());
    }

    // Called after the rig is complete, because the level's setup captures `rig` and `world`.
    const ArSceneObjects parts = BuildArScene(
        scene, ArSceneDef{
                   .addLevel = [&](Rv::GameObject& go) -> Tenvar::ARLevelController& {
                       return *go.AddComponent<Tenvar::ARMarsRoversOverviewFlatLevelController>(
                           [&](Tenvar::ARMarsRoversOverviewFlatLevelController& l) {
                               // This level is given the three rovers and no helicopter. Its
                               // default spot is the same transform the rig was posed from above,
                               // so the starting view and the level's idea of it agree.
                               l._currentSceneID = Tenvar::SceneID::Level3;
                               l._perseverenceController = world.perseverance;
                               l._opportunityController = world.opportunity;
                               l._sojournerController = world.sojourner;
                               l._renderTextureCamera = rig;
                               l._defaultViewSpot.targetTransform = world.defaultView;
                           });
                   },
                   .addGameplayView = [](Rv::Scene&, Rv::GameObject& viewObject) -> GameplayView* {
                       viewObject.SetName(Tenvar::RoversOverviewHudNames::FlatView);
                       return &Tenvar::AddRoversOverviewFlatGameplayView(viewObject);
                   },
                   // The screen shows the rig's camera: the AR camera stays (the screens and the
                   // recorder expect one) but is not the main one.
                   .configureCamera = [](Rv::GameObject& camera) { camera.SetTag("Untagged"); },
                   .gameplayResetButton = false,
                   .faceFilterSetup = true,
               });
    // Tagged after the kit's own camera has been set to "Untagged", so that the two do not both
    // carry the main tag.
    cameraObject.SetTag("MainCamera");
    // The UI exists only once the kit is done, so the link is made here. If the UI is gone or the
    // level is of another type, the level's view is left as it was.
    if (ARBaseUI* ui = parts.ui.Get())
        if (auto* level = dynamic_cast<Tenvar::ARMarsRoversOverviewFlatLevelController*>(parts.level.Get()))
            level->_experienceMainView = ui->_experienceMainView;
}

// Hands over the builder functions without calling them, so registering creates no scene objects.
void RegisterRoversOverviewScenes() {
    Rv::SceneManager::RegisterScene(RoversOverviewARSceneName, BuildRoversOverviewARScene);
    Rv::SceneManager::RegisterScene(RoversOverviewFlatSceneName, BuildRoversOverviewFlatScene);
}

}  // namespace Redvale
