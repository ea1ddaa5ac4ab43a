/*
 * Checks a projected ground shadow and two camera image effects by inspecting cameras, textures
 * and recorded blits instead of pixels. The shadow fixture wires a projector to a ground, a quad
 * and a followed object, then runs one frame so that its camera and images exist before a test
 * body starts. Where the exact sequence of drawing calls matters, a recording device is installed
 * for the length of the test. The effect tests call the image hook directly or watch the camera's
 * effect list as components are switched on and off.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ar/helpers/CameraEffects.h"
#include "ar/helpers/FakeShadowProjector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineFixture.h"

namespace {

void ExpectVec(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

using TenvarVR::FakeShadowProjector::FakeShadowProjector;

// Counts direct children by name, so a camera left over from an earlier enable shows up as a count
// above 1.
int ShadowCameras(const Rv::GameObject& projector) {
    int n = 0;
    for (int i = 0; i < projector.GetTransform().ChildCount(); ++i)
        if (projector.GetTransform().GetChild(i)->GetGameObject().Name() == FakeShadowProjector::kShadowCameraName) ++n;
    return n;
}

class Shadow : public Rv::Testing::EngineFixture {
protected:
    Shadow() {
        ground = Make("Ground").AddComponent<Rv::MeshRenderer>();
        groundMaterial = std::make_shared<Rv::Material>("Shadow/Ground");
        // The material is shared and also kept by the fixture, so tests can read the texture that
        // the projector assigns to the ground.
        ground->SetSharedMaterial(groundMaterial);
        quad = Make("ShadowQuad").AddComponent<Rv::MeshRenderer>();
        rover = &Make("Rover");
        // The projector stands at (2.5, 3, 1), half a unit along x from the object. That gap is
        // the offset it has to keep while following.
        rover->GetTransform().SetPosition({2.0f, 0.5f, 1.0f});
        projectorObject = &Make("Projector");
        projectorObject->GetTransform().SetPosition({2.5f, 3.0f, 1.0f});
        projector = projectorObject->AddComponent<FakeShadowProjector>([&](FakeShadowProjector& p) {
            p._groudMeshRenderer = Rv::Ref<Rv::Renderer>(ground);
            p._meshRenderer = Rv::Ref<Rv::Renderer>(quad);
            p._isFollowingObject = true;
            p._objectToFollow = Rv::Ref<Rv::Transform>(&rover->GetTransform(), *rover);
            p._shadowPostMaterial = std::make_shared<Rv::Material>("Shadow/Blur");
        });
        Frame();
    }
    Rv::MeshRenderer* ground = nullptr;
    std::shared_ptr<Rv::Material> groundMaterial;
    Rv::MeshRenderer* quad = nullptr;
    Rv::GameObject* rover = nullptr;
    Rv::GameObject* projectorObject = nullptr;
    FakeShadowProjector* projector = nullptr;
};

// The side is multiplied by 3/4 for every iteration after the first: 256, then 192, then 144. A
// count of 0 is treated as 1.
TEST(ShadowSize, ShrinksByAQuarterForEachIterationAfterTheFirst) {
    EXPECT_EQ(FakeShadowProjector::ShadowImageSide(256, 2), 192);
    EXPECT_EQ(FakeShadowProjector::ShadowImageSide(256, 1), 256);
    EXPECT_EQ(FakeShadowProjector::ShadowImageSide(256, 3), 144);
    EXPECT_EQ(FakeShadowProjector::ShadowImageSide(256, 0), 256) << "at least one iteration";
}

TEST_F(Shadow, RendersFromBelowIntoItsImagesAndLaysTheResultOnTheGround) {
    ASSERT_TRUE(projector->IsInitialized());
    Rv::Camera* camera = projector->ShadowCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->Enabled()) << "it renders on demand";
    EXPECT_TRUE(camera->orthographic);
    // Half of the shadow's width, as an orthographic size is half of the view's height.
    // SetScale(3, ...) below gives 1.5 by the same rule.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2.5f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 10.0f);
    // The camera hangs one unit below the projector and faces up, so it sees the casters from the
    // ground's side.
    ExpectVec(camera->GetTransform().LocalPosition(), {0.0f, -1.0f, 0.0f});
    EXPECT_NEAR(camera->GetTransform().Forward().y, 1.0f, 1e-4f) << "it looks up";
    EXPECT_EQ(projector->CaptureImage()->Width(), 256);
    // The capture stays at 256 while the final image is one shrink step smaller, 256 * 3/4 = 192.
    EXPECT_EQ(projector->ShadowImage()->Width(), 192);
    EXPECT_EQ(groundMaterial->MainTexture(), projector->ShadowImage());
    EXPECT_GE(camera->RenderCount(), 1);
    EXPECT_EQ(Rv::RenderTexture::TemporaryCount(), 0) << "every temporary went back";

    projector->SetScale(3.0f, 0.2f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1.5f);
    EXPECT_FLOAT_EQ(quad->GetTransform().LocalScale().x, 3.0f);
}

TEST_F(Shadow, FollowsItsObjectAtTheOffsetItFoundKeepingItsHeight) {
    rover->GetTransform().SetPosition({-1.0f, 0.2f, 4.0f});
    rover->GetTransform().SetRotation(Rv::Euler(0.0f, 30.0f, 0.0f));
    Frame();
    // The object's new x and z plus the offset (0.5, 0) give -0.5 and 4, and the height stays at 3
    // although the object's own height changed. The offset is not turned with the object; the
    // projector copies the yaw separately.
    ExpectVec(projectorObject->GetTransform().Position(), {-0.5f, 3.0f, 4.0f});
    EXPECT_NEAR(Rv::EulerAngles(projectorObject->GetTransform().Rotation()).y, 30.0f, 1e-3f);
}

TEST_F(Shadow, OffAgainAndOnMakesOneNewCameraAndTheGroundForgetsTheShadow) {
    projector->SetEnabled(false);
    // The ground material outlives the projector's images, so disabling has to take the texture
    // off it.
    EXPECT_EQ(groundMaterial->MainTexture(), nullptr);
    EXPECT_EQ(projector->ShadowCamera(), nullptr);
    projector->SetEnabled(true);
    Frame();
    EXPECT_EQ(ShadowCameras(*projectorObject), 1);
    // Toggles twice with no frame in between, so each disable has to dispose of the camera made
    // just before it, or the count after the frame would exceed 1.
    projector->SetEnabled(false);
    projector->SetEnabled(true);
    projector->SetEnabled(false);
    projector->SetEnabled(true);
    Frame();
    EXPECT_EQ(ShadowCameras(*projectorObject), 1);
}

// A drawing backend that only writes down what it was asked to do.
struct RecordingDevice final : Rv::GraphicsDevice {
    // Registers itself for its own lifetime. A copy would clear the device in its destructor while
    // the original was still in use, hence the deleted copy operations.
    RecordingDevice() { Rv::Graphics::SetDevice(this); }
    ~RecordingDevice() { Rv::Graphics::SetDevice(nullptr); }
    RecordingDevice(const RecordingDevice&) = delete;
    RecordingDevice& operator=(const RecordingDevice&) = delete;
    void RenderCamera(Rv::Camera& camera, std::string_view shader) override {
        calls.push_back("render " + camera.GetGameObject().Name() + " with " + std::string(shader));
    }
    void Blit(const std::shared_ptr<Rv::Texture>&, const std::shared_ptr<Rv::RenderTexture>& destination,
              const Rv::Material* material, int pass) override {
        // Writes a blit as text: "pass 2 192" is material pass 2 into a target 192 wide, "copy
        // 192" is a blit without a material, and "screen" stands for a null destination.
        calls.push_back(std::string(material ? "pass " + std::to_string(pass) : "copy") +
                        (destination ? " " + std::to_string(destination->Width()) : " screen"));
    }
    std::vector<std::string> calls;
};

TEST_F(Shadow, ADeviceRendersTheCastersAndRunsTheBlurOnShrinkingImagesEachFrame) {
    projector->_replacementShader = "AR/ShadowCaster";
    // Installed after the fixture's first frame, so the list holds the calls of exactly one frame.
    RecordingDevice device;
    Frame();
    // The order is the contract: render the casters, copy the capture, blur at 256 with two
    // passes, shrink to 192, blur again with two passes, then copy the result out. A different
    // iteration count or image size changes this list.
    const std::vector<std::string> expected = {"render ShadowCamera with AR/ShadowCaster",
                                               "copy 256", "pass 2 256", "pass 2 256",
                                               "copy 192", "copy 192",  // both shrink to 3/4
                                               "pass 2 192", "pass 2 192", "copy 192"};
    EXPECT_EQ(device.calls, expected);
}

class Effects : public Rv::Testing::EngineFixture {};

TEST_F(Effects, TheTwoPassEffectWritesOnlyItsFullSizeResult) {
    Rv::GameObject& go = Make("Camera");
    auto* effect = go.AddComponent<Tenvar::PostProcess::CameraPostprocess>([](Tenvar::PostProcess::CameraPostprocess& e) {
        e._material = std::make_shared<Rv::Material>("Effects/Blur");
        e._extraBlur = true;
    });
    effect->SetEffectStrength(0.7f);
    // The strength has to reach the material under this exact property name, which is the key the
    // effect writes.
    EXPECT_FLOAT_EQ(effect->_material->GetFloat("_Strenght"), 0.7f);
    auto source = std::make_shared<Rv::RenderTexture>(64, 32);
    auto output = std::make_shared<Rv::RenderTexture>(64, 32);
    // Drops blits recorded earlier, so the counts below belong to this one call.
    Rv::Graphics::ClearBlits();
    effect->OnRenderImage(source, output);
    int toOutput = 0, passes = 0;
    for (const Rv::BlitRecord& b : Rv::Graphics::Blits()) {
        // The output may be written just once; the intermediate results go through temporaries,
        // which must all be released by the end.
        if (b.destination == output) ++toOutput;
        if (b.pass >= 0) ++passes;
    }
    EXPECT_EQ(toOutput, 1);
    // With the extra blur on, the sizes are 64x32, 32x16 and 16x8, with two passes each.
    EXPECT_EQ(passes, 6) << "two passes at full, half and quarter size";
    EXPECT_EQ(Rv::RenderTexture::TemporaryCount(), 0);
}

// An effect is one of its camera's image effects exactly while it is enabled; the face filter's
// starts off until the filters turn it on.
TEST_F(Effects, JoinTheCameraOnTheirObjectWhileEnabled) {
    Rv::GameObject& go = Make("Camera");
    auto* camera = go.AddComponent<Rv::Camera>();
    auto* blur = go.AddComponent<Tenvar::PostProcess::CameraPostprocess>();
    auto* face = go.AddComponent<TenvarVR::PostProcess::FaceFilterCameraPostprocess>();
    Frame();
    using List = std::vector<Rv::ImageEffect*>;
    EXPECT_EQ(camera->ImageEffects(), (List{blur}));
    face->SetEnabled(true);
    EXPECT_EQ(camera->ImageEffects(), (List{blur, face}));
    blur->SetEnabled(false);
    EXPECT_EQ(camera->ImageEffects(), (List{face}));
    // Enabling again appends to the end instead of restoring the old place, so the order of the
    // effects depends on when they were switched on.
    blur->SetEnabled(true);
    EXPECT_EQ(camera->ImageEffects(), (List{face, blur})) << "in the order they joined";
    Rv::Destroy(*blur);
    // Destroy takes effect with the frame, so the list is checked after it.
    Frame();
    EXPECT_EQ(camera->ImageEffects(), (List{face}));
    // Without a camera on its object an effect joins nothing.
    EXPECT_NO_FATAL_FAILURE(Make("Bare").AddComponent<Tenvar::PostProcess::CameraPostprocess>());
}

}  // namespace
