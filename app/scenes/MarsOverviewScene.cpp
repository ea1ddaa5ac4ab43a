/*
 * Builds Mars, the Earth and the spots into a local world struct, then shares that struct between
 * two consumers: the level controller, which takes the planets and spots, and the gameplay view,
 * whose builder gets the whole world. The content callback must therefore run before both the
 * other callbacks. The recorder is set last, on the level found in the parts that BuildArScene
 * returns.
 */
#include "app/scenes/MarsOverviewScene.h"

#include "app/scenes/ArSceneKit.h"
#include "app/scenes/SceneRecorder.h"
#include "ar/ARSceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/Light.h"
#include "experiences/mars_overview/ARMarsOverviewLevelController.h"
#include "experiences/mars_overview/MarsOverviewGameplayView.h"
#include "experiences/mars_overview/MarsOverviewHudBuilder.h"
#include "experiences/mars_overview/MarsOverviewWorld.h"

namespace Redvale {

namespace {

// Mars is one unit across; at this scale a globe of 20 cm over the table.
constexpr float kArScale = 5.0f;

}  // namespace

void BuildMarsOverviewScene(Rv::Scene& scene) {
    Tenvar::MarsOverviewWorld world;
    const ArSceneObjects parts = BuildArScene(
        scene, ArSceneDef{
                   .addLevel = [&world](Rv::GameObject& go) -> Tenvar::ARLevelController& {
                       return *go.AddComponent<Tenvar::ARMarsOverviewLevelController>(
                           [&world](Tenvar::ARMarsOverviewLevelController& l) {
                               l._currentSceneID = Tenvar::SceneID::Level2;
                               l._marsPlanet = world.mars;
                               l._earthPlanet = world.earth;
                               l._spots = world.spots;
                           });
                   },
                   .addGameplayView = [&world](Rv::Scene&, Rv::GameObject& viewObject) -> GameplayView* {
                       // A lambda stands here in place of NamedGameplayView because the view
                       // builder also needs world, so it has to set the object's name itself.
                       viewObject.SetName(Tenvar::MarsOverviewHudNames::View);
                       return &Tenvar::AddMarsOverviewGameplayView(viewObject, world);
                   },
                   // Built first, so the level finds the planets and the spots when it wakes.
                   .buildContent =
                       [&world](Rv::Scene&, Rv::GameObject& content) {
                           // Assigns through the captured reference, so the level and the view
                           // read the same filled struct; a copy captured earlier would stay
                           // empty.
                           world = Tenvar::BuildMarsOverviewWorld(
                               Rv::GameObject::Create("MarsOverviewStage", &content.GetTransform()));
                       },
                   .markerRadius = 1.0f,
                   .contentScale = kArScale,
                   .sunRotation = Rv::Vector3(30.0f, -40.0f, 0.0f),
               });
    // Valid only while addLevel adds this class, as the static_cast does no check at run time.
    auto* level = static_cast<Tenvar::ARMarsOverviewLevelController*>(parts.level.Get());
    level->recorder = MakeSceneRecorder(parts.recorder);
}

void RegisterMarsOverviewScene() { Rv::SceneManager::RegisterScene(MarsOverviewSceneName, BuildMarsOverviewScene); }

}  // namespace Redvale
