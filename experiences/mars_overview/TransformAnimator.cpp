/*
 * Glides the object's position, rotation and scale with separate timed routines, so the three can
 * run at once without disturbing each other. A glide kills its channel's old routine, reads the
 * present pose as its start, applies eased steps and ends by setting the exact target. Rotations
 * also switch the object's touch input off and restore it through ApplyTouchRotation, whether they
 * finish, never start or are cut short by OnDisable.
 */
#include "experiences/mars_overview/TransformAnimator.h"

#include <algorithm>
#include <utility>

#include "core/routines/BehaviourExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "input/TouchRotation.h"

namespace Tenvar {

using Extensions::BehaviourExtensions;

glm::quat TransformAnimator::Lerp(const glm::quat& a, const glm::quat& b, float t) noexcept {
    t = std::clamp(t, 0.0f, 1.0f);
    // A quaternion and its negative are the same rotation, so a negative dot product means the
    // longer way round. With a = (1,0,0,0) and b = (-1,0,0,0) the flip gives no turn at all;
    // unflipped, t = 0.5 would sum to zero length.
    const glm::quat to = glm::dot(a, b) < 0.0f ? -b : b;
    const glm::quat q = a * (1.0f - t) + to * t;
    const float len = glm::length(q);
    return len > 1e-9f ? q / len : b;
}

void TransformAnimator::Awake() { (void)GetTouchRotation(); }

TouchRotation* TransformAnimator::GetTouchRotation() {
    // The flag remembers a failed lookup too, so the component is searched for once; a
    // TouchRotation added afterwards is not picked up.
    if (!_touchRotationLookedUp) {
        _touchRotationLookedUp = true;
        _touchRotation = GetGameObject().GetComponent<TouchRotation>();
    }
    return _touchRotation.Get();
}

float TransformAnimator::Ease(float p) const noexcept {
    return _animationsSmoothness.Keys().empty() ? p : _animationsSmoothness.Evaluate(p);
}

void TransformAnimator::MoveTo(const glm::vec3& position, float duration, Action onComplete) {
    BehaviourExtensions::KillRoutine(*this, _moveRoutine);
    Rv::Transform& t = GetTransform();
    const glm::vec3 start = t.Position();
    _moveRoutine = BehaviourExtensions::TickFor(
        *this, duration,
        [this, start, position](float p) {
            // The clamp cuts off a curve that overshoots 0..1, so the object never passes its
            // target or backs away from the start.
            GetTransform().SetPosition(start + (position - start) * std::clamp(Ease(p), 0.0f, 1.0f));
        },
        [this, position, cb = std::move(onComplete)] {
            GetTransform().SetPosition(position);
            // Cleared before the callback runs: a callback that starts another move stores its new
            // handle here, and clearing afterwards would lose it.
            _moveRoutine = {};
            if (cb) cb();
        });
    // An inactive object runs no routine: it takes the pose at once.
    if (!_moveRoutine.IsRunning() && !IsActiveAndEnabled()) t.SetPosition(position);
}

void TransformAnimator::RotateTo(const glm::quat& rotation, float duration, Action onComplete, bool local) {
    BehaviourExtensions::KillRoutine(*this, _rotateRoutine);
    Rv::Transform& t = GetTransform();
    if (TouchRotation* touch = GetTouchRotation()) {
        // Without a request from the owner, the input's present state becomes the one to restore.
        // It is recorded once: a second rotation that interrupts the first finds the input already
        // off and would otherwise record that as wanted.
        if (!_touchRotationWantedSet) {
            _touchRotationWanted = touch->IsInputEnabled();
            _touchRotationWantedSet = true;
        }
        touch->DisableInput();
    }
    const glm::quat start = local ? t.LocalRotation() : t.Rotation();
    const auto apply = [this, local](const glm::quat& q) {
        if (local)
            GetTransform().SetLocalRotation(q);
        else
            GetTransform().SetRotation(q);
    };
    _rotateRoutine = BehaviourExtensions::TickFor(
        *this, duration, [this, start, rotation, apply](float p) { apply(Lerp(start, rotation, Ease(p))); },
        [this, rotation, apply, cb = std::move(onComplete)] {
            apply(rotation);
            _rotateRoutine = {};
            // Restored before the callback, which may start the next rotation and switch the input
            // off again; the reverse order would turn it on in mid-glide.
            ApplyTouchRotation();
            if (cb) cb();
        });
    // With no routine left running, the input disabled above has to be given back here.
    if (!_rotateRoutine.IsRunning()) {
        if (!IsActiveAndEnabled()) apply(rotation);
        ApplyTouchRotation();
    }
}

void TransformAnimator::SetScale(float scale) {
    // A scale glide still running would overwrite this value on its next tick.
    BehaviourExtensions::KillRoutine(*this, _scaleRoutine);
    GetTransform().SetLocalScale(glm::vec3(scale));
}

void TransformAnimator::ScaleTo(float scale, float duration, Action onComplete) {
    BehaviourExtensions::KillRoutine(*this, _scaleRoutine);
    Rv::Transform& t = GetTransform();
    // Reads x alone and writes one value to the three axes, so a non-uniform scale becomes uniform
    // on the first tick. From 1 to 3 at eased 0.25 the scale is 1.5.
    const float start = t.LocalScale().x;
    _scaleRoutine = BehaviourExtensions::TickFor(
        *this, duration,
        [this, start, scale](float p) {
            GetTransform().SetLocalScale(glm::vec3(start + (scale - start) * std::clamp(Ease(p), 0.0f, 1.0f)));
        },
        [this, scale, cb = std::move(onComplete)] {
            GetTransform().SetLocalScale(glm::vec3(scale));
            _scaleRoutine = {};
            if (cb) cb();
        });
    if (!_scaleRoutine.IsRunning() && !IsActiveAndEnabled()) t.SetLocalScale(glm::vec3(scale));
}

void TransformAnimator::SetTouchRotationEnabled(bool enabled) {
    _touchRotationWanted = enabled;
    _touchRotationWantedSet = true;
    // During a rotation the wish is just stored; the end of the glide applies it.
    if (!_rotateRoutine.IsRunning()) ApplyTouchRotation();
}

void TransformAnimator::ApplyTouchRotation() {
    TouchRotation* touch = GetTouchRotation();
    if (!touch || !_touchRotationWantedSet) return;
    if (_touchRotationWanted)
        touch->EnableInput();
    else
        touch->DisableInput();
}

void TransformAnimator::OnDisable() {
    // Routines stop with the object; a rotation cut short must not leave the touch input off.
    _moveRoutine = {};
    _scaleRoutine = {};
    if (_rotateRoutine) {
        _rotateRoutine = {};
        ApplyTouchRotation();
    }
}

}  // namespace Tenvar
