#pragma once
// The helicopter: a body pushed by velocity changes towards the commanded height and direction,
// with a battery that drains while it is controlled and recharges from empty to full before the
// next flight; and its parts (sound, blade blur, ground dust, terrain scanner).
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/physics/PhysicsTypes.h"
#include "experiences/mars_exploration/MachineController.h"
#include "experiences/mars_exploration/RoverParts.h"

namespace Rv {
class AudioSource;
class Collider;
class GameObject;
class ParticleSystem;
class Renderer;
class Rigidbody;
class Transform;
}  // namespace Rv

namespace Tenvar {

class HelicopterAudio;
class HelicopterController;

class HelicopterMovement final : public Rv::Component, public IMachineComponent {
public:
    /// The ground the helicopter measures its height from.
    static constexpr int kGroundLayer = 28;

    // Scene data.
    Rv::Ref<Rv::Rigidbody> _rigidbody;
    float _energyConsumption = 0.02f;
    float _verticalForce = 0.2f;
    float _verticalForceDump = 0.25f;  ///< not used by the flight
    float _maxVerticalSpeed = 1.0f;
    float _maxHeight = 5.0f;
    Rv::AnimationCurve _verticalForceByDistance;
    float _horizontalForce = 1.0f;
    float _maxSpeed = 0.2f;
    float _brakeVelocityMultiplier = 0.02f;
    float _torqueForce = 1.0f;
    float _maxRotationSpeed = 0.2f;
    float _rotationDampVelocityMultiplier = 0.02f;
    float _maxRotorSpeed = 2000.0f;
    std::vector<Rv::Ref<Rv::Transform>> _blades;
    Rv::Ref<Rv::Transform> _body;
    Rv::AnimationCurve _bodyRotatinByHeightDeltaEvaluation;

    [[nodiscard]] MachineController* Owner() const override;
    void Initialize(MachineController& owner) override;
    /// Takes the user's input and spends energy once (an empty battery starts recharging).
    void Enable();
    void Disable() noexcept { _isEnabled = false; }
    void SetFreezed(bool val);
    /// The joystick's entry point: any stick position becomes a unit direction relative to the
    /// main camera; a centred stick stops.
    void SetRelativeInput(glm::vec2 relativeInput);
    void SetMovementInput(glm::vec2 input) noexcept { _input = input; }
    /// The height slider's entry point, 0..1.
    void SetTargetNormalizedHeight(float val) noexcept { _targetNormalizedHeight = val; }
    void StopRotorImmediately() noexcept { _currentRotorSpeed = _targetRotorSpeed = 0.0f; }
    [[nodiscard]] const Rv::RaycastHit& GetGroundHit() const noexcept { return _groundHit; }
    [[nodiscard]] bool HasGroundHit() const noexcept { return _hasGroundHit; }
    [[nodiscard]] float CurrentRotorSpeed() const noexcept { return _currentRotorSpeed; }
    [[nodiscard]] float NormalizedHeight() const noexcept { return _currentNormalizedHeight; }
    [[nodiscard]] float TargetNormalizedHeight() const noexcept { return _targetNormalizedHeight; }
    [[nodiscard]] bool IsGrounded() const noexcept { return _currentNormalizedHeight < 0.02f; }
    [[nodiscard]] bool IsEnabled() const noexcept { return _isEnabled; }
    [[nodiscard]] bool IsRotorOff() const noexcept { return _shouldRotorOff; }
    [[nodiscard]] float CurrentMovementDir() const noexcept { return _currentMovementDir; }
    [[nodiscard]] glm::vec2 Input() const noexcept { return _input; }

    /// The unit world direction (x, z) for stick `j` seen through a camera turned by `cameraRotation`.
    [[nodiscard]] static glm::vec2 MapRelativeInput(glm::vec2 j, const glm::quat& cameraRotation);

    // Animation hooks.
    void AnimationMoveUp();
    void AnimationMoveDown();
    void AnimationMoveForward();
    void AnimationMoveBackward();
    void AnimationStartRotateRight();
    void AnimationStartRotateLeft();
    void AnimationStopInAir();
    void AnimationStop();
    void AnimationEnableRotor() { Enable(); }

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    [[nodiscard]] bool Controlled() const;
    void EnableIfNeeded() {
        if (!_isEnabled) Enable();
    }

    // Flight state: world heights, the horizontal speed (and its change per step), the 0..1
    // heights, the rotor's speeds and the body tilt's smoothing.
    glm::vec2 _input{0.0f};
    float _currentHeight = 0.0f, _targetHeight = 0.0f, _distanceToTargetHeight = 0.0f, _groundHeight = 0.0f;
    float _currentSpeed = 0.0f, _currentSpeedDelta = 0.0f, _currentMovementDir = 1.0f;
    float _currentNormalizedHeight = 0.0f, _targetNormalizedHeight = 0.0f;
    float _currentRotorSpeed = 0.0f, _targetRotorSpeed = 0.0f;
    float _bodyRotatinByHeightDeltaEvaluationTime = 0.0f, _bodyRotationVelocity = 0.0f, _bodyRotationZVelocity = 0.0f;
    bool _isEnabled = false;
    Rv::Ref<HelicopterController> _owner;
    Rv::RigidbodyConstraints _defaultRigidbodyConstraints = Rv::RigidbodyConstraints::None;
    Rv::RaycastHit _groundHit;
    bool _hasGroundHit = false;
    Rv::RoutineHandle _rotorOffDelayRoutine;
    bool _shouldRotorOff = true;
};

class HelicopterController final : public MachineController {
public:
    Rv::Event<float> OnEnergyValueChange;

    // Scene data.
    Rv::Ref<HelicopterMovement> _movement;
    Rv::Ref<HelicopterAudio> _audio;
    float _chargeSpeed = 0.08f;
    Rv::Ref<Rv::Collider> _collider;
    Rv::Ref<Rv::ParticleSystem> _chargeParticle;
    bool _ignoreEnergy = false;

    [[nodiscard]] HelicopterMovement* Movement() const noexcept { return _movement.Get(); }
    [[nodiscard]] float Energy() const noexcept { return _currentEnergy; }
    [[nodiscard]] bool IsCharging() const noexcept { return _isCharging; }

    void Initialize() override;
    void SetControlEnabled(bool val) override;
    [[nodiscard]] bool IsAbleToControl() const override;
    void SetFreezed(bool val);
    /// Adds frame time x `val` to the battery; at empty the recharge starts.
    void UpdateEnergy(float val);
    void AnimationInitializeHelicopter();

protected:
    void OnDisable() override;

private:
    void StartRecharge();
    void FinishRecharge();
    void StopRecharge();

    float _currentEnergy = 0.0f;
    Rv::RoutineHandle _chargeRoutine;
    // Cleared before the last energy report, so that listeners of it see the helicopter able.
    bool _isCharging = false;
    friend Rv::Routine RechargeRoutine(Rv::Ref<HelicopterController> self);
};

class HelicopterAudio final : public MachineAudio {
public:
    void Initialize(MachineController& owner) override;

protected:
    void Update() override;

private:
    Rv::Ref<HelicopterController> _helicopterController;
};

/// Swaps the modelled blades for flat blurred discs above a rotor speed, and back.
class HelicopterPropelers final : public Rv::Component {
public:
    Rv::Ref<HelicopterMovement> _helicopterMovement;
    std::vector<Rv::Ref<Rv::Renderer>> _geometryProps;
    std::vector<Rv::Ref<Rv::Renderer>> _flatProps;
    float _transitionOnSpeed = 100.0f;

    [[nodiscard]] bool IsBlurred() const noexcept { return _bluredState; }

protected:
    void Start() override;
    void Update() override;

private:
    void Apply(bool blurred);
    bool _bluredState = false;
};

/// The dust the rotor raises under the helicopter, stronger near the ground.
class HelicopterDust final : public Rv::Component {
public:
    Rv::Ref<HelicopterMovement> _helicopterMovement;
    Rv::Ref<Rv::ParticleSystem> _particleSystem;

protected:
    void Start() override;
    void Update() override;

private:
    Rv::Color _particlesStartColor{1.0f, 1.0f, 1.0f, 1.0f};
    Rv::Color _particleCurrentColor{1.0f, 1.0f, 1.0f, 0.0f};
};

/// What the scanner calls on a scan node (a component on the parent of the object it hits).
class ITerrainScanNode {
public:
    virtual ~ITerrainScanNode() = default;
    virtual void Interaction() = 0;
};

/// Looks straight up for scan nodes (layer 31) and tells the one it finds that it was flown over.
class HelicopterTerrainScanner final : public Rv::Component {
public:
    static constexpr int kScanLayer = 31;

protected:
    void Update() override;
};

}  // namespace Tenvar
