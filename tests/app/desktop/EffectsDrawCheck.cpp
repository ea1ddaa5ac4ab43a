// effects_draw_check DIR: opens a window and checks the GPU passes behind the AR helpers:
// a camera's two-pass blur softens a hard edge, the face filters' effect draws every frame
// through its material (a red tint here) once turned on, and a blob shadow rendered from below
// into an image, blurred and laid on a ground quad darkens the ground under its caster only.
// Writes the screenshots into DIR.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "ar/helpers/CameraEffects.h"
#include "ar/helpers/FakeShadowProjector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/desktop/DrawCheck.h"

namespace {

constexpr int kCasterLayer = 13;

std::shared_ptr<Rv::Material> Flat(const char* shader, const Rv::Color& color) {
    auto material = std::make_shared<Rv::Material>(shader);
    material->SetMainColor(color);
    return material;
}

// An orthographic camera looking down at the origin from above, seeing 2 × 2 units of it.
Rv::Camera& TopCamera(Rv::Scene& scene, const Rv::Color& clear) {
    Rv::GameObject& go = scene.CreateObject("Camera");
    go.SetTag("MainCamera");
    go.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    go.GetTransform().SetRotation(Rv::Euler(90.0f, 0.0f, 0.0f));
    return *go.AddComponent<Rv::Camera>([&](Rv::Camera& c) {
        c.orthographic = true;
        c.orthographicSize = 1.0f;
        c.clearFlags = Rv::CameraClearFlags::SolidColor;
        c.backgroundColor = clear;
        c.cullingMask = ~(1 << kCasterLayer);
    });
}

Rv::GameObject& FlatQuad(const char* name, Rv::Transform* parent, const std::shared_ptr<Rv::Material>& material) {
    Rv::GameObject& quad = Rv::CreatePrimitive(Rv::PrimitiveType::Quad, parent);
    quad.SetName(name);
    quad.GetTransform().SetLocalRotation(Rv::Euler(90.0f, 0.0f, 0.0f));  // lying flat, facing up
    quad.GetComponent<Rv::MeshRenderer>()->SetSharedMaterial(material);
    return quad;
}

// A white square filling the left half of the view on black, seen through a strong blur.
void BuildBlur(Rv::Scene& scene) {
    Rv::Camera& camera = TopCamera(scene, Rv::ColorBlack);
    Rv::GameObject& quad = FlatQuad("White", nullptr, Flat("Unlit/Texture", Rv::ColorWhite));
    quad.GetTransform().SetPosition({-1.0f, 0.0f, 0.0f});
    quad.GetTransform().SetLocalScale(glm::vec3(2.0f));
    auto* blur = camera.GetGameObject().AddComponent<Tenvar::PostProcess::CameraPostprocess>(
        [](Tenvar::PostProcess::CameraPostprocess& p) { p._material = std::make_shared<Rv::Material>("PostProcess/Blur"); });
    blur->SetEffectStrength(4.0f);
}

TenvarVR::PostProcess::FaceFilterCameraPostprocess*& FaceFilter() {
    static TenvarVR::PostProcess::FaceFilterCameraPostprocess* filter = nullptr;
    return filter;
}

// The same white square, seen through the face filters' effect with a red material (off as it
// is created; the check turns it on as the filters would).
void BuildFaceFilter(Rv::Scene& scene) {
    Rv::Camera& camera = TopCamera(scene, Rv::ColorBlack);
    Rv::GameObject& quad = FlatQuad("White", nullptr, Flat("Unlit/Texture", Rv::ColorWhite));
    quad.GetTransform().SetPosition({-1.0f, 0.0f, 0.0f});
    quad.GetTransform().SetLocalScale(glm::vec3(2.0f));
    auto* filter = camera.GetGameObject().AddComponent<TenvarVR::PostProcess::FaceFilterCameraPostprocess>();
    filter->SetMaterial(Flat("FaceFilter/Tint", Rv::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    FaceFilter() = filter;
}

// A cube on the caster layer (unseen by the main camera) above a 2 × 2 shadow ground on white.
void BuildShadow(Rv::Scene& scene) {
    TopCamera(scene, Rv::ColorWhite);
    Rv::GameObject& cube = Rv::CreatePrimitive(Rv::PrimitiveType::Cube);
    cube.SetLayer(kCasterLayer);
    cube.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    cube.GetTransform().SetLocalScale(glm::vec3(0.5f));
    Rv::GameObject& projector = scene.CreateObject("ShadowProjector");
    Rv::GameObject& quad = FlatQuad("ShadowQuad", &projector.GetTransform(), Flat("AR/ShadowGround", Rv::ColorBlack));
    auto* renderer = quad.GetComponent<Rv::MeshRenderer>();
    projector.AddComponent<TenvarVR::FakeShadowProjector::FakeShadowProjector>(
        [&](TenvarVR::FakeShadowProjector::FakeShadowProjector& p) {
            p._meshRenderer = Rv::Ref<Rv::Renderer>(renderer);
            p._groudMeshRenderer = Rv::Ref<Rv::Renderer>(renderer);
            p._shadowAffectedLayers = 1 << kCasterLayer;
            p._projectionSize = 2.0f;
            p._shadowResolution = 128;
            p._replacementShader = "AR/ShadowCaster";
            p._shadowPostMaterial = std::make_shared<Rv::Material>("AR/ShadowBlur");
        });
}

int Grey(const Rv::Color32& c) { return (c.r + c.g + c.b) / 3; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    Rv::Testing::DrawCheck drawCheck("effects_draw_check");
    if (!drawCheck.Platform()) return 1;
    const std::filesystem::path dir(argv[1]);
    std::filesystem::create_directories(dir);
    auto check = [&](bool ok, const std::string& what) { drawCheck.Expect(ok, what); };
    Rv::Runtime runtime(*drawCheck.Platform());
    Rv::SceneManager::RegisterScene("Blur", BuildBlur);
    Rv::SceneManager::RegisterScene("Shadow", BuildShadow);
    Rv::SceneManager::RegisterScene("FaceFilter", BuildFaceFilter);

    runtime.LoadSceneNow("Blur", Rv::LoadSceneMode::Single);
    runtime.RunFrames(3);
    auto shot = drawCheck.Shoot((dir / "blur.png").string());
    if (!shot) return 1;
    int w = shot->Width(), h = shot->Height();
    // The edge is at the middle column: far from it the colours stay, next to it they mix.
    check(Grey(shot->GetPixel32(w / 8, h / 2)) > 230, "the white far left of the edge is not white");
    check(Grey(shot->GetPixel32(w * 7 / 8, h / 2)) < 25, "the black far right of the edge is not black");
    const int nearEdge = Grey(shot->GetPixel32(w / 2 + 3, h / 2));
    check(nearEdge > 25 && nearEdge < 230, "just right of the edge reads " + std::to_string(nearEdge) + ": not blurred");

    runtime.LoadSceneNow("FaceFilter", Rv::LoadSceneMode::Single);
    runtime.RunFrames(1);
    FaceFilter()->SetEnabled(true);
    runtime.RunFrames(2);
    shot = drawCheck.Shoot((dir / "face_filter.png").string());
    if (!shot) return 1;
    const Rv::Color32 tinted = shot->GetPixel32(shot->Width() / 8, shot->Height() / 2);
    check(tinted.r > 230 && tinted.g < 25 && tinted.b < 25,
          "the white through the face filter reads " + std::to_string(tinted.r) + "," + std::to_string(tinted.g) + "," +
              std::to_string(tinted.b) + ": not drawn through its material");

    runtime.LoadSceneNow("Shadow", Rv::LoadSceneMode::Single);
    runtime.RunFrames(3);
    shot = drawCheck.Shoot((dir / "shadow.png").string());
    if (!shot) return 1;
    w = shot->Width();
    h = shot->Height();
    // The view is 2 units high: the cube (0.5 across) darkens the middle, the ground's rim stays clear.
    const int under = Grey(shot->GetPixel32(w / 2, h / 2));
    const int aside = Grey(shot->GetPixel32(w / 2, h / 2 + h * 3 / 8));
    check(under < 100, "under the caster the ground reads " + std::to_string(under) + ": no shadow");
    check(aside > 200, "beside the caster the ground reads " + std::to_string(aside) + ": shadowed");
    return drawCheck.ExitCode();
}
