#pragma once
// The descending vehicle of the Mars landing: its engine plumes and engine sound, the entry
// plasma, and the failure sequence (shrink, sink, fall, explode) a failed phase starts.
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"

namespace Rv {
class AudioClip;
class ParticleSystem;
class Rigidbody;
}  // namespace Rv

namespace Tenvar {

/// One engine plume.
class LanderEngineTrust final : public Rv::Component {
public:
    Rv::Ref<Rv::ParticleSystem> _particles;

    /// Shows the plume with particles living `val` seconds (0 leaves nothing visible).
    void SetForce(float val);
};

class MarsLander final : public Rv::Component {
public:
    /// The slowest shrink per second, so a curve answering 0 (or less) cannot stall the failure.
    static constexpr float kMinimumShrinkFactor = 0.05f;

    // Scene data.
    Rv::Ref<Rv::Rigidbody> _rigidbody;
    std::vector<Rv::Ref<LanderEngineTrust>> _engineTrust;
    float _engineAudioVulume = 0.5f;
    Rv::Ref<Rv::ParticleSystem> _atmosphereBlastParticle;
    float _atmosphereBlastMaxParticles = 1000.0f;
    float _atmosphereBlastParticleRate = 0.0f;  ///< 0..1, animated
    Rv::AnimationCurve _failScaleEvaluate = Rv::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    Rv::Ref<Rv::GameObject> _explosion;
    Rv::Ref<Rv::GameObject> _explosionAtGroundLevel;
    std::shared_ptr<const Rv::AudioClip> _landerCrashAudio;

    void ResetState();
    void StartDestroyAnimation(std::function<void()> onComplete, float failMasterDelay, float targetLanderScale,
                               float targetLanderHeightOffset, bool enablePhysic, bool playCrash, bool crashAnim);
    void PlayCrash();
    void ShowCrashFx();
    void EnableEngineTrust(float force);
    /// -1: the lander's own engine volume.
    void PlayEngine(float overrideMaxVolume);
    void FadeOutEngineSound(float fadeOutSpeed);

    [[nodiscard]] bool CollisionEnabled() const noexcept { return _collisionEnabled; }
    [[nodiscard]] bool IsFailing() const noexcept { return _failAnimationUpdateRoutine.IsRunning(); }
    [[nodiscard]] const Rv::AudioSourceHandle& EngineAudio() const noexcept { return _smallEngineAudio; }
    [[nodiscard]] float TargetEngineVolume() const noexcept { return _targetEngineVolume; }

protected:
    void Update() override;
    void OnDisable() override;
    void OnCollisionEnter(const Rv::Collision& collision) override;

private:
    static Rv::Routine FailAnimationUpdate(Rv::Ref<MarsLander> self, std::function<void()> onComplete,
                                           float failMasterDelay, float targetScale, float targetHeight,
                                           bool playCrash, bool crashAnim);

    Rv::Event<> onCollision;
    bool _collisionEnabled = false;
    Rv::RoutineHandle _failAnimationUpdateRoutine;
    Rv::RoutineHandle _masterDelayRoutine;
    Rv::AudioSourceHandle _smallEngineAudio;
    float _targetEngineVolume = 0.0f;
    float _engineVolumeChangeSpeed = 0.5f;
};

/// Lets the lander's own animation ask for the crash effect of the running landing.
class LanderAnimationEventsBroadcaster final : public Rv::Component, public Rv::AnimationEventReceiver {
public:
    LanderAnimationEventsBroadcaster();
    void PlayCrashAudioAndFX();
};

/// Lets a keyframed `emit` flag fire one burst of particles on each rising edge.
class ParticleSystemController final : public Rv::Component {
public:
    bool emit = false;
    int count = 30;
    Rv::Ref<Rv::ParticleSystem> _particleSystem;

protected:
    void Awake() override;
    void Update() override;

private:
    bool _emited = false;
};

}  // namespace Tenvar
