#pragma once
// A soft blob shadow: a small on-demand camera looks up at the casters from below into a low
// resolution image, which is blurred on shrinking temporary images and laid on the ground through
// its material's main texture. The projector owns its camera and images only while enabled.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"

namespace Rv {
class Camera;
class Material;
class MeshRenderer;
class Renderer;
class Transform;
}  // namespace Rv

namespace TenvarVR::FakeShadowProjector {

class FakeShadowProjector : public Rv::Component {
public:
    static constexpr const char* kShadowCameraName = "ShadowCamera";

    // Scene data.
    bool _isFollowingObject = false;
    Rv::Ref<Rv::Transform> _objectToFollow;
    Rv::Ref<Rv::Renderer> _meshRenderer;  ///< the shadow quad, scaled with the size
    glm::vec3 _followObjectOffset{0.0f};
    int _shadowAffectedLayers = -1;  ///< layers that cast
    Rv::RenderTextureFormat _renderTextureFormat = Rv::RenderTextureFormat::ARGB32;
    float _projectionSize = 5.0f;
    float _projectorHeight = 10.0f;
    float _falloff = 0.4f;
    Rv::Ref<Rv::Renderer> _groudMeshRenderer;  ///< the ground that receives
    int _shadowResolution = 256;
    int _blurDownscale = 2;
    int _blurIterations = 2;
    std::string _replacementShader;
    std::shared_ptr<Rv::Material> _shadowPostMaterial;

    void SetFollowedTransform(Rv::Transform* transform);
    void SetScale(float scale, float shadowFalloff);

    [[nodiscard]] bool IsInitialized() const noexcept { return _isInitialized; }
    [[nodiscard]] Rv::Camera* ShadowCamera() const noexcept { return _shadowCamera.Get(); }
    [[nodiscard]] const std::shared_ptr<Rv::RenderTexture>& CaptureImage() const noexcept { return _shadowCameraRenderTexture; }
    [[nodiscard]] const std::shared_ptr<Rv::RenderTexture>& ShadowImage() const noexcept { return _shadowTex; }
    /// The shadow image's side: the resolution shrunk by 0.75 for each blur iteration after the first.
    [[nodiscard]] static int ShadowImageSide(int resolution, int iterations) noexcept;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Initialize();
    void Release();
    void RenderShadow();
    [[nodiscard]] int Iterations() const noexcept { return _blurIterations < 1 ? 1 : _blurIterations; }

    Rv::Ref<Rv::Camera> _shadowCamera;
    std::shared_ptr<Rv::RenderTexture> _shadowCameraRenderTexture;
    std::shared_ptr<Rv::Material> _groundMaterial;
    bool _isInitialized = false;
    std::shared_ptr<Rv::RenderTexture> _shadowTex;
    glm::vec2 _followOffset{0.0f};  ///< horizontal (x, z) offset to the followed object
};

}  // namespace TenvarVR::FakeShadowProjector

/// The simple variant: under its target (own height kept), at the target's scale.
class FakeShadow : public Rv::Component {
public:
    Rv::Ref<Rv::Transform> _target;

protected:
    void Update() override;

private:
    glm::vec3 _pos{0.0f};
    glm::vec3 _scale{1.0f};
};
