/*
 * Steers the rover's mast by two angles, a pan on one node and a tilt on another. Each frame
 * Update picks the targets, from the user's camera, a set point or the values left by the last
 * disable call, then moves each axis a step towards its target and switches the motor sound to
 * match. Initialize has to run first, since Update does nothing without an owner. Following the
 * camera takes precedence over a set point.
 */
#include "experiences/mars_exploration/RoverCameraDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/mars_exploration/RoverParts.h"
#include "experiences/mars_exploration/RoverSupercamRay.h"

namespace Tenvar {
namespace {

/// The Euler angles, in the frame of `node`'s parent, of a look from `node` towards `p` with `up`.
glm::vec3 LookAnglesInParent(const Rv::Transform& node, const glm::vec3& p, const glm::vec3& up) {
    const glm::quat look = Rv::LookRotation(p - node.Position(), up);
    const Rv::Transform* parent = node.Parent();
    // The nodes are turned by local angles, so the parent's rotation is taken out of the
    // world-space look; a node without a parent uses it as it is.
    const glm::quat local = parent ? glm::inverse(parent->Rotation()) * look : look;
    return Rv::EulerAngles(local);
}

}  // namespace

RoverCameraDevice* MastOf(const RoverController* rover) {
    return rover ? dynamic_cast<RoverCameraDevice*>(rover->CameraDevice()) : nullptr;
}

void RoverCameraDevice::Initialize(MachineController& owner) {
    _owner = &owner;
    _roverController = dynamic_cast<RoverController*>(&owner);
    // The pose at this moment becomes the rest pose that both disable calls return to, so the mast
    // should not be turned before this runs.
    _defaultY = _targetY = PanAngle();
    _defaultX = _targetX = TiltAngle();
    if (RoverSupercamRay* ray = _roverSupercamRay.Get()) ray->DisableRay();
}

// Resetting the targets sends the mast back to rest, but a look-at point that is still set
// replaces them in the next Update.
void RoverCameraDevice::DisableFollowPlayerCamera() noexcept {
    _isFollowPlayerCameraEnabled = false;
    _targetY = _defaultY;
    _targetX = _defaultX;
}

void RoverCameraDevice::DisableLookAtPosition() noexcept {
    _lookAtPosition = glm::vec3(0.0f);
    _targetY = _defaultY;
    _targetX = _defaultX;
}

void RoverCameraDevice::EnableMicrophoneFx(bool on) {
    Rv::ParticleSystem* p = _microphoneParticles.Get();
    if (!p) return;
    if (on)
        p->Play();
    else
        p->Stop();
}

float RoverCameraDevice::PanAngle() const {
    const Rv::Transform* h = _deviceRootH.Get();
    return h ? Rv::EulerAngles(h->LocalRotation()).y : 0.0f;
}

float RoverCameraDevice::TiltAngle() const {
    const Rv::Transform* v = _deviceRootV.Get();
    return v ? Rv::EulerAngles(v->LocalRotation()).x : 0.0f;
}

float RoverCameraDevice::PanAngleTowards(const glm::vec3& p) const {
    const Rv::Transform* h = _deviceRootH.Get();
    return h ? LookAnglesInParent(*h, p, h->Up()).y : PanAngle();
}

float RoverCameraDevice::TiltAngleTowards(const glm::vec3& p) const {
    const Rv::Transform* v = _deviceRootV.Get();
    return v ? LookAnglesInParent(*v, p, v->Right()).x : TiltAngle();
}

bool RoverCameraDevice::UpdatePan(float dt) {
    Rv::Transform* h = _deviceRootH.Get();
    if (!h) return false;
    const glm::vec3 e = Rv::EulerAngles(h->LocalRotation());
    const float left = _targetY - e.y;
    // A move starts only when more than 10 degrees are left, but once begun it runs on until less
    // than 0.5 is left. The two limits keep the head from twitching after small changes of the
    // target.
    if (!(std::abs(left) > kStartThreshold || _animYInProgress)) return false;
    _animYInProgress = true;
    // The speed follows the angle left, within limits: 90 degrees left gives 60 per second, 30
    // gives 30, and 5 is raised to 20 so that the end of the move does not crawl.
    float speed = std::clamp(left, -kMaxPanSpeed, kMaxPanSpeed);
    if (speed > 0.1f) speed = std::max(speed, kMinPanSpeed);
    if (speed < -0.1f) speed = std::min(speed, -kMinPanSpeed);
    // The slowest speed would carry a short move past its target: a step ends on it.
    float step = speed * dt;
    if (std::abs(step) > std::abs(left)) step = left;
    h->SetLocalRotation(Rv::Euler(e.x, e.y + step, e.z));
    const glm::vec3 now = Rv::EulerAngles(h->LocalRotation());
    // The camera head is a separate node, so it copies the pan just reached, plus its fixed
    // offset.
    if (Rv::Transform* camera = _cameraRootH.Get())
        camera->SetLocalRotation(Rv::Euler(now.x, now.y + _cameraRootOffsetY, now.z));
    if (std::abs(_targetY - now.y) < kPanDone) _animYInProgress = false;
    return true;
}

bool RoverCameraDevice::UpdateTilt(float dt) {
    Rv::Transform* v = _deviceRootV.Get();
    if (!v) return false;
    const glm::vec3 e = Rv::EulerAngles(v->LocalRotation());
    if (!(std::abs(_targetX - e.x) > kStartThreshold || _animXInProgress)) return false;
    _animXInProgress = true;
    // Turns at a steady 18 degrees per second at most, without the pan's slowing near the target.
    v->SetLocalRotation(Rv::RotateTowards(v->LocalRotation(), Rv::Euler(_targetX, e.y, e.z), dt * kTiltSpeed));
    if (std::abs(_targetX - Rv::EulerAngles(v->LocalRotation()).x) < kTiltDone) _animXInProgress = false;
    return true;
}

void RoverCameraDevice::Update() {
    if (!_owner) return;
    if (_isFollowPlayerCameraEnabled) {
        if (const Rv::Camera* camera = Rv::Camera::Main()) {
            const glm::vec3 p = camera->GetTransform().Position();
            _targetY = PanAngleTowards(p);
            _targetX = TiltAngleTowards(p);
        } else {
            // Without a main camera the mast heads back to rest instead of holding its last aim.
            _targetY = _defaultY;
            _targetX = _defaultX;
        }
    } else if (_lookAtPosition != glm::vec3(0.0f)) {
        _targetY = PanAngleTowards(_lookAtPosition);
        _targetX = TiltAngleTowards(_lookAtPosition);
    }
    const float dt = Rv::Time::DeltaTime();
    const bool panned = UpdatePan(dt);
    const bool tilted = UpdateTilt(dt);
    if (RoverController* rover = _roverController.Get())
        if (RoverAudio* audio = rover->Audio()) {
            // One of the two calls is made every frame, so both have to bear being repeated.
            if (panned || tilted)
                audio->PlayCameraMovementAudio();
            else
                audio->StopCameraMovementAudio();
        }
}

}  // namespace Tenvar
