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
    // Angles as the engine reports them (0..360): a turn through 0 reads as a jump, as designed.
    const glm::vec3 angles = Rv::EulerAngles(target->GetTransform().LocalRotation());
    _velocity = (_lastLocalRotation - angles) * (Rv::Time::DeltaTime() * 60.0f);
    _lastLocalRotation = angles;
    const double now = Rv::Time::time();
    const float speed = glm::length(_velocity);
    if (!source->IsPlaying()) {
        if (speed > _velocityTreshold && now - _enableTime > _enableDelay) {
            source->Play();
            isPlaying = true;
            _playBeginTime = now;
        }
        return;
    }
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
