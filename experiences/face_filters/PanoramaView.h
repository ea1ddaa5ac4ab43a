#pragma once
// Owns the sky-box effects, the sky box that shows one of them round the viewer, and the rotator
// that lets the user turn it.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "experiences/face_filters/FaceEffects.h"

namespace Rv {
class MeshRenderer;
}
class PanoramaRotator;

class PanoramaView : public Rv::Component {
public:
    // Scene data.
    Rv::Ref<PanoramaRotator> _itemRotator;
    Rv::Ref<Rv::MeshRenderer> _skyBox;
    std::vector<std::shared_ptr<SkyBoxFaceEffect>> _skyBoxFaceEffects;

    void ActivateEffect(SkyBoxFaceEffect& effect);
    void DeactivateEffect(SkyBoxFaceEffect& effect);
    [[nodiscard]] std::shared_ptr<IFaceEffect> GetFaceEffect(int effectID) const;
    [[nodiscard]] std::shared_ptr<IFaceEffect> GetFaceEffect(std::string_view effectName) const;
};
