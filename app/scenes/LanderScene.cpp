#include "app/scenes/LanderScene.h"

#include "app/scenes/ArSceneKit.h"
#include "app/scenes/LanderSceneUI.h"
#include "ar/ARPointCloudLifetimeManager.h"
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "experiences/lander/LanderController.h"
#include "experiences/lander/LanderHudBuilder.h"
#include "experiences/lander/LanderLevelController.h"
#include "experiences/lander/LanderWorld.h"

namespace Redvale {

namespace {

// Layers of the placement helpers; the lander world uses 8 and 9.
constexpr int kLanderGroundLayer = 12;
// One metre of table holds this many units of the lander world: its two ground chunks, 16 units
// across, fit the 1.2 m table.
constexpr float kArScale = 14.0f;
// The marker covers the lander's landing ground.
constexpr float kMarkerRadius = 4.0f;

}  // namespace

void BuildLanderScene(Rv::Scene& scene) {
    scene.CreateObject("AR Session").AddComponent<Rv::ARSession>();

    Rv::GameObject& ground = scene.CreateObject("ARGround");
    ground.SetLayer(kLanderGroundLayer);
    ground.AddComponent<Rv::BoxCollider>([](Rv::BoxCollider& b) {
        b.size = {40.0f, 0.01f, 40.0f};
        b.center = {0.0f, -0.005f, 0.0f};
    });
    Rv::GameObject& marker = scene.CreateObject("PlacementMarker");
    Rv::GameObject& markerValid = Rv::GameObject::Create("Valid", &marker.GetTransform());
    Rv::GameObject& markerInvalid = Rv::GameObject::Create("Invalid", &marker.GetTransform());
    AddPlacementMarkerLook(markerValid, markerInvalid, kMarkerRadius);

    Rv::GameObject& content = scene.CreateObject("LanderContent");
    const Tenvar::LanderWorld world = [&] {
        Rv::GameObject& worldRoot = Rv::GameObject::Create("LanderWorld", &content.GetTransform());
        return Tenvar::BuildLanderWorld(worldRoot, Tenvar::ShippedLanderConfig());
    }();
    Rv::GameObject& sun = Rv::GameObject::Create("Sun", &content.GetTransform());
    sun.GetTransform().SetLocalRotation(Rv::Euler(50.0f, -30.0f, 0.0f));
    sun.AddComponent<Rv::Light>();

    Rv::GameObject& rigObject = scene.CreateObject("AR Rig");
    rigObject.AddComponent<Rv::ARRig>();
    rigObject.AddComponent<Rv::ARPlaneManager>();
    rigObject.AddComponent<Rv::ARPointCloudManager>([](Rv::ARPointCloudManager& clouds) {
        // The feature points show while the user looks for a surface, and go once it is chosen.
        clouds.pointCloudPrefab = {"PointCloud", [](Rv::GameObject& root) {
                                       root.AddComponent<Tenvar::ARPointCloudLifetimeManager>();
                                   }};
    });
    rigObject.AddComponent<Rv::ARRaycastManager>();
    auto* manager = rigObject.AddComponent<Tenvar::ARSceneManager>([&](Tenvar::ARSceneManager& m) {
        m._initScale = kArScale;
        m._invalidMarkerScale = kArScale;
        m._groundLevelMask = 1 << kLanderGroundLayer;
        m._groundTransform = &ground;
        m._markerTransform = &marker;
        m._markerValid = &markerValid;
        m._markerInvalid = &markerInvalid;
        m.m_Content = &content;
        m._allowTouchPlacement = true;
    });

    Rv::GameObject& levelObject = scene.CreateObject("LanderLevel");
    auto* level = levelObject.AddComponent<Tenvar::LanderLevelController>([&](Tenvar::LanderLevelController& l) {
        l._currentSceneID = Tenvar::SceneID::Level5;
        l._arSceneManager = manager;
        l._landerController = world.lander;
    });

    Rv::GameObject& canvas = scene.CreateObject("LanderUI");
    canvas.AddComponent<Rv::Canvas>([](Rv::Canvas& c) { c.sortingOrder = 10; });
    canvas.AddComponent<Rv::CanvasScaler>([](Rv::CanvasScaler& s) { s.referenceResolution = {1080.0f, 1920.0f}; });
    canvas.AddComponent<Rv::GraphicRaycaster>();
    Tenvar::BuildLanderGameplayView(canvas, world);
    Rv::GameObject& hint = Rv::GameObject::Create("PlacementHint", &canvas.GetTransform());
    hint.SetActive(false);
    Rv::RectTransform& hintRect = Rv::RectTransform::Of(hint);
    hintRect.SetSizeDelta({900.0f, 160.0f});
    hintRect.SetAnchoredPosition({0.0f, 700.0f});
    hint.AddComponent<Rv::Text>([](Rv::Text& t) {
        t.alignment = Rv::TextAnchor::MiddleCenter;
        t.raycastTarget = false;  // the placing tap goes through
    });
    auto* hintText = hint.AddComponent<UIText>();
    canvas.AddComponent<LanderSceneUI>([&](LanderSceneUI& ui) {
        ui._level = level;
        ui._placementHint = hintText;
    });
}

void RegisterLanderScene() { Rv::SceneManager::RegisterScene(LanderSceneName, BuildLanderScene); }

}  // namespace Redvale
