/*
 * Hands the landing level its two landings and the ground, along with a second audio source,
 * through the callbacks given to BuildArScene. The content callback fills a local world struct
 * that the level callback then reads, so the content has to be built first. The recorder is
 * attached after the kit returns, when the level exists.
 */
#include "app/scenes/MarsLandingScene.h"

#include "app/scenes/ArSceneKit.h"
#include "app/scenes/SceneRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "experiences/mars_landing/ARMarsLandingLevelController.h"
#include "experiences/mars_landing/MarsLandingGameplayView.h"
#include "experiences/mars_landing/MarsLandingHudBuilder.h"
#include "experiences/mars_landing/MarsLandingWorld.h"

namespace Redvale {

namespace {

// The landing stands about 4 units tall and 6 wide; at this scale a third of a metre of table.
constexpr float kArScale = 16.0f;

}  // namespace

// The scale divides: at 16, 4 units of height come to 0.25 m and 6 of width to 0.375 m, so raising
// kArScale makes the landing smaller.
void BuildMarsLandingScene(Rv::Scene& scene) {
    // Captured by reference in the callbacks, which therefore must not run after this function
    // returns.
    Tenvar::MarsLandingWorld world;
    Rv::Ref<Rv::AudioSource> second;
    const ArSceneObjects parts = BuildArScene(
        scene, ArSceneDef{
                   .addLevel = [&](Rv::GameObject& go) -> Tenvar::ARLevelController& {
                       // The crash one-shots play on the level's own second source.
                       second = go.AddComponent<Rv::AudioSource>([](Rv::AudioSource& s) { s.playOnAwake = false; });
                       // The level is added after the source, so second is already set when the
                       // callback passes it on.
                       return *go.AddComponent<Tenvar::ARMarsLandingLevelController>(
                           [&](Tenvar::ARMarsLandingLevelController& l) {
                               l._currentSceneID = Tenvar::SceneID::Level1;
                               l._perseverancePhases = world.perseverance;
                               l._opportunityPhases = world.opportunity;
                               l._surface = world.surface;
                               l._secondAudioSource = second;
                           });
                   },
                   .addGameplayView =
                       NamedGameplayView(Tenvar::MarsLandingHudNames::View, Tenvar::AddMarsLandingGameplayView),
                   // Built first, so the level finds both landings when it wakes.
                   .buildContent =
                       [&world](Rv::Scene&, Rv::GameObject& content) {
                           world = Tenvar::BuildMarsLandingWorld(
                               Rv::GameObject::Create("MarsLandingStage", &content.GetTransform()));
                       },
                   .markerRadius = 3.0f,
                   .contentScale = kArScale,
                   .sunRotation = Rv::Vector3(50.0f, -30.0f, 0.0f),
               });
    // Unchecked cast: it relies on addLevel returning this same class.
    auto* level = static_cast<Tenvar::ARMarsLandingLevelController*>(parts.level.Get());
    level->recorder = MakeSceneRecorder(parts.recorder);
}

void RegisterMarsLandingScene() { Rv::SceneManager::RegisterScene(MarsLandingSceneName, BuildMarsLandingScene); }

}  // namespace Redvale
