/*
 * Hooks components into their camera's image effects and draws each frame through their material.
 * The base class joins the camera on enable and leaves it on disable; the derived effects only
 * supply OnRenderImage, which copies the frame unchanged when no material is set. The remaining
 * two components set up the camera's depth texture and toggle an effect together with an
 * interface.
 */
#include "ar/helpers/CameraEffects.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"

namespace Tenvar::PostProcess {

void CameraImageEffect::OnEnable() {
    if (auto* camera = GetGameObject().GetComponent<Rv::Camera>()) {
        camera->AddImageEffect(*this);
        _camera = Rv::Ref<Rv::Camera>(camera);
    }
}

void CameraImageEffect::OnDisable() {
    // Leaves the camera remembered at enable, without looking it up again.
    if (Rv::Camera* camera = _camera.Get()) camera->RemoveImageEffect(*this);
    _camera.Reset();
}

void CameraPostprocess::SetEffectStrength(float value) {
    if (_material) _material->SetFloat(kStrengthProperty, value);
}

void CameraPostprocess::OnRenderImage(const std::shared_ptr<Rv::RenderTexture>& source,
                                      const std::shared_ptr<Rv::RenderTexture>& destination) {
    if (!source || !_material) {
        Rv::Graphics::Blit(source, destination);
        return;
    }
    int w = source->Width();
    int h = source->Height();
    // Each temporary image taken here or in the loop is handed back through ReleaseTemporary.
    auto temp1 = Rv::RenderTexture::GetTemporary(w, h, 0, source->Format());
    auto temp2 = Rv::RenderTexture::GetTemporary(w, h, 0, source->Format());
    Rv::Graphics::Blit(source, temp2, *_material, 0);
    Rv::Graphics::Blit(temp2, temp1, *_material, 1);
    // The output is complete at this point; the extra blur below works on temporary images alone.
    Rv::Graphics::Blit(temp1, destination);
    if (_extraBlur) {
        for (int step = 0; step < 2; ++step) {
            // Halves each side but stops at 1, so an image never gets a zero size: 1080 becomes
            // 540, then 270.
            w = w > 1 ? w / 2 : 1;
            h = h > 1 ? h / 2 : 1;
            auto smaller1 = Rv::RenderTexture::GetTemporary(w, h, 0, source->Format());
            auto smaller2 = Rv::RenderTexture::GetTemporary(w, h, 0, source->Format());
            Rv::Graphics::Blit(temp1, smaller1);
            Rv::Graphics::Blit(smaller1, smaller2, *_material, 0);
            Rv::Graphics::Blit(smaller2, smaller1, *_material, 1);
            // The larger pair is released before its handles are reused, which leaves exactly one
            // pair for the release after the loop.
            Rv::RenderTexture::ReleaseTemporary(temp1);
            Rv::RenderTexture::ReleaseTemporary(temp2);
            temp1 = std::move(smaller1);
            temp2 = std::move(smaller2);
        }
    }
    Rv::RenderTexture::ReleaseTemporary(temp1);
    Rv::RenderTexture::ReleaseTemporary(temp2);
}

}  // namespace Tenvar::PostProcess

namespace TenvarVR::PostProcess {

void FaceFilterCameraPostprocess::Awake() {
    SetEnabled(false);  // the face filters turn it on with their material
}

void FaceFilterCameraPostprocess::OnRenderImage(const std::shared_ptr<Rv::RenderTexture>& source,
                                                const std::shared_ptr<Rv::RenderTexture>& destination) {
    if (Enabled() && _material)
        Rv::Graphics::Blit(source, destination, *_material);
    else
        Rv::Graphics::Blit(source, destination);
}

}  // namespace TenvarVR::PostProcess

void CameraDepth::Start() {
    if (auto* camera = GetGameObject().GetComponent<Rv::Camera>()) camera->depthTextureMode = Rv::DepthTextureMode::Depth;
}

void CameraFilter::Start() {
    // `_isActive` is true by default, so this first switch makes it false and turns both the
    // effect and the interface on.
    SwitchState();
}

void CameraFilter::SwitchState() {
    _isActive = !_isActive;
    if (auto* effect = _postProcess.Get()) effect->SetEnabled(!_isActive);
    if (Rv::GameObject* ui = _ui.Get()) ui->SetActive(!_isActive);
}
