#pragma once
// The rover's smaller parts: its sounds, its animation hooks, the wheels' rock sensors, the dust
// at the wheels, collider contact offsets, and the bogie suspension that tilts the rocker arms to
// follow the wheels.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "experiences/mars_exploration/MachineController.h"

namespace Rv {
class Animator;
class AudioClip;
class AudioSource;
class Collider;
class GameObject;
class ParticleSystem;
class WheelCollider;
}  // namespace Rv

namespace Tenvar {

class IWheelController;
class RoverController;
class RoverMovement;
class TransformRotationAudio;

/// Fades a source's volume towards a target by 4 per second, one step a frame; the movement
/// sounds of both vehicles use it.
class VolumeFade {
public:
    /// Stops a running fade and starts one to `target`; `onComplete` runs when it arrives.
    void Start(Rv::Component& owner, Rv::Ref<Rv::AudioSource> source, float target, std::function<void()> onComplete);
    void Stop(Rv::Component& owner) noexcept;
    [[nodiscard]] bool IsRunning() const noexcept { return static_cast<bool>(_routine); }
    [[nodiscard]] bool IsRunningTo(float target) const noexcept { return IsRunning() && _target == target; }
    /// A vehicle's movement sound starting: unless it already sounds, from silence up to `volume`.
    void PlaySound(Rv::Component& owner, const Rv::Ref<Rv::AudioSource>& source, float volume);
    /// ...and stopping: down to silence, then stopped (a fade already on its way down goes on).
    void StopSound(Rv::Component& owner, const Rv::Ref<Rv::AudioSource>& source);

private:
    Rv::RoutineHandle _routine;
    float _target = 0.0f;
};

/// What the two vehicles' sounds share: the movement sound, faded in from silence and out to a
/// stop, and the sounds of the vehicle's turning parts (its mast, its rotors' servos) found under
/// `_transformsAudioRoot`, switched with `Enable`/`Disable`.
class MachineAudio : public Rv::Component, public IMachineComponent {
public:
    // Scene data.
    Rv::Ref<Rv::AudioSource> _movementAudio;
    Rv::Ref<Rv::GameObject> _transformsAudioRoot;

    [[nodiscard]] MachineController* Owner() const override { return _owner.Get(); }
    /// Stores the owner and collects the turning parts' sounds.
    void Initialize(MachineController& owner) override;
    void Enable();
    void Disable();
    void PlayMovementAudio();
    void StopMovementAudio();
    [[nodiscard]] bool IsEnabled() const noexcept { return _isEnabled; }

protected:
    /// The volume the movement sound fades in to.
    [[nodiscard]] virtual float MovementVolume() const { return 1.0f; }

    bool _isEnabled = false;
    Rv::Ref<MachineController> _owner;
    std::vector<Rv::Ref<TransformRotationAudio>> _transformsAudio;
    float _movementAudioTargetVolume = 0.0f;  ///< not used
    VolumeFade _movementAudioVolumeRoutine;
};

class RoverAudio final : public MachineAudio {
public:
    // Scene data.
    Rv::Ref<Rv::AudioSource> _devicesAudio;
    Rv::Ref<Rv::AudioSource> _cameraAudio;
    std::shared_ptr<const Rv::AudioClip> _scanningClip;
    std::shared_ptr<const Rv::AudioClip> _sendingDataClip;
    float _overrideRoverVolume = -1.0f;  ///< -1: no override

    void Initialize(MachineController& owner) override;
    void PlayScanning();
    void PlaySendingData();
    void StopAllDevicesAudio();
    void PlayCameraMovementAudio();
    void StopCameraMovementAudio();

protected:
    [[nodiscard]] float MovementVolume() const override { return _overrideRoverVolume != -1.0f ? _overrideRoverVolume : 1.0f; }
    void Update() override;

private:
    Rv::Ref<RoverController> _roverController;
};

class RoverAnimator final : public Rv::Component, public IMachineComponent {
public:
    static constexpr float kAnimationDuration = 45.0f;

    Rv::Ref<Rv::Animator> _animator;  ///< scene data

    [[nodiscard]] MachineController* Owner() const override { return _owner.Get(); }
    void Initialize(MachineController& owner) override { _owner = &owner; }
    /// Fires the trigger `animationName`; `onComplete` runs 45 s later. A new call replaces the
    /// previous one's completion.
    Rv::Animator* PlayAnimation(const std::string& animationName, std::function<void()> onComplete);
    void AnimationStartCollectSamples();
    void Enable() noexcept { _isEnabled = true; }
    void Disable() noexcept { _isEnabled = false; }
    /// Whether the development shortcut (key I) is read.
    bool _developerKeys = false;

protected:
    void Update() override;

private:
    bool _isEnabled = false;
    Rv::Ref<MachineController> _owner;
    Rv::RoutineHandle _animationRoutine;
};

/// On each wheel's trigger volume: a touched "GroundObstacle" costs the rover health.
class RoverWheel final : public Rv::Component {
public:
    Rv::Ref<RoverController> _owner;

protected:
    void OnTriggerEnter(Rv::Collider& other) override;
};

class DustParticlesEmmiter final : public Rv::Component {
public:
    Rv::Ref<Rv::ParticleSystem> _particleSystemR;
    Rv::Ref<Rv::ParticleSystem> _particleSystemL;
    /// When set, driving raises dust by itself: a particle a side every `_distancePerParticle`
    /// units travelled (the animation hooks emit on their own).
    Rv::Ref<RoverMovement> _movement;
    float _distancePerParticle = 0.02f;

    void EmitParticlesR(int count);
    void EmitParticlesL(int count);

protected:
    void Update() override;

private:
    float _travelled = 0.0f;
};

class ColliderSettings final : public Rv::Component {
public:
    std::vector<Rv::Ref<Rv::Collider>> _colliders;
    float _contactOffset = 0.01f;

protected:
    void Awake() override;
};

/// One wheel of a bogie: how far its wheel has moved from where it hung at the start.
class WheelSuspensionNode final : public Rv::Component {
public:
    Rv::Ref<Rv::WheelCollider> _wheel;
    std::shared_ptr<IWheelController> _wheelController;
    bool _useWheelController = false;

    void UpdateSuspension();
    [[nodiscard]] float CurrentDistance() const noexcept { return _currentDistance; }
    [[nodiscard]] float CurrentOffset() const noexcept { return _currentOffset; }

protected:
    void Start() override;

private:
    [[nodiscard]] float DistanceToWheel() const;

    float _defaultDistance = 0.0f;
    float _currentDistance = 0.0f;
    float _currentOffset = 0.0f;
};

/// A rocker arm joining two wheels: tilts towards the wheel that has moved further.
class WheelSuspension final : public Rv::Component {
public:
    Rv::Ref<WheelSuspensionNode> _frontWheel;
    Rv::Ref<WheelSuspensionNode> _backWheel;
    float _minAngle = -2.0f;
    float _maxAngle = 2.0f;
    Rv::AnimationCurve _angleByOffset;

    [[nodiscard]] float TargetAngle() const noexcept { return _targetAngle; }
    /// The tilt for the two wheels' offsets (degrees before the default rotation).
    [[nodiscard]] float TargetAngleFor(float frontOffset, float backOffset) const;

protected:
    void Start() override;
    void Update() override;

private:
    float _targetAngle = 0.0f;
    glm::vec3 _defaultRotation{0.0f};
    float _dampVelocity = 0.0f;
};

}  // namespace Tenvar
