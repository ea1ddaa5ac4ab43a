/*
 * Assembles the whole Mars landing scene in code: a scrolling ground and two complete landings,
 * one per rover. Each landing follows the same path: a vehicle and capsule are built from
 * primitives, a table of phases becomes a list of configs, one long animation clip is filled with
 * curves and events, and everything is handed to a phases controller on the landing's root. The
 * clip finds objects by path strings such as "Rig/Lander/Rover", so object names here are part of
 * the animation and must change together with the curves. The LandingTimeline arrays give the
 * phase end times that curves, visibility and events are all measured from. The ground must be
 * built before the landings, because each controller takes its surface and terrain from the world
 * struct as it is finished.
 */
#include "experiences/mars_landing/MarsLandingWorld.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatedProperty.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Runtime.h"
#include "engine/core/Strings.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ColorMaterial.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "experiences/mars_landing/AnimationPhasesController.h"
#include "experiences/mars_landing/ColliderEventsBroadcaster.h"
#include "experiences/mars_landing/MarsLander.h"
#include "experiences/mars_landing/MarsSurfaceScroller.h"
#include "experiences/mars_landing/ScrollingTerrain.h"

namespace Tenvar {
namespace {

using Curve = Rv::AnimationCurve;

// Used for the size of the ground slab, the spread of the rocks and the offset between the two
// chunks, so that the chunks stay edge to edge when it changes.
constexpr float kChunkWidth = 6.0f;
constexpr float kChunkDepth = 5.0f;

// Each part's material: one named colour.
constexpr auto& Colour = Rv::ColorMaterial;

// One instance is built per world and passed to the ground and both landings, so parts of the same
// colour share a material object and changing that object recolours them all.
struct Palette {
    std::shared_ptr<Rv::Material> ground = Colour("MarsGround", {0.72f, 0.36f, 0.2f, 1.0f});
    std::shared_ptr<Rv::Material> rock = Colour("MarsRock", {0.45f, 0.22f, 0.14f, 1.0f});
    std::shared_ptr<Rv::Material> shell = Colour("Backshell", {0.9f, 0.9f, 0.88f, 1.0f});
    std::shared_ptr<Rv::Material> shield = Colour("HeatShield", {0.35f, 0.25f, 0.2f, 1.0f});
    std::shared_ptr<Rv::Material> chute = Colour("Parachute", {0.95f, 0.55f, 0.2f, 1.0f});
    std::shared_ptr<Rv::Material> metal = Colour("DescentStage", {0.75f, 0.72f, 0.6f, 1.0f});
    std::shared_ptr<Rv::Material> rover = Colour("Rover", {0.92f, 0.92f, 0.95f, 1.0f});
    std::shared_ptr<Rv::Material> wheel = Colour("Wheel", {0.2f, 0.2f, 0.22f, 1.0f});
    std::shared_ptr<Rv::Material> airbag = Colour("Airbag", {0.95f, 0.85f, 0.6f, 1.0f});
    std::shared_ptr<Rv::Material> marker = Colour("LandingSite", {0.3f, 0.87f, 0.51f, 1.0f});
    std::shared_ptr<Rv::Material> fire = Colour("Explosion", {1.0f, 0.6f, 0.1f, 1.0f});
};

// Makes a named, coloured primitive without a collider. A caller that needs physics has to add its
// own collider afterwards, as Chunk does for the ground and Vehicle for the lander. The name
// becomes a step in the animation paths, and position and scale are local to the parent.
Rv::GameObject& Piece(Rv::PrimitiveType type, const std::string& name, Rv::Transform& parent, Rv::Vector3 position,
                      Rv::Vector3 scale, const std::shared_ptr<Rv::Material>& material) {
    Rv::GameObject& go = Rv::CreatePrimitive(type, &parent);
    go.SetName(name);
    go.GetTransform().SetLocalPosition(position);
    go.GetTransform().SetLocalScale(scale);
    if (auto* renderer = go.GetComponent<Rv::Renderer>()) renderer->SetSharedMaterial(material);
    // Shapes show; only the ground is hit by rays and the falling lander.
    if (auto* collider = go.GetComponent<Rv::Collider>()) Rv::Destroy(*collider);
    return go;
}

// Builds one ground slab with seven rocks. The slab is 0.1 thick and centred at -0.05, which puts
// its top face at local height 0. The tag and layer go on the slab itself, where the collider is,
// and the terrain's height mask selects that same layer. The same seed gives the same rocks on
// every run.
Rv::GameObject& Chunk(const char* name, Rv::Transform& parent, float x, const Palette& p, unsigned seed) {
    Rv::GameObject& chunk = Rv::GameObject::Create(name, &parent);
    chunk.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
    Rv::GameObject& ground = Piece(Rv::PrimitiveType::Cube, "Ground", chunk.GetTransform(), {0.0f, -0.05f, 0.0f},
                                   {kChunkWidth, 0.1f, kChunkDepth}, p.ground);
    ground.SetTag("Finish");
    ground.SetLayer(kMarsGroundLayer);
    ground.AddComponent<Rv::BoxCollider>();
    for (unsigned i = 0; i < 7; ++i) {
        // A small integer hash gives a number from 0 to 999, from which place and size are both
        // taken. With seed 3 and i = 0 it is 23757 % 1000 = 757: rx uses 57 and becomes 0.07 * 6 =
        // 0.42, rz uses 75 and becomes 0.25 * 5 = 1.25, and s uses 757 % 7 = 1 and becomes 0.11.
        // Centres stay within the slab, and s runs from 0.08 to 0.26.
        const unsigned h = (seed * 7919u + i * 104729u) % 1000u;
        const float rx = (static_cast<float>(h % 100u) / 100.0f - 0.5f) * kChunkWidth;
        const float rz = (static_cast<float>((h / 10u) % 100u) / 100.0f - 0.5f) * kChunkDepth;
        const float s = 0.08f + static_cast<float>(h % 7u) * 0.03f;
        // The sphere is squashed to a height of 0.6 * s and raised by half of that, so it rests on
        // the slab's top face instead of sinking in.
        Piece(Rv::PrimitiveType::Sphere, Rv::Str("Rock", i), chunk.GetTransform(), {rx, s * 0.3f, rz}, {s, s * 0.6f, s},
              p.rock);
    }
    return chunk;
}

/// One engine plume under the lander: a small particle jet pointing down.
LanderEngineTrust& Plume(Rv::Transform& parent, Rv::Vector3 position) {
    Rv::GameObject& go = Rv::GameObject::Create("Plume", &parent);
    go.GetTransform().SetLocalPosition(position);
    go.GetTransform().SetLocalRotation(Rv::Euler(90.0f, 0.0f, 0.0f));
    auto* particles = go.AddComponent<Rv::ParticleSystem>([](Rv::ParticleSystem& ps) {
        // With a lifetime of zero, emitted particles vanish at once, so the plume shows nothing
        // until the lifetime is raised. The particle system is handed to the LanderEngineTrust
        // added below.
        ps.main.startLifetime = 0.0f;
        ps.main.startSpeed = 1.2f;
        ps.main.startSize = 0.05f;
        ps.main.startColor = {1.0f, 0.75f, 0.35f, 0.9f};
        ps.emission.rateOverTime = 40.0f;
    });
    return *go.AddComponent<LanderEngineTrust>([&](LanderEngineTrust& t) { t._particles = particles; });
}

// One row of a landing's phase table; the row's index becomes the phase id. Config turns the
// failure kind into settings, and the time limit travels through References. A row of type NONE
// gets no references, so its -1 limit is not passed on.
struct PhasePlan {
    InteractionType type = InteractionType::NONE;
    enum class Fail { BurnUp, Fall, Sink } fail = Fail::Fall;
    float timeLimit = -1.0f;
    std::string task;
};

// One pose of the rig: clip time, local x and y, and tilt in degrees about z.
struct Key {
    float t, x, y, tilt;
};

// Carries what Vehicle has built to the landing function and on to Finish. Objects added to
// `hidden` must be there before Finish runs, since that is when the controller receives the list.
struct LandingParts {
    Rv::GameObject* root = nullptr;
    Rv::GameObject* rig = nullptr;
    MarsLander* lander = nullptr;
    Rv::Animator* model = nullptr;
    std::vector<Rv::Ref<Rv::GameObject>> hidden;
};

/// The rover model's own state machine: idle during the landing, tumbling over on "Crash".
std::shared_ptr<Rv::AnimatorController> RoverMachine() {
    auto idle = std::make_shared<Rv::AnimationClip>(AnimationPhasesController::kPhasesAnimation, Rv::WrapMode::Loop);
    idle->SetCurve("", "localEulerAngles.z", Curve::Constant(0.0f, 1.0f, 0.0f));
    // Clamping keeps the rover lying at 100 degrees once the 0.6 second tumble has ended; the
    // looping idle clip holds it upright at 0.
    auto crash = std::make_shared<Rv::AnimationClip>("Crash", Rv::WrapMode::ClampForever);
    crash->SetCurve("", "localEulerAngles.z", Curve::EaseInOut(0.0f, 0.0f, 0.6f, 100.0f));
    auto machine = std::make_shared<Rv::AnimatorController>("Rover");
    machine->parameters.push_back({.name = "Crash", .type = Rv::AnimatorControllerParameterType::Trigger});
    // The transition starts from any state, so the trigger works whatever the rover's animator is
    // doing. The trigger name must match the "Crash" that Config writes into triggerAnimation.
    machine->layers.push_back(
        {.states = {{.name = AnimationPhasesController::kPhasesAnimation, .motion = idle}, {.name = "Crash", .motion = crash}},
         .anyStateTransitions = {{.destination = "Crash", .conditions = {{.mode = Rv::AnimatorConditionMode::If, .parameter = "Crash"}}}}});
    return machine;
}

// Splits the poses into three curves on the rig, for x, y and tilt. Key times must strictly
// increase, because each slope is divided by the time between neighbours and two equal times would
// divide by zero.
void AddRigCurves(Rv::AnimationClip& clip, const std::vector<Key>& keys) {
    std::vector<Rv::Keyframe> x, y, tilt;
    for (const Key& k : keys) {
        x.push_back({k.t, k.x});
        y.push_back({k.t, k.y});
        tilt.push_back({k.t, k.tilt});
    }
    // Straight segments between keys, so the descent never overshoots the ground.
    auto linear = [](std::vector<Rv::Keyframe> ks) {
        // Comparing i + 1 with the size, rather than i with size - 1, keeps an empty list from
        // wrapping the unsigned count. Lists of zero or one key pass through unchanged.
        for (size_t i = 0; i + 1 < ks.size(); ++i) {
            const float slope = (ks[i + 1].value - ks[i].value) / (ks[i + 1].time - ks[i].time);
            // Giving both ends of a segment its own slope makes it a straight line, while a key
            // between two segments keeps a different slope on each side and so forms a corner. A
            // climb from 0.3 to 0.9 in 0.7 seconds, for example, gets 0.6 / 0.7, about 0.86, at
            // both ends.
            ks[i].outTangent = slope;
            ks[i + 1].inTangent = slope;
        }
        return Curve(std::move(ks));
    };
    clip.SetCurve("Rig", "localPosition.x", linear(x));
    clip.SetCurve("Rig", "localPosition.y", linear(y));
    clip.SetCurve("Rig", "localEulerAngles.z", linear(tilt));
}

/// Visible between two times of the clip.
void Shown(Rv::AnimationClip& clip, const std::string& path, float from, float to, float end) {
    // Infinite tangents make the curve step, so "active" jumps between 0 and 1 without passing
    // through fractions. When `from` is 0 the opening value is already 1, so the part shows from
    // the start; otherwise it stays hidden until `from`. Times are expected in the order from, to,
    // end, and the last key keeps the part hidden up to the end of the clip.
    Curve c({{0.0f, from <= 0.0f ? 1.0f : 0.0f, 0.0f, INFINITY}, {from, 1.0f, INFINITY, INFINITY},
             {to, 0.0f, INFINITY, INFINITY}, {end, 0.0f}});
    clip.SetCurve(path, "active", std::move(c));
}

// Joins a table row with its references and translates the failure kind. `refs` is null for phases
// without interaction. Settings that a case doesn't mention keep the defaults of
// AnimationPhaseConfig.
AnimationPhaseConfig Config(int id, const PhasePlan& plan, AnimationPhaseReferences* refs) {
    AnimationPhaseConfig c;
    c._id = id;
    c._interactionType = plan.type;
    c._references = refs;
    c.analyticsTaskName = plan.task;
    c.triggerAnimation = "Crash";
    switch (plan.fail) {
        case PhasePlan::Fail::BurnUp:
            // Burning up shrinks the lander instead of dropping it, so physics is not switched on
            // in this case.
            c.failLanderTargetScale = 0.3f;
            c.crashAnim = true;
            break;
        case PhasePlan::Fail::Fall:
            c.enablePhysicOnFail = true;
            c.playCrash = true;
            c.failMasterDelay = 2.5f;  // also when the fall finds no ground
            break;
        case PhasePlan::Fail::Sink:
            // Sinking lowers the lander by an offset and plays the crash animation, again without
            // physics.
            c.failLanderHeightOffset = -0.25f;
            c.playCrash = true;
            c.crashAnim = true;
            break;
    }
    return c;
}

// Creates a child object named after the phase id and puts the references component on it, with
// the tip, time limit and clip names common to all phases. R selects the variant for an
// interaction; the caller fills that variant's extra fields through the returned reference and
// then passes its address to Config as the base type.
template <class R = AnimationPhaseReferences>
R& References(Rv::GameObject& root, int id, float timeLimit) {
    Rv::GameObject& go = Rv::GameObject::Create(Rv::Str("Phase", id), &root.GetTransform());
    return *go.AddComponent<R>([&](R& r) {
        r._tipInfo = "tip";
        r._timeToFailOverride = timeLimit;
        r._phaseInitClipName = "LandingInteractionBegin";
        r._interactionCompleteClipName = "LandingInteractionComplete";
    });
}

/// The lander hanging in the rig: a descent stage with its plumes, falling under gravity only
/// after a failed phase.
LandingParts Vehicle(Rv::GameObject& landing, const Palette& p, bool skyCrane) {
    // Builds the parts common to both landings. The rig is what the descent curves move; the
    // lander hangs below it, so the lander keeps its own local pose while the rig travels.
    LandingParts parts;
    parts.root = &landing;
    Rv::GameObject& rig = Rv::GameObject::Create("Rig", &landing.GetTransform());
    // Larger than life against the ground, so the capsule reads on a phone held over the table.
    rig.GetTransform().SetLocalScale({1.6f, 1.6f, 1.6f});
    parts.rig = &rig;
    Rv::GameObject& landerObject = Rv::GameObject::Create("Lander", &rig.GetTransform());
    // The pieces have lost their colliders, so this single box stands for the whole vehicle when
    // it falls.
    landerObject.AddComponent<Rv::BoxCollider>([](Rv::BoxCollider& b) { b.size = {0.5f, 0.4f, 0.5f}; });
    // Kinematic and without gravity, the body follows the animated rig rather than the physics
    // simulation.
    auto* body = landerObject.AddComponent<Rv::Rigidbody>([](Rv::Rigidbody& r) {
        r.SetIsKinematic(true);
        r.SetUseGravity(false);
    });
    Rv::Transform& lt = landerObject.GetTransform();
    Piece(Rv::PrimitiveType::Cube, "DescentStage", lt, {0.0f, 0.12f, 0.0f}, {0.5f, 0.1f, 0.5f}, p.metal);
    Rv::GameObject& roverObject = Rv::GameObject::Create("Rover", &lt);
    Piece(Rv::PrimitiveType::Cube, "Body", roverObject.GetTransform(), {0.0f, 0.0f, 0.0f}, {0.34f, 0.1f, 0.24f}, p.rover);
    Piece(Rv::PrimitiveType::Cylinder, "Mast", roverObject.GetTransform(), {0.12f, 0.1f, 0.06f}, {0.03f, 0.1f, 0.03f},
          p.rover);
    // Two rows of three wheels: i % 3 picks x from -0.13, 0 and 0.13, and the first three go to
    // one side. Wheel 4, for example, sits at x = 0 and z = -0.14.
    for (int i = 0; i < 6; ++i)
        Piece(Rv::PrimitiveType::Sphere, Rv::Str("Wheel", i), roverObject.GetTransform(),
              {-0.13f + 0.13f * static_cast<float>(i % 3), -0.07f, i < 3 ? 0.14f : -0.14f}, {0.07f, 0.07f, 0.05f}, p.wheel);
    // This animator is separate from the one on the landing's root. It writes only the rover's z
    // rotation, while the landing clip moves the rover by local position, so the two don't
    // overwrite each other.
    parts.model = roverObject.AddComponent<Rv::Animator>([](Rv::Animator& a) { a.SetController(RoverMachine()); });
    // The cables start squashed to almost nothing, and the Perseverance clip stretches them later.
    // That clip addresses them as Cable0 and Cable1, so it depends on this flag being true.
    if (skyCrane)
        for (int i = 0; i < 2; ++i)
            Piece(Rv::PrimitiveType::Cylinder, Rv::Str("Cable", i), lt, {i == 0 ? -0.1f : 0.1f, 0.0f, 0.0f},
                  {0.01f, 0.001f, 0.01f}, p.wheel);
    // The nested loops place one plume at each of the four corners, 0.2 out from the centre on
    // both axes.
    std::vector<Rv::Ref<LanderEngineTrust>> plumes;
    for (float x : {-0.2f, 0.2f})
        for (float z : {-0.2f, 0.2f}) plumes.emplace_back(&Plume(lt, {x, 0.06f, z}));
    // The plasma hangs on the rig below the heat shield and starts with an emission rate of zero.
    // Its path is "Rig/EntryPlasma", which both clips use to switch it off at the end of phase 1.
    Rv::GameObject& blast = Rv::GameObject::Create("EntryPlasma", &rig.GetTransform());
    blast.GetTransform().SetLocalPosition({0.0f, -0.35f, 0.0f});
    auto* plasma = blast.AddComponent<Rv::ParticleSystem>([](Rv::ParticleSystem& ps) {
        ps.main.startLifetime = 0.4f;
        ps.main.startSpeed = 0.6f;
        ps.main.startSize = 0.12f;
        ps.main.startColor = {1.0f, 0.5f, 0.2f, 0.8f};
        ps.emission.rateOverTime = 0.0f;
    });
    // One explosion is a child of the lander and moves with it; the other belongs to the landing's
    // root and stays at ground height. Both are inactive from the start and also go into the
    // hidden list.
    Rv::GameObject& explosion = Piece(Rv::PrimitiveType::Sphere, "Explosion", lt, {0.0f, 0.1f, 0.0f}, {0.8f, 0.8f, 0.8f}, p.fire);
    Rv::GameObject& groundExplosion =
        Piece(Rv::PrimitiveType::Sphere, "GroundExplosion", landing.GetTransform(), {0.0f, 0.0f, 0.0f}, {1.0f, 0.4f, 1.0f}, p.fire);
    explosion.SetActive(false);
    groundExplosion.SetActive(false);
    parts.lander = landerObject.AddComponent<MarsLander>([&](MarsLander& l) {
        l._rigidbody = body;
        l._engineTrust = plumes;
        l._atmosphereBlastParticle = plasma;
        // The arguments are start, value, end, value: an input of 0.3 gives 0.6 and 1.0 gives 1.5,
        // so 0.65 gives 1.05.
        l._failScaleEvaluate = Curve::Linear(0.3f, 0.6f, 1.0f, 1.5f);
        l._explosion = &explosion;
        l._explosionAtGroundLevel = &groundExplosion;
    });
    parts.hidden = {&explosion, &groundExplosion};
    return parts;
}

/// The capsule around the lander: back shell, heat shield and parachute, each dropped in turn.
void Capsule(Rv::GameObject& rig, const Palette& p) {
    // The pieces hang on the rig and not on the lander, so each can be moved or hidden by its own
    // curves without touching the lander.
    Rv::Transform& t = rig.GetTransform();
    Piece(Rv::PrimitiveType::Cylinder, "Backshell", t, {0.0f, 0.25f, 0.0f}, {0.8f, 0.25f, 0.8f}, p.shell);
    // The height of -0.12 is also the first value of the heat shield's drop curve in both clips;
    // if they differ, the shield jumps to the curve's value.
    Piece(Rv::PrimitiveType::Cylinder, "HeatShield", t, {0.0f, -0.12f, 0.0f}, {0.9f, 0.04f, 0.9f}, p.shield);
    Piece(Rv::PrimitiveType::Sphere, "Parachute", t, {0.0f, 1.2f, 0.0f}, {1.4f, 0.45f, 1.4f}, p.chute);
}

// Puts the animator, the events broadcaster and the controller on the landing's root. Curves with
// an empty path address this same object, which is how they reach the controller's surface fields.
// The phase list is moved in, while the hidden list is copied.
AnimationPhasesController& Finish(LandingParts& parts, RoverType rover, std::vector<AnimationPhaseConfig> phases,
                                  std::shared_ptr<Rv::AnimationClip> clip, const MarsLandingWorld& world) {
    auto machine = std::make_shared<Rv::AnimatorController>(std::string(EnumName(rover)));
    // The machine has a single state, named by the same constant as the clip, so a whole landing
    // is one timeline.
    machine->layers.push_back({.states = {{.name = AnimationPhasesController::kPhasesAnimation, .motion = clip}}});
    parts.root->AddComponent<Rv::Animator>([&](Rv::Animator& a) { a.SetController(machine); });
    parts.root->AddComponent<AnimationPhasesEventsBroadcaster>();
    return *parts.root->AddComponent<AnimationPhasesController>([&](AnimationPhasesController& c) {
        c._roverType = rover;
        c._modelAnimator = parts.model;
        c._phasesConfig = std::move(phases);
        c._disableOnStart = parts.hidden;
        c._initBackgroundAudio = "LandingEntry";
        c._ambientAudio = "LandingAmbient";
        c._marsLander = parts.lander;
        // Both are copied from the world as it stands at this moment, so they must have been set
        // before a landing is built.
        c._surface = world.surface;
        c._scrollingTerrain = world.terrain;
    });
}

// Marks the end of each phase with an event carrying its index. `ends` must hold at least `count`
// entries, and the index must agree with the phase's id in the config list.
void PhaseEvents(Rv::AnimationClip& clip, const float* ends, int count) {
    for (int i = 0; i < count; ++i) clip.AddEvent({.time = ends[i], .functionName = "PhaseCompleted", .intParameter = i});
}

// Sound cues are stored as clip events, so they share one clock with the curves they accompany.
void Sound(Rv::AnimationClip& clip, float t, const char* name) {
    clip.AddEvent({.time = t, .functionName = "PlayOnMainAudiosource", .stringParameter = name});
}

// Builds the sky crane landing. Eight end times are needed, because the curves use e[0] to e[7]
// directly.
AnimationPhasesController& Perseverance(Rv::GameObject& parent, const Palette& p, const MarsLandingWorld& world) {
    Rv::GameObject& landing = Rv::GameObject::Create("PerseveranceLanding", &parent.GetTransform());
    LandingParts parts = Vehicle(landing, p, true);
    Capsule(*parts.rig, p);
    const auto& e = LandingTimeline::Perseverance;
    constexpr int n = static_cast<int>(std::size(LandingTimeline::Perseverance));

    // The aim: a landing site drifting on the ground, the rig's shadow spot walking after it.
    Rv::GameObject& site = Piece(Rv::PrimitiveType::Cylinder, "LandingSite", landing.GetTransform(), {0.25f, 0.01f, 0.0f},
                                 {0.5f, 0.005f, 0.5f}, p.marker);
    site.SetActive(false);
    Rv::GameObject& anchor = Piece(Rv::PrimitiveType::Cylinder, "AimAnchor", landing.GetTransform(), {0.0f, 0.01f, 0.0f},
                                   {0.25f, 0.01f, 0.25f}, p.chute);
    Rv::GameObject& focus = Piece(Rv::PrimitiveType::Sphere, "AimFocus", landing.GetTransform(), {0.0f, 0.05f, 0.0f},
                                  {0.1f, 0.1f, 0.1f}, p.rover);
    focus.SetActive(false);
    // Added to the list before Finish copies it, so the controller hides these two along with the
    // explosions.
    parts.hidden.emplace_back(&site);
    parts.hidden.emplace_back(&focus);

    // Rows are matched to end times by index: row i ends at e[i]. The loop below runs over the
    // timeline's length and indexes this table unchecked, so the table needs at least as many rows
    // as the timeline has entries.
    const std::vector<PhasePlan> plan = {
        {InteractionType::HORIZON_SETUP, PhasePlan::Fail::BurnUp, 25.0f, "entry_horizon"},
        {InteractionType::SWIPE_UP, PhasePlan::Fail::Fall, 10.0f, "parachute"},
        {InteractionType::TAP, PhasePlan::Fail::Fall, 10.0f, "heat_shield"},
        {InteractionType::FOCUS_ON_TRANSFORM, PhasePlan::Fail::Fall, 25.0f, "terrain_navigation"},
        {InteractionType::ENGINE_SETUP, PhasePlan::Fail::Fall, 25.0f, "powered_descent"},
        {InteractionType::TAP_AND_HOLD, PhasePlan::Fail::Sink, 12.0f, "sky_crane"},
        {InteractionType::TAP_AND_HOLD, PhasePlan::Fail::Sink, 15.0f, "fly_away"},
        {InteractionType::NONE, PhasePlan::Fail::Fall, -1.0f, ""},
    };
    std::vector<AnimationPhaseConfig> phases;
    for (int i = 0; i < n; ++i) {
        // Stays null for the final phase, which has no interaction.
        AnimationPhaseReferences* refs = nullptr;
        switch (plan[static_cast<size_t>(i)].type) {
            case InteractionType::FOCUS_ON_TRANSFORM: {
                auto& r = References<FocusOnTransformAnimationPhaseReferences>(landing, i, plan[static_cast<size_t>(i)].timeLimit);
                r._targetTransform = &site;
                r._animAnchor = &anchor;
                r._cameraFocusTransform = &focus;
                refs = &r;
                break;
            }
            case InteractionType::ENGINE_SETUP: {
                auto& r = References<EngineSetupPhaseReferences>(landing, i, plan[static_cast<size_t>(i)].timeLimit);
                r._lander = parts.lander;
                // Two steps that meet at 0.6: the second range begins where the first one ends.
                r._stepRanges = {{0.35f, 0.6f}, {0.6f, 0.85f}};
                refs = &r;
                break;
            }
            case InteractionType::TAP_AND_HOLD: {
                auto& r = References<TapAndHoldAnimationPhaseReferences>(landing, i, plan[static_cast<size_t>(i)].timeLimit);
                // Two phases share this interaction and are told apart by position: index 5 lowers
                // the rover and index 6 cuts the ropes. Reordering the table means changing this
                // test too.
                r._interactionBeginClipName = i == 5 ? "LandingSkyCrane" : "LandingRopesBreak";
                refs = &r;
                break;
            }
            case InteractionType::SWIPE_UP: {
                auto& r = References<SwipeAnimationPhaseReferences>(landing, i, plan[static_cast<size_t>(i)].timeLimit);
                r._helpHandFollowTransform = parts.rig;
                r._progressSpeedOverride = 4.0f;
                refs = &r;
                break;
            }
            case InteractionType::NONE: break;
            // The horizon and tap phases need nothing beyond the common fields, so they take the
            // plain references type.
            default: refs = &References(landing, i, plan[static_cast<size_t>(i)].timeLimit); break;
        }
        // Pushed in index order, so a config's id equals its position in the list.
        phases.push_back(Config(i, plan[static_cast<size_t>(i)], refs));
    }

    // Clamped, so the last pose is held after the clip ends instead of starting over.
    auto clip = std::make_shared<Rv::AnimationClip>(AnimationPhasesController::kPhasesAnimation, Rv::WrapMode::ClampForever);
    // The tilt of the entry is gone 1.2 seconds into phase 1, so that phase must last longer than
    // this to keep the key times increasing. From e[5] on the rig hovers at a fixed height, and
    // the rover, cables and stage move by their own curves.
    AddRigCurves(*clip, {{0.0f, -2.4f, 4.2f, 35.0f}, {e[0], -1.6f, 3.4f, 35.0f}, {e[0] + 1.2f, -1.3f, 3.1f, 0.0f},
                         {e[1], -0.9f, 2.6f, 0.0f}, {e[2], -0.5f, 2.0f, 0.0f}, {e[3], -0.2f, 1.5f, 0.0f},
                         {e[4], 0.0f, 1.05f, 0.0f}, {e[5], 0.0f, 0.75f, 0.0f}, {e[6], 0.0f, 0.75f, 0.0f},
                         {e[7], 0.0f, 0.75f, 0.0f}});
    // The capsule's pieces go in turn: parachute out after the swipe, heat shield after the tap,
    // parachute and back shell cut away for the powered descent.
    Shown(*clip, "Rig/Parachute", e[1] + 0.1f, e[3] + 1.0f, e[7]);
    Shown(*clip, "Rig/HeatShield", 0.0f, e[2] + 1.2f, e[7]);
    // The shield drops away over the same 1.2 seconds after which it is hidden, so it disappears
    // just as the movement ends. Change both times together.
    clip->SetCurve("Rig/HeatShield", "localPosition.y", Curve::Linear(e[2], -0.12f, e[2] + 1.2f, -1.5f));
    Shown(*clip, "Rig/Backshell", 0.0f, e[3] + 1.0f, e[7]);
    // The sky crane lowers the rover on its cables, the cables are cut and the stage flies off.
    clip->SetCurve("Rig/Lander/Rover", "localPosition.y", Curve::EaseInOut(e[5], 0.0f, e[5] + 1.6f, -0.68f));
    // The length grows to 0.34 while the centre moves down by 0.34. For a cylinder primitive two
    // units tall this holds the upper end at 0 and brings the lower end to -0.68, exactly where
    // the rover's curve ends. All of them start at e[5] and last 1.6 seconds, so the cables keep
    // reaching the rover.
    clip->SetCurve("Rig/Lander/Cable0", "localScale.y", Curve::EaseInOut(e[5], 0.001f, e[5] + 1.6f, 0.34f));
    clip->SetCurve("Rig/Lander/Cable0", "localPosition.y", Curve::EaseInOut(e[5], 0.0f, e[5] + 1.6f, -0.34f));
    clip->SetCurve("Rig/Lander/Cable1", "localScale.y", Curve::EaseInOut(e[5], 0.001f, e[5] + 1.6f, 0.34f));
    clip->SetCurve("Rig/Lander/Cable1", "localPosition.y", Curve::EaseInOut(e[5], 0.0f, e[5] + 1.6f, -0.34f));
    // The cables stay visible for 0.2 seconds after the hold phase ends, then vanish just after
    // the ropes sound at 0.1 seconds.
    Shown(*clip, "Rig/Lander/Cable0", 0.0f, e[6] + 0.2f, e[7]);
    Shown(*clip, "Rig/Lander/Cable1", 0.0f, e[6] + 0.2f, e[7]);
    // Starts from the 0.12 height given to the stage in Vehicle, so it leaves without a jump.
    clip->SetCurve("Rig/Lander/DescentStage", "localPosition.y", Curve::EaseInOut(e[6], 0.12f, e[6] + 2.0f, 3.5f));
    clip->SetCurve("Rig/Lander/DescentStage", "localPosition.x", Curve::EaseInOut(e[6], 0.0f, e[6] + 2.0f, 2.5f));
    // The property name works through the registration in BuildMarsLandingWorld. The rate fades to
    // zero at e[1], the same moment the plasma object is switched off.
    clip->SetCurve("Rig/Lander", "MarsLander._atmosphereBlastParticleRate", Curve({{0.0f, 1.0f}, {e[0], 0.6f}, {e[1], 0.0f}}));
    clip->SetCurve("Rig/EntryPlasma", "active", Curve({{0.0f, 1.0f, 0.0f, INFINITY}, {e[1], 0.0f, INFINITY, 0.0f}}));
    // The ground comes to a halt at e[5], just as the sky crane starts to lower the rover.
    clip->SetCurve("", "AnimationPhasesController._surfaceSpeed",
                   Curve({{0.0f, 1.0f}, {e[1], 0.6f}, {e[3], 0.3f}, {e[5], 0.0f}}));
    clip->SetCurve("", "AnimationPhasesController._surfaceScale",
                   Curve({{0.0f, 3.0f}, {e[1], 2.2f}, {e[3], 1.4f}, {e[5], 1.0f}}));
    PhaseEvents(*clip, e, n);
    Sound(*clip, e[1] + 0.1f, "LandingParachute");
    Sound(*clip, e[2] + 0.1f, "LandingHeatShield");
    clip->AddEvent({.time = e[3] + 1.0f, .functionName = "FadeOutLanderAudio"});
    Sound(*clip, e[6] + 0.1f, "LandingRopesBreak");
    // The touchdown sound and the unpacking come shortly before e[7], so they run ahead of the
    // last PhaseCompleted event.
    Sound(*clip, e[7] - 0.2f, "LandingTouchdown");
    clip->AddEvent({.time = e[7] - 0.1f, .functionName = "PlayPerseveranceUnpack"});
    return Finish(parts, RoverType::PERSEVERANCE, std::move(phases), std::move(clip), world);
}

// Builds the airbag landing. It shares the vehicle and capsule with the other one, but has no
// cables, and it ends with two phases that need no input: the bounces and the unpacking.
AnimationPhasesController& Opportunity(Rv::GameObject& parent, const Palette& p, const MarsLandingWorld& world) {
    Rv::GameObject& landing = Rv::GameObject::Create("OpportunityLanding", &parent.GetTransform());
    LandingParts parts = Vehicle(landing, p, false);
    Capsule(*parts.rig, p);
    Rv::GameObject& bags = Rv::GameObject::Create("Airbags", &parts.rig->GetTransform());
    // Six bags in a ring, 1.047 radians or about 60 degrees apart. Neighbouring centres are as far
    // apart as the radius, 0.22, which is less than the bag size of 0.32, so the bags overlap and
    // leave no gaps. Bag 1, for example, sits near (0.11, 0, 0.19).
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 1.047f;
        Piece(Rv::PrimitiveType::Sphere, Rv::Str("Airbag", i), bags.GetTransform(), {0.22f * std::cos(a), 0.0f, 0.22f * std::sin(a)},
              {0.32f, 0.32f, 0.32f}, p.airbag);
    }
    Rv::GameObject& cutCollider = Rv::GameObject::Create("BridleCut", &parts.rig->GetTransform());
    cutCollider.AddComponent<Rv::BoxCollider>([](Rv::BoxCollider& b) { b.size = {0.8f, 0.8f, 0.8f}; });
    auto* bridle = cutCollider.AddComponent<ColliderEventsBroadcaster>();
    (void)bridle;  // swipes anywhere count: the help hand shows the way

    const auto& e = LandingTimeline::Opportunity;
    constexpr int n = static_cast<int>(std::size(LandingTimeline::Opportunity));
    // As in the other landing, row i ends at e[i] and the table must cover the whole timeline.
    const std::vector<PhasePlan> plan = {
        {InteractionType::SWIPE_DOWN, PhasePlan::Fail::BurnUp, 10.0f, "entry"},
        {InteractionType::SWIPE_UP, PhasePlan::Fail::Fall, 10.0f, "parachute"},
        {InteractionType::TAP, PhasePlan::Fail::Fall, 10.0f, "heat_shield"},
        {InteractionType::POWER_UP, PhasePlan::Fail::Fall, 12.0f, "airbags"},
        {InteractionType::ENGINE_SETUP, PhasePlan::Fail::Fall, 20.0f, "retro_rockets"},
        {InteractionType::SWIPE_LEFT, PhasePlan::Fail::Fall, 10.0f, "bridle_cut"},
        {InteractionType::NONE, PhasePlan::Fail::Fall, -1.0f, ""},
        {InteractionType::NONE, PhasePlan::Fail::Fall, -1.0f, ""},
    };
    std::vector<AnimationPhaseConfig> phases;
    for (int i = 0; i < n; ++i) {
        AnimationPhaseReferences* refs = nullptr;
        const PhasePlan& step = plan[static_cast<size_t>(i)];
        if (IsSwipe(step.type)) {
            auto& r = References<SwipeAnimationPhaseReferences>(landing, i, step.timeLimit);
            r._helpHandFollowTransform = parts.rig;
            r._progressSpeedOverride = 4.0f;
            refs = &r;
        } else if (step.type == InteractionType::ENGINE_SETUP || step.type == InteractionType::POWER_UP) {
            // The airbag power-up uses the same references type as the engine phase, and both have
            // one step, from 0.4 to 0.7.
            auto& r = References<EngineSetupPhaseReferences>(landing, i, step.timeLimit);
            r._lander = parts.lander;
            r._stepRanges = {{0.4f, 0.7f}};
            refs = &r;
        } else if (step.type != InteractionType::NONE) {
            refs = &References(landing, i, step.timeLimit);
        }
        phases.push_back(Config(i, step, refs));
    }

    auto clip = std::make_shared<Rv::AnimationClip>(AnimationPhasesController::kPhasesAnimation, Rv::WrapMode::ClampForever);
    // Down on the parachute, the bridle cut high above the ground, then bounces that die away and
    // a roll to a stop.
    const float b = e[5] + 0.2f;
    // The bounces touch down at height 0.3, and their peaks fall from 0.9 to 0.55 and 0.4. The
    // tilt adds up to 360 degrees, one full turn, so the rover ends upright. The last bounce key
    // lies 3.8 seconds after e[5], so e[6] must come later than that or the key times stop
    // increasing.
    AddRigCurves(*clip, {{0.0f, -2.4f, 4.2f, 30.0f}, {e[0], -1.8f, 3.6f, 30.0f}, {e[0] + 1.0f, -1.6f, 3.3f, 0.0f},
                         {e[1], -1.2f, 2.8f, 0.0f}, {e[2], -0.9f, 2.3f, 0.0f}, {e[3], -0.7f, 1.9f, 0.0f},
                         {e[4], -0.6f, 1.6f, 0.0f}, {e[5], -0.5f, 1.4f, 0.0f}, {b + 0.6f, -0.3f, 0.3f, 40.0f},
                         {b + 1.3f, -0.1f, 0.9f, 120.0f}, {b + 2.0f, 0.05f, 0.3f, 200.0f}, {b + 2.6f, 0.15f, 0.55f, 260.0f},
                         {b + 3.2f, 0.25f, 0.3f, 320.0f}, {b + 3.6f, 0.3f, 0.4f, 350.0f}, {e[6], 0.35f, 0.3f, 360.0f},
                         {e[7], 0.35f, 0.3f, 360.0f}});
    // Parachute, back shell and descent stage all disappear 0.1 seconds after the bridle cut,
    // leaving the bags around the rover for the fall.
    Shown(*clip, "Rig/Parachute", e[1] + 0.1f, e[5] + 0.1f, e[7]);
    Shown(*clip, "Rig/HeatShield", 0.0f, e[2] + 1.2f, e[7]);
    clip->SetCurve("Rig/HeatShield", "localPosition.y", Curve::Linear(e[2], -0.12f, e[2] + 1.2f, -1.5f));
    Shown(*clip, "Rig/Backshell", 0.0f, e[5] + 0.1f, e[7]);
    // The bags come into view 0.1 seconds after they begin to grow and are hidden at e[6] + 0.5,
    // just before the rover starts to roll out at e[6] + 0.6.
    Shown(*clip, "Rig/Airbags", e[3] + 0.1f, e[6] + 0.5f, e[7]);
    // Each axis needs a curve of its own; equal values on all three make the ring swell evenly
    // from a tenth of its size.
    clip->SetCurve("Rig/Airbags", "localScale.x", Curve::EaseInOut(e[3], 0.1f, e[3] + 0.8f, 1.0f));
    clip->SetCurve("Rig/Airbags", "localScale.y", Curve::EaseInOut(e[3], 0.1f, e[3] + 0.8f, 1.0f));
    clip->SetCurve("Rig/Airbags", "localScale.z", Curve::EaseInOut(e[3], 0.1f, e[3] + 0.8f, 1.0f));
    Shown(*clip, "Rig/Lander/DescentStage", 0.0f, e[5] + 0.1f, e[7]);
    // Unpacked: the rover rolls off the opened lander.
    clip->SetCurve("Rig/Lander/Rover", "localPosition.x", Curve::EaseInOut(e[6] + 0.6f, 0.0f, e[7] - 0.2f, 0.55f));
    clip->SetCurve("Rig/EntryPlasma", "active", Curve({{0.0f, 1.0f, 0.0f, INFINITY}, {e[1], 0.0f, INFINITY, 0.0f}}));
    // Here the ground keeps moving through the bounces and stops at e[6], when the roll itself has
    // ended.
    clip->SetCurve("", "AnimationPhasesController._surfaceSpeed",
                   Curve({{0.0f, 1.0f}, {e[1], 0.6f}, {e[4], 0.3f}, {e[6], 0.0f}}));
    clip->SetCurve("", "AnimationPhasesController._surfaceScale",
                   Curve({{0.0f, 3.0f}, {e[1], 2.2f}, {e[4], 1.4f}, {e[6], 1.0f}}));
    PhaseEvents(*clip, e, n);
    Sound(*clip, e[1] + 0.1f, "LandingParachute");
    Sound(*clip, e[2] + 0.1f, "LandingHeatShield");
    Sound(*clip, e[5] + 0.1f, "LandingDrop");
    // The first three times are the rig keys at the lowest height, so the sound falls on the
    // contact; the last comes just before the roll stops. If the bounce keys move, these must move
    // too.
    for (float t : {b + 0.6f, b + 2.0f, b + 3.2f, e[6] - 0.1f}) clip->AddEvent({.time = t, .functionName = "PlayOpportunityBounce"});
    clip->AddEvent({.time = e[6] + 0.5f, .functionName = "PlayOpportunityUnpack"});
    return Finish(parts, RoverType::OPPORTUNITY, std::move(phases), std::move(clip), world);
}

}  // namespace

// Builds everything under `root` and returns the struct that points to the two controllers, the
// terrain and the surface. Animated properties are registered first, so the names used in the
// curves are known before any clip is made.
MarsLandingWorld BuildMarsLandingWorld(Rv::GameObject& root) {
    AnimationPhasesController::RegisterAnimatedProperties();
    // The two strings joined by a dot are the property name that the Perseverance clip uses;
    // renaming one side alone breaks the link.
    Rv::AnimatedProperty::RegisterField<MarsLander>("MarsLander", "_atmosphereBlastParticleRate",
                                                    [](MarsLander& l, float v) { l._atmosphereBlastParticleRate = v; });
    // The scope lasts until the function returns, so both landings are built inside it as well as
    // the ground.
    Rv::Runtime::BuildScope scope;
    const Palette p;
    MarsLandingWorld world;

    Rv::GameObject& terrainObject = Rv::GameObject::Create("ScrollingTerrain", &root.GetTransform());
    terrainObject.GetTransform().SetLocalPosition({0.0f, -0.12f, 0.0f});
    terrainObject.GetTransform().SetLocalScale({1.6f, 1.0f, 1.6f});
    world.terrain = terrainObject.AddComponent<ScrollingTerrain>([](ScrollingTerrain& t) {
        // The mask has only the bit of the ground layer, the one Chunk gives to its slabs.
        t._heigthMask = 1 << kMarsGroundLayer;
        // The same size is passed to the detail heightmap below; keep the two equal.
        t._heightmapSize = 128;
        t._detailHeightmap = ScrollingTerrain::MakeDetailHeightmap(128, 5u);
    });

    Rv::GameObject& surfaceObject = Rv::GameObject::Create("MarsSurface", &root.GetTransform());
    Rv::GameObject& anchor = Rv::GameObject::Create("Chunks", &surfaceObject.GetTransform());
    // The chunks are centred at 6 and 0 and each is 6 wide, so they meet at x = 3 without a gap.
    // Different seeds give them different rocks.
    Rv::GameObject& chunk1 = Chunk("Chunk1", anchor.GetTransform(), kChunkWidth, p, 3u);
    Rv::GameObject& chunk2 = Chunk("Chunk2", anchor.GetTransform(), 0.0f, p, 11u);
    world.surface = surfaceObject.AddComponent<MarsSurfaceScroller>([&](MarsSurfaceScroller& s) {
        s._chunksAnchor = &anchor;
        s._chunk1 = &chunk1;
        s._chunk2 = &chunk2;
    });

    // The landings come last because Finish reads the surface and terrain from `world`, and both
    // are filled in only by the steps above.
    world.perseverance = &Perseverance(root, p, world);
    world.opportunity = &Opportunity(root, p, world);
    return world;
}

}  // namespace Tenvar
