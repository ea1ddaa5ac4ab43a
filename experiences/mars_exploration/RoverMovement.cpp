/*
 * Turns stick, scripted or turn-to-target input into steering angles, motor torques and brakes for
 * six wheels. Input is only stored when it arrives; FixedUpdate consumes it on the physics step,
 * picks the movement type, drives the wheels, limits the speeds and then poses the wheel graphics.
 * The chosen type feeds back into MapRelativeInput, so the same stick position can mean different
 * steering during a turn on the spot. Wheel indices 0 to 2 form one side and 3 to 5 the other, and
 * the small accessors hide which of the two wheel systems is in use.
 */
#include "experiences/mars_exploration/RoverMovement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"

namespace Tenvar {

std::string_view EnumName(RoverMovement::MovementType t) noexcept {
    switch (t) {
        case RoverMovement::MovementType::NONE: return "NONE";
        case RoverMovement::MovementType::FORWARD: return "FORWARD";
        case RoverMovement::MovementType::AROUND: return "AROUND";
        case RoverMovement::MovementType::BACKWARD: return "BACKWARD";
    }
    return {};
}

void RoverMovement::Initialize(MachineController& owner) {
    _owner = &owner;
    rotationSuspGraphicDefaultRotations.assign(rotationSuspGraphics.size(), glm::quat(0.0f, 0.0f, 0.0f, 0.0f));
    for (size_t i = 0; i < rotationSuspGraphics.size(); ++i)
        if (const Rv::Transform* t = rotationSuspGraphics[i].Get()) rotationSuspGraphicDefaultRotations[i] = t->LocalRotation();
    (void)HasWheels();
}

// Both the live count and the array size must be six: seven slots with one empty are rejected,
// since the code elsewhere indexes slots 0 to 5 directly.
bool RoverMovement::HasWheels() const {
    size_t live = 0;
    if (_useWheelControllers) {
        for (const auto& w : wheelControllers) live += w ? 1 : 0;
    } else {
        for (const auto& w : wheelColliders) live += w ? 1 : 0;
    }
    if (live == static_cast<size_t>(kWheelCount) &&
        (_useWheelControllers ? wheelControllers.size() : wheelColliders.size()) == static_cast<size_t>(kWheelCount))
        return true;
    Rv::Debug::LogError(Rv::Str("[RoverMovement] ", GetGameObject().Name(), " needs 6 wheels, has ", live));
    return false;
}

void RoverMovement::Enable() {
    // Old input is dropped on enabling. A leftover turn order would matter most, because a
    // non-zero _rotationOnlyInput.x alone makes FixedUpdate choose the turn on the spot.
    _rotationOnlyInput = glm::vec2(0.0f);
    _input = glm::vec2(0.0f);
    _isEnabled = true;
}

void RoverMovement::Disable() { _isEnabled = false; }

void RoverMovement::SetPhysicEnabled(bool val) {
    if (Rv::Rigidbody* body = _rigidbody.Get()) body->SetIsKinematic(!val);
}

glm::vec2 RoverMovement::MapRelativeInput(glm::vec2 j, const glm::quat& cameraRotation, const glm::vec3& forward,
                                          const glm::vec3& up, MovementType current) {
    // The stick is turned by the camera and flattened onto the rover's ground plane, so a tilted
    // camera changes only the heading, while the throttle keeps the raw stick length.
    const glm::vec3 n = Rv::SafeNormalize(Rv::ProjectOnPlane(cameraRotation * glm::vec3(j.x, 0.0f, j.y), up));
    float a = Rv::SignedAngle(forward, n, up);
    float m = glm::length(j);
    // More than 135 degrees off means reverse, with the angle measured from the tail. A full stick
    // at 150 degrees becomes -30, so x is -0.33 and the throttle -1; the last sign flip returns x
    // to 0.33.
    if (std::abs(a) > 135.0f) {
        a = Rv::SignedAngle(-forward, n, up);
        m = -m;
    }
    // The narrower range keeps a turn on the spot going once begun. At 40 degrees off, a driving
    // rover gets x = 0.44 and steers, while a turning one gets 1 and goes on turning; only inside
    // 15 degrees does x drop below 1 and let FixedUpdate return to driving.
    const float range = current == MovementType::AROUND ? 15.0f : 90.0f;
    float x = Rv::Clamp01(std::abs(a) / range);
    if (a < 0.0f) x = -x;
    if (m < 0.0f) x = -x;
    return {x, m};
}

void RoverMovement::SetRelativeInput(glm::vec2 relativeInput) {
    const Rv::Camera* cam = Rv::Camera::Main();
    const glm::quat camRotation = cam ? cam->GetTransform().Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const Rv::Transform& t = GetTransform();
    _input = MapRelativeInput(relativeInput, camRotation, t.Forward(), t.Up(), _currentMovementType);
}

glm::vec2 RoverMovement::RotationInputForAngle(float angle) {
    // The side is always full, and the strength fades near the target: 30 degrees gives (1, 0.5),
    // 7.5 degrees gives (1, 0.25).
    return {angle > 1.0f ? 1.0f : -1.0f, 0.5f * Rv::Clamp01(std::abs(angle) / 15.0f)};
}

void RoverMovement::SetRotationToPosition(const glm::vec3& pos) {
    if (pos == glm::vec3(0.0f)) {
        _rotationOnlyInput = glm::vec2(0.0f);
        return;
    }
    const Rv::Transform& t = GetTransform();
    const glm::vec3 p = t.Position();
    // The target is taken at the rover's own height, so a difference in height does not affect the
    // heading error.
    const float a = Rv::SignedAngle(t.Forward(), glm::vec3(pos.x, p.y, pos.z) - p, t.Up());
    _rotationOnlyInput = RotationInputForAngle(a);
}

float RoverMovement::Steer(int i) const {
    if (_useWheelControllers) return wheelControllers[i] ? wheelControllers[i]->SteerAngle() : 0.0f;
    const Rv::WheelCollider* w = wheelColliders[i].Get();
    return w ? w->SteerAngle() : 0.0f;
}

void RoverMovement::SetSteer(int i, float degrees) {
    if (_useWheelControllers) {
        if (wheelControllers[i]) wheelControllers[i]->SetSteerAngle(degrees);
    } else if (Rv::WheelCollider* w = wheelColliders[i].Get()) {
        w->SetSteerAngle(degrees);
    }
}

float RoverMovement::Motor(int i) const {
    if (_useWheelControllers) return wheelControllers[i] ? wheelControllers[i]->MotorTorque() : 0.0f;
    const Rv::WheelCollider* w = wheelColliders[i].Get();
    return w ? w->MotorTorque() : 0.0f;
}

void RoverMovement::SetMotor(int i, float torque) {
    if (_useWheelControllers) {
        if (wheelControllers[i]) wheelControllers[i]->SetMotorTorque(torque);
    } else if (Rv::WheelCollider* w = wheelColliders[i].Get()) {
        w->SetMotorTorque(torque);
    }
}

void RoverMovement::SetBrake(int i, float torque) {
    if (_useWheelControllers) {
        if (wheelControllers[i]) wheelControllers[i]->SetBrakeTorque(torque);
    } else if (Rv::WheelCollider* w = wheelColliders[i].Get()) {
        w->SetBrakeTorque(torque);
    }
}

void RoverMovement::Pose(int i, glm::vec3& position, glm::quat& rotation) const {
    if (_useWheelControllers) {
        if (wheelControllers[i]) wheelControllers[i]->GetWorldPose(position, rotation);
    } else if (const Rv::WheelCollider* w = wheelColliders[i].Get()) {
        w->GetWorldPose(position, rotation);
    }
}

void RoverMovement::SteerTowards(int i, float target, float& velocity, float dt) {
    // The velocity is the damper's memory between steps, so each steered wheel needs a variable of
    // its own; sharing one would mix their motions.
    SetSteer(i, Rv::SmoothDampAngle(Steer(i), target, velocity, 0.5f, Rv::Infinity, dt));
}

void RoverMovement::FixedUpdate() {
    // Checked once, on the first physics step, and remembered. HasWheels logs an error when it
    // fails, so asking every step would flood the log.
    if (!_wheelsChecked) {
        _wheelsChecked = true;
        _wheelsValid = HasWheels();
    }
    Rv::Rigidbody* body = _rigidbody.Get();
    if (!_wheelsValid || !body) return;
    // With user control off, the turn order replaces the input on every step, so the rest of the
    // method treats both sources alike.
    if (!_isEnabled) _input = _rotationOnlyInput;
    const Rv::Transform& t = GetTransform();
    // Speeds are taken in the rover's own axes: sideways sliding does not count, and the sign
    // tells forward from backward.
    _currentSpeed = t.InverseTransformDirection(body->Velocity()).z;
    _currentAngularSpeed = t.InverseTransformDirection(body->AngularVelocity()).y;

    const float x = _input.x;
    const float y = _input.y;
    const float s = _maxSteeringAngle;
    const float dt = Rv::Time::DeltaTime();
    bool torquesSet = false;
    if ((std::abs(x) >= 1.0f || _rotationOnlyInput.x != 0.0f) && y >= 0.0f) {
        _currentMovementType = MovementType::AROUND;
        // The corner wheels are angled in opposite pairs, the same for either turning direction,
        // and wheels 1 and 4 are not steered. The direction comes from the torque signs: with the
        // default 5, x = -1 and y = 0.5 give -2.5 on wheels 0 to 2 and 2.5 on 3 to 5.
        SteerTowards(0, std::abs(x) * s, _fVel0, dt);
        SteerTowards(3, -std::abs(x) * s, _fVel1, dt);
        SteerTowards(2, -std::abs(x) * s, _fVel2, dt);
        SteerTowards(5, std::abs(x) * s, _fVel3, dt);
        if (std::abs(_currentAngularSpeed) < _maxAngularSpeed) {
            const float side = x > 0.0f ? 1.0f : -1.0f;
            const float torque = side * std::abs(y) * _maxRotationTorque;
            for (int i = 0; i < 3; ++i) SetMotor(i, torque);
            for (int i = 3; i < 6; ++i) SetMotor(i, -torque);
            torquesSet = true;
        }
    } else {
        _currentMovementType = y < 0.0f ? MovementType::BACKWARD : MovementType::FORWARD;
        // Wheels 0 and 3 steer with the input and 2 and 5 against it, which tightens the curve: x
        // = 0.5 with the default 30 degrees aims for 15 and -15.
        SteerTowards(0, x * s, _fVel0, dt);
        SteerTowards(3, x * s, _fVel1, dt);
        SteerTowards(2, -x * s, _fVel2, dt);
        SteerTowards(5, -x * s, _fVel3, dt);
        if (std::abs(_currentSpeed) < _maxSpeed) {
            for (int i = 0; i < kWheelCount; ++i) SetMotor(i, _maxMotorTorque * y);
            torquesSet = true;
        }
    }
    // Reached only when the chosen branch withheld its torque at the limit. The previous torque is
    // still on the wheels, so it is bled off, by default to 80 percent a step: 10, 8, 6.4.
    if (!torquesSet && (std::abs(_currentSpeed) > _maxSpeed || std::abs(_currentAngularSpeed) > _maxAngularSpeed)) {
        for (int i = 0; i < kWheelCount; ++i) SetMotor(i, Motor(i) * _motorDamp);
        if (_capVelotity) {
            if (std::abs(_currentSpeed) > _maxSpeed) body->SetVelocity(Rv::SafeNormalize(body->Velocity()) * _maxSpeed);
            if (std::abs(_currentAngularSpeed) > _maxAngularSpeed)
                body->SetAngularVelocity(Rv::SafeNormalize(body->AngularVelocity()) * _maxAngularSpeed);
        }
    }
    // The brake is written every step because the wheels must also be released once input returns.
    // Wheel controllers take a value a thousand times larger, 100 instead of 0.1.
    const bool idle = glm::length(_input) == 0.0f;
    const float brake = idle ? 0.1f : 0.0f;
    for (int i = 0; i < kWheelCount; ++i) SetBrake(i, _useWheelControllers ? brake * 1000.0f : brake);
    // Overrides the type set above, so the next stick input is mapped with the wide 90 degree
    // range again.
    if (idle) _currentMovementType = MovementType::NONE;
    UpdateWheelGraphics();
}

void RoverMovement::UpdateWheelGraphics() {
    if (_useWheelControllers || wheelGraphics.empty()) return;
    const glm::vec3 up = GetTransform().Up();
    for (int i = 0; i < kWheelCount && i < static_cast<int>(wheelGraphics.size()); ++i) {
        Rv::Transform* graphic = wheelGraphics[i].Get();
        if (!graphic) continue;
        glm::vec3 position(0.0f);
        glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
        Pose(i, position, rotation);
        graphic->SetPosition(position);
        graphic->SetRotation(rotation);
        // The cross product of the wheel's axle and the rover's up gives the wheel's heading
        // without its rolling, so the knuckle follows the steering but does not spin.
        if (i < static_cast<int>(rotationSuspGraphics.size()))
            if (Rv::Transform* knuckle = rotationSuspGraphics[i].Get())
                knuckle->SetRotation(Rv::LookRotation(Rv::SafeNormalize(glm::cross(graphic->Right(), up))));
    }
}

void RoverMovement::AnimationMoveForward() {
    // Enable zeroes the input, so it has to run before the new value is written.
    if (!_isEnabled) Enable();
    _input.y = 0.5f;
}
void RoverMovement::AnimationStopMoveForward() { _input.y = 0.0f; }
void RoverMovement::AnimationStartRotateLeft() {
    if (!_isEnabled) Enable();
    // Full deflection selects the turn on the spot; its torque comes from _input.y, which
    // AnimationMoveForward sets.
    _input.x = -1.0f;
}
void RoverMovement::AnimationStopRotate() { _input.x = 0.0f; }
void RoverMovement::AnimationStop() {
    _isEnabled = false;
    _input = glm::vec2(0.0f);
}

}  // namespace Tenvar
