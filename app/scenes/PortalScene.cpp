#include "app/scenes/PortalScene.h"

#include "app/scenes/ArSceneKit.h"
#include "app/scenes/SceneRecorder.h"
#include "ar/ARSceneManager.h"
#include "engine/ar/ARRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "experiences/portal_and_models/ARPortalLevelController.h"
#include "experiences/portal_and_models/GameplayViewMoonPortal.h"
#include "experiences/portal_and_models/PortalHudBuilder.h"
#include "experiences/portal_and_models/PortalWorld.h"

namespace Redvale {

void BuildPortalScene(Rv::Scene& scene) {
    Tenvar::PortalWorld world;
    const ArSceneObjects parts = BuildArScene(
        scene, ArSceneDef{
                   .addLevel = [&world](Rv::GameObject& go) -> Tenvar::ARLevelController& {
                       return *go.AddComponent<Tenvar::ARPortalLevelController>([&world](Tenvar::ARPortalLevelController& l) {
                           l._currentSceneID = Tenvar::SceneID::Level4;
                           Tenvar::WirePortalLevel(l, world);
                       });
                   },
                   .addGameplayView = [&world](Rv::Scene&, Rv::GameObject& viewObject) -> GameplayView* {
                       viewObject.SetName(GameplayViewMoonPortal::ViewName);
                       return &Tenvar::AddPortalGameplayView(viewObject, static_cast<int>(world.experiences.size()));
                   },
                   // Life size: one unit of the content is one metre of the room, on the floor.
                   .configureSceneManager =
                       [](Tenvar::ARSceneManager& m) {
                           m._initScale = 1.0f;
                           m._invalidMarkerScale = 1.0f;
                           m._scalingRange = {1.0f, 1.0f};
                       },
                   // Built first, so the level finds the doorway and the locations when it wakes.
                   .buildContent = [&world](Rv::Scene&, Rv::GameObject& content) { world = Tenvar::BuildPortalWorld(content); },
                   .markerRadius = 0.6f,
               });
    auto* level = static_cast<Tenvar::ARPortalLevelController*>(parts.level.Get());
    // The rig's camera is given as scene data (the rig makes one only when it wakes, after the
    // build), so that its detector goes on it now.
    if (Rv::ARRig* rig = parts.rig.Get(); rig && level && !rig->camera) {
        Rv::GameObject& offset = Rv::GameObject::Create("Camera Offset", &rig->GetTransform());
        Rv::GameObject& camera = Rv::GameObject::Create("AR Camera", &offset.GetTransform());
        camera.SetTag("MainCamera");
        rig->cameraOffset = &offset;
        rig->camera = camera.AddComponent<Rv::Camera>();
        Tenvar::AddPortalDetector(*rig->camera, *level);
    }
    if (auto* view = dynamic_cast<GameplayViewMoonPortal*>(parts.gameplayView.Get()))
        view->recorder = MakeSceneRecorder(parts.recorder);
}

void RegisterPortalScene() { Rv::SceneManager::RegisterScene(PortalSceneName, BuildPortalScene); }

}  // namespace Redvale
