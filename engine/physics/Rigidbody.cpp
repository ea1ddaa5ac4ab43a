/*
 * Gives game code a handle on a Bullet body. `_state`, the simulated half, exists while the body
 * is in the physics world, so it is checked before use. Settings are stored in the component, then
 * pushed to the world if there is state; velocities go straight into Bullet, while forces and
 * moves are queued in the state for the next step. Outside the world, settings and velocities are
 * kept, moves go to the Transform and forces are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace Rv {

Rigidbody::~Rigidbody() {
    // Find rather than Get, so that destroying a body never creates a world just to leave it.
    if (_state)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->Impl().RemoveBody(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Impl().AddBody(*this); }

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Impl().RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
    // NaN fails the comparison and infinity the finite test, so both end up at 1e-7 like zero and
    // negative masses.
    _mass = (mass > 1e-7f && std::isfinite(mass)) ? mass : 1e-7f;
    if (_state) PhysicsWorld::Get().Impl().ApplyMass(*_state);
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    if (_state) PhysicsWorld::Get().Impl().ApplyBodySettings(*_state);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Without this return, setting the flag to true again would run the velocity reset below once
    // more.
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    if (!_state) return;
    if (kinematic) {
        _state->body->setLinearVelocity(btVector3(0, 0, 0));
        _state->body->setAngularVelocity(btVector3(0, 0, 0));
    }
    PhysicsWorld::Get().Impl().ApplyBodySettings(*_state);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    if (_state) PhysicsWorld::Get().Impl().ApplyBodySettings(*_state);
}

void Rigidbody::SetSleepThreshold(float threshold) {
    _sleepThreshold = threshold < 0.0f ? 0.0f : threshold;
    if (_state) PhysicsWorld::Get().Impl().ApplyBodySettings(*_state);
}

void Rigidbody::SetCenterOfMass(const glm::vec3& center) {
    if (!Finite(center)) return;
    const glm::vec3 shift = center - _centerOfMass;
    _centerOfMass = center;
    if (!_state) return;
    // The simulated origin is the centre of mass: move it, and the shapes with it.
    btTransform t = _state->body->getWorldTransform();
    // The shift is in local axes and has to be turned into world axes. For a body yawed 90 degrees
    // about y, a shift of (1, 0, 0) moves the origin by (0, 0, -1).
    t.setOrigin(t.getOrigin() + quatRotate(t.getRotation(), ToBt(shift)));
    _state->body->setWorldTransform(t);
    _state->shapeDirty = true;
    PhysicsWorld::Get().Impl().topologyDirty = true;
}

glm::vec3 Rigidbody::WorldCenterOfMass() const { return GetTransform().TransformPoint(_centerOfMass); }

glm::vec3 Rigidbody::Velocity() const { return _state ? ToGlm(_state->body->getLinearVelocity()) : _velocity; }

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!Finite(velocity)) return;
    _velocity = velocity;
    if (!_state) return;
    _state->body->setLinearVelocity(ToBt(velocity));
    // Setting zero does not wake a sleeping body, so code may write it repeatedly without keeping
    // the body active.
    if (velocity != glm::vec3(0.0f)) _state->body->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return _state ? ToGlm(_state->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (!Finite(angularVelocity)) return;
    _angularVelocity = angularVelocity;
    if (!_state) return;
    _state->body->setAngularVelocity(ToBt(angularVelocity));
    if (angularVelocity != glm::vec3(0.0f)) _state->body->activate(true);
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    // Spin adds to the linear part: turning at (0, 2, 0), a point 3 units along +x from the centre
    // gains (0, 0, -6).
    return Velocity() + glm::cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!_state || !Finite(force)) return;
    // Each mode has its own sum, so calls between steps add up: two forces of (0, 5, 0) leave (0,
    // 10, 0).
    switch (mode) {
        case ForceMode::Force: _state->linearForce += force; break;
        case ForceMode::Acceleration: _state->linearAccel += force; break;
        case ForceMode::Impulse: _state->linearImpulse += force; break;
        case ForceMode::VelocityChange: _state->linearDeltaV += force; break;
    }
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
    AddForce(GetTransform().Rotation() * force, mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!_state || !Finite(torque)) return;
    switch (mode) {
        case ForceMode::Force: _state->torque += torque; break;
        case ForceMode::Acceleration: _state->angularAccel += torque; break;
        case ForceMode::Impulse: _state->angularImpulse += torque; break;
        case ForceMode::VelocityChange: _state->angularDeltaV += torque; break;
    }
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    AddTorque(GetTransform().Rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPosition, ForceMode mode) {
    // The position is tested before AddForce runs, so a bad one drops the whole call instead of
    // leaving a push without its torque.
    if (!_state || !Finite(force) || !Finite(worldPosition)) return;
    AddForce(force, mode);
    // The lever starts at the centre of mass: a force of (0, 10, 0) applied 1 unit along +x from
    // it gives a torque of (0, 0, 10).
    const glm::vec3 lever = worldPosition - ToGlm(_state->body->getCenterOfMassPosition());
    const glm::vec3 torque = glm::cross(lever, force);
    // The mass-independent modes turn a force into a torque per unit mass.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        const btVector3 t = _state->body->getInvInertiaTensorWorld().inverse() * ToBt(torque);
        AddTorque(ToGlm(t) * _state->body->getInvMass(), mode);
    } else {
        AddTorque(torque, mode);
    }
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (!_state || !Finite(position)) {
        if (!_state && Finite(position)) GetTransform().SetPosition(position);
        return;
    }
    // A later call before the step replaces this target; moves do not add up as forces do.
    _state->hasMovePosition = true;
    _state->movePosition = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    const float len = glm::length(rotation);
    // Written as a negated comparison so that a NaN length is refused too; dividing by a length
    // near zero would give no usable rotation.
    if (!(len > 1e-6f) || !std::isfinite(len)) return;
    if (!_state) {
        GetTransform().SetRotation(rotation / len);
        return;
    }
    _state->hasMoveRotation = true;
    _state->moveRotation = rotation / len;
}

// A target queued by MovePosition does not show here, since that call leaves `lastWritten` alone.
glm::vec3 Rigidbody::Position() const { return _state ? _state->lastWritten.position : GetTransform().Position(); }

glm::quat Rigidbody::Rotation() const { return _state ? _state->lastWritten.rotation : GetTransform().Rotation(); }

bool Rigidbody::IsSleeping() const { return _state && _state->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
    if (_state) _state->body->activate(true);
}

void Rigidbody::Sleep() {
    // Bullet ignores a state change on a body marked DISABLE_DEACTIVATION, so going on would stop
    // the body dead yet leave it awake.
    if (!_state || _state->body->getActivationState() == DISABLE_DEACTIVATION) return;
    _state->body->setLinearVelocity(btVector3(0, 0, 0));
    _state->body->setAngularVelocity(btVector3(0, 0, 0));
    _state->body->setActivationState(ISLAND_SLEEPING);
}

}  // namespace Rv
