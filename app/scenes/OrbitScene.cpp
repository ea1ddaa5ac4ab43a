#include "app/scenes/OrbitScene.h"

#include "app/scenes/OrbitSceneUI.h"
#include "ar/ARSceneManager.h"
#include "engine/ar/ARPlaneManager.h"
#include "engine/ar/ARPointCloudManager.h"
#include "engine/ar/ARRaycastManager.h"
#include "engine/ar/ARRig.h"
#include "engine/ar/ARSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "experiences/orbit/OrbitWorld.h"
#include "experiences/orbit/SkyreachHudBuilder.h"
#include "experiences/orbit/SkyreachLevelController.h"

namespace Redvale {

namespace {

// The placement helpers' ground; the orbit stage uses the default layer.
constexpr int kArGroundLayer = 12;
// The stage is about 20 units across; at this scale it covers about a metre of table.
constexpr float kArScale = 20.0f;

}  // namespace

void BuildOrbitScene(Rv::Scene& scene) {
    scene.CreateObject("AR Session").AddComponent<Rv::ARSession>();

    Rv::GameObject& ground = scene.CreateObject("ARGround");
    ground.SetLayer(kArGroundLayer);
    ground.AddComponent<Rv::BoxCollider>([](Rv::BoxCollider& b) {
        b.size = {40.0f, 0.01f, 40.0f};
        b.center = {0.0f, -0.005f, 0.0f};
    });
    Rv::GameObject& marker = scene.CreateObject("PlacementMarker");
    Rv::GameObject& markerValid = Rv::GameObject::Create("Valid", &marker.GetTransform());
    Rv::GameObject& markerInvalid = Rv::GameObject::Create("Invalid", &marker.GetTransform());

    Rv::GameObject& content = scene.CreateObject("OrbitContent");
    // Built but not launched: the level initialises the craft where the placement put it.
    const Tenvar::OrbitWorld world =
        Tenvar::BuildOrbitWorld(Rv::GameObject::Create("OrbitStage", &content.GetTransform()));
    Rv::GameObject& sun = Rv::GameObject::Create("Sun", &content.GetTransform());
    sun.GetTransform().SetLocalRotation(Rv::Euler(50.0f, -30.0f, 0.0f));
    sun.AddComponent<Rv::Light>();

    Rv::GameObject& rigObject = scene.CreateObject("AR Rig");
    rigObject.AddComponent<Rv::ARRig>();
    rigObject.AddComponent<Rv::ARPlaneManager>();
    rigObject.AddComponent<Rv::ARPointCloudManager>();
    rigObject.AddComponent<Rv::ARRaycastManager>();
    auto* manager = rigObject.AddComponent<Tenvar::ARSceneManager>([&](Tenvar::ARSceneManager& m) {
        m._initScale = kArScale;
        m._invalidMarkerScale = kArScale;
        m._groundLevelMask = 1 << kArGroundLayer;
        m._groundTransform = &ground;
        m._markerTransform = &marker;
        m._markerValid = &markerValid;
        m._markerInvalid = &markerInvalid;
        m.m_Content = &content;
        m._allowTouchPlacement = true;
    });

    Rv::GameObject& levelObject = scene.CreateObject("SkyreachLevel");
    auto* level =
        levelObject.AddComponent<Tenvar::SkyreachLevelController>([&](Tenvar::SkyreachLevelController& l) {
            l._currentSceneID = Tenvar::SceneID::Level7;
            l._arSceneManager = manager;
            l._satelliteView = world.satellite;
            l._moonBehaviour = world.moon;
            // No recorder and no AR screens yet: nothing waits for a share, tips are only logged.
        });

    Rv::GameObject& canvas = scene.CreateObject("SkyreachUI");
    canvas.AddComponent<Rv::Canvas>([](Rv::Canvas& c) { c.sortingOrder = 10; });
    canvas.AddComponent<Rv::CanvasScaler>([](Rv::CanvasScaler& s) {
        s.referenceResolution = {1080.0f, 1920.0f};
    });
    canvas.AddComponent<Rv::GraphicRaycaster>();
    Tenvar::BuildSkyreachGameplayView(canvas);
    canvas.AddComponent<OrbitSceneUI>([&](OrbitSceneUI& ui) { ui._level = level; });
}

void RegisterOrbitScene() {
    Rv::SceneManager::RegisterScene(OrbitSceneName, BuildOrbitScene);
}

}  // namespace Redvale
