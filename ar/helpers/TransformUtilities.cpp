/*
 * Gives objects simple motions, each component writing its own transform without relying on the
 * others. Those with a target do nothing while it is missing. The spinning, lifting and following
 * ones first capture a starting state in Start or OnEnable and compute each frame from it.
 */
#include "ar/helpers/TransformUtilities.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace {

void LookAt(Rv::Transform& own, const Rv::Transform& target) {
    const glm::vec3 to = target.Position() - own.Position();
    // Closer than a millionth of a unit there is no usable direction, so the rotation stays as it
    // is.
    if (glm::dot(to, to) < 1e-12f) return;
    own.SetRotation(Rv::LookRotation(to));
}

}  // namespace

void InheritRotation::Update() {
    if (const Rv::Transform* target = _target.Get())
        GetTransform().SetRotation(Rv::LookRotation(-target->Forward(), -target->Up()));
}

void LocalRotate::OnEnable() {
    if (!_initialized) {
        _defaultAngle = Rv::EulerAngles(GetTransform().LocalRotation());
        _initialized = true;
    }
    angle = _defaultAngle;
}

void LocalRotate::Update() {
    // The angle is accumulated here and not read back from the rotation, where the same pose can
    // come out as different Euler angles. At speed 100, a frame of 0.02 s adds 2 degrees.
    angle.y += Rv::Time::DeltaTime() * _speed;
    GetTransform().SetLocalRotation(Rv::Euler(angle));
}

void Rotate::Start() {
    angle = Rv::EulerAngles(GetTransform().Rotation());
}

void Rotate::Update() {
    angle.y += Rv::Time::DeltaTime() * _speed;
    GetTransform().SetRotation(Rv::Euler(angle));
}

void LookAtTransform::OnEnable() {
    if (const Rv::Transform* target = _targetTransform.Get()) LookAt(GetTransform(), *target);
}

void LookAtTransformContinuous::Update() {
    if (const Rv::Transform* target = _targetTransform.Get()) LookAt(GetTransform(), *target);
}

void ElevateTransform::Start() {
    Rv::Transform& own = GetTransform();
    _startPosition = own.LocalPosition();
    _endPosition = _startPosition + own.Up() * _elevation;
    _t = Rv::Time::RealtimeSinceStartup();
    _isElevating = true;
}

void ElevateTransform::Update() {
    if (!_isElevating) return;
    // A duration of zero or less yields 2, which ends the lift at once and avoids the division.
    const float p = _duration > 0.0f ? static_cast<float>((Rv::Time::RealtimeSinceStartup() - _t) / _duration) : 2.0f;
    if (p > 1.0f) {
        _isElevating = false;
        return;
    }
    GetTransform().SetLocalPosition(_startPosition + (_endPosition - _startPosition) * Rv::Clamp01(_elevationCurve.Evaluate(p)));
}

void FollowTransform::OnEnable() {
    // The offset is taken only once. If the target was missing, a later enable tries again, and
    // until then Update moves nothing.
    if (_initialized) return;
    const Rv::Transform* target = _target.Get();
    if (!target) return;
    // Target minus own, hence the subtraction in Update: a target at 5 and an object at 3 give 2,
    // and a target moved to 7 puts the object at 5.
    _offset = _resetOffset ? glm::vec3(0.0f) : target->Position() - GetTransform().Position();
    _initialized = true;
}

void FollowTransform::Update() {
    if (const Rv::Transform* target = _target.Get(); target && _initialized)
        GetTransform().SetPosition(target->Position() - _offset);
}

void RotationBlocker::LateUpdate() {
    // Done in LateUpdate, so it overrides rotations set during Update.
    GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
