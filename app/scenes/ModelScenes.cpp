/*
 * Puts four models on the table with one recipe: a local model struct, a content callback that
 * fills it and adds a light, and level and view callbacks that pick up what they need from it.
 * AddLevel and Scale produce the callbacks that differ mainly in values, such as the scene id and
 * the size. The content has to be built before a level that reads the model, and in the command
 * module and suit scenes before the view too, as those views take the model. What BuildArScene
 * returns is not used, so the wiring happens inside the callbacks.
 */
#include "app/scenes/ModelScenes.h"

#include "app/scenes/ArSceneKit.h"
#include "ar/ARSceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/Light.h"
#include "experiences/model_scenes/ARSaturnLevelController.h"
#include "experiences/model_scenes/ARSaturnPartsLevelController.h"
#include "experiences/model_scenes/CommandModuleLevelController.h"
#include "experiences/model_scenes/GameplayViewCommandModule.h"
#include "experiences/model_scenes/GameplayViewSuit.h"
#include "experiences/model_scenes/ModelScenesHudBuilder.h"
#include "experiences/model_scenes/ModelScenesWorld.h"
#include "experiences/model_scenes/SaturnGameplayView.h"
#include "experiences/model_scenes/SaturnPartsGameplayView.h"

namespace Redvale {
namespace {

using Tenvar::SceneID;
using Names = Tenvar::ModelScenesHudNames;

// Content units per metre of table: the rocket stands about 12 units tall, half a metre on the
// table; the capsule and the suit are built life size (metres).
constexpr float kRocketScale = 24.0f;
// A larger value gives a smaller model: at 11, 3.3 m of capsule shows as 0.3 m.
constexpr float kCapsuleScale = 11.0f;
// At 4, a height of 1.8 m shows as 0.45 m.
constexpr float kSuitScale = 4.0f;

// The light is a child of the content, so its angles are relative to the content and turn with it.
void AddSun(Rv::GameObject& content) {
    Rv::GameObject& sun = Rv::GameObject::Create("Sun", &content.GetTransform());
    sun.GetTransform().SetLocalRotation(Rv::Euler(50.0f, -30.0f, 0.0f));
    sun.AddComponent<Rv::Light>();
}

// Captures the number by value, as the returned callback runs after this call has ended. The
// initial scale and the invalid marker's scale get the same value, so the two stay in proportion.
std::function<void(Tenvar::ARSceneManager&)> Scale(float scale) {
    return [scale](Tenvar::ARSceneManager& m) {
        m._initScale = scale;
        m._invalidMarkerScale = scale;
        // Two fingers size and turn the model on the table.
        m._enableScaling = true;
        m._enableRotating = true;
        // Half to double the starting scale. For the rocket's 24 that is 12 to 48, and since the
        // scale counts units per metre, its 12 units go from 1 m tall at 12 down to 0.25 m at 48.
        m._scalingRange = {scale * 0.5f, scale * 2.0f};
    };
}

// Makes the addLevel callback for a level class, which must derive from Tenvar::ARLevelController
// to be returned as one. The id and init are copied into the callback, but an init that captures a
// model by reference still needs that model alive when the kit calls it.
template <class Level>
std::function<Tenvar::ARLevelController&(Rv::GameObject&)> AddLevel(SceneID id, std::function<void(Level&)> init = nullptr) {
    return [id, init](Rv::GameObject& go) -> Tenvar::ARLevelController& {
        return *go.AddComponent<Level>([&](Level& l) {
            l._currentSceneID = id;
            // Calling an empty std::function throws, and the suit scene passes no init. The id is
            // set first, so init could still replace it.
            if (init) init(l);
        });
    };
}

}  // namespace

void BuildRocketLaunchScene(Rv::Scene& scene) {
    // Lives only as long as this function; the lambdas below hold references to it and must not be
    // called later.
    Tenvar::RocketLaunchModel model;
    BuildArScene(scene, ArSceneDef{
                            .addLevel = AddLevel<Tenvar::ARSaturnLevelController>(
                                SceneID::Level8,
                                [&model](Tenvar::ARSaturnLevelController& l) {
                                    l._animation = model.launch;
                                    l._audio = model.sound;
                                }),
                            .addGameplayView = [](Rv::Scene&, Rv::GameObject& view) -> GameplayView* {
                                view.SetName(Names::RocketLaunchView);
                                return &Tenvar::AddSaturnGameplayView(view);
                            },
                            .configureSceneManager = Scale(kRocketScale),
                            // Built first, so the level finds the launch when it wakes.
                            .buildContent =
                                [&model](Rv::Scene&, Rv::GameObject& content) {
                                    model = Tenvar::BuildRocketLaunchModel(Rv::GameObject::Create("RocketLaunchStage", &content.GetTransform()));
                                    AddSun(content);
                                },
                            .markerRadius = 2.2f,
                            // Offered once the rocket has launched, to replay it.
                            .gameplayResetButton = false,
                        });
}

// Uses the launch scene's scale, so a unit of this rocket is as large on the table as one there.
void BuildRocketStagesScene(Rv::Scene& scene) {
    Tenvar::RocketStagesModel model;
    BuildArScene(scene, ArSceneDef{
                            .addLevel = AddLevel<Tenvar::ARSaturnPartsLevelController>(
                                SceneID::Level9,
                                [&model](Tenvar::ARSaturnPartsLevelController& l) {
                                    l._phases = model.phases;
                                    l._tagPositions = model.tagPositions;
                                }),
                            .addGameplayView = [](Rv::Scene&, Rv::GameObject& view) -> GameplayView* {
                                view.SetName(Names::RocketStagesView);
                                return &Tenvar::AddSaturnPartsGameplayView(view);
                            },
                            .configureSceneManager = Scale(kRocketScale),
                            .buildContent =
                                [&model](Rv::Scene&, Rv::GameObject& content) {
                                    model = Tenvar::BuildRocketStagesModel(Rv::GameObject::Create("RocketStagesStage", &content.GetTransform()));
                                    AddSun(content);
                                },
                            .markerRadius = 1.6f,
                            .infoToggle = true,
                        });
}

void BuildCommandModuleScene(Rv::Scene& scene) {
    Tenvar::CommandModuleModel model;
    BuildArScene(scene, ArSceneDef{
                            .addLevel = AddLevel<CommandModuleLevelController>(
                                SceneID::Level10,
                                [&model](CommandModuleLevelController& l) {
                                    l._insideCameraPosition = model.insideCameraPosition;
                                    l._cabinLamps = model.cabinLamps;
                                }),
                            .addGameplayView = [&model](Rv::Scene&, Rv::GameObject& view) -> GameplayView* {
                                view.SetName(Names::CommandModuleView);
                                // The view builder takes the model itself, so adding the view
                                // before the content would give it an empty one.
                                return &Tenvar::AddCommandModuleGameplayView(view, model);
                            },
                            .configureSceneManager = Scale(kCapsuleScale),
                            .buildContent =
                                [&model](Rv::Scene&, Rv::GameObject& content) {
                                    model = Tenvar::BuildCommandModuleModel(Rv::GameObject::Create("CommandModuleStage", &content.GetTransform()));
                                    AddSun(content);
                                },
                            .markerRadius = 2.4f,
                            .infoToggle = true,
                        });
}

// Nothing but the id is set on the level here, so the plain ARLevelController serves; only the
// view uses the model.
void BuildSpaceSuitScene(Rv::Scene& scene) {
    Tenvar::SpaceSuitModel model;
    BuildArScene(scene, ArSceneDef{
                            .addLevel = AddLevel<Tenvar::ARLevelController>(SceneID::Level11),
                            .addGameplayView = [&model](Rv::Scene&, Rv::GameObject& view) -> GameplayView* {
                                view.SetName(Names::SuitView);
                                return &Tenvar::AddSuitGameplayView(view, model);
                            },
                            .configureSceneManager = Scale(kSuitScale),
                            .buildContent =
                                [&model](Rv::Scene&, Rv::GameObject& content) {
                                    model = Tenvar::BuildSpaceSuitModel(Rv::GameObject::Create("SpaceSuitStage", &content.GetTransform()));
                                    AddSun(content);
                                },
                            .markerRadius = 0.6f,
                            .infoToggle = true,
                        });
}

// Each builder needs its own line: a scene left out is not registered here under its name.
void RegisterModelScenes() {
    Rv::SceneManager::RegisterScene(RocketLaunchSceneName, BuildRocketLaunchScene);
    Rv::SceneManager::RegisterScene(RocketStagesSceneName, BuildRocketStagesScene);
    Rv::SceneManager::RegisterScene(CommandModuleSceneName, BuildCommandModuleScene);
    Rv::SceneManager::RegisterScene(SpaceSuitSceneName, BuildSpaceSuitScene);
}

}  // namespace Redvale
