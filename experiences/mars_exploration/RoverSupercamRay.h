#pragma once
// The laser on the rover's mast: a line along the mast's forward axis to whatever it hits (up to
// 100 units), with a pulsing width and a spark effect at the hit point.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/PhysicsTypes.h"

namespace Rv {
class LineRenderer;
class ParticleSystem;
}  // namespace Rv

namespace Tenvar {

class RoverSupercamRay final : public Rv::Component {
public:
    static constexpr float kMaxDistance = 100.0f;
    /// The line's length when the ray hits nothing.
    static constexpr float kNoHitDistance = 1.0f;
    /// How far before the hit point the spark effect sits.
    static constexpr float kHitFxOffset = 0.1f;

    // Scene data.
    Rv::Ref<Rv::LineRenderer> _lineRenderer;
    Rv::AnimationCurve _lineWidthAnimation = Rv::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float _endSegmentDistance = 0.2f;
    float _lineWidthAnimationSpeed = 4.0f;  ///< width cycles per second
    Rv::Ref<Rv::ParticleSystem> _particleSystemHitFX;
    int _raycastLayerMask = ~0;

    bool isEnabled = false;
    float t = 0.0f;  ///< width phase 0..1
    Rv::RaycastHit hit;

    void Initialize();
    void EnableRay();
    void DisableRay();
    [[nodiscard]] float RayDistance() const noexcept { return _rayDistance; }

protected:
    void Update() override;

private:
    void SetHitFxActive(bool active);

    float _rayDistance = 0.0f;
};

}  // namespace Tenvar
