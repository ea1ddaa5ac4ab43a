#pragma once
// The spacecraft's flight: launched onto the circular orbit of the source it is near, pulled by
// every gravity source, pushed by engine burns, facing its direction of flight, and watching ahead
// with five short rays for anything it is about to hit.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "experiences/orbit/GravitySource.h"
#include "experiences/orbit/SatelliteModel.h"
#include "experiences/orbit/SatelliteSettings.h"

namespace Rv {
class Animator;
class Rigidbody;
class TrailRenderer;
}  // namespace Rv

namespace Tenvar {

class ISatellite;
class SatelliteCollider;
class SatelliteSegmentBehaviour;

class SatelliteControler final : public Rv::Component, public Rv::AnimationEventReceiver {
public:
    static constexpr std::array<float, 5> _rayDir{0.0f, 90.0f, 30.0f, -30.0f, -90.0f};
    static constexpr std::array<float, 5> _rayLen{1.2f, 0.4f, 0.6f, 0.6f, 0.4f};
    static constexpr std::array<float, 5> _rayLenSep{0.7f, 0.2f, 0.4f, 0.4f, 0.2f};
    /// Fuel units a burn uses per second.
    static constexpr float FuelPerSecond = 10.0f;
    /// The animator's bool that plays the separation.
    static constexpr const char* SeparatedParameter = "isSeparated";

    Rv::Event<> onFuelEnded;
    Rv::Event<Rv::Vector3, int> onColliderHit;  ///< hit point, collider ID
    Rv::Event<> onStageSeparationDone;

    // Scene data.
    /// Acceleration per unit of velocity while burning, before and after separation.
    float _forwardImpulse = 0.2f;
    float _backwardImpulse = -0.4f;
    /// The visible craft: its position and forward axis are the craft's.
    Rv::Ref<Rv::GameObject> _meshObject;
    Rv::Ref<SatelliteSegmentBehaviour> _sIVBSegment;
    /// What the stage hangs from before separation.
    Rv::Ref<Rv::GameObject> _sIVBParent;
    /// How far ahead of the craft the rays start once separated.
    float _rayOffset = 0.3f;

    /// An all-zero model until `Initialise`.
    [[nodiscard]] SatelliteModel& Model();
    [[nodiscard]] bool IsDeath() const noexcept { return _isDeath; }
    [[nodiscard]] bool IsSeparated() const noexcept { return _isSeparated; }
    [[nodiscard]] bool IsOrbiting() const noexcept { return _isOrbiting; }
    [[nodiscard]] bool IsAccelerating() const noexcept { return _isAccelerating; }
    [[nodiscard]] bool IsCollisionChecking() const noexcept { return _isCollisionChecking; }
    [[nodiscard]] bool IsInitialised() const noexcept { return _isInitialised; }
    [[nodiscard]] Rv::Rigidbody* Body() const noexcept { return _rigidbody.Get(); }

    void Initialise(std::shared_ptr<const SatelliteSettings> satelliteSettings,
                    Rv::Ref<ISatellite> satellite);
    /// Back at the start pose, not moving, whole stack, full fuel.
    void ResetSatellite();
    /// Launch onto the starting orbit.
    void Run();
    void KillSatellite();
    void Accelerate(bool isAccelerating) noexcept { _isAccelerating = isAccelerating; }
    /// False when already separated.
    bool StageSeparationBtn();

    // Called by the separation animation.
    void OnSIVBSeparationStart();
    void OnStageSeparationDone();

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void ApplyTrailSettings(const SatelliteSettings& settings);
    void CollectGravitySources();
    void CheckCollision();
    void SetTrailVisible(bool visible);
    void SetAnimatorSeparated(bool value);
    [[nodiscard]] Rv::Transform& MeshTransform() const;

    Rv::Ref<Rv::Rigidbody> _rigidbody;
    Rv::Ref<Rv::TrailRenderer> _trailRenderer;
    Rv::Ref<Rv::Animator> _animator;
    Rv::Ref<SatelliteCollider> _collider;

    Rv::Ref<ISatellite> _satellite;
    std::optional<SatelliteModel> _model;
    std::vector<Rv::Ref<GravitySource>> _gravitySources;
    std::map<GravitySource::GravityType, Rv::Ref<GravitySource>> _gravitiesDictionary;
    bool _isInitialised = false;
    bool _isOrbiting = false;
    bool _isAccelerating = false;
    bool _isCollisionChecking = false;
    bool _isDeath = false;
    bool _isSeparated = false;
    Rv::Vector3 _startingPosition{0.0f};
    Rv::Quaternion _startingRotation = Rv::QuaternionIdentity;
    Rv::Ray _collisionRay{};
};

}  // namespace Tenvar
