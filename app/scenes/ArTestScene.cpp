/*
 * Builds a small scene that exercises the AR flow: an orange cube with a soft shadow as the placed
 * content, plus two camera effects to switch at run time. BuildARTestScene hands the scene kit
 * callbacks for the level and the content, then uses the objects it gets back to log placement
 * events and to add CameraEffectsDemo to the canvas. That component takes the camera from the rig
 * in Start and creates the blur and the photo there; Update then switches them.
 */
#include "app/scenes/ArTestScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "app/scenes/ArSceneKit.h"
#include "ar/ARLevelController.h"
#include "ar/helpers/AR360Image.h"
#include "ar/helpers/CameraEffects.h"
#include "ar/helpers/FakeShadowProjector.h"
#include "ar/ui/ARBaseUI.h"
#include "ar/ui/ExperienceMenuPopupView.h"
#include "engine/ar/ARRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace Redvale {
namespace {

// SetLayer takes this number while a layer mask takes its bit, so 13 becomes 1 << 13 = 8192. The
// cube and the projector's mask share the constant and so stay in step.
constexpr int kCasterLayer = 13;  ///< what the blob shadow's camera sees
constexpr int kPhotoLayer = 14;   ///< the 360° photo's

// The AR camera's own effects, set up once the rig has made its camera: the world blurs behind
// the experience menu while it is open, and the P key shows a 360° photo around the camera and
// hides it again.
class CameraEffectsDemo final : public Rv::Component {
public:
    // Both references are filled in by BuildARTestScene. Without a rig that has a camera, Start
    // gives up and Update finds nothing to switch.
    Rv::Ref<Rv::ARRig> rig;
    Rv::Ref<ARBaseUI> ui;

protected:
    void Start() override;
    void Update() override;

private:
    // Empty until Start has run through, so Update tests both before use.
    Rv::Ref<Tenvar::PostProcess::CameraPostprocess> _blur;
    Rv::Ref<AR360Image> _photo;
};

// A made-up panorama (longitude across, latitude up): a dusty sky over red hills, a sun, and a
// ring of posts every 30 degrees so the turn of the view can be read.
std::shared_ptr<Rv::Texture2D> MakePanorama() {
    constexpr int kWidth = 1024, kHeight = 512;
    std::vector<Rv::Color32> pixels(static_cast<size_t>(kWidth) * kHeight);
    auto mix = [](const Rv::Color& a, const Rv::Color& b, float t) { return Rv::ColorLerp(a, b, Rv::Clamp01(t)); };
    const Rv::Color zenith{0.22f, 0.32f, 0.52f, 1.0f}, horizon{0.86f, 0.66f, 0.50f, 1.0f};
    const Rv::Color near{0.52f, 0.24f, 0.13f, 1.0f}, far{0.70f, 0.38f, 0.24f, 1.0f}, post{0.93f, 0.93f, 0.90f, 1.0f};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Neither value reaches 1: the last column has u = 1023/1024, one step short of column
            // 0, so the seam shows no doubled column.
            const float u = static_cast<float>(x) / kWidth, v = static_cast<float>(y) / kHeight;
            const float angle = u * 2.0f * std::numbers::pi_v<float>;
            // The whole-number frequencies 3 and 7 make the ridge meet itself where the image
            // wraps. Its height stays within 0.5 ± 0.055, which keeps both divisions below away
            // from zero.
            const float hills = 0.5f + 0.035f * std::sin(3.0f * angle) + 0.02f * std::sin(7.0f * angle + 1.3f);
            Rv::Color c = v > hills ? mix(horizon, zenith, (v - hills) / (1.0f - hills)) : mix(near, far, v / hills);
            // The image is twice as wide as it is high, so doubling the u distance keeps the sun
            // round: a radius of 0.04 is about 20 pixels both ways.
            const float sun = std::hypot((u - 0.25f) * 2.0f, v - 0.68f);
            if (sun < 0.04f) c = Rv::Color{1.0f, 0.96f, 0.86f, 1.0f};
            // Zero at every twelfth of the width, growing to 0.5 midway between. At u = 1/12 the
            // sum is 1.5, its fraction 0.5 and the result 0, which puts a post at 30 degrees.
            const float toPost = std::fabs(std::fmod(u * 12.0f + 0.5f, 1.0f) - 0.5f);
            // A post spans about 0.6 degrees to each side of its centre. Its top stays below
            // 0.615, under the sun's lower edge at 0.64, so the post at u = 0.25 doesn't cut into
            // the sun.
            if (toPost < 0.02f && v > 0.35f && v < hills + 0.06f) c = post;
            pixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] = Rv::ToColor32(c);
        }
    auto texture = std::make_shared<Rv::Texture2D>(kWidth, kHeight);
    (void)texture->SetPixels32(pixels);
    return texture;
}

// The cube's soft blob shadow on the table: the projector's camera sees the caster layer.
void AddShadow(Rv::GameObject& content) {
    Rv::GameObject& projector = Rv::GameObject::Create("ShadowProjector", &content.GetTransform());
    // Raised slightly so the shadow quad doesn't lie in the same plane as the surface and flicker
    // against it.
    projector.GetTransform().SetLocalPosition({0.0f, 0.001f, 0.0f});
    Rv::GameObject& quad = Rv::CreatePrimitive(Rv::PrimitiveType::Quad, &projector.GetTransform());
    quad.SetName("ShadowQuad");
    quad.GetTransform().SetLocalRotation(Rv::Euler(90.0f, 0.0f, 0.0f));  // flat, facing up
    auto ground = std::make_shared<Rv::Material>("AR/ShadowGround");
    ground->SetMainColor({0.0f, 0.0f, 0.0f, 0.6f});
    auto* quadRenderer = quad.GetComponent<Rv::MeshRenderer>();
    quadRenderer->SetSharedMaterial(ground);
    auto blur = std::make_shared<Rv::Material>("AR/ShadowBlur");
    blur->SetFloat("_Strenght", 1.5f);
    projector.AddComponent<TenvarVR::FakeShadowProjector::FakeShadowProjector>(
        [&](TenvarVR::FakeShadowProjector::FakeShadowProjector& p) {
            p._meshRenderer = Rv::Ref<Rv::Renderer>(quadRenderer);
            p._groudMeshRenderer = Rv::Ref<Rv::Renderer>(quadRenderer);
            p._shadowAffectedLayers = 1 << kCasterLayer;
            p._projectionSize = 0.3f;
            p._projectorHeight = 2.0f;
            p._shadowResolution = 128;
            p._replacementShader = "AR/ShadowCaster";
            p._shadowPostMaterial = blur;
        });
}

void CameraEffectsDemo::Start() {
    // The camera is looked up once, here; if it is missing, neither effect is created later.
    Rv::Camera* camera = rig ? rig->camera.Get() : nullptr;
    if (!camera) return;
    auto blurMaterial = std::make_shared<Rv::Material>("PostProcess/Blur");
    auto* blur = camera->GetGameObject().AddComponent<Tenvar::PostProcess::CameraPostprocess>(
        [&](Tenvar::PostProcess::CameraPostprocess& p) { p._material = blurMaterial; });
    blur->SetEffectStrength(3.0f);
    // Starts off, matching a closed menu; Update turns it on.
    blur->SetEnabled(false);
    _blur = Rv::Ref<Tenvar::PostProcess::CameraPostprocess>(blur);
    Rv::GameObject& sphere = Rv::CreatePrimitive(Rv::PrimitiveType::Sphere);
    sphere.SetName("Photo360");
    sphere.SetLayer(kPhotoLayer);
    sphere.GetTransform().SetLocalScale(glm::vec3(20.0f));
    auto photoMaterial = std::make_shared<Rv::Material>("Unlit/Texture");
    photoMaterial->SetMainTexture(MakePanorama());
    sphere.GetComponent<Rv::MeshRenderer>()->SetSharedMaterial(photoMaterial);
    // The photo component sits on this object, the canvas, while the blur sits on the camera's
    // object.
    _photo = Rv::Ref<AR360Image>(GetGameObject().AddComponent<AR360Image>([&](AR360Image& a) {
        a._arCam = Rv::Ref<Rv::Camera>(camera);
        a._graphic = Rv::Ref<Rv::GameObject>(&sphere);
        a._360ImageLayer = 1 << kPhotoLayer;
    }));
}

void CameraEffectsDemo::Update() {
    if (ARBaseUI* controller = ui.Get(); controller && _blur) {
        // A missing popup counts as closed, so the blur goes off.
        const bool open = controller->_menuPopup && controller->_menuPopup->IsVisible();
        // Written only when the state changes, not on every frame.
        if (_blur->Enabled() != open) _blur->SetEnabled(open);
    }
    AR360Image* photo = _photo.Get();
    if (!photo || !Rv::Input::GetKeyDown(Rv::KeyCode::P)) return;
    // The photo itself holds the shown state, so the key needs no flag of its own here.
    if (photo->IsShown()) {
        photo->Hide();
        Rv::Debug::Log("[ARTestScene] 360 photo hidden");
    } else {
        photo->Show();
        Rv::Debug::Log("[ARTestScene] 360 photo shown");
    }
}

}  // namespace

void BuildARTestScene(Rv::Scene& scene) {
    const ArSceneObjects parts = BuildArScene(scene, ArSceneDef{
        .addLevel = [](Rv::GameObject& go) -> Tenvar::ARLevelController& {
            return *go.AddComponent<Tenvar::ARLevelController>(
                [](Tenvar::ARLevelController& l) { l._currentSceneID = kARTestSceneID; });
        },
        .buildContent = [](Rv::Scene&, Rv::GameObject& content) {
            Rv::GameObject& cube = Rv::CreatePrimitive(Rv::PrimitiveType::Cube, &content.GetTransform());
            cube.SetName("Cube");
            // Half the diagonal of this footprint is about 0.07, so the marker's 0.12 radius
            // covers the cube.
            cube.GetTransform().SetLocalScale({0.1f, 0.1f, 0.1f});
            cube.GetTransform().SetLocalPosition({0.0f, 0.05f, 0.0f});  // resting on the surface
            auto material = std::make_shared<Rv::Material>("Standard");
            material->SetMainColor({0.95f, 0.55f, 0.15f, 1.0f});
            cube.GetComponent<Rv::MeshRenderer>()->SetSharedMaterial(material);
            cube.SetLayer(kCasterLayer);
            AddShadow(content);
        },
        .markerRadius = 0.12f,
    });
    // The flow's milestones in the log, so scripts can follow it.
    Tenvar::ARLevelController& level = *parts.level;
    level.ARScenePlacingBecomeValid.Subscribe([] { Rv::Debug::Log("[ARTestScene] marker valid"); }, level);
    level.ARScenePlacingBecomeInvalid.Subscribe([] { Rv::Debug::Log("[ARTestScene] marker invalid"); }, level);
    level.ARScenePlacingFinished.Subscribe([] { Rv::Debug::Log("[ARTestScene] content placed"); }, level);

    // Added after the kit returns, because the rig and the UI controller come from its result.
    parts.canvas->AddComponent<CameraEffectsDemo>([&](CameraEffectsDemo& d) {
        d.rig = parts.rig;
        d.ui = parts.ui;
    });
}

}  // namespace Redvale
