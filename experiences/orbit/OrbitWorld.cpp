#include "experiences/orbit/OrbitWorld.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "experiences/orbit/CollisionInfo.h"
#include "experiences/orbit/ExplosionBehaviour.h"
#include "experiences/orbit/GravitySource.h"
#include "experiences/orbit/MoonBehaviour.h"
#include "experiences/orbit/SatelliteCollider.h"
#include "experiences/orbit/SatelliteControler.h"
#include "experiences/orbit/SatelliteSegmentBehaviour.h"
#include "experiences/orbit/SatelliteView.h"
#include "experiences/orbit/VictoryAreaBehaviour.h"
#include "experiences/orbit/VictoryAreaEdge.h"
#include "experiences/orbit/VictoryAreaIndicator.h"
#include "experiences/orbit/VictoryAreaLineGenerator.h"
#include "experiences/orbit/VictoryAreaMeshGenerator.h"

namespace Tenvar {
namespace {

namespace Data = OrbitWorldData;

// Full strength up to the knee, then a smooth fall to nothing at the cut-off.
Rv::AnimationCurve GravityProfile() {
    return Rv::AnimationCurve(
        {{0.0f, 1.0f, 0.0f, 0.0f}, {Data::GravityProfileKnee, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
}

void Visual(Rv::PrimitiveType type, Rv::Transform& parent, float diameter, const Rv::Color& color) {
    Rv::GameObject& shape = Rv::CreatePrimitive(type, &parent);
    shape.SetName("Visual");
    shape.GetTransform().SetLocalScale(Rv::Vector3One * diameter);
    if (auto* renderer = shape.GetComponent<Rv::MeshRenderer>())
        if (auto material = renderer->GetMaterial()) material->SetMainColor(color);
}

Rv::GameObject& Child(const char* name, Rv::Transform& parent,
                      const Rv::Vector3& localPosition = Rv::Vector3Zero) {
    Rv::GameObject& go = Rv::GameObject::Create(name, &parent);
    go.GetTransform().SetLocalPosition(localPosition);
    return go;
}

Rv::Prefab ExplosionPrefab() {
    return {"Explosion", [](Rv::GameObject& root) {
                root.AddComponent<ExplosionBehaviour>();
                root.AddComponent<Rv::ParticleSystem>([](Rv::ParticleSystem& p) {
                    p.main.loop = false;
                    p.main.playOnAwake = false;
                    p.main.duration = 1.0f;
                    p.main.startLifetime = 0.8f;
                    p.main.startSpeed = 1.5f;
                    p.main.startSize = 0.15f;
                    p.main.startColor = {1.0f, 0.6f, 0.2f, 1.0f};
                    p.emission.rateOverTime = 0.0f;
                    p.emission.bursts = {{0.0f, 30}};
                });
            }};
}

Rv::ParticleSystem* Exhaust(const char* name, Rv::Transform& parent, const Rv::Vector3& localPosition,
                            float yaw) {
    Rv::GameObject& go = Child(name, parent, localPosition);
    go.GetTransform().SetLocalRotation(Rv::Euler(0.0f, yaw, 0.0f));
    return go.AddComponent<Rv::ParticleSystem>([](Rv::ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.main.startLifetime = 0.3f;
        p.main.startSpeed = 1.0f;
        p.main.startSize = 0.08f;
        p.emission.rateOverTime = 40.0f;
    });
}

// Plays the separation once "isSeparated" turns true: the stage is thrown off early in the clip,
// the craft's colliders switch when it ends. Clearing the bool returns to the joined stack.
std::shared_ptr<const Rv::AnimatorController> SeparationController() {
    auto attached = std::make_shared<Rv::AnimationClip>("Attached", Rv::WrapMode::Loop);
    attached->SetLength(1.0f);
    auto separation = std::make_shared<Rv::AnimationClip>("Separation", Rv::WrapMode::Once);
    separation->AddEvent({0.1f, "OnSIVBSeparationStart"});
    separation->AddEvent({0.6f, "OnStageSeparationDone"});
    separation->SetLength(0.8f);

    auto controller = std::make_shared<Rv::AnimatorController>("Spacecraft");
    controller->parameters = {
        {SatelliteControler::SeparatedParameter, Rv::AnimatorControllerParameterType::Bool}};
    Rv::AnimatorControllerLayer layer;
    layer.states.push_back(
        {"Attached",
         attached,
         1.0f,
         {{"Separation", {{Rv::AnimatorConditionMode::If, SatelliteControler::SeparatedParameter}}}}});
    layer.states.push_back(
        {"Separation",
         separation,
         1.0f,
         {{"Attached", {{Rv::AnimatorConditionMode::IfNot, SatelliteControler::SeparatedParameter}}}}});
    layer.defaultState = "Attached";
    controller->layers.push_back(std::move(layer));
    return controller;
}

void BuildBoundary(Rv::Transform& root) {
    Rv::GameObject& boundary = Child("OvershootBoundary", root);
    const float w = Data::BoundaryHalfWidth;
    const float d = Data::BoundaryHalfDepth;
    const struct {
        const char* name;
        Rv::Vector3 position;
        Rv::Vector3 size;
    } walls[] = {{"East", {w, 0.0f, 0.0f}, {0.5f, 2.0f, 2.0f * d + 0.5f}},
                 {"West", {-w, 0.0f, 0.0f}, {0.5f, 2.0f, 2.0f * d + 0.5f}},
                 {"North", {0.0f, 0.0f, d}, {2.0f * w + 0.5f, 2.0f, 0.5f}},
                 {"South", {0.0f, 0.0f, -d}, {2.0f * w + 0.5f, 2.0f, 0.5f}}};
    for (const auto& wall : walls) {
        Rv::GameObject& go = Child(wall.name, boundary.GetTransform(), wall.position);
        go.AddComponent<Rv::BoxCollider>([&](Rv::BoxCollider& b) { b.size = wall.size; });
        go.AddComponent<CollisionInfo>([](CollisionInfo& c) { c._id = CollisionInfo::OvershootID; });
    }
}

GravitySource* AddGravity(Rv::GameObject& body, GravitySource::GravityType type, float gravity, float reach) {
    return body.AddComponent<GravitySource>([&](GravitySource& g) {
        g._type = type;
        g._gravity = gravity;
        g._counterClockwise = true;
        g._gravityScaleMaxValue = 1.0f;
        g._gravityScaleMaxDistance = reach;
        g._gravityScaleProfile = GravityProfile();
    });
}

}  // namespace

std::shared_ptr<const SatelliteSettings> MakeShippedSatelliteSettings() {
    auto settings = std::make_shared<SatelliteSettings>();
    settings->Fuel = Data::Fuel;
    settings->LifeSupport = 100.0f;
    settings->TrailColor = {0.45f, 0.8f, 1.0f, 0.8f};
    return settings;
}

OrbitWorld BuildOrbitWorld(Rv::GameObject& rootObject) {
    // Creation hooks wait for the whole tree, so every reference below is set before any runs.
    Rv::Runtime::BuildScope build;
    OrbitWorld world;
    Rv::Transform& root = rootObject.GetTransform();

    Rv::GameObject& earth = Child("Earth", root, Data::EarthPosition);
    Visual(Rv::PrimitiveType::Sphere, earth.GetTransform(), 2.0f * Data::EarthRadius,
           {0.2f, 0.45f, 0.9f, 1.0f});
    earth.AddComponent<Rv::SphereCollider>([](Rv::SphereCollider& s) { s.radius = Data::EarthRadius; });
    world.earthGravity = Rv::Ref<GravitySource>(
        AddGravity(earth, GravitySource::GravityType::Earth, Data::EarthGravity, Data::EarthGravityReach));

    Rv::GameObject& moon = Child("Moon", root, Data::MoonPosition);
    Visual(Rv::PrimitiveType::Sphere, moon.GetTransform(), 2.0f * Data::MoonRadius,
           {0.75f, 0.75f, 0.72f, 1.0f});
    moon.AddComponent<Rv::SphereCollider>([](Rv::SphereCollider& s) { s.radius = Data::MoonRadius; });
    moon.AddComponent<CollisionInfo>([](CollisionInfo& c) { c._id = CollisionInfo::MoonID; });
    world.moonGravity = Rv::Ref<GravitySource>(
        AddGravity(moon, GravitySource::GravityType::Moon, Data::MoonGravity, Data::MoonGravityReach));

    Rv::GameObject& area = Child("VictoryArea", moon.GetTransform());
    Rv::GameObject& edge = Child("OuterEdge", area.GetTransform());
    edge.AddComponent<Rv::SphereCollider>([](Rv::SphereCollider& s) { s.isTrigger = true; });
    auto* outerEdge = edge.AddComponent<VictoryAreaEdge>();
    auto* innerLine =
        Child("InnerLine", area.GetTransform()).AddComponent<VictoryAreaLineGenerator>([](auto& g) {
            g._angleRes = 5;
            g._isOuterRing = false;
        });
    auto* outerLine =
        Child("OuterLine", area.GetTransform()).AddComponent<VictoryAreaLineGenerator>([](auto& g) {
            g._angleRes = 5;
            g._isOuterRing = true;
        });
    for (auto* line : {innerLine, outerLine})
        line->GetGameObject().AddComponent<Rv::LineRenderer>([](Rv::LineRenderer& l) {
            l.startWidth = l.endWidth = 0.03f;
            l.loop = false;
        });
    Child("RingMesh", area.GetTransform()).AddComponent<VictoryAreaMeshGenerator>([](auto& g) {
        g._angleRes = 5;
        g._innerRadius = Data::RingInnerRadius;
        g._outerRadius = Data::RingOuterRadius;
    });
    // The indicator is a world-space canvas lying in the ring's plane; the filled image below it
    // turns about its own z (world up), away from the tilt's gimbal lock. The image's object is
    // what is shown while counting.
    Rv::GameObject& indicatorObject = Child("Indicator", area.GetTransform());
    indicatorObject.GetTransform().SetLocalRotation(Rv::Euler(90.0f, 0.0f, 0.0f));
    indicatorObject.AddComponent<Rv::Canvas>(
        [](Rv::Canvas& c) { c.renderMode = Rv::RenderMode::WorldSpace; });
    Rv::GameObject& fillObject = Child("Fill", indicatorObject.GetTransform());
    auto* fill = fillObject.AddComponent<Rv::Image>([](Rv::Image& image) {
        image.type = Rv::Image::Type::Filled;
        image.fillMethod = Rv::Image::FillMethod::Radial360;
        image.fillOrigin = 0;  // bottom: towards -z once tilted, where the rotation puts the entry
        image.raycastTarget = false;
    });
    Rv::RectTransform& fillRect = Rv::RectTransform::Of(fillObject);
    fillRect.SetSizeDelta({2.0f * Data::RingOuterRadius, 2.0f * Data::RingOuterRadius});
    auto* indicator = indicatorObject.AddComponent<VictoryAreaIndicator>([&](VictoryAreaIndicator& i) {
        i._image = Rv::Ref<Rv::Image>(fill);
        i._rectTransform = Rv::Ref<Rv::RectTransform>(&fillRect);
    });
    auto* victory = area.AddComponent<VictoryAreaBehaviour>([&](VictoryAreaBehaviour& v) {
        v._outerEdge = Rv::Ref<VictoryAreaEdge>(outerEdge);
        v._indicator = Rv::Ref<VictoryAreaIndicator>(indicator);
        v._innerLineGenerator = Rv::Ref<VictoryAreaLineGenerator>(innerLine);
        v._outerLineGenerator = Rv::Ref<VictoryAreaLineGenerator>(outerLine);
        v._innerRadius = Data::RingInnerRadius;
        v._outerRadius = Data::RingOuterRadius;
    });
    fillObject.SetActive(false);  // shown while counting
    world.victoryArea = Rv::Ref<VictoryAreaBehaviour>(victory);
    world.indicator = Rv::Ref<VictoryAreaIndicator>(indicator);
    world.moon = Rv::Ref<MoonBehaviour>(
        moon.AddComponent<MoonBehaviour>([&](MoonBehaviour& m) { m._victoryArea = world.victoryArea; }));

    BuildBoundary(root);

    // The craft: body, trail, animator and flight on the root; the visible stack, the stage and
    // the collider below it. The visible craft sits at the body's origin.
    Rv::GameObject& craft =
        Child("Spacecraft", root, Data::EarthPosition + Rv::Vector3{0.0f, 0.0f, -Data::StartOrbitRadius});
    craft.GetTransform().SetLocalRotation(Rv::Euler(0.0f, 90.0f, 0.0f));  // facing along the starting orbit
    craft.AddComponent<Rv::Rigidbody>([](Rv::Rigidbody& rb) {
        rb.SetConstraints(Rv::RigidbodyConstraints::FreezeRotation |
                          Rv::RigidbodyConstraints::FreezePositionY);
        rb.SetSleepThreshold(0.0f);
    });
    craft.AddComponent<Rv::TrailRenderer>([](Rv::TrailRenderer& t) {
        t.time = 4.0f;
        t.startWidth = 0.06f;
    });
    auto* animator = craft.AddComponent<Rv::Animator>();
    animator->SetController(SeparationController());

    Rv::GameObject& mesh = Child("Mesh", craft.GetTransform());
    Visual(Rv::PrimitiveType::Capsule, mesh.GetTransform(), 0.2f, {0.9f, 0.9f, 0.9f, 1.0f});
    Rv::GameObject& mount = Child("StageMount", mesh.GetTransform(), {0.0f, 0.0f, -0.25f});
    Rv::GameObject& stageObject = Child("SIVB", mount.GetTransform());
    Visual(Rv::PrimitiveType::Cylinder, stageObject.GetTransform(), 0.15f, {0.85f, 0.85f, 0.8f, 1.0f});
    auto* stage = stageObject.AddComponent<SatelliteSegmentBehaviour>(
        [](SatelliteSegmentBehaviour& s) { s._explosionFX = ExplosionPrefab(); });
    Rv::ParticleSystem* forward = Exhaust("ForwardEngine", mesh.GetTransform(), {0.0f, 0.0f, -0.45f}, 180.0f);
    Rv::ParticleSystem* backward = Exhaust("BackwardEngine", mesh.GetTransform(), {0.0f, 0.0f, 0.15f}, 0.0f);

    Rv::GameObject& colliderObject = Child("Collider", craft.GetTransform());
    auto* full = colliderObject.AddComponent<Rv::SphereCollider>([](Rv::SphereCollider& s) {
        s.radius = 0.2f;
        s.center = {0.0f, 0.0f, -0.1f};
    });
    auto* lander =
        colliderObject.AddComponent<Rv::SphereCollider>([](Rv::SphereCollider& s) { s.radius = 0.12f; });
    lander->SetEnabled(false);

    auto* controler = craft.AddComponent<SatelliteControler>([&](SatelliteControler& c) {
        c._meshObject = Rv::Ref<Rv::GameObject>(&mesh);
        c._sIVBSegment = Rv::Ref<SatelliteSegmentBehaviour>(stage);
        c._sIVBParent = Rv::Ref<Rv::GameObject>(&mount);
        c._rayOffset = 0.15f;
    });
    auto* view = craft.AddComponent<SatelliteView>([&](SatelliteView& v) {
        v._satelliteSettings = MakeShippedSatelliteSettings();
        v._forwardEngine = Rv::Ref<Rv::ParticleSystem>(forward);
        v._backwardEngine = Rv::Ref<Rv::ParticleSystem>(backward);
        v._explosionFX = ExplosionPrefab();
        v._meshObject = Rv::Ref<Rv::GameObject>(&mesh);
    });
    colliderObject.AddComponent<SatelliteCollider>([&](SatelliteCollider& c) {
        c._satelliteView = Rv::Ref<SatelliteView>(view);
        c._fullCollider = Rv::Ref<Rv::Collider>(full);
        c._landerCollider = Rv::Ref<Rv::Collider>(lander);
    });

    world.satellite = Rv::Ref<SatelliteView>(view);
    world.controler = Rv::Ref<SatelliteControler>(controler);
    world.stage = Rv::Ref<SatelliteSegmentBehaviour>(stage);
    return world;
}

}  // namespace Tenvar
