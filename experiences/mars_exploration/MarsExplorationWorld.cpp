/*
 * Builds the whole Mars stage out of primitives and components: ground, rocks, hazards, rover,
 * helicopter and the mission's spots. BuildMarsExplorationWorld makes the ground first, because
 * nearly everything placed after it asks the ground's collider for its height. Positions are
 * worked out in the stage's space and given to nodes whose parents sit at the stage's origin, so
 * the numbers need no conversion. Shape and scatter come from hashes of the seed, so one seed
 * gives one layout. The vehicles get their parts wired by reference, the mission is assembled as
 * an ordered list of spots, and the handles are returned in a MarsExplorationWorld.
 */
#include "experiences/mars_exploration/MarsExplorationWorld.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "ar/OcclusionMask.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ColorMaterial.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "experiences/mars_exploration/ExplorerInteractions.h"
#include "experiences/mars_exploration/ExplorerSpots.h"
#include "experiences/mars_exploration/HelicopterController.h"
#include "experiences/mars_exploration/MarsExplorerDialogs.h"
#include "experiences/mars_exploration/PathDrawer.h"
#include "experiences/mars_exploration/RoverCameraDevice.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/mars_exploration/RoverMovement.h"
#include "experiences/mars_exploration/RoverParts.h"
#include "experiences/mars_exploration/ScienceParts.h"
#include "experiences/mars_exploration/Trail.h"
#include "experiences/mars_exploration/WorldTrigger.h"
#include "experiences/mars_exploration/sequences/PhotoCaptureAnimationSequence.h"
#include "experiences/mars_exploration/sequences/RoverAnimatorAnimationSequence.h"
#include "experiences/mars_exploration/sequences/SendingDataAnimationSequence.h"
#include "experiences/mars_exploration/sequences/SoundRecordingAnimationSequence.h"
#include "experiences/mars_exploration/sequences/SpawnHelicopterAnimationSequence.h"
#include "experiences/mars_exploration/sequences/SupercamAnimationSequence.h"
#include "experiences/mars_exploration/sequences/WeatherMeasurementAnimationSequence.h"
#include "ui/world/WorldSpaceButton.h"

namespace Tenvar {
namespace {

using ControlType = ARMarsExplorerLevelController::ControlType;
using V3 = glm::vec3;

// A deterministic value noise: a hash per lattice corner, smoothly blended.
float Hash(uint32_t seed, int x, int z) {
    // Unsigned arithmetic wraps round by definition, so large products and negative lattice
    // coordinates cast to uint32_t are well defined and repeatable.
    uint32_t h = seed * 374761393u + static_cast<uint32_t>(x) * 668265263u + static_cast<uint32_t>(z) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps the low 16 bits, so the result lies in 0 to 1 with both ends possible.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Hashes the four lattice corners round the point, blends along x on both rows, then blends the
// two rows along z. The result stays within 0 to 1, which is why callers subtract 0.5 when they
// want it to go both ways.
float ValueNoise(uint32_t seed, float x, float z) {
    // Floor, not a plain cast, because a cast rounds towards zero. For x = -0.3 floor gives cell
    // -1 and a fraction of 0.7; a cast would give cell 0 and a fraction of -0.3, outside the
    // blend's range.
    const int x0 = static_cast<int>(std::floor(x));
    const int z0 = static_cast<int>(std::floor(z));
    const float fx = x - static_cast<float>(x0);
    const float fz = z - static_cast<float>(z0);
    // The smooth weight has no slope at 0 and 1, so neighbouring cells join without a crease. A
    // fraction of 0.25 becomes 0.0625 * 2.5 = 0.156.
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sz = fz * fz * (3.0f - 2.0f * fz);
    const float a = Hash(seed, x0, z0), b = Hash(seed, x0 + 1, z0);
    const float c = Hash(seed, x0, z0 + 1), d = Hash(seed, x0 + 1, z0 + 1);
    return Rv::LerpUnclamped(Rv::LerpUnclamped(a, b, sx), Rv::LerpUnclamped(c, d, sx), sz);
}

/// World height (units) of the generated ground at (x, z).
float GroundHeight(uint32_t seed, const MarsTerrainLayout& l, float x, float z) {
    // Level where the mission starts, then a gentle slope up towards the +x +z corner.
    float h = 0.22f + 0.035f * std::max(0.0f, x + z - 1.0f);
    // The sand's influence reaches beyond its radius: calm is 0 up to sandRadius, 0.5 at 1.25
    // radii and 1 from 1.5 radii on, so the flat sand passes gradually into rough ground. The
    // radius must not be zero.
    const float sandR = glm::distance(glm::vec2(x, z), l.sand);
    const float calm = Rv::Clamp01((sandR - l.sandRadius) / (0.5f * l.sandRadius));  // 0 on the sand
    // Two noises centred on zero: broad swells of at most 0.0125 up or down and a finer grain of
    // at most 0.002. The second seed is shifted so that the two patterns do not repeat each other.
    h += calm * (0.025f * (ValueNoise(seed, x * 0.9f, z * 0.9f) - 0.5f) + 0.004f * (ValueNoise(seed + 7u, x * 3.1f, z * 3.1f) - 0.5f));
    // Sinks the sand by 0.015, fading out over the same band as the noise fades in.
    h -= (1.0f - calm) * 0.015f;
    // Distance in crater radii: 0 at the centre, 1 at the rim.
    const float r = glm::distance(glm::vec2(x, z), l.crater) / l.craterRadius;
    // A parabolic bowl: 0.2 deep at the centre, 0.15 at half the radius and 0 at the rim, so it
    // meets the ground without a step. The 0.22 base height leaves room for it;
    // GenerateMarsTerrain clamps at 0, so a deeper bowl would get a flat floor.
    if (r < 1.0f) h -= 0.2f * (1.0f - r * r);
    // The raised rim: a bell curve 0.05 high at the crater's radius, down to about 0.018 at 0.22
    // radii to either side and practically nothing at the centre.
    h += 0.05f * std::exp(-((r - 1.0f) / 0.22f) * ((r - 1.0f) / 0.22f));
    return h;
}

// Each part's material: one named colour.
constexpr auto& Colour = Rv::ColorMaterial;

// One set of materials for one built world. Pieces given the same entry share the material, so
// changing it at run time changes each of them.
struct Palette {
    // White, since the ground's tones are written per vertex in BuildTerrain.
    std::shared_ptr<Rv::Material> ground = Colour("MarsTerrain", {1.0f, 1.0f, 1.0f, 1.0f});
    std::shared_ptr<Rv::Material> rock = Colour("MarsRock", {0.42f, 0.22f, 0.15f, 1.0f});
    std::shared_ptr<Rv::Material> bigRock = Colour("MarsBigRock", {0.36f, 0.2f, 0.14f, 1.0f});
    std::shared_ptr<Rv::Material> body = Colour("RoverBody", {0.92f, 0.92f, 0.94f, 1.0f});
    std::shared_ptr<Rv::Material> deck = Colour("RoverDeck", {0.72f, 0.7f, 0.66f, 1.0f});
    std::shared_ptr<Rv::Material> gold = Colour("RoverFoil", {0.85f, 0.66f, 0.3f, 1.0f});
    std::shared_ptr<Rv::Material> wheel = Colour("RoverWheel", {0.22f, 0.22f, 0.24f, 1.0f});
    std::shared_ptr<Rv::Material> metal = Colour("RoverMetal", {0.55f, 0.56f, 0.6f, 1.0f});
    std::shared_ptr<Rv::Material> heli = Colour("HelicopterBody", {0.8f, 0.8f, 0.82f, 1.0f});
    std::shared_ptr<Rv::Material> blade = Colour("HelicopterBlade", {0.15f, 0.15f, 0.17f, 1.0f});
    std::shared_ptr<Rv::Material> blur = Colour("HelicopterBladeBlur", {0.2f, 0.2f, 0.22f, 0.35f});
    std::shared_ptr<Rv::Material> spot = Colour("SpotMarker", {0.3f, 0.87f, 0.51f, 0.7f});
    std::shared_ptr<Rv::Material> pad = Colour("HelicopterPad", {0.9f, 0.75f, 0.3f, 0.8f});
    std::shared_ptr<Rv::Material> path = Colour("PathLine", {1.0f, 1.0f, 1.0f, 1.0f});
    std::shared_ptr<Rv::Material> track = Colour("RoverTrack", {0.3f, 0.14f, 0.08f, 0.55f});
};

// `position` is in the parent's space. Many group nodes here are created at zero for that reason:
// points from Terrain::On are in stage space and stay right under such a parent, but would shift
// under a moved one.
Rv::GameObject& Node(const std::string& name, Rv::Transform& parent, V3 position) {
    Rv::GameObject& go = Rv::GameObject::Create(name, &parent);
    go.GetTransform().SetLocalPosition(position);
    return go;
}

/// A shape that only shows (its collider is removed).
Rv::GameObject& Piece(Rv::PrimitiveType type, const std::string& name, Rv::Transform& parent, V3 position, V3 scale,
                      const std::shared_ptr<Rv::Material>& material, V3 euler = V3(0.0f)) {
    // `euler` is in degrees and, like position and scale, relative to the parent.
    Rv::GameObject& go = Rv::CreatePrimitive(type, &parent);
    go.SetName(name);
    go.GetTransform().SetLocalPosition(position);
    go.GetTransform().SetLocalRotation(Rv::Euler(euler));
    go.GetTransform().SetLocalScale(scale);
    if (auto* renderer = go.GetComponent<Rv::Renderer>()) renderer->SetSharedMaterial(material);
    // Removed at once, not at the end of the frame, so that a collider the caller adds next is the
    // only one, as for the rocks, and so that the vehicles' drawn parts add no shapes to their
    // rigidbodies.
    if (auto* collider = go.GetComponent<Rv::Collider>()) Rv::DestroyImmediate(*collider);
    return go;
}

/// A vertical trigger column (a capsule two units tall) reacting to objects tagged `tag`.
WorldTrigger& Hazard(const std::string& name, Rv::Transform& parent, V3 position, float radius, const std::string& tag,
                     WorldTriggerBehaviour& behaviour, bool once) {
    // The capsule is centred on `position`, so it reaches one unit above and one below and catches
    // a vehicle whatever the slope under it.
    Rv::GameObject& go = Node(name, parent, position);
    go.AddComponent<Rv::CapsuleCollider>([radius](Rv::CapsuleCollider& c) {
        c.isTrigger = true;
        c.radius = radius;
        c.height = 2.0f;
    });
    // The behaviour is referenced and not created here, so the caller must have built it first;
    // FailHazard and DialogHazard put it on a node of its own.
    return *go.AddComponent<WorldTrigger>([&](WorldTrigger& t) {
        t._behaviour = &behaviour;
        t._tagToCompare = tag;
        t._triggerOnce = once;
    });
}

// A trigger that fails the mission with `type`. It is not limited to one firing, so it still works
// after an earlier failure. The tag is the caller's choice: the ground hazards react to the rover,
// the zone round the rover to the helicopter.
WorldTrigger& FailHazard(const std::string& name, Rv::Transform& parent, V3 position, float radius, const std::string& tag,
                         MarsExploreFailType type) {
    // The holder stands beside the trigger under the same parent, so it moves with it, as it must
    // for the zone that rides on the rover.
    Rv::GameObject& holder = Node(name + "Behaviour", parent, position);
    auto* b = holder.AddComponent<FailWorldTriggerBehaviour>([type](FailWorldTriggerBehaviour& f) { f._failType = type; });
    return Hazard(name, parent, position, radius, tag, *b, false);
}

// A trigger that shows a dialog to the rover's driver. Unlike FailHazard it fires once, so driving
// back and forth over the edge does not repeat the warning.
WorldTrigger& DialogHazard(const std::string& name, Rv::Transform& parent, V3 position, float radius, MarsExplorerDialogType type) {
    Rv::GameObject& holder = Node(name + "Behaviour", parent, position);
    auto* b = holder.AddComponent<DisplayDialogWorldTriggerBehaviour>(
        [type](DisplayDialogWorldTriggerBehaviour& d) { d._dialogType = type; });
    return Hazard(name, parent, position, radius, MarsExplorationWorld::RoverTag, *b, true);
}

/// The built ground; positions are in the stage's space.
struct Terrain {
    // Must be set before Height or On is called; both read it without a check.
    Rv::TerrainCollider* collider = nullptr;
    const Rv::Transform* stage = nullptr;
    uint32_t seed = 0;
    MarsTerrainLayout layout;
    // Takes the point into world space, samples the collider there and brings that height back
    // into stage space. Only the height is passed back, with x and z zero, so the result relies on
    // the stage standing upright: it may be moved, scaled or turned about the vertical, but not
    // tilted.
    [[nodiscard]] float Height(float x, float z) const {
        return stage->InverseTransformPoint(V3(0.0f, collider->SampleHeight(stage->TransformPoint({x, 0.0f, z})), 0.0f)).y;
    }
    // The ground point at (x, z) raised by `lift`, ready to be a local position under a parent at
    // the stage's origin.
    [[nodiscard]] V3 On(float x, float z, float lift = 0.0f) const { return {x, Height(x, z) + lift, z}; }
};

// Uses one set of samples for both the drawn mesh and the collider, so the wheels roll on the
// surface that is seen.
Terrain BuildTerrain(Rv::Transform& parent, uint32_t seed, const MarsTerrainLayout& layout, const Palette& p) {
    Rv::TerrainData data = GenerateMarsTerrain(seed, layout);
    const float half = layout.size * 0.5f;
    // Mesh and collider run from 0 to size; moving the node back by half centres them on the
    // stage's origin.
    Rv::GameObject& go = Node("MarsTerrain", parent, {-half, 0.0f, -half});
    // The rover's tracks and mast head look for this layer with their masks, so the ground must be
    // on it.
    go.SetLayer(MarsExplorationWorld::kGroundLayer);
    go.SetTag("Finish");
    // The drawn surface: the same samples, coloured by what lies there.
    auto mesh = std::make_shared<Rv::Mesh>("MarsTerrain");
    // Needs at least two samples a side, because the step divides by n - 1.
    const int n = data.resolutionX;
    const float step = layout.size / static_cast<float>(n - 1);
    mesh->vertices.reserve(static_cast<size_t>(n * n));
    mesh->colors.reserve(static_cast<size_t>(n * n));
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const float wx = -half + static_cast<float>(x) * step;
            const float wz = -half + static_cast<float>(z) * step;
            // The samples are fractions of the full height, as the collider expects, so they are
            // scaled back to units. The index is row by row along x, the order GenerateMarsTerrain
            // writes.
            const float h = data.heights[static_cast<size_t>(z * n + x)] * layout.heightScale;
            // Vertices are local to the shifted node, from 0 to size, while wx and wz above are
            // the same point in stage space, where the layout's crater and sand are given.
            mesh->vertices.push_back({static_cast<float>(x) * step, h, static_cast<float>(z) * step});
            const float grain = ValueNoise(seed + 3u, wx * 6.0f, wz * 6.0f);
            Rv::Color c{0.62f + 0.1f * grain, 0.31f + 0.05f * grain, 0.17f + 0.03f * grain, 1.0f};
            const float crater = glm::distance(glm::vec2(wx, wz), layout.crater) / layout.craterRadius;
            if (crater < 1.0f) c = Rv::ColorLerp(c, {0.4f, 0.2f, 0.12f, 1.0f}, 1.0f - crater);
            const float sand = glm::distance(glm::vec2(wx, wz), layout.sand) / layout.sandRadius;
            // Full sand colour up to about 0.82 radii, fading to none at 1.15, so the edge is soft
            // and shows slightly beyond the sand itself. At exactly one radius the share is 0.15 *
            // 3 = 0.45.
            if (sand < 1.15f) c = Rv::ColorLerp(c, {0.88f, 0.66f, 0.42f, 1.0f}, Rv::Clamp01((1.15f - sand) * 3.0f));
            mesh->colors.push_back(c);
        }
    }
    // Two triangles, so six indices, for each of the (n - 1) x (n - 1) cells.
    mesh->triangles.reserve(static_cast<size_t>((n - 1) * (n - 1) * 6));
    for (int z = 0; z + 1 < n; ++z)
        for (int x = 0; x + 1 < n; ++x) {
            // The cell's corners: a at (x, z), b one step along x, c one step along z, d along
            // both. The winding decides which side is drawn and which way the normals point.
            const int a = z * n + x, b = a + 1, c = a + n, d = c + 1;
            // Clockwise seen from above.
            mesh->triangles.insert(mesh->triangles.end(), {a, c, b, b, c, d});
        }
    // Both need the finished vertices, and the normals also need the triangles.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    go.AddComponent<Rv::MeshFilter>([&](Rv::MeshFilter& f) { f.SetMesh(mesh); });
    go.AddComponent<Rv::MeshRenderer>([&](Rv::MeshRenderer& r) { r.SetSharedMaterial(p.ground); });
    // Moves the samples away, so this must stay after the mesh loop that reads data.heights.
    auto* collider = go.AddComponent<Rv::TerrainCollider>([&](Rv::TerrainCollider& t) { t.SetData(std::move(data)); });
    // Keeps a pointer to the parent as the stage, which must outlive the value; the seed and
    // layout are kept so that later builders scatter and place to match this ground.
    return Terrain{collider, &parent, seed, layout};
}

/// The paths' centre lines, from the rover's start through the spots.
struct Route {
    // Points are (x, z) in stage space. MarkedPath needs at least two of them, with neighbours
    // apart, or it would normalize a zero vector.
    std::vector<glm::vec2> centre;
};

// Its x and z are used to set the rover down and to keep loose rocks away; the height is taken
// from the ground instead.
const V3 kRoverStart = MarsExplorationWorld::RoverStart();
/// The zone round the rover that the helicopter must not enter, and where the helicopter appears
/// beside the rover (clear of it with its rotor).
constexpr float kRoverCrashRadius = 0.3f;
// 0.6 between centres. The rotor blades are 0.36 long, so they reach 0.18 towards the rover and
// stop 0.42 from it, outside the 0.3 crash zone.
constexpr float kHelicopterBesideRover = kRoverCrashRadius + 0.3f;

// Built on the first call and shared from then on. BuildMission picks routes by index, so their
// order matters. From the second route on each starts where the last one ended; the gap between
// the first two, from (-2.3, -0.1) to (-1.95, -0.3), is the short unmarked drive to the
// helicopter's spot.
const std::vector<Route>& Routes() {
    static const std::vector<Route> routes{
        {{{-2.6f, -2.9f}, {-2.45f, -1.9f}, {-2.6f, -0.9f}, {-2.3f, -0.1f}}},
        {{{-1.95f, -0.3f}, {-1.4f, 0.55f}, {-0.2f, 0.45f}, {0.7f, 0.9f}}},
        {{{0.7f, 0.9f}, {1.3f, 1.5f}, {1.9f, 1.75f}}},
        {{{1.9f, 1.75f}, {2.45f, 1.3f}, {2.7f, 0.55f}}},
        {{{2.7f, 0.55f}, {2.95f, -0.2f}, {2.7f, -1.0f}}},
    };
    return routes;
}

// The edges run 0.48 apart and the rover's wheel centres 0.4 apart, which leaves 0.04 on each side
// when it drives down the middle.
constexpr float kPathHalfWidth = 0.24f;

// Makes one side of a path: a node for each corner, a line renderer, and a PathDrawer that joins
// them over the terrain.
PathDrawer& EdgeLine(const std::string& name, Rv::Transform& parent, const std::vector<V3>& corners, const Terrain& t,
                     const Palette& p) {
    Rv::GameObject& go = Node(name, parent, V3(0.0f));
    std::vector<Rv::Ref<Rv::Transform>> refs;
    // The index in the name keeps the corners distinct; their order in `refs` is the order along
    // the path.
    for (size_t i = 0; i < corners.size(); ++i) refs.push_back(TransformRef(&Node(Rv::Str(name, "Corner", i), go.GetTransform(), corners[i]).GetTransform()));
    auto* line = go.AddComponent<Rv::LineRenderer>([&](Rv::LineRenderer& l) {
        l.startWidth = l.endWidth = 0.035f;
        l.SetSharedMaterial(p.path);
    });
    auto* drawer = go.AddComponent<PathDrawer>([&](PathDrawer& d) {
        d._corners = refs;
        d._lineRenderer = line;
        d._smoothness = 8.0f;
        d._terrain = t.collider;
    });
    // Drawn now, once corners, line and terrain are all set.
    drawer->Draw();
    return *drawer;
}

// Turns a centre line into two edge lines by moving each point sideways by the half width, and
// hands both to a TerrainPath, with A on the left of the travel and B on the right.
TerrainPath& MarkedPath(const std::string& name, Rv::Transform& parent, const Route& route, const Terrain& t, const Palette& p) {
    Rv::GameObject& go = Node(name, parent, V3(0.0f));
    std::vector<V3> left, right;
    for (size_t i = 0; i < route.centre.size(); ++i) {
        // An inner point takes its direction from the neighbours on both sides, which shares the
        // bend between them; the first and last have one neighbour and use themselves for the
        // other. For the third route's middle point the direction is (1.2, 0.85), normalized to
        // (0.82, 0.58).
        const glm::vec2 prev = route.centre[i == 0 ? 0 : i - 1];
        const glm::vec2 next = route.centre[i + 1 < route.centre.size() ? i + 1 : i];
        const glm::vec2 dir = glm::normalize(next - prev);
        const glm::vec2 side{dir.y, -dir.x};  // to the right of the travel
        // With that direction, side is (0.58, -0.82), so the centre (1.3, 1.5) gives a left edge
        // near (1.16, 1.70) and a right edge near (1.44, 1.30).
        const glm::vec2 l = route.centre[i] - side * kPathHalfWidth;
        const glm::vec2 r = route.centre[i] + side * kPathHalfWidth;
        // Each edge takes its own ground height, so on a cross slope the two lines lie at
        // different levels.
        left.push_back(t.On(l.x, l.y));
        right.push_back(t.On(r.x, r.y));
    }
    PathDrawer& a = EdgeLine(name + "EdgeA", go.GetTransform(), left, t, p);
    PathDrawer& b = EdgeLine(name + "EdgeB", go.GetTransform(), right, t, p);
    return *go.AddComponent<TerrainPath>([&](TerrainPath& path) {
        path._pathDrawerA = &a;
        path._pathDrawerB = &b;
        // A little gentler than the default: a first drive may wander a while and still make it.
        path._damagePerFrame = 0.03f;
    });
}

/// The spot's marker on the ground: a green disc and a thin beam, and the destination point.
DestinationPoint& Destination(const std::string& name, Rv::Transform& parent, V3 position, ControlType target, float radius,
                              const Palette& p) {
    Rv::GameObject& go = Node(name, parent, position);
    // The disc shows the reach on the ground (a flying helicopter counts from its height too).
    const float disc = target == ControlType::HELICOPTER ? radius : radius * 1.6f;
    // Lifted by 0.01 so that the disc does not fight with the ground for the same depth. Colour
    // tells whose goal it is: the pad's for the helicopter, the spot's for the rover.
    Piece(Rv::PrimitiveType::Cylinder, name + "Disc", go.GetTransform(), {0.0f, 0.01f, 0.0f}, {disc, 0.01f, disc},
          target == ControlType::HELICOPTER ? p.pad : p.spot);
    Piece(Rv::PrimitiveType::Cylinder, name + "Beam", go.GetTransform(), {0.0f, 0.35f, 0.0f}, {0.025f, 0.35f, 0.025f},
          target == ControlType::HELICOPTER ? p.pad : p.spot);
    return *go.AddComponent<DestinationPoint>([&](DestinationPoint& d) {
        d._target = target;
        d._spotRadius = radius;
    });
}

// Distance from p to the nearest point of the segment, not of the endless line through it. For a =
// (1, 0), b = (3, 0) and p = (0, 1), t would be -0.5, is clamped to 0, and the distance is
// measured to a: 1.41.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    // The lower bound keeps a segment of no length from dividing by zero; t is then 0 and the
    // distance is that to a.
    const float t = Rv::Clamp01(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f));
    return glm::distance(p, a + ab * t);
}

// Scatters rocks by hash, so the same seed puts them in the same places. Needs the built terrain
// for heights, seed and layout.
void Rocks(Rv::Transform& parent, const Terrain& t, const Palette& p) {
    Rv::GameObject& rocks = Node("Rocks", parent, V3(0.0f));
    int index = 0;
    auto rock = [&](float x, float z, float size) {
        Rv::GameObject& go = Piece(Rv::PrimitiveType::Sphere, Rv::Str("Rock", index++), rocks.GetTransform(),
                                   t.On(x, z, size * 0.2f), {size, size * 0.6f, size * 0.9f}, p.rock);
        // The tag tells rocks from other colliders. The trigger gives no push, so the rover rolls
        // through a rock instead of being stopped or thrown by it.
        go.SetTag("GroundObstacle");
        go.AddComponent<Rv::SphereCollider>([](Rv::SphereCollider& c) { c.isTrigger = true; });
    };
    // A field of small rocks just off the first path, where a hurried driver cuts the corner.
    const glm::vec2 field = t.layout.rockField;
    for (int i = 0; i < 26; ++i) {
        // Angle, distance and size each use a seed offset of their own, so they vary independently
        // of one another.
        const float a = Hash(t.seed + 11u, i, 0) * 6.2832f;
        // The square root spreads the rocks evenly over the area; without it they would crowd the
        // centre. A hash of 0.25 gives 0.2, so about a quarter of them fall within half the
        // radius.
        const float r = std::sqrt(Hash(t.seed + 12u, i, 1)) * 0.4f;
        // Stretched along z, so the field is an ellipse reaching 0.4 in x and 0.64 in z. Sizes run
        // from 0.06 to 0.12.
        rock(field.x + std::cos(a) * r, field.y + std::sin(a) * r * 1.6f, 0.06f + 0.06f * Hash(t.seed + 13u, i, 2));
    }
    // Loose rocks over the rest of the ground, clear of the marked paths.
    for (int i = 0; i < 70; ++i) {
        // Both coordinates fall between -3.7 and 3.7.
        const float x = (Hash(t.seed + 21u, i, 0) - 0.5f) * 7.4f;
        const float z = (Hash(t.seed + 22u, i, 1) - 0.5f) * 7.4f;
        bool clear = glm::distance(glm::vec2(x, z), glm::vec2(kRoverStart.x, kRoverStart.z)) > 0.6f;
        // Wider round the spots, where the rover turns onto its next path.
        for (const Route& route : Routes()) {
            // Keeps rock centres 0.5 from the centre line, 0.26 outside the marked edge. Writing
            // the bound as k + 1 < size avoids an unsigned wrap should a route be empty, though
            // the next line needs at least one point.
            for (size_t k = 0; k + 1 < route.centre.size(); ++k)
                clear = clear && SegmentDistance(glm::vec2(x, z), route.centre[k], route.centre[k + 1]) > 0.5f;
            clear = clear && glm::distance(route.centre.back(), glm::vec2(x, z)) > 0.8f;
        }
        // A candidate that is not clear is dropped without another try, so fewer than 70 may
        // appear. The hashes depend on i alone, so dropping one leaves the others where they were.
        if (clear) rock(x, z, 0.05f + 0.07f * Hash(t.seed + 23u, i, 2));
    }
}

// Builds the rover's animation states in code: Idle, and two science moves each started by a
// trigger.
std::shared_ptr<Rv::AnimatorController> RoverMachine() {
    auto idle = std::make_shared<Rv::AnimationClip>("Idle", Rv::WrapMode::Loop);
    // The path is looked up by node names from the animated object, so it must match the RoverMast
    // and RoverMastHead nodes that BuildRover places under the rover's root.
    idle->SetCurve("RoverMast/RoverMastHead", "localEulerAngles.y", Rv::AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
    // Sample caching: the mast head looks down and round while the arm would work.
    auto sample = std::make_shared<Rv::AnimationClip>("SampleCollection", Rv::WrapMode::ClampForever);
    // Held at 120 degrees after its three seconds, which is where the sealing clip begins.
    sample->SetCurve("RoverMast/RoverMastHead", "localEulerAngles.y", Rv::AnimationCurve::EaseInOut(0.0f, 0.0f, 3.0f, 120.0f));
    // Sealing the tube: the head turns down to it and back.
    auto sealing = std::make_shared<Rv::AnimationClip>("SampleSealing", Rv::WrapMode::ClampForever);
    // Starts and ends at 120, so it follows on from the sample clip without a jump.
    sealing->SetCurve("RoverMast/RoverMastHead", "localEulerAngles.y",
                      Rv::AnimationCurve({{0.0f, 120.0f}, {1.5f, 200.0f}, {3.0f, 120.0f}}));
    auto machine = std::make_shared<Rv::AnimatorController>("Rover");
    Rv::AnimatorControllerLayer layer{.states = {{.name = "Idle", .motion = idle}}};
    // State, trigger and clip share one name. The mission starts them by that name, through
    // _roverAnimationName, so a renamed clip must be renamed there too.
    for (const auto& clip : {sample, sealing}) {
        machine->parameters.push_back({.name = clip->name, .type = Rv::AnimatorControllerParameterType::Trigger});
        layer.states.push_back({.name = clip->name, .motion = clip});
        // Leaving from any state lets a trigger work whatever is playing. No transition leads back
        // to Idle, so the head keeps the pose in which its last clip ended.
        layer.anyStateTransitions.push_back(
            {.destination = clip->name, .conditions = {{.mode = Rv::AnimatorConditionMode::If, .parameter = clip->name}}});
    }
    machine->layers.push_back(std::move(layer));
    return machine;
}

// Adds a source with a clip from the library; one object may get several, as the rover's root
// does.
Rv::AudioSource& Source(Rv::GameObject& go, const char* clip, bool loop) {
    return *go.AddComponent<Rv::AudioSource>([&](Rv::AudioSource& s) {
        s.clip = Rv::AudioClipLibrary::Load(clip);
        s.loop = loop;
        s.playOnAwake = false;
        // Silent at first, and not started on awake: whoever uses the source must both play it and
        // raise its volume.
        s.volume = 0.0f;
    });
}

// An emitter at rest: it neither starts by itself nor has a rate. Callers with a steady effect set
// the rate afterwards, while the rover's wheel dust leaves that to its own component.
Rv::ParticleSystem& Dust(const std::string& name, Rv::Transform& parent, V3 position, Rv::Color colour, float size) {
    Rv::GameObject& go = Node(name, parent, position);
    return *go.AddComponent<Rv::ParticleSystem>([&](Rv::ParticleSystem& ps) {
        ps.main.startLifetime = 0.9f;
        ps.main.startSpeed = 0.08f;
        ps.main.startSize = size;
        ps.main.startColor = colour;
        // Particles stay where they were raised instead of travelling along with the vehicle.
        ps.main.simulationSpace = Rv::ParticleSystemSimulationSpace::World;
        ps.main.playOnAwake = false;
        ps.emission.rateOverTime = 0.0f;
    });
}

// Puts the rover together from the bottom up: body, wheels, rockers, looks, effects, then the
// components that drive them. Each part is created before the component that refers to it.
RoverController& BuildRover(Rv::Transform& parent, const Terrain& t, const Palette& p) {
    // Almost at its resting height: wheels of radius 0.065 hanging 0.03 below their mounts leave
    // 0.005 between tyre and ground, so the rover settles without a drop.
    Rv::GameObject& root = Node("Rover", parent, t.On(kRoverStart.x, kRoverStart.z, 0.1f));
    root.SetTag(MarsExplorationWorld::RoverTag);
    Rv::Transform& rt = root.GetTransform();
    auto* body = root.AddComponent<Rv::Rigidbody>([](Rv::Rigidbody& b) {
        b.SetMass(20.0f);
        // Thin air but soft ground: the drag slows a rover let go of.
        b.SetDrag(3.0f);
        b.SetAngularDrag(5.0f);
        b.SetCenterOfMass({0.0f, -0.02f, 0.0f});
    });
    root.AddComponent<Rv::BoxCollider>([](Rv::BoxCollider& c) {
        // The box's underside is 0.13 - 0.07 = 0.06 above the root, higher than the wheel mounts,
        // so on even ground only the wheels touch.
        c.center = {0.0f, 0.13f, 0.0f};
        c.size = {0.32f, 0.14f, 0.46f};
    });

    // Six wheels: left front, middle, rear, then right front, middle, rear.
    const float wx = 0.2f, wz = 0.18f, radius = 0.065f;
    // The order is a contract: colliders, pivots, knuckles and suspension nodes are filled in the
    // same loop and matched by index later, with 0 to 2 on the left and 3 to 5 on the right.
    const V3 mounts[6] = {{-wx, 0.0f, wz}, {-wx, 0.0f, 0.0f}, {-wx, 0.0f, -wz}, {wx, 0.0f, wz}, {wx, 0.0f, 0.0f}, {wx, 0.0f, -wz}};
    std::vector<Rv::Ref<Rv::WheelCollider>> wheels;
    std::vector<Rv::Ref<Rv::Transform>> graphics, knuckles;
    std::vector<Rv::Ref<WheelSuspensionNode>> nodes;
    for (int i = 0; i < 6; ++i) {
        Rv::GameObject& w = Node(Rv::Str("Wheel", i), rt, mounts[i]);
        auto* wheel = w.AddComponent<Rv::WheelCollider>([&](Rv::WheelCollider& c) {
            c.radius = radius;
            c.suspensionDistance = 0.06f;
            // A damper softer than the most the engine allows: that much rocked this small,
            // narrow body from side to side every step, and the rocking steered it to the left.
            c.suspensionSpring = {.spring = 35000.0f, .damper = 60.0f, .targetPosition = 0.5f};
            // Rubber on dust: enough grip that the rover does not creep down the slope.
            c.forwardFriction.stiffness = 10.0f;
            c.sidewaysFriction.stiffness = 10.0f;
        });
        wheels.emplace_back(wheel);
        // Kept for the rocker arms below, which are tied to the front and rear wheel of their
        // side.
        nodes.emplace_back(w.AddComponent<WheelSuspensionNode>([&](WheelSuspensionNode& n) { n._wheel = wheel; }));
        // The rock sensor round the wheel where it rests.
        Rv::GameObject& sensor = Node(Rv::Str("WheelSensor", i), rt, mounts[i] + V3(0.0f, -0.03f, 0.0f));
        // Placed 0.03 below the mount, which is the spring's target of 0.5 times the travel of
        // 0.06. As a trigger it notices things without bearing weight.
        sensor.AddComponent<Rv::SphereCollider>([radius](Rv::SphereCollider& c) {
            c.isTrigger = true;
            // A little larger than the tyre, so a rock is felt just before the drawn wheel reaches
            // it.
            c.radius = radius + 0.01f;
        });
        sensor.AddComponent<RoverWheel>();
        // The drawn wheel follows the wheel's pose; its tyre turns about the pivot's x axis.
        Rv::GameObject& pivot = Node(Rv::Str("WheelPivot", i), rt, mounts[i]);
        // The quarter turn about z lays the cylinder's axis along x, the axle. The tyre hangs
        // under the pivot, so it can be turned this way while the pivot itself carries the wheel's
        // pose.
        Piece(Rv::PrimitiveType::Cylinder, Rv::Str("WheelTyre", i), pivot.GetTransform(), V3(0.0f), {2 * radius, 0.028f, 2 * radius},
              p.wheel, {0.0f, 0.0f, 90.0f});
        Piece(Rv::PrimitiveType::Cube, Rv::Str("WheelHub", i), pivot.GetTransform(), V3(0.0f), {0.06f, 0.03f, 0.03f}, p.metal);
        graphics.push_back(TransformRef(&pivot.GetTransform()));
        // The four corner wheels; the middle pair, 1 and 4, have no knuckle.
        const bool steered = i == 0 || i == 2 || i == 3 || i == 5;
        if (steered) {
            Rv::GameObject& knuckle = Node(Rv::Str("WheelKnuckle", i), rt, mounts[i] + V3(0.0f, 0.06f, 0.0f));
            Piece(Rv::PrimitiveType::Cube, Rv::Str("WheelKnuckleMesh", i), knuckle.GetTransform(), V3(0.0f), {0.02f, 0.06f, 0.04f}, p.metal);
            knuckles.push_back(TransformRef(&knuckle.GetTransform()));
        } else {
            // An empty reference holds the place, so knuckles[i] still belongs to wheel i.
            knuckles.emplace_back();
        }
    }
    // The rocker arms, one a side from the front wheel to the rear.
    for (int side = 0; side < 2; ++side) {
        Rv::GameObject& arm = Node(side == 0 ? "RockerLeft" : "RockerRight", rt, {side == 0 ? -0.16f : 0.16f, 0.08f, 0.0f});
        Piece(Rv::PrimitiveType::Cube, arm.Name() + "Bar", arm.GetTransform(), V3(0.0f), {0.025f, 0.025f, 0.42f}, p.metal);
        Piece(Rv::PrimitiveType::Cube, arm.Name() + "Strut", arm.GetTransform(), {0.0f, -0.035f, 0.0f}, {0.02f, 0.07f, 0.02f}, p.metal);
        arm.AddComponent<WheelSuspension>([&](WheelSuspension& s) {
            // For the right side, side = 1, these are nodes 3 and 5.
            s._frontWheel = nodes[static_cast<size_t>(side * 3)];
            s._backWheel = nodes[static_cast<size_t>(side * 3 + 2)];
            // Maps the offset straight to an angle: 0.015 gives 2 and 0.03 gives 4.
            s._angleByOffset = Rv::AnimationCurve::Linear(0.0f, 0.0f, 0.03f, 4.0f);
        });
    }
    // The body: deck, warm box, mast with its head, antenna and the power unit at the back.
    Piece(Rv::PrimitiveType::Cube, "RoverDeck", rt, {0.0f, 0.14f, 0.0f}, {0.3f, 0.04f, 0.46f}, p.deck);
    Piece(Rv::PrimitiveType::Cube, "RoverBodyBox", rt, {0.0f, 0.2f, -0.03f}, {0.26f, 0.09f, 0.3f}, p.body);
    Piece(Rv::PrimitiveType::Cube, "RoverFoil", rt, {0.0f, 0.25f, -0.03f}, {0.24f, 0.01f, 0.28f}, p.gold);
    Rv::GameObject& mast = Node("RoverMast", rt, {0.08f, 0.24f, 0.15f});
    Piece(Rv::PrimitiveType::Cylinder, "RoverMastPole", mast.GetTransform(), {0.0f, 0.09f, 0.0f}, {0.025f, 0.09f, 0.025f}, p.body);
    Rv::GameObject& head = Node("RoverMastHead", mast.GetTransform(), {0.0f, 0.2f, 0.0f});
    Piece(Rv::PrimitiveType::Cube, "RoverMastHeadBox", head.GetTransform(), V3(0.0f), {0.08f, 0.045f, 0.05f}, p.body);
    // The mast head turns the cameras, the laser and the microphone towards the science targets.
    RoverCameraDevice& mastHead = AddRoverMastHead(mast, head, 1 << MarsExplorationWorld::kGroundLayer);
    Piece(Rv::PrimitiveType::Cube, "RoverMastEyes", head.GetTransform(), {0.0f, 0.0f, 0.027f}, {0.06f, 0.02f, 0.005f}, p.wheel);
    Rv::GameObject& antenna = Node("RoverAntenna", rt, {-0.08f, 0.27f, -0.1f});
    Piece(Rv::PrimitiveType::Cylinder, "RoverAntennaDish", antenna.GetTransform(), V3(0.0f), {0.07f, 0.005f, 0.07f}, p.metal,
          {20.0f, 0.0f, 0.0f});
    Piece(Rv::PrimitiveType::Cylinder, "RoverPowerUnit", rt, {0.0f, 0.2f, -0.24f}, {0.07f, 0.05f, 0.07f}, p.metal, {60.0f, 0.0f, 0.0f});
    // Given a steady rate here, but still not played on awake, so it stays still until the
    // controller, which gets it below, starts it.
    Rv::ParticleSystem& antennaFx = Dust("RoverAntennaFx", antenna.GetTransform(), {0.0f, 0.03f, 0.0f}, {0.5f, 0.9f, 1.0f, 0.9f}, 0.02f);
    antennaFx.emission.rateOverTime = 12.0f;
    antennaFx.main.startSpeed = 0.3f;

    // Wheel tracks behind the rear wheels.
    for (int side = 0; side < 2; ++side) {
        // Just behind the rear wheels' mounts, at their distance from the middle, so the strips
        // follow the tyres.
        Rv::GameObject& go = Node(side == 0 ? "RoverTrackLeft" : "RoverTrackRight", rt, {side == 0 ? -wx : wx, -0.02f, -wz - 0.02f});
        go.AddComponent<Trail>([&](Trail& trail) {
            trail.material = p.track;
            trail.width = 0.05f;
            trail.minVertexDistance = 0.03f;
            trail.maxVertexDistance = 0.05f;
            trail.snapLayerMask = 1 << MarsExplorationWorld::kGroundLayer;
            trail.raycastLength = 0.4f;
            trail.snapOffset = 0.006f;
            // With points 0.03 to 0.05 apart, 100 of them cover some 3 to 5 units of track behind
            // each wheel.
            trail.maxPoints = 100;
        });
    }
    // Dust at the rear wheels, raised by speed.
    Rv::ParticleSystem& dustL = Dust("RoverDustLeft", rt, {-wx, -0.07f, -wz}, {0.8f, 0.55f, 0.38f, 0.6f}, 0.04f);
    Rv::ParticleSystem& dustR = Dust("RoverDustRight", rt, {wx, -0.07f, -wz}, {0.8f, 0.55f, 0.38f, 0.6f}, 0.04f);

    auto* movement = root.AddComponent<RoverMovement>([&](RoverMovement& m) {
        // The three lists below are parallel, in the wheel order set by `mounts`.
        m._rigidbody = body;
        m.wheelColliders = wheels;
        m.wheelGraphics = graphics;
        m.rotationSuspGraphics = knuckles;
        // Torques for this light rover: a step's push stays small against the speed cap, and the
        // idle brakes hold it on the slope.
        m._maxMotorTorque = 1.0f;
        m._maxRotationTorque = 0.5f;
    });
    root.AddComponent<DustParticlesEmmiter>([&](DustParticlesEmmiter& d) {
        d._particleSystemL = &dustL;
        d._particleSystemR = &dustR;
        d._movement = movement;
    });
    // Three sources on the root, so that the driving loop, the camera loop and a device's single
    // sound can be heard together.
    auto* audio = root.AddComponent<RoverAudio>([&](RoverAudio& a) {
        a._movementAudio = &Source(root, "RoverMovement", true);
        a._devicesAudio = &Source(root, "RoverScanning", false);
        a._cameraAudio = &Source(root, "RoverCameraMovement", true);
        a._scanningClip = Rv::AudioClipLibrary::Load("RoverScanning");
        a._sendingDataClip = Rv::AudioClipLibrary::Load("RoverSendingData");
    });
    // Sits on the root because the clips' paths begin there; on a child the mast would not be
    // found.
    auto* animator = root.AddComponent<Rv::Animator>([](Rv::Animator& a) { a.SetController(RoverMachine()); });
    auto* roverAnimator = root.AddComponent<RoverAnimator>([&](RoverAnimator& a) { a._animator = animator; });

    // The helicopter must not hit the rover.
    FailHazard("RoverCrashZone", rt, {0.0f, 0.1f, 0.0f}, kRoverCrashRadius, MarsExplorationWorld::HelicopterTag,
               MarsExploreFailType::INGENUITY_CRASH_ROVER_FAIL);

    // Added last, because it ties together the movement, animator, audio, antenna and camera made
    // above.
    return *root.AddComponent<RoverController>([&](RoverController& r) {
        r._roverType = RoverType::PERSEVERANCE;
        r._movement = movement;
        r._animator = roverAnimator;
        r._audio = audio;
        r._uhfAntenaParticles = &antennaFx;
        r._cameraDevice = Rv::Ref<Rv::Component>(&mastHead);
    });
}

// Builds the helicopter with physics on the root and its look on a child, so the drawn body can
// lean while the rigidbody stays level.
HelicopterController& BuildHelicopter(Rv::Transform& parent, V3 position, const Palette& p) {
    Rv::GameObject& root = Node("Helicopter", parent, position);
    root.SetTag(MarsExplorationWorld::HelicopterTag);
    Rv::Transform& rt = root.GetTransform();
    auto* body = root.AddComponent<Rv::Rigidbody>([](Rv::Rigidbody& b) {
        b.SetMass(0.5f);
        b.SetDrag(1.5f);
        b.SetAngularDrag(1.0f);
        // Leaves turning about the vertical free and blocks tipping over, whatever it bumps into.
        b.SetConstraints(Rv::RigidbodyConstraints::FreezeRotationX | Rv::RigidbodyConstraints::FreezeRotationZ);
    });
    auto* collider = root.AddComponent<Rv::SphereCollider>([](Rv::SphereCollider& c) {
        // Centre height and radius are equal, so the sphere touches the ground exactly when the
        // root is at ground level. That is why the helicopter can be placed by its root.
        c.center = {0.0f, 0.07f, 0.0f};
        c.radius = 0.07f;
    });
    // The scanner and the visible parts hang here; the movement gets this node as its _body.
    Rv::GameObject& look = Node("HelicopterBody", rt, V3(0.0f));
    Rv::Transform& lt = look.GetTransform();
    Piece(Rv::PrimitiveType::Cube, "HelicopterFuselage", lt, {0.0f, 0.11f, 0.0f}, {0.1f, 0.07f, 0.1f}, p.heli);
    Piece(Rv::PrimitiveType::Cube, "HelicopterPanel", lt, {0.0f, 0.15f, 0.0f}, {0.08f, 0.005f, 0.05f}, p.gold);
    for (int i = 0; i < 4; ++i) {
        const float a = glm::radians(45.0f + 90.0f * static_cast<float>(i));
        // Four legs at 45, 135, 225 and 315 degrees, with their slant shared between x and z by
        // the same angle so that they splay evenly. For the first both offsets are 0.049 and both
        // tilts 17.7 degrees, with opposite signs.
        Piece(Rv::PrimitiveType::Cylinder, Rv::Str("HelicopterLeg", i), lt, {std::cos(a) * 0.07f, 0.045f, std::sin(a) * 0.07f},
              {0.008f, 0.05f, 0.008f}, p.metal, {std::sin(a) * 25.0f, 0.0f, -std::cos(a) * 25.0f});
    }
    Piece(Rv::PrimitiveType::Cylinder, "HelicopterMast", lt, {0.0f, 0.2f, 0.0f}, {0.012f, 0.06f, 0.012f}, p.metal);
    std::vector<Rv::Ref<Rv::Transform>> blades;
    std::vector<Rv::Ref<Rv::Renderer>> geometry, flat;
    for (int i = 0; i < 2; ++i) {
        // Each rotor's own forward axis points up, so its spin turns it flat over the body.
        Rv::GameObject& rotor = Node(i == 0 ? "RotorTop" : "RotorBottom", lt, {0.0f, i == 0 ? 0.27f : 0.225f, 0.0f});
        rotor.GetTransform().SetLocalRotation(Rv::Euler(-90.0f, 0.0f, 0.0f));
        // Thinnest along the rotor's own z, the axis it spins about, so the blades sweep flat.
        Rv::GameObject& blade = Piece(Rv::PrimitiveType::Cube, rotor.Name() + "Blades", rotor.GetTransform(), V3(0.0f),
                                      {0.36f, 0.03f, 0.006f}, p.blade);
        // Turned by 90 degrees to lie in the same plane as the blades. The two looks of a rotor go
        // into separate lists, for the propeller component to work with.
        Rv::GameObject& disc = Piece(Rv::PrimitiveType::Cylinder, rotor.Name() + "Blur", rotor.GetTransform(), V3(0.0f),
                                     {0.36f, 0.002f, 0.36f}, p.blur, {90.0f, 0.0f, 0.0f});
        blades.push_back(TransformRef(&rotor.GetTransform()));
        geometry.emplace_back(blade.GetComponent<Rv::Renderer>());
        flat.emplace_back(disc.GetComponent<Rv::Renderer>());
    }
    Rv::ParticleSystem& charge = Dust("HelicopterCharge", lt, {0.0f, 0.16f, 0.0f}, {0.4f, 1.0f, 0.5f, 0.9f}, 0.015f);
    charge.emission.rateOverTime = 15.0f;
    charge.main.startSpeed = 0.1f;
    Rv::ParticleSystem& dust = Dust("HelicopterDust", rt, V3(0.0f), {0.82f, 0.58f, 0.4f, 0.7f}, 0.06f);
    dust.emission.rateOverTime = 30.0f;
    dust.main.startSpeed = 0.25f;
    // Started on awake, unlike the other emitters made by Dust; the HelicopterDust component gets
    // hold of it below.
    dust.main.playOnAwake = true;

    auto* movement = root.AddComponent<HelicopterMovement>([&](HelicopterMovement& m) {
        m._rigidbody = body;
        // The lift curve below spans this height in both directions. At a distance of 0 it gives
        // 0.981, which is 9.81 * 0.02 / 0.2, so gravity is just cancelled there; a positive
        // distance lifts more and a negative one less. Changing the height alone would leave the
        // curve's range behind.
        m._maxHeight = 1.5f;
        // Hover where the lift's change per step equals gravity's (9.81 x 0.02 over 0.2).
        m._verticalForceByDistance = Rv::AnimationCurve::Linear(-1.5f, 0.0f, 1.5f, 1.962f);
        m._blades = blades;
        m._body = TransformRef(&lt);
        // Maps 0 to 1 onto -1 to 1, so 0.5 means no lean.
        m._bodyRotatinByHeightDeltaEvaluation = Rv::AnimationCurve::Linear(0.0f, -1.0f, 1.0f, 1.0f);
    });
    root.AddComponent<HelicopterPropelers>([&](HelicopterPropelers& h) {
        h._helicopterMovement = movement;
        h._geometryProps = geometry;
        h._flatProps = flat;
    });
    root.AddComponent<HelicopterDust>([&](HelicopterDust& d) {
        d._helicopterMovement = movement;
        d._particleSystem = &dust;
    });
    look.AddComponent<HelicopterTerrainScanner>();
    auto* audio = root.AddComponent<HelicopterAudio>([&](HelicopterAudio& a) { a._movementAudio = &Source(root, "HelicopterRotor", true); });
    return *root.AddComponent<HelicopterController>([&](HelicopterController& h) {
        h._movement = movement;
        h._audio = audio;
        h._collider = collider;
        h._chargeParticle = &charge;
    });
}

/// A scan node: its volume high over the ground on the scan layer (the helicopter's scanner looks
/// up at it) and a ring on the ground below it, where the arrow points.
TerrainScanGridNode& ScanNode(const std::string& name, Rv::Transform& parent, const Terrain& t, glm::vec2 at, float size,
                              bool multi, const Palette& p) {
    // Set 2.2 over the ground, above the helicopter's _maxHeight of 1.5. The ground node below
    // undoes exactly this lift, so the two numbers must change together.
    Rv::GameObject& go = Node(name, parent, t.On(at.x, at.y, 2.2f));
    Rv::GameObject& volume = Node(name + "Volume", go.GetTransform(), V3(0.0f));
    volume.SetLayer(HelicopterTerrainScanner::kScanLayer);
    // A trigger, so the rays of the scanner can find it but nothing bumps into it.
    volume.AddComponent<Rv::BoxCollider>([size](Rv::BoxCollider& b) {
        b.isTrigger = true;
        b.size = {size, 0.2f, size};
    });
    Rv::GameObject& ground = Node(name + "Ground", go.GetTransform(), {0.0f, -2.2f, 0.0f});
    // A node of the multi kind gets no ring, as it is not one of the places the user is sent to
    // scan.
    if (!multi) Piece(Rv::PrimitiveType::Cylinder, name + "Ring", ground.GetTransform(), {0.0f, 0.01f, 0.0f}, {size, 0.006f, size}, p.pad);
    return *go.AddComponent<TerrainScanGridNode>([&](TerrainScanGridNode& n) {
        n._multiInteraction = multi;
        n._groundPositionTransform = TransformRef(&ground.GetTransform());
    });
}

/// How a spot's vehicle gets there: along a marked route, straight to a point, or not at all.
struct Arrival {
    // Zero or more picks an entry of Routes(); the spot then lies at that route's last point and
    // `at` is ignored.
    int route = -1;  ///< -1: no marked path
    // The spot's place in stage space, read only when there is no route.
    glm::vec2 at{0.0f};
    bool automatic = false;
    MarsExplorerDialogType tip = MarsExplorerDialogType::NONE;
};

/// The mission, spot by spot: a picture and a recording at the end of the first path, the
/// helicopter called at its pad for a scan over the crater, the weather, the laser, a sample
/// collected, sealed and left on the ground, and the data sent home from the top of the slope.
/// Each kind of task is used at least once.
Rv::Ref<ExplorerSpots> BuildMission(MarsExplorationWorld& w, Rv::Transform& st, const Terrain& terrain, const Palette& p,
                                    glm::vec2 pad) {
    Rv::GameObject& spotsObject = Node("Spots", st, V3(0.0f));
    // The order of this list is the order of the mission.
    std::vector<Rv::Ref<ExplorerSpot>> spots;
    // Builds one spot in a fixed sequence: destination, marked path if any, task, and then the
    // component that refers to all three. `addTask` gets the spot's node and position and returns
    // the interaction it added there.
    auto spot = [&](const std::string& name, const Arrival& arrival, MarsExplorerDialogType done, const char* task,
                    auto&& addTask) -> ExplorerSpot& {
        Rv::GameObject& go = Node(name, spotsObject.GetTransform(), V3(0.0f));
        const glm::vec2 at = arrival.route >= 0 ? Routes()[static_cast<size_t>(arrival.route)].centre.back() : arrival.at;
        DestinationPoint& point = Destination(name + "Point", go.GetTransform(), terrain.On(at.x, at.y), ControlType::ROVER, 0.35f, p);
        TerrainPath* path = arrival.route >= 0 ? &MarkedPath(name + "Path", go.GetTransform(),
                                                             Routes()[static_cast<size_t>(arrival.route)], terrain, p)
                                               : nullptr;
        // The world keeps both edges of each marked path, always as a pair of A then B.
        if (path) w.paths.emplace_back(path->_pathDrawerA), w.paths.emplace_back(path->_pathDrawerB);
        ExplorerSpotInteraction* interaction = addTask(go, at);
        ExplorerSpot* s = go.AddComponent<ExplorerSpot>([&](ExplorerSpot& e) {
            // The number of spots so far, so ids run from 0 in step with the list. This depends on
            // the spot being appended only afterwards.
            e._id = static_cast<int>(spots.size());
            e._startPoint = &point;
            e._terrainPath = path;
            e._interaction = interaction;
            e._autoAchieveDestination = arrival.automatic;
            e._achieveDestinationTip = arrival.tip;
            e._onCompleteMessage = done;
            e._analyticsTaskName = task;
            // The tasks take the vehicles; the rover drives on to the next spot. While a task
            // runs the rover stands still (only the rotation task turns it on its wheels).
            e._enableRoverOnComplete = true;
            // Decided by the interaction's type, so a new task that moves the rover through its
            // wheels has to be added to this test.
            e._disableRoverPhysicOnDestinationAchieved = dynamic_cast<RoverRotationExplorerInteraction*>(interaction) == nullptr;
        });
        spots.emplace_back(s);
        // Returned so that a caller can override a default, as the helicopter's spot does to keep
        // the rover off while the scan follows.
        return *s;
    };
    // A tap task that runs a science sequence and completes with it.
    auto sequenced = [](auto addSequence) {
        // Wraps a function that adds a sequence into one that adds a whole task. The function is
        // captured by value, so the wrapper stays usable after sequenced has returned.
        return [addSequence](Rv::GameObject& go, glm::vec2 at) -> ExplorerSpotInteraction* {
            AnimationSequence& sequence = addSequence(go, at);
            return go.AddComponent<ClickExplorerInteraction>([&](ClickExplorerInteraction& c) {
                // A negative duration here stands for no fixed time: the end of the sequence
                // completes the task.
                c._interactionDuration = -1.0f;
                c._animationSequence = sequence.AsTaskSequence();
            });
        };
    };
    // Made before the spots because the photo task is given it.
    AR360Image& panorama = AddMarsPanorama(Node("Panorama", st, V3(0.0f)));
    using D = MarsExplorerDialogType;
    // Shared by the first two spots: the recording takes place where the picture was taken, so its
    // arrival is automatic and the user does not drive in between.
    const glm::vec2 photo = Routes()[0].centre.back();
    spot("SpotPhoto", {.route = 0, .tip = D::CAPTURE_DESTINATION_TIP}, D::PANORAMA_INFO, "photo_capture",
         sequenced([&](Rv::GameObject& go, glm::vec2) -> AnimationSequence& { return AddPhotoTask(go, panorama); }));
    spot("SpotSound", {.at = photo, .automatic = true}, D::SOUND_RECORDER_INFO, "sound_recording",
         sequenced([](Rv::GameObject& go, glm::vec2) -> AnimationSequence& { return AddSoundTask(go); }));
    // Beside the pad the helicopter appears at the rover's side, clear of the zone round the rover
    // that fails the mission when the helicopter enters it; the scan takes it over from there.
    spot("SpotHelicopter", {.at = Routes()[1].centre.front(), .tip = D::INGENUITY_SPAWN_DESTINATION_TIP}, D::NONE, "helicopter_spawn",
         sequenced([](Rv::GameObject& go, glm::vec2) -> AnimationSequence& {
             // Nothing is created here: the helicopter already exists, inactive, and is brought in
             // by this sequence.
             return *go.AddComponent<SpawnHelicopterAnimationSequence>(
                 [](SpawnHelicopterAnimationSequence& s) { s._spawnOffset = {0.0f, 0.0f, kHelicopterBesideRover}; });
         }))._enableRoverOnComplete = false;
    // The scan: six nodes over the crater, then back to the pad; the rover drives on after it.
    spot("SpotScan", {.at = pad, .automatic = true}, D::NONE, "terrain_scan",
                              [&](Rv::GameObject& go, glm::vec2) -> ExplorerSpotInteraction* {
                                  Rv::GameObject& gridObject = Node("ScanGrid", go.GetTransform(), V3(0.0f));
                                  const MarsTerrainLayout& l = terrain.layout;
                                  // Two rows of three round the crater's centre: i % 3 - 1 gives
                                  // the column and i / 3, in whole numbers, the row. For i = 4 the
                                  // offset is (0, 0.25). Nodes 0.44 wide on a pitch of 0.45 leave
                                  // a gap of 0.01, so their volumes do not overlap.
                                  for (int i = 0; i < 6; ++i)
                                      ScanNode(Rv::Str("ScanNode", i), gridObject.GetTransform(), terrain,
                                               {l.crater.x + 0.45f * static_cast<float>(i % 3 - 1), l.crater.y + 0.45f * static_cast<float>(i / 3) - 0.2f},
                                               0.44f, false, p);
                                  // Gets no list of nodes; its tie to them here is that they are
                                  // children of its object, already in place when it is added.
                                  TerrainScanGrid* grid = gridObject.AddComponent<TerrainScanGrid>();
                                  DestinationPoint& end = Destination("ScanEndPoint", go.GetTransform(), terrain.On(pad.x, pad.y),
                                                                     ControlType::HELICOPTER, 1.0f, p);
                                  // Placed under the spot and not under the grid object, so it is
                                  // kept apart from the six nodes to scan.
                                  TerrainScanGridNode& safety = ScanNode("RoverSafetyArea", go.GetTransform(), terrain, pad, 0.8f, true, p);
                                  return go.AddComponent<TerrainScanExplorerInteraction>([&](TerrainScanExplorerInteraction& t) {
                                      t._grid = grid;
                                      t._endPoint = &end;
                                      t._roverSafetyArea = &safety;
                                  });
                              });
    // The dust devil passes a little ahead of the weather spot.
    spot("SpotWeather", {.route = 1, .tip = D::WEATHER_DESTINATION_TIP}, D::WEATHER_INFO, "weather_measurement",
         sequenced([&](Rv::GameObject& go, glm::vec2 at) -> AnimationSequence& {
             // A marker node with nothing to show; it only carries the position to the weather
             // task.
             return AddWeatherTask(go, Node("DustDevilAt", go.GetTransform(), terrain.On(at.x + 0.7f, at.y + 0.45f)).GetTransform());
         }));
    // The laser's target: a rock beside the spot, solid to the laser's ray.
    spot("SpotLaser", {.route = 2, .tip = D::SUPERCAM_DESTINATION_TIP}, D::NONE, "supercam",
         sequenced([&](Rv::GameObject& go, glm::vec2 at) -> AnimationSequence& {
             Rv::GameObject& rock = Piece(Rv::PrimitiveType::Sphere, "LaserTargetRock", go.GetTransform(),
                                          terrain.On(at.x + 0.1f, at.y + 0.5f, 0.03f), {0.16f, 0.1f, 0.14f}, p.bigRock);
             // The mast head is built with a mask of the ground layer alone, so on another layer
             // the rock would be missed. Piece has removed the rock's own collider, hence the
             // solid one added next.
             rock.SetLayer(MarsExplorationWorld::kGroundLayer);
             rock.AddComponent<Rv::SphereCollider>();
             return AddLaserTask(go, rock.GetTransform());
         }));
    // Sample caching: aim at the rock while the rover drills, tap the tube to seal it, turn to
    // where it is left; a dialog after each step.
    const glm::vec2 sample = Routes()[3].centre.back();
    // First of three spots in the same place. The two after it arrive automatically, so the user
    // drives here once and then does three tasks in a row.
    spot("SpotSample", {.route = 3, .tip = D::SAMPLE_DESTINATION_TIP}, D::CACHING_SAMPLES_0, "sample_collection",
         [&](Rv::GameObject& go, glm::vec2 at) -> ExplorerSpotInteraction* {
             Rv::GameObject& rock = Node("SampleRock", go.GetTransform(), terrain.On(at.x + 0.25f, at.y - 0.1f));
             Piece(Rv::PrimitiveType::Sphere, "SampleRockBody", rock.GetTransform(), {0.0f, 0.03f, 0.0f}, {0.12f, 0.08f, 0.1f}, p.bigRock);
             Piece(Rv::PrimitiveType::Cylinder, "SampleRockMark", rock.GetTransform(), {0.0f, 0.005f, 0.0f}, {0.6f, 0.004f, 0.6f}, p.spot);
             Rv::GameObject& focus = Node("SampleAim", go.GetTransform(), terrain.On(at.x, at.y));
             Piece(Rv::PrimitiveType::Cylinder, "SampleAimDot", focus.GetTransform(), {0.0f, 0.01f, 0.0f}, {0.08f, 0.008f, 0.08f}, p.pad);
             return go.AddComponent<FocusOnTransformExplorerInteraction>([&](FocusOnTransformExplorerInteraction& f) {
                 f._targetTransform = TransformRef(&rock.GetTransform());
                 f._cameraFocusTransform = TransformRef(&focus.GetTransform());
                 // Must be the name of a trigger in RoverMachine.
                 f._roverAnimationName = "SampleCollection";
                 f._logEnabled = false;
             });
         });
    spot("SpotSampleSeal", {.at = sample, .automatic = true}, D::CACHING_SAMPLES_1, "sample_sealing",
         [&](Rv::GameObject& go, glm::vec2 at) -> ExplorerSpotInteraction* {
             // In front of the rover as it arrives, on the side the camera looks from.
             Rv::GameObject& tube = Node("SampleTube", go.GetTransform(), terrain.On(at.x + 0.1f, at.y - 0.45f, 0.03f));
             Piece(Rv::PrimitiveType::Cylinder, "SampleTubeBody", tube.GetTransform(), V3(0.0f), {0.04f, 0.06f, 0.04f}, p.body,
                   {0.0f, 0.0f, 90.0f});
             // Larger than the tube it surrounds, so that a tap need not be exact. It sits on the
             // unturned parent, so its long side runs along x like the tube.
             tube.AddComponent<Rv::BoxCollider>([](Rv::BoxCollider& b) { b.size = {0.2f, 0.12f, 0.12f}; });
             // Off at first, so that an early tap does nothing; the interaction, which is given
             // the button below, has charge of it.
             auto* button = tube.AddComponent<WorldSpaceButton>([](WorldSpaceButton& b) { b._isInteractableOnAwake = false; });
             // The tap starts the rover's sealing, which completes the task.
             auto* sealing = go.AddComponent<RoverAnimatorAnimationSequence>(
                 [](RoverAnimatorAnimationSequence& r) { r._roverAnimationName = "SampleSealing"; });
             return go.AddComponent<ClickExplorerInteraction>([&](ClickExplorerInteraction& c) {
                 c._button = button;
                 c._interactionDuration = -1.0f;
                 c._animationSequence = sealing->AsTaskSequence();
                 c._showTapInteractionView = true;
                 c._headerLocalizationName = "MARS_EXPLORER_TAP_SAMPLE_TITLE";
                 c._tipLocalizationName = "MARS_EXPLORER_TAP_SAMPLE_TIP";
                 c._progressLocalizationName = "MARS_EXPLORER_TAP_SAMPLE_PROGRESS";
             });
         });
    spot("SpotSampleDrop", {.at = sample, .automatic = true}, D::CACHING_SAMPLES_2, "sample_caching",
         [&](Rv::GameObject& go, glm::vec2 at) -> ExplorerSpotInteraction* {
             // About 0.73 from the rover, off to one side, so that it has to turn to face it.
             Rv::GameObject& depot = Node("SampleDepot", go.GetTransform(), terrain.On(at.x - 0.7f, at.y - 0.2f));
             Piece(Rv::PrimitiveType::Cylinder, "SampleDepotMark", depot.GetTransform(), {0.0f, 0.01f, 0.0f}, {0.22f, 0.006f, 0.22f}, p.spot);
             // This is the type the spot builder looks for, so the rover's physics stay on and its
             // wheels can turn it.
             return go.AddComponent<RoverRotationExplorerInteraction>(
                 [&](RoverRotationExplorerInteraction& r) { r._targetTransform = TransformRef(&depot.GetTransform()); });
         });
    spot("SpotSend", {.route = 4, .tip = D::SEND_DATA_DESTINATION_TIP}, D::NONE, "data_sending",
         sequenced([](Rv::GameObject& go, glm::vec2) -> AnimationSequence& { return AddSendingTask(go); }));
    // Added once the list is complete, since the spots are handed over here.
    return spotsObject.AddComponent<ExplorerSpots>([&](ExplorerSpots& s) { s._spots = spots; });
}

}  // namespace

// Fills a square height field centred on the stage's origin. It touches no scene object and
// depends on its arguments alone, so it can be called without a stage. The resolution must be at
// least 2, because the step divides by resolution - 1.
Rv::TerrainData GenerateMarsTerrain(uint32_t seed, const MarsTerrainLayout& layout) {
    Rv::TerrainData data;
    data.resolutionX = data.resolutionZ = layout.resolution;
    data.size = {layout.size, layout.heightScale, layout.size};
    // Row by row: x runs fastest, z selects the row.
    data.heights.resize(static_cast<size_t>(layout.resolution * layout.resolution));
    const float half = layout.size * 0.5f;
    const float step = layout.size / static_cast<float>(layout.resolution - 1);
    for (int z = 0; z < layout.resolution; ++z)
        for (int x = 0; x < layout.resolution; ++x) {
            const float h = GroundHeight(seed, layout, -half + static_cast<float>(x) * step, -half + static_cast<float>(z) * step);
            // Stored as a fraction of heightScale. Ground below 0 or above heightScale is cut
            // flat, so the layout's scale must cover the top of the slope.
            data.heights[static_cast<size_t>(z * layout.resolution + x)] = Rv::Clamp01(h / layout.heightScale);
        }
    return data;
}

// Fills the stage and returns handles to what the level needs. The order matters: ground, then
// what stands on it, then the vehicles, then the mission that uses the ground and the pad.
MarsExplorationWorld BuildMarsExplorationWorld(Rv::GameObject& stage, uint32_t seed) {
    // Named and created first, so it lasts until the function returns and the whole build happens
    // within it.
    Rv::Runtime::BuildScope scope;
    const Palette p;
    MarsExplorationWorld w;
    Rv::Transform& st = stage.GetTransform();
    // Before anything else is placed, because the heights below are sampled from this collider.
    const Terrain terrain = BuildTerrain(st, seed, MarsTerrainLayout{}, p);
    w.terrain = terrain.collider;
    const MarsTerrainLayout& l = terrain.layout;
    Rocks(st, terrain, p);

    // The big rock, and the hazards' trigger columns with their warnings at the edges.
    Rv::GameObject& hazards = Node("Hazards", st, V3(0.0f));
    Rv::Transform& ht = hazards.GetTransform();
    // Only a look: Piece leaves it without a collider, so what the rover meets here is the trigger
    // zone added next.
    Piece(Rv::PrimitiveType::Sphere, "BigRock", ht, terrain.On(l.bigRock.x, l.bigRock.y, 0.08f), {0.55f, 0.42f, 0.5f}, p.bigRock,
          {10.0f, 30.0f, 5.0f});
    FailHazard("BigRockZone", ht, terrain.On(l.bigRock.x, l.bigRock.y), 0.3f, MarsExplorationWorld::RoverTag,
               MarsExploreFailType::BIG_ROCK_FAIL);
    // Smaller than the crater, so touching the rim does not fail the mission; the rover has to be
    // well inside the bowl.
    FailHazard("CraterZone", ht, terrain.On(l.crater.x, l.crater.y), l.craterRadius * 0.6f, MarsExplorationWorld::RoverTag,
               MarsExploreFailType::CRATER_ENTER_FAIL);
    // Reaches out to 1.2 radii against the fail zone's 0.6, so a rover driving in meets the
    // warning first.
    DialogHazard("CraterEdge", ht, terrain.On(l.crater.x, l.crater.y), l.craterRadius * 1.2f, MarsExplorerDialogType::CRATER_ENTER_INFO);
    FailHazard("DeepSandZone", ht, terrain.On(l.sand.x, l.sand.y), l.sandRadius * 0.7f, MarsExplorationWorld::RoverTag,
               MarsExploreFailType::DEEP_SAND_FAIL);
    // The same arrangement as the crater: warned at 1.1 radii, failed at 0.7.
    DialogHazard("DeepSandEdge", ht, terrain.On(l.sand.x, l.sand.y), l.sandRadius * 1.1f, MarsExplorerDialogType::SAND_ENTER_INFO);

    RoverController& rover = BuildRover(st, terrain, p);
    w.rover = &rover;
    // The helicopter's pad beside the first spot, where it lands after its scan.
    const glm::vec2 pad{-1.35f, -0.55f};
    // Set down on its pad by the root, with a lift of 0.01 so that it does not start inside the
    // ground.
    HelicopterController& helicopter = BuildHelicopter(st, terrain.On(pad.x, pad.y, 0.01f), p);
    w.helicopter = &helicopter;
    Piece(Rv::PrimitiveType::Cylinder, "HelicopterPadMark", st, terrain.On(pad.x, pad.y, 0.005f), {0.3f, 0.004f, 0.3f}, p.pad);

    // Put away until it appears at the rover.
    helicopter.GetGameObject().SetActive(false);
    // Besides returning the spots, this adds the marked paths' edges to w.
    w.spots = BuildMission(w, st, terrain, p, pad);
    w.dialogs = stage.AddComponent<MarsExplorerDialogs>();

    // Shown once the scene is placed.
    Rv::GameObject& mask = Node("OcclusionMask", st, V3(0.0f));
    // Follows the rover, so it has to come after the rover is built.
    w.occlusionMask = mask.AddComponent<OcclusionMask>([&](OcclusionMask& o) {
        o._player = &rover.GetGameObject();
        o._radius = 0.45f;
    });
    // Built inactive, like the camera mask below; the holder of the returned handles switches them
    // on.
    mask.SetActive(false);
    Rv::GameObject& cameraMask = Node("CameraMask", st, V3(0.0f));
    cameraMask.SetActive(false);
    w.cameraMask = &cameraMask;
    Rv::GameObject& music = Node("Music", st, V3(0.0f));
    // Loops once played, but starts stopped and at zero volume like the other sources.
    w.music = &Source(music, "ExplorerMusic", true);
    return w;
}

}  // namespace Tenvar
