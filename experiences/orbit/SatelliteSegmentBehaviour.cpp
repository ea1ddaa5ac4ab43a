/*
 * Runs the stage's life after separation as coroutines that check for hits, slow it down, shrink
 * it and tumble it. Separate detaches it, gives it its own rigidbody and starts them; a hit or the
 * end of the fade leaves the object inactive. Restart undoes all of this from any point in the
 * flight and hangs the stage back on its parent, so the same object serves each launch. The
 * coroutines hold a Ref to the stage and test it after waiting, since it may be gone by then.
 */
#include "experiences/orbit/SatelliteSegmentBehaviour.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "experiences/orbit/ExplosionBehaviour.h"
#include "experiences/orbit/OrbitRaycast.h"

namespace Tenvar {

void SatelliteSegmentBehaviour::Restart(Rv::Transform& parent) {
    StopFlightRoutines();
    StopAllRoutines();  // a pending hit sequence too
    if (Rv::Rigidbody* body = _rigidbody.Get()) {
        body->SetEnabled(false);  // out of the physics world now; the component goes at the frame's end
        Rv::Destroy(*body);
    }
    _rigidbody.Reset();
    _isSeparated = false;
    Rv::Transform& t = GetTransform();
    t.SetParent(&parent, false);
    t.SetLocalPosition(Rv::Vector3Zero);
    t.SetLocalRotation(Rv::QuaternionIdentity);
    // Undoes the shrinking done by FadeAway, which may have stopped at any scale.
    t.SetLocalScale(Rv::Vector3One);
    if (Rv::Rigidbody* craftBody = parent.GetGameObject().GetComponentInParent<Rv::Rigidbody>())
        _craft = Rv::Ref<Rv::GameObject>(&craftBody->GetGameObject());
    // A finished fade or hit has switched the object off, and Separate refuses to work on an
    // inactive one.
    GetGameObject().SetActive(true);
}

void SatelliteSegmentBehaviour::Separate(const Rv::Vector3& velocity) {
    if (_isSeparated || !GetGameObject().ActiveInHierarchy()) return;
    // Has to happen before the detach below, after which the craft can no longer be found among
    // the parents.
    if (!_craft)
        if (Rv::Rigidbody* craftBody = GetGameObject().GetComponentInParent<Rv::Rigidbody>())
            _craft = Rv::Ref<Rv::GameObject>(&craftBody->GetGameObject());
    GetTransform().SetParent(nullptr, true);
    _isSeparated = true;
    Rv::Rigidbody* body = GetGameObject().AddComponent<Rv::Rigidbody>([](Rv::Rigidbody& b) {
        b.SetDrag(0.0f);
        b.SetUseGravity(false);
        b.SetIsKinematic(false);
    });
    body->SetVelocity(velocity);
    _rigidbody = Rv::Ref<Rv::Rigidbody>(body);
    StopFlightRoutines();
    const Rv::Ref<SatelliteSegmentBehaviour> self(this);
    _collisionRoutine = StartRoutine(CollisionTest(self));
    _slowDownRoutine = StartRoutine(SlowDown(self, velocity));
    _fadeAwayRoutine = StartRoutine(FadeAway(self));
    _rotateRoutine = StartRoutine(Rotate(self));
}

// The hit sequence has no handle here and keeps running, which lets OnHit call this first; Restart
// ends it through StopAllRoutines.
void SatelliteSegmentBehaviour::StopFlightRoutines() noexcept {
    StopRoutine(_collisionRoutine);
    StopRoutine(_slowDownRoutine);
    StopRoutine(_fadeAwayRoutine);
    StopRoutine(_rotateRoutine);
}

void SatelliteSegmentBehaviour::OnHit(const Rv::Vector3& point) {
    StopFlightRoutines();
    StartRoutine(HitSequence(Rv::Ref<SatelliteSegmentBehaviour>(this), point));
}

Rv::Routine SatelliteSegmentBehaviour::CollisionTest(Rv::Ref<SatelliteSegmentBehaviour> self) {
    for (;;) {
        // Waits for the physics step, so the rays start from where the body has just moved.
        co_await Rv::WaitForFixedUpdate{};
        if (!self) co_return;
        const Rv::Transform& t = self->GetTransform();
        const Rv::Vector3 base = self->_rigidbody ? Rv::SafeNormalize(self->_rigidbody->Velocity()) : t.Up();
        const Rv::Transform* craft = self->_craft ? &self->_craft->GetTransform() : nullptr;
        for (size_t i = 0; i < _rayDir.size(); ++i) {
            const Rv::Vector3 dir = Rv::AngleAxis(_rayDir[i], Rv::Vector3Up) * base;
            Rv::RaycastHit hit;
            // Every ray that hits starts a hit sequence; the first one stops the others' routine.
            if (OrbitRaycast::Cast(t.Position(), dir, _rayLen[i], hit, {&t, craft})) self->OnHit(hit.point);
            if (!self) co_return;
        }
    }
}

Rv::Routine SatelliteSegmentBehaviour::SlowDown(Rv::Ref<SatelliteSegmentBehaviour> self,
                                                Rv::Vector3 startVelocity) {
    float elapsed = 0.0f;
    while (self && elapsed < self->_slowDownDuration) {
        // Scales the starting velocity, not the current one, so the factors do not compound. With
        // the default curve a start speed of 4 is 3 halfway through and nears 2 at the end, then
        // stays there.
        if (self->_rigidbody)
            self->_rigidbody->SetVelocity(startVelocity *
                                          self->_slowDownPath.Evaluate(elapsed / self->_slowDownDuration));
        co_await Rv::WaitForNextFrame{};
        elapsed += Rv::Time::DeltaTime();
    }
}

Rv::Routine SatelliteSegmentBehaviour::FadeAway(Rv::Ref<SatelliteSegmentBehaviour> self) {
    co_await Rv::WaitForSeconds{FadeDelay};
    if (!self) co_return;
    // Read after the delay and used as the base for each frame: with the default line over 2
    // seconds, the stage is at 0.75 of this scale after 0.5 seconds.
    const Rv::Vector3 startScale = self->GetTransform().LocalScale();
    float elapsed = 0.0f;
    while (self && elapsed < self->_fadeAwayDuration) {
        self->GetTransform().SetLocalScale(startScale *
                                           self->_fadeAwayPath.Evaluate(elapsed / self->_fadeAwayDuration));
        co_await Rv::WaitForNextFrame{};
        elapsed += Rv::Time::DeltaTime();
    }
    if (!self) co_return;
    // Only these two loop without an end of their own, so they are stopped before the object is
    // switched off.
    self->StopRoutine(self->_collisionRoutine);
    self->StopRoutine(self->_rotateRoutine);
    self->GetGameObject().SetActive(false);
}

Rv::Routine SatelliteSegmentBehaviour::Rotate(Rv::Ref<SatelliteSegmentBehaviour> self) {
    co_await Rv::WaitForSeconds{RotateDelay};
    while (self) {
        // A quaternion holds half the angle, so -0.1 per second here turns the stage by 0.2
        // radians, about 11 degrees, per second. Multiplying on the right keeps the turn about its
        // own x axis.
        const float half = -0.1f * Rv::Time::DeltaTime();
        Rv::Transform& t = self->GetTransform();
        t.SetLocalRotation(t.LocalRotation() * Rv::Quaternion(std::cos(half), std::sin(half), 0.0f, 0.0f));
        co_await Rv::WaitForNextFrame{};
    }
}

// The point is taken by value because the coroutine outlives the caller's hit record.
Rv::Routine SatelliteSegmentBehaviour::HitSequence(Rv::Ref<SatelliteSegmentBehaviour> self,
                                                   Rv::Vector3 point) {
    ExplosionBehaviour::Spawn(self->_explosionFX, point);
    co_await Rv::WaitForSeconds{HitDelay};
    if (self) self->GetGameObject().SetActive(false);
}

}  // namespace Tenvar
