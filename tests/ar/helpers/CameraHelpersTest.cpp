/*
 * Drives the AR camera's zoom and follow components through simulated frames and compares the
 * resulting transforms with worked-out numbers. The zoom tests share a fixture with a rig of local
 * scale 2 and offset (0, 2, -4) under a world at (0, 0, 5). The zoom stays idle until Place()
 * raises the manager's placement event, so a test that expects movement has to call it first. The
 * follow tests build their own objects and need one frame to let the follower take its starting
 * offset before the followed object moves.
 */
#include <gtest/gtest.h>

#include "ar/ARSceneManager.h"
#include "ar/helpers/ARCameraFollow.h"
#include "ar/helpers/ARCameraZoom.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A rig under a placed world, with the AR camera and its zoom below it.
class Zoom : public Rv::Testing::EngineFixture {
protected:
    // The scale of 2 and the offset (0, 2, -4) become the rest pose that zoom factors multiply.
    // The smoothing curve is linear, so half of the duration means half of the way, which the
    // timing checks below rely on.
    Zoom() {
        Rv::GameObject& world = Make("World");
        world.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
        rig = &Make("Rig", &world.GetTransform());
        rig->GetTransform().SetLocalPosition({0.0f, 2.0f, -4.0f});
        rig->GetTransform().SetLocalScale(glm::vec3(2.0f));
        manager = rig->AddComponent<Tenvar::ARSceneManager>();
        manager->SetEnabled(false);
        Rv::GameObject& cameraObject = Make("Camera", &rig->GetTransform());
        camera = cameraObject.AddComponent<Rv::Camera>();
        zoom = cameraObject.AddComponent<ARCameraZoom>(
            [](ARCameraZoom& z) { z._smoothFactor = Rv::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f); });
        Frame();
    }
    // Raises the event by hand, since the manager itself is disabled in the constructor and the
    // zoom waits for this signal.
    void Place() {
        manager->ARScenePlacingFinished.Raise();
    }
    Rv::Transform& Rig() { return rig->GetTransform(); }

    Rv::GameObject* rig = nullptr;
    Tenvar::ARSceneManager* manager = nullptr;
    Rv::Camera* camera = nullptr;
    ARCameraZoom* zoom = nullptr;
};

TEST_F(Zoom, NothingHappensBeforeThePlacementAndNoCallbackRuns) {
    int done = 0;
    zoom->ZoomTo(0.5f, 1.0f, glm::vec3(0.0f), 1.0f, [&] { ++done; });
    // Runs past the one second duration, so a zoom that had started would have finished and called
    // back by now.
    Seconds(1.5);
    EXPECT_EQ(done, 0);
    ExpectNear(Rig().LocalScale(), glm::vec3(2.0f));
}

TEST_F(Zoom, ZoomsFromTheCurrentScaleAndBackToTheRestingOffset) {
    Place();
    ASSERT_TRUE(zoom->IsInitialized());
    // A factor of 0.5 scales the rest pose as a whole: scale 2 becomes 1 and the offset (0, 2, -4)
    // becomes (0, 1, -2).
    zoom->SetZoom(0.5f);
    ExpectNear(Rig().LocalScale(), glm::vec3(1.0f));
    ExpectNear(Rig().LocalPosition(), {0.0f, 1.0f, -2.0f});

    // From zoom 0.5 (not from the rig's raw scale of 1) towards 1 over a second.
    int done = 0;
    zoom->ZoomTo(1.0f, 1.0f, glm::vec3(0.0f), 10.0f, [&] { ++done; });
    Seconds(0.5);
    // Half of the time gives zoom 0.75, and 0.75 times the rest scale of 2 is 1.5. The wide
    // tolerance leaves room for where the frame steps fall.
    EXPECT_NEAR(Rig().LocalScale().x, 1.5f, 0.1f) << "half-way between zoom 0.5 and 1 of a rest scale of 2";
    EXPECT_EQ(done, 0);
    Seconds(0.7);
    EXPECT_EQ(done, 1);
    ExpectNear(Rig().LocalScale(), glm::vec3(2.0f));
    ExpectNear(Rig().LocalPosition(), {0.0f, 2.0f, -4.0f});  // the point (0, 0, 0) means the resting offset
}

TEST_F(Zoom, ZoomsTowardsAPointStoppingAtTheDistance) {
    Place();
    const glm::vec3 point{0.0f, 0.0f, 5.0f};  // the world's origin
    int done = 0;
    // The rig starts at world (0, 2, 1), about 4.47 units from the point, so the stop distance of
    // 1 is well inside the path.
    zoom->ZoomTo(0.05f, 2.0f, point, 1.0f, [&] { ++done; });
    Seconds(2.2);
    ASSERT_EQ(done, 1);
    // Zoom 0.05 times the rest scale of 2.
    ExpectNear(Rig().LocalScale(), glm::vec3(0.1f));
    // The camera sat at the rig's origin: it ends one unit from the point, on its side of it.
    const glm::vec3 rigWorld = Rig().Position();
    EXPECT_NEAR(glm::length(rigWorld - point), 1.0f, 1e-3f);
    EXPECT_GT(rigWorld.y, point.y);
}

TEST_F(Zoom, TheLensModeNarrowsTheFieldOfView) {
    // The lens mode and the 60 degrees are set before Place(), so they are already there when the
    // zoom initializes.
    zoom->_fovZoom = true;
    camera->fieldOfView = 60.0f;
    Place();
    int done = 0;
    // Zoom 0 halves the 60 degrees to 30. The point and distance passed here must not move the
    // rig, which the last check confirms.
    zoom->ZoomTo(0.0f, 1.0f, glm::vec3(1.0f), 1.0f, [&] { ++done; });
    Seconds(1.2);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 30.0f);
    // Passing no callback has to be accepted.
    zoom->ZoomFOVTo(1.0f, 0.5f, nullptr);
    Seconds(0.7);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    ExpectNear(Rig().LocalScale(), glm::vec3(2.0f));  // the rig stays put
}

class Follow : public Rv::Testing::EngineFixture {};

// The offset is follower minus followed at the start: (1, 2, -3) minus (1, 0, 1) is (0, 2, -4).
// Added to the new position (4, 1, 0), it gives (4, 3, -4).
TEST_F(Follow, KeepsTheOffsetItStartedWith) {
    Rv::GameObject& followed = Make("Rover");
    followed.GetTransform().SetPosition({1.0f, 0.0f, 1.0f});
    Rv::GameObject& follower = Make("Camera");
    follower.GetTransform().SetPosition({1.0f, 2.0f, -3.0f});
    follower.AddComponent<ARCameraFollow>(
        [&](ARCameraFollow& f) { f._followedTransform = Rv::Ref<Rv::Transform>(&followed.GetTransform(), followed); });
    Frame();
    ExpectNear(follower.GetTransform().Position(), {1.0f, 2.0f, -3.0f});  // no jump at its first frame
    followed.GetTransform().SetPosition({4.0f, 1.0f, 0.0f});
    Frame();
    ExpectNear(follower.GetTransform().Position(), {4.0f, 3.0f, -4.0f});
}

TEST_F(Follow, WithRotationTheHeadingTrailsAndALeadBuildsUp) {
    Rv::GameObject& followed = Make("Rover");
    Rv::GameObject& follower = Make("Camera");
    follower.GetTransform().SetPosition({0.0f, 2.0f, -3.0f});
    follower.AddComponent<ARCameraFollow>([&](ARCameraFollow& f) {
        f._followedTransform = Rv::Ref<Rv::Transform>(&followed.GetTransform(), followed);
        f._followRotation = true;
    });
    Frame();
    followed.GetTransform().SetRotation(Rv::Euler(0.0f, 90.0f, 0.0f));
    Seconds(0.5);
    // Measures how far the follower has turned from its initial heading; the rover itself turned
    // by 90 at once.
    const float yaw = ARCameraFollow::YawBetween(Rv::Vector3Forward, follower.GetTransform().Forward());
    EXPECT_GT(yaw, 5.0f) << "it turns after the rover";
    EXPECT_LT(yaw, 90.0f) << "with a lag";
    const glm::vec3 at = follower.GetTransform().Position();
    // A yaw of 90 turns forward from +Z to +X, so the lead shows up as positive x while the height
    // of 2 must stay.
    EXPECT_GT(at.x, 0.1f) << "the lead points along the rover's new forward";
    EXPECT_NEAR(at.y, 2.0f, 1e-4f);
}

TEST(FollowMaths, TheYawIsSignedAndWrapped) {
    EXPECT_NEAR(ARCameraFollow::YawBetween({0, 0, 1}, {1, 0, 0}), 90.0f, 1e-3f);
    EXPECT_NEAR(ARCameraFollow::YawBetween({0, 0, 1}, {-1, 0, 0}), -90.0f, 1e-3f);
    // With y dropped, (1, 5, 1) becomes (1, 1) in the ground plane, which lies 45 degrees from +Z.
    EXPECT_NEAR(ARCameraFollow::YawBetween({0, 0, 1}, {1, 5, 1}), 45.0f, 1e-3f) << "height does not count";
}

}  // namespace
