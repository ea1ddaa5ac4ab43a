/*
 * Assembles the whole lander scene in code under one root: scrolling moon ground, broken lander,
 * flyable lander and its effects. MoonSurfaceHeight is the single source of the ground's shape,
 * and BuildChunk samples it for both the collider and the visible mesh. BuildLanderWorld creates
 * the objects in dependency order, since the lander needs the surface it moves and the exhausts
 * need the controller. The controller's remaining references are set at the end, and the returned
 * LanderWorld points to the main pieces.
 */
#include "experiences/lander/LanderWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/ColorMaterial.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "experiences/lander/EngineTrustParticles.h"
#include "experiences/lander/LanderController.h"
#include "experiences/lander/LanderPartsController.h"
#include "experiences/lander/MoonSurfaceScroller.h"
#include "experiences/lander/TrajectoryRenderer.h"

namespace Tenvar {

namespace {

using Layout = MoonSurfaceLayout;

constexpr float kBlendWidth = 0.35f;  // from rough ground to a flat spot
constexpr float kSampleSpacingX = 0.05f;
// ChunkWidth and ChunkDepth have to be whole multiples of these spacings. The mesh steps by the
// spacing while the height field spreads its samples over the full size, so a remainder would pull
// the two apart.
constexpr float kSampleSpacingZ = 0.25f;
// The height field spans [kFieldBase, kFieldBase + kFieldHeight] around the flat height.
constexpr float kFieldBase = -0.25f;
// The three waves of RoughGround add up to at most 0.145, so heights stay within -0.25 to 0.25 and
// are not clipped. Raise this range together with the wave heights.
constexpr float kFieldHeight = 0.5f;

float SmoothStep01(float t) noexcept {
    t = Rv::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

/// Bumps and small craters, periodic over one chunk so the chunks join seamlessly.
float RoughGround(float x) noexcept {
    // One full turn per chunk width. The factors 4, 11 and 21 must stay whole numbers, or the
    // ground would not repeat at the chunk's edge.
    const float w = 2.0f * Rv::Pi / Layout::ChunkWidth;
    return 0.06f * std::sin(11.0f * w * x) + 0.035f * std::sin(21.0f * w * x + 1.0f) +
           0.05f * std::sin(4.0f * w * x + 2.0f);
}

Rv::ParticleSystem& AddExhaust(Rv::GameObject& go, float speed, float rate) {
    return *go.AddComponent<Rv::ParticleSystem>([&](Rv::ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.main.startLifetime = 0.35f;
        p.main.startSpeed = speed;
        p.main.startSize = 0.03f;
        // In world space, particles already emitted do not turn along when the lander tilts.
        p.main.simulationSpace = Rv::ParticleSystemSimulationSpace::World;
        p.emission.rateOverTime = rate;
    });
}

Rv::GameObject& Piece(Rv::PrimitiveType type, const char* name, Rv::Transform& parent, Rv::Vector3 position,
                      Rv::Vector3 scale, const std::shared_ptr<Rv::Material>& material) {
    Rv::GameObject& go = Rv::CreatePrimitive(type, &parent);
    go.SetName(name);
    go.GetTransform().SetLocalPosition(position);
    go.GetTransform().SetLocalScale(scale);
    if (auto* renderer = go.GetComponent<Rv::Renderer>()) renderer->SetSharedMaterial(material);
    return go;
}

/// One chunk of ground: a height field for the physics and the same grid as its visible mesh.
Rv::GameObject& BuildChunk(const char* name, Rv::Transform& parent, float centreX,
                           const std::shared_ptr<Rv::Material>& material) {
    Rv::GameObject& chunk = Rv::GameObject::Create(name, &parent);
    chunk.GetTransform().SetLocalPosition({centreX, 0.0f, 0.0f});

    Rv::GameObject& ground = Rv::GameObject::Create("Ground", &chunk.GetTransform());
    ground.SetTag(LanderController::GroundTag);
    // The layer is the one the trajectory's terrain mask selects.
    ground.SetLayer(Layout::GroundLayer);
    // The grid runs from 0 upwards, so its corner is moved back by half a chunk to centre it. The
    // vertical offset puts a stored height of 0.5 exactly at FlatHeight: -0.25 + 0.5 * 0.5 = 0.
    ground.GetTransform().SetLocalPosition(
        {-0.5f * Layout::ChunkWidth, Layout::FlatHeight + kFieldBase, -0.5f * Layout::ChunkDepth});

    // One sample more than there are cells, so both edges are covered. Rounding keeps a quotient
    // just below a whole number from losing a column.
    const int nx = static_cast<int>(std::lround(Layout::ChunkWidth / kSampleSpacingX)) + 1;
    const int nz = static_cast<int>(std::lround(Layout::ChunkDepth / kSampleSpacingZ)) + 1;
    Rv::TerrainData data;
    data.resolutionX = nx;
    data.resolutionZ = nz;
    data.size = {Layout::ChunkWidth, kFieldHeight, Layout::ChunkDepth};
    data.heights.resize(static_cast<size_t>(nx * nz));
    auto mesh = std::make_shared<Rv::Mesh>("MoonSurfaceChunk");
    for (int iz = 0; iz < nz; ++iz)
        for (int ix = 0; ix < nx; ++ix) {
            const float x = static_cast<float>(ix) * kSampleSpacingX;
            // Maps a height to the field's 0 to 1 range, measured from the chunk's centre: 0
            // becomes 0.5 and 0.1 becomes 0.7.
            const float h01 = Rv::Clamp01((MoonSurfaceHeight(x - 0.5f * Layout::ChunkWidth) - kFieldBase) / kFieldHeight);
            data.heights[static_cast<size_t>(iz * nx + ix)] = h01;
            // Built from the clamped value, not the raw height, so the mesh cannot rise above what
            // the collider holds.
            mesh->vertices.push_back({x, h01 * kFieldHeight, static_cast<float>(iz) * kSampleSpacingZ});
            mesh->uv.push_back({static_cast<float>(ix) / static_cast<float>(nx - 1),
                                static_cast<float>(iz) / static_cast<float>(nz - 1)});
        }
    // Split along the diagonal the height field uses, so what is drawn is what is touched.
    for (int iz = 0; iz + 1 < nz; ++iz)
        for (int ix = 0; ix + 1 < nx; ++ix) {
            // Samples are stored row by row along x, so d + 1 is the next one in x and d + nx the
            // next one in z. Both triangles are wound so that their normals point up.
            const int d = iz * nx + ix;
            mesh->triangles.insert(mesh->triangles.end(), {d, d + nx, d + 1, d + 1, d + nx, d + nx + 1});
        }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();

    // The height data is moved out here and the mesh on the next line; neither may be used
    // afterwards.
    ground.AddComponent<Rv::TerrainCollider>()->SetData(std::move(data));
    ground.AddComponent<Rv::MeshFilter>()->SetSharedMesh(std::move(mesh));
    ground.AddComponent<Rv::MeshRenderer>()->SetSharedMaterial(material);
    return chunk;
}

}  // namespace

// The landing angle equals LanderReadout::kHorizonLimit, so the horizon's colour changes at the
// configured limit; change them together. The start velocity runs along -x, the way
// BuildLanderWorld turns the lander.
LanderConfig ShippedLanderConfig() noexcept {
    return LanderConfig{
        .fuel = 1.6f,
        .angularDrag = 10.0f,
        .mass = 10.0f,
        .gravity = -0.1f,
        .startVelocity = {-0.15f, 0.0f, 0.0f},
        .maxLandingAngle = 15.0f,
        .maxLandingVelocity = 0.34f,
    };
}

// Between the first two spots 0.85 of ground remains, and the two blends take 0.7 of it, so a
// short fully rough strip is left. A spot and its blend must not cross the chunk's edge:
// MoonSurfaceHeight does not wrap around, and the seam would show a step.
const std::vector<FlatSpot>& MoonSurfaceFlatSpots() noexcept {
    static const std::vector<FlatSpot> spots{{-2.7f, 0.9f}, {0.0f, 0.95f}, {2.6f, 0.85f}};
    return spots;
}

float MoonSurfaceHeight(float localX) noexcept {
    float flat = 0.0f;  // 1 on a flat spot, easing to 0 over the blend width around it
    for (const FlatSpot& spot : MoonSurfaceFlatSpots()) {
        // Negative within the spot, which the clamp in SmoothStep01 turns into fully flat.
        const float outside = std::abs(localX - spot.centre) - spot.halfWidth;
        // The largest value wins where blends overlap. At localX = 1.125 the middle spot gives
        // 0.175 / 0.35 = 0.5, so flat is 0.5 and the ground keeps half its roughness.
        flat = std::max(flat, 1.0f - SmoothStep01(outside / kBlendWidth));
    }
    return Rv::LerpUnclamped(RoughGround(localX), 0.0f, flat);
}

LanderWorld BuildLanderWorld(Rv::GameObject& root, const LanderConfig& config) {
    // Lives until the function returns, so it spans the assembly up to the last reference set on
    // the controller.
    Rv::Runtime::BuildScope scope;
    LanderWorld world;
    // A shared copy, so the caller's config does not have to outlive the call.
    auto shared = std::make_shared<const LanderConfig>(config);
    world.surfaceMaterial = std::make_shared<Rv::Material>("MoonSurface");
    world.surfaceMaterial->name = "MoonSurface";
    // `_Color` is the landing area's colour (the trajectory sets it); the ground itself is grey.
    world.surfaceMaterial->SetColor("_BaseColor", {0.62f, 0.6f, 0.58f, 1.0f});
    const auto hull = Rv::ColorMaterial("LanderHull", {0.85f, 0.8f, 0.6f, 1.0f});

    // The scrolling ground: two chunks side by side under the object the lander moves.
    Rv::GameObject& surface = Rv::GameObject::Create("MoonSurface", &root.GetTransform());
    // The chunks are centred half a width to either side, so they meet at x = 0 of the surface.
    Rv::GameObject& chunk1 = BuildChunk("Chunk1", surface.GetTransform(), 0.5f * Layout::ChunkWidth, world.surfaceMaterial);
    Rv::GameObject& chunk2 = BuildChunk("Chunk2", surface.GetTransform(), -0.5f * Layout::ChunkWidth, world.surfaceMaterial);
    world.chunk1 = &chunk1;
    world.chunk2 = &chunk2;
    world.surface = surface.AddComponent<MoonSurfaceScroller>([&](MoonSurfaceScroller& s) {
        s._chunk1 = &chunk1;
        s._chunk2 = &chunk2;
    });

    // The broken lander, before the lander so its pieces are gathered when the lander hides it.
    Rv::GameObject& partsObject = Rv::GameObject::Create("LanderParts", &root.GetTransform());
    auto* parts = partsObject.AddComponent<LanderPartsController>();
    struct PieceLayout {
        const char* name;
        Rv::Vector3 position;
        Rv::Vector3 scale;
    };
    // Names, places and scales repeat those of the intact model below. Change both together, or
    // the broken lander no longer lines up with the one it replaces.
    const PieceLayout pieces[] = {
        {"Cabin", {0.0f, 0.05f, 0.0f}, {0.16f, 0.1f, 0.16f}},
        {"Tank", {0.0f, -0.05f, 0.0f}, {0.2f, 0.06f, 0.2f}},
        {"LegFront", {0.0f, -0.1f, 0.13f}, {0.2f, 0.03f, 0.04f}},
        {"LegBack", {0.0f, -0.1f, -0.13f}, {0.2f, 0.03f, 0.04f}},
    };
    for (const PieceLayout& layout : pieces) {
        Rv::GameObject& piece = Piece(Rv::PrimitiveType::Cube, layout.name, partsObject.GetTransform(), layout.position,
                                      layout.scale, hull);
        piece.SetLayer(Layout::PartsLayer);
        piece.AddComponent<Rv::BoxCollider>();
        // LanderPartsController caches poses from this list in Awake, so the list has to be filled
        // before that runs. Four pieces of 2.5 add up to the mass of 10 in ShippedLanderConfig.
        parts->_parts.emplace_back(piece.AddComponent<Rv::Rigidbody>([](Rv::Rigidbody& r) { r.SetMass(2.5f); }));
    }
    world.parts = parts;

    // The lander: faces -x, so its left axis (the attitude torque's) is world -z and tilting
    // turns the main engine towards or away from the flight direction.
    Rv::GameObject& lander = Rv::GameObject::Create("Lander", &root.GetTransform());
    lander.GetTransform().SetLocalPosition({0.0f, Layout::FlatHeight + Layout::StartHeight, 0.0f});
    lander.GetTransform().SetLocalRotation(Rv::Euler(0.0f, -90.0f, 0.0f));
    lander.AddComponent<Rv::Rigidbody>([](Rv::Rigidbody& r) {
        // The game is flat: only the attitude axis may turn.
        r.SetConstraints(Rv::RigidbodyConstraints::FreezeRotationX | Rv::RigidbodyConstraints::FreezeRotationY);
    });
    lander.AddComponent<Rv::BoxCollider>([](Rv::BoxCollider& b) {
        b.center = {0.0f, 0.02f, 0.0f};
        b.size = {0.22f, 0.16f, 0.22f};
    });
    for (float side : {1.0f, -1.0f}) {
        Rv::GameObject& foot = Rv::GameObject::Create(side > 0.0f ? "FootFront" : "FootBack", &lander.GetTransform());
        constexpr float kFootHeight = 0.04f;
        // Lifts the centre by half the foot's height, so the underside lies exactly FootReach
        // below the lander's origin.
        foot.GetTransform().SetLocalPosition({0.0f, 0.5f * kFootHeight - LanderLayout::FootReach, 0.13f * side});
        foot.AddComponent<Rv::BoxCollider>([](Rv::BoxCollider& b) { b.size = {0.24f, kFootHeight, 0.05f}; });
    }
    auto* controller = lander.AddComponent<LanderController>([&](LanderController& c) {
        c._landerConfig = shared;
        c._relativeMovementTransform = &surface;
    });
    lander.AddComponent<Rv::LineRenderer>([](Rv::LineRenderer& l) {
        l.startWidth = 0.01f;
        l.endWidth = 0.004f;
    });
    auto* trajectory = lander.AddComponent<TrajectoryRenderer>([&](TrajectoryRenderer& t) {
        // Far enough ahead that a lander hovering low still sees where it would come down.
        t.intersectionsNumber = 40;
        t.distance = 10.0f;
        // Only the ground's layer, so the trajectory's tests do not stop at the lander's loose
        // pieces.
        t.terrainMask = 1 << Layout::GroundLayer;
        // The same material both chunks use, so a landing colour set on it shows on either chunk.
        t._surfaceMaterial = world.surfaceMaterial;
        t.invalidLandingArea = {0.9f, 0.2f, 0.15f, 1.0f};
    });

    Rv::GameObject& model = Rv::GameObject::Create("Model", &lander.GetTransform());
    Piece(Rv::PrimitiveType::Cube, "Cabin", model.GetTransform(), {0.0f, 0.05f, 0.0f}, {0.16f, 0.1f, 0.16f}, hull);
    Piece(Rv::PrimitiveType::Cube, "Tank", model.GetTransform(), {0.0f, -0.05f, 0.0f}, {0.2f, 0.06f, 0.2f}, hull);
    Piece(Rv::PrimitiveType::Cube, "LegFront", model.GetTransform(), {0.0f, -0.1f, 0.13f}, {0.2f, 0.03f, 0.04f}, hull);
    Piece(Rv::PrimitiveType::Cube, "LegBack", model.GetTransform(), {0.0f, -0.1f, -0.13f}, {0.2f, 0.03f, 0.04f}, hull);

    // Exhausts: the main engine points down; the side thrusters sit high and push the top over.
    struct ExhaustLayout {
        const char* name;
        EngineTrustParticles::LanderTrustType type;
        Rv::Vector3 position;
        Rv::Vector3 euler;
        float speed;
        float rate;
    };
    // The rotation decides where an exhaust blows: 90 degrees about x turns it down, and 180 about
    // y sends the left thruster the opposite way from the right one.
    const ExhaustLayout exhausts[] = {
        {"MainExhaust", EngineTrustParticles::LanderTrustType::Engine, {0.0f, -0.1f, 0.0f}, {90.0f, 0.0f, 0.0f}, 0.8f, 80.0f},
        {"RightThruster", EngineTrustParticles::LanderTrustType::Right, {0.0f, 0.06f, 0.1f}, {0.0f, 0.0f, 0.0f}, 0.4f, 40.0f},
        {"LeftThruster", EngineTrustParticles::LanderTrustType::Left, {0.0f, 0.06f, -0.1f}, {0.0f, 180.0f, 0.0f}, 0.4f, 40.0f},
    };
    for (const ExhaustLayout& layout : exhausts) {
        Rv::GameObject& go = Rv::GameObject::Create(layout.name, &lander.GetTransform());
        go.GetTransform().SetLocalPosition(layout.position);
        go.GetTransform().SetLocalRotation(Rv::Euler(layout.euler));
        Rv::ParticleSystem& particles = AddExhaust(go, layout.speed, layout.rate);
        // Added after the particle system and the controller, because it refers to both.
        go.AddComponent<EngineTrustParticles>([&](EngineTrustParticles& e) {
            e._type = layout.type;
            e._particleSystem = &particles;
            e._landerController = controller;
        });
    }
    Rv::GameObject& dust = Rv::GameObject::Create("Dust", &lander.GetTransform());
    dust.GetTransform().SetLocalPosition({0.0f, -0.12f, 0.0f});
    // Turned the opposite way from the main exhaust, so the dust rises from under the feet.
    dust.GetTransform().SetLocalRotation(Rv::Euler(-90.0f, 0.0f, 0.0f));
    auto* dustParticles = dust.AddComponent<Rv::ParticleSystem>([](Rv::ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.main.loop = false;
        p.main.startLifetime = 1.5f;
        p.main.startSpeed = 0.3f;
        p.main.startSize = 0.04f;
        p.main.gravityModifier = 0.01f;
        p.main.simulationSpace = Rv::ParticleSystemSimulationSpace::World;
        // With a rate of 0 and no looping it gives off nothing by itself; the particles have to be
        // emitted by a call.
        p.emission.rateOverTime = 0.0f;
    });

    // Set last because the model, trajectory and dust are created after the controller, as
    // children or components of its object.
    controller->_parts = parts;
    controller->_model = &model;
    controller->_trajectoryRenderer = trajectory;
    controller->_dustParticles = dustParticles;
    world.lander = controller;
    world.trajectory = trajectory;
    return world;
}

}  // namespace Tenvar
