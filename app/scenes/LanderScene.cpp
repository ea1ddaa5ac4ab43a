#include "app/scenes/LanderScene.h"

#include "app/scenes/ArSceneKit.h"
#include "ar/recording/VideoRecorder.h"
#include "ar/ui/ARLanderUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "experiences/lander/LanderGameplayView.h"
#include "experiences/lander/LanderHudBuilder.h"
#include "experiences/lander/LanderLevelController.h"
#include "experiences/lander/LanderWorld.h"

namespace Redvale {

namespace {

// One metre of table holds this many units of the lander world. The play area is the lander's
// height above the ground and a little ground either side (about 2 x 3 units); at this scale it
// fills a portrait phone looking down at the table, and the wrapping ground runs off its sides.
constexpr float kArScale = 6.0f;
// The marker covers the ground seen round the lander.
constexpr float kMarkerRadius = 2.5f;

}  // namespace

void BuildLanderScene(Rv::Scene& scene) {
    Tenvar::LanderWorld world;
    const ArSceneObjects parts = BuildArScene(scene,
                 ArSceneDef{
                     .addLevel = [&world](Rv::GameObject& go) -> Tenvar::ARLevelController& {
                         return *go.AddComponent<Tenvar::LanderLevelController>(
                             [&world](Tenvar::LanderLevelController& l) {
                                 l._currentSceneID = Tenvar::SceneID::Level5;
                                 l._landerController = world.lander;
                             });
                     },
                     .addGameplayView = [&world](Rv::Scene&, Rv::GameObject& viewObject) -> GameplayView* {
                         viewObject.SetName(LanderGameplayView::ViewName);
                         return &Tenvar::AddLanderGameplayView(viewObject, world);
                     },
                     .addController = [](Rv::GameObject& canvas) -> ARBaseUI& {
                         return *canvas.AddComponent<ARLanderUI>();
                     },
                     // The level keeps the lander hidden until the stage is placed.
                     .buildContent =
                         [&world](Rv::Scene&, Rv::GameObject& content) {
                             world = Tenvar::BuildLanderWorld(
                                 Rv::GameObject::Create("LanderWorld", &content.GetTransform()),
                                 Tenvar::ShippedLanderConfig());
                         },
                     .markerRadius = kMarkerRadius,
                     .contentScale = kArScale,
                     .sunRotation = Rv::Vector3(50.0f, -30.0f, 0.0f),
                 });
    // The end of a landing waits for a running recording's share.
    auto* level = static_cast<Tenvar::LanderLevelController*>(parts.level.Get());
    const Rv::Ref<VideoRecorder> recorder = parts.recorder;
    level->isRecordingOrSharing = [recorder] { return recorder && recorder->IsRecordingOrSharing(); };
    level->subscribeShareComplete = [recorder](std::function<void()> onShareComplete) {
        return recorder ? recorder->onShareComplete.Subscribe(std::move(onShareComplete)) : Rv::Connection{};
    };
}

void RegisterLanderScene() { Rv::SceneManager::RegisterScene(LanderSceneName, BuildLanderScene); }

}  // namespace Redvale
