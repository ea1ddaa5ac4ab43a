/*
 * Moves a simulated device through a simulated room and checks what the rig and its managers make
 * of it: camera pose, planes, feature points and ray hits. The fixture builds a session and a rig
 * with the managers on it. Tests then set the pose, let scan time pass or finish the scan at once,
 * and cast a ray through the middle of the screen. The rig's transform carries the session's space
 * into the world, so moving or scaling the rig moves everything found. The starting room has a
 * table at height 0.75 over a floor at 0.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ar/ARPlaneManager.h"
#include "engine/ar/ARPointCloudManager.h"
#include "engine/ar/ARRaycastManager.h"
#include "engine/ar/ARRig.h"
#include "engine/ar/ARSession.h"
#include "engine/ar/ARSimulation.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace Rv {
namespace {

constexpr float kEps = 1e-4f;

class ARSimulationTest : public Testing::EngineFixture {
protected:
    ARSimulationTest() {
        session = Make("AR Session").AddComponent<ARSession>();
        GameObject& rigObject = Make("AR Rig");
        rig = rigObject.AddComponent<ARRig>();
        planes = rigObject.AddComponent<ARPlaneManager>();
        clouds = rigObject.AddComponent<ARPointCloudManager>();
        raycaster = rigObject.AddComponent<ARRaycastManager>();
    }
    // Read from Screen on each call, so the tests do not depend on a fixed resolution.
    [[nodiscard]] static Vector2 Centre() {
        return {static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f};
    }
    /// Looks straight down from above a point of the room, so the centre ray hits (x, y, z) below.
    static void LookDownAt(float x, float z) { ARSimulation::SetCameraPose({x, 2.0f, z}, Euler(90.0f, 0.0f, 0.0f)); }
    // Asks for hits inside plane boundaries unless told otherwise. The list is empty both for a
    // miss and for a disabled raycaster.
    std::vector<ARRaycastHit> Cast(TrackableType types = TrackableType::PlaneWithinPolygon) {
        std::vector<ARRaycastHit> hits;
        raycaster->Raycast(Centre(), hits, types);
        return hits;
    }

    Ref<ARSession> session;
    Ref<ARRig> rig;
    Ref<ARPlaneManager> planes;
    Ref<ARPointCloudManager> clouds;
    Ref<ARRaycastManager> raycaster;
};

TEST_F(ARSimulationTest, RigMakesATrackedMainCameraThatFollowsTheDevicePose) {
    ASSERT_TRUE(rig->GetCamera());
    EXPECT_EQ(Camera::Main(), rig->GetCamera());
    // The camera hangs under the offset object, not directly under the rig.
    EXPECT_EQ(rig->GetCamera()->GetTransform().Parent(), &rig->cameraOffset->GetTransform());
    EXPECT_EQ(ARSession::State(), ARSessionState::Tracking);
    const Vector3 start = ARSimulation::Room().startCameraPosition;
    EXPECT_NEAR(glm::distance(rig->GetCamera()->GetTransform().Position(), start), 0.0f, kEps);

    ARSimulation::MoveCamera({0.5f, 0.0f, 0.0f});
    // No frame has run: the move reaches the camera within the call.
    EXPECT_NEAR(rig->GetCamera()->GetTransform().Position().x, 0.5f, kEps);
    rig->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});  // the rig carries the session's space
    EXPECT_NEAR(rig->GetCamera()->GetTransform().Position().x, 10.5f, kEps);

    ARSimulation::SetTrackingState(TrackingState::Limited);
    // The session's state follows the tracking state in the next frame, not within the call.
    Frame();
    EXPECT_EQ(ARSession::State(), ARSessionState::Initializing);
    ARSimulation::MoveCamera({1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(rig->GetCamera()->GetTransform().Position().x, 10.5f, kEps);  // frozen
    ARSimulation::SetTrackingState(TrackingState::Tracking);
    // The move made while tracking was limited was kept, just not shown. On recovery the camera
    // jumps to 10 + 0.5 + 1 = 11.5, with no frame needed.
    EXPECT_NEAR(rig->GetCamera()->GetTransform().Position().x, 11.5f, kEps);

    session->SetEnabled(false);
    EXPECT_EQ(ARSession::State(), ARSessionState::None);
}

TEST_F(ARSimulationTest, ANonFinitePoseIsRefused) {
    ARSimulation::SetCameraPose({NAN, 0.0f, 0.0f}, QuaternionIdentity);
    // Each number here is finite, but a quaternion of zero length is no rotation, so this pose
    // must be refused too.
    ARSimulation::SetCameraPose({0.0f, 0.0f, 0.0f}, Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(log.Count("[AR] camera pose refused: not a finite position and rotation"), 2);
    // A refused pose changes nothing, so the device is still where the room put it.
    EXPECT_EQ(ARSimulation::CameraPosition(), ARSimulation::Room().startCameraPosition);
}

TEST_F(ARSimulationTest, PlanesAreFoundAfterTrackedScanTimeOnly) {
    // Tracked time is 0.9 s here, then 1.1 s and 1.6 s at the later checks, as the second spent
    // without tracking does not count. The table is found between the first two and another plane
    // by the third.
    Seconds(0.9);
    EXPECT_TRUE(planes->Planes().empty());
    EXPECT_TRUE(Cast().empty());
    ARSimulation::SetTrackingState(TrackingState::None);  // no scan while lost
    Seconds(1.0);
    EXPECT_TRUE(planes->Planes().empty());
    ARSimulation::SetTrackingState(TrackingState::Tracking);
    Seconds(0.2);
    ASSERT_EQ(planes->Planes().size(), 1u);
    EXPECT_EQ(planes->Planes()[0]->surfaceName, "Table");
    EXPECT_NEAR(planes->Planes()[0]->Center().y, 0.75f, kEps);
    EXPECT_EQ(planes->Planes()[0]->alignment, PlaneAlignment::HorizontalUp);
    Seconds(0.5);
    EXPECT_EQ(planes->Planes().size(), 2u);

    // A disabled manager finds nothing new; what it has stays.
    ARRoom room;
    room.surfaces.push_back({"Shelf", {1.0f, 1.2f, 1.0f}, {0.5f, 0.3f}, 0.5f, 0});
    ARSimulation::SetRoom(room);
    // Switched off before a frame runs in the new room, so the shelf must not be added to the two
    // planes already held.
    planes->SetEnabled(false);
    Seconds(2.0);
    EXPECT_EQ(planes->Planes().size(), 2u);
}

TEST_F(ARSimulationTest, PlaneRaycastKeepsHitsInsideTheBoundaryNearestFirst) {
    // Finishes the scan without waiting; the frame after it lets the plane manager take the result
    // in.
    ARSimulation::CompleteScan();
    Frame();
    // From the start pose the centre ray meets the table, and the floor under it.
    std::vector<ARRaycastHit> hits = Cast();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0].position.y, 0.75f, kEps);
    EXPECT_NEAR(hits[1].position.y, 0.0f, kEps);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_EQ(hits[0].hitType, TrackableType::PlaneWithinPolygon);

    // One look straight down at (x, z). `firstY` is the height of the nearest hit and is not read
    // when `count` is 0.
    struct Case {
        float x, z;
        TrackableType types;
        int count;
        float firstY;
    };
    // The table's edge lies between x 0.59 and 0.61. The last row looks past both boundaries and
    // still gets two hits, because Planes also takes in the infinite kind.
    const Case cases[] = {
        {0.59f, 1.0f, TrackableType::PlaneWithinPolygon, 2, 0.75f},   // just inside the table's edge
        {0.61f, 1.0f, TrackableType::PlaneWithinPolygon, 1, 0.0f},    // just outside: floor only
        {0.61f, 1.0f, TrackableType::PlaneWithinInfinity, 2, 0.75f},  // the table's infinite plane
        {3.0f, 1.0f, TrackableType::PlaneWithinPolygon, 0, 0.0f},     // beyond the floor
        {3.0f, 1.0f, TrackableType::Planes, 2, 0.75f},
    };
    for (const Case& c : cases) {
        LookDownAt(c.x, c.z);
        hits = Cast(c.types);
        // Stops the test on a wrong count, as the checks below read the first hit.
        ASSERT_EQ(static_cast<int>(hits.size()), c.count) << c.x << " " << EnumName(c.types);
        if (c.count > 0) {
            EXPECT_NEAR(hits[0].position.y, c.firstY, kEps);
            EXPECT_NEAR(hits[0].position.x, c.x, kEps);
        }
    }

    // Looking up at the sky, or from below a plane, hits nothing.
    ARSimulation::SetCameraPose({0.0f, 0.5f, 1.0f}, Euler(-90.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Cast(TrackableType::Planes).empty());

    raycaster->SetEnabled(false);
    // Aims back down at the surfaces, so an empty result comes from the switch and not from the
    // aim.
    LookDownAt(0.0f, 1.0f);
    EXPECT_TRUE(Cast().empty());
}

TEST_F(ARSimulationTest, PlanesFollowTheRigPose) {
    ARSimulation::CompleteScan();
    Frame();
    // Scaling by 2 lifts the table from 0.75 to 1.5; the shift along x leaves its height alone.
    rig->GetTransform().SetLocalScale(Vector3(2.0f));
    rig->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    std::vector<ARRaycastHit> hits = Cast();
    ASSERT_FALSE(hits.empty());
    EXPECT_NEAR(hits[0].position.y, 1.5f, kEps);  // the table, seen through a rig twice as large
}

TEST_F(ARSimulationTest, FeaturePointsShowAfterAShortScanAndTheSwitchHidesThem) {
    EXPECT_TRUE(clouds->PointClouds().empty());
    // Points need less scanning than planes: 0.3 s is enough here, while 0.9 s still gives no
    // plane.
    Seconds(0.3);
    ASSERT_EQ(clouds->PointClouds().size(), 1u);
    ARPointCloud& cloud = *clouds->PointClouds()[0];
    EXPECT_EQ(cloud.positions.size(), 100u);
    // Each point must lie on the table or on the floor.
    for (const Vector3& p : cloud.positions) EXPECT_TRUE(std::abs(p.y - 0.75f) < kEps || std::abs(p.y) < kEps);

    // A ray through one of the points hits it.
    const Vector3 target = cloud.WorldPositions()[0];
    LookDownAt(target.x, target.z);
    std::vector<ARRaycastHit> hits = Cast(TrackableType::FeaturePoint);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].hitType, TrackableType::FeaturePoint);

    // The cloud's object is hidden, not destroyed, so the reference stays good and enabling the
    // manager shows the same cloud again.
    clouds->SetEnabled(false);
    EXPECT_FALSE(cloud.GetGameObject().ActiveSelf());
    EXPECT_TRUE(Cast(TrackableType::FeaturePoint).empty());
    clouds->SetEnabled(true);
    EXPECT_TRUE(cloud.GetGameObject().ActiveSelf());
}

TEST_F(ARSimulationTest, ContentAppearsAtAPointByMovingTheRig) {
    GameObject& content = Make("Content");
    content.GetTransform().SetPosition({5.0f, 0.0f, 5.0f});
    const Vector3 seen{0.2f, 0.75f, 1.0f};
    // Taken in the rig's own space before the call, because the call moves the rig. The same local
    // point must afterwards land on the content.
    const Vector3 inRig = rig->GetTransform().InverseTransformPoint(seen);
    rig->MakeContentAppearAt(content.GetTransform(), seen);
    EXPECT_NEAR(glm::distance(rig->GetTransform().TransformPoint(inRig), content.GetTransform().Position()), 0.0f, kEps);
    // Compared exactly: the content must not have been moved at all.
    EXPECT_EQ(content.GetTransform().Position(), Vector3(5.0f, 0.0f, 5.0f));
}

}  // namespace
}  // namespace Rv
