/*
 * Flies the craft: while it is orbiting, FixedUpdate turns it along its velocity, adds the pull of
 * the gravity sources, applies a burn and casts the collision rays. Initialise must come before
 * Run: it stores the craft and its start pose, gathers the sources and fills the model, and Run
 * then sets the launch velocity and raises the flags FixedUpdate tests. Separation goes through
 * the animator, whose clip events release the stage and swap the colliders. Empty fuel, a ray hit
 * and a finished separation leave as events, which SatelliteView answers.
 */
#include "experiences/orbit/SatelliteControler.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "experiences/orbit/CollisionInfo.h"
#include "experiences/orbit/ISatellite.h"
#include "experiences/orbit/OrbitRaycast.h"
#include "experiences/orbit/SatelliteCollider.h"
#include "experiences/orbit/SatelliteSegmentBehaviour.h"

namespace Tenvar {

void SatelliteControler::Awake() {
    Rv::GameObject& go = GetGameObject();
    _rigidbody = Rv::Ref<Rv::Rigidbody>(go.GetComponent<Rv::Rigidbody>());
    _trailRenderer = Rv::Ref<Rv::TrailRenderer>(go.GetComponent<Rv::TrailRenderer>());
    _animator = Rv::Ref<Rv::Animator>(go.GetComponent<Rv::Animator>());
    _collider = Rv::Ref<SatelliteCollider>(go.GetComponentInChildren<SatelliteCollider>(true));
    // Without drag the body loses no speed between steps, so only the pulls and burns added in
    // FixedUpdate shape the orbit.
    if (Rv::Rigidbody* rb = _rigidbody.Get()) {
        rb->SetDrag(0.0f);
        rb->SetUseGravity(false);  // the gravity sources pull, not the engine
        rb->SetIsKinematic(false);
    }
    _collisionRay = {};
    RegisterAnimationEvent("OnSIVBSeparationStart", [this] { OnSIVBSeparationStart(); });
    RegisterAnimationEvent("OnStageSeparationDone", [this] { OnStageSeparationDone(); });
}

SatelliteModel& SatelliteControler::Model() {
    // Built on first use, so a call before Initialise reads zero fuel instead of an empty
    // optional.
    if (!_model) _model.emplace();
    return *_model;
}

Rv::Transform& SatelliteControler::MeshTransform() const {
    return _meshObject ? _meshObject->GetTransform() : GetTransform();
}

void SatelliteControler::Initialise(std::shared_ptr<const SatelliteSettings> satelliteSettings,
                                    Rv::Ref<ISatellite> satellite) {
    _satellite = std::move(satellite);
    // Works on a copy and does not keep the pointer: later changes to the settings object show
    // only after another Initialise. A null pointer gives the struct's defaults, 40 fuel and 100
    // life support.
    const SatelliteSettings settings = satelliteSettings ? *satelliteSettings : SatelliteSettings{};
    if (!satelliteSettings) Rv::Debug::LogWarning("SatelliteControler: no settings, using the defaults");
    ApplyTrailSettings(settings);
    // ResetSatellite returns to this pose, so the craft must already stand at its launch point
    // when Initialise is called.
    _startingPosition = GetTransform().Position();
    _startingRotation = GetTransform().Rotation();
    CollectGravitySources();
    _model.emplace(settings.Fuel, settings.LifeSupport);
    _isInitialised = true;
}

void SatelliteControler::ApplyTrailSettings(const SatelliteSettings& settings) {
    Rv::TrailRenderer* trail = _trailRenderer.Get();
    if (!trail) return;
    // The material is shared, so the colour and texture set below also show on whatever else uses
    // the same one.
    std::shared_ptr<Rv::Material> material = trail->SharedMaterial();
    if (!material) {
        material = std::make_shared<Rv::Material>("Trail");
        trail->SetSharedMaterial(material);
    }
    material->SetColor("_Color", settings.TrailColor);
    if (settings.TrailTexture) material->SetTexture("_MainTex", settings.TrailTexture);
}

void SatelliteControler::CollectGravitySources() {
    // Emptied first, so a repeated Initialise does not list a source twice and double its pull.
    _gravitySources.clear();
    _gravitiesDictionary.clear();
    for (Rv::Scene* scene : Rv::SceneManager::LoadedScenes())
        for (int i = 0; i < scene->RootCount(); ++i)
            if (Rv::GameObject* root = scene->GetRoot(i))
                for (GravitySource* source : root->GetComponentsInChildren<GravitySource>())
                    _gravitySources.emplace_back(source);
    for (const Rv::Ref<GravitySource>& source : _gravitySources) {
        // emplace keeps the first source of a type; a second one stays out of the map but remains
        // in the vector that Run and FixedUpdate loop over.
        const auto [it, added] = _gravitiesDictionary.emplace(source->Type(), source);
        if (!added)
            Rv::Debug::LogWarning(Rv::Str("SatelliteControler: a second gravity source of type ",
                                          source->Type(), " is not supported; it still pulls"));
    }
}

void SatelliteControler::SetTrailVisible(bool visible) {
    if (Rv::TrailRenderer* trail = _trailRenderer.Get()) {
        trail->Clear();
        trail->SetEnabled(visible);
    }
}

void SatelliteControler::SetAnimatorSeparated(bool value) {
    if (Rv::Animator* animator = _animator.Get()) animator->SetBool(SeparatedParameter, value);
}

// Leaves _isDeath alone: Run clears it, so a craft that was killed and then reset still counts as
// dead until it is launched again.
void SatelliteControler::ResetSatellite() {
    _isOrbiting = false;
    _isAccelerating = false;
    _isCollisionChecking = false;
    // Hidden before the jump to the start pose and cleared again after it, so the trail draws no
    // streak between the two places.
    SetTrailVisible(false);
    if (Rv::Rigidbody* rb = _rigidbody.Get()) {
        rb->SetVelocity(Rv::Vector3Zero);
        rb->SetAngularVelocity(Rv::Vector3Zero);
    }
    GetTransform().SetRotation(_startingRotation);
    GetTransform().SetPosition(_startingPosition);
    _isSeparated = false;
    SetAnimatorSeparated(false);
    if (_collider) _collider->SwitchColldier(false);
    SetTrailVisible(true);
    Model().Reset();
    if (_sIVBSegment && _sIVBParent) _sIVBSegment->Restart(_sIVBParent->GetTransform());
}

void SatelliteControler::Run() {
    _isDeath = false;
    _isOrbiting = false;
    _isAccelerating = false;
    _isCollisionChecking = false;
    if (!_satellite) {
        Rv::Debug::LogWarning("SatelliteControler: Run before Initialise");
        return;
    }
    Rv::Vector3 velocity = Rv::Vector3Zero;
    for (const Rv::Ref<GravitySource>& source : _gravitySources) {
        if (!source) continue;
        // The orbit is started before its info is read. The velocities of the sources add up: (1,
        // 0, 0) from one and (0, 0, 2) from another launch the craft at (1, 0, 2).
        source->StartOrbit(*_satellite);
        velocity += source->GetOrbitInfo()->GetVelocity(_satellite->Position());
    }
    // Set, not added: the craft is at rest after a reset, and a velocity change would pile up
    // with one still pending from a second launch in the same step (a double-speed craft).
    if (Rv::Rigidbody* rb = _rigidbody.Get()) rb->SetVelocity(velocity);
    _isCollisionChecking = true;
    _isOrbiting = true;
}

void SatelliteControler::KillSatellite() {
    _isDeath = true;
    _isOrbiting = false;
    _isAccelerating = false;
    _isCollisionChecking = false;
    _isSeparated = false;
    // Zeroes only the current amounts; the initial ones survive, so a later ResetSatellite can
    // refill the model.
    Model().SetZeros();
    if (Rv::Rigidbody* rb = _rigidbody.Get()) {
        rb->SetVelocity(Rv::Vector3Zero);
        rb->SetAngularVelocity(Rv::Vector3Zero);
    }
    SetAnimatorSeparated(false);
    if (_collider) _collider->SwitchColldier(false);
}

bool SatelliteControler::StageSeparationBtn() {
    if (_isSeparated) return false;
    // Takes effect at once, before the clip has released the stage: from the next step burns brake
    // and the shorter rays are used.
    _isSeparated = true;
    SetAnimatorSeparated(true);
    return true;
}

// Both events are ignored once a kill or reset has cleared the separation: a clip still running
// then must not throw off the fresh stage or switch the colliders of the whole stack.
void SatelliteControler::OnSIVBSeparationStart() {
    if (!_isSeparated || !_sIVBSegment) return;
    const Rv::Vector3 velocity = _rigidbody ? _rigidbody->Velocity() : Rv::Vector3Zero;
    _sIVBSegment->Separate(velocity);
}

void SatelliteControler::OnStageSeparationDone() {
    if (!_isSeparated) return;
    // Switched before the event is raised, so listeners already find the lander collider active.
    if (_collider) _collider->SwitchColldier(true);
    onStageSeparationDone.Raise();
}

void SatelliteControler::FixedUpdate() {
    if (!_isInitialised || !_isOrbiting || !_satellite) return;
    Rv::Rigidbody* rb = _rigidbody.Get();
    if (!rb) return;
    const float dt = Rv::Time::FixedDeltaTime();
    const Rv::Vector3 velocity = rb->Velocity();

    // Facing: a craft at rest keeps the heading it had (a zero velocity has no direction).
    const Rv::Vector3 heading = Rv::SafeNormalize(velocity);
    if (heading != Rv::Vector3Zero) GetTransform().SetRotation(Rv::LookRotation(heading, Rv::Vector3Up));

    // The profile is read at the craft's Position, the inverse square at this object's position.
    const Rv::Vector3 bodyPosition = GetTransform().Position();
    Rv::Vector3 pull = Rv::Vector3Zero;
    for (const Rv::Ref<GravitySource>& source : _gravitySources)
        if (source) pull += source->PullOver(*_satellite, bodyPosition, dt);
    // PullOver is given dt and its result is added as a change of velocity, so the step length
    // must not be applied here a second time.
    rb->AddForce(pull, Rv::ForceMode::VelocityChange);

    if (_isAccelerating) {
        // The push scales with speed. At 5 units per second the defaults give 5 * 0.2 = 1 forward
        // before separation and 5 * -0.4 = -2, a braking burn, after it; a craft at rest gets
        // none.
        const float k = _isSeparated ? _backwardImpulse : _forwardImpulse;
        rb->AddForce(velocity * k, Rv::ForceMode::Acceleration);
        // A full default tank of 40 at 10 per second lasts about 4 seconds of burning.
        Model().UseFuel(FuelPerSecond * dt);
        if (Model().CurrFuel() <= 0.0f) {
            // Cleared before the event, so it is raised once per emptied tank and a listener sees
            // the burn already over.
            _isAccelerating = false;
            onFuelEnded.Raise();
        }
    }

    if (_isCollisionChecking) CheckCollision();
}

void SatelliteControler::CheckCollision() {
    const Rv::Transform& mesh = MeshTransform();
    const Rv::Vector3 forward = mesh.Forward();
    // Once separated the rays start ahead of the mesh, so with the defaults the straight one
    // reaches 0.3 + 0.7 = 1.0 from it, against 1.2 for the whole stack.
    _collisionRay.origin = mesh.Position() + (_isSeparated ? forward * _rayOffset : Rv::Vector3Zero);
    // The craft and its stage are handed to the cast as transforms to ignore; otherwise the rays
    // could report the craft's own colliders.
    const Rv::Transform* stage = _sIVBSegment ? &_sIVBSegment->GetTransform() : nullptr;
    for (size_t i = 0; i < _rayDir.size(); ++i) {
        // The fan turns about the world's up axis, not the mesh's own, so a rolled craft does not
        // tilt it.
        _collisionRay.direction = Rv::AngleAxis(_rayDir[i], Rv::Vector3Up) * forward;
        const float length = _isSeparated ? _rayLenSep[i] : _rayLen[i];
        Rv::RaycastHit hit;
        if (!OrbitRaycast::Cast(_collisionRay.origin, _collisionRay.direction, length, hit,
                                {&GetTransform(), stage}))
            continue;
        // Off before the event, so one crash is reported once; only Run turns it on again. The
        // first ray in array order that hits wins, even if a later one would hit something nearer.
        _isCollisionChecking = false;
        const CollisionInfo* info = hit.collider->GetGameObject().GetComponent<CollisionInfo>();
        onColliderHit.Raise(hit.point, info ? info->ID() : CollisionInfo::NoInfoID);
        return;
    }
}

}  // namespace Tenvar
