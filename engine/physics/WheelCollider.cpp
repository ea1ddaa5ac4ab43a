/*
 * Connects a wheel component to the physics world, which holds the wheel's simulated state.
 * Enabling registers the wheel and disabling removes it. The setters only store inputs in the
 * component, while ground contact, rpm and the driven pose are read through `_state`, and each of
 * those readers has a fallback for when it is null.
 */
#include "engine/physics/WheelCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace Rv {

WheelCollider::~WheelCollider() {
    // A wheel destroyed while registered would leave its WheelState pointing at a dead component.
    // The world itself may already be gone, hence Find() and the null check.
    if (_state)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->Impl().RemoveWheel(*this);
}

void WheelCollider::OnEnable() { PhysicsWorld::Get().Impl().AddWheel(*this); }

void WheelCollider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Impl().RemoveWheel(*this);
}

void WheelCollider::SetSteerAngle(float degrees) noexcept {
    if (std::isfinite(degrees)) _steerAngle = degrees;
}

void WheelCollider::SetMotorTorque(float torque) noexcept {
    if (std::isfinite(torque)) _motorTorque = torque;
}

void WheelCollider::SetBrakeTorque(float torque) noexcept {
    // Unlike the steer and motor setters, which keep the old value on NaN or infinity, this one
    // releases the brake.
    _brakeTorque = (std::isfinite(torque) && torque > 0.0f) ? torque : 0.0f;
}

bool WheelCollider::IsGrounded() const noexcept { return _state && _state->grounded; }

float WheelCollider::Rpm() const noexcept { return _state ? _state->rpm : 0.0f; }

Rigidbody* WheelCollider::AttachedRigidbody() const {
    const BodyState* b = PhysicsWorldImpl::OwnerOf(*this);
    return b ? b->rigidbody : nullptr;
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
    const Transform& t = GetTransform();
    const glm::quat steer = glm::angleAxis(glm::radians(_steerAngle), glm::vec3(0.0f, 1.0f, 0.0f));
    // The index starts at -1 and means something only within the body's current vehicle, so its
    // range is checked before Bullet uses it.
    if (_state && _state->body && _state->body->vehicle && _state->index >= 0 &&
        _state->index < _state->body->vehicle->getNumWheels()) {
        btRaycastVehicle& vehicle = *_state->body->vehicle;
        vehicle.updateWheelTransform(_state->index, false);
        const btTransform& w = vehicle.getWheelTransformWS(_state->index);
        position = ToGlm(w.getOrigin());
        rotation = glm::normalize(ToGlm(w.getRotation()));
        return;
    }
    // Not driving: hanging at the spring's rest length.
    const float rest = suspensionDistance * (1.0f - std::fmin(std::fmax(suspensionSpring.targetPosition, 0.0f), 1.0f));
    // With the default travel 0.3 and target 0.5, rest is 0.3 * (1 - 0.5) = 0.15 below the center.
    position = t.TransformPoint(center) - t.Up() * rest;
    rotation = t.Rotation() * steer;
}

}  // namespace Rv
