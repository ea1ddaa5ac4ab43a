#include "app/scenes/ArTestScene.h"

#include <memory>

#include "app/scenes/ArSceneKit.h"
#include "ar/ARLevelController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace Redvale {

void BuildARTestScene(Rv::Scene& scene) {
    const ArSceneObjects parts = BuildArScene(scene, ArSceneDef{
        .addLevel = [](Rv::GameObject& go) -> Tenvar::ARLevelController& {
            return *go.AddComponent<Tenvar::ARLevelController>(
                [](Tenvar::ARLevelController& l) { l._currentSceneID = kARTestSceneID; });
        },
        .buildContent = [](Rv::Scene&, Rv::GameObject& content) {
            Rv::GameObject& cube = Rv::CreatePrimitive(Rv::PrimitiveType::Cube, &content.GetTransform());
            cube.SetName("Cube");
            cube.GetTransform().SetLocalScale({0.1f, 0.1f, 0.1f});
            cube.GetTransform().SetLocalPosition({0.0f, 0.05f, 0.0f});  // resting on the surface
            auto material = std::make_shared<Rv::Material>("Standard");
            material->SetMainColor({0.95f, 0.55f, 0.15f, 1.0f});
            cube.GetComponent<Rv::MeshRenderer>()->SetSharedMaterial(material);
        },
        .markerRadius = 0.12f,
    });
    // The flow's milestones in the log, so scripts can follow it.
    Tenvar::ARLevelController& level = *parts.level;
    level.ARScenePlacingBecomeValid.Subscribe([] { Rv::Debug::Log("[ARTestScene] marker valid"); }, level);
    level.ARScenePlacingBecomeInvalid.Subscribe([] { Rv::Debug::Log("[ARTestScene] marker invalid"); }, level);
    level.ARScenePlacingFinished.Subscribe([] { Rv::Debug::Log("[ARTestScene] content placed"); }, level);
}

}  // namespace Redvale
