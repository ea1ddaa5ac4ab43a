/*
 * Builds the portal scene from primitive shapes: a doorway whose opening writes a stencil value,
 * and two environments whose materials carry the same value. BuildPortalWorld makes one palette,
 * then the doorway, the present with its landing intro, and the future, gathering what the level
 * needs in a PortalWorld. Within an environment, Model makes a still and an animated copy of a
 * shape, Marker makes the highlight, and Location ties them to a viewing spot. WirePortalLevel
 * then hands the result to the level controller, so it has to run after the build, and
 * AddPortalDetector equips the camera to touch the doorway's trigger.
 */
#include "experiences/portal_and_models/PortalWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderPasses.h"
#include "engine/render/Renderer.h"
#include "experiences/model_scenes/ModelShapes.h"
#include "experiences/portal_and_models/ARPortalLevelController.h"
#include "experiences/portal_and_models/PortalDetector.h"
#include "experiences/portal_and_models/PortalExperienceLocation.h"
#include "experiences/portal_and_models/PortalLandingAnimationEvents.h"
#include "ui/highlight/MaterialHighlight.h"

namespace Tenvar {
namespace {

using V3 = Rv::Vector3;
using Curve = Rv::AnimationCurve;
using Locations = ARPortalLevelController::Locations;
using MaterialPtr = std::shared_ptr<Rv::Material>;
using Shapes::Piece;

// The environments' ground: flat where the viewer walks in, rolling further out.
float GroundHeight(float x, float z) {
    // Zero up to 6 m from the origin and one from 26 m on. At 16 m it is 0.5, which the square
    // below turns into a quarter of the full relief.
    const float away = std::clamp((std::sqrt(x * x + z * z) - 6.0f) / 20.0f, 0.0f, 1.0f);
    // The two waves add up to at most 0.55 either way, so the ground stays between about -0.22 and
    // 0.88.
    const float roll = 0.35f * std::sin(x * 0.21f + 1.3f) * std::cos(z * 0.17f) + 0.2f * std::sin(z * 0.43f + x * 0.11f);
    // The small drop keeps the flat part just under the doorway's floor level of 0. Squaring the
    // factor lets the relief start without a crease at the 6 m circle.
    return -0.02f + away * away * (roll + 0.35f);
}

/// A colour of an environment: drawn only through the doorway's opening while it masks them.
MaterialPtr Masked(const char* name, Rv::Color c, const char* shader = "Standard") {
    MaterialPtr m = Shapes::Colour(name, c, shader);
    // Doorway gives the opening's material the same reference. The two have to stay equal, or the
    // environments no longer match the area the opening marks.
    m->SetInt("_StencilRef", PortalWorld::kStencilRef);
    return m;
}

/// A colour of the room's side (the doorway itself).
MaterialPtr Plain(const char* name, Rv::Color c) { return Shapes::Colour(name, c); }

// One set of materials for a whole build, handed by reference to the builders of both
// environments. An environment colour goes through Masked; one made with Plain has no stencil
// reference and is not tied to the opening.
struct Palette {
    MaterialPtr sky = Masked("MarsSky", {0.86f, 0.62f, 0.42f, 1.0f}, "Unlit/Texture");
    MaterialPtr duskSky = Masked("MarsDusk", {0.55f, 0.58f, 0.72f, 1.0f}, "Unlit/Texture");
    MaterialPtr ground = Masked("MarsGround", {1.0f, 1.0f, 1.0f, 1.0f});
    MaterialPtr rock = Masked("MarsRock", {0.45f, 0.23f, 0.15f, 1.0f});
    MaterialPtr mountain = Masked("MarsMountain", {0.62f, 0.36f, 0.24f, 1.0f});
    MaterialPtr body = Masked("RoverBody", {0.92f, 0.92f, 0.94f, 1.0f});
    MaterialPtr dusty = Masked("RoverDusty", {0.78f, 0.6f, 0.46f, 1.0f});
    MaterialPtr wheel = Masked("RoverWheel", {0.2f, 0.2f, 0.22f, 1.0f});
    MaterialPtr metal = Masked("RoverMetal", {0.55f, 0.56f, 0.6f, 1.0f});
    MaterialPtr gold = Masked("Foil", {0.85f, 0.66f, 0.3f, 1.0f});
    MaterialPtr blade = Masked("Blade", {0.15f, 0.15f, 0.17f, 1.0f});
    MaterialPtr dust = Masked("Dust", {0.8f, 0.55f, 0.36f, 0.35f});
    MaterialPtr habitat = Masked("Habitat", {0.93f, 0.93f, 0.9f, 1.0f});
    MaterialPtr stripe = Masked("HabitatStripe", {0.85f, 0.35f, 0.2f, 1.0f});
    MaterialPtr glass = Masked("Glass", {0.55f, 0.8f, 0.95f, 0.35f});
    MaterialPtr plant = Masked("Plant", {0.3f, 0.75f, 0.35f, 1.0f});
    MaterialPtr panel = Masked("SolarPanel", {0.12f, 0.2f, 0.45f, 1.0f});
    MaterialPtr tank = Masked("Tank", {0.8f, 0.82f, 0.85f, 1.0f});
    MaterialPtr vapour = Masked("Vapour", {1.0f, 1.0f, 1.0f, 0.3f});
    MaterialPtr sun = Masked("Sun", {0.75f, 0.85f, 1.0f, 1.0f}, "Unlit/Texture");
    MaterialPtr rope = Masked("Rope", {0.2f, 0.2f, 0.2f, 1.0f});
    MaterialPtr highlight = Masked("Highlight", {0.3f, 0.87f, 0.51f, 0.6f});
    // The frame stands in the room and has to be seen from outside the opening, so these two are
    // Plain.
    MaterialPtr frame = Plain("PortalFrame", {0.16f, 0.17f, 0.2f, 1.0f});
    MaterialPtr frameGlow = Plain("PortalGlow", {0.95f, 0.5f, 0.22f, 1.0f});
};

// Position and yaw, in degrees, are relative to the parent. The name matters as well: animation
// curves find their target by the path of names below the animated object, so renaming a node that
// a clip moves breaks that motion.
Rv::GameObject& Node(const std::string& name, Rv::Transform& parent, V3 position, float yaw = 0.0f) {
    Rv::GameObject& go = Rv::GameObject::Create(name, &parent);
    go.GetTransform().SetLocalPosition(position);
    go.GetTransform().SetLocalRotation(Rv::Euler(0.0f, yaw, 0.0f));
    return go;
}

/// An animator playing one clip from its start each time its object is shown.
Rv::Animator& Play(Rv::GameObject& go, std::shared_ptr<Rv::AnimationClip> clip) {
    auto machine = std::make_shared<Rv::AnimatorController>(go.Name());
    // The members of a braced list are initialised in order, so the name is read from the clip
    // before the pointer is moved into the state. Swapping the two would read through an emptied
    // pointer.
    machine->layers.push_back({.states = {{.name = clip->name, .motion = std::move(clip)}}});
    return *go.AddComponent<Rv::Animator>([&](Rv::Animator& a) { a.SetController(machine); });
}

std::shared_ptr<Rv::AnimationClip> Clip(const std::string& name, Rv::WrapMode wrap) {
    return std::make_shared<Rv::AnimationClip>(name, wrap);
}

/// A turn about y, once every `seconds`.
void Spin(Rv::AnimationClip& clip, const std::string& path, float seconds, const char* axis = "localEulerAngles.y") {
    // The end keys, 0 and 360 degrees, are the same pose, so starting over shows no jump.
    clip.SetCurve(path, axis, Curve::Linear(0.0f, 0.0f, seconds, 360.0f));
}

// ---------------------------------------------------------------- models

/// A six-wheeled rover with its mast, arm and antenna, about 3 m long; forward is +z.
void Rover(Rv::Transform& at, const Palette& p, const MaterialPtr& bodyColour) {
    // The body spans heights 0.7 to 1.3, and the deck, 0.06 thick and centred at 1.33, lies
    // exactly on top of it. Heights are measured from the wheels' contact with the ground, so the
    // parent belongs at ground level.
    Piece(Rv::PrimitiveType::Cube, "Body", at, {0.0f, 1.0f, 0.0f}, {2.0f, 0.6f, 2.8f}, bodyColour);
    Piece(Rv::PrimitiveType::Cube, "Deck", at, {0.0f, 1.33f, -0.2f}, {1.8f, 0.06f, 2.2f}, p.gold);
    Piece(Rv::PrimitiveType::Cube, "Generator", at, {0.0f, 1.35f, -1.5f}, {0.6f, 0.5f, 0.7f}, p.metal, {-30.0f, 0.0f, 0.0f});
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 3; ++i) {
            // Gives wheels at z 1.1, 0 and -1.1 on each side.
            const float z = 1.1f - static_cast<float>(i) * 1.1f;
            // The 90 degree roll lays the cylinder's axis across the rover. The wheel is 0.52
            // across and its centre is 0.26 up, so it just touches the ground; change both numbers
            // together.
            Piece(Rv::PrimitiveType::Cylinder, "Wheel", at, {static_cast<float>(side) * 1.2f, 0.26f, z}, {0.52f, 0.2f, 0.52f},
                  p.wheel, {0.0f, 0.0f, 90.0f});
        }
    // The mast's pieces are placed from its foot, so its head sits at 1.35 + 1.15 = 2.5 m above
    // the ground.
    Rv::GameObject& mast = Node("Mast", at, {0.6f, 1.35f, 1.1f});
    Piece(Rv::PrimitiveType::Cylinder, "MastPole", mast.GetTransform(), {0.0f, 0.55f, 0.0f}, {0.12f, 0.55f, 0.12f}, p.metal);
    Piece(Rv::PrimitiveType::Cube, "MastHead", mast.GetTransform(), {0.0f, 1.15f, 0.05f}, {0.5f, 0.25f, 0.3f}, p.body);
    Piece(Rv::PrimitiveType::Cylinder, "Antenna", at, {-0.6f, 1.55f, -0.6f}, {0.3f, 0.02f, 0.3f}, p.metal);
}

/// A small helicopter: body, legs and two rotors, about 1.2 m across.
void Helicopter(Rv::Transform& at, const Palette& p, Rv::GameObject** rotorOut = nullptr) {
    Piece(Rv::PrimitiveType::Cube, "Body", at, {0.0f, 0.45f, 0.0f}, {0.3f, 0.25f, 0.3f}, p.body);
    for (int i = 0; i < 4; ++i) {
        // The legs stand at 45, 135, 225 and 315 degrees, under the corners of the body. For the
        // first, x and z are both about 0.21, which puts it 0.15 m out along each axis and tilts
        // it by about 12.7 degrees.
        const float a = static_cast<float>(i) * 90.0f + 45.0f;
        const float x = 0.3f * std::cos(glm::radians(a)), z = 0.3f * std::sin(glm::radians(a));
        Piece(Rv::PrimitiveType::Cylinder, "Leg", at, {x * 0.7f, 0.2f, z * 0.7f}, {0.03f, 0.22f, 0.03f}, p.metal,
              {z * 60.0f, 0.0f, -x * 60.0f});
    }
    Piece(Rv::PrimitiveType::Cylinder, "Mast", at, {0.0f, 0.75f, 0.0f}, {0.04f, 0.2f, 0.04f}, p.metal);
    Piece(Rv::PrimitiveType::Cube, "SolarPanel", at, {0.0f, 1.0f, 0.0f}, {0.35f, 0.02f, 0.25f}, p.panel);
    // Both blades hang below this node, so one curve on the path "Rotors" turns them together.
    // They cross at right angles, the upper one 0.12 m higher.
    Rv::GameObject& rotors = Node("Rotors", at, {0.0f, 0.75f, 0.0f});
    Piece(Rv::PrimitiveType::Cube, "BladeLow", rotors.GetTransform(), {0.0f, 0.0f, 0.0f}, {1.2f, 0.02f, 0.1f}, p.blade);
    Piece(Rv::PrimitiveType::Cube, "BladeHigh", rotors.GetTransform(), {0.0f, 0.12f, 0.0f}, {0.1f, 0.02f, 1.2f}, p.blade);
    if (rotorOut) *rotorOut = &rotors;
}

/// A habitat: a cylinder lying on its side with a red band and an airlock.
void Habitat(Rv::Transform& at, const Palette& p, float length = 5.0f) {
    // The hull is 3 m across and centred 1.5 m up, so it rests on the ground with its axis along
    // z. The band is 5 cm wider than the hull; at equal width the two surfaces would coincide.
    Piece(Rv::PrimitiveType::Cylinder, "Hull", at, {0.0f, 1.5f, 0.0f}, {3.0f, length * 0.5f, 3.0f}, p.habitat, {90.0f, 0.0f, 0.0f});
    Piece(Rv::PrimitiveType::Cylinder, "Band", at, {0.0f, 1.5f, 0.0f}, {3.05f, 0.2f, 3.05f}, p.stripe, {90.0f, 0.0f, 0.0f});
    // The airlock is 0.8 deep, so moving its centre 0.4 past the hull's end puts its inner face
    // flush with that end. A 5 m hull ends at z -2.5 and its airlock reaches from there to -3.3.
    Piece(Rv::PrimitiveType::Cube, "Airlock", at, {0.0f, 1.0f, -length * 0.5f - 0.4f}, {1.2f, 2.0f, 0.8f}, p.metal);
}

/// A dome half sunk into the ground.
void Dome(Rv::Transform& at, const MaterialPtr& material, float size) {
    // The centre lies on the ground, so the visible height is 0.4 times the size: a dome of size 5
    // is 5 m wide and stands 2 m tall.
    Piece(Rv::PrimitiveType::Sphere, "Dome", at, {0.0f, 0.0f, 0.0f}, {size, size * 0.8f, size}, material);
}

// The position is the foot of the tank. A cylinder's y scale is half its height, so a height of 3
// gives a centre and a scale of 1.5, with the rounded top centred at 3.
void Tank(Rv::Transform& at, const Palette& p, V3 position, float height) {
    Piece(Rv::PrimitiveType::Cylinder, "Tank", at, position + V3(0.0f, height * 0.5f, 0.0f), {1.4f, height * 0.5f, 1.4f}, p.tank);
    Piece(Rv::PrimitiveType::Sphere, "TankTop", at, position + V3(0.0f, height, 0.0f), {1.4f, 0.6f, 1.4f}, p.tank);
}

// ---------------------------------------------------------------- environments

std::shared_ptr<Rv::Mesh> Terrain(float size, int segments, float centreZ) {
    // With the size of 120 and the 60 segments that Ground passes, the vertices are 2 m apart.
    auto mesh = std::make_shared<Rv::Mesh>(Rv::Mesh::Grid(size, segments));
    mesh->name = "PortalTerrain";
    mesh->colors.resize(mesh->vertices.size());
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        V3& v = mesh->vertices[i];
        // The shift comes before the height lookup, because GroundHeight expects the environment's
        // coordinates. Markers, rocks and models are placed with that same function, and swapping
        // these steps would leave them floating or buried.
        v.z += centreZ;
        v.y = GroundHeight(v.x, v.z);
        // Runs from 0 to 1 and darkens the colour in soft patches, from (0.74, 0.42, 0.26) at 0 to
        // (0.66, 0.37, 0.23) at 1.
        const float shade = 0.5f + 0.5f * std::sin(v.x * 0.9f) * std::cos(v.z * 0.7f);
        mesh->colors[i] = Rv::Color{0.74f - 0.08f * shade, 0.42f - 0.05f * shade, 0.26f - 0.03f * shade, 1.0f};
    }
    // Normals and bounds have to follow the moved vertices; computed earlier they would still
    // describe the flat grid.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// Terrain and sky share a centre at z = 20. The sky sphere has a radius of 90 m, while the corners
// of the 120 m terrain are about 85 m away, so the ground ends inside it. The seed alone decides
// the rock layout, so an environment gets the same rocks on every build.
void Ground(Rv::Transform& env, const Palette& p, const MaterialPtr& sky, unsigned seed) {
    Rv::GameObject& ground = Node("Ground", env, {0.0f, 0.0f, 0.0f});
    ground.AddComponent<Rv::MeshFilter>([](Rv::MeshFilter& f) { f.SetSharedMesh(Terrain(120.0f, 60, 20.0f)); });
    ground.AddComponent<Rv::MeshRenderer>([&](Rv::MeshRenderer& r) { r.SetSharedMaterial(p.ground); });
    // The sky all round, far enough to stand behind everything.
    Piece(Rv::PrimitiveType::Sphere, "Sky", env, {0.0f, 0.0f, 20.0f}, V3(180.0f), sky);
    // Scattered rocks, away from the paths between the locations.
    unsigned s = seed;
    auto next = [&s] {
        // A linear congruential step that relies on unsigned arithmetic wrapping round. The lowest
        // bits of such a generator repeat after very few steps, so the result is taken from the 16
        // bits above them and scaled to 0 to 1, both ends included.
        s = s * 1664525u + 1013904223u;
        return static_cast<float>((s >> 8) & 0xFFFF) / 65535.0f;
    };
    // Forty attempts rather than forty rocks, since those that fall in the entrance are dropped.
    for (int i = 0; i < 40; ++i) {
        // Spreads the rocks over x -25 to 25 and z -2 to 48. The draws happen in a fixed order, x,
        // z, size and then yaw, and adding or moving one reshuffles the rocks that follow.
        const float x = (next() - 0.5f) * 50.0f, z = next() * 50.0f - 2.0f;
        if (std::abs(x) < 1.5f && z < 6.0f) continue;  // the way in stays clear
        const float r = 0.15f + next() * 0.5f;
        // A rock is r tall and its centre is raised by a quarter of that, so the lowest quarter is
        // buried and no gap shows on a slope. With r = 0.4 the centre is 0.1 above the ground and
        // the bottom 0.1 below it.
        Piece(Rv::PrimitiveType::Sphere, "Rock", env, {x, GroundHeight(x, z) + r * 0.25f, z}, {r * 1.4f, r, r * 1.2f}, p.rock,
              {0.0f, next() * 180.0f, 0.0f});
    }
}

// Takes no seed, so both environments show the same ridge. The seven mountains stand 15 m apart
// from x -45 to 45 and are 18 m wide, which makes neighbours overlap in outline.
void Mountains(Rv::Transform& env, const Palette& p) {
    for (int i = 0; i < 7; ++i) {
        const float x = -45.0f + static_cast<float>(i) * 15.0f;
        // Each sphere is centred at height 0 and scaled to twice h, so h is what rises above the
        // ground: 10 m for the first and about 16 m for the second, within limits of 4 and 16.
        const float h = 10.0f + 6.0f * std::sin(static_cast<float>(i) * 1.7f);
        Piece(Rv::PrimitiveType::Sphere, "Mountain", env, {x, 0.0f, 62.0f + 4.0f * std::cos(static_cast<float>(i))},
              {18.0f, h * 2.0f, 12.0f}, p.mountain);
    }
}

// What a location shows; a null member means that it lacks that part. There is room for three
// animated objects, of which the builders here fill at most the first.
struct LocationParts {
    Rv::GameObject* model = nullptr;  ///< the static copy
    // An object given here must already carry its animator, because Location looks the component
    // up straight away.
    std::array<Rv::GameObject*, 3> animated{};
    // The object to highlight, which also places the tooltip if it is set.
    Rv::GameObject* show = nullptr;
    const char* clip = nullptr;
};

/// One tagged location: the viewer stands at `viewer` looking along `yaw`; `build` makes the
/// models below the given object (once static, once animated).
PortalExperienceLocation& Location(Rv::Transform& env, Locations location, glm::vec2 viewer, float yaw, const Palette& p,
                                   const LocationParts& parts) {
    const std::string name(EnumName(location));
    // The viewer's second coordinate is the z of the environment, not a height. The height comes
    // from the ground, so the viewer's spot follows the relief.
    Rv::GameObject& go = Node(name, env, {viewer.x, GroundHeight(viewer.x, viewer.y), viewer.y}, yaw);
    // This child has no offset of its own and takes position and yaw from its parent. It is handed
    // over as the place to teleport to.
    Rv::GameObject& pose = Node(name + "_View", go.GetTransform(), {0.0f, 0.0f, 0.0f});
    MaterialHighlight* highlight = nullptr;
    if (parts.show) {
        highlight = parts.show->AddComponent<MaterialHighlight>([&](MaterialHighlight& h) {
            // The renderers are listed now, once. The highlighted object has to be complete before
            // Location is called, because pieces added to it afterwards would not light up.
            for (Rv::Renderer* r : parts.show->GetComponentsInChildren<Rv::Renderer>(true)) h._renderers.emplace_back(r);
        });
    }
    (void)p;
    auto* animators = parts.animated.data();
    return *go.AddComponent<PortalExperienceLocation>([&](PortalExperienceLocation& l) {
        l.location = location;
        l.teleportLocation = &pose;
        // Unfilled slots are skipped, which leaves the matching animator unset. The mountains, for
        // example, have none at all.
        if (animators[0]) l.animator = animators[0]->GetComponent<Rv::Animator>();
        if (animators[1]) l.animator2 = animators[1]->GetComponent<Rv::Animator>();
        if (animators[2]) l.animator3 = animators[2]->GetComponent<Rv::Animator>();
        l.staticModel = parts.model;
        l.materialHighlight = highlight;
        // Without a highlighted object the tooltip falls back to the static model, as it does for
        // the sunset. The mountains are the reverse case, with a highlight and no model.
        l.tooltipPosition = parts.show ? parts.show : parts.model;
        if (parts.clip) l.audioClip = Rv::AudioClipLibrary::Load(parts.clip);
        l.goToShow = parts.show;
    });
}

/// A ring on the ground round a point, the object a location highlights on entry.
Rv::GameObject& Marker(Rv::Transform& env, const Palette& p, V3 at, float radius) {
    // The ring lies 5 cm above the given point so that the ground does not cover it. The beacon
    // hangs at the radius plus 1.5 m, so a radius of 2 puts it 3.5 m up, and wider markers have
    // higher beacons.
    Rv::GameObject& ring = Node("Highlight", env, at);
    Piece(Rv::PrimitiveType::Cylinder, "Ring", ring.GetTransform(), {0.0f, 0.05f, 0.0f}, {radius * 2.0f, 0.02f, radius * 2.0f},
          p.highlight);
    Piece(Rv::PrimitiveType::Sphere, "Beacon", ring.GetTransform(), {0.0f, radius + 1.5f, 0.0f}, V3(0.35f), p.highlight);
    return ring;
}

// Uses the terrain's own height function, so objects follow when the relief is changed. Between
// the 2 m vertices the mesh is flat and may differ slightly from this value.
V3 OnGround(float x, float z, float lift = 0.0f) { return {x, GroundHeight(x, z) + lift, z}; }

/// Builds the static copy and the animated copy of a model at `at`; `animate` fills the clip.
struct Pair {
    Rv::GameObject* still = nullptr;
    Rv::GameObject* moving = nullptr;
};
// Calls `build` twice, once per copy, so it must make a complete model every time and depend on
// nothing left from the first call. Both copies stand in the same place and neither is hidden
// here. The clip's paths start at the moving copy: an empty path is that object itself, whose
// curves replace the position or yaw given here, and other paths have to match names that `build`
// creates.
Pair Model(Rv::Transform& env, const std::string& name, V3 at, float yaw, const std::function<void(Rv::Transform&)>& build,
           const std::function<void(Rv::AnimationClip&)>& animate, Rv::WrapMode wrap = Rv::WrapMode::Loop) {
    Rv::GameObject& still = Node(name, env, at, yaw);
    build(still.GetTransform());
    Rv::GameObject& moving = Node(name + "Animated", env, at, yaw);
    build(moving.GetTransform());
    auto clip = Clip(name, wrap);
    animate(*clip);
    Play(moving, std::move(clip));
    return {&still, &moving};
}

// The order of the `add` calls is the order in which the locations enter world.experiences, with
// the mountains added by hand in between.
void BuildPresent(Rv::Transform& env, const Palette& p, PortalWorld& world) {
    Ground(env, p, p.sky, 7u);
    Mountains(env, p);
    auto add = [&](Locations l, glm::vec2 viewer, float yaw, Pair m, Rv::GameObject* show, const char* clip) {
        world.experiences.emplace_back(&Location(env, l, viewer, yaw, p, {m.still, {m.moving, nullptr, nullptr}, show, clip}));
    };
    // The rover driving across in front of the viewer.
    add(Locations::PRESENT_PERS_MOVEMENT, {0.0f, 5.0f}, 0.0f,
        Model(env, "PerseveranceDriving", OnGround(-3.0f, 10.0f), 90.0f, [&](Rv::Transform& t) { Rover(t, p, p.body); },
              [](Rv::AnimationClip& c) {
                  // These are absolute positions, not offsets from the starting point. The rover
                  // goes from x -3 to 3 in 8 s at z = 10 and then runs the same way backwards. Its
                  // height is sampled once, at the middle of the run, where the ground is still
                  // almost flat at about -0.015.
                  c.SetCurve("", "localPosition.x", Curve::Linear(0.0f, -3.0f, 8.0f, 3.0f));
                  c.SetCurve("", "localPosition.z", Curve::Constant(0.0f, 8.0f, 10.0f));
                  c.SetCurve("", "localPosition.y", Curve::Constant(0.0f, 8.0f, GroundHeight(0.0f, 10.0f)));
              }, Rv::WrapMode::PingPong),
        &Marker(env, p, OnGround(0.0f, 10.0f), 2.0f), "RoverMovement");
    // The arm reaching out and the drill turning at a rock.
    add(Locations::PRESENT_PERS_DRILL, {-7.0f, 9.0f}, 0.0f,
        Model(env, "PerseveranceDrilling", OnGround(-7.0f, 14.0f), 180.0f,
              [&](Rv::Transform& t) {
                  Rover(t, p, p.body);
                  // The arm's node is its shoulder, so turning it swings boom and drill together.
                  Rv::GameObject& arm = Node("Arm", t, {0.0f, 1.0f, -1.5f});
                  Piece(Rv::PrimitiveType::Cube, "ArmBoom", arm.GetTransform(), {0.0f, 0.0f, -0.6f}, {0.12f, 0.12f, 1.2f}, p.metal);
                  Piece(Rv::PrimitiveType::Cylinder, "Drill", arm.GetTransform(), {0.0f, -0.2f, -1.2f}, {0.25f, 0.25f, 0.25f}, p.gold);
                  // The model is turned by 180 degrees, so local z -2.9 lies at 14 + 2.9 = 16.9 in
                  // the environment. The marker below is placed at that z, and moving the outcrop
                  // means moving the marker too.
                  Piece(Rv::PrimitiveType::Sphere, "Outcrop", t, {0.0f, 0.3f, -2.9f}, {1.2f, 0.8f, 1.0f}, p.rock);
              },
              [](Rv::AnimationClip& c) {
                  // The boom swings from -30 to 25 degrees in 2 s and the ping-pong wrap brings it
                  // back. The drill hangs below the arm, which is why its path has to name both.
                  c.SetCurve("Arm", "localEulerAngles.x", Curve::EaseInOut(0.0f, -30.0f, 2.0f, 25.0f));
                  Spin(c, "Arm/Drill", 0.5f);
              }, Rv::WrapMode::PingPong),
        &Marker(env, p, OnGround(-7.0f, 16.9f), 1.0f), "RoverScanning");
    // A dusty rover with a dust devil passing behind it.
    add(Locations::PRESENT_PERS_DIRTY, {7.0f, 10.0f}, 0.0f,
        Model(env, "PerseveranceDusty", OnGround(7.0f, 15.0f), 200.0f,
              [&](Rv::Transform& t) {
                  Rover(t, p, p.dusty);
                  // Funnel and cloud share this node, so the curves on "DustDevil" carry and turn
                  // them as one.
                  Rv::GameObject& devil = Node("DustDevil", t, {3.0f, 0.0f, 3.0f});
                  Piece(Rv::PrimitiveType::Cylinder, "Funnel", devil.GetTransform(), {0.0f, 2.5f, 0.0f}, {1.2f, 2.5f, 1.2f}, p.dust);
                  Piece(Rv::PrimitiveType::Sphere, "Cloud", devil.GetTransform(), {0.0f, 0.4f, 0.0f}, {2.4f, 0.8f, 2.4f}, p.dust);
              },
              [](Rv::AnimationClip& c) {
                  // Crosses 8 m in 10 s, replacing the node's initial x of 3. The clip loops, so
                  // the next pass starts at 4 again.
                  c.SetCurve("DustDevil", "localPosition.x", Curve::Linear(0.0f, 4.0f, 10.0f, -4.0f));
                  Spin(c, "DustDevil", 1.0f);
              }),
        &Marker(env, p, OnGround(7.0f, 15.0f), 2.0f), "RoverCameraMovement");
    // The helicopter taking off, hovering and setting down again.
    Rv::GameObject* rotor = nullptr;
    add(Locations::PRESENT_INGENUITY, {-3.0f, 19.0f}, 10.0f,
        Model(env, "IngenuityFlight", OnGround(-2.0f, 23.0f), 0.0f, [&](Rv::Transform& t) { Helicopter(t, p, &rotor); },
              [](Rv::AnimationClip& c) {
                  // On the ground until 1.5 s, up to 3 m by 4 s, a slow drift to 3.2 m at 7 s, and
                  // down again by 9.5 s. The rest until 11 s ends at the height it began with, so
                  // the loop has no visible seam.
                  c.SetCurve("", "localPosition.y",
                             Curve({{0.0f, 0.0f}, {1.5f, 0.0f}, {4.0f, 3.0f}, {7.0f, 3.2f}, {9.5f, 0.0f}, {11.0f, 0.0f}}));
                  Spin(c, "Rotors", 0.12f);
              }),
        &Marker(env, p, OnGround(-2.0f, 23.0f), 1.0f), "HelicopterRotor");
    // The mountains on the horizon: nothing moves, the peaks light up.
    Rv::GameObject& peaks = Node("MountainsHighlight", env, {0.0f, 0.0f, 0.0f});
    // The beacons hang at 14 m over x -15, 0 and 15. The mountains there are about 8.5, 4.4 and 13
    // m high, so a change to the ridge's heights may bury them.
    for (int i = 0; i < 3; ++i)
        Piece(Rv::PrimitiveType::Sphere, "Peak", peaks.GetTransform(), {-15.0f + static_cast<float>(i) * 15.0f, 14.0f, 60.0f},
              V3(2.0f), p.highlight);
    // This location has no models and no sound, so it bypasses `add`, which needs a Pair. Location
    // accepts the nulls.
    world.experiences.emplace_back(
        &Location(env, Locations::PRESENT_MOUNTAINS, {0.0f, 27.0f}, 0.0f, p, {nullptr, {}, &peaks, nullptr}));
    // A blue sunset: the sun going down over the rim, the sky darkening round it.
    add(Locations::PRESENT_SUNSET, {4.0f, 31.0f}, -70.0f,
        Model(env, "Sunset", {-40.0f, 0.0f, 38.0f}, 0.0f,
              [&](Rv::Transform& t) {
                  // Sun and glow share a centre, a 3 m sphere inside a translucent 9 m one. The
                  // clip lowers both from 12 to -2 in 12 s and then holds the last pose, so the
                  // sun stays down instead of springing back up.
                  Piece(Rv::PrimitiveType::Sphere, "Sun", t, {0.0f, 0.0f, 0.0f}, V3(3.0f), p.sun);
                  Piece(Rv::PrimitiveType::Sphere, "Glow", t, {0.0f, 0.0f, 0.0f}, V3(9.0f), p.dust);
              },
              [](Rv::AnimationClip& c) { c.SetCurve("", "localPosition.y", Curve::EaseInOut(0.0f, 12.0f, 12.0f, -2.0f)); },
              Rv::WrapMode::ClampForever),
        nullptr, nullptr);
}

// Works like BuildPresent and appends to the same list, after the present's locations. The other
// seed gives this environment its own scatter of rocks.
void BuildFuture(Rv::Transform& env, const Palette& p, PortalWorld& world) {
    Ground(env, p, p.sky, 11u);
    Mountains(env, p);
    auto add = [&](Locations l, glm::vec2 viewer, float yaw, Pair m, Rv::GameObject* show, const char* clip) {
        world.experiences.emplace_back(&Location(env, l, viewer, yaw, p, {m.still, {m.moving, nullptr, nullptr}, show, clip}));
    };
    auto still = [](Rv::AnimationClip&) {};
    // The base: habitats round a central hub, joined by tunnels.
    add(Locations::FUTURE_BASECAMP, {0.0f, 1.5f}, 0.0f,
        Model(env, "Basecamp", OnGround(0.0f, 14.0f), 0.0f,
              [&](Rv::Transform& t) {
                  Dome(t, p.habitat, 5.0f);
                  for (int i = 0; i < 3; ++i) {
                      // The wings point at -60, 0 and 60 degrees. Each node sits at the dome's
                      // centre, so its yaw alone swings tunnel and habitat round to their place.
                      Rv::GameObject& arm = Node("Wing", t, {0.0f, 0.0f, 0.0f}, -60.0f + static_cast<float>(i) * 60.0f);
                      // The tunnel is 3 m long and centred at z 4, so it begins at 2.5, the radius
                      // of the dome.
                      Piece(Rv::PrimitiveType::Cylinder, "Tunnel", arm.GetTransform(), {0.0f, 0.8f, 4.0f}, {1.2f, 1.5f, 1.2f},
                            p.metal, {90.0f, 0.0f, 0.0f});
                      Rv::GameObject& hab = Node("Habitat", arm.GetTransform(), {0.0f, 0.0f, 7.5f}, 90.0f);
                      Habitat(hab.GetTransform(), p, 4.0f);
                  }
              },
              [](Rv::AnimationClip& c) { c.SetCurve("", "localEulerAngles.y", Curve::Constant(0.0f, 1.0f, 0.0f)); }),
        &Marker(env, p, OnGround(0.0f, 10.0f), 2.5f), "RoverSendingData");
    // The science module with its dish turning to the sky.
    add(Locations::FUTURE_SCIENCE_MODULE, {-9.0f, 9.0f}, 20.0f,
        Model(env, "ScienceModule", OnGround(-7.0f, 14.0f), 0.0f,
              [&](Rv::Transform& t) {
                  Piece(Rv::PrimitiveType::Cube, "Module", t, {0.0f, 1.2f, 0.0f}, {4.0f, 2.4f, 3.0f}, p.habitat);
                  // The stripe is 5 cm larger than the module in width and depth, so it stands
                  // slightly proud of the walls instead of sharing their surface.
                  Piece(Rv::PrimitiveType::Cube, "Stripe", t, {0.0f, 1.8f, 0.0f}, {4.05f, 0.25f, 3.05f}, p.stripe);
                  // The clip turns this node, while the 40 degree tilt belongs to the bowl below
                  // it. Keeping them apart lets the tilted bowl sweep round the pole.
                  Rv::GameObject& dish = Node("Dish", t, {1.0f, 2.6f, 0.0f});
                  Piece(Rv::PrimitiveType::Cylinder, "DishPole", dish.GetTransform(), {0.0f, 0.4f, 0.0f}, {0.1f, 0.4f, 0.1f}, p.metal);
                  Piece(Rv::PrimitiveType::Sphere, "DishBowl", dish.GetTransform(), {0.0f, 0.9f, 0.0f}, {1.4f, 0.3f, 1.4f}, p.metal,
                        {40.0f, 0.0f, 0.0f});
              },
              [](Rv::AnimationClip& c) { Spin(c, "Dish", 8.0f); }),
        &Marker(env, p, OnGround(-7.0f, 14.0f), 2.8f), "RotationServo");
    // A habitat with its airlock door sliding open.
    add(Locations::FUTURE_HABITAT, {9.0f, 8.0f}, -20.0f,
        Model(env, "HabitatModule", OnGround(7.0f, 14.0f), 0.0f,
              [&](Rv::Transform& t) {
                  Habitat(t, p, 6.0f);
                  // With a length of 6 the airlock's outer face is at z -3.8, and the hatch sits
                  // on it, standing out by 5 cm. A new hull length needs a new z here. The door
                  // slides 0.9 m, a little more than its own width of 0.8.
                  Piece(Rv::PrimitiveType::Cube, "Hatch", t, {0.0f, 1.0f, -3.82f}, {0.8f, 1.6f, 0.06f}, p.stripe);
              },
              [](Rv::AnimationClip& c) { c.SetCurve("Hatch", "localPosition.x", Curve::EaseInOut(0.0f, 0.0f, 3.0f, 0.9f)); },
              Rv::WrapMode::PingPong),
        &Marker(env, p, OnGround(7.0f, 10.0f), 1.2f), "RotationServo");
    // The astrobiology lab: a glass dome with a centrifuge turning inside.
    add(Locations::FUTURE_ASTROBIOLOGY_LAB, {-9.0f, 19.0f}, 0.0f,
        Model(env, "AstrobiologyLab", OnGround(-9.0f, 24.0f), 0.0f,
              [&](Rv::Transform& t) {
                  Piece(Rv::PrimitiveType::Cylinder, "Bench", t, {0.0f, 0.5f, 0.0f}, {2.0f, 0.5f, 2.0f}, p.metal);
                  // The bench is 1 m tall, so the samples circle just above its top, a quarter
                  // turn apart and 0.6 m from the axis. At that distance they stay over the bench,
                  // whose radius is 1 m.
                  Rv::GameObject& rotor = Node("Centrifuge", t, {0.0f, 1.1f, 0.0f});
                  for (int i = 0; i < 4; ++i)
                      Piece(Rv::PrimitiveType::Sphere, "Sample", rotor.GetTransform(),
                            {0.6f * std::cos(static_cast<float>(i) * 1.5708f), 0.0f, 0.6f * std::sin(static_cast<float>(i) * 1.5708f)},
                            V3(0.25f), p.plant);
                  Dome(t, p.glass, 6.0f);
              },
              [](Rv::AnimationClip& c) { Spin(c, "Centrifuge", 1.0f); }),
        &Marker(env, p, OnGround(-9.0f, 24.0f), 3.2f), "RoverScanning");
    // A digger scooping regolith.
    add(Locations::FUTURE_REGOLITH_COLLECTION, {9.0f, 19.0f}, 0.0f,
        Model(env, "RegolithDigger", OnGround(8.0f, 24.0f), -90.0f,
              [&](Rv::Transform& t) {
                  Piece(Rv::PrimitiveType::Cube, "Chassis", t, {0.0f, 0.9f, 0.0f}, {1.8f, 0.8f, 2.6f}, p.stripe);
                  for (int side = -1; side <= 1; side += 2)
                      Piece(Rv::PrimitiveType::Cube, "Track", t, {static_cast<float>(side) * 1.0f, 0.35f, 0.0f}, {0.4f, 0.7f, 2.8f}, p.wheel);
                  // The pivot lies on the front face of the chassis, at z 1.3. Arm and bucket are
                  // its children, so a single curve from -25 to 20 degrees lifts and lowers both.
                  Rv::GameObject& boom = Node("Boom", t, {0.0f, 1.2f, 1.3f});
                  Piece(Rv::PrimitiveType::Cube, "BoomArm", boom.GetTransform(), {0.0f, 0.0f, 0.8f}, {0.3f, 0.3f, 1.6f}, p.metal);
                  Piece(Rv::PrimitiveType::Cube, "Bucket", boom.GetTransform(), {0.0f, -0.3f, 1.7f}, {1.2f, 0.6f, 0.6f}, p.metal);
                  Piece(Rv::PrimitiveType::Sphere, "Pile", t, {2.5f, 0.2f, 2.5f}, {2.0f, 0.8f, 2.0f}, p.rock);
              },
              [](Rv::AnimationClip& c) { c.SetCurve("Boom", "localEulerAngles.x", Curve::EaseInOut(0.0f, -25.0f, 2.5f, 20.0f)); },
              Rv::WrapMode::PingPong),
        &Marker(env, p, OnGround(8.0f, 24.0f), 2.2f), "RoverMovement");
    // The solar field, its panels following the sun.
    add(Locations::FUTURE_SOLAR_POWER, {-5.0f, 29.0f}, 0.0f,
        Model(env, "SolarField", OnGround(-5.0f, 35.0f), 0.0f,
              [&](Rv::Transform& t) {
                  for (int row = 0; row < 2; ++row)
                      for (int col = 0; col < 4; ++col) {
                          // Columns stand at x -4.5, -1.5, 1.5 and 4.5, rows at z 0 and 3. The
                          // marker's z of 36.5 is the field's 35 plus 1.5, the middle between the
                          // rows.
                          const float x = -4.5f + static_cast<float>(col) * 3.0f, z = static_cast<float>(row) * 3.0f;
                          Piece(Rv::PrimitiveType::Cylinder, "Post", t, {x, 0.5f, z}, {0.1f, 0.5f, 0.1f}, p.metal);
                          // The number makes the name unique, so the clip can address every panel:
                          // row 1, column 2 becomes "Tilt6". The panel turns about this node, at
                          // the top of its post.
                          Rv::GameObject& tilt = Node("Tilt" + std::to_string(row * 4 + col), t, {x, 1.1f, z});
                          Piece(Rv::PrimitiveType::Cube, "Panel", tilt.GetTransform(), {0.0f, 0.0f, 0.0f}, {2.6f, 0.05f, 1.6f}, p.panel);
                      }
              },
              [](Rv::AnimationClip& c) {
                  // The count has to match the 2 by 4 grid built above, and the names its
                  // numbering.
                  for (int i = 0; i < 8; ++i)
                      c.SetCurve("Tilt" + std::to_string(i), "localEulerAngles.z", Curve::EaseInOut(0.0f, -35.0f, 6.0f, 35.0f));
              },
              Rv::WrapMode::PingPong),
        &Marker(env, p, OnGround(-5.0f, 36.5f), 5.0f), "RotationServo");
    // The pressurised rover driving out on an expedition.
    add(Locations::FUTURE_EXPLORATION_VEHICLE, {5.0f, 29.0f}, 0.0f,
        Model(env, "ExplorationVehicle", OnGround(2.0f, 34.0f), 90.0f,
              [&](Rv::Transform& t) {
                  Piece(Rv::PrimitiveType::Cube, "Cabin", t, {0.0f, 1.6f, 0.0f}, {2.4f, 1.6f, 4.0f}, p.habitat);
                  // The cabin ends at z 2.0, and the window is centred 1 cm beyond that so the
                  // glass is not hidden in the wall.
                  Piece(Rv::PrimitiveType::Cube, "Window", t, {0.0f, 1.9f, 2.01f}, {2.0f, 0.6f, 0.05f}, p.glass);
                  for (int side = -1; side <= 1; side += 2)
                      for (int i = 0; i < 2; ++i)
                          Piece(Rv::PrimitiveType::Cylinder, "Wheel", t, {static_cast<float>(side) * 1.3f, 0.5f, i == 0 ? 1.3f : -1.3f},
                                {1.0f, 0.25f, 1.0f}, p.wheel, {0.0f, 0.0f, 90.0f});
              },
              [](Rv::AnimationClip& c) {
                  // Drives from x 2 to 14 in 10 s and, as the clip loops, starts again at 2. As
                  // with the driving rover, z is fixed and one sampled height serves the whole
                  // run.
                  c.SetCurve("", "localPosition.x", Curve::Linear(0.0f, 2.0f, 10.0f, 14.0f));
                  c.SetCurve("", "localPosition.z", Curve::Constant(0.0f, 10.0f, 34.0f));
                  c.SetCurve("", "localPosition.y", Curve::Constant(0.0f, 10.0f, GroundHeight(4.0f, 34.0f)));
              }),
        &Marker(env, p, OnGround(2.0f, 34.0f), 2.6f), "RoverMovement");
    // Propellant plant: tanks, and a vapour puffing from the vent.
    add(Locations::FUTURE_PROPELLANT_PRODUCTION, {-10.0f, 38.0f}, 0.0f,
        Model(env, "PropellantPlant", OnGround(-10.0f, 44.0f), 0.0f,
              [&](Rv::Transform& t) {
                  Tank(t, p, {-2.0f, 0.0f, 0.0f}, 3.0f);
                  Tank(t, p, {2.0f, 0.0f, 0.0f}, 3.0f);
                  Piece(Rv::PrimitiveType::Cube, "Plant", t, {0.0f, 0.8f, -2.0f}, {3.0f, 1.6f, 1.6f}, p.metal);
                  Piece(Rv::PrimitiveType::Cylinder, "Vent", t, {0.0f, 2.2f, -2.0f}, {0.3f, 0.6f, 0.3f}, p.metal);
                  Piece(Rv::PrimitiveType::Sphere, "Vapour", t, {0.0f, 3.2f, -2.0f}, V3(1.0f), p.vapour);
              },
              [](Rv::AnimationClip& c) {
                  // The three axes share the same keys, so the puff stays round while it grows
                  // from 0.4 to 1.6. An axis left out would stretch it.
                  c.SetCurve("Vapour", "localScale.x", Curve::EaseInOut(0.0f, 0.4f, 2.0f, 1.6f));
                  c.SetCurve("Vapour", "localScale.y", Curve::EaseInOut(0.0f, 0.4f, 2.0f, 1.6f));
                  c.SetCurve("Vapour", "localScale.z", Curve::EaseInOut(0.0f, 0.4f, 2.0f, 1.6f));
                  // Starts at 2.8, the top of the vent (centre 2.2 plus 0.6), and rises 1.4 m
                  // before the loop sends out the next puff.
                  c.SetCurve("Vapour", "localPosition.y", Curve::Linear(0.0f, 2.8f, 2.0f, 4.2f));
              }),
        &Marker(env, p, OnGround(-10.0f, 44.0f), 3.0f), "RoverSendingData");
    // The greenhouse: plants growing under glass.
    add(Locations::FUTURE_GREENHOUSE, {10.0f, 38.0f}, 0.0f,
        Model(env, "Greenhouse", OnGround(10.0f, 44.0f), 0.0f,
              [&](Rv::Transform& t) {
                  for (int i = 0; i < 9; ++i) {
                      // The remainder picks the column and the quotient the row: plant 5 stands at
                      // x 1.6, z 0. The corner plants are about 2.3 m from the centre, well within
                      // the dome's radius of 3.5.
                      const float x = -1.6f + static_cast<float>(i % 3) * 1.6f, z = -1.6f + static_cast<float>(i / 3) * 1.6f;
                      // The clip scales this node and not the leaves. Its origin is on the ground,
                      // so a plant grows upwards from there; scaling the leaves themselves would
                      // swell them about their middle.
                      Rv::GameObject& plant = Node("Plant" + std::to_string(i), t, {x, 0.0f, z});
                      Piece(Rv::PrimitiveType::Sphere, "Leaves", plant.GetTransform(), {0.0f, 0.4f, 0.0f}, {0.8f, 0.8f, 0.8f}, p.plant);
                  }
                  Dome(t, p.glass, 7.0f);
              },
              [&](Rv::AnimationClip& c) {
                  // Nine paths with three axes each, matching the names above. The plants go from
                  // 0.3 to 1.2 of their size in 6 s, ending 0.96 m tall, and the clamped clip
                  // leaves them grown.
                  for (int i = 0; i < 9; ++i) {
                      const std::string path = "Plant" + std::to_string(i);
                      for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"})
                          c.SetCurve(path, axis, Curve::EaseInOut(0.0f, 0.3f, 6.0f, 1.2f));
                  }
                  (void)still;
              },
              Rv::WrapMode::ClampForever),
        &Marker(env, p, OnGround(10.0f, 44.0f), 3.6f), "SoundRecording");
}

/// The landing intro of the present environment: the descent stage lowers the rover on its
/// ropes to the ground in front of the doorway, the ropes break and the stage flies away.
Rv::GameObject& LandingIntro(Rv::Transform& env, const Palette& p) {
    // Stage, rover and ropes are siblings below this node, so the clip can move them separately.
    // Its height comes from the ground, which makes a local height of 0 the landing level.
    Rv::GameObject& intro = Node("PerseveranceLandingIntro", env, OnGround(2.0f, 9.0f), -30.0f);
    Rv::GameObject& stage = Node("DescentStage", intro.GetTransform(), {0.0f, 14.0f, 0.0f});
    Piece(Rv::PrimitiveType::Cube, "StageBody", stage.GetTransform(), {0.0f, 0.0f, 0.0f}, {2.6f, 0.6f, 2.6f}, p.gold);
    for (int i = 0; i < 4; ++i)
        Piece(Rv::PrimitiveType::Cylinder, "Thruster", stage.GetTransform(),
              {i < 2 ? -1.4f : 1.4f, -0.3f, i % 2 == 0 ? -1.4f : 1.4f}, {0.3f, 0.3f, 0.3f}, p.metal);
    Rv::GameObject& rover = Node("Rover", intro.GetTransform(), {0.0f, 7.0f, 0.0f});
    Rover(rover.GetTransform(), p, p.body);
    Rv::GameObject& ropes = Node("Ropes", intro.GetTransform(), {0.0f, 0.0f, 0.0f});
    Piece(Rv::PrimitiveType::Cylinder, "Rope", ropes.GetTransform(), {0.0f, 0.0f, 0.0f}, {0.04f, 1.0f, 0.04f}, p.rope);

    auto clip = Clip("Landing", Rv::WrapMode::ClampForever);
    // Stage and rover come down together, the rover 7 m below on its ropes, then 5 m; the
    // rover touches down at 8 s, the ropes break at 9 s and the stage flies off.
    clip->SetCurve("DescentStage", "localPosition.y", Curve({{0.0f, 30.0f}, {4.0f, 14.0f}, {8.0f, 6.5f}, {9.0f, 6.5f}, {13.0f, 30.0f}}));
    // Stays above the rover until 9 s, then moves 25 m sideways in 4 s while climbing back to 30.
    clip->SetCurve("DescentStage", "localPosition.x", Curve({{0.0f, 0.0f}, {9.0f, 0.0f}, {13.0f, 25.0f}}));
    // The last key is the touchdown at 8 s, and the rover keeps that height for the rest of the
    // clip.
    clip->SetCurve("Rover", "localPosition.y", Curve({{0.0f, 23.0f}, {4.0f, 7.0f}, {8.0f, 0.0f}}));
    // The rope is centred on its node, so this curve and the scale below work as a pair. At 8 s
    // the centre is at 4.0 and the half length is 2.5, so the rope reaches from 1.5, just above
    // the deck, to the stage at 6.5. Changing the stage's or rover's keys means recomputing both.
    clip->SetCurve("Ropes", "localPosition.y", Curve({{0.0f, 26.5f}, {4.0f, 10.5f}, {8.0f, 4.0f}}));
    clip->SetCurve("Ropes", "localScale.y", Curve({{0.0f, 3.0f}, {4.0f, 3.0f}, {8.0f, 2.5f}}));
    // The infinite tangents turn the curve into a step: the ropes stay whole until 9 s and vanish
    // at once. Ordinary tangents would pass through values between 1 and 0.
    clip->SetCurve("Ropes", "active", Curve({{0.0f, 1.0f, 0.0f, INFINITY}, {9.0f, 0.0f, INFINITY, 0.0f}, {13.0f, 0.0f}}));
    // The names must equal the strings that PortalLandingAnimationEvents registers in its
    // constructor. The landing and rope sounds repeat the times of the curves' keys, 8 and 9 s, so
    // retiming the motion means retiming these too.
    clip->AddEvent({.time = 0.2f, .functionName = "PlayDrop"});
    clip->AddEvent({.time = 8.0f, .functionName = "PlayLand"});
    clip->AddEvent({.time = 9.0f, .functionName = "PlayRopesBreak"});
    Play(intro, std::move(clip));
    auto* source = intro.AddComponent<Rv::AudioSource>([](Rv::AudioSource& s) { s.playOnAwake = false; });
    // The receiver is placed on the object that has the animator and gets the audio source made
    // just before it.
    intro.AddComponent<PortalLandingAnimationEvents>([&](PortalLandingAnimationEvents& e) {
        e.audioSource = source;
        e._dropAudio = Rv::AudioClipLibrary::Load("LandingDrop");
        e._landAudio = Rv::AudioClipLibrary::Load("LandingLand");
        e._ropesBreakAudio = Rv::AudioClipLibrary::Load("LandingRopesBreak");
    });
    return intro;
}

/// The doorway: a dark frame with a glowing edge, its opening marking the stencil, and the trigger
/// the viewer's detector touches.
void Doorway(Rv::Transform& root, const Palette& p, PortalWorld& world) {
    // The frame, trigger and mask below are all derived from these two sizes, so the doorway can
    // be resized in one place.
    const float w = PortalWorld::kDoorWidth, h = PortalWorld::kDoorHeight;
    Rv::GameObject& door = Node("Portal", root, {0.0f, 0.0f, 0.0f});
    door.SetTag(PortalDetector::kPortalTag);
    // The door's origin is on the floor, hence the centre at half height. The trigger covers the
    // opening and reaches 0.2 m to either side of its plane.
    door.AddComponent<Rv::BoxCollider>([&](Rv::BoxCollider& c) {
        c.isTrigger = true;
        c.center = {0.0f, h * 0.5f, 0.0f};
        c.size = {w, h, 0.4f};
    });
    Rv::Transform& t = door.GetTransform();
    for (int side = -1; side <= 1; side += 2) {
        // A post is 0.16 wide and its centre is 0.08 outside the opening, so its inner face lies
        // exactly on the opening's edge.
        Piece(Rv::PrimitiveType::Cube, "Post", t, {static_cast<float>(side) * (w * 0.5f + 0.08f), h * 0.5f, 0.0f},
              {0.16f, h + 0.16f, 0.2f}, p.frame);
        // The strip is slightly deeper than the post, 0.22 against 0.2, and reaches 5 mm into the
        // opening. That keeps it visible from the front, the back and inside.
        Piece(Rv::PrimitiveType::Cube, "Glow", t, {static_cast<float>(side) * (w * 0.5f + 0.005f), h * 0.5f, 0.0f},
              {0.02f, h, 0.22f}, p.frameGlow);
    }
    // The extra 0.32 is the width of both posts, so the lintel ends flush with their outer faces.
    Piece(Rv::PrimitiveType::Cube, "Lintel", t, {0.0f, h + 0.08f, 0.0f}, {w + 0.32f, 0.16f, 0.2f}, p.frame);
    Piece(Rv::PrimitiveType::Cube, "Sill", t, {0.0f, 0.005f, 0.0f}, {w + 0.32f, 0.01f, 0.24f}, p.frameGlow);
    // The opening faces the room (a quad's face looks to -z): the environment shows through it
    // from the front only.
    auto opening = std::make_shared<Rv::Material>(std::string(Rv::kStencilWriteShader));
    opening->name = "PortalOpening";
    // This is the value Masked gives to the environments' materials.
    opening->SetInt("_StencilRef", PortalWorld::kStencilRef);
    // The quad has the exact size of the opening and stands in the middle of the frame's depth.
    Rv::GameObject& mask = Piece(Rv::PrimitiveType::Quad, "StencilMask", t, {0.0f, h * 0.5f, 0.0f}, {w, h, 1.0f}, opening);
    world.portal = &door;
    world.stencilMask = &mask;
    // A step of 1.5 m towards -z, the side the opening faces.
    world.portalOffset = {0.0f, 0.0f, -1.5f};
}

}  // namespace

// The two environments occupy the same space at the root's origin, so one of them has to be
// hidden. The present is built first, which puts its locations ahead of the future's in
// world.experiences.
PortalWorld BuildPortalWorld(Rv::GameObject& root) {
    Rv::Runtime::BuildScope scope;
    const Palette p;
    PortalWorld world;
    Rv::Transform& t = root.GetTransform();
    Doorway(t, p, world);
    Rv::GameObject& present = Node("PresentEnviro", t, {0.0f, 0.0f, 0.0f});
    Rv::GameObject& future = Node("FutureEnviro", t, {0.0f, 0.0f, 0.0f});
    BuildPresent(present.GetTransform(), p, world);
    // The intro is a child of the present environment, so hiding that environment hides the
    // landing too.
    world.landingIntro = &LandingIntro(present.GetTransform(), p);
    BuildFuture(future.GetTransform(), p, world);
    // Switched off after it is complete; the present stays active as the starting state.
    future.SetActive(false);
    world.presentEnviro = &present;
    world.futureEnviro = &future;
    Rv::GameObject& sun = Node("Sun", t, {0.0f, 0.0f, 0.0f});
    sun.GetTransform().SetLocalRotation(Rv::Euler(40.0f, -30.0f, 0.0f));
    sun.AddComponent<Rv::Light>();
    Rv::GameObject& music = Node("PortalMusic", t, {0.0f, 0.0f, 0.0f});
    // No clip is set on the source here; the intro and loop clips go to the level in
    // WirePortalLevel.
    world.music = music.AddComponent<Rv::AudioSource>([](Rv::AudioSource& s) { s.playOnAwake = false; });
    return world;
}

// Copies the handles and loads the two music clips. The list of locations is copied as well, so
// one added to `world` after this call does not reach the level.
void WirePortalLevel(ARPortalLevelController& level, const PortalWorld& world) {
    level._cameraStencilMask = world.stencilMask;
    level._portal = world.portal;
    level._portalOffsetInExperiments = world.portalOffset;
    level._perseveranceLandingIntro = world.landingIntro;
    level._presentEnviro = world.presentEnviro;
    level._futureEnviro = world.futureEnviro;
    level._introClip = Rv::AudioClipLibrary::Load("PortalMusicIntro");
    level._loopClip = Rv::AudioClipLibrary::Load("PortalMusicLoop");
    level._backgroundMusic = world.music;
    level._experiences = world.experiences;
}

PortalDetector& AddPortalDetector(Rv::Camera& camera, ARPortalLevelController& level) {
    Rv::GameObject& go = camera.GetGameObject();
    // Kinematic and free of gravity, so that physics does not pull the camera away from where it
    // is placed.
    go.AddComponent<Rv::Rigidbody>([](Rv::Rigidbody& b) {
        b.SetIsKinematic(true);
        b.SetUseGravity(false);
    });
    // Together with the trigger's half depth of 0.2 m, this radius makes contact begin when the
    // camera is 0.35 m from the plane of the doorway.
    go.AddComponent<Rv::SphereCollider>([](Rv::SphereCollider& c) { c.radius = 0.15f; });
    return *go.AddComponent<PortalDetector>([&](PortalDetector& d) { d._arPortalLevelController = &level; });
}

}  // namespace Tenvar
