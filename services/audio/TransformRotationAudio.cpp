/*
 * Starts and stops a sound according to how fast a target object turns. Each Update compares the
 * target's local angles with those of the previous one, and the length of the result is tested
 * against a start or a stop threshold. Two time limits, one after enabling and one after starting,
 * delay those changes.
 */
#include "services/audio/TransformRotationAudio.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace Tenvar {

void TransformRotationAudio::OnEnable() {
    _enableTime = Rv::Time::time();
}

void TransformRotationAudio::Update() {
    Rv::AudioSource* source = _audioSource.Get();
    Rv::GameObject* target = _targetTransform.Get();
    if (!source || !target) return;
    // Each axis's change wrapped into -180..180, so a turn through 0 degrees is a small step, not
    // a jump of nearly a whole turn that would start the sound.
    const glm::vec3 angles = Rv::EulerAngles(target->GetTransform().LocalRotation());
    const glm::vec3 delta{Rv::DeltaAngle(angles.x, _lastLocalRotation.x), Rv::DeltaAngle(angles.y, _lastLocalRotation.y),
                          Rv::DeltaAngle(angles.z, _lastLocalRotation.z)};
    _velocity = delta * (Rv::Time::DeltaTime() * 60.0f);
    _lastLocalRotation = angles;
    const double now = Rv::Time::time();
    const float speed = glm::length(_velocity);
    if (!source->IsPlaying()) {
        // The remembered angles begin at zero, so the first Update can see a large false turn; the
        // enable delay keeps it from starting the sound.
        if (speed > _velocityTreshold && now - _enableTime > _enableDelay) {
            source->Play();
            isPlaying = true;
            _playBeginTime = now;
        }
        return;
    }
    // A lower stop threshold avoids flutter: with start 2 and stop 0.5, a speed of 1 keeps a
    // running sound going but does not start one.
    const float stopAt = _stopVelocityTreshold == -1.0f ? _velocityTreshold : _stopVelocityTreshold;
    if (speed < stopAt && now - _playBeginTime > _minPlayDuration) {
        source->Stop();
        isPlaying = false;
    }
}

void TransformRotationAudio::OnDisable() {
    if (Rv::AudioSource* source = _audioSource.Get()) source->Stop();
    isPlaying = false;
}

}  // namespace Tenvar
