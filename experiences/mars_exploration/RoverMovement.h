#pragma once
// The rover's driving on six wheels: the camera-relative stick becomes steering and throttle;
// four-wheel steering while driving, a turn on the spot when the wanted way is far to the side,
// reverse when it is behind; speed and turn rate capped. The wheels are the engine's wheel
// colliders or a wheel kit's controllers, chosen per rover.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "experiences/mars_exploration/MachineController.h"

namespace Rv {
class Rigidbody;
class Transform;
class WheelCollider;
}  // namespace Rv

namespace Tenvar {

/// A wheel of a wheel-physics kit: what the rover reads and writes of it.
class IWheelController {
public:
    virtual ~IWheelController() = default;
    [[nodiscard]] virtual float SteerAngle() const = 0;
    virtual void SetSteerAngle(float degrees) = 0;
    [[nodiscard]] virtual float MotorTorque() const = 0;
    virtual void SetMotorTorque(float torque) = 0;
    virtual void SetBrakeTorque(float torque) = 0;
    virtual void GetWorldPose(glm::vec3& position, glm::quat& rotation) const = 0;
};

class RoverMovement final : public Rv::Component, public IMachineComponent {
public:
    enum class MovementType : int32_t { NONE = 0, FORWARD = 1, AROUND = 2, BACKWARD = 3 };
    static constexpr int kWheelCount = 6;

    // Scene data.
    Rv::Ref<Rv::Rigidbody> _rigidbody;
    std::vector<Rv::Ref<Rv::WheelCollider>> wheelColliders;
    std::vector<std::shared_ptr<IWheelController>> wheelControllers;
    bool _useWheelControllers = false;
    float _maxMotorTorque = 10.0f;
    float _motorGrowthSpeed = 0.1f;  ///< not used by the movement
    float _motorDamp = 0.8f;
    float _maxRotationTorque = 5.0f;
    float _maxSteeringAngle = 30.0f;
    float _maxSpeed = 0.2f;
    float _maxAngularSpeed = 0.5f;
    bool _capVelotity = true;
    std::vector<Rv::Ref<Rv::Transform>> wheelGraphics;
    std::vector<Rv::Ref<Rv::Transform>> rotationSuspGraphics;

    [[nodiscard]] MachineController* Owner() const override { return _owner.Get(); }
    void Initialize(MachineController& owner) override;
    void Enable();
    void Disable();
    /// The body is kinematic while physics is off.
    void SetPhysicEnabled(bool val);
    /// The joystick's entry point: a stick position taken relative to the main camera.
    void SetRelativeInput(glm::vec2 relativeInput);
    void SetMovementInput(glm::vec2 input) noexcept { _input = input; }
    /// Turns the rover on the spot towards `pos` while the user's input is off; (0, 0, 0) stops.
    void SetRotationToPosition(const glm::vec3& pos);

    [[nodiscard]] float CurrentSpeed() const noexcept { return _currentSpeed; }
    [[nodiscard]] float CurrentAngularSpeed() const noexcept { return _currentAngularSpeed; }
    [[nodiscard]] bool AnyInputNotEqual0() const noexcept {
        return _input != glm::vec2(0.0f) || _rotationOnlyInput != glm::vec2(0.0f);
    }
    [[nodiscard]] MovementType CurrentMovementType() const noexcept { return _currentMovementType; }
    [[nodiscard]] glm::vec2 Input() const noexcept { return _input; }
    [[nodiscard]] glm::vec2 RotationOnlyInput() const noexcept { return _rotationOnlyInput; }
    [[nodiscard]] bool IsEnabled() const noexcept { return _isEnabled; }
    /// False (and logs) unless the active wheel array holds six wheels.
    [[nodiscard]] bool HasWheels() const;

    // Animation hooks.
    void AnimationMoveForward();
    void AnimationStopMoveForward();
    void AnimationStartRotateLeft();
    void AnimationStopRotate();
    void AnimationStop();

    /// The stick-to-input mapping: steering x and throttle y for stick `j` seen through a camera
    /// turned by `cameraRotation`, for a rover facing `forward` with `up` in movement `current`.
    [[nodiscard]] static glm::vec2 MapRelativeInput(glm::vec2 j, const glm::quat& cameraRotation, const glm::vec3& forward,
                                                    const glm::vec3& up, MovementType current);
    /// The turn-on-the-spot input towards a heading error of `angle` degrees.
    [[nodiscard]] static glm::vec2 RotationInputForAngle(float angle);

protected:
    void FixedUpdate() override;

private:
    [[nodiscard]] float Steer(int i) const;
    void SetSteer(int i, float degrees);
    [[nodiscard]] float Motor(int i) const;
    void SetMotor(int i, float torque);
    void SetBrake(int i, float torque);
    void Pose(int i, glm::vec3& position, glm::quat& rotation) const;
    void SteerTowards(int i, float target, float& velocity, float dt);
    void UpdateWheelGraphics();

    bool _isEnabled = false;
    float _currentMotor = 0.0f;  ///< not used by the movement
    Rv::Ref<MachineController> _owner;
    MovementType _currentMovementType = MovementType::NONE;
    glm::vec2 _input{0.0f};
    glm::vec2 _rotationOnlyInput{0.0f};
    float _currentSpeed = 0.0f;
    float _currentAngularSpeed = 0.0f;
    std::vector<glm::quat> rotationSuspGraphicDefaultRotations;
    float _fVel0 = 0.0f;
    float _fVel1 = 0.0f;
    float _fVel2 = 0.0f;
    float _fVel3 = 0.0f;
    bool _wheelsChecked = false;
    bool _wheelsValid = false;
};

[[nodiscard]] std::string_view EnumName(RoverMovement::MovementType t) noexcept;

}  // namespace Tenvar
