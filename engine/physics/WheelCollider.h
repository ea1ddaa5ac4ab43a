#pragma once
// A ray-cast wheel with a spring. All wheels under one Rigidbody drive that body as one vehicle.
// The wheel hangs from its object's position (plus `center`) along the body's down axis.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace Rv {

class Rigidbody;
struct WheelState;

struct JointSpring {
    float spring = 35000.0f;  ///< newtons per metre of compression
    float damper = 4500.0f;   ///< newtons per metre per second
    /// Rest point along the travel: 0 fully extended, 1 fully compressed.
    float targetPosition = 0.5f;
};

/// Grip of the tyre; 1 is ordinary grip, 0 none.
struct WheelFrictionCurve {
    float stiffness = 1.0f;
};

class WheelCollider final : public Component {
public:
    ~WheelCollider() override;

    glm::vec3 center{0.0f};
    float radius = 0.5f;
    /// Travel of the suspension, in world units.
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction;

    /// Degrees about the body's up axis; positive turns right.
    [[nodiscard]] float SteerAngle() const noexcept { return _steerAngle; }
    void SetSteerAngle(float degrees) noexcept;
    /// Newton metres; positive drives forward.
    [[nodiscard]] float MotorTorque() const noexcept { return _motorTorque; }
    void SetMotorTorque(float torque) noexcept;
    [[nodiscard]] float BrakeTorque() const noexcept { return _brakeTorque; }
    /// Negative values count as 0.
    void SetBrakeTorque(float torque) noexcept;

    /// Touching the ground after the last step.
    [[nodiscard]] bool IsGrounded() const noexcept;
    /// Revolutions per minute, positive when rolling forward.
    [[nodiscard]] float Rpm() const noexcept;
    /// World pose of the wheel's centre, steering and spin included.
    void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
    [[nodiscard]] Rigidbody* AttachedRigidbody() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct PhysicsWorldImpl;

    float _steerAngle = 0.0f;
    float _motorTorque = 0.0f;
    float _brakeTorque = 0.0f;
    WheelState* _state = nullptr;  // owned by the physics world while enabled
};

}  // namespace Rv
