#pragma once
// What each phase of a landing asks of the user and how the lander fails it, and the scene
// references a phase's interaction works with.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "experiences/mars_landing/LandingTypes.h"
#include "ui/highlight/MaterialHighlight.h"

namespace Rv {
class Camera;
}

namespace Tenvar {

class ColliderEventsBroadcaster;
class MarsLander;

/// Scene references of one phase; the listener of the phase's type reads its own subclass.
class AnimationPhaseReferences : public Rv::Component {
public:
    std::string _tipInfo;
    Rv::Ref<MaterialHighlight> _materialHighlight;
    float _timeToFailOverride = -1.0f;  ///< -1: the listener's own time limit
    std::string _phaseInitClipName;
    std::string _interactionBeginClipName;
    std::string _interactionCompleteClipName;

    [[nodiscard]] const std::string& TipInfo() const noexcept { return _tipInfo; }
    [[nodiscard]] MaterialHighlight* GetMaterialHighlight() const noexcept { return _materialHighlight.Get(); }
    [[nodiscard]] float StartTimeToFailOverride() const noexcept { return _timeToFailOverride; }
    [[nodiscard]] const std::string& PhaseInitClipName() const noexcept { return _phaseInitClipName; }
    [[nodiscard]] const std::string& InteractionBeginClipName() const noexcept { return _interactionBeginClipName; }
    [[nodiscard]] const std::string& InteractionCompleteClipName() const noexcept {
        return _interactionCompleteClipName;
    }
};

class SwipeAnimationPhaseReferences final : public AnimationPhaseReferences {
public:
    Rv::Ref<ColliderEventsBroadcaster> _startSwipeCollider;  ///< optional
    Rv::Ref<Rv::GameObject> _helpHandFollowTransform;        ///< optional
    float _progressSpeedOverride = -1.0f;                    ///< -1: none
};

class FocusOnTransformAnimationPhaseReferences final : public AnimationPhaseReferences {
public:
    Rv::Ref<Rv::GameObject> _targetTransform;
    Rv::Ref<Rv::Camera> _arCamera;
    Rv::Ref<Rv::GameObject> _animAnchor;
    Rv::Ref<Rv::GameObject> _cameraFocusTransform;
};

class TapAndHoldAnimationPhaseReferences final : public AnimationPhaseReferences {
public:
    float _holdAnimatorSpeed = 1.0f;
};

/// Engine set-up phases read the bands; power-up phases only the lander.
class EngineSetupPhaseReferences final : public AnimationPhaseReferences {
public:
    Rv::Ref<MarsLander> _lander;
    Rv::AnimationCurve _accelerationCurve;  ///< not used
    std::vector<glm::vec2> _stepRanges;     ///< (low, high) thrust bands, one per step
};

struct AnimationPhaseConfig {
    int _id = 0;
    InteractionType _interactionType = InteractionType::NONE;
    Rv::Ref<AnimationPhaseReferences> _references;  ///< may be empty
    float failLanderTargetScale = 1.0f;             ///< 1: no shrink
    float failLanderHeightOffset = 0.0f;            ///< 0: no sink
    bool enablePhysicOnFail = false;
    bool playCrash = false;
    bool crashAnim = false;
    float failMasterDelay = 0.0f;
    std::string triggerAnimation;
    std::string analyticsTaskName;
};

}  // namespace Tenvar
