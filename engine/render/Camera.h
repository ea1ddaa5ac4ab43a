#pragma once
// A view into the scene. The camera looks along its transform's +z with +y up; screen points are
// in pixels from the bottom-left of its pixel rectangle, viewport points in 0..1 over it, and the
// z of both is the distance in front of the camera along its forward axis.
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Ray.h"
#include "engine/render/RenderTexture.h"

namespace Rv {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
enum class DepthTextureMode { None, Depth, DepthNormals };

std::string_view EnumName(CameraClearFlags f) noexcept;

/// A full-screen effect on a camera's picture: the rendered frame goes in as `source`, the
/// effect writes `destination`. Effects register with the camera on their own object.
class ImageEffect {
public:
    virtual void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                               const std::shared_ptr<RenderTexture>& destination) = 0;

protected:
    ~ImageEffect() = default;
};

class Camera : public Component {
public:
    /// The first enabled camera on an active object tagged "MainCamera", or nullptr.
    [[nodiscard]] static Camera* Main();
    /// Enabled cameras on active objects, in the order they were enabled.
    [[nodiscard]] static std::vector<Camera*> AllCameras();

    /// Width over height: the one set with SetAspect, else that of the pixel rectangle.
    [[nodiscard]] float Aspect() const noexcept;
    void SetAspect(float aspect) noexcept { _aspect = aspect > 0.0f ? aspect : 0.0f; }
    void ResetAspect() noexcept { _aspect = 0.0f; }
    /// The target texture's size, else the screen's, times the normalized rect.
    [[nodiscard]] float PixelWidth() const noexcept;
    [[nodiscard]] float PixelHeight() const noexcept;

    [[nodiscard]] glm::vec3 WorldToViewportPoint(const glm::vec3& world) const noexcept;
    [[nodiscard]] glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const noexcept;
    [[nodiscard]] glm::vec3 WorldToScreenPoint(const glm::vec3& world) const noexcept;
    [[nodiscard]] glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const noexcept;
    [[nodiscard]] glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const noexcept;
    [[nodiscard]] glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const noexcept;
    /// From the near plane through the point; unit direction (forward for orthographic cameras).
    [[nodiscard]] Ray ViewportPointToRay(const glm::vec3& viewport) const noexcept;
    [[nodiscard]] Ray ScreenPointToRay(const glm::vec3& screen) const noexcept;

    /// World to camera space (left-handed, +z forward), without the transform's scale.
    [[nodiscard]] glm::mat4 WorldToCameraMatrix() const noexcept;
    /// Camera space to clip space, depth -1..1.
    [[nodiscard]] glm::mat4 ProjectionMatrix() const noexcept;

    /// Renders once now (for cameras left disabled that render on demand).
    void Render() { RenderWithShader({}); }
    /// The same, every object drawn with `replacementShader` instead of its own material's.
    void RenderWithShader(std::string_view replacementShader);
    [[nodiscard]] int RenderCount() const noexcept { return _renderCount; }

    bool orthographic = false;
    float fieldOfView = 60.0f;  ///< vertical, degrees
    float orthographicSize = 5.0f;  ///< half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  ///< normalized viewport rectangle
    int cullingMask = -1;               ///< every layer
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    float depth = 0.0f;
    std::shared_ptr<RenderTexture> targetTexture;
    bool allowHDR = true;
    bool allowMSAA = true;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;

    /// The image effects, in the order they joined; each joins once.
    void AddImageEffect(ImageEffect& effect);
    void RemoveImageEffect(ImageEffect& effect) noexcept;
    [[nodiscard]] const std::vector<ImageEffect*>& ImageEffects() const noexcept { return _imageEffects; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<ImageEffect*> _imageEffects;
    [[nodiscard]] glm::vec3 ViewportToCamera(const glm::vec3& viewport) const noexcept;
    float _aspect = 0.0f;  // 0: follow the pixel rectangle
    int _renderCount = 0;
};

}  // namespace Rv
