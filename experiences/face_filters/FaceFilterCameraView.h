#pragma once
// Owns the camera effects and the full-screen pass that applies one of them at a time.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "experiences/face_filters/FaceEffects.h"

namespace TenvarVR::PostProcess {
class FaceFilterCameraPostprocess;
}

class FaceFilterCameraView : public Rv::Component {
public:
    // Scene data.
    Rv::Ref<TenvarVR::PostProcess::FaceFilterCameraPostprocess> _cameraPostprocess;
    std::vector<std::shared_ptr<CameraPostprocessFaceEffect>> _cameraEffects;

    void ActivateEffect(CameraPostprocessFaceEffect& effect);
    /// Switches the pass off whichever effect is applied.
    void DeactivateEffect(CameraPostprocessFaceEffect& effect);
    /// The first effect with the ID (or the name), or none.
    [[nodiscard]] std::shared_ptr<IFaceEffect> GetFaceEffect(int effectID) const;
    [[nodiscard]] std::shared_ptr<IFaceEffect> GetFaceEffect(std::string_view effectName) const;
};
