#include "app/scenes/OrbitScene.h"

#include "app/scenes/ArSceneKit.h"
#include "app/scenes/SceneRecorder.h"
#include "ar/ARSceneManager.h"
#include "ar/ui/ARBaseUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "experiences/orbit/OrbitWorld.h"
#include "experiences/orbit/SkyreachGameplayView.h"
#include "experiences/orbit/SkyreachHudBuilder.h"
#include "experiences/orbit/SkyreachLevelController.h"

namespace Redvale {

namespace {

// The stage is about 20 units across (the Earth to the Moon's ring about 15); at this scale the
// flight covers about a metre of table.
constexpr float kArScale = 16.0f;

}  // namespace

void BuildOrbitScene(Rv::Scene& scene) {
    Tenvar::OrbitWorld world;
    const ArSceneObjects parts = BuildArScene(
        scene, ArSceneDef{
                   .addLevel = [&world](Rv::GameObject& go) -> Tenvar::ARLevelController& {
                       return *go.AddComponent<Tenvar::SkyreachLevelController>(
                           [&world](Tenvar::SkyreachLevelController& l) {
                               l._currentSceneID = Tenvar::SceneID::Level7;
                               l._satelliteView = world.satellite;
                               l._moonBehaviour = world.moon;
                           });
                   },
                   .addGameplayView = NamedGameplayView(Tenvar::SkyreachHudNames::View, Tenvar::AddSkyreachGameplayView),
                   .configureSceneManager =
                       [](Tenvar::ARSceneManager& m) {
                           // The Earth near the viewer and the Moon beyond it, so the flight runs
                           // up a portrait screen rather than off its sides.
                           m._initialYRotation = 90.0f;
                       },
                   // Built but not launched: the level readies the craft where the placement puts it.
                   .buildContent =
                       [&world](Rv::Scene&, Rv::GameObject& content) {
                           world = Tenvar::BuildOrbitWorld(
                               Rv::GameObject::Create("OrbitStage", &content.GetTransform()));
                       },
                   // The Earth's orbit and the Moon's ring, where the stage will stand.
                   .markerRadius = 5.0f,
                   .contentScale = kArScale,
                   .sunRotation = Rv::Vector3(50.0f, -30.0f, 0.0f),
               });
    auto* level = static_cast<Tenvar::SkyreachLevelController*>(parts.level.Get());
    level->recorder = MakeSceneRecorder(parts.recorder);
}

void RegisterOrbitScene() {
    Rv::SceneManager::RegisterScene(OrbitSceneName, BuildOrbitScene);
}

}  // namespace Redvale
