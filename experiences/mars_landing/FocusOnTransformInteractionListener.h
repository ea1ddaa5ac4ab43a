#pragma once
// Aiming: the AR camera's aim point (35 % up the screen) leads an anchor across the ground
// towards it; kept within 0.5 of a drifting target for 3 s, the phase is done. Distances and
// speeds are in the landing's own units, so they hold at any AR scale.
#include <limits>

#include <glm/vec3.hpp>

#include "experiences/mars_landing/InteractionListener.h"

namespace Tenvar {

class FocusOnTransformInteractionListener final : public InteractionListener {
public:
    static constexpr float kScreenHeightFraction = 0.35f;
    static constexpr float kTargetDrift = 0.2f;  ///< units per second along +x
    static constexpr float kChase = 0.1f;
    static constexpr float kSecondsInRange = 3.0f;

    void Initialize(AnimationPhasesController* controller, const AnimationPhaseConfig& config, Callback onComplete,
                    Callback onFailed, UpdateHandler onUpdate) override;

    [[nodiscard]] float CurrentRayDistanceToTarget() const noexcept { return _currentRayDistanceToTarget; }
    [[nodiscard]] Rv::GameObject* TargetTransform() const noexcept { return _targetTransform.Get(); }
    [[nodiscard]] Rv::GameObject* AnimAnchor() const noexcept { return _animAnchor.Get(); }

    float _maxCorrectDistance = 0.5f;

protected:
    void Tick() override;
    void Terminate() override;

private:
    /// Units of the landing per world unit.
    [[nodiscard]] float WorldScale() const noexcept;

    float _currentRayDistanceToTarget = std::numeric_limits<float>::infinity();
    glm::vec3 _currentNoise{0.0f};
    Rv::Ref<Rv::GameObject> _targetTransform;
    Rv::Ref<Rv::Camera> _arCamera;
    Rv::Ref<Rv::GameObject> _animAnchor;
    Rv::Ref<Rv::GameObject> _cameraFocusTransform;
    glm::vec3 _targetTransformStartPos{0.0f};
    glm::vec3 _animAnchorStartPos{0.0f};
    bool _inRange = false;
    float _inRangeTime = 0.0f;
};

}  // namespace Tenvar
