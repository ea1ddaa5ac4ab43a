#pragma once
// The flat rovers overview's camera rig: it glides between the hotspots' views as the transform
// animator does (rotations always in world space), and carries the touch rotation the level turns
// on and off.
#include "experiences/mars_overview/TransformAnimator.h"

namespace Tenvar {

class RenderTextureCamera final : public TransformAnimator {
public:
    /// Finds the touch rotation on the rig.
    void Enable();
    /// Stops every glide and the touch input.
    void Disable();
    void RotateTo(const glm::quat& rotation, float duration, Action onComplete = nullptr, bool local = false) override;
    [[nodiscard]] TouchRotation* TouchRotationComponent() { return GetTouchRotation(); }
    [[nodiscard]] bool IsEnabled() const noexcept { return _enabled; }

private:
    bool _enabled = false;
};

}  // namespace Tenvar
