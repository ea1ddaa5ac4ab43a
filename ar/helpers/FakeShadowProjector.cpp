/*
 * Renders the casters into a square image, blurs it in shrinking steps and sets the result as the
 * ground material's main texture. Enabling builds the camera and images, disabling tears them
 * down, and LateUpdate renders the shadow before moving the projector after its followed object.
 * The blur loop and the final image size both depend on the same iteration count. The separate
 * FakeShadow component renders nothing and just copies position and scale from its target.
 */
#include "ar/helpers/FakeShadowProjector.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace TenvarVR::FakeShadowProjector {

// Each iteration after the first keeps three quarters of the side: 256 gives 256 for one
// iteration, 192 for two and 144 for three. Counts below 1 are treated as 1.
int FakeShadowProjector::ShadowImageSide(int resolution, int iterations) noexcept {
    if (iterations < 1) iterations = 1;
    return static_cast<int>(static_cast<float>(resolution) * std::pow(0.75f, static_cast<float>(iterations - 1)));
}

void FakeShadowProjector::OnEnable() {
    // Releasing first means that a second camera or set of images can never pile up on this
    // object.
    Release();
    Initialize();
}

void FakeShadowProjector::OnDisable() {
    Release();
}

void FakeShadowProjector::Initialize() {
    // Kept so that Release can later take the shadow off this very material. Without a ground the
    // shadow is still rendered, but laid on nothing.
    if (Rv::Renderer* ground = _groudMeshRenderer.Get()) _groundMaterial = ground->SharedMaterial();
    const int resolution = _shadowResolution > 0 ? _shadowResolution : 1;
    _shadowCameraRenderTexture = std::make_shared<Rv::RenderTexture>(resolution, resolution, 0, _renderTextureFormat);
    _shadowCameraRenderTexture->Create();

    Rv::GameObject& cameraObject = Rv::GameObject::Create(kShadowCameraName, &GetTransform());
    cameraObject.GetTransform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    // It looks up at the casters from below.
    cameraObject.GetTransform().SetLocalRotation(Rv::Euler(-90.0f, 0.0f, 0.0f));
    auto* camera = cameraObject.AddComponent<Rv::Camera>([&](Rv::Camera& c) {
        c.cullingMask = _shadowAffectedLayers;
        c.clearFlags = Rv::CameraClearFlags::SolidColor;
        // White is the empty value: pixels no caster covers keep it.
        c.backgroundColor = Rv::Color{1.0f, 1.0f, 1.0f, 1.0f};
        c.orthographic = true;
        // An orthographic size is half the view's height, so a projection size of 5 needs 2.5
        // here.
        c.orthographicSize = _projectionSize / 2.0f;
        c.allowHDR = true;
        c.allowMSAA = false;
        c.farClipPlane = _projectorHeight;
        c.targetTexture = _shadowCameraRenderTexture;
    });
    camera->SetEnabled(false);  // it renders on demand
    _shadowCamera = Rv::Ref<Rv::Camera>(camera);

    const int side = ShadowImageSide(resolution, Iterations());
    _shadowTex = std::make_shared<Rv::RenderTexture>(side, side, 0, _renderTextureFormat);
    _shadowTex->Create();
    // The offset is measured now, so the projector keeps the horizontal distance it was placed at.
    // The z difference is stored in the vector's y.
    if (const Rv::Transform* followed = _objectToFollow.Get(); _isFollowingObject && followed) {
        const glm::vec3 d = GetTransform().Position() - followed->Position();
        _followOffset = {d.x, d.z};
    }
    _isInitialized = true;
    // Comes last because it applies the size to the camera created above, as well as to the quad.
    SetScale(_projectionSize, _falloff);
}

void FakeShadowProjector::Release() {
    // Destroys the whole object Initialize created, not just its camera component.
    if (Rv::Camera* camera = _shadowCamera.Get()) Rv::Destroy(camera->GetGameObject());
    _shadowCamera.Reset();
    if (_shadowCameraRenderTexture) _shadowCameraRenderTexture->Release();
    _shadowCameraRenderTexture.reset();
    // The ground would otherwise keep showing the last shadow of a projector that is off.
    if (_groundMaterial && _shadowTex && _groundMaterial->MainTexture() == _shadowTex) _groundMaterial->SetMainTexture(nullptr);
    // Must stay after the ground check above, which recognizes the projector's own texture by
    // comparing with this image.
    if (_shadowTex) _shadowTex->Release();
    _shadowTex.reset();
    _groundMaterial.reset();
    _isInitialized = false;
}

// Once initialized, a new target gets a fresh offset, so the projector does not jump. Before that,
// Initialize measures it if following is on.
void FakeShadowProjector::SetFollowedTransform(Rv::Transform* transform) {
    _objectToFollow = transform ? Rv::Ref<Rv::Transform>(transform, transform->GetGameObject()) : Rv::Ref<Rv::Transform>();
    if (transform && _isInitialized) {
        const glm::vec3 d = GetTransform().Position() - transform->Position();
        _followOffset = {d.x, d.z};
    }
}

// The values are stored as well as applied, so they survive a disable and enable. The falloff
// takes effect at the next render.
void FakeShadowProjector::SetScale(float scale, float shadowFalloff) {
    _projectionSize = scale;
    _falloff = shadowFalloff;
    if (Rv::Camera* camera = _shadowCamera.Get()) camera->orthographicSize = scale / 2.0f;
    if (Rv::Renderer* quad = _meshRenderer.Get()) quad->GetTransform().SetLocalScale(glm::vec3(scale));
}

void FakeShadowProjector::LateUpdate() {
    if (!_isInitialized) return;
    RenderShadow();
    const Rv::Transform* followed = _objectToFollow.Get();
    if (!_isFollowingObject || !followed) return;
    Rv::Transform& own = GetTransform();
    const glm::vec3 at = followed->Position();
    own.SetPosition({at.x + _followOffset.x, own.Position().y, at.z + _followOffset.y});
    // Only the heading is copied; a tilting target would otherwise tip the shadow camera away from
    // looking straight up.
    own.SetRotation(Rv::Euler(0.0f, Rv::EulerAngles(followed->Rotation()).y, 0.0f));
}

void FakeShadowProjector::RenderShadow() {
    // A global shader value is shared by all projectors, so each sets its own just before
    // rendering.
    Rv::Shader::SetGlobalFloat("_Falloff", _falloff);
    if (Rv::Camera* camera = _shadowCamera.Get()) camera->RenderWithShader(_replacementShader);
    int w = _shadowCameraRenderTexture->Width();
    auto first = Rv::RenderTexture::GetTemporary(w, w, 0, _renderTextureFormat);
    auto second = Rv::RenderTexture::GetTemporary(w, w, 0, _renderTextureFormat);
    const int iterations = Iterations();
    // With a side of 256 and two iterations, the image is blurred at 256, shrunk to 192, blurred
    // again and copied to the final image.
    for (int i = 0; i < iterations; ++i) {
        if (i == 0) Rv::Graphics::Blit(_shadowCameraRenderTexture, first);
        if (_shadowPostMaterial) {
            // The two draws go there and back, so the result ends up in `first` again. Without the
            // material the image is only shrunk.
            Rv::Graphics::Blit(first, second, *_shadowPostMaterial, 2);
            Rv::Graphics::Blit(second, first, *_shadowPostMaterial, 2);
        }
        if (i == iterations - 1) {
            Rv::Graphics::Blit(first, _shadowTex);
            if (_groundMaterial) _groundMaterial->SetMainTexture(_shadowTex);
            // Leaves before another shrink, with the current pair still held for the release below
            // the loop.
            break;
        }
        w = static_cast<int>(std::floor(static_cast<float>(w) * 0.75f));
        auto smallerFirst = Rv::RenderTexture::GetTemporary(w, w, 0, _renderTextureFormat);
        auto smallerSecond = Rv::RenderTexture::GetTemporary(w, w, 0, _renderTextureFormat);
        Rv::Graphics::Blit(first, smallerFirst);
        Rv::Graphics::Blit(second, smallerSecond);
        Rv::RenderTexture::ReleaseTemporary(first);
        Rv::RenderTexture::ReleaseTemporary(second);
        first = std::move(smallerFirst);
        second = std::move(smallerSecond);
    }
    Rv::RenderTexture::ReleaseTemporary(first);
    Rv::RenderTexture::ReleaseTemporary(second);
}

}  // namespace TenvarVR::FakeShadowProjector

void FakeShadow::Update() {
    const Rv::Transform* target = _target.Get();
    if (!target) return;
    Rv::Transform& own = GetTransform();
    const glm::vec3 at = target->Position();
    _pos = {at.x, own.Position().y, at.z};
    // Position is copied in world space but scale in local space, so differing parent scales still
    // show.
    _scale = target->LocalScale();
    own.SetPosition(_pos);
    own.SetLocalScale(_scale);
}
