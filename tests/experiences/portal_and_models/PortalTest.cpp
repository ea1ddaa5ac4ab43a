/*
 * Checks the portal level's two ways into an environment: jumps to a location and walks through
 * the doorway. A jump raises a fade event at once, and after a delay it moves the camera rig,
 * switches between the present and future roots, brings the doorway along and marks the viewer as
 * inside. A walk reaches the same inside flag through the detector, which compares the viewer's
 * position with the plane of the door. The tests share a small world built by the fixture, which
 * records arrivals and fades, and each test has to build it before using the level.
 */
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "ar/ARSceneManager.h"
#include "engine/animation/Animator.h"
#include "engine/ar/ARRig.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "experiences/portal_and_models/ARPortalLevelController.h"
#include "experiences/portal_and_models/PortalDetector.h"
#include "experiences/portal_and_models/PortalExperienceLocation.h"
#include "experiences/portal_and_models/PortalWorld.h"
#include "tests/experiences/mars_landing/LandingFixture.h"
#include "ui/highlight/MaterialHighlight.h"

namespace Tenvar::Testing {
namespace {

using Locations = ARPortalLevelController::Locations;
using Enviro = ARPortalLevelController::PortalEnviro;

/// The portal level over a small world: a rig with its camera, a doorway at the origin facing +z
/// with its trigger and stencil mask, the two environment roots and a few locations.
class PortalFixture : public LandingFixture {
protected:
    // Where one test location lies and which way it faces, angles in degrees. The pitch tilts the
    // pose itself, which a jump must not pass on to the rig.
    struct Spot {
        Locations location;
        glm::vec3 position;
        float yaw;
        float pitch = 0.0f;
    };

    // Builds the world in the order its references need: rig, door and environment roots first,
    // then the locations, and the level last, because it takes all of them. Pass an empty list for
    // a level without locations.
    void BuildPortal(const std::vector<Spot>& spots = DefaultSpots()) {
        Rv::Runtime::BuildScope build;
        BuildHub();
        Rv::GameObject& rigObject = Make("Rig");
        rig = rigObject.AddComponent<Rv::ARRig>();
        manager = rigObject.AddComponent<ARSceneManager>();
        door = &Make("Portal");
        door->SetTag(PortalDetector::kPortalTag);
        door->AddComponent<Rv::BoxCollider>([](Rv::BoxCollider& c) {
            c.isTrigger = true;
            // The box is centred at half its height, so it spans 0 to 2.1 in y, with 0.5 to either
            // side in x and 0.2 before and behind the door's plane.
            c.center = {0.0f, 1.05f, 0.0f};
            c.size = {1.0f, 2.1f, 0.4f};
        });
        mask = &Make("StencilMask", &door->GetTransform());
        present = &Make("Present");
        future = &Make("Future");
        for (const Spot& s : spots) {
            // Each location hangs under the root of its era, so switching a root off hides the
            // locations of that era with it.
            Rv::GameObject& root = Make(std::string(EnumName(s.location)), IsFutureSpot(s) ? &future->GetTransform() : &present->GetTransform());
            Rv::GameObject& pose = Make("View", &root.GetTransform());
            pose.GetTransform().SetPosition(s.position);
            pose.GetTransform().SetRotation(Rv::Euler(s.pitch, s.yaw, 0.0f));
            Rv::GameObject& model = Make("Static", &root.GetTransform());
            Rv::GameObject& moving = Make("Moving", &root.GetTransform());
            // Set apart from the location's own pose, so that a test can tell the moving model's
            // first place from the viewer's.
            moving.GetTransform().SetPosition(s.position + glm::vec3(0.0f, 0.0f, 3.0f));
            auto* movingAnimator = moving.AddComponent<Rv::Animator>();
            Rv::GameObject& show = Make("Show", &root.GetTransform());
            show.AddComponent<Rv::MeshRenderer>();
            auto* highlight = show.AddComponent<MaterialHighlight>(
                [&](MaterialHighlight& h) { h._renderers.emplace_back(show.GetComponent<Rv::Renderer>()); });
            // The order of the spots is kept, and the level's spot numbers are indices into this
            // list.
            experiences.emplace_back(root.AddComponent<PortalExperienceLocation>([&](PortalExperienceLocation& l) {
                l.location = s.location;
                l.teleportLocation = &pose;
                l.animator = movingAnimator;
                l.staticModel = &model;
                l.materialHighlight = highlight;
                l.goToShow = &show;
            }));
        }
        level = Make("Level").AddComponent<ARPortalLevelController>([&](ARPortalLevelController& l) {
            l._currentSceneID = SceneID::Level4;
            l._arSceneManager = manager;
            l._cameraStencilMask = mask;
            l._portal = door;
            // In the location's own axes, so the door ends up 1.5 behind whoever faces the
            // location's direction. For a location at z 5 with no turn that is z 3.5.
            l._portalOffsetInExperiments = {0.0f, 0.0f, -1.5f};
            l._presentEnviro = present;
            l._futureEnviro = future;
            l._experiences = experiences;
        });
        // Subscribed after the level is built but before a test can start a jump, so the two
        // records hold the jumps from the first one on.
        level->OnLocationChange.Subscribe([this](Locations l) { arrivals.push_back(l); });
        level->OnLocationChangeBegin.Subscribe([this](const std::string& m, float d) { fades.push_back({m, d}); });
    }

    static bool IsFutureSpot(const Spot& s) { return ARPortalLevelController::IsFuture(s.location); }
    // Two present locations at indices 0 and 1, then two future ones at 2 and 3. The tests rely on
    // these numbers, so add new spots at the end and check the tests that walk to the last one.
    static std::vector<Spot> DefaultSpots() {
        return {{Locations::PRESENT_PERS_MOVEMENT, {0.0f, 0.0f, 5.0f}, 0.0f},
                {Locations::PRESENT_INGENUITY, {-3.0f, 0.5f, 19.0f}, 40.0f},
                {Locations::FUTURE_BASECAMP, {2.0f, 0.2f, 4.0f}, -90.0f},
                {Locations::FUTURE_GREENHOUSE, {10.0f, 0.0f, 38.0f}, 170.0f}};
    }

    Rv::Transform& Camera() const { return rig->GetCamera()->GetTransform(); }
    /// Waits out the jump's fade (the viewer moves after half a second).
    void Jump(Locations l) {
        level->TeleportToLocation(l);
        // The small extra keeps the check clear of the frame on which the viewer is moved.
        Seconds(ARPortalLevelController::kJumpDelay + 0.05);
    }

    Rv::Ref<Rv::ARRig> rig;
    Rv::Ref<ARSceneManager> manager;
    // The plain pointers stay null until BuildPortal has run.
    Rv::GameObject* door = nullptr;
    Rv::GameObject* mask = nullptr;
    Rv::GameObject* present = nullptr;
    Rv::GameObject* future = nullptr;
    std::vector<Rv::Ref<PortalExperienceLocation>> experiences;
    ARPortalLevelController* level = nullptr;
    // Filled when a jump has landed, so a jump still under its fade, or one that finds no
    // location, leaves no entry.
    std::vector<Locations> arrivals;
    // The message and duration of each fade, recorded when the jump is asked for. The message is
    // empty when the era stays the same.
    std::vector<std::pair<std::string, float>> fades;
};

TEST(PortalFade, TheOtherErasNameForTwoSecondsOnlyWhenTheJumpChangesEra) {
    using L = Locations;
    // A jump's two ends and the fade expected for it. No label means that the screen fades without
    // a text.
    struct Case {
        L from, to;
        std::optional<LocalizationLabelType> label;
        float duration;
    };
    const Case cases[] = {
        {L::NONE, L::FUTURE_HABITAT, LocalizationLabelType::FUTURE, 2.0f},
        {L::NONE, L::PRESENT_SUNSET, std::nullopt, 0.5f},  // the environment starts in the present
        {L::FUTURE_BASECAMP, L::PRESENT_PERS_DRILL, LocalizationLabelType::PRESENT, 2.0f},
        {L::FUTURE_BASECAMP, L::FUTURE_GREENHOUSE, std::nullopt, 0.5f},
        {L::PRESENT_SUNSET, L::FUTURE_BASECAMP, LocalizationLabelType::FUTURE, 2.0f},
        {L::PRESENT_PERS_MOVEMENT, L::PRESENT_MOUNTAINS, std::nullopt, 0.5f},
        // The era boundary: 9 is the last future value, 20 the first present one.
        {L::FUTURE_GREENHOUSE, L::PRESENT_PERS_MOVEMENT, LocalizationLabelType::PRESENT, 2.0f},
        {L::PRESENT_PERS_MOVEMENT, L::FUTURE_GREENHOUSE, LocalizationLabelType::FUTURE, 2.0f},
    };
    for (const Case& c : cases) {
        // The fade depends on the two locations alone, so it is checked without building a world.
        // NONE as the start counts as the present, which is why the first row changes era and the
        // second does not.
        const auto fade = ARPortalLevelController::FadeFor(c.from, c.to);
        EXPECT_EQ(fade.label, c.label) << EnumName(c.from) << " -> " << EnumName(c.to);
        EXPECT_FLOAT_EQ(fade.duration, c.duration) << EnumName(c.from) << " -> " << EnumName(c.to);
    }
}

// Follows three jumps in a row: present to future, within the future, and back. Together they
// cover both fade lengths and both directions of the environment switch.
TEST_F(PortalFixture, JumpsFadeSwitchEnvironmentsAndPutTheViewerInside) {
    BuildPortal();
    Frame();
    EXPECT_EQ(level->CurrentEnviro(), Enviro::PRESENT);
    EXPECT_TRUE(present->ActiveSelf());
    EXPECT_FALSE(future->ActiveSelf());

    level->TeleportToLocation(Locations::FUTURE_BASECAMP);
    // The fade is announced within the call, before a frame has passed, while the arrival has to
    // wait.
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_FLOAT_EQ(fades[0].second, 2.0f);
    EXPECT_TRUE(arrivals.empty()) << "the viewer moves under the fade, not at once";
    Seconds(0.55);
    EXPECT_EQ(arrivals, (std::vector<Locations>{Locations::FUTURE_BASECAMP}));
    EXPECT_EQ(level->CurrentEnviro(), Enviro::FUTURE);
    EXPECT_FALSE(present->ActiveSelf());
    EXPECT_TRUE(future->ActiveSelf());
    EXPECT_TRUE(level->IsPlayerInsidePortal()) << "a jump always puts the viewer inside";
    EXPECT_FALSE(mask->ActiveSelf()) << "inside, the whole environment shows";
    // FUTURE_BASECAMP is the third of the default spots, so its index is 2.
    EXPECT_EQ(level->GetCurrentSpotID(), 2);

    Jump(Locations::FUTURE_GREENHOUSE);
    EXPECT_FLOAT_EQ(fades.back().second, 0.5f);
    EXPECT_TRUE(fades.back().first.empty());
    EXPECT_EQ(level->CurrentEnviro(), Enviro::FUTURE);

    Jump(Locations::PRESENT_INGENUITY);
    EXPECT_FLOAT_EQ(fades.back().second, 2.0f);
    EXPECT_EQ(level->CurrentEnviro(), Enviro::PRESENT);
    // Index 3 is the greenhouse the viewer has just left and index 1 the location of this jump.
    EXPECT_FALSE(experiences[3]->IsEntered()) << "the location left behind is hidden";
    EXPECT_TRUE(experiences[1]->IsEntered());
}

// Tests the rig's placement by itself, on bare transforms. The tracked device owns the camera's
// local pose, so the rig has to be turned and shifted until the camera stands on the target.
TEST_F(PortalFixture, TheJumpPutsTheCameraOnTheTargetFacingItsDirectionWithTheDoorBehind) {
    struct Case {
        glm::vec3 rigStart;
        float rigYaw;
        glm::vec3 cameraLocal;
        glm::vec3 cameraEuler;  // pitch, yaw, roll of the device
        Spot target;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0.0f, {0.0f, 1.4f, 0.0f}, {0, 0, 0}, {Locations::PRESENT_PERS_MOVEMENT, {0, 0, 5}, 0.0f}},
        // The device looking down at the table, turned away, off the rig's centre.
        {{1, 0, -2}, 30.0f, {0.4f, 1.5f, -0.3f}, {35, 120, 0}, {Locations::PRESENT_PERS_MOVEMENT, {-3, 0.5f, 19}, 40.0f}},
        // A target pose that is itself tilted still turns the viewer about up only.
        {{0, 0, 0}, -45.0f, {0.0f, 1.2f, 0.5f}, {-20, -60, 5}, {Locations::PRESENT_PERS_MOVEMENT, {2, 0.2f, 4}, -90.0f, 25.0f}},
        {{5, 0, 5}, 180.0f, {0.0f, 1.4f, 0.0f}, {10, 179, 0}, {Locations::PRESENT_PERS_MOVEMENT, {10, 0, 38}, 170.0f}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index++);
        Rv::Transform& tt = Make("Target").GetTransform();
        tt.SetPosition(c.target.position);
        tt.SetRotation(Rv::Euler(c.target.pitch, c.target.yaw, 0.0f));
        Rv::Transform& rt = Make("Rig").GetTransform();
        Rv::Transform& ct = Make("Camera", &rt).GetTransform();
        rt.SetPosition(c.rigStart);
        rt.SetRotation(Rv::Euler(0.0f, c.rigYaw, 0.0f));
        ct.SetLocalPosition(c.cameraLocal);
        ct.SetLocalRotation(Rv::Euler(c.cameraEuler));
        // Taken before the move. In the second row the camera is 1.5 above the rig and the target
        // lies at 0.5, so afterwards the rig stands at 0.5 and the camera at 2.0.
        const float height = ct.Position().y - rt.Position().y;

        ARPortalLevelController::MoveRigTo(rt, ct, tt);
        EXPECT_NEAR(ct.Position().x, c.target.position.x, 1e-4f);
        EXPECT_NEAR(ct.Position().z, c.target.position.z, 1e-4f);
        EXPECT_NEAR(rt.Position().y, c.target.position.y, 1e-4f) << "the rig's floor is at the target's height";
        EXPECT_NEAR(ct.Position().y - rt.Position().y, height, 1e-4f) << "the camera keeps its height above the floor";
        glm::vec3 facing = ct.Forward(), wanted = tt.Forward();
        // Directions are compared on the ground only, since the device may look up or down and the
        // target may be tilted. A dot product above 0.9999 means less than one degree apart.
        facing.y = wanted.y = 0.0f;
        EXPECT_GT(glm::dot(glm::normalize(facing), glm::normalize(wanted)), 0.9999f);
        // With the up axis upright, neither the device's pitch and roll nor the target's tilt has
        // leaked into the rig.
        const glm::vec3 up = rt.Up();
        EXPECT_NEAR(up.y, 1.0f, 1e-5f) << "the rig only turns about world up";
    }
}

TEST_F(PortalFixture, TheDoorwayFollowsTheViewerToEachLocationBehindThem) {
    BuildPortal();
    Frame();
    Jump(Locations::FUTURE_BASECAMP);
    const Rv::Transform& pose = experiences[2]->teleportLocation->GetTransform();
    const Rv::Transform& d = door->GetTransform();
    // The offset is turned by the pose before it is added. This location faces sideways, so an
    // offset applied along the world's axes would put the door in the wrong place.
    EXPECT_NEAR(glm::distance(d.Position(), pose.Position() + pose.Rotation() * glm::vec3(0.0f, 0.0f, -1.5f)), 0.0f, 1e-4f);
    EXPECT_GT(glm::dot(d.Forward(), pose.Forward()), 0.9999f);
    EXPECT_TRUE(PortalDetector::IsOnInsideSide(Camera().Position(), d.Position(), d.Forward()))
        << "the viewer stands on the doorway's inside";
}

// The spot number is -1 until the first arrival. Next goes from there to index 0, while previous
// has nothing to go back to.
TEST_F(PortalFixture, NextStartsAtTheFirstLocationAndPreviousWaitsForOne) {
    BuildPortal();
    Frame();
    EXPECT_FALSE(level->PrevSpotExist());
    EXPECT_TRUE(level->NextSpotExist());
    level->FocusOnPrevSpot();
    // 0.6 seconds outlasts the half-second delay, so a jump wrongly started would have landed by
    // now. The same wait follows each request below.
    Seconds(0.6);
    EXPECT_TRUE(arrivals.empty()) << "previous does nothing before a location is current";
    level->FocusOnNextSpot();
    Seconds(0.6);
    EXPECT_EQ(level->GetCurrentSpotID(), 0);
    // From index 0 three of these five requests move the viewer and the last two do nothing, as
    // the list of arrivals below confirms by holding no repeats of the last location.
    for (int i = 0; i < 5; ++i) {
        level->FocusOnNextSpot();
        Seconds(0.6);
    }
    EXPECT_EQ(level->GetCurrentSpotID(), 3) << "next stops at the last location";
    EXPECT_FALSE(level->NextSpotExist());
    level->FocusOnPrevSpot();
    Seconds(0.6);
    EXPECT_EQ(level->GetCurrentSpotID(), 2);
    EXPECT_EQ(arrivals, (std::vector<Locations>{Locations::PRESENT_PERS_MOVEMENT, Locations::PRESENT_INGENUITY,
                                                Locations::FUTURE_BASECAMP, Locations::FUTURE_GREENHOUSE,
                                                Locations::FUTURE_BASECAMP}));
}

TEST_F(PortalFixture, OneJumpAtATimeTheLastRequestWins) {
    BuildPortal();
    Frame();
    level->TeleportToLocation(Locations::FUTURE_GREENHOUSE);
    // Still inside the first jump's half second, so the second request finds it pending and has to
    // replace it.
    Seconds(0.2);
    level->TeleportToLocation(Locations::PRESENT_INGENUITY);
    EXPECT_TRUE(level->IsJumping());
    // The first jump would have landed 0.3 seconds into this wait and the second lands after 0.5,
    // so both moments are covered and one arrival must be on record.
    Seconds(1.0);
    EXPECT_EQ(arrivals, (std::vector<Locations>{Locations::PRESENT_INGENUITY}));
    EXPECT_EQ(level->CurrentEnviro(), Enviro::PRESENT);
    EXPECT_FALSE(experiences[3]->IsEntered());
}

// The fade and the inside flag do not depend on a location being found, but the rig's move and the
// arrival event do.
TEST_F(PortalFixture, WithoutLocationsAJumpOnlyFadesAndPutsTheViewerInside) {
    BuildPortal({});
    Frame();
    const glm::vec3 before = rig->GetTransform().Position();
    Jump(Locations::FUTURE_BASECAMP);
    EXPECT_TRUE(log.Contains("Teleporter locations not defined"));
    EXPECT_EQ(fades.size(), 1u);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_TRUE(level->IsPlayerInsidePortal());
    EXPECT_EQ(rig->GetTransform().Position(), before);
}

TEST_F(PortalFixture, AJumpToALocationNoExperienceCarriesMovesNothing) {
    BuildPortal();
    Frame();
    const glm::vec3 before = rig->GetTransform().Position();
    // A valid value of the enumeration that none of the default spots uses, unlike the empty list
    // of the test before.
    Jump(Locations::FUTURE_SOLAR_POWER);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(rig->GetTransform().Position(), before);
    EXPECT_EQ(level->GetCurrentSpotID(), -1);
}

// The detector's walk through the doorway, one contact step per position (the doorway faces +z:
// its inside is z >= 0). Each row is a walk; `inside` the level's flag after each step.
TEST_F(PortalFixture, TheDetectorCountsAWalkInOnlyFromTheFront) {
    BuildPortal();
    Frame();
    // The flag is expected step by step, so `inside` needs one entry for each of `steps`. The two
    // counts are log entries made during this walk.
    struct Walk {
        const char* name;
        std::vector<glm::vec3> steps;
        std::vector<bool> inside;
        int entered, exited;
    };
    const Walk walks[] = {
        {"in through the front", {{0, 1.4f, -0.3f}, {0, 1.4f, -0.05f}, {0, 1.4f, 0.1f}, {0, 1.4f, 0.3f}},
         {false, false, true, true}, 1, 0},
        {"in, then back out", {{0, 1.4f, -0.3f}, {0, 1.4f, 0.2f}, {0, 1.4f, -0.2f}}, {false, true, false}, 1, 1},
        {"through from the back never enters", {{0, 1.4f, 0.3f}, {0, 1.4f, 0.05f}, {0, 1.4f, -0.1f}, {0, 1.4f, -0.3f}},
         {false, false, false, false}, 0, 0},
        // Along the edge: the plane itself counts as inside, crossing it by a hair counts.
        {"onto the plane at a post", {{0.48f, 1.4f, -0.1f}, {0.48f, 1.4f, 0.0f}, {0.2f, 1.4f, 0.0f}, {-0.48f, 1.4f, 0.0f}},
         {false, true, true, true}, 1, 0},
        {"sideways along the front", {{0.45f, 1.4f, -0.05f}, {0.0f, 1.4f, -0.05f}, {-0.45f, 1.4f, -0.05f}},
         {false, false, false}, 0, 0},
        {"low by the sill", {{0.0f, 0.1f, -0.2f}, {0.0f, 0.1f, 0.01f}}, {false, true}, 1, 0},
    };
    Rv::GameObject& viewer = Make("Viewer");
    // Driven by hand through CheckDoorway, so each position is one exact step and no physics
    // decides when contact begins.
    auto* detector = viewer.AddComponent<PortalDetector>([&](PortalDetector& d) { d._arPortalLevelController = level; });
    for (const Walk& w : walks) {
        SCOPED_TRACE(w.name);
        // The level and the detector serve all the rows, so the flag and the contact left by the
        // last walk are cleared before the next.
        if (level->IsPlayerInsidePortal()) level->TriggerOnExitPortal();
        detector->LoseContact();
        // The log keeps growing over the rows, so the walks are judged by differences. The counts
        // are read after the reset above, whose own exit must not be charged to this walk.
        const int enteredBefore = log.Count("Entered portal"), exitedBefore = log.Count("Exited portal");
        for (size_t i = 0; i < w.steps.size(); ++i) {
            viewer.GetTransform().SetPosition(w.steps[i]);
            detector->CheckDoorway(door->GetTransform());
            EXPECT_EQ(level->IsPlayerInsidePortal(), w.inside[i]) << "step " << i;
            // The mask is the flag's opposite: outside, the environment shows only through the
            // doorway.
            EXPECT_EQ(mask->ActiveSelf(), !w.inside[i]) << "step " << i;
        }
        EXPECT_EQ(log.Count("Entered portal") - enteredBefore, w.entered);
        EXPECT_EQ(log.Count("Exited portal") - exitedBefore, w.exited);
    }
}

TEST_F(PortalFixture, AfterAJumpWalkingBackThroughTheDoorLeavesTheEnvironment) {
    BuildPortal();
    Frame();
    Jump(Locations::PRESENT_PERS_MOVEMENT);
    ASSERT_TRUE(level->IsPlayerInsidePortal());
    Rv::GameObject& viewer = Make("Viewer");
    auto* detector = viewer.AddComponent<PortalDetector>([&](PortalDetector& d) { d._arPortalLevelController = level; });
    // The door stands 1.5 m behind the location; the viewer backs through it.
    const Rv::Transform& d = door->GetTransform();
    // The location is at z 5 and the door at z 3.5, so the viewer passes z 3.8 and 3.55, still
    // inside, and ends at 3.4, just beyond the door's plane.
    for (float back : {-1.2f, -1.45f, -1.6f}) {
        viewer.GetTransform().SetPosition(experiences[0]->teleportLocation->GetTransform().Position() +
                                          glm::vec3(0.0f, 1.4f, back));
        detector->CheckDoorway(d);
    }
    EXPECT_FALSE(level->IsPlayerInsidePortal()) << "the level's flag, set by the jump, is what the detector reads";
    EXPECT_TRUE(level->WasPlayerInsidePortal());
    EXPECT_TRUE(mask->ActiveSelf());
    EXPECT_EQ(log.Count("Exited portal"), 1);
}

// The whole chain with the real trigger: the detector sits on the camera, and frames are stepped
// so that the contact comes from the physics instead of a direct call.
TEST_F(PortalFixture, TheCameraWalkingThroughTheTriggerEntersOnceAndSendsTheEventOnce) {
    BuildPortal();
    Engine::AppManager::Analytics()->currentPageName = [] { return std::string("Portal"); };
    Rv::Camera* camera = rig->GetCamera();
    ASSERT_NE(camera, nullptr);
    AddPortalDetector(*camera, *level);
    rig->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    // Starts one unit before the door, outside the trigger's depth of 0.2 on that side, so the
    // walk begins without contact.
    Camera().SetLocalPosition({0.0f, 1.4f, -1.0f});
    Frames(3);
    EXPECT_FALSE(level->IsPlayerInsidePortal());
    // Walk in at about a metre a second, stop inside, then walk back out and in again.
    auto walk = [&](float from, float to) {
        // Moves 2 units in 60 equal parts, about 0.033 a frame. The trigger is 0.4 deep, so the
        // camera spends about a dozen frames in it and cannot skip it.
        for (int i = 0; i <= 60; ++i) {
            Camera().SetLocalPosition({0.0f, 1.4f, from + (to - from) * static_cast<float>(i) / 60.0f});
            Frame();
        }
    };
    walk(-1.0f, 1.0f);
    EXPECT_TRUE(level->IsPlayerInsidePortal());
    walk(1.0f, -1.0f);
    EXPECT_FALSE(level->IsPlayerInsidePortal());
    walk(-1.0f, 1.0f);
    EXPECT_EQ(log.Count("Entered portal"), 2);
    EXPECT_EQ(log.Count("Exited portal"), 1);
    int insideEvents = 0;
    // rfind with position 0 matches at the start only, so this counts the events whose text begins
    // with the name, whatever follows it.
    for (const std::string& e : sent) insideEvents += e.rfind("portal_user_inside", 0) == 0 ? 1 : 0;
    EXPECT_EQ(insideEvents, 1) << "the analytics event goes once per level";
}

TEST_F(PortalFixture, ALocationEnteredBeforeItsFirstFrameIsReadyAndHidingStopsThePulse) {
    BuildPortal();
    // No frame yet: the location set itself up on creation.
    PortalExperienceLocation& spot = *experiences[0];
    Rv::GameObject& moving = spot.animator->GetGameObject();
    // The first pose is noted before the model is pushed away, since entering must bring it back
    // here and not to wherever it was last.
    const glm::vec3 start = moving.GetTransform().Position();
    EXPECT_FALSE(moving.ActiveSelf()) << "a location starts left";
    EXPECT_TRUE(spot.staticModel->ActiveSelf());
    EXPECT_NE(spot.Audio(), nullptr);
    moving.GetTransform().SetPosition(start + glm::vec3(4.0f, 0.0f, 0.0f));  // where its last visit left it
    spot.EnterLocation();
    EXPECT_TRUE(moving.ActiveSelf());
    EXPECT_EQ(moving.GetTransform().Position(), start) << "back at its first pose";
    EXPECT_FALSE(spot.staticModel->ActiveSelf());
    EXPECT_TRUE(spot.goToShow->ActiveSelf());
    // The pulse is checked after a frame has passed, while the visibility above has to be right at
    // once.
    Frame();
    EXPECT_TRUE(spot.materialHighlight->IsPulsing());

    // Leaves well before the five seconds are over. The pending hide must go too, or it would cut
    // short the show of the next visit.
    spot.ExitLocation();
    EXPECT_FALSE(spot.materialHighlight->IsPulsing()) << "leaving stops the pulse";
    EXPECT_FALSE(spot.IsHidePending());
    EXPECT_FALSE(spot.goToShow->ActiveSelf());
    EXPECT_FALSE(moving.ActiveSelf());

    spot.EnterLocation();
    // A full show from the second entry, with a little extra. When the time is up only the
    // highlighted object goes, and the pulse stops with it.
    Seconds(PortalExperienceLocation::kShowSeconds + 0.1);
    EXPECT_FALSE(spot.goToShow->ActiveSelf()) << "the highlighted object shows for five seconds";
    EXPECT_FALSE(spot.materialHighlight->IsPulsing());
    EXPECT_TRUE(moving.ActiveSelf()) << "the location itself stays";
}

}  // namespace
}  // namespace Tenvar::Testing
