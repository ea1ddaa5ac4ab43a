#pragma once
// A sound that plays while an object turns (a rover's mast, a wheel) and stops when it rests.
#include <string>

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Tenvar {

class TransformRotationAudio final : public Rv::Component {
public:
    Rv::Ref<Rv::AudioSource> _audioSource;  ///< scene data
    std::string _clipName;                  ///< read by nothing
    float _velocityTreshold = 0.0f;
    float _stopVelocityTreshold = -1.0f;       ///< -1: the same as _velocityTreshold
    Rv::Ref<Rv::GameObject> _targetTransform;  ///< whose turning is watched
    float _minPlayDuration = 0.2f;
    bool isPlaying = false;
    glm::vec3 _velocity{0.0f};  ///< degrees per 1/60 s
    glm::vec3 _lastLocalRotation{0.0f};
    double _playBeginTime = 0.0;
    float _enableDelay = 0.5f;
    double _enableTime = 0.0;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace Tenvar
