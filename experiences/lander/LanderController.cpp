/*
 * Flies the lander on a physics body whose sideways motion is handed to the terrain, then judges
 * its first touch of the ground. Init prepares a flight, Play launches it, and FixedUpdate turns
 * the stored control values into torque, impulse and fuel burn. The first ground contact goes to
 * Land, which raises success or failure and, on failure, swaps the model for its broken parts.
 * Handlers of those events may call Reset at once, so the code after each of them checks that the
 * flight is still the same one.
 */
#include "experiences/lander/LanderController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "experiences/lander/LanderPartsController.h"
#include "experiences/lander/TrajectoryRenderer.h"

namespace Tenvar {

namespace {

constexpr float kColliderContactOffset = 0.0001f;
constexpr int kDustBurst = 20;

// Built on the first call and kept until the program ends, so Config can hand out a reference to
// it.
const LanderConfig& DefaultConfig() noexcept {
    static const LanderConfig config;
    return config;
}

}  // namespace

const LanderConfig& LanderController::Config() const noexcept {
    return _landerConfig ? *_landerConfig : DefaultConfig();
}

// A NaN or infinite value becomes 0, since it would otherwise spread into the body's motion and
// the fuel count. Listeners are told on every call, even when the value is unchanged.
void LanderController::SetTrust(float trust) {
    _engineTrust = std::isfinite(trust) ? trust : 0.0f;
    onTrustChanged.Raise(_engineTrust);
}

void LanderController::SetAngularTrust(float trust) {
    _angularTrust = std::isfinite(trust) ? trust : 0.0f;
    onAngularTrustChanged.Raise(_angularTrust);
}

// With the default 100 units, 30 left gives 0.3. A configured fuel of zero or less gives 0 instead
// of a division by zero.
float LanderController::GetNormalizedFuel() const noexcept {
    const float full = Config().fuel;
    return full > 0.0f ? _currentFuel / full : 0.0f;
}

void LanderController::Awake() {
    if (!_landerConfig) Rv::Debug::LogError("LanderController: no LanderConfig set; using the defaults");
    Init();
}

void LanderController::OnEnable() { HoldSceneGravity(); }

void LanderController::OnDisable() { ReleaseSceneGravity(); }

void LanderController::OnDestroy() { ReleaseSceneGravity(); }

// Runs from Awake and again from every Reset. It takes the current pose as the start pose, so
// whoever calls it must have placed the lander first.
void LanderController::Init() {
    // Must change on every initialization: Land compares it to notice a reset made inside an event
    // handler.
    ++_flight;
    const LanderConfig& config = Config();
    scrollScene = true;
    if (_trajectoryRenderer) _trajectoryRenderer->SetEnabled(false);
    if (_model) _model->SetActive(true);
    if (_parts) {
        _parts->GetGameObject().SetActive(false);
        _parts->Reset();
    }
    _landingFinished = false;

    Rv::Transform& transform = GetTransform();
    _startPosition = transform.Position();
    _startRotation = transform.Rotation();

    Rv::Rigidbody* body = GetGameObject().GetComponent<Rv::Rigidbody>();
    if (!body) body = GetGameObject().AddComponent<Rv::Rigidbody>();
    _rigidBody = body;
    body->SetUseGravity(true);
    body->SetAngularDrag(config.angularDrag);
    body->SetMass(config.mass);
    body->SetSleepThreshold(0.0f);
    body->SetVelocity(config.startVelocity);

    HoldSceneGravity();
    _currentFuel = config.fuel;
    // The origin of the world the terrain sits in: the world's origin for a world built there,
    // and still under the lander when the whole world was placed elsewhere.
    if (_relativeMovementTransform) _relativeMovementTransform->GetTransform().SetLocalPosition(Rv::Vector3Zero);
    for (Rv::Collider* collider : GetGameObject().GetComponentsInChildren<Rv::Collider>(true))
        collider->contactOffset = kColliderContactOffset;
}

// Called from both OnEnable and Init. The flag lets only the first call save the earlier gravity;
// a second save would record the lander's own low gravity as the one to put back.
void LanderController::HoldSceneGravity() {
    if (!_holdsGravity) {
        _gravityBefore = Rv::Physics::Gravity();
        _holdsGravity = true;
    }
    Rv::Physics::SetGravity(Rv::Vector3Up * Config().gravity);
}

// OnDisable and OnDestroy both come here; the flag turns the second call into a no-op, so it
// cannot overwrite a gravity set in between.
void LanderController::ReleaseSceneGravity() {
    if (!_holdsGravity) return;
    _holdsGravity = false;
    Rv::Physics::SetGravity(_gravityBefore);
}

// The pose goes back before Init, which records wherever the lander stands as the new start. The
// other way round, each restart would begin at the last touchdown point.
void LanderController::Reset() {
    Rv::Transform& transform = GetTransform();
    transform.SetPosition(_startPosition);
    transform.SetRotation(_startRotation);
    if (Rv::Rigidbody* body = _rigidBody.Get()) {
        body->SetVelocity(Rv::Vector3Zero);
        body->SetAngularVelocity(Rv::Vector3Zero);
    }
    Init();
}

void LanderController::Pause() {
    if (Rv::Rigidbody* body = _rigidBody.Get()) body->SetIsKinematic(true);
}

void LanderController::Play() {
    if (Rv::Rigidbody* body = _rigidBody.Get()) {
        body->SetIsKinematic(false);
        body->SetVelocity(Config().startVelocity);
        // The held body's turn (the restart's return to upright) must not carry into the flight.
        body->SetAngularVelocity(Rv::Vector3Zero);
    }
    if (_trajectoryRenderer) _trajectoryRenderer->SetEnabled(true);
}

void LanderController::FixedUpdate() {
    Rv::Rigidbody* body = _rigidBody.Get();
    if (!body) return;
    // Taken before this step's forces, and also with an empty tank, so Land has the attitude from
    // just before the contact.
    _approachTilt = Rv::Angle(Rv::Vector3Up, GetTransform().Up());
    if (_currentFuel > 0.0f) {
        const Rv::Quaternion rotation = GetTransform().Rotation();
        // Turning the constant vectors by the rotation makes torque and thrust follow the lander's
        // own axes: a tilted lander is also pushed sideways.
        body->AddTorque(_angularTrust * (rotation * Rv::Vector3(-1.0f, 0.0f, 0.0f)), Rv::ForceMode::Force);
        body->AddForce(_engineTrust * (rotation * Rv::Vector3Up), Rv::ForceMode::Impulse);
        // Only the main engine burns fuel, by trust times step length: a trust of 5 over a 0.02 s
        // step costs 0.1. Steering is free but needs fuel left. The last burn may end just below
        // 0.
        _currentFuel -= _engineTrust * Rv::Time::FixedDeltaTime();
    } else {
        onFuelEmpty.Raise();
    }
    if (scrollScene) StayInPlace();
}

// Pins x and z to the start and leaves the height to physics. The terrain takes the opposite
// sideways step: at a velocity of -1 along x and a 0.02 s step it moves by +0.02, so the lander
// seems to travel.
void LanderController::StayInPlace() {
    Rv::Rigidbody* body = _rigidBody.Get();
    if (!body) return;
    const Rv::Vector3 position = GetTransform().Position();
    body->MovePosition({_startPosition.x, position.y, _startPosition.z});
    if (!_relativeMovementTransform) return;
    const Rv::Vector3 v = body->Velocity();
    const float dt = Rv::Time::FixedDeltaTime();
    Rv::Transform& terrain = _relativeMovementTransform->GetTransform();
    terrain.SetPosition(terrain.Position() + Rv::Vector3(-v.x * dt, 0.0f, -v.z * dt));
}

void LanderController::OnCollisionEnter(const Rv::Collision& collision) {
    if (_landingFinished || !collision.gameObject || !collision.gameObject->CompareTag(GroundTag)) return;
    // Set before Land, so further contacts of the same touchdown are ignored. It also has to come
    // first because a handler inside Land may reset the lander, which clears the flag for the next
    // flight.
    _landingFinished = true;
    // The speed of the impact, before the contact took it away: what the body keeps after the
    // solver is close to zero for any touchdown.
    Land(glm::length(collision.relativeVelocity));
}

void LanderController::Land(float impactSpeed) {
    const LanderConfig& config = Config();
    const uint32_t flight = _flight;
    // Judged on the attitude the lander came in with, as with the speed.
    const float tilt = _approachTilt;
    // Without a trajectory renderer the ground counts as rough, so no landing can succeed.
    const bool areaValid = _trajectoryRenderer && _trajectoryRenderer->LandingAreaValid();
    Rv::Debug::Log(Rv::Str("[LanderController] touchdown at speed ", impactSpeed, ", tilt ", tilt, ", ground ",
                           areaValid ? "flat" : "rough"));
    // Both limits are strict: with the defaults, speed 9.9 at 14 degrees passes on flat ground,
    // while speed 10 or a tilt of 15 fails.
    if (impactSpeed < config.maxLandingVelocity && tilt < config.maxLandingAngle && areaValid) {
        if (_trajectoryRenderer) _trajectoryRenderer->SetEnabled(false);
        onLandingSuccess.Raise();
    } else {
        onLandingFail.Raise();
        if (flight != _flight) return;  // a handler already reset the lander for a new flight
        Crash();
    }
    // A success handler may have reset the lander too; the new flight's controls are then left as
    // they are.
    if (flight != _flight) return;
    StopEngines();
}

void LanderController::Crash() {
    if (_trajectoryRenderer) _trajectoryRenderer->SetEnabled(false);
    // Ends the pinning in StayInPlace, so the terrain stops sliding under the wreck.
    scrollScene = false;
    if (_model) _model->SetActive(false);
    // Read here so the parts can be released with the lander's velocity, after they have taken
    // over its pose.
    const Rv::Vector3 velocity = _rigidBody ? _rigidBody->Velocity() : Rv::Vector3Zero;
    if (LanderPartsController* parts = _parts.Get()) {
        Rv::Transform& partsTransform = parts->GetTransform();
        partsTransform.SetPosition(GetTransform().Position());
        partsTransform.SetRotation(GetTransform().Rotation());
        parts->GetGameObject().SetActive(true);
        if (_parts) _parts->ReleaseParts(velocity);
    }
    if (_dustParticles) _dustParticles->Emit(kDustBurst);
}

// Both values are cleared before either event, so a listener that reads the other control already
// sees 0.
void LanderController::StopEngines() {
    _engineTrust = 0.0f;
    _angularTrust = 0.0f;
    onTrustChanged.Raise(0.0f);
    onAngularTrustChanged.Raise(0.0f);
}

}  // namespace Tenvar
