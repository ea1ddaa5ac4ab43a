/*
 * Assembles the overview's scene from primitive shapes: three drivable rovers, optionally a
 * helicopter, a patch of Mars ground and a default camera pose, returned together as a
 * RoversOverviewWorld. The rovers share one builder, steered by a RoverLook whose scale multiplies
 * their sizes and offsets and whose flags choose their parts. Within it the parts come first, then
 * movement, animation and hotspots, and finally the controller that refers to them. Hotspot poses
 * and animation paths repeat the parts' coordinates and names, so a part that is moved or renamed
 * has to be changed in those tables too.
 */
#include "experiences/rovers_overview/RoversOverviewWorld.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "experiences/mars_exploration/ExplorerTypes.h"
#include "experiences/mars_exploration/HelicopterController.h"
#include "experiences/mars_exploration/RoverCameraDevice.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/mars_exploration/RoverMovement.h"
#include "experiences/mars_exploration/RoverParts.h"
#include "experiences/mars_exploration/ScienceParts.h"
#include "experiences/model_scenes/ModelShapes.h"
#include "experiences/rovers_overview/RoverSpots.h"
#include "ui/highlight/MaterialHighlight.h"

namespace Tenvar {
namespace {

using V3 = glm::vec3;
using Shapes::Colour;

// The position is relative to the parent and the rotation is left alone, so callers that need a
// turn set it afterwards.
Rv::GameObject& Node(const std::string& name, Rv::GameObject& parent, V3 position = V3(0.0f)) {
    Rv::GameObject& go = Rv::GameObject::Create(name, &parent.GetTransform());
    go.GetTransform().SetLocalPosition(position);
    return go;
}

/// A shape that is only seen: its collider would stop the wheels' rays and the helicopter's.
Rv::GameObject& Piece(Rv::PrimitiveType type, const std::string& name, Rv::GameObject& parent, V3 position, V3 scale,
                      const std::shared_ptr<Rv::Material>& material, V3 euler = V3(0.0f)) {
    // What has to be hit gets an explicit collider elsewhere: a box on each rover's root, a sphere
    // on the helicopter's and a box under the ground.
    Rv::GameObject& go = Shapes::Piece(type, name, parent, position, scale, material, euler);
    if (auto* collider = go.GetComponent<Rv::Collider>()) Rv::DestroyImmediate(*collider);
    return go;
}

// The colours are made when BuildRoversOverviewWorld creates its one Palette, and the builders
// take it by const reference. Rovers, helicopter and ground therefore draw on the same shared
// pointers instead of making a material per piece.
struct Palette {
    std::shared_ptr<Rv::Material> ground = Colour("RoversGround", {0.62f, 0.32f, 0.19f, 1.0f});
    std::shared_ptr<Rv::Material> rock = Colour("RoversRock", {0.4f, 0.21f, 0.14f, 1.0f});
    std::shared_ptr<Rv::Material> white = Colour("RoverWhite", {0.93f, 0.93f, 0.95f, 1.0f});
    std::shared_ptr<Rv::Material> grey = Colour("RoverGrey", {0.62f, 0.62f, 0.66f, 1.0f});
    std::shared_ptr<Rv::Material> gold = Colour("RoverGold", {0.86f, 0.66f, 0.3f, 1.0f});
    std::shared_ptr<Rv::Material> tyre = Colour("RoverTyre", {0.24f, 0.24f, 0.26f, 1.0f});
    std::shared_ptr<Rv::Material> metal = Colour("RoverMetalPart", {0.5f, 0.52f, 0.56f, 1.0f});
    std::shared_ptr<Rv::Material> solar = Colour("RoverSolar", {0.1f, 0.16f, 0.38f, 1.0f});
    std::shared_ptr<Rv::Material> dark = Colour("RoverDark", {0.12f, 0.12f, 0.14f, 1.0f});
    std::shared_ptr<Rv::Material> glow = Colour("RoverHotspotGlow", {0.3f, 1.0f, 0.45f, 0.45f});
};

/// One of the three rovers: its size (times Perseverance's) and what it carries.
struct RoverLook {
    const char* name;
    RoverType type;
    // Perseverance has 1, Opportunity 1.6 / 3 = 0.533 and Sojourner 0.65 / 3 = 0.217. Lengths take
    // it once, while mass and torques in BuildRover take higher powers.
    float s;
    bool mastHead;      ///< Perseverance's turning mast head with its cameras and laser
    bool mast;          ///< a camera mast
    bool arm;           ///< the robotic arm at the front
    bool powerUnit;     ///< the nuclear battery at the back
    bool wings;         ///< solar wings either side
    bool topPanel;      ///< a solar panel for a roof
};

/// A hotspot's camera pose, in the rover's own space and size: the point looked at, the view's
/// pitch and heading (0: from behind), how far away (the rig's scale).
struct Pose {
    // Given for a rover of scale 1; AddSpots multiplies it, and the distance, by the rover's own
    // scale.
    V3 at;
    float pitch, heading, distance;
};

// Filled by position, so the order of the fields matters to the tables in HotspotsOf. Entries that
// stop early keep the defaults, such as the "Idle" clip, which names the resting pose again after
// "SampleCollection".
struct Hotspot {
    Pose pose;
    const char* part;  ///< the glow's name; nullptr: nothing pulses
    V3 glowAt{0.0f}, glowSize{0.0f};
    const char* animation = "Idle";
};

// A clip's name is also the name of its trigger, of its state and of the condition that leads
// there from any state, so a Hotspot's animation must match one of these names exactly. Curve
// paths are relative to the rover's root, where the Animator sits, and follow the node names given
// in BuildRover.
std::shared_ptr<Rv::AnimatorController> PerseveranceMachine() {
    auto idle = std::make_shared<Rv::AnimationClip>("Idle", Rv::WrapMode::Loop);
    // Idle holds at 0 the same two angles that the sample clip moves, so going back to it undoes
    // the turn of the arm and the head. Without these curves nothing in Idle would write to them.
    idle->SetCurve("RoverArm", "localEulerAngles.y", Rv::AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
    idle->SetCurve("RoverMast/RoverMastHead", "localEulerAngles.x", Rv::AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
    // Sample collection: the arm swings out in front and the mast head looks down at it.
    auto sample = std::make_shared<Rv::AnimationClip>("SampleCollection", Rv::WrapMode::ClampForever);
    // The arm takes 2.5 seconds to reach -80 degrees, while the head is done after 2 at 35.
    // ClampForever then holds both end values instead of starting over.
    sample->SetCurve("RoverArm", "localEulerAngles.y", Rv::AnimationCurve::EaseInOut(0.0f, 0.0f, 2.5f, -80.0f));
    sample->SetCurve("RoverMast/RoverMastHead", "localEulerAngles.x", Rv::AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 35.0f));
    auto machine = std::make_shared<Rv::AnimatorController>("Perseverance");
    Rv::AnimatorControllerLayer layer;
    for (const auto& clip : {idle, sample}) {
        machine->parameters.push_back({.name = clip->name, .type = Rv::AnimatorControllerParameterType::Trigger});
        layer.states.push_back({.name = clip->name, .motion = clip});
        layer.anyStateTransitions.push_back(
            {.destination = clip->name, .conditions = {{.mode = Rv::AnimatorConditionMode::If, .parameter = clip->name}}});
    }
    machine->layers.push_back(std::move(layer));
    return machine;
}

// The list order becomes the order of the rover's spots, and the lengths 6, 4 and 3 have to agree
// with kRoverHotspotCounts. The first entry of each list looks at the rover as a whole and has no
// glow. Coordinates are for scale 1 and copy those in BuildRover: Perseverance's mast stands at
// height 0.24 with its head 0.2 above that, hence 0.44. Other types get an empty list.
std::vector<Hotspot> HotspotsOf(RoverType type) {
    switch (type) {
        case RoverType::PERSEVERANCE:
            return {
                {{{0.0f, 0.16f, 0.0f}, 22.0f, 145.0f, 1.0f}, nullptr},
                {{{0.08f, 0.44f, 0.15f}, 12.0f, 205.0f, 0.4f}, "GlowMast", {0.08f, 0.44f, 0.15f}, {0.11f, 0.08f, 0.09f}},
                {{{0.0f, 0.14f, 0.32f}, 25.0f, 150.0f, 0.55f}, "GlowArm", {0.0f, 0.14f, 0.33f}, {0.26f, 0.08f, 0.12f},
                 "SampleCollection"},
                {{{0.15f, 0.16f, 0.05f}, 15.0f, 245.0f, 0.45f}, "GlowSamples", {0.15f, 0.16f, 0.05f}, {0.04f, 0.07f, 0.16f}},
                {{{0.0f, 0.2f, -0.25f}, 22.0f, 25.0f, 0.45f}, "GlowPower", {0.0f, 0.2f, -0.25f}, {0.16f, 0.13f, 0.13f}},
                {{{0.2f, 0.02f, 0.0f}, 10.0f, 270.0f, 0.6f}, "GlowWheels", {0.2f, 0.0f, 0.0f}, {0.05f, 0.16f, 0.5f}},
            };
        case RoverType::OPPORTUNITY:
            return {
                {{{0.0f, 0.16f, 0.0f}, 25.0f, 145.0f, 1.25f}, nullptr},
                {{{0.0f, 0.24f, -0.02f}, 50.0f, 160.0f, 1.1f}, "GlowWings", {0.0f, 0.25f, -0.02f}, {0.8f, 0.03f, 0.5f}},
                {{{0.06f, 0.44f, 0.15f}, 12.0f, 205.0f, 0.45f}, "GlowMast", {0.06f, 0.44f, 0.15f}, {0.11f, 0.08f, 0.09f}},
                {{{0.0f, 0.1f, 0.3f}, 20.0f, 160.0f, 0.5f}, "GlowTool", {0.0f, 0.1f, 0.31f}, {0.1f, 0.1f, 0.1f}},
            };
        case RoverType::SOJOURNER:
            return {
                {{{0.0f, 0.12f, 0.0f}, 28.0f, 145.0f, 1.1f}, nullptr},
                {{{0.0f, 0.25f, 0.0f}, 55.0f, 160.0f, 0.9f}, "GlowPanel", {0.0f, 0.26f, 0.0f}, {0.4f, 0.03f, 0.5f}},
                {{{0.0f, 0.15f, -0.26f}, 18.0f, 25.0f, 0.55f}, "GlowSpectrometer", {0.0f, 0.15f, -0.27f}, {0.1f, 0.1f, 0.08f}},
            };
        default: return {};
    }
}

/// The rover's hotspots: a camera pose each under the rover, and a glow box round the part that
/// pulses while its hotspot is shown (hidden otherwise).
RoverSpots& AddSpots(Rv::GameObject& root, const RoverLook& look, const Palette& p) {
    std::vector<RoverSpot> spots;
    int index = 0;
    for (const Hotspot& h : HotspotsOf(look.type)) {
        // As a child of the rover's root the pose travels and turns with the rover.
        Rv::GameObject& pose = Node(Rv::Str(look.name, "View", index++), root, h.pose.at * look.s);
        pose.GetTransform().SetLocalRotation(Rv::Euler(h.pose.pitch, h.pose.heading, 0.0f));
        // The scale carries the camera distance, not a size: Sojourner's first spot gets 1.1 x
        // 0.217 = 0.238. Nothing is parented under the pose, so no shape is distorted by it.
        pose.GetTransform().SetLocalScale(V3(h.pose.distance * look.s));
        RoverSpot spot;
        spot.targetTransform = TransformRef(&pose.GetTransform());
        spot.animationName = h.animation;
        if (h.part) {
            Rv::GameObject& glow = Piece(Rv::PrimitiveType::Cube, Rv::Str(look.name, h.part), root, h.glowAt * look.s, h.glowSize * look.s, p.glow);
            // The highlight is given the glow box's renderer alone, so the rover's real parts are
            // not in its list. A hotspot without a part keeps an empty reference here.
            spot.partHighlight = glow.AddComponent<MaterialHighlight>([&](MaterialHighlight& m) {
                m._renderers = {Rv::Ref<Rv::Renderer>(glow.GetComponent<Rv::Renderer>())};
            });
        }
        spots.push_back(std::move(spot));
    }
    return *root.AddComponent<RoverSpots>([&](RoverSpots& s) { s._spots = std::move(spots); });
}

// Lengths are written for scale 1 and multiplied by s, so a proportion changed here changes on the
// three rovers alike. The physics body and the scripts sit on the root; wheels, body and equipment
// are its children and move with it.
RoverController& BuildRover(Rv::GameObject& stage, const RoverLook& look, V3 position, float yaw, const Palette& p) {
    const float s = look.s;
    Rv::GameObject& root = Node(look.name, stage, position);
    root.GetTransform().SetLocalRotation(Rv::Euler(0.0f, yaw, 0.0f));
    root.SetTag("Rover");
    auto* body = root.AddComponent<Rv::Rigidbody>([s](Rv::Rigidbody& b) {
        // Mass follows the square of the scale, with a floor of 2: Perseverance gets 20,
        // Opportunity 20 x 0.284 = 5.7, and Sojourner's 0.94 is raised to 2.
        b.SetMass(std::max(2.0f, 20.0f * s * s));
        b.SetDrag(3.0f);
        b.SetAngularDrag(5.0f);
        // Lies below the wheel mounts at height 0 and under the body's box, which spans 0.06 to
        // 0.2 times s, so the rover resists tipping over.
        b.SetCenterOfMass({0.0f, -0.02f * s, 0.0f});
    });
    root.AddComponent<Rv::BoxCollider>([s](Rv::BoxCollider& c) {
        c.center = V3(0.0f, 0.13f, 0.0f) * s;
        c.size = V3(0.32f, 0.14f, 0.46f) * s;
    });

    // Six wheels: left front, middle, rear, then the right ones.
    const float wx = 0.2f * s, wz = 0.18f * s, radius = 0.065f * s;
    // An index stands for the same wheel throughout: colliders, graphics and knuckles are filled
    // in one loop and handed to RoverMovement as parallel lists. Left is negative x and front is
    // positive z.
    const V3 mounts[6] = {{-wx, 0.0f, wz}, {-wx, 0.0f, 0.0f}, {-wx, 0.0f, -wz}, {wx, 0.0f, wz}, {wx, 0.0f, 0.0f}, {wx, 0.0f, -wz}};
    std::vector<Rv::Ref<Rv::WheelCollider>> wheels;
    std::vector<Rv::Ref<Rv::Transform>> graphics, knuckles;
    for (int i = 0; i < 6; ++i) {
        Rv::GameObject& w = Node(Rv::Str("Wheel", i), root, mounts[i]);
        wheels.emplace_back(w.AddComponent<Rv::WheelCollider>([&](Rv::WheelCollider& c) {
            c.radius = radius;
            c.suspensionDistance = 0.06f * s;
            c.suspensionSpring = {.spring = 35000.0f, .damper = 60.0f, .targetPosition = 0.5f};
            c.forwardFriction.stiffness = 10.0f;
            c.sidewaysFriction.stiffness = 10.0f;
        }));
        // The visible wheel hangs on a pivot beside the collider's object, not under it, so the
        // pivot can turn and shift without moving the collider. The 90 degree roll lays the
        // upright cylinder along the axle.
        Rv::GameObject& pivot = Node(Rv::Str("WheelPivot", i), root, mounts[i]);
        Piece(Rv::PrimitiveType::Cylinder, Rv::Str("WheelTyre", i), pivot, V3(0.0f), V3(2 * radius, 0.028f * s, 2 * radius), p.tyre,
              {0.0f, 0.0f, 90.0f});
        Piece(Rv::PrimitiveType::Cube, Rv::Str("WheelHub", i), pivot, V3(0.0f), V3(0.06f, 0.03f, 0.03f) * s, p.metal);
        graphics.push_back(TransformRef(&pivot.GetTransform()));
        // An empty reference per wheel keeps this list as long as the other two.
        knuckles.emplace_back();
    }
    for (int side = 0; side < 2; ++side)
        Piece(Rv::PrimitiveType::Cube, side == 0 ? "RockerLeft" : "RockerRight", root, V3(side == 0 ? -0.16f : 0.16f, 0.08f, 0.0f) * s,
              V3(0.025f, 0.025f, 0.42f) * s, p.metal);

    // The body: deck and warm box; the parts each rover carries.
    Piece(Rv::PrimitiveType::Cube, "RoverDeck", root, V3(0.0f, 0.14f, 0.0f) * s, V3(0.3f, 0.04f, 0.46f) * s, p.grey);
    Piece(Rv::PrimitiveType::Cube, "RoverBodyBox", root, V3(0.0f, 0.2f, -0.03f) * s, V3(0.26f, 0.09f, 0.3f) * s,
          look.topPanel ? p.gold : p.white);
    // Stays null for a rover with a plain mast or none, and the controller then gets an empty
    // camera reference. Perseverance sets mastHead but not mast, so the condition below accepts
    // either flag.
    RoverCameraDevice* mastHead = nullptr;
    if (look.mast || look.mastHead) {
        Rv::GameObject& mast = Node("RoverMast", root, V3(0.08f, 0.24f, 0.15f) * s);
        Piece(Rv::PrimitiveType::Cylinder, "RoverMastPole", mast, V3(0.0f, 0.09f, 0.0f) * s, V3(0.025f, 0.09f, 0.025f) * s, p.white);
        Rv::GameObject& head = Node("RoverMastHead", mast, V3(0.0f, 0.2f, 0.0f) * s);
        Piece(Rv::PrimitiveType::Cube, "RoverMastHeadBox", head, V3(0.0f), V3(0.08f, 0.045f, 0.05f) * s, p.white);
        Piece(Rv::PrimitiveType::Cube, "RoverMastEyes", head, V3(0.0f, 0.0f, 0.027f) * s, V3(0.06f, 0.02f, 0.005f) * s, p.dark);
        // The shift turns the layer's number into a mask with that single bit set, so the mast
        // head is given the ground layer and no other.
        if (look.mastHead) mastHead = &AddRoverMastHead(mast, head, 1 << RoversOverviewWorld::kGroundLayer);
    }
    if (look.arm) {
        // The node is the arm's shoulder: the boom, 0.22 long and centred at -0.11, runs from it
        // to the turret at -0.22. Turning the node, as the sample clip does, swings boom and
        // turret together.
        Rv::GameObject& arm = Node("RoverArm", root, V3(0.12f, 0.14f, 0.24f) * s);
        Piece(Rv::PrimitiveType::Cube, "RoverArmBoom", arm, V3(-0.11f, 0.0f, 0.03f) * s, V3(0.22f, 0.02f, 0.02f) * s, p.white);
        Piece(Rv::PrimitiveType::Cube, "RoverArmTurret", arm, V3(-0.22f, -0.02f, 0.03f) * s, V3(0.05f, 0.06f, 0.05f) * s, p.metal);
    }
    if (look.powerUnit)
        Piece(Rv::PrimitiveType::Cylinder, "RoverPowerUnit", root, V3(0.0f, 0.2f, -0.24f) * s, V3(0.07f, 0.05f, 0.07f) * s, p.metal,
              {60.0f, 0.0f, 0.0f});
    if (look.type == RoverType::PERSEVERANCE)
        for (int i = 0; i < 3; ++i)
            Piece(Rv::PrimitiveType::Cylinder, Rv::Str("RoverSampleTube", i), root, V3(0.14f, 0.15f, 0.0f + 0.04f * static_cast<float>(i)) * s,
                  V3(0.012f, 0.03f, 0.012f) * s, p.metal, {90.0f, 0.0f, 0.0f});
    // Side 0 is the middle panel, 0.3 wide and set back to -0.12; the outer two are 0.24 wide and
    // centred 0.26 to either side.
    if (look.wings)
        for (int side = -1; side <= 1; ++side)
            Piece(Rv::PrimitiveType::Cube, Rv::Str("RoverSolarWing", side + 1), root,
                  V3(0.26f * static_cast<float>(side), 0.255f, side == 0 ? -0.12f : -0.02f) * s,
                  V3(side == 0 ? 0.3f : 0.24f, 0.01f, side == 0 ? 0.2f : 0.4f) * s, p.solar);
    if (look.topPanel) {
        Piece(Rv::PrimitiveType::Cube, "RoverTopPanel", root, V3(0.0f, 0.252f, 0.0f) * s, V3(0.36f, 0.012f, 0.46f) * s, p.solar);
        Piece(Rv::PrimitiveType::Cylinder, "RoverAntennaRod", root, V3(0.1f, 0.3f, -0.15f) * s, V3(0.008f, 0.1f, 0.008f) * s, p.dark);
        Piece(Rv::PrimitiveType::Cube, "RoverSpectrometer", root, V3(0.0f, 0.15f, -0.26f) * s, V3(0.06f, 0.06f, 0.04f) * s, p.metal);
    }
    if (look.type == RoverType::OPPORTUNITY)
        Piece(Rv::PrimitiveType::Cylinder, "RoverAbrasionTool", root, V3(0.0f, 0.1f, 0.3f) * s, V3(0.05f, 0.03f, 0.05f) * s, p.metal,
              {90.0f, 0.0f, 0.0f});

    auto* movement = root.AddComponent<RoverMovement>([&](RoverMovement& m) {
        m._rigidbody = body;
        m.wheelColliders = wheels;
        m.wheelGraphics = graphics;
        m.rotationSuspGraphics = knuckles;
        // Pushes that give every rover the same pace for its size: mass goes with s², the wheel's
        // lever with s.
        m._maxMotorTorque = 1.0f * s * s * s;
        // Opportunity's motor torque is 0.152, which at a wheel radius of 0.0347 pushes with 4.4;
        // over its mass of 5.7 that gives 0.77. Perseverance gets the same from 1 / 0.065 / 20.
        // Changing the mass or the wheel radius alone upsets this balance.
        m._maxRotationTorque = 0.5f * s * s * s;
        // The floor of 0.5 is for the smallest rover: Sojourner may reach 0.1 instead of 0.043,
        // close to Opportunity's 0.107.
        m._maxSpeed = 0.2f * std::max(s, 0.5f);
    });
    RoverAnimator* roverAnimator = nullptr;
    if (look.type == RoverType::PERSEVERANCE) {
        // Only Perseverance has clips to play; the other two rovers leave the controller's
        // animator null.
        auto* animator = root.AddComponent<Rv::Animator>([](Rv::Animator& a) { a.SetController(PerseveranceMachine()); });
        roverAnimator = root.AddComponent<RoverAnimator>([&](RoverAnimator& a) { a._animator = animator; });
    }
    RoverSpots& spots = AddSpots(root, look, p);
    // Added last, because it links the movement, animator, spots and camera made above.
    return *root.AddComponent<RoverController>([&](RoverController& r) {
        r._roverType = look.type;
        r._movement = movement;
        r._animator = roverAnimator;
        r._spots = Rv::Ref<Rv::Component>(&spots);
        r._cameraDevice = Rv::Ref<Rv::Component>(mastHead);
        // Nothing here to hurt the rovers.
        r._ignoreDamage = true;
    });
}

/// Ingenuity at its size beside the rovers: a 1.2 m rotor over a body the size of a tissue box.
HelicopterController& BuildHelicopter(Rv::GameObject& stage, V3 position, const Palette& p) {
    Rv::GameObject& root = Node("Ingenuity", stage, position);
    root.SetTag("Helicopter");
    auto* body = root.AddComponent<Rv::Rigidbody>([](Rv::Rigidbody& b) {
        b.SetMass(0.5f);
        b.SetDrag(1.5f);
        b.SetAngularDrag(1.0f);
        // Physics may turn the body about the vertical axis only. Any visible lean has to come
        // from the child node "IngenuityBody", which the movement receives as its _body.
        b.SetConstraints(Rv::RigidbodyConstraints::FreezeRotationX | Rv::RigidbodyConstraints::FreezeRotationZ);
    });
    // With its centre as high as its radius, the sphere touches the root's origin, so the root's
    // height is that of the helicopter's underside.
    auto* collider = root.AddComponent<Rv::SphereCollider>([](Rv::SphereCollider& c) {
        c.center = {0.0f, 0.04f, 0.0f};
        c.radius = 0.04f;
    });
    Rv::GameObject& look = Node("IngenuityBody", root);
    Piece(Rv::PrimitiveType::Cube, "IngenuityFuselage", look, {0.0f, 0.05f, 0.0f}, {0.04f, 0.03f, 0.04f}, p.grey);
    Piece(Rv::PrimitiveType::Cube, "IngenuitySolar", look, {0.0f, 0.125f, 0.0f}, {0.07f, 0.003f, 0.04f}, p.solar);
    for (int i = 0; i < 4; ++i) {
        // Four legs a quarter turn apart, starting at 45 degrees so that they stand under the
        // corners of the square fuselage.
        const float a = glm::radians(45.0f + 90.0f * static_cast<float>(i));
        Piece(Rv::PrimitiveType::Cylinder, Rv::Str("IngenuityLeg", i), look, {std::cos(a) * 0.035f, 0.022f, std::sin(a) * 0.035f},
              {0.004f, 0.025f, 0.004f}, p.metal, {std::sin(a) * 25.0f, 0.0f, -std::cos(a) * 25.0f});
    }
    Piece(Rv::PrimitiveType::Cylinder, "IngenuityMast", look, {0.0f, 0.085f, 0.0f}, {0.006f, 0.035f, 0.006f}, p.metal);
    std::vector<Rv::Ref<Rv::Transform>> blades;
    std::vector<Rv::Ref<Rv::Renderer>> geometry;
    for (int i = 0; i < 2; ++i) {
        Rv::GameObject& rotor = Node(i == 0 ? "IngenuityRotorTop" : "IngenuityRotorBottom", look, {0.0f, i == 0 ? 0.115f : 0.095f, 0.0f});
        // The quarter turn about x points the rotor's own z axis upwards. The blade's 0.003 along
        // z thus becomes its thickness, and its 0.18 by 0.015 face lies flat.
        rotor.GetTransform().SetLocalRotation(Rv::Euler(-90.0f, 0.0f, 0.0f));
        Rv::GameObject& blade = Piece(Rv::PrimitiveType::Cube, rotor.Name() + "Blades", rotor, V3(0.0f), {0.18f, 0.015f, 0.003f}, p.dark);
        blades.push_back(TransformRef(&rotor.GetTransform()));
        geometry.emplace_back(blade.GetComponent<Rv::Renderer>());
    }
    // The lift curve rises from 0 at -1.5 to 1.962 at 1.5, so at 0 it gives 0.981, exactly the
    // 9.81 x 0.02 / 0.2 needed to hover. Its ends give no lift and twice that much; moving just
    // one of them would shift the point of balance.
    auto* movement = root.AddComponent<HelicopterMovement>([&](HelicopterMovement& m) {
        m._rigidbody = body;
        m._maxHeight = 0.8f;
        // Hover where the lift's change per step equals gravity's (9.81 x 0.02 over 0.2).
        m._verticalForceByDistance = Rv::AnimationCurve::Linear(-1.5f, 0.0f, 1.5f, 1.962f);
        m._blades = blades;
        m._body = TransformRef(&look.GetTransform());
        // Runs from -1 at 0 to 1 at 1, crossing zero at 0.5.
        m._bodyRotatinByHeightDeltaEvaluation = Rv::AnimationCurve::Linear(0.0f, -1.0f, 1.0f, 1.0f);
    });
    root.AddComponent<HelicopterPropelers>([&](HelicopterPropelers& h) {
        h._helicopterMovement = movement;
        h._geometryProps = geometry;
    });
    return *root.AddComponent<HelicopterController>([&](HelicopterController& h) {
        h._movement = movement;
        h._collider = collider;
        // No battery to watch here: the overview flies as long as the user likes.
        h._ignoreEnergy = true;
    });
}

/// The ground: a disc of Mars soil with a few stones, and under its top the collider the wheels
/// roll on and the helicopter measures its height from.
Rv::Renderer* BuildGround(Rv::GameObject& stage, float radius, const Palette& p) {
    Rv::GameObject& disc = Piece(Rv::PrimitiveType::Cylinder, "RoversGroundDisc", stage, {0.0f, RoversOverviewWorld::kGroundTop - 0.01f, 0.0f},
                                 {2.0f * radius, 0.01f, 2.0f * radius}, p.ground);
    // The box is 0.1 thick and centred 0.05 below kGroundTop, so its upper face lies level with
    // the top of the visible disc. Its layer is the one in the mast head's mask, so both have to
    // change together.
    Rv::GameObject& floor = Node("RoversGroundCollider", stage, {0.0f, RoversOverviewWorld::kGroundTop - 0.05f, 0.0f});
    floor.SetLayer(RoversOverviewWorld::kGroundLayer);
    floor.AddComponent<Rv::BoxCollider>([radius](Rv::BoxCollider& c) { c.size = {2.0f * radius, 0.1f, 2.0f * radius}; });
    // Fixed formulas give the same stones on every build. The angles run from 0.4 to 6.0 radians,
    // just short of a full circle, and the distances from 0.55 to 0.7 of the radius, which keeps
    // the middle clear. Each stone is centred on the surface, so its lower half is buried.
    for (int i = 0; i < 9; ++i) {
        const float a = 0.7f * static_cast<float>(i) + 0.4f;
        const float r = radius * (0.55f + 0.05f * static_cast<float>(i % 4));
        const float size = 0.03f + 0.012f * static_cast<float>(i % 3);
        Piece(Rv::PrimitiveType::Sphere, Rv::Str("RoversRock", i), stage, {std::cos(a) * r, RoversOverviewWorld::kGroundTop, std::sin(a) * r},
              {size * 1.4f, size, size * 1.1f}, p.rock, {0.0f, 40.0f * static_cast<float>(i), 0.0f});
    }
    return disc.GetComponent<Rv::Renderer>();
}

}  // namespace

// The layout decides between a display row, with the rovers spread out and turned by 20 degrees,
// and a driving start, where all three are built at the stage's origin and overlap. The
// helicopter, if wanted, starts at the origin too; without it world.ingenuity is not assigned.
RoversOverviewWorld BuildRoversOverviewWorld(Rv::GameObject& stage, const RoversOverviewLayout& layout) {
    const Palette p;
    constexpr float kOpportunity = 1.6f / 3.0f, kSojourner = 0.65f / 3.0f;
    // The order is shared with xs and with the assignments to world further down, so a rover moved
    // in one list must be moved in all of them.
    const RoverLook looks[3] = {
        {"Perseverance", RoverType::PERSEVERANCE, 1.0f, true, false, true, true, false, false},
        {"Opportunity", RoverType::OPPORTUNITY, kOpportunity, false, true, false, false, true, false},
        {"Sojourner", RoverType::SOJOURNER, kSojourner, false, false, false, false, false, true},
    };
    // Side by side the wheels rest on the ground; for driving they drop onto it from height 0.
    const float xs[3] = {-0.42f, 0.16f, 0.55f};
    RoverController* rovers[3] = {};
    for (int i = 0; i < 3; ++i) {
        // Wheel radius plus half the suspension travel of 0.06, matching the springs' target
        // position of 0.5. Perseverance is thus placed 0.095 above the ground and Sojourner 0.021,
        // which spares them a drop or a jolt at the start.
        const float wheelBottom = 0.065f * looks[i].s + 0.03f * looks[i].s;
        const V3 at = layout.sideBySide ? V3(xs[i], RoversOverviewWorld::kGroundTop + wheelBottom, 0.0f) : V3(0.0f);
        rovers[i] = &BuildRover(stage, looks[i], at, layout.sideBySide ? 20.0f : 0.0f, p);
    }
    RoversOverviewWorld world;
    world.perseverance = rovers[0];
    world.opportunity = rovers[1];
    world.sojourner = rovers[2];
    if (layout.withHelicopter) world.ingenuity = &BuildHelicopter(stage, V3(0.0f), p);
    world.ground = BuildGround(stage, layout.groundRadius, p);
    // Uses the hotspots' convention, with the scale as the camera distance, but hangs on the
    // stage, so it stays put when a rover drives off.
    Rv::GameObject& view = Node("RoversDefaultView", stage, {0.05f, 0.1f, 0.0f});
    view.GetTransform().SetLocalRotation(Rv::Euler(24.0f, 160.0f, 0.0f));
    view.GetTransform().SetLocalScale(V3(1.8f));
    world.defaultView = TransformRef(&view.GetTransform());
    return world;
}

}  // namespace Tenvar
