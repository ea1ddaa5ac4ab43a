#pragma once
// A simulated body. Colliders on its object and on descendants without a body of their own make
// up its shape. The physics step moves the object's Transform; moving the Transform by hand
// teleports the body, and a kinematic body follows its Transform (or MovePosition).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace Rv {

struct BodyState;

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    [[nodiscard]] float Mass() const noexcept { return _mass; }
    /// Values at or below zero are raised to a tiny positive mass.
    void SetMass(float mass);
    /// Linear drag: every step v *= 1 / (1 + drag * dt).
    [[nodiscard]] float Drag() const noexcept { return _drag; }
    void SetDrag(float drag) noexcept { _drag = drag < 0.0f ? 0.0f : drag; }
    [[nodiscard]] float AngularDrag() const noexcept { return _angularDrag; }
    void SetAngularDrag(float drag) noexcept { _angularDrag = drag < 0.0f ? 0.0f : drag; }
    [[nodiscard]] bool UseGravity() const noexcept { return _useGravity; }
    void SetUseGravity(bool use);
    [[nodiscard]] bool IsKinematic() const noexcept { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    [[nodiscard]] RigidbodyConstraints Constraints() const noexcept { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    /// Mass-normalized kinetic energy below which the body may fall asleep; 0 never sleeps.
    [[nodiscard]] float SleepThreshold() const noexcept { return _sleepThreshold; }
    void SetSleepThreshold(float threshold);
    /// In the object's local space (unscaled).
    [[nodiscard]] const glm::vec3& CenterOfMass() const noexcept { return _centerOfMass; }
    void SetCenterOfMass(const glm::vec3& center);
    [[nodiscard]] glm::vec3 WorldCenterOfMass() const;

    [[nodiscard]] glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    /// Radians per second about world axes.
    [[nodiscard]] glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    /// Velocity of the body's material at a world point.
    [[nodiscard]] glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    /// Forces accumulate and act in the next physics step (see ForceMode).
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// `force` in the body's local axes.
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPosition,
                            ForceMode mode = ForceMode::Force);

    /// Kinematic bodies travel there during the next step (pushing what they meet); dynamic
    /// bodies are placed there at the start of the next step, keeping their velocity.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    /// World pose of the body (the object's pose as of the last step or teleport).
    [[nodiscard]] glm::vec3 Position() const;
    [[nodiscard]] glm::quat Rotation() const;

    [[nodiscard]] bool IsSleeping() const;
    void WakeUp();
    void Sleep();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct PhysicsWorldImpl;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    float _sleepThreshold = 0.005f;
    glm::vec3 _centerOfMass{0.0f};
    // Kept here while the body is not in the world, and handed over when it enters.
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    BodyState* _state = nullptr;  // owned by the physics world while enabled
};

}  // namespace Rv
