/*
 * Builds the face-filter scene: a stage with the filter world and its light, then the AR kit
 * around it in face-filter mode. The world comes first because the gameplay view is given its
 * panorama view, and the camera callback supplies the other view that the gameplay view needs.
 * Both pass through local variables that the callbacks capture by reference.
 */
#include "app/scenes/FaceFiltersScene.h"

#include "app/scenes/ArSceneKit.h"
#include "ar/ARLevelController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/Light.h"
#include "experiences/face_filters/FaceFilterCameraView.h"
#include "experiences/face_filters/FaceFiltersHudBuilder.h"
#include "experiences/face_filters/FaceFiltersWorld.h"
#include "ui/views/GameplayView.h"

namespace Redvale {

// The callbacks refer to this function's locals, so they may run only while BuildArScene is
// running, not after this function returns.
void BuildFaceFiltersScene(Rv::Scene& scene) {
    Tenvar::FaceFiltersWorld world;
    Rv::Ref<FaceFilterCameraView> cameraView;
    // The world stands outside the placed content: nothing is placed, the face comes to the camera.
    Rv::GameObject& stage = scene.CreateObject("FaceFiltersStage");
    world = Tenvar::BuildFaceFiltersWorld(stage);
    Rv::GameObject& sun = Rv::GameObject::Create("Sun", &stage.GetTransform());
    // The light is made by hand because the kit's own sun hangs below the placed content, which
    // stays unused here.
    sun.GetTransform().SetLocalRotation(Rv::Euler(30.0f, 160.0f, 0.0f));
    sun.AddComponent<Rv::Light>();
    BuildArScene(scene, ArSceneDef{
                            .addLevel = [](Rv::GameObject& go) -> Tenvar::ARLevelController& {
                                return *go.AddComponent<Tenvar::ARLevelController>(
                                    [](Tenvar::ARLevelController& l) { l._currentSceneID = Tenvar::SceneID::Level12; });
                            },
                            .addGameplayView = [&](Rv::Scene&, Rv::GameObject& view) -> GameplayView* {
                                // cameraView is read at this moment, so configureCamera has to run
                                // before this callback; otherwise the view would receive a null
                                // pointer.
                                view.SetName(Tenvar::FaceFiltersHudNames::View);
                                return &Tenvar::AddFaceFiltersGameplayView(view, cameraView.Get(), world.panoramaView.Get());
                            },
                            .configureCamera =
                                [&cameraView](Rv::GameObject& camera) { cameraView = &Tenvar::AddFaceFilterCameraView(camera); },
                            .faceFilterSetup = true,
                        });
}

void RegisterFaceFiltersScene() { Rv::SceneManager::RegisterScene(FaceFiltersSceneName, BuildFaceFiltersScene); }

}  // namespace Redvale
