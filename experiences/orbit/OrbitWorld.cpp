#include "experiences/orbit/OrbitWorld.h"

#include <array>
#include <cmath>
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
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "experiences/orbit/CollisionInfo.h"
#include "experiences/orbit/ExplosionBehaviour.h"
#include "experiences/orbit/GravitySource.h"
#include "experiences/orbit/MoonBehaviour.h"
#include "experiences/orbit/OrbitTextures.h"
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

// Colours of the stage, chosen to read on a dark room and on a table top.
namespace Look {
inline constexpr Rv::Color RingFill{0.3f, 0.87f, 0.51f, 0.16f};
inline constexpr Rv::Color RingEdge{0.45f, 1.0f, 0.62f, 0.95f};
inline constexpr Rv::Color RingGlow{0.2f, 0.6f, 0.35f, 0.5f};
inline constexpr Rv::Color Boundary{1.0f, 0.42f, 0.36f, 0.55f};
inline constexpr Rv::Color Departure{1.0f, 0.82f, 0.25f, 1.0f};
inline constexpr Rv::Color Hull{0.86f, 0.88f, 0.92f, 1.0f};
inline constexpr Rv::Color Capsule{0.62f, 0.66f, 0.72f, 1.0f};
inline constexpr Rv::Color Panel{0.16f, 0.3f, 0.78f, 1.0f};
inline constexpr Rv::Color PanelGlow{0.1f, 0.2f, 0.6f, 0.35f};
inline constexpr Rv::Color StageWhite{0.95f, 0.95f, 0.93f, 1.0f};
inline constexpr Rv::Color StageBand{0.12f, 0.12f, 0.14f, 1.0f};
inline constexpr Rv::Color Flame{1.0f, 0.62f, 0.18f, 0.95f};
inline constexpr Rv::Color RetroFlame{0.55f, 0.85f, 1.0f, 0.95f};
}  // namespace Look

// A primitive shape that only shows: placed, turned and sized in its parent's space.
Rv::GameObject& Shape(Rv::PrimitiveType type, Rv::Transform& parent, const Rv::Vector3& position,
                      const Rv::Vector3& euler, const Rv::Vector3& scale, const Rv::Color& color,
                      const Rv::Color& glow = {}) {
    Rv::GameObject& shape = Rv::CreatePrimitive(type, &parent);
    shape.SetName("Visual");
    shape.GetTransform().SetLocalPosition(position);
    shape.GetTransform().SetLocalRotation(Rv::Euler(euler.x, euler.y, euler.z));
    shape.GetTransform().SetLocalScale(scale);
    if (auto* renderer = shape.GetComponent<Rv::MeshRenderer>())
        if (auto material = renderer->GetMaterial()) {
            material->SetMainColor(color);
            if (glow.a > 0.0f) material->SetColor("_HighlightColor", glow);
        }
    return shape;
}

// A textured sphere of the given diameter: the body's picture.
void Body(Rv::Transform& parent, float diameter, std::shared_ptr<Rv::Texture2D> texture) {
    Rv::GameObject& shape = Shape(Rv::PrimitiveType::Sphere, parent, Rv::Vector3Zero, Rv::Vector3Zero,
                                  Rv::Vector3One * diameter, Rv::ColorWhite);
    if (auto* renderer = shape.GetComponent<Rv::MeshRenderer>())
        if (auto material = renderer->GetMaterial()) material->SetMainTexture(std::move(texture));
}

// A flat band in the ring's plane, drawn by the ring-mesh generator with its own radii.
void Band(const char* name, Rv::Transform& parent, float inner, float outer, float height, const Rv::Color& color,
          const Rv::Color& glow) {
    Rv::GameObject& go = Rv::GameObject::Create(name, &parent);
    go.GetTransform().SetLocalPosition({0.0f, height, 0.0f});
    go.AddComponent<Rv::MeshRenderer>([&](Rv::MeshRenderer& r) {
        auto material = std::make_shared<Rv::Material>("Unlit/Transparent");
        material->SetMainColor(color);
        material->SetColor("_HighlightColor", glow);
        r.SetSharedMaterial(std::move(material));
    });
    go.AddComponent<VictoryAreaMeshGenerator>([&](VictoryAreaMeshGenerator& g) {
        g._angleRes = 5;
        g._innerRadius = inner;
        g._outerRadius = outer;
    });
}

Rv::GameObject& Child(const char* name, Rv::Transform& parent,
                      const Rv::Vector3& localPosition = Rv::Vector3Zero) {
    Rv::GameObject& go = Rv::GameObject::Create(name, &parent);
    go.GetTransform().SetLocalPosition(localPosition);
    return go;
}

// One spray of sparks: bursts a few hundredths of a second apart leave along the emitter's
// forward axis, so each spray is a short streak fading from the centre outwards.
void Sparks(Rv::ParticleSystem& p, float speed, float size, const Rv::Color& color) {
    p.main.loop = false;
    p.main.playOnAwake = false;
    p.main.duration = 1.0f;
    p.main.startLifetime = 0.9f;
    p.main.startSpeed = speed;
    p.main.startSize = size;
    p.main.startColor = color;
    p.emission.rateOverTime = 0.0f;
    p.emission.bursts = {{0.0f, 1}, {0.03f, 1}, {0.06f, 1}, {0.09f, 1}, {0.12f, 1}, {0.15f, 1}};
}

Rv::Prefab ExplosionPrefab() {
    return {"Explosion", [](Rv::GameObject& root) {
                root.AddComponent<ExplosionBehaviour>();
                // The flash at the centre; playing it plays the sprays below.
                root.AddComponent<Rv::ParticleSystem>([](Rv::ParticleSystem& p) {
                    p.main.loop = false;
                    p.main.playOnAwake = false;
                    p.main.duration = 1.0f;
                    p.main.startLifetime = 0.6f;
                    p.main.startSpeed = 0.0f;
                    p.main.startSize = 1.1f;
                    p.main.startColor = {1.0f, 0.9f, 0.6f, 0.9f};
                    p.emission.rateOverTime = 0.0f;
                    p.emission.bursts = {{0.0f, 2}};
                });
                // Sprays all round, fast yellow ones and slower red ones between them.
                constexpr int sprays = 12;
                for (int i = 0; i < sprays; ++i) {
                    Rv::GameObject& spray = Rv::GameObject::Create("Spray", &root.GetTransform());
                    const bool fast = i % 2 == 0;
                    spray.GetTransform().SetLocalRotation(
                        Rv::Euler(fast ? -12.0f : -30.0f, 360.0f * static_cast<float>(i) / sprays, 0.0f));
                    spray.AddComponent<Rv::ParticleSystem>([fast](Rv::ParticleSystem& p) {
                        Sparks(p, fast ? 2.4f : 1.5f, fast ? 0.3f : 0.4f,
                               fast ? Rv::Color{1.0f, 0.85f, 0.3f, 1.0f} : Rv::Color{1.0f, 0.38f, 0.12f, 1.0f});
                    });
                }
            }};
}

// A flame: a dense stream of glowing points leaving along the nozzle's axis and moving with the
// craft, big enough to see from across the table.
Rv::ParticleSystem* Exhaust(const char* name, Rv::Transform& parent, const Rv::Vector3& localPosition,
                            float yaw, const Rv::Color& color) {
    Rv::GameObject& go = Child(name, parent, localPosition);
    go.GetTransform().SetLocalRotation(Rv::Euler(0.0f, yaw, 0.0f));
    return go.AddComponent<Rv::ParticleSystem>([&](Rv::ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.main.startLifetime = 0.22f;
        p.main.startSpeed = 1.4f;
        p.main.startSize = 0.22f;
        p.main.startColor = color;
        p.emission.rateOverTime = 90.0f;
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

// The craft seen from above: a silver service module with its capsule ahead, two blue solar
// wings and an engine bell behind; about 0.4 long and 0.6 across (forward is +z).
void BuildCraftModel(Rv::Transform& mesh) {
    using Rv::PrimitiveType;
    Shape(PrimitiveType::Cylinder, mesh, {0.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, {0.16f, 0.1f, 0.16f}, Look::Hull);
    Shape(PrimitiveType::Sphere, mesh, {0.0f, 0.0f, 0.11f}, Rv::Vector3Zero, {0.15f, 0.15f, 0.13f}, Look::Capsule);
    Shape(PrimitiveType::Cylinder, mesh, {0.0f, 0.0f, -0.12f}, {90.0f, 0.0f, 0.0f}, {0.09f, 0.025f, 0.09f},
          Look::StageBand);
    for (const float side : {-1.0f, 1.0f})
        Shape(PrimitiveType::Cube, mesh, {side * 0.2f, 0.0f, 0.0f}, Rv::Vector3Zero, {0.24f, 0.012f, 0.1f}, Look::Panel,
              Look::PanelGlow);
}

// The spent stage hanging behind the craft: a white cylinder with a dark band at its rear.
void BuildStageModel(Rv::Transform& stage) {
    using Rv::PrimitiveType;
    Shape(PrimitiveType::Cylinder, stage, Rv::Vector3Zero, {90.0f, 0.0f, 0.0f}, {0.15f, 0.14f, 0.15f},
          Look::StageWhite);
    Shape(PrimitiveType::Cylinder, stage, {0.0f, 0.0f, -0.1f}, {90.0f, 0.0f, 0.0f}, {0.156f, 0.025f, 0.156f},
          Look::StageBand);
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
    // The edge of the play area, drawn where the walls' inner faces are.
    const float iw = w - 0.25f, id = d - 0.25f;
    Child("Outline", boundary.GetTransform()).AddComponent<Rv::LineRenderer>([&](Rv::LineRenderer& l) {
        l.useWorldSpace = false;
        l.loop = true;
        l.startWidth = l.endWidth = 0.04f;
        l.startColor = l.endColor = Look::Boundary;
        const std::array<Rv::Vector3, 4> corners{
            {{-iw, 0.0f, -id}, {iw, 0.0f, -id}, {iw, 0.0f, id}, {-iw, 0.0f, id}}};
        l.SetPositions(corners);
    });
}

// The departure point: a gold tick across the starting orbit with a dot on it.
void BuildDepartureMarker(Rv::Transform& root) {
    const float a = glm::radians(Data::DepartureMarkerAngle);
    // The craft starts on the -z side of the Earth and flies towards +x.
    const Rv::Vector3 direction{std::sin(a), 0.0f, -std::cos(a)};
    Rv::GameObject& marker = Child("DepartureMarker", root, Data::EarthPosition);
    marker.AddComponent<Rv::LineRenderer>([&](Rv::LineRenderer& l) {
        l.useWorldSpace = false;
        l.startWidth = l.endWidth = 0.1f;
        l.startColor = l.endColor = Look::Departure;
        const std::array<Rv::Vector3, 2> ends{direction * (Data::StartOrbitRadius - 0.45f),
                                              direction * (Data::StartOrbitRadius + 0.45f)};
        l.SetPositions(ends);
    });
    Shape(Rv::PrimitiveType::Sphere, marker.GetTransform(), direction * (Data::StartOrbitRadius + 0.6f), Rv::Vector3Zero,
          Rv::Vector3One * 0.22f, Look::Departure, Look::Departure);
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
    settings->TrailColor = {0.5f, 0.88f, 1.0f, 1.0f};
    return settings;
}

OrbitWorld BuildOrbitWorld(Rv::GameObject& rootObject) {
    // Creation hooks wait for the whole tree, so every reference below is set before any runs.
    Rv::Runtime::BuildScope build;
    OrbitWorld world;
    Rv::Transform& root = rootObject.GetTransform();

    Rv::GameObject& earth = Child("Earth", root, Data::EarthPosition);
    Body(earth.GetTransform(), 2.0f * Data::EarthRadius, OrbitTextures::Earth());
    earth.AddComponent<Rv::SphereCollider>([](Rv::SphereCollider& s) { s.radius = Data::EarthRadius; });
    world.earthGravity = Rv::Ref<GravitySource>(
        AddGravity(earth, GravitySource::GravityType::Earth, Data::EarthGravity, Data::EarthGravityReach));

    Rv::GameObject& moon = Child("Moon", root, Data::MoonPosition);
    Body(moon.GetTransform(), 2.0f * Data::MoonRadius, OrbitTextures::Moon());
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
            l.startColor = l.endColor = Look::RingEdge;
            l.loop = false;
        });
    // The ring itself: a faint translucent band, with brighter narrow bands along both edges so
    // the target reads from across the table.
    Band("RingMesh", area.GetTransform(), Data::RingInnerRadius, Data::RingOuterRadius, 0.0f, Look::RingFill,
         {0.1f, 0.3f, 0.18f, 0.4f});
    Band("InnerRim", area.GetTransform(), Data::RingInnerRadius, Data::RingInnerRadius + 0.06f, 0.005f,
         Look::RingEdge, Look::RingGlow);
    Band("OuterRim", area.GetTransform(), Data::RingOuterRadius - 0.06f, Data::RingOuterRadius, 0.005f,
         Look::RingEdge, Look::RingGlow);
    // The indicator is a world-space canvas lying in the ring's plane; the filled image below it
    // turns about its own z (world up), away from the tilt's gimbal lock. The image's object is
    // what is shown while counting.
    Rv::GameObject& indicatorObject = Child("Indicator", area.GetTransform());
    indicatorObject.GetTransform().SetLocalRotation(Rv::Euler(90.0f, 0.0f, 0.0f));
    indicatorObject.AddComponent<Rv::Canvas>(
        [](Rv::Canvas& c) { c.renderMode = Rv::RenderMode::WorldSpace; });
    Rv::GameObject& fillObject = Child("Fill", indicatorObject.GetTransform());
    auto* fill = fillObject.AddComponent<Rv::Image>([](Rv::Image& image) {
        // The band of the ring, so the fill sweeps along it rather than over the Moon; the
        // picture is half clear, so the craft still shows through a nearly full fill.
        image.sprite = Rv::Sprite{"RingIndicator", {256.0f, 256.0f}, "Textures/Skyreach/RingIndicator", {}};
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
    BuildDepartureMarker(root);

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
    // The flight path as a wide ribbon fading towards its oldest point, readable at table distance.
    craft.AddComponent<Rv::TrailRenderer>([](Rv::TrailRenderer& t) {
        t.time = 6.0f;
        t.startWidth = 0.12f;
        t.endWidth = 0.12f;
        t.startColor = {0.5f, 0.88f, 1.0f, 0.7f};  // at the craft
        t.endColor = {0.5f, 0.88f, 1.0f, 0.0f};
    });
    auto* animator = craft.AddComponent<Rv::Animator>();
    animator->SetController(SeparationController());

    Rv::GameObject& mesh = Child("Mesh", craft.GetTransform());
    BuildCraftModel(mesh.GetTransform());
    Rv::GameObject& mount = Child("StageMount", mesh.GetTransform(), {0.0f, 0.0f, -0.25f});
    Rv::GameObject& stageObject = Child("SIVB", mount.GetTransform());
    BuildStageModel(stageObject.GetTransform());
    auto* stage = stageObject.AddComponent<SatelliteSegmentBehaviour>(
        [](SatelliteSegmentBehaviour& s) { s._explosionFX = ExplosionPrefab(); });
    Rv::ParticleSystem* forward =
        Exhaust("ForwardEngine", mesh.GetTransform(), {0.0f, 0.0f, -0.45f}, 180.0f, Look::Flame);
    Rv::ParticleSystem* backward =
        Exhaust("BackwardEngine", mesh.GetTransform(), {0.0f, 0.0f, 0.15f}, 0.0f, Look::RetroFlame);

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
        c._forwardImpulse = Data::ForwardImpulse;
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
