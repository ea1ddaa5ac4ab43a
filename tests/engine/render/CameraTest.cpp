/*
 * Checks how a camera maps points between world, viewport and screen space, how it builds rays,
 * and how the main camera is found. Points are sent through a conversion and back, or compared
 * with values worked out by hand for a 1080 by 1920 screen. In both spaces z carries the distance
 * along the camera's forward axis, which is what makes the way back possible. The lookup test
 * depends on which cameras are alive, enabled and tagged at that moment.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineFixture.h"

namespace Rv {
namespace {

class CameraTest : public Testing::EngineFixture {
protected:
    // The camera is off the origin and turned about two axes, so a lost translation or a swapped
    // axis shows up as a wrong point. The orthographic size matters only when ortho is true.
    Camera& MakeCamera(bool ortho) {
        GameObject& go = Make("Camera");
        go.GetTransform().SetPosition({1, 2, -10});
        go.GetTransform().SetRotation(Euler(10, 30, 0));
        return *go.AddComponent<Camera>([&](Camera& c) {
            c.orthographic = ortho;
            c.orthographicSize = 4;
        });
    }
};

TEST_F(CameraTest, WorldScreenRoundTripInBothProjections) {
    for (const bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        Camera& cam = MakeCamera(ortho);
        for (const Vector3 world : {Vector3(0, 0, 0), Vector3(3, -1, 5), Vector3(-2, 4, 20)}) {
            const Vector3 screen = cam.WorldToScreenPoint(world);
            EXPECT_VEC3_NEAR(cam.ScreenToWorldPoint(screen), world, 1e-3f);
            const Vector3 viewport = cam.WorldToViewportPoint(world);
            EXPECT_VEC3_NEAR(cam.ViewportToWorldPoint(viewport), world, 1e-3f);
        }
        // Ends this turn's camera before the next is made; the reference cam must not be used
        // after it.
        DestroyImmediate(cam.GetGameObject());
    }
}

TEST_F(CameraTest, ViewportFollowsTheScreenAndTheForwardAxis) {
    GameObject& go = Make("Camera");
    auto* cam = go.AddComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->Aspect(), 1080.0f / 1920.0f);
    // Straight ahead is the centre; z is the distance along forward.
    EXPECT_VEC3_NEAR(cam->WorldToViewportPoint({0, 0, 7}), Vector3(0.5f, 0.5f, 7), 1e-5f);
    // Half of 1080 by 1920 is (540, 960), and the depth of 7 passes through unchanged.
    EXPECT_VEC3_NEAR(cam->WorldToScreenPoint({0, 0, 7}), Vector3(540, 960, 7), 1e-3f);
    // The top edge at distance d is d * tan(30 degrees) up for the default 60 degree view.
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 7 * std::tan(30 * Deg2Rad), 7}).y, 1.0f, 1e-5f);
    // +x is to the right of the picture (left-handed, y up).
    EXPECT_GT(cam->WorldToViewportPoint({1, 0, 7}).x, 0.5f);
    // A point on the camera plane stays finite.
    const Vector3 flat = cam->WorldToViewportPoint({1, 0, 0});
    // The depth here is 0, so an unguarded perspective divide would give infinity or NaN.
    EXPECT_TRUE(std::isfinite(flat.x) && std::isfinite(flat.y));

    // With a target texture the size comes from the texture instead of the screen: 256 / 128 = 2.
    cam->targetTexture = std::make_shared<RenderTexture>(256, 128);
    EXPECT_FLOAT_EQ(cam->PixelWidth(), 256.0f);
    EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
}

TEST_F(CameraTest, RaysStartOnTheNearPlane) {
    Camera& cam = MakeCamera(false);
    const Vector3 forward = cam.GetTransform().Forward();
    const Ray centre = cam.ScreenPointToRay({540, 960, 0});
    EXPECT_VEC3_NEAR(centre.direction, forward, 1e-5f);
    EXPECT_VEC3_NEAR(centre.origin, cam.GetTransform().Position() + forward * cam.nearClipPlane, 1e-5f);
    const Ray corner = cam.ViewportPointToRay({1, 1, 0});
    EXPECT_NEAR(glm::length(corner.direction), 1.0f, 1e-5f);
    // The ray passes through what that screen point shows.
    const Vector3 far = cam.ViewportToWorldPoint({1, 1, 50});
    // Measured from the ray's own origin, since that lies on the near plane and not at the
    // camera's position.
    EXPECT_VEC3_NEAR(SafeNormalize(far - corner.origin), corner.direction, 1e-4f);

    // Orthographic rays all run along forward, so the chosen corner shows in the origin and not in
    // the direction.
    cam.orthographic = true;
    const Ray ortho = cam.ViewportPointToRay({0, 1, 0});
    EXPECT_VEC3_NEAR(ortho.direction, forward, 1e-5f);
    EXPECT_VEC3_NEAR(cam.WorldToViewportPoint(ortho.origin), Vector3(0, 1, cam.nearClipPlane), 1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* other = Make("Other").AddComponent<Camera>();
    GameObject& go = Make("Main");
    go.SetTag("MainCamera");
    auto* main = go.AddComponent<Camera>();
    // The untagged camera was made first and is enabled, so the tag decides here and not the
    // order.
    EXPECT_EQ(Camera::Main(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    main->SetEnabled(true);
    DestroyImmediate(go);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{other});
}

}  // namespace
}  // namespace Rv
