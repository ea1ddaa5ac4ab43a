/*
 * Runs the rover's sounds, animation triggers, rock sensors, wheel dust and rocker arm tilt. The
 * parts mostly work by polling: sounds and dust read the speed that RoverMovement stores on its
 * physics step, and each arm asks its two wheel nodes for their offsets before it tilts. Rock
 * contacts go the other way, from a wheel to the RoverController that registered itself as owner.
 * Volume fades and animation completions run as routines, and starting a new one first ends its
 * predecessor.
 */
#include "experiences/mars_exploration/RoverParts.h"

#include <cmath>

#include "core/routines/BehaviourExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/mars_exploration/RoverMovement.h"
#include "services/audio/TransformRotationAudio.h"

namespace Tenvar {

using Extensions::BehaviourExtensions;

namespace {

// The source is looked up again every frame, so if it disappears the fade ends without calling
// onComplete. At 0.02 s a frame the step is 0.08, and silence to full volume takes about a quarter
// of a second.
Rv::Routine FadeVolume(Rv::Ref<Rv::AudioSource> source, float target, std::function<void()> onComplete) {
    for (;;) {
        Rv::AudioSource* s = source.Get();
        if (!s) co_return;
        const float step = 4.0f * Rv::Time::DeltaTime();
        const float next = Rv::MoveTowards(s->volume, target, step);
        if (next == target) {
            s->volume = target;
            if (onComplete) onComplete();
            co_return;
        }
        s->volume = next;
        co_await Rv::WaitForNextFrame{};
    }
}

}  // namespace

void VolumeFade::Start(Rv::Component& owner, Rv::Ref<Rv::AudioSource> source, float target, std::function<void()> onComplete) {
    // Two fades on one source would both write its volume, so the old one ends first, and its
    // completion never runs.
    Stop(owner);
    _target = target;
    _routine = owner.StartRoutine(FadeVolume(std::move(source), target, std::move(onComplete)));
}

void VolumeFade::PlaySound(Rv::Component& owner, const Rv::Ref<Rv::AudioSource>& source, float volume) {
    Rv::AudioSource* s = source.Get();
    // Already audible means nothing to do, which lets RoverAudio::Update ask every frame without
    // restarting the sound.
    if (!s || (s->IsPlaying() && s->volume > 0.0f)) return;
    if (!s->IsPlaying()) s->Play();
    s->volume = 0.0f;
    Start(owner, source, volume, nullptr);
}

void VolumeFade::StopSound(Rv::Component& owner, const Rv::Ref<Rv::AudioSource>& source) {
    Rv::AudioSource* s = source.Get();
    // Asked every frame while the vehicle rests: a fade already on its way down is left to finish.
    if (!s || !s->IsPlaying() || IsRunningTo(0.0f)) return;
    // The completion keeps the reference, not the raw pointer, because the source may be gone by
    // the time the fade ends.
    Start(owner, source, 0.0f, [source] {
        if (Rv::AudioSource* a = source.Get()) a->Stop();
    });
}

void VolumeFade::Stop(Rv::Component& owner) noexcept {
    owner.StopRoutine(_routine);
    _routine = {};
}

// Vehicle sounds

void MachineAudio::Initialize(MachineController& owner) {
    _owner = &owner;
    // Emptied first so that a repeated Initialize does not list the sounds twice.
    _transformsAudio.clear();
    if (Rv::GameObject* root = _transformsAudioRoot.Get())
        for (TransformRotationAudio* a : root->GetComponents<TransformRotationAudio>()) _transformsAudio.emplace_back(a);
}

void MachineAudio::Enable() {
    _isEnabled = true;
    for (const auto& a : _transformsAudio)
        if (a) a->SetEnabled(true);
}

void MachineAudio::Disable() {
    _isEnabled = false;
    for (const auto& a : _transformsAudio)
        if (a) a->SetEnabled(false);
}

void MachineAudio::PlayMovementAudio() { _movementAudioVolumeRoutine.PlaySound(*this, _movementAudio, MovementVolume()); }

void MachineAudio::StopMovementAudio() { _movementAudioVolumeRoutine.StopSound(*this, _movementAudio); }

void RoverAudio::Initialize(MachineController& owner) {
    // The base call has to come first: it fills _transformsAudio, which the volume override below
    // walks through.
    MachineAudio::Initialize(owner);
    _roverController = dynamic_cast<RoverController*>(&owner);
    if (_overrideRoverVolume != -1.0f) {
        for (const auto* s : {&_movementAudio, &_cameraAudio, &_devicesAudio})
            if (Rv::AudioSource* source = s->Get()) source->volume = _overrideRoverVolume;
        for (const auto& a : _transformsAudio)
            if (a && a->_audioSource) a->_audioSource->volume = _overrideRoverVolume;
    }
}

void RoverAudio::Update() {
    const RoverController* rover = _roverController.Get();
    const RoverMovement* m = rover ? rover->Movement() : nullptr;
    // Needs both input and motion: a rover rolling without input is silent, and so is one whose
    // input does not move it.
    if (m && m->AnyInputNotEqual0() && m->CurrentSpeed() != 0.0f)
        PlayMovementAudio();
    else
        StopMovementAudio();
}

void RoverAudio::PlayScanning() {
    if (Rv::AudioSource* s = _devicesAudio.Get()) {
        // Scanning and sending share one source, so starting either replaces the other's clip.
        s->clip = _scanningClip;
        s->Play();
    }
}

void RoverAudio::PlaySendingData() {
    if (Rv::AudioSource* s = _devicesAudio.Get()) {
        s->clip = _sendingDataClip;
        s->Play();
    }
}

void RoverAudio::StopAllDevicesAudio() {
    if (Rv::AudioSource* s = _devicesAudio.Get()) s->Stop();
}

void RoverAudio::PlayCameraMovementAudio() {
    // Starts only when silent, so repeated calls during a camera move do not restart the sound.
    if (Rv::AudioSource* s = _cameraAudio.Get(); s && !s->IsPlaying()) s->Play();
}

void RoverAudio::StopCameraMovementAudio() {
    if (Rv::AudioSource* s = _cameraAudio.Get(); s && s->IsPlaying()) s->Stop();
}

// Rover animator

Rv::Animator* RoverAnimator::PlayAnimation(const std::string& animationName, std::function<void()> onComplete) {
    // RoverController::Initialize leaves the audio off, so an animation played before the user has
    // control must switch it on itself.
    if (auto* rover = dynamic_cast<RoverController*>(_owner.Get()))
        if (RoverAudio* audio = rover->Audio()) audio->Enable();
    Rv::Animator* animator = _animator.Get();
    if (animator) animator->SetTrigger(animationName);
    // A new animation replaces the previous one's completion.
    BehaviourExtensions::KillRoutine(*this, _animationRoutine);
    // The delay is a fixed time and not tied to the animator, so the completion runs even when
    // there is no animator to trigger.
    _animationRoutine = BehaviourExtensions::Delay(*this, kAnimationDuration, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
    return animator;
}

void RoverAnimator::AnimationStartCollectSamples() { (void)PlayAnimation("SampleCollection", nullptr); }

void RoverAnimator::Update() {
    if (_developerKeys && Rv::Input::GetKeyDown(Rv::KeyCode::I))
        (void)PlayAnimation("SampleCollection", [] { Rv::Debug::Log("On sample collection complete"); });
}

// Wheels, dust, colliders

void RoverWheel::OnTriggerEnter(Rv::Collider& other) {
    if (!other.GetGameObject().CompareTag("GroundObstacle")) return;
    // The owner is set by RoverController::Initialize; contacts before that are ignored.
    if (RoverController* owner = _owner.Get()) owner->OnRockTriggered(other);
}

void DustParticlesEmmiter::EmitParticlesR(int count) {
    if (Rv::ParticleSystem* p = _particleSystemR.Get()) p->Emit(count);
}

void DustParticlesEmmiter::EmitParticlesL(int count) {
    if (Rv::ParticleSystem* p = _particleSystemL.Get()) p->Emit(count);
}

void DustParticlesEmmiter::Update() {
    const RoverMovement* m = _movement.Get();
    // A spacing of zero or less turns the dust off and keeps the division below valid.
    if (!m || _distancePerParticle <= 0.0f) return;
    _travelled += std::abs(m->CurrentSpeed()) * Rv::Time::DeltaTime();
    const int count = static_cast<int>(_travelled / _distancePerParticle);
    if (count <= 0) return;
    // Only the distance paid out in particles is removed. With 0.05 travelled and a spacing of
    // 0.02, two particles a side are emitted and 0.01 carries over, so slow driving still raises
    // dust at the right rate.
    _travelled -= static_cast<float>(count) * _distancePerParticle;
    EmitParticlesL(count);
    EmitParticlesR(count);
}

void ColliderSettings::Awake() {
    for (const auto& c : _colliders)
        if (c) c->contactOffset = _contactOffset;
}

// Bogie suspension

float WheelSuspensionNode::DistanceToWheel() const {
    // Starting from the node's own position makes a missing wheel read as distance 0, so its
    // offset stays 0 as well.
    glm::vec3 position = GetTransform().Position();
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    if (_useWheelController) {
        if (_wheelController) _wheelController->GetWorldPose(position, rotation);
    } else if (const Rv::WheelCollider* w = _wheel.Get()) {
        w->GetWorldPose(position, rotation);
    }
    return glm::distance(GetTransform().Position(), position);
}

void WheelSuspensionNode::Start() { _defaultDistance = DistanceToWheel(); }

void WheelSuspensionNode::UpdateSuspension() {
    _currentDistance = DistanceToWheel();
    // Positive when the wheel is closer to the node than at the start: 0.30 then and 0.25 now give
    // 0.05.
    _currentOffset = _defaultDistance - _currentDistance;
}

// Kept as the rest pose: Update adds the tilt to its x and writes y and z back unchanged.
void WheelSuspension::Start() { _defaultRotation = Rv::EulerAngles(GetTransform().LocalRotation()); }

float WheelSuspension::TargetAngleFor(float frontOffset, float backOffset) const {
    float c = 0.0f;
    float limit = 0.0f;
    // The wheel with the larger offset decides, and a tie goes to the front. The limits are
    // mirrored between the two: with the defaults, a front offset of 0.03 and a back offset of
    // -0.03 both tilt towards -2, scaled by the curve's value at 0.03.
    if (std::abs(frontOffset) < std::abs(backOffset)) {
        c = backOffset;
        limit = c < 0.0f ? _minAngle : _maxAngle;
    } else {
        c = frontOffset;
        limit = c < 0.0f ? _maxAngle : _minAngle;
    }
    return limit * _angleByOffset.Evaluate(std::abs(c));
}

void WheelSuspension::Update() {
    // While time is stopped the arm holds its tilt.
    if (Rv::Time::TimeScale() <= 0.0f) return;
    WheelSuspensionNode* front = _frontWheel.Get();
    WheelSuspensionNode* back = _backWheel.Get();
    if (!front || !back) return;
    // The nodes do not refresh themselves after Start, so both must be updated before their
    // offsets are read.
    front->UpdateSuspension();
    back->UpdateSuspension();
    _targetAngle = TargetAngleFor(front->CurrentOffset(), back->CurrentOffset());
    const float current = Rv::EulerAngles(GetTransform().LocalRotation()).x;
    // Damped as an angle, so a reading of 358 degrees and a target of -2 count as the same tilt
    // and the arm does not swing the long way round.
    const float x = Rv::SmoothDampAngle(current, _targetAngle + _defaultRotation.x, _dampVelocity, 0.2f, Rv::Infinity,
                                        Rv::Time::DeltaTime());
    GetTransform().SetLocalRotation(Rv::Euler(x, _defaultRotation.y, _defaultRotation.z));
}

}  // namespace Tenvar
