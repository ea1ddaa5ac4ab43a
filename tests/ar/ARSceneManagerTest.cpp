/*
 * Checks how the AR scene manager turns the camera's view of a simulated room into a ground level,
 * a marker and at last placed content. A usual test calls Build, StartPlacement, Frame and Scan in
 * that order, then moves the camera or queues touches and runs frames before it reads the result.
 * Scale belongs to the rig: placing moves and enlarges the rig around content that keeps its
 * position, so a rig scale of 5 shows the content at one fifth. Angles are compared through
 * YawDelta, as 350 and -10 are the same heading.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ar/ARRaycastManager.h"
#include "engine/ar/ARSimulation.h"
#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "input/GlobalInput.h"
#include "tests/ar/ARFixture.h"

namespace Tenvar::Testing {
namespace {

using ::testing::ElementsAre;
using Rv::Vector2;
using Rv::Vector3;
constexpr float kEps = 1e-3f;

/// Yaw difference in -180..180.
float YawDelta(float a, float b) { return Rv::DeltaAngle(a, b); }
float Yaw(const Rv::Quaternion& q) { return Rv::EulerAngles(q).y; }

class ARSceneManagerTest : public ARFixture {
protected:
    Vector3 CameraPosition() const { return rig->GetCamera()->GetTransform().Position(); }
    float CameraYaw() const { return Yaw(rig->GetCamera()->GetTransform().Rotation()); }
    // A negative pitch looks up, so the ray meets no plane; the positive pitches used elsewhere
    // look down.
    static void LookAtSky() { Rv::ARSimulation::SetCameraPose({0.0f, 1.4f, 0.0f}, Rv::Euler(-60.0f, 0.0f, 0.0f)); }
    static void LookAtStart() {
        const Rv::ARRoom& room = Rv::ARSimulation::Room();
        Rv::ARSimulation::SetCameraPose(room.startCameraPosition, Rv::Euler(room.startCameraEuler));
    }
};

TEST_F(ARSceneManagerTest, CreationHidesEverythingAndFirstEnableStartsPlacement) {
    Build();
    EXPECT_TRUE(log.Contains("multotiuch: True"));
    EXPECT_FALSE(content->ActiveSelf());
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_FALSE(ground->ActiveSelf());
    Frames(3);
    EXPECT_TRUE(relayed.empty());  // disabled by the level until placement starts
    StartPlacement();
    Frame();
    EXPECT_THAT(relayed, ElementsAre("needGround", "started"));
    // The scale of 5 is meant for the rig; the level's normalized scale and the marker use its
    // inverse, 1 / 5 = 0.2.
    EXPECT_FLOAT_EQ(manager->CurrentScale(), 5.0f);
    EXPECT_FLOAT_EQ(level->SceneNormalizedScale(), 0.2f);
    EXPECT_FLOAT_EQ(marker->GetTransform().LocalScale().x, 0.2f);
}

TEST_F(ARSceneManagerTest, GroundLevelModeFixesTheGroundOnTheFirstPlaneThenFollowsItsCollider) {
    Build();
    StartPlacement();
    Frame();
    Scan();
    // The first hit fixes the ground at the table, under the rig; the frame after, the marker
    // finds the ground's collider.
    EXPECT_THAT(relayed, ElementsAre("needGround", "started", "valid", "groundSet", "valid"));
    EXPECT_TRUE(manager->GroundLevelSet());
    EXPECT_TRUE(ground->ActiveSelf());
    EXPECT_EQ(ground->GetTransform().Parent(), &rig->GetTransform());
    EXPECT_NEAR(ground->GetTransform().Position().y, 0.75f, kEps);
    EXPECT_TRUE(marker->ActiveSelf());
    EXPECT_NEAR(marker->GetTransform().Position().y, 0.75f, kEps);

    // Looking past the table at the floor: later planes do not move the ground.
    Rv::ARSimulation::SetCameraPose({0.0f, 1.4f, 0.0f}, Rv::Euler(20.0f, 0.0f, 0.0f));
    Frames(2);
    EXPECT_NEAR(ground->GetTransform().Position().y, 0.75f, kEps);
    EXPECT_NEAR(marker->GetTransform().Position().y, 0.75f, kEps);
    // From 1.4 high at 20 degrees down, the ray crosses the ground at 0.75 after 0.65 / tan 20,
    // about 1.79 ahead. The floor would be hit at about 3.85, which the height check above rules
    // out.
    EXPECT_GT(marker->GetTransform().Position().z, 1.5f);

    // Snapped: the marker faces the camera's horizontal forward, less the initial yaw.
    Rv::ARSimulation::SetCameraPose({0.0f, 1.4f, 0.0f}, Rv::Euler(35.0f, 40.0f, 0.0f));
    Frame();
    EXPECT_NEAR(YawDelta(Yaw(marker->GetTransform().Rotation()), 40.0f), 0.0f, 0.01f);

    LookAtSky();
    Frame();
    EXPECT_EQ(relayed.back(), "invalid");
    // In this mode an invalid marker is hidden altogether; Dynamic mode keeps it visible with its
    // Invalid child.
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_EQ(Sent("ar_ground_set"), 1);
}

TEST_F(ARSceneManagerTest, DynamicModeMarkerTurnsValidAndInvalidWithTheSurface) {
    Build([](ARSceneManager& m) {
        m._placingMode = ARSceneManager::PlacingMode::Dynamic;
        m._groundTransform = nullptr;  // dynamic scenes need no ground
    });
    StartPlacement();
    Frame();
    Scan();
    EXPECT_THAT(relayed, ElementsAre("needGround", "started", "valid", "groundSet", "valid"));
    EXPECT_TRUE(marker->ActiveSelf());
    EXPECT_TRUE(markerValid->ActiveSelf());
    EXPECT_FALSE(markerInvalid->ActiveSelf());
    Seconds(1.0);  // smoothing settles on the hit
    EXPECT_NEAR(glm::distance(marker->GetTransform().Position(), manager->LastRaycastHitPosition()), 0.0f, kEps);
    EXPECT_NEAR(marker->GetTransform().LocalScale().x, 0.2f, kEps);

    relayed.clear();
    LookAtSky();
    Seconds(1.0);
    // Losing the surface also gives up the ground level here, so it must be found anew.
    EXPECT_THAT(relayed, ElementsAre("invalid", "needGround"));
    EXPECT_FALSE(manager->GroundLevelSet());
    EXPECT_FALSE(markerValid->ActiveSelf());
    EXPECT_TRUE(markerInvalid->ActiveSelf());
    const Rv::Transform& cam = rig->GetCamera()->GetTransform();
    // With no hit the marker floats one unit ahead of the camera and 0.2 below its line of sight,
    // measured along the camera's own axes.
    EXPECT_NEAR(glm::distance(marker->GetTransform().Position(), cam.Position() + cam.Forward() - 0.2f * cam.Up()), 0.0f,
                kEps);
    EXPECT_NEAR(marker->GetTransform().LocalScale().x, 0.2f, kEps);

    // Back on the table: ground set again, but its analytics event went once per level.
    relayed.clear();
    LookAtStart();
    Frames(2);
    EXPECT_THAT(relayed, ElementsAre("valid", "groundSet", "valid"));
    EXPECT_EQ(Sent("ar_ground_set"), 1);
}

// minimumDistance is in the content's units; divided by `scale` it gives the distance in the room.
struct DistanceCase {
    ARSceneManager::PlacingMode mode;
    float minimumDistance;
    float scale;
};

class MinimumDistanceTest : public ARSceneManagerTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(MinimumDistanceTest, MarkerStaysAtTheMinimumDistanceOnTheSameBearingAndHeight) {
    const DistanceCase c = GetParam();
    Build([&](ARSceneManager& m) {
        m._placingMode = c.mode;
        m._minimumPlacementCameraDistance = c.minimumDistance;
        m._initScale = c.scale;
    });
    StartPlacement();
    Frame();
    Scan();
    Seconds(1.0);
    const Vector3 target = manager->LastRaycastHitPosition();
    const Vector3 cam = CameraPosition();
    // The camera stands at 1.4, the table at 0.75, and the start view dips by 35 degrees: 0.65 /
    // sin 35 is about 1.133.
    const float hitDistance = 0.65f / std::sin(35.0f * Rv::Deg2Rad);  // from the start pose to the table
    // 10 / 5 gives 2 and 3 / 1 gives 3, both beyond 1.133, so the target is pushed outwards. 1 / 5
    // gives 0.2, and the hit stays where it is.
    const float d = c.minimumDistance / c.scale;
    EXPECT_NEAR(glm::distance(cam, target), std::max(d, hitDistance), kEps);
    // The push runs along the ground and not along the ray: for a distance of 2 the target lies
    // sqrt(4 - 0.4225), about 1.89, ahead, still at table height.
    EXPECT_NEAR(target.y, 0.75f, kEps);
    EXPECT_NEAR(target.x, 0.0f, kEps);  // same bearing: straight ahead
    EXPECT_GT(target.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, MinimumDistanceTest,
                         ::testing::Values(DistanceCase{ARSceneManager::PlacingMode::GroundLevel, 10.0f, 5.0f},
                                           DistanceCase{ARSceneManager::PlacingMode::Dynamic, 10.0f, 5.0f},
                                           DistanceCase{ARSceneManager::PlacingMode::Dynamic, 3.0f, 1.0f},
                                           DistanceCase{ARSceneManager::PlacingMode::GroundLevel, 1.0f, 5.0f}));

struct TapCase {
    const char* name;
    int holdFrames;
    bool overUi;
    bool placed;
};

class TapPlacementTest : public ARSceneManagerTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapPlacementTest, OnlyAShortTapAwayFromTheUiPlaces) {
    const TapCase c = GetParam();
    // Tap touches the screen centre, so the image has to lie there to catch it.
    if (c.overUi) MakeImage("Button", *canvasObject, {200.0f, 200.0f});
    Build([](ARSceneManager& m) { m._allowTouchPlacement = true; });
    StartPlacement();
    Frame();
    Scan();
    Tap(c.holdFrames);
    EXPECT_EQ(content->ActiveSelf(), c.placed);
    EXPECT_EQ(Sent("ar_placed"), c.placed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Taps, TapPlacementTest,
                         ::testing::Values(TapCase{"Short", 1, false, true}, TapCase{"Held", 15, false, false},
                                           TapCase{"OverUi", 1, true, false}),
                         [](const ::testing::TestParamInfo<TapCase>& p) { return std::string(p.param.name); });

TEST_F(ARSceneManagerTest, AQuickTwoFingerTouchIsNoTap) {
    Build([](ARSceneManager& m) { m._allowTouchPlacement = true; });
    StartPlacement();
    Frame();
    Scan();
    platform.QueueTouch(0, Centre(), Rv::TouchPhase::Began);
    platform.QueueTouch(1, Centre() + Vector2(200.0f, 0.0f), Rv::TouchPhase::Began);
    Frame();
    // The second finger leaves first, so the touch ends with one finger that was down for only
    // three frames. Touch placement is on, so it is the second finger that must rule the tap out.
    platform.QueueTouch(1, Centre() + Vector2(200.0f, 0.0f), Rv::TouchPhase::Ended);
    Frame();
    platform.QueueTouch(0, Centre(), Rv::TouchPhase::Ended);
    Frame();
    EXPECT_FALSE(content->ActiveSelf());
}

TEST_F(ARSceneManagerTest, PinchScalesWithinTheRangeAndSendsItsEventOnce) {
    Build([](ARSceneManager& m) { m._enableScaling = true; });
    StartPlacement();
    Frame();
    Scan();
    const Vector2 a = Centre();
    TwoFingerMove(a, a + Vector2(100.0f, 0.0f), a + Vector2(200.0f, 0.0f));  // spread by 100 px
    // Spreading lowers the rig's scale and so enlarges the content: 100 px take off 0.05, or
    // 0.0005 per px.
    EXPECT_NEAR(manager->CurrentScale(), 4.95f, 1e-5f);
    EXPECT_NEAR(marker->GetTransform().LocalScale().x, 1.0f / 4.95f, 1e-5f);

    TwoFingerMove(a, a + Vector2(100.0f, 0.0f), a + Vector2(20000.0f, 0.0f));
    // At that rate 19900 px would take 9.95 off 4.95, so the result is held at the lower limit of
    // 1.
    EXPECT_FLOAT_EQ(manager->CurrentScale(), 1.0f);
    TwoFingerMove(a, a + Vector2(60000.0f, 0.0f), a + Vector2(100.0f, 0.0f));
    // Closing by 59900 px would add 29.95 to 1; the upper limit of 5 holds it.
    EXPECT_FLOAT_EQ(manager->CurrentScale(), 5.0f);
    EXPECT_EQ(Sent("ar_scale_used"), 1);
    EXPECT_TRUE(log.Contains("[GA] CurrentPageEvent ar_scale_used apollo_11"));
}

// expectedOffset is degrees times speed with its sign kept, such as -40 * 2 = -80.
struct TwistCase {
    float degrees;  // counter-clockwise on screen
    float speed;
    float expectedOffset;
};

class TwistTest : public ARSceneManagerTest, public ::testing::WithParamInterface<TwistCase> {};

TEST_P(TwistTest, TwistTurnsBySignedAngleTimesSpeed) {
    const TwistCase c = GetParam();
    Build([&](ARSceneManager& m) {
        m._enableRotating = true;
        m._rotationSpeed = c.speed;
        m._initialYRotation = 10.0f;
    });
    StartPlacement();
    Frame();
    Scan();
    const Vector2 a = Centre();
    // For 30 degrees the second finger goes from (-200, 0) to about (-173.2, -100) relative to the
    // first, so the vector back to the first turns from (200, 0) to (173.2, 100),
    // counter-clockwise.
    const float r = c.degrees * Rv::Deg2Rad;
    // The second finger circles the first; the vector from second to first turns by the same angle.
    TwoFingerMove(a, a + Vector2(-200.0f, 0.0f), a + Vector2(-200.0f * std::cos(r), -200.0f * std::sin(r)));
    EXPECT_NEAR(YawDelta(manager->AngleOffset(), c.expectedOffset), 0.0f, 0.01f);
    Frame();
    // Offset and initial yaw are both subtracted: from a camera yaw of 0, an offset of 30 and the
    // initial 10 give -40.
    EXPECT_NEAR(YawDelta(Yaw(marker->GetTransform().Rotation()), CameraYaw() - c.expectedOffset - 10.0f), 0.0f, 0.01f);
    EXPECT_EQ(Sent("ar_rotation_used"), 1);
}

INSTANTIATE_TEST_SUITE_P(Twists, TwistTest,
                         ::testing::Values(TwistCase{30.0f, 1.0f, 30.0f}, TwistCase{-30.0f, 1.0f, -30.0f},
                                           TwistCase{30.0f, 0.5f, 15.0f}, TwistCase{-40.0f, 2.0f, -80.0f}));

class PlacementTest : public ARSceneManagerTest, public ::testing::WithParamInterface<float> {};

TEST_P(PlacementTest, ContentShowsAtTheHitPointWithTheMarkersYawAtAnyScale) {
    const float scale = GetParam();
    Build([](ARSceneManager& m) { m._initialYRotation = 30.0f; });
    // An arbitrary position, so that the check after placing can tell content that was left in
    // place from content that was moved or reset.
    content->GetTransform().SetPosition({3.0f, -1.0f, 2.0f});
    StartPlacement();
    Frame();
    manager->SetScale(scale);
    // Off the origin and turned by 25 degrees, so that an error in position or yaw does not vanish
    // in zeros.
    Rv::ARSimulation::SetCameraPose({0.3f, 1.4f, 0.1f}, Rv::Euler(35.0f, 25.0f, 0.0f));
    Scan();
    ASSERT_TRUE(manager->IsRaycastHitPositionValid());
    // Placing moves the rig, which would make a world position useless afterwards. The point in
    // the rig's space stays the same spot of the real room and is turned back into world space
    // later.
    const Vector3 hitInRig = rig->GetTransform().InverseTransformPoint(manager->LastRaycastHitPosition());
    const float markerYaw = Yaw(marker->GetTransform().Rotation());

    level->PlaceARScene();
    const Rv::Transform& r = rig->GetTransform();
    EXPECT_NEAR(glm::distance(r.TransformPoint(hitInRig), content->GetTransform().Position()), 0.0f, kEps);
    EXPECT_EQ(content->GetTransform().Position(), Vector3(3.0f, -1.0f, 2.0f));
    EXPECT_NEAR(r.LocalScale().x, scale, 1e-5f);
    // The content's yaw in the rig's (the real world's) frame is the yaw the marker showed.
    EXPECT_NEAR(YawDelta(Yaw(Rv::Inverse(r.Rotation()) * content->GetTransform().Rotation()), markerYaw), 0.0f, 0.01f);
    EXPECT_TRUE(content->ActiveSelf());
    EXPECT_FALSE(ground->ActiveSelf());
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_FALSE(manager->Enabled());
    EXPECT_FALSE(manager->enableRaycasting);
    EXPECT_FALSE(rig->GetGameObject().GetComponent<Rv::ARRaycastManager>()->Enabled());
    EXPECT_TRUE(log.Contains("disabling ar placing"));
    EXPECT_EQ(relayed.back(), "finished");
    EXPECT_EQ(Sent("ar_placed"), 1);

    // Placing again without a new surface does nothing; the rig can be restored after a move.
    level->PlaceARScene();
    EXPECT_EQ(Sent("ar_placed"), 1);
    // A copy, because `r` refers to the transform that is moved next.
    const Vector3 placed = r.Position();
    rig->GetTransform().SetPosition({9.0f, 9.0f, 9.0f});
    rig->GetTransform().SetLocalScale(Vector3(1.0f));
    manager->RestoreOriginalPosition();
    EXPECT_EQ(r.Position(), placed);
    EXPECT_NEAR(r.LocalScale().x, scale, 1e-5f);
}

// 1 and 5 are the limits that the pinch test reaches; 2.5 lies between them.
INSTANTIATE_TEST_SUITE_P(Scales, PlacementTest, ::testing::Values(1.0f, 2.5f, 5.0f));

TEST_F(ARSceneManagerTest, PlacingWhileInvalidDoesNothingAndBadScalesAreRefused) {
    Build();
    StartPlacement();
    Frame();
    // Drops needGround and started, which the first frame raised. Without a Scan there is no valid
    // hit to place on.
    relayed.clear();
    level->PlaceARScene();
    EXPECT_TRUE(relayed.empty());
    EXPECT_FALSE(content->ActiveSelf());
    EXPECT_TRUE(manager->Enabled());

    level->SetScale(0.0f);
    // NaN compares false with any number, so a plain test such as scale <= 0 would let it through;
    // zero would make 1 / scale infinite.
    level->SetScale(NAN);
    EXPECT_FLOAT_EQ(manager->CurrentScale(), 5.0f);
    EXPECT_EQ(log.Count("ARSceneManager: scale refused: 0"), 1);
    // Str writes the NaN here, so the expected text does not depend on how the platform spells it.
    EXPECT_EQ(log.Count(Rv::Str("ARSceneManager: scale refused: ", NAN)), 1);
}

}  // namespace
}  // namespace Tenvar::Testing
