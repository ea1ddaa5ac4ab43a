/*
 * Start records the offset and the heading difference to the followed object, and Update moves
 * this object to keep them. Both work on headings flattened to the horizontal plane, so pitch does
 * not count.
 */
#include "ar/helpers/ARCameraFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

float ARCameraFollow::YawBetween(const glm::vec3& from, const glm::vec3& to) noexcept {
    const glm::vec3 a = Rv::ProjectOnPlane(from, Rv::Vector3Up);
    const glm::vec3 b = Rv::ProjectOnPlane(to, Rv::Vector3Up);
    return Rv::DeltaAngle(0.0f, Rv::SignedAngle(a, b, Rv::Vector3Up));
}

void ARCameraFollow::Start() {
    const Rv::Transform* followed = _followedTransform.Get();
    if (!followed) return;
    const Rv::Transform& own = GetTransform();
    _delta = followed->Position() - own.Position();
    _startRotationDelta = YawBetween(own.Forward(), followed->Forward());
    _started = true;
}

void ARCameraFollow::Update() {
    const Rv::Transform* followed = _followedTransform.Get();
    // Without a recorded start the offset would be zero and the object would jump onto the
    // followed one.
    if (!followed || !_started) return;
    Rv::Transform& own = GetTransform();
    const float dt = Rv::Time::DeltaTime();
    if (_followRotation) {
        _rotationDelta = YawBetween(own.Forward(), followed->Forward()) - _startRotationDelta;
        // Closes part of the heading error: 30 degrees at a 0.02 s frame turns it by 1.2.
        own.SetRotation(glm::angleAxis(glm::radians(_rotationDelta * dt * 2.0f), Rv::Vector3Up) * own.Rotation());
        const glm::vec3 forward = followed->Forward();
        // The lead approaches the flattened forward vector, so it grows to one unit at most.
        _positionOffset = Rv::Lerp(_positionOffset, glm::vec3(forward.x, 0.0f, forward.z), Rv::Clamp01(dt));
    }
    // The offset it started with is kept: at the first frame it stays where it was.
    own.SetPosition(followed->Position() - _delta + _positionOffset);
}
