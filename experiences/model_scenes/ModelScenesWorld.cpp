/*
 * Builds the rocket launch, the rocket's stages, the command module and the space suit in code,
 * out of primitives and generated frustums. Each public Build function makes one set of materials,
 * hangs its parts under the given root and returns pointers to what the scene needs later:
 * animations, sound, lamps, a camera place or tag points. Both rocket scenes share BuildRocket and
 * differ in the clip they lay over it. The clips find their targets by node names joined into
 * paths, so renaming or reparenting a node means changing its curves too. Tag points are children
 * of the parts they mark and move along with them.
 */
#include "experiences/model_scenes/ModelScenesWorld.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Strings.h"
#include "engine/math/Math.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "experiences/model_scenes/ModelShapes.h"
#include "experiences/model_scenes/SaturnAnimationPhases.h"

namespace Tenvar {
namespace {

using Curve = Rv::AnimationCurve;
using CMTag = GameplayViewCommandModule::CommandModuleTag;
using SuitTag = GameplayViewSuit::SuitTag;
using Shared = std::shared_ptr<Rv::Material>;
using Shapes::Colour;
using Shapes::Piece;

/// `before` until `t`, `after` from then on.
Curve Step(float t, float before, float after) {
    // An infinite outgoing tangent makes the curve hold its value up to the next key instead of
    // blending towards it. A switch such as "active" needs this, as a blend would pass through
    // values between 0 and 1. The time t has to be above 0, or the two keys would meet.
    const float jump = std::numeric_limits<float>::infinity();
    return Curve({{0.0f, before, 0.0f, jump}, {t, after, 0.0f, 0.0f}});
}

// The member initialisers create the whole set whenever a Paints is constructed, so a Build
// function makes one and passes it down by reference rather than making one for each part.
struct Paints {
    Shared white = Colour("RocketWhite", {0.93f, 0.93f, 0.9f, 1.0f});
    Shared black = Colour("RocketBlack", {0.08f, 0.08f, 0.09f, 1.0f});
    Shared metal = Colour("EngineMetal", {0.35f, 0.33f, 0.32f, 1.0f});
    Shared red = Colour("TowerRed", {0.78f, 0.18f, 0.12f, 1.0f});
    Shared concrete = Colour("PadConcrete", {0.55f, 0.55f, 0.53f, 1.0f});
    Shared silver = Colour("CapsuleSilver", {0.82f, 0.84f, 0.86f, 1.0f});
    Shared shield = Colour("HeatShield", {0.45f, 0.3f, 0.2f, 1.0f});
    Shared glass = Colour("Window", {0.1f, 0.16f, 0.25f, 1.0f});
    Shared green = Colour("DyeMarker", {0.2f, 0.75f, 0.35f, 1.0f});
    Shared cabin = Colour("CabinWall", {0.72f, 0.72f, 0.66f, 1.0f});
    Shared couch = Colour("CrewCouch", {0.45f, 0.5f, 0.55f, 1.0f});
    Shared lining = Colour("CabinLining", {0.86f, 0.85f, 0.8f, 1.0f});
    Shared panel = Colour("ControlPanel", {0.55f, 0.58f, 0.62f, 1.0f});
    Shared hatch = Colour("HatchInside", {0.62f, 0.64f, 0.66f, 1.0f});
    // The console's lamps and dials glow: drawn in their own colour whatever the light.
    Shared lamp = Colour("PanelLamp", {0.98f, 0.82f, 0.3f, 1.0f}, "Unlit/Texture");
    Shared dial = Colour("PanelDial", {0.9f, 0.93f, 0.95f, 1.0f}, "Unlit/Texture");
    Shared ink = Colour("Graffiti", {0.15f, 0.2f, 0.55f, 1.0f});
    Shared suit = Colour("SuitWhite", {0.95f, 0.95f, 0.93f, 1.0f});
    Shared visor = Colour("VisorGold", {0.85f, 0.65f, 0.2f, 1.0f});
    Shared grey = Colour("SuitGrey", {0.4f, 0.42f, 0.45f, 1.0f});
    Shared blue = Colour("SuitBlue", {0.2f, 0.35f, 0.75f, 1.0f});
    Shared flame = Colour("EngineFlame", {1.0f, 0.62f, 0.15f, 1.0f}, "Unlit/Texture");
    Shared smoke = Colour("Smoke", {0.85f, 0.84f, 0.82f, 1.0f});
};

/// A frustum along +y from radius r0 at y = 0 to r1 at y = h, with both ends closed; `inward`
/// turns its faces to the inside (a lining, lit from within).
std::shared_ptr<Rv::Mesh> Frustum(float r0, float r1, float h, bool inward = false, int segments = 24) {
    auto mesh = std::make_shared<Rv::Mesh>(Rv::Str(inward ? "Lining" : "Frustum", r0, "_", r1, "_", h));
    // Adds one triangle with three vertices of its own. Because no vertex is shared, the
    // recalculated normals are flat for each face and the rims stay sharp. Callers may give the
    // corners in either order: the outward direction decides the winding, and `inward` simply
    // reverses that direction.
    auto add = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
        if (inward) outward = -outward;
        // Clockwise seen from outside: the face normal must point the outward way.
        if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) std::swap(b, c);
        const int base = static_cast<int>(mesh->vertices.size());
        for (const glm::vec3& v : {a, b, c}) {
            mesh->vertices.push_back(v);
            mesh->uv.emplace_back(0.5f + v.x, v.y / std::max(h, 0.001f));
        }
        mesh->triangles.insert(mesh->triangles.end(), {base, base + 1, base + 2});
    };
    // One pass builds one wedge: two side triangles between the angles a0 and a1, and a slice of
    // each end. With 24 segments a wedge spans 15 degrees, and the last one ends at the full
    // circle, where it meets the first.
    for (int i = 0; i < segments; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 d0(std::cos(a0), 0.0f, std::sin(a0)), d1(std::cos(a1), 0.0f, std::sin(a1));
        // The direction halfway between the wedge's two edges. It ignores the slope of the side,
        // which is enough here because just the sign of its dot product with the face normal is
        // used.
        const glm::vec3 out = glm::normalize(d0 + d1);
        const glm::vec3 b0 = d0 * r0, b1 = d1 * r0, t0 = d0 * r1 + glm::vec3(0, h, 0), t1 = d1 * r1 + glm::vec3(0, h, 0);
        if (r0 > 0.0f || r1 > 0.0f) {
            add(b0, b1, t0, out);
            add(b1, t1, t0, out);
        }
        // An end of radius 0 is a point and needs no cap. The escape tower's nose has r1 = 0: its
        // sides run together at the tip and only the base is closed.
        if (r0 > 0.0f) add(glm::vec3(0.0f), b0, b1, {0, -1, 0});
        if (r1 > 0.0f) add(glm::vec3(0, h, 0), t0, t1, {0, 1, 0});
    }
    // Both are worked out from the finished vertex and triangle lists, so they have to come after
    // the loop.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// An empty object with no scale of its own. Parts hung under it keep their sizes in the parent's
// units, which makes it fit as a pivot, a group or an animation target.
Rv::GameObject& Node(const std::string& name, Rv::GameObject& parent, glm::vec3 position = glm::vec3(0.0f)) {
    Rv::GameObject& go = Rv::GameObject::Create(name, &parent.GetTransform());
    go.GetTransform().SetLocalPosition(position);
    return go;
}


/// A cylinder of radius r standing on y (bottom) to y + h.
Rv::GameObject& Drum(const std::string& name, Rv::GameObject& parent, float y, float r, float h, const Shared& m) {
    // The cylinder primitive is 2 units tall and 1 across with its origin in the middle, hence the
    // halves and doubles. The first stage's body, from y = 0.6 with h = 4.2, gets its centre at
    // 2.7 and the scale (1, 2.1, 1).
    return Piece(Rv::PrimitiveType::Cylinder, name, parent, {0.0f, y + h * 0.5f, 0.0f}, {2.0f * r, h * 0.5f, 2.0f * r}, m);
}

// Makes a cylinder piece at scale 1 and swaps in a generated frustum, so the radii and height are
// real lengths. Unlike a primitive's, its origin lies on the r0 end, not in the middle. A negative
// h makes the shape hang down from `position`, which is how the engines and the flame are placed.
Rv::GameObject& Cone(const std::string& name, Rv::GameObject& parent, glm::vec3 position, float r0, float r1, float h,
                     const Shared& m, glm::vec3 euler = glm::vec3(0.0f), bool inward = false) {
    Rv::GameObject& go = Piece(Rv::PrimitiveType::Cylinder, name, parent, position, glm::vec3(1.0f), m, euler);
    go.GetComponent<Rv::MeshFilter>()->SetSharedMesh(Frustum(r0, r1, h, inward));
    return go;
}

// ------------------------------------------------------------------- the rocket

constexpr float kR1 = 0.5f;    // first and second stage radius
constexpr float kR3 = 0.33f;   // third stage radius
constexpr float kEngineTop = 0.6f;
constexpr float kStage1Top = kEngineTop + 4.2f;
constexpr float kStage2Top = kStage1Top + 3.0f;
constexpr float kStage3Top = kStage2Top + 2.0f;   // with its tapered adapter below
constexpr float kAdapterTop = kStage3Top + 0.9f;  // the lunar module's housing
constexpr float kServiceTop = kAdapterTop + 0.7f;
constexpr float kCapsuleTop = kServiceTop + 0.45f;
// Halfway between 10.7 and 11.85, so 11.275. The stages clip uses it as well, as the spacecraft's
// resting height.
constexpr float kSpacecraftPivot = (kAdapterTop + kCapsuleTop) * 0.5f;

// Plain pointers to the nodes the two scenes animate or tag. They own nothing: the objects live in
// the hierarchy under the parent given to BuildRocket.
struct Rocket {
    Rv::GameObject* root = nullptr;
    Rv::GameObject* stage1 = nullptr;
    Rv::GameObject* stage2 = nullptr;
    Rv::GameObject* stage3 = nullptr;
    Rv::GameObject* spacecraft = nullptr;  // service and command modules
    Rv::GameObject* escapeTower = nullptr;
    Rv::GameObject* flame = nullptr;
};

/// The three-stage rocket with its spacecraft and escape tower, standing on y = 0.
Rocket BuildRocket(Rv::GameObject& parent, const Paints& p) {
    Rocket r;
    r.root = &Node("Rocket", parent);
    // The stage nodes stay at the rocket's origin and their parts are placed at full rocket
    // heights. A local position of zero therefore means "assembled", the value the stages clip
    // starts from and returns to. It also means that turning a stage node swings it about the
    // rocket's foot, not about the stage's middle.
    Rv::GameObject& s1 = Node("Stage1", *r.root);
    r.stage1 = &s1;
    Drum("Stage1Body", s1, kEngineTop, kR1, kStage1Top - kEngineTop, p.white);
    // The black roll pattern of the first stage.
    for (int i = 0; i < 4; ++i)
        Piece(Rv::PrimitiveType::Cube, Rv::Str("Stage1Stripe", i), s1, {0.0f, kEngineTop + 0.9f + 1.4f * static_cast<float>(i % 2), 0.0f},
              {0.2f, 1.2f, 2.0f * kR1 + 0.01f}, p.black, {0.0f, 45.0f + 90.0f * static_cast<float>(i), 0.0f});
    // The band is 0.005 wider than the body, so the two surfaces do not coincide and flicker; the
    // other bands do the same.
    Drum("Stage1Band", s1, kStage1Top - 0.35f, kR1 + 0.005f, 0.3f, p.black);
    for (int i = 0; i < 4; ++i) {
        const float a = 45.0f + 90.0f * static_cast<float>(i);
        // Sine goes to x and cosine to z, so that a yaw of `a` turns a piece's z axis along d. For
        // the fins, 0.45 long and centred 0.72 from the axis, the inner edge lands at 0.495, just
        // inside the hull's 0.5.
        const glm::vec3 d(std::sin(glm::radians(a)), 0.0f, std::cos(glm::radians(a)));
        Piece(Rv::PrimitiveType::Cube, Rv::Str("Fin", i), s1, d * (kR1 + 0.22f) + glm::vec3(0, kEngineTop + 0.45f, 0),
              {0.06f, 0.9f, 0.45f}, p.white, {0.0f, a, 0.0f});
        // Hangs from y = 0.6 down to 0, so the rocket stands on its engines. At 0.28 from the axis
        // with a radius of 0.18 it reaches 0.46 and stays under the hull.
        Cone(Rv::Str("Engine", i), s1, d * 0.28f + glm::vec3(0, kEngineTop, 0), 0.18f, 0.08f, -0.6f, p.metal);
    }
    Cone("Engine4", s1, {0.0f, kEngineTop, 0.0f}, 0.18f, 0.08f, -0.6f, p.metal);
    // The origin is at the top end, so scaling y lengthens the flame downwards from the nozzles.
    // It is a child of the first stage and travels with it; both scenes switch it off after
    // building.
    r.flame = &Cone("Flame", s1, {0.0f, 0.05f, 0.0f}, 0.55f, 0.02f, -2.4f, p.flame);

    Rv::GameObject& s2 = Node("Stage2", *r.root);
    r.stage2 = &s2;
    Drum("Stage2Body", s2, kStage1Top, kR1, kStage2Top - kStage1Top, p.white);
    Drum("Stage2Band", s2, kStage1Top, kR1 + 0.005f, 0.35f, p.black);
    // Indexes 0 to 3 give the four corners, with x from the parity and z from the half, and 4 is
    // the centre. The engines reach 0.32 down into the first stage and so stay hidden until the
    // stages part.
    for (int i = 0; i < 5; ++i)
        Cone(Rv::Str("Stage2Engine", i), s2, glm::vec3(i == 4 ? 0.0f : (i % 2 ? 0.22f : -0.22f), kStage1Top, i == 4 ? 0.0f : (i < 2 ? 0.22f : -0.22f)),
             0.12f, 0.05f, -0.32f, p.metal);

    Rv::GameObject& s3 = Node("Stage3", *r.root);
    r.stage3 = &s3;
    Cone("Stage3Skirt", s3, {0.0f, kStage2Top, 0.0f}, kR1, kR3, 0.6f, p.white);
    Drum("Stage3Body", s3, kStage2Top + 0.6f, kR3, kStage3Top - kStage2Top - 0.6f, p.white);
    Drum("Stage3Band", s3, kStage3Top - 0.5f, kR3 + 0.005f, 0.25f, p.black);
    Cone("Stage3Engine", s3, {0.0f, kStage2Top + 0.6f, 0.0f}, 0.13f, 0.05f, -0.35f, p.metal);
    // Belongs to the third stage's node, so it stays behind with that stage when the spacecraft
    // moves off.
    Cone("LunarModuleAdapter", s3, {0.0f, kStage3Top, 0.0f}, kR3, 0.28f, kAdapterTop - kStage3Top, p.white);

    // The spacecraft turns round about its middle when it leaves the third stage.
    constexpr float kPivot = kSpacecraftPivot;
    // Here the node itself carries the height, so the parts subtract the pivot: the service
    // module's foot is at 10.7 - 11.275 = -0.575. Any curve on this node's local y has to include
    // the pivot, or the spacecraft would drop to the ground.
    Rv::GameObject& sc = Node("Spacecraft", *r.root, {0.0f, kPivot, 0.0f});
    r.spacecraft = &sc;
    Drum("ServiceModule", sc, kAdapterTop - kPivot, 0.28f, kServiceTop - kAdapterTop, p.silver);
    Cone("ServiceEngine", sc, {0.0f, kAdapterTop - kPivot, 0.0f}, 0.12f, 0.05f, -0.22f, p.metal);
    Cone("CommandModule", sc, {0.0f, kServiceTop - kPivot, 0.0f}, 0.28f, 0.06f, kCapsuleTop - kServiceTop, p.silver);

    // A node of its own, apart from the spacecraft, because the tower flies off a phase earlier
    // than the capsule does. Legs, motor and nose stack up from the capsule's top at 11.85 to
    // 13.15.
    Rv::GameObject& les = Node("EscapeTower", *r.root);
    r.escapeTower = &les;
    for (int i = 0; i < 4; ++i) {
        const float a = 45.0f + 90.0f * static_cast<float>(i);
        const glm::vec3 d(std::sin(glm::radians(a)), 0.0f, std::cos(glm::radians(a)));
        Piece(Rv::PrimitiveType::Cube, Rv::Str("TowerLeg", i), les, d * 0.05f + glm::vec3(0, kCapsuleTop + 0.25f, 0),
              {0.02f, 0.5f, 0.02f}, p.red);
    }
    Drum("EscapeMotor", les, kCapsuleTop + 0.5f, 0.07f, 0.6f, p.red);
    Cone("EscapeNose", les, {0.0f, kCapsuleTop + 1.1f, 0.0f}, 0.07f, 0.0f, 0.2f, p.red);
    return r;
}

// An empty marker for a tag to follow. The position is in the parent's space, so the parent should
// be the part that moves, and an unscaled one if the position is meant in plain units.
Rv::GameObject& TagPoint(const char* name, Rv::GameObject& parent, glm::vec3 position) {
    return Node(Rv::Str("TagPoint", name), parent, position);
}

// ------------------------------------------------------------------- the pad and tower

void BuildPadAndTower(Rv::GameObject& root, const Paints& p, std::vector<Rv::GameObject*>& arms) {
    // The centre is at -0.15 and the thickness 0.3, which puts the top at y = 0, the level the
    // rocket stands on.
    Piece(Rv::PrimitiveType::Cube, "LaunchPlatform", root, {0.6f, -0.15f, 0.0f}, {4.0f, 0.3f, 3.0f}, p.concrete);
    // Rises 0.015 above the platform, so the two tops do not share a plane.
    Piece(Rv::PrimitiveType::Cube, "FlameTrench", root, {0.0f, 0.005f, 0.0f}, {1.3f, 0.02f, 1.3f}, p.black);
    // The umbilical tower: four red columns with cross beams, beside the rocket.
    Rv::GameObject& tower = Node("LaunchTower", root, {1.55f, 0.0f, 0.0f});
    const float height = kCapsuleTop + 1.0f;
    for (int i = 0; i < 4; ++i)
        Piece(Rv::PrimitiveType::Cube, Rv::Str("TowerColumn", i), tower,
              {i % 2 ? 0.35f : -0.35f, height * 0.5f, i < 2 ? 0.35f : -0.35f}, {0.07f, height, 0.07f}, p.red);
    // With a height of 12.85 the levels run from 0 to 14, since 14 * 0.9 = 12.6 is still below it.
    // The last beams are at 12.9, the height at which the crane lies too.
    for (int level = 0; level * 0.9f < height; ++level) {
        const float y = 0.3f + 0.9f * static_cast<float>(level);
        Piece(Rv::PrimitiveType::Cube, Rv::Str("TowerBeamX", level), tower, {0.0f, y, 0.35f}, {0.75f, 0.05f, 0.05f}, p.red);
        Piece(Rv::PrimitiveType::Cube, Rv::Str("TowerBeamX2", level), tower, {0.0f, y, -0.35f}, {0.75f, 0.05f, 0.05f}, p.red);
        Piece(Rv::PrimitiveType::Cube, Rv::Str("TowerBeamZ", level), tower, {-0.35f, y, 0.0f}, {0.05f, 0.05f, 0.75f}, p.red);
        Piece(Rv::PrimitiveType::Cube, Rv::Str("TowerBeamZ2", level), tower, {0.35f, y, 0.0f}, {0.05f, 0.05f, 0.75f}, p.red);
    }
    Piece(Rv::PrimitiveType::Cube, "TowerCrane", tower, {-0.2f, height + 0.05f, 0.0f}, {1.1f, 0.08f, 0.12f}, p.red);
    // Swing arms reach to the rocket and swing away at lift-off; each turns about its tower end.
    for (const float y : {kStage1Top - 0.4f, kStage2Top - 0.3f, kStage3Top - 0.2f, kServiceTop + 0.2f}) {
        // The number in the name comes from the list's size, so `arms` has to arrive empty: the
        // launch clip addresses the arms as SwingArm0 onwards, by their index in this list.
        Rv::GameObject& pivot = Node(Rv::Str("SwingArm", arms.size()), tower, {-0.35f, y, 0.0f});
        // From the tower's near side at x = 1.2 to the hull. The two lower arms, at 4.4 and 7.5,
        // get 1.2 - 0.5 = 0.7; the two upper ones, above the second stage, get 1.2 - 0.33 = 0.87.
        const float reach = 1.55f - 0.35f - (y > kStage2Top ? kR3 : kR1);
        Piece(Rv::PrimitiveType::Cube, "Arm", pivot, {-reach * 0.5f, 0.0f, 0.0f}, {reach, 0.07f, 0.14f}, p.red);
        arms.push_back(&pivot);
    }
}

}  // namespace

// Sets up pad, tower, rocket and smoke, then one clip on the root that moves them all. Nothing
// starts by itself: the returned animation and sound are for the caller to play, ideally together,
// as the clip's times begin at ignition.
RocketLaunchModel BuildRocketLaunchModel(Rv::GameObject& root) {
    const Paints p;
    RocketLaunchModel out;
    std::vector<Rv::GameObject*> arms;
    BuildPadAndTower(root, p, arms);
    const Rocket rocket = BuildRocket(root, p);
    // Hidden until the clip switches it on at 0.3 seconds; the smoke below is treated the same
    // way, at 0.4.
    rocket.flame->SetActive(false);
    Rv::GameObject& smoke = Node("Smoke", root);
    for (int i = 0; i < 6; ++i) {
        const float a = 60.0f * static_cast<float>(i);
        Piece(Rv::PrimitiveType::Sphere, Rv::Str("Cloud", i), smoke,
              {0.9f * std::sin(glm::radians(a)), 0.25f, 0.9f * std::cos(glm::radians(a)) - 0.3f}, glm::vec3(0.8f), p.smoke);
    }
    smoke.SetActive(false);

    // Ignition, the arms swing away, a slow climb that speeds up until the rocket is gone.
    auto clip = std::make_shared<Rv::AnimationClip>("Launch", Rv::WrapMode::ClampForever);
    // The clip clamps at its end, so the rocket stays out of sight instead of jumping back to the
    // pad.
    const float t = kRocketLaunchSeconds;
    // The height stays at 0 until 1.5 seconds, giving flame and smoke time to build up, then
    // reaches 2.5 at 4 seconds and 40 at t. The last two keys have the slopes 2 and 12, which
    // keeps the climb gathering speed rather than easing to a stop. The keys are in time order, so
    // t has to be above 4.
    Curve climb;
    climb.AddKey({0.0f, 0.0f, 0.0f, 0.0f});
    climb.AddKey({1.5f, 0.0f, 0.0f, 0.0f});
    climb.AddKey({4.0f, 2.5f, 2.0f, 2.0f});
    climb.AddKey({t, 40.0f, 12.0f, 12.0f});
    // Paths start below the root, where the Animation component sits, and each step has to match a
    // node's name exactly.
    clip->SetCurve("Rocket", "localPosition.y", climb);
    clip->SetCurve("Rocket/Stage1/Flame", "active", Step(0.3f, 0.0f, 1.0f));
    clip->SetCurve("Rocket/Stage1/Flame", "localScale.y", Curve::EaseInOut(0.3f, 0.3f, 2.0f, 1.0f));
    clip->SetCurve("Smoke", "active", Step(0.4f, 0.0f, 1.0f));
    // Scaling the parent spreads the clouds as well as swelling them: their centres, 0.25 high,
    // move from 0.1 up to 0.4.
    for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"})
        clip->SetCurve("Smoke", axis, Curve::EaseInOut(0.4f, 0.4f, 5.0f, 1.6f));
    // Each arm starts 0.15 seconds after the one below it. The lowest turns from 0.8 to 2.0
    // seconds and the topmost from 1.25 to 2.45, so the arms are still swinging when the climb
    // begins at 1.5.
    for (size_t i = 0; i < arms.size(); ++i)
        clip->SetCurve(Rv::Str("LaunchTower/SwingArm", i), "localEulerAngles.y",
                       Curve::EaseInOut(0.8f + 0.15f * static_cast<float>(i), 0.0f, 2.0f + 0.15f * static_cast<float>(i), -75.0f));
    out.launch = root.AddComponent<Rv::Animation>([&](Rv::Animation& a) {
        a.clip = clip;
        a.AddClip(clip);
        a.playAutomatically = false;  // the launch waits for the user
    });
    out.sound = root.AddComponent<Rv::AudioSource>([](Rv::AudioSource& s) {
        s.clip = Rv::AudioClipLibrary::Load("RocketLaunch");
        s.playOnAwake = false;
    });
    return out;
}

// Shows the rocket coming apart in six phases, all within one looping clip. PhaseEnds gives the
// borders: the curves move parts between them and an event fires at each one. The order of the tag
// points, the curves and the events has to stay the same, since the phase index ties them
// together.
RocketStagesModel BuildRocketStagesModel(Rv::GameObject& root) {
    const Paints p;
    RocketStagesModel out;
    Piece(Rv::PrimitiveType::Cylinder, "Stand", root, {0.0f, -0.1f, 0.0f}, {2.2f, 0.1f, 2.2f}, p.concrete);
    const Rocket rocket = BuildRocket(root, p);
    // No curve in this clip touches the flame, so it stays off throughout.
    rocket.flame->SetActive(false);
    // The tag of each phase points at the part that phase is about.
    out.tagPositions = {
        &TagPoint("Rocket", *rocket.root, {kR1, kStage1Top, 0.0f}),
        &TagPoint("Stage1", *rocket.stage1, {kR1, kEngineTop + 2.0f, 0.0f}),
        &TagPoint("EscapeTower", *rocket.escapeTower, {0.1f, kCapsuleTop + 0.8f, 0.0f}),
        &TagPoint("Stage2", *rocket.stage2, {kR1, kStage1Top + 1.5f, 0.0f}),
        &TagPoint("Stage3", *rocket.stage3, {kR3, kStage2Top + 1.2f, 0.0f}),
        &TagPoint("Spacecraft", *rocket.spacecraft, {0.28f, 0.0f, 0.0f}),
    };

    // The times have to rise from phase to phase, and the length has to lie more than 0.2 seconds
    // after the last end, as the way back is fitted in between.
    const auto& ends = RocketStagesTimeline::PhaseEnds;
    const float length = RocketStagesTimeline::Length;
    // At the clip's end each curve is back at its starting value, so the loop begins again without
    // a jump.
    auto clip = std::make_shared<Rv::AnimationClip>(SaturnAnimationPhases::kPhasesState, Rv::WrapMode::Loop);
    // Every part moves within its phase and holds after it; in the last second they come back.
    auto move = [&](const char* path, const char* property, float from, float to, float t0, float t1) {
        // Five keys: rest, start of the move, end of the move, start of the return, and home. Flat
        // tangents ease each move in and out and keep the holds level. For the first phase t0 is
        // 0, so the first two keys fall together, with the same value.
        Curve c;
        c.AddKey({0.0f, from, 0.0f, 0.0f});
        c.AddKey({t0, from, 0.0f, 0.0f});
        c.AddKey({t1, to, 0.0f, 0.0f});
        c.AddKey({ends[5] + 0.2f, to, 0.0f, 0.0f});
        c.AddKey({length, from, 0.0f, 0.0f});
        clip->SetCurve(path, property, c);
    };
    // Raises the whole rocket, and the later moves are relative to it: the first stage's drop of
    // 1.6 brings its node to 1.5 - 1.6 = -0.1.
    move("Rocket", "localPosition.y", 0.0f, 1.5f, 0.0f, ends[0]);
    move("Rocket/Stage1", "localPosition.y", 0.0f, -1.6f, ends[0], ends[1]);
    move("Rocket/Stage1", "localPosition.x", 0.0f, -1.4f, ends[0], ends[1]);
    move("Rocket/Stage1", "localEulerAngles.z", 0.0f, 18.0f, ends[0], ends[1]);
    move("Rocket/EscapeTower", "localPosition.y", 0.0f, 1.6f, ends[1], ends[2]);
    move("Rocket/EscapeTower", "localPosition.x", 0.0f, 0.8f, ends[1], ends[2]);
    move("Rocket/Stage2", "localPosition.y", 0.0f, -1.0f, ends[2], ends[3]);
    move("Rocket/Stage2", "localPosition.x", 0.0f, 1.4f, ends[2], ends[3]);
    // The turn is about the rocket's foot, so it also carries the stage sideways. The middle of
    // the second stage, 6.3 up, shifts by about 6.3 * sin(15) = 1.6 in x, on top of the 1.4 from
    // the curve above. Both go the same way; the opposite sign would cancel the move.
    move("Rocket/Stage2", "localEulerAngles.z", 0.0f, -15.0f, ends[2], ends[3]);
    move("Rocket/Stage3", "localPosition.x", 0.0f, -1.1f, ends[3], ends[4]);
    move("Rocket/Stage3", "localPosition.y", 0.0f, -0.4f, ends[3], ends[4]);
    // Starts from the pivot's height, not from 0, because the curve replaces the node's local
    // position: 11.275 rises to 12.175. It shares its phase with the third stage's move, so the
    // two draw apart.
    move("Rocket/Spacecraft", "localPosition.y", kSpacecraftPivot, kSpacecraftPivot + 0.9f, ends[3], ends[4]);
    // The half turn comes one phase after the separation, when the spacecraft has cleared the
    // third stage. The return at the end of the clip turns it back again.
    move("Rocket/Spacecraft", "localEulerAngles.z", 0.0f, 180.0f, ends[4], ends[5]);
    for (int i = 0; i < 6; ++i)
        clip->AddEvent({.time = ends[i], .functionName = "PhaseCompleted", .intParameter = i});
    auto machine = std::make_shared<Rv::AnimatorController>("RocketStages");
    // State and clip take their name from the same constant in SaturnAnimationPhases, so that the
    // component and the controller cannot drift apart on it.
    machine->layers.push_back({.states = {{.name = SaturnAnimationPhases::kPhasesState, .motion = clip}}});
    root.AddComponent<Rv::Animator>([&](Rv::Animator& a) { a.SetController(machine); });
    out.phases = root.AddComponent<SaturnAnimationPhases>();
    return out;
}

// Builds the capsule twice over in one place: an outer shell with its fittings, and a cabin with
// its own lining inside it. Both halves exist all the time; the returned camera place and lamps
// let the scene move the viewer in. Positions on the shell go through onShell, which the tag
// points use too, so a tag keeps to its part when an angle changes.
CommandModuleModel BuildCommandModuleModel(Rv::GameObject& root) {
    const Paints p;
    CommandModuleModel out;
    // Life size, in metres: the capsule 3.9 m across and 3.2 m tall on its service module.
    constexpr float kBase = 1.6f;
    constexpr float kHeight = 3.2f;
    constexpr float kRadius = 1.95f;
    Drum("ServiceModule", root, 0.0f, kRadius, kBase, p.silver);
    // Each panel is centred on the hull's surface with its 0.5 m length along the radius, so half
    // of it, 0.25 m, stands out as a rib.
    for (int i = 0; i < 6; ++i)
        Piece(Rv::PrimitiveType::Cube, Rv::Str("ServicePanel", i), root,
              {kRadius * std::sin(glm::radians(60.0f * i)), kBase * 0.5f, kRadius * std::cos(glm::radians(60.0f * i))},
              {0.05f, kBase * 0.9f, 0.5f}, p.metal, {0.0f, 60.0f * static_cast<float>(i), 0.0f});
    // Kept by reference because the engine tag's point hangs on it, 1.2 m down the 1.6 m bell.
    Rv::GameObject& engine = Cone("MainEngine", root, {0.0f, 0.0f, 0.0f}, 1.0f, 0.4f, -1.6f, p.metal);
    Drum("HeatShield", root, kBase, kRadius + 0.03f, 0.18f, p.shield);
    // The capsule's own space starts on top of the heat shield, at 1.6 + 0.18 = 1.78 m, so heights
    // on the shell are counted from there.
    Rv::GameObject& capsule = Node("Capsule", root, {0.0f, kBase + 0.18f, 0.0f});
    Cone("CapsuleShell", capsule, {0.0f, 0.0f, 0.0f}, kRadius, 0.45f, kHeight, p.silver);
    // The shell's radius shrinks evenly from 1.95 at the foot to 0.45 at the top, and `lift` is
    // added to stand clear of it. For a window at y = 1.5 that is 1.95 - 0.703 + 0.02, about 1.27
    // m from the axis. y should stay between 0 and kHeight.
    auto onShell = [&](float y, float angle, float lift = 0.02f) {
        const float r = kRadius + (0.45f - kRadius) * (y / kHeight) + lift;
        return glm::vec3(r * std::sin(glm::radians(angle)), y, r * std::cos(glm::radians(angle)));
    };
    // The shell leans inwards by this much.
    const float lean = glm::degrees(std::atan2(kRadius - 0.45f, kHeight));
    // Lays a flat piece on the sloping wall: the yaw turns its z side outwards and the pitch of
    // about 25 degrees tips its top inwards with the shell. In `size`, z is therefore the
    // thickness.
    auto shellPiece = [&](const std::string& name, float y, float angle, glm::vec3 size, const Shared& m) -> Rv::GameObject& {
        return Piece(Rv::PrimitiveType::Cube, name, capsule, onShell(y, angle), size, m, {-lean, angle, 0.0f});
    };
    // Round the shell (0 degrees faces +z; the placed model turns its -z side, 180 degrees, to
    // the viewer): the hatch in front between the windows, the handholds on the right, the
    // nozzles further round, the dye marker on the left side.
    constexpr float kWindowAngle = 145.0f, kHandleAngle = 230.0f, kNozzleAngle = 275.0f, kDyeAngle = 100.0f;
    for (int i = 0; i < 2; ++i) shellPiece(Rv::Str("Window", i), 1.5f, kWindowAngle + 70.0f * i, {0.35f, 0.35f, 0.04f}, p.glass);
    shellPiece("SideHatch", 1.0f, 180.0f, {0.75f, 0.85f, 0.03f}, p.metal);
    // The handholds are at 0.5, 1.1 and 1.7 m; their one tag points at the middle one.
    for (int i = 0; i < 3; ++i) shellPiece(Rv::Str("EvaHandle", i), 0.5f + 0.6f * i, kHandleAngle, {0.5f, 0.05f, 0.08f}, p.metal);
    for (int i = 0; i < 2; ++i) shellPiece(Rv::Str("WasteNozzle", i), 0.5f, kNozzleAngle + 12.0f * i, {0.08f, 0.08f, 0.12f}, p.black);
    shellPiece("DyeMarker", 2.3f, kDyeAngle, {0.3f, 0.25f, 0.06f}, p.green);
    // Drum places its cylinder on the axis, so the position is set again afterwards. That replaces
    // the height too: the y passed to Drum has no effect on the result, and the mortars are
    // centred at kHeight + 0.02.
    for (int i = 0; i < 2; ++i)
        Drum(Rv::Str("DrogueMortar", i), capsule, kHeight - 0.1f, 0.09f, 0.25f, p.metal)
            .GetTransform()
            .SetLocalPosition({i ? 0.25f : -0.25f, kHeight + 0.02f, 0.12f});
    Drum("DockingProbe", capsule, kHeight, 0.3f, 0.35f, p.metal);

    // Inside: three couches by the hatch facing the console across the cabin (the placed model
    // turns its -z side to the viewer, so seated the viewer looks towards +z), the tunnel
    // overhead, pencilled notes on the walls.
    Rv::GameObject& cabin = Node("Cabin", capsule);
    // The shell's faces look outwards, so seen from inside it is lit from outside (dark): the
    // cabin has its own lining facing in, lit by lamps that are on only while someone is inside.
    Cone("CabinLining", cabin, {0.0f, 0.04f, 0.0f}, kRadius - 0.06f, 0.4f, kHeight - 0.08f, p.lining, glm::vec3(0.0f), true);
    // One parent for the three lamps, so that a single SetActive switches the cabin's light.
    Rv::GameObject& lamps = Node("CabinLamps", cabin, {0.0f, kHeight - 0.6f, 0.0f});
    // Three lamps round the cabin shining out and a little down: every wall, and the console
    // leaning over the couches, faces one of them (the floor has the sun too).
    for (int i = 0; i < 3; ++i) {
        Rv::GameObject& lamp = Node(Rv::Str("CabinLamp", i), lamps);
        lamp.GetTransform().SetLocalRotation(Rv::Euler(15.0f, 120.0f * static_cast<float>(i), 0.0f));
        lamp.AddComponent<Rv::Light>([](Rv::Light& l) {
            l.color = Rv::Color{1.0f, 0.96f, 0.88f, 1.0f};
            l.intensity = 0.45f;
        });
    }
    // Off at the start, as the view begins outside; the pointer goes out with the model for
    // whoever moves the viewer in.
    lamps.SetActive(false);
    out.cabinLamps = &lamps;
    Piece(Rv::PrimitiveType::Cylinder, "CabinFloor", cabin, {0.0f, 0.15f, 0.0f}, {3.3f, 0.02f, 3.3f}, p.cabin);
    // The couches are 0.6 m wide and 0.7 m apart, leaving a gap of 0.1 m. The middle one is at x =
    // 0, in line with the inside camera.
    for (int i = 0; i < 3; ++i)
        Piece(Rv::PrimitiveType::Cube, Rv::Str("CrewCouch", i), cabin, {-0.7f + 0.7f * i, 0.55f, -0.2f}, {0.6f, 0.12f, 1.7f}, p.couch,
              {-15.0f, 0.0f, 0.0f});
    // Lamps and dials are children of this scaled cube, so their numbers are fractions of 2.2 by
    // 0.8 by 0.12 m. A lamp 0.05 by 0.1 comes out as 0.11 by 0.08 m. Negative z is the side facing
    // the couches, with the surface at -0.5. Resizing the console resizes the lamps, and the
    // dials' divisors have to follow its size.
    Rv::GameObject& console = Piece(Rv::PrimitiveType::Cube, "ControlConsole", cabin, {0.0f, 1.5f, 0.8f}, {2.2f, 0.8f, 0.12f}, p.panel,
                                    {-35.0f, 0.0f, 0.0f});
    for (int i = 0; i < 8; ++i)
        Piece(Rv::PrimitiveType::Cube, Rv::Str("Lamp", i), console, {-0.4f + 0.11f * i, 0.2f * (i % 2) - 0.1f, -0.6f},
              {0.05f, 0.1f, 0.5f}, p.lamp);
    // Round dials above and below the lamps (the console's scale is undone, so they stay round).
    for (int i = 0; i < 6; ++i)
        Piece(Rv::PrimitiveType::Cylinder, Rv::Str("Dial", i), console,
              {-0.3f + 0.12f * static_cast<float>(i), i % 2 ? -0.28f : 0.28f, -0.55f}, {0.09f / 2.2f, 0.08f, 0.09f / 0.8f},
              p.dial, {90.0f, 0.0f, 0.0f});
    Drum("DockingTunnel", cabin, kHeight - 0.9f, 0.42f, 0.9f, p.cabin);
    // This wall is on the -z side and the piece has no yaw, so the pitch is +lean, where pieces on
    // the outer shell take -lean. Its +z side looks into the cabin, which is why window and handle
    // have positive z offsets.
    Rv::GameObject& hatch =
        Piece(Rv::PrimitiveType::Cube, "HatchInside", cabin, {0.0f, 1.0f, -1.18f}, {0.7f, 0.8f, 0.04f}, p.hatch, {lean, 0.0f, 0.0f});
    Piece(Rv::PrimitiveType::Cube, "HatchWindow", hatch, {0.0f, 0.2f, 0.6f}, {0.35f, 0.3f, 0.5f}, p.glass);
    Piece(Rv::PrimitiveType::Cube, "HatchHandle", hatch, {0.0f, -0.2f, 0.9f}, {0.5f, 0.06f, 1.0f}, p.metal);
    // Used for the pieces here and again for their tag points below, so a note and its tag move
    // together. The sign of x picks the yaw that turns each note to its wall.
    const glm::vec3 graffiti[] = {{-1.15f, 1.1f, 0.3f}, {1.15f, 1.1f, 0.3f}, {-0.95f, 1.75f, -0.3f}, {0.95f, 1.75f, -0.3f}};
    for (int i = 0; i < 4; ++i)
        Piece(Rv::PrimitiveType::Cube, Rv::Str("Graffiti", i + 1), cabin, graffiti[i], {0.3f, 0.2f, 0.02f}, p.ink,
              {0.0f, graffiti[i].x < 0.0f ? 70.0f : -70.0f, 0.0f});
    // Seated on the middle couch, facing the console.
    out.insideCameraPosition = &Node("InsideCameraPosition", cabin, {0.0f, 1.05f, -0.45f});

    using T = CMTag;
    // The lift of 0.05 puts a point just in front of a piece set at 0.02: the window, 0.04 thick,
    // has its face at 0.04. The heat shield's point is in the root's space, so its height includes
    // kBase, while the shell's points are counted from the capsule's foot.
    out.outside = {
        {&TagPoint("HeatShield", root, {0.0f, kBase + 0.1f, -kRadius}), T::ExteriorHeatShield},
        {&TagPoint("Window", capsule, onShell(1.5f, kWindowAngle, 0.05f)), T::ExteriorWindow},
        {&TagPoint("EvaHandles", capsule, onShell(1.1f, kHandleAngle, 0.05f)), T::ExteriorEvaHandles},
        {&TagPoint("WasteNozzles", capsule, onShell(0.5f, kNozzleAngle, 0.05f)), T::ExteriorWasteNozzles},
        {&TagPoint("DrogueChuteMortars", capsule, {0.25f, kHeight + 0.25f, 0.12f}), T::ExteriorDrogueChuteMortars},
        {&TagPoint("DyeMarker", capsule, onShell(2.3f, kDyeAngle, 0.05f)), T::ExteriorDyeMarker},
        {&TagPoint("Engines", engine, {0.0f, -1.2f, 0.0f}), T::ExteriorEngines},
    };
    out.inside = {
        {&TagPoint("Space", cabin, {0.25f, 1.2f, 0.7f}), T::InteriorSpace},
        {&TagPoint("DockingTunnel", cabin, {0.0f, kHeight - 0.5f, 0.0f}), T::InteriorDockingTunnel},
        {&TagPoint("SideHatch", cabin, {0.0f, 1.0f, -1.15f}), T::InteriorSideHatch},
        {&TagPoint("CrewCouches", cabin, {0.0f, 0.62f, 0.35f}), T::InteriorCrewCouches},
        {&TagPoint("ControlConsole", cabin, {0.0f, 1.5f, 0.72f}), T::InteriorControlConsole},
    };
    // The key is found by adding i to InteriorGraffiti1, so the four graffiti values have to
    // follow one another in the enum. Object names count from 1, as the pieces' names do.
    for (int i = 0; i < 4; ++i)
        out.inside.push_back({&TagPoint(Rv::Str("Graffiti", i + 1).c_str(), cabin, graffiti[i]), static_cast<T>(static_cast<int>(T::InteriorGraffiti1) + i)});
    return out;
}

// Stands a figure of simple shapes on y = 0 and gives it one tag point for each SuitTag. The
// points hang on the suit's node, so they turn round with it and can be written in the same
// forward-facing coordinates as the parts.
SpaceSuitModel BuildSpaceSuitModel(Rv::GameObject& root) {
    const Paints p;
    SpaceSuitModel out;
    // The cylinder is 0.06 tall and centred at -0.03, so its top is level with the soles of the
    // boots.
    Piece(Rv::PrimitiveType::Cylinder, "Stand", root, {0.0f, -0.03f, 0.0f}, {1.0f, 0.03f, 1.0f}, p.concrete);
    Rv::GameObject& suit = Node("Suit", root);
    // Built facing +z; the placed model turns its -z side to the viewer, so the suit turns round.
    suit.GetTransform().SetLocalRotation(Rv::Euler(0.0f, 180.0f, 0.0f));
    // Boots, legs, torso with its chest unit, the backpack, arms with gloves, the helmet.
    for (int side = -1; side <= 1; side += 2) {
        // `side` is -1 or 1 and mirrors the limbs in x; it also ends their names, giving "Boot-1"
        // and "Boot1".
        const float x = 0.13f * static_cast<float>(side);
        Piece(Rv::PrimitiveType::Cube, Rv::Str("Boot", side), suit, {x, 0.06f, 0.03f}, {0.16f, 0.12f, 0.3f}, p.grey);
        Piece(Rv::PrimitiveType::Capsule, Rv::Str("Leg", side), suit, {x, 0.5f, 0.0f}, {0.19f, 0.38f, 0.19f}, p.suit);
        // The tilt swings the lower end outwards: 0.3 * sin(12) is about 0.06, so the arm ends
        // near x = 0.36, y = 0.86. The glove is placed there by hand and has to be moved if the
        // arm's angle or length changes.
        Piece(Rv::PrimitiveType::Capsule, Rv::Str("Arm", side), suit, {0.3f * side, 1.15f, 0.02f}, {0.14f, 0.3f, 0.14f}, p.suit,
              {0.0f, 0.0f, 12.0f * side});
        Piece(Rv::PrimitiveType::Sphere, Rv::Str("Glove", side), suit, {0.37f * side, 0.84f, 0.05f}, {0.12f, 0.14f, 0.1f}, p.grey);
    }
    Piece(Rv::PrimitiveType::Capsule, "Torso", suit, {0.0f, 1.15f, 0.0f}, {0.46f, 0.35f, 0.3f}, p.suit);
    Piece(Rv::PrimitiveType::Cube, "ChestUnit", suit, {0.0f, 1.12f, 0.16f}, {0.22f, 0.12f, 0.08f}, p.grey);
    Piece(Rv::PrimitiveType::Cube, "Flag", suit, {-0.25f, 1.35f, 0.02f}, {0.02f, 0.06f, 0.09f}, p.blue, {0.0f, 0.0f, 12.0f});
    Piece(Rv::PrimitiveType::Cube, "Backpack", suit, {0.0f, 1.2f, -0.24f}, {0.44f, 0.55f, 0.2f}, p.suit);
    Piece(Rv::PrimitiveType::Sphere, "Helmet", suit, {0.0f, 1.62f, 0.0f}, {0.34f, 0.34f, 0.34f}, p.suit);
    // Smaller than the helmet but set forward: its front reaches z = 0.185 against the helmet's
    // 0.17, so the gold shows on the face side while the rest stays buried.
    Piece(Rv::PrimitiveType::Sphere, "Visor", suit, {0.0f, 1.63f, 0.06f}, {0.27f, 0.22f, 0.25f}, p.visor);

    using T = SuitTag;
    // Spread over the suit so that no two markers cover each other from the front.
    out.points = {
        {&TagPoint("Visor", suit, {0.0f, 1.66f, 0.2f}), T::Visor},
        {&TagPoint("Weight", suit, {-0.24f, 1.42f, -0.2f}), T::Weight},
        {&TagPoint("SuitTypes", suit, {0.1f, 1.12f, 0.21f}), T::SuitTypes},
        {&TagPoint("Gloves", suit, {0.4f, 0.84f, 0.08f}), T::Gloves},
        {&TagPoint("Layers", suit, {-0.14f, 0.5f, 0.1f}), T::Layers},
        {&TagPoint("Boots", suit, {0.14f, 0.08f, 0.18f}), T::Boots},
    };
    return out;
}

}  // namespace Tenvar
