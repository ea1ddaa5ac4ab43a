#pragma once
// The cameras' full-screen effects: a two-pass image effect (optionally continued at half and
// quarter size), the face filters' one-material effect, a depth texture switch and the toggle that
// swaps an effect against an interface. While enabled, an effect is one of the image effects of the
// camera on its object, so a drawing backend hands it every rendered frame through OnRenderImage.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace Rv {
class GameObject;
class Material;
}  // namespace Rv

namespace Tenvar::PostProcess {

/// Joins the camera on its object's image effects while enabled.
class CameraImageEffect : public Rv::Component, public Rv::ImageEffect {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Rv::Ref<Rv::Camera> _camera;
};

}  // namespace Tenvar::PostProcess

namespace Tenvar::PostProcess {

class CameraPostprocess : public CameraImageEffect {
public:
    static constexpr const char* kStrengthProperty = "_Strenght";

    std::shared_ptr<Rv::Material> _material;  ///< scene data: passes 0 and 1
    bool _extraBlur = false;

    void SetEffectStrength(float value);
    /// Pass 0 source to temp2, pass 1 temp2 to temp1, temp1 to the output; with the extra blur
    /// the same again at half and at quarter size, kept off the output.
    void OnRenderImage(const std::shared_ptr<Rv::RenderTexture>& source,
                       const std::shared_ptr<Rv::RenderTexture>& destination) override;
};

}  // namespace Tenvar::PostProcess

namespace TenvarVR::PostProcess {

class FaceFilterCameraPostprocess : public Tenvar::PostProcess::CameraImageEffect {
public:
    [[nodiscard]] const std::shared_ptr<Rv::Material>& Material() const noexcept { return _material; }
    void SetMaterial(std::shared_ptr<Rv::Material> material) { _material = std::move(material); }
    /// Every frame is drawn through the material while one is set; else copied as it is.
    void OnRenderImage(const std::shared_ptr<Rv::RenderTexture>& source,
                       const std::shared_ptr<Rv::RenderTexture>& destination) override;

protected:
    void Awake() override;

private:
    std::shared_ptr<Rv::Material> _material;
};

}  // namespace TenvarVR::PostProcess

/// At its first frame the camera on its object renders a depth texture.
class CameraDepth : public Rv::Component {
protected:
    void Start() override;
};

/// Swaps an image effect against an interface: the effect is on exactly while the interface shows.
class CameraFilter : public Rv::Component {
public:
    Rv::Ref<Tenvar::PostProcess::CameraPostprocess> _postProcess;
    Rv::Ref<Rv::GameObject> _ui;
    bool _isActive = true;

    void SwitchState();

protected:
    void Start() override;
};
