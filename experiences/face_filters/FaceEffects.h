#pragma once
// Face effects: anything the face-filter scene switches on and off through one interface. A
// camera effect draws the camera picture through a material, a sky-box effect shows a panorama
// round the viewer, and a combined effect switches several together.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Rv {
class Material;
}
class FaceFilterCameraView;
class PanoramaView;

class IFaceEffect {
public:
    virtual ~IFaceEffect() = default;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

/// A record of the scene; its view applies it.
class CameraPostprocessFaceEffect final : public IFaceEffect {
public:
    std::string Name;
    int ID = 0;
    std::shared_ptr<Rv::Material> Material;
    Rv::Ref<::FaceFilterCameraView> FaceFilterCameraView;

    void Activate() override;
    void Deactivate() override;
};

/// A record of the scene; its view shows it.
class SkyBoxFaceEffect final : public IFaceEffect {
public:
    std::string Name;
    int ID = 0;
    std::shared_ptr<Rv::Material> Material;
    Rv::Ref<::PanoramaView> PanoramaView;

    void Activate() override;
    void Deactivate() override;
};

/// Switches its members together, in the order given.
class CombineFaceEffect final : public IFaceEffect {
public:
    explicit CombineFaceEffect(std::vector<std::shared_ptr<IFaceEffect>> faceEffects);
    void Activate() override;
    void Deactivate() override;
    [[nodiscard]] size_t Count() const noexcept { return _faceEffects.size(); }

private:
    std::vector<std::shared_ptr<IFaceEffect>> _faceEffects;
};
