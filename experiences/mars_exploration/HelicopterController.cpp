/*
 * Flies the helicopter, runs its battery and drives the effects that follow the rotor. Input sets
 * a wanted direction and height; each physics step spends energy, then turns those wishes into one
 * velocity change, while the frame update spins the rotor, finds the ground and tilts the body.
 * Movement asks the controller whether it may fly, and the controller answers from the battery and
 * the recharge flag. Sound, blades and dust only read the movement's rotor speed and heights.
 * Initialize must come before flight, since movement without an owner counts as uncontrolled.
 */
#include "experiences/mars_exploration/HelicopterController.h"

#include <cmath>

#include "core/routines/BehaviourExtensions.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "experiences/mars_exploration/ARMarsExplorerLevelController.h"

namespace Tenvar {

using Extensions::BehaviourExtensions;

namespace {

constexpr float kRotorAcceleration = 350.0f;  // degrees per second, per second
constexpr float kRotorOffDelay = 2.0f;

void ClearInfoLine() {
    // The rovers overview flies the helicopter without a mission.
    if (ARMarsExplorerLevelController* level = ARMarsExplorerLevelController::Current()) level->SendInfoMessage("");
}

}  // namespace

// Battery

Rv::Routine RechargeRoutine(Rv::Ref<HelicopterController> self) {
    // The routine holds a weak handle and resolves it again after each wait, because the
    // helicopter may be destroyed between frames; a raw pointer kept across the wait could dangle.
    if (HelicopterController* h = self.Get())
        if (Rv::ParticleSystem* p = h->_chargeParticle.Get()) p->Play();
    for (;;) {
        HelicopterController* h = self.Get();
        if (!h) co_return;
        if (h->_currentEnergy >= 1.0f) break;
        // At the default speed of 0.08 per second an empty battery takes 12.5 seconds to fill. The
        // last step may land slightly above 1.
        h->_currentEnergy += Rv::Time::DeltaTime() * h->_chargeSpeed;
        h->OnEnergyValueChange.Raise(h->_currentEnergy);
        co_await Rv::WaitForNextFrame{};
    }
    if (HelicopterController* h = self.Get()) h->FinishRecharge();
}

// The battery is not filled here: it starts at 0, so unless energy is ignored the first enabling
// begins with a recharge.
void HelicopterController::Initialize() {
    MachineController::Initialize();
    if (HelicopterMovement* m = _movement.Get()) m->Initialize(*this);
    if (Rv::ParticleSystem* p = _chargeParticle.Get()) p->Stop();
    if (HelicopterAudio* a = _audio.Get()) a->Initialize(*this);
}

// Taking control away breaks off a recharge but keeps the charge gained. Stopped at 0.4, the
// battery stays there, and the next enabling can fly on it without waiting for full.
void HelicopterController::SetControlEnabled(bool val) {
    MachineController::SetControlEnabled(val);
    if (val) {
        if (HelicopterMovement* m = _movement.Get()) m->Enable();
        return;
    }
    if (HelicopterMovement* m = _movement.Get()) m->Disable();
    if (!_ignoreEnergy && _isCharging) StopRecharge();
}

bool HelicopterController::IsAbleToControl() const { return _ignoreEnergy || (_currentEnergy > 0.0f && !_isCharging); }

void HelicopterController::SetFreezed(bool val) {
    // The collider goes off together with the body's motion, so a frozen helicopter is not an
    // obstacle either.
    if (Rv::Collider* c = _collider.Get()) c->SetEnabled(!val);
    if (HelicopterMovement* m = _movement.Get()) m->SetFreezed(val);
}

void HelicopterController::UpdateEnergy(float val) {
    if (_ignoreEnergy) return;
    _currentEnergy += Rv::Time::DeltaTime() * val;
    OnEnergyValueChange.Raise(_currentEnergy);
    // The flag check keeps a second recharge routine from starting while one is running.
    if (_currentEnergy <= 0.0f && !_isCharging) StartRecharge();
}

void HelicopterController::StartRecharge() {
    // Raised before the routine starts, so the energy reports it sends already find the helicopter
    // charging.
    _isCharging = true;
    _chargeRoutine = StartRoutine(RechargeRoutine(Rv::Ref<HelicopterController>(this)));
    // Started on an inactive object: nothing will charge, so the flag must not hold control back.
    if (!_chargeRoutine.IsRunning() && _currentEnergy < 1.0f && !IsActiveAndEnabled()) _isCharging = false;
}

void HelicopterController::FinishRecharge() {
    if (Rv::ParticleSystem* p = _chargeParticle.Get()) p->Stop();
    _isCharging = false;
    // The handle is only dropped, not stopped: this is called from the recharge routine itself,
    // which ends right after.
    _chargeRoutine = {};
    // The line is cleared first, so a tip shown on the full battery stays.
    ClearInfoLine();
    OnEnergyValueChange.Raise(1.0f);
}

void HelicopterController::StopRecharge() {
    StopRoutine(_chargeRoutine);
    _chargeRoutine = {};
    _isCharging = false;
    if (Rv::ParticleSystem* p = _chargeParticle.Get()) p->Stop();
    ClearInfoLine();
}

void HelicopterController::OnDisable() {
    // Deactivation stops the recharge routine; the flag follows, so control is not held back.
    if (_isCharging) {
        _isCharging = false;
        _chargeRoutine = {};
        if (Rv::ParticleSystem* p = _chargeParticle.Get()) p->Stop();
    }
}

void HelicopterController::AnimationInitializeHelicopter() {
    Initialize();
    // Scripted flights start on a full battery; no energy report is sent for this change.
    _currentEnergy = 1.0f;
}

// Flight

MachineController* HelicopterMovement::Owner() const { return _owner.Get(); }

void HelicopterMovement::Initialize(MachineController& owner) {
    _owner = dynamic_cast<HelicopterController*>(&owner);
    // These constraints are what unfreezing restores, so Initialize has to run while the body is
    // not frozen, or FreezeAll would be remembered as the normal state.
    if (const Rv::Rigidbody* body = _rigidbody.Get()) _defaultRigidbodyConstraints = body->Constraints();
}

bool HelicopterMovement::Controlled() const {
    const HelicopterController* owner = _owner.Get();
    return _isEnabled && owner && owner->IsAbleToControl();
}

void HelicopterMovement::Enable() {
    _isEnabled = true;
    // This one charge is what starts the recharge of an empty battery. FixedUpdate spends energy
    // only while the helicopter can be controlled, which an empty battery already rules out.
    if (HelicopterController* owner = _owner.Get()) owner->UpdateEnergy(-_energyConsumption);
}

void HelicopterMovement::SetFreezed(bool val) {
    if (Rv::Rigidbody* body = _rigidbody.Get())
        body->SetConstraints(val ? Rv::RigidbodyConstraints::FreezeAll : _defaultRigidbodyConstraints);
}

glm::vec2 HelicopterMovement::MapRelativeInput(glm::vec2 j, const glm::quat& cameraRotation) {
    // Flattening drops the camera's pitch and normalizing drops the stick's strength: with an
    // unturned camera, stick (0, 0.3) becomes (0, 1).
    const glm::vec3 d = Rv::SafeNormalize(Rv::ProjectOnPlane(cameraRotation * glm::vec3(j.x, 0.0f, j.y), Rv::Vector3Up));
    return {d.x, d.z};
}

void HelicopterMovement::SetRelativeInput(glm::vec2 relativeInput) {
    const Rv::Camera* cam = Rv::Camera::Main();
    // Without a main camera the identity rotation is used, so the stick's axes are the world's x
    // and z.
    _input = MapRelativeInput(relativeInput, cam ? cam->GetTransform().Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void HelicopterMovement::Update() {
    const float dt = Rv::Time::DeltaTime();
    // 1. The rotor goes off 2 s after a landing with the slider down; raising it cancels that.
    if (IsGrounded() && _targetNormalizedHeight < 0.01f && !_rotorOffDelayRoutine.IsRunning() && !_shouldRotorOff) {
        // The delay captures a weak handle, as the component may be gone when the two seconds are
        // over.
        const Rv::Ref<HelicopterMovement> self(this);
        _rotorOffDelayRoutine = BehaviourExtensions::Delay(*this, kRotorOffDelay, [self] {
            if (HelicopterMovement* m = self.Get()) m->_shouldRotorOff = true;
        });
    } else if (_targetNormalizedHeight >= 0.01f && (_shouldRotorOff || _rotorOffDelayRoutine.IsRunning())) {
        BehaviourExtensions::KillRoutine(*this, _rotorOffDelayRoutine);
        _shouldRotorOff = false;
    }
    // 2-3. Rotor speed and the counter-rotating blades.
    _targetRotorSpeed = Controlled() && !_shouldRotorOff ? _maxRotorSpeed : 0.0f;
    // From rest to the default 2000 takes about 5.7 seconds. Lift begins at 95 percent, 1900, so
    // takeoff comes about 5.4 seconds after the rotor starts.
    _currentRotorSpeed = Rv::MoveTowards(_currentRotorSpeed, _targetRotorSpeed, kRotorAcceleration * dt);
    const float spin = _currentRotorSpeed * dt;
    for (size_t i = 0; i < _blades.size() && i < 2; ++i)
        if (Rv::Transform* blade = _blades[i].Get())
            blade->SetLocalRotation(blade->LocalRotation() * Rv::AngleAxis(i == 0 ? spin : -spin, Rv::Vector3Forward));
    // 4. The ground below.
    Rv::RaycastHit hit;
    // The ray reaches 20 units and sees the ground layer only. On a miss the last hit and ground
    // height stay in use.
    if (Rv::Physics::Raycast(GetTransform().Position(), -Rv::Vector3Up, hit, 20.0f, 1 << kGroundLayer)) {
        _groundHit = hit;
        _hasGroundHit = true;
        _groundHeight = hit.point.y;
    }
    // 5. The body leans into the travel and wobbles while it climbs or sinks.
    Rv::Transform* body = _body.Get();
    const Rv::Rigidbody* rb = _rigidbody.Get();
    if (!body || !rb) return;
    float k = 0.0f;
    if (_input == glm::vec2(0.0f))
        k = _currentSpeedDelta * -200.0f;
    else if (_currentSpeedDelta > 0.005f)
        k = _currentSpeedDelta * 200.0f;
    else
        k = _currentSpeed * 5.0f;
    // The lean is against the travel while braking, with it while speeding up, and slight at
    // steady speed: 0.2 times 5 is 1 degree, or -1 when flying tail first.
    const glm::vec3 euler = Rv::EulerAngles(body->LocalRotation());
    const float pitch = Rv::SmoothDampAngle(euler.x, _currentMovementDir * k, _bodyRotationVelocity, 0.2f, Rv::Infinity, dt);
    const float b = std::abs(_distanceToTargetHeight / _maxHeight);
    // The square makes the wobble fade near the target height. Halfway through a height of 5, b is
    // 0.5, so a vertical speed of 1 gives 0.25 * 20 = 5 degrees times the curve.
    const float rollTarget = _bodyRotatinByHeightDeltaEvaluation.Evaluate(_bodyRotatinByHeightDeltaEvaluationTime) * b * b *
                             std::abs(rb->Velocity().y) * 20.0f;
    const float roll = Rv::SmoothDampAngle(euler.z, rollTarget, _bodyRotationZVelocity, 0.1f, Rv::Infinity, dt);
    // Half speed on a 0 to 1 range makes the wobble curve repeat every two seconds.
    _bodyRotatinByHeightDeltaEvaluationTime = Rv::Repeat(_bodyRotatinByHeightDeltaEvaluationTime + dt * 0.5f, 1.0f);
    body->SetLocalRotation(Rv::Euler(pitch, euler.y, roll));
}

void HelicopterMovement::FixedUpdate() {
    Rv::Rigidbody* rb = _rigidbody.Get();
    if (!rb) return;
    const float dt = Rv::Time::FixedDeltaTime();
    // 1. Flying costs energy; without control or battery the helicopter lands.
    if (Controlled()) {
        if (HelicopterController* owner = _owner.Get()) owner->UpdateEnergy(-_energyConsumption);
    } else {
        // Clearing both commands on each uncontrolled step overrides whatever the slider or stick
        // set meanwhile, and makes the ground the target height.
        _input = glm::vec2(0.0f);
        _targetNormalizedHeight = 0.0f;
    }
    const Rv::Transform& t = GetTransform();
    const glm::quat rotation = t.Rotation();
    // 2. Horizontal speed in the body's frame.
    glm::vec3 h = t.InverseTransformDirection(rb->Velocity());
    h.y = 0.0f;
    const float hLength = glm::length(h);
    // The factor 60 makes this the plain speed change per step at 60 steps a second.
    _currentSpeedDelta = dt * std::abs(_currentSpeed - hLength) * 60.0f;
    _currentSpeed = hLength;
    // 3-4. Heights, measured from world height 0.
    _currentHeight = t.Position().y;
    // With the ground at 0 and a maximum of 5, a height of 0.1 gives 0.02, the limit below which
    // IsGrounded holds.
    _currentNormalizedHeight = Rv::Clamp01(Rv::InverseLerp(0.0f, _maxHeight + _groundHeight, _currentHeight));
    // Half slider over ground at 1 with a maximum of 5 aims at 3.5. The distance below is positive
    // while the helicopter is too low.
    _targetHeight = _targetNormalizedHeight * _maxHeight + _groundHeight;
    _distanceToTargetHeight = _targetHeight - _currentHeight;
    // The velocity changes below are summed here and handed to the body once, so each cap holds
    // in the step that follows rather than one step late.
    glm::vec3 v = rb->Velocity();
    glm::vec3 angular = rb->AngularVelocity();
    // 5-6. Lift once the rotor is nearly at full speed, and the vertical cap.
    if (_currentRotorSpeed >= 0.95f * _maxRotorSpeed)
        v += Rv::Vector3Up * _verticalForce * _verticalForceByDistance.Evaluate(_distanceToTargetHeight);
    // Scaling by the direction's y keeps the sign. With a cap of 1, (0, 2, 0) becomes 1, while
    // (1.5, 2, 0) becomes 0.8, as sideways speed takes a share.
    if (v.y > _maxVerticalSpeed || v.y < -_maxVerticalSpeed) v.y = Rv::SafeNormalize(v).y * _maxVerticalSpeed;
    // 7. Nose or tail, whichever is nearer, towards the wanted direction.
    const bool hasInput = _input != glm::vec2(0.0f);
    const glm::vec3 d(_input.x, 0.0f, _input.y);
    // For a wish straight behind, the nose is 180 degrees off and the tail 0, so the helicopter
    // backs up without turning. Without input the last direction is kept, which the body's lean
    // still needs while braking.
    float u = Rv::SignedAngle(t.Forward(), d, Rv::Vector3Up);
    const float w = Rv::SignedAngle(-t.Forward(), d, Rv::Vector3Up);
    if (hasInput) _currentMovementDir = 1.0f;
    if (std::abs(u) > std::abs(w)) {
        if (hasInput) _currentMovementDir = -1.0f;
        u = w;
    }
    // 8. Yaw, only in the air.
    const bool grounded = IsGrounded();
    if (hasInput && std::abs(u) > 1.0f && !grounded)
        angular += Rv::Vector3Up * u * _torqueForce;
    else
        angular -= angular * _rotationDampVelocityMultiplier;
    // The angle is added in degrees, so a large error runs straight into this cap: 30 degrees at
    // force 1 turns at the default limit of 0.2.
    if (glm::length(angular) > _maxRotationSpeed) angular = Rv::SafeNormalize(angular) * _maxRotationSpeed;
    // 9. Travel when nearly facing the way, else brake.
    if (std::abs(u) <= 45.0f && hasInput && !grounded)
        v += glm::vec3(_input.x * _horizontalForce, 0.0f, _input.y * _horizontalForce);
    else
        v += rotation * -h * _brakeVelocityMultiplier;
    // 10. Horizontal cap, on the velocity this step ends with.
    glm::vec3 hNow = t.InverseTransformDirection(v);
    hNow.y = 0.0f;
    // Only the horizontal part is shortened: (0.3, 0, 0.4) with a cap of 0.2 becomes (0.12, 0,
    // 0.16). The vertical speed is added back, so fast travel does not slow a climb.
    if (glm::length(hNow) > _maxSpeed) v = rotation * Rv::SafeNormalize(hNow) * _maxSpeed + Rv::Vector3Up * v.y;
    rb->SetVelocity(v);
    rb->SetAngularVelocity(angular);
}

void HelicopterMovement::AnimationMoveUp() {
    // Enabling comes first in these hooks, because the next physics step wipes the commands of an
    // uncontrolled helicopter.
    EnableIfNeeded();
    _targetNormalizedHeight = 1.0f;
}
void HelicopterMovement::AnimationMoveDown() {
    EnableIfNeeded();
    _targetNormalizedHeight = 0.0f;
}
void HelicopterMovement::AnimationMoveForward() {
    EnableIfNeeded();
    // Hooks write world axes, not camera ones, and leave the other axis alone, so forward and a
    // rotate hook combine into a diagonal. The value 0.5 gives half the thrust of the stick's unit
    // direction.
    _input.y = 0.5f;
}
void HelicopterMovement::AnimationMoveBackward() {
    EnableIfNeeded();
    _input.y = -0.5f;
}
void HelicopterMovement::AnimationStartRotateRight() {
    EnableIfNeeded();
    // This asks for travel along world x; the yaw follows from facing that way, and thrust joins
    // in once within 45 degrees.
    _input.x = 0.5f;
}
void HelicopterMovement::AnimationStartRotateLeft() {
    EnableIfNeeded();
    _input.x = -0.5f;
}
void HelicopterMovement::AnimationStopInAir() {
    EnableIfNeeded();
    // The target height is left as it was, so the helicopter brakes and hovers.
    _input = glm::vec2(0.0f);
}
void HelicopterMovement::AnimationStop() {
    // Control ends here without the controller, so a running recharge goes on; the next physics
    // step sets the target to the ground.
    _isEnabled = false;
    _input = glm::vec2(0.0f);
}

// Sound

void HelicopterAudio::Initialize(MachineController& owner) {
    MachineAudio::Initialize(owner);
    _helicopterController = dynamic_cast<HelicopterController*>(&owner);
}

void HelicopterAudio::Update() {
    const HelicopterController* h = _helicopterController.Get();
    const HelicopterMovement* m = h ? h->Movement() : nullptr;
    if (!m) return;
    const float rotor = m->CurrentRotorSpeed();
    if (rotor > 0.1f) {
        PlayMovementAudio();
        if (Rv::AudioSource* s = _movementAudio.Get()) {
            // Pitch stays at 650/850, about 0.76, up to a rotor speed of 650 and reaches 1 at 850.
            // The second factor lowers it by up to a tenth when low or told to land.
            s->pitch = Rv::Clamp01(Rv::InverseLerp(0.0f, 850.0f, std::max(650.0f, rotor))) *
                       Rv::Lerp(0.9f, 1.0f, m->NormalizedHeight() * m->TargetNormalizedHeight());
            // While the rotor turns, its speed sets the volume over any fade.
            _movementAudioVolumeRoutine.Stop(*this);
            // Silent up to 500, half volume at 675, full from 850.
            s->volume = Rv::Clamp01(Rv::InverseLerp(500.0f, 850.0f, rotor));
        }
    } else {
        StopMovementAudio();
    }
}

// Blades, dust, scanner

void HelicopterPropelers::Start() { Apply(false); }

void HelicopterPropelers::Apply(bool blurred) {
    _bluredState = blurred;
    for (const auto& r : _geometryProps)
        if (r) r->SetEnabled(!blurred);
    for (const auto& r : _flatProps)
        if (r) r->SetEnabled(blurred);
}

void HelicopterPropelers::Update() {
    const HelicopterMovement* m = _helicopterMovement.Get();
    if (!m) return;
    const float rotor = m->CurrentRotorSpeed();
    // The state flag limits renderer changes to the frames where the threshold is crossed; a speed
    // exactly on it changes nothing.
    if (!_bluredState && rotor > _transitionOnSpeed)
        Apply(true);
    else if (_bluredState && rotor < _transitionOnSpeed)
        Apply(false);
}

void HelicopterDust::Start() {
    if (Rv::ParticleSystem* p = _particleSystem.Get()) {
        _particlesStartColor = p->main.startColor;
        // Alpha starts at 0, so no dust shows before the first update sets it from the rotor.
        p->main.startColor = {_particlesStartColor.r, _particlesStartColor.g, _particlesStartColor.b, 0.0f};
    }
}

void HelicopterDust::Update() {
    const HelicopterMovement* m = _helicopterMovement.Get();
    Rv::ParticleSystem* p = _particleSystem.Get();
    if (!m || !p) return;
    if (m->HasGroundHit()) p->GetTransform().SetPosition(m->GetGroundHit().point);
    // Rotor 500 at height 0 gives 0.5, and 1500 at normalized height 0.8 gives 0.7.
    const float alpha = Rv::Clamp01(m->CurrentRotorSpeed() * 0.001f - m->NormalizedHeight());
    _particleCurrentColor = {_particlesStartColor.r, _particlesStartColor.g, _particlesStartColor.b, alpha};
    p->main.startColor = _particleCurrentColor;
}

void HelicopterTerrainScanner::Update() {
    Rv::RaycastHit hit;
    if (!Rv::Physics::Raycast(GetTransform().Position(), Rv::Vector3Up, hit, 20.0f, 1 << kScanLayer,
                              Rv::QueryTriggerInteraction::Collide))
        return;
    if (!hit.collider) return;
    Rv::Transform* parent = hit.collider->GetTransform().Parent();
    if (!parent) return;
    for (Rv::Component* c : parent->GetGameObject().GetComponents<Rv::Component>())
        if (auto* node = dynamic_cast<ITerrainScanNode*>(c)) {
            // Only the first matching component is told, and again in every frame the ray still
            // hits, so a node must cope with repeated calls.
            node->Interaction();
            return;
        }
}

}  // namespace Tenvar
