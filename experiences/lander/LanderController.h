#pragma once
// The lander's flight model: main engine and attitude thrusters, fuel, holding the lander in place
// while the terrain slides under it, and the judgement of the first ground contact.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "experiences/lander/LanderConfig.h"

namespace Rv {
class ParticleSystem;
class Rigidbody;
}  // namespace Rv

namespace Tenvar {

class LanderPartsController;
class TrajectoryRenderer;

class LanderController final : public Rv::Component {
public:
    /// Tag of the ground colliders whose contact ends the flight.
    static constexpr const char* GroundTag = "Finish";

    Rv::Event<float> onTrustChanged;
    Rv::Event<float> onAngularTrustChanged;
    Rv::Event<> onLandingSuccess;
    Rv::Event<> onLandingFail;
    /// Raised on every physics step while the fuel is at or below 0.
    Rv::Event<> onFuelEmpty;

    // Scene data.
    std::shared_ptr<const LanderConfig> _landerConfig;
    /// Carries the terrain and everything that scrolls with it.
    Rv::Ref<Rv::GameObject> _relativeMovementTransform;
    /// The broken lander, shown instead of `_model` after a crash.
    Rv::Ref<LanderPartsController> _parts;
    Rv::Ref<Rv::GameObject> _model;
    Rv::Ref<TrajectoryRenderer> _trajectoryRenderer;
    Rv::Ref<Rv::ParticleSystem> _dustParticles;

    /// Main-engine impulse per physics step, along the lander's up axis.
    void SetTrust(float trust);
    /// Attitude torque about the lander's left axis; the sign is the direction.
    void SetAngularTrust(float trust);
    /// Current over initial fuel: 1 full, 0 empty, slightly negative after the last burn.
    [[nodiscard]] float GetNormalizedFuel() const noexcept;
    /// Back to the start pose, at rest, then initialized again.
    void Reset();
    /// Holds the body still (kinematic).
    void Pause();
    /// Launches: dynamic again, start velocity, predictor on.
    void Play();

    [[nodiscard]] float CurrentFuel() const noexcept { return _currentFuel; }
    [[nodiscard]] float EngineTrust() const noexcept { return _engineTrust; }
    [[nodiscard]] float AngularTrust() const noexcept { return _angularTrust; }
    /// True from initialization until a crash.
    [[nodiscard]] bool ScrollScene() const noexcept { return scrollScene; }
    /// Set by the first ground contact after initialization.
    [[nodiscard]] bool LandingFinished() const noexcept { return _landingFinished; }
    [[nodiscard]] const Rv::Vector3& StartPosition() const noexcept { return _startPosition; }
    /// The configuration in use (the defaults while none is set).
    [[nodiscard]] const LanderConfig& Config() const noexcept;
    [[nodiscard]] Rv::Rigidbody* Body() const noexcept { return _rigidBody.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Rv::Collision& collision) override;

private:
    void Init();
    void StayInPlace();
    void Land(float impactSpeed);
    void Crash();
    void StopEngines();
    /// The low gravity belongs to the lander's scene: it is applied while the lander is in play
    /// and the gravity found before is put back when it goes.
    void HoldSceneGravity();
    void ReleaseSceneGravity();

    bool scrollScene = true;
    Rv::Ref<Rv::Rigidbody> _rigidBody;
    float _engineTrust = 0.0f;
    float _angularTrust = 0.0f;
    float _currentFuel = 0.0f;
    /// The tilt at the start of the last physics step: a contact's solver may already have turned the body.
    float _approachTilt = 0.0f;
    Rv::Vector3 _startPosition{0.0f};
    Rv::Quaternion _startRotation = Rv::QuaternionIdentity;
    bool _landingFinished = false;
    /// Counts initializations, so a touchdown handler that resets the lander ends the old outcome.
    uint32_t _flight = 0;
    bool _holdsGravity = false;
    Rv::Vector3 _gravityBefore{0.0f, -9.81f, 0.0f};
};

}  // namespace Tenvar
