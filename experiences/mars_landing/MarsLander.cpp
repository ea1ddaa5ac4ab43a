/*
 * Drives the lander's engine sound, plumes and entry particles, and plays out its failure. Callers
 * set targets, and Update moves the engine volume towards its target and copies the animated
 * particle rate each frame. A failure can end on ground contact, at the end of the shrink-and-sink
 * routine or after a fixed delay; StartDestroyAnimation arms these paths from its arguments.
 * ResetState cancels them and restores the starting pose for the next run. Two small components at
 * the end link animation data to the crash effect and to particle bursts.
 */
#include "experiences/mars_landing/MarsLander.h"

#include <algorithm>

#include "core/app/AppManager.h"
#include "core/level/LevelController.h"
#include "core/routines/BehaviourExtensions.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "experiences/mars_landing/ARMarsLandingLevelController.h"
#include "experiences/mars_landing/AnimationPhasesController.h"
#include "services/audio/RedvaleAudioManager.h"

namespace Tenvar {

using Extensions::BehaviourExtensions;

void LanderEngineTrust::SetForce(float val) {
    // Nothing here switches the plume off again: a force of 0 keeps the object active with a
    // particle lifetime of 0.
    if (!GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
    if (Rv::ParticleSystem* p = _particles.Get()) p->main.startLifetime = val;
}

// One force drives both sound and plumes. The sound only looks at its sign, while each plume takes
// the number itself as particle lifetime.
void MarsLander::EnableEngineTrust(float force) {
    if (force > 0.0f)
        PlayEngine(-1.0f);
    else
        FadeOutEngineSound(0.5f);
    for (const auto& plume : _engineTrust)
        if (LanderEngineTrust* p = plume.Get()) p->SetForce(force);
}

void MarsLander::PlayEngine(float overrideMaxVolume) {
    // A voice that is still playing is kept, so repeated calls only move the target volume and do
    // not stack sounds.
    if (!_smallEngineAudio.IsPlaying()) {
        auto* audio = Engine::AppManager::Audio();
        _smallEngineAudio = audio ? audio->PlaySound2D("LanderEngineSmall", 1.0f) : Rv::AudioSourceHandle{};
        if (Rv::AudioSource* s = _smallEngineAudio.Get()) {
            s->ignoreListenerPause = true;
            s->pitch = 1.0f;
            // Starts silent so that Update can ramp it up: at 0.5 per second, the default target
            // of 0.5 is reached after one second.
            s->volume = 0.0f;
        }
    }
    _engineVolumeChangeSpeed = 0.5f;
    // -1 is compared exactly, so it must be passed as that literal. Other values, 0 included,
    // become the target as they are.
    _targetEngineVolume = overrideMaxVolume == -1.0f ? _engineAudioVulume : overrideMaxVolume;
}

void MarsLander::FadeOutEngineSound(float fadeOutSpeed) {
    // The fade only lowers the target to 0; the voice itself goes on playing silently until
    // OnDisable stops it.
    if (!_smallEngineAudio) return;
    _engineVolumeChangeSpeed = fadeOutSpeed;
    _targetEngineVolume = 0.0f;
}

void MarsLander::Update() {
    if (Rv::AudioSource* s = _smallEngineAudio.Get()) {
        // Scaling by the frame time keeps the ramp equal at all frame rates, and the clamps stop
        // it at the target. With volume 0.48, target 0.5 and step 0.05, the sum 0.53 is cut to 0.5
        // instead of swinging around it.
        const float step = _engineVolumeChangeSpeed * Rv::Time::DeltaTime();
        if (s->volume < _targetEngineVolume)
            s->volume = std::clamp(s->volume + step, 0.0f, _targetEngineVolume);
        else if (s->volume > _targetEngineVolume)
            s->volume = std::clamp(s->volume - step, _targetEngineVolume, 1.0f);
    }
    if (Rv::ParticleSystem* blast = _atmosphereBlastParticle.Get()) {
        // The animated 0..1 value is a share of the maximum: 0.25 of 1000 gives a rate of 250.
        const float rate = _atmosphereBlastParticleRate * _atmosphereBlastMaxParticles;
        if (blast->emission.rateOverTime != rate) blast->emission.rateOverTime = rate;
    }
}

void MarsLander::OnDisable() {
    _smallEngineAudio.Stop();
    // Dropping the handle makes the next PlayEngine request a new voice.
    _smallEngineAudio.Reset();
}

void MarsLander::PlayCrash() {
    // The clip is played through the level's second source, so it stays silent when another kind
    // of level is running or when the source or clip is not set.
    auto* level = dynamic_cast<ARMarsLandingLevelController*>(LevelController::Instance());
    Rv::AudioSource* source = level ? level->SecondAudioSource() : nullptr;
    if (source && _landerCrashAudio) source->PlayOneShot(_landerCrashAudio, 0.2f);
}

void MarsLander::ShowCrashFx() {
    if (Rv::GameObject* fx = _explosionAtGroundLevel.Get()) fx->SetActive(true);
}

// Arms up to three ways to finish: contact with the ground if `enablePhysic` is set, the
// shrink-and-sink routine if scale or height has a target other than 1 and 0, and a timer if
// `failMasterDelay` is positive. When routine and timer run together, the routine leaves
// completion to the timer.
void MarsLander::StartDestroyAnimation(std::function<void()> onComplete, float failMasterDelay,
                                       float targetLanderScale, float targetLanderHeightOffset, bool enablePhysic,
                                       bool playCrash, bool crashAnim) {
    EnableEngineTrust(0.0f);
    // Without any completion path configured the failure would never end: it ends at once.
    if (!enablePhysic && targetLanderScale == 1.0f && targetLanderHeightOffset == 0.0f && !(failMasterDelay > 0.0f)) {
        if (playCrash) PlayCrash();
        if (onComplete) onComplete();
        return;
    }
    if (enablePhysic) {
        if (Rv::Rigidbody* body = _rigidbody.Get()) {
            body->SetUseGravity(true);
            body->SetIsKinematic(false);
        }
        _collisionEnabled = true;
        // Drops the callback of an earlier failure, which would otherwise be raised along with the
        // new one.
        onCollision.Clear();
        onCollision.Subscribe(onComplete, *this);
    }
    if (targetLanderScale != 1.0f || targetLanderHeightOffset != 0.0f) {
        // Two of these routines at once would both write the same transform.
        StopRoutine(_failAnimationUpdateRoutine);
        _failAnimationUpdateRoutine =
            StartRoutine(FailAnimationUpdate(Rv::Ref<MarsLander>(this), onComplete, failMasterDelay,
                                             targetLanderScale, targetLanderHeightOffset, playCrash, crashAnim));
    }
    if (failMasterDelay > 0.0f) {
        BehaviourExtensions::KillRoutine(*this, _masterDelayRoutine);
        _masterDelayRoutine = BehaviourExtensions::Delay(*this, failMasterDelay, [this, playCrash, onComplete] {
            if (playCrash) PlayCrash();
            if (onComplete) onComplete();
        });
    }
}

// Shrinks first and sinks afterwards, one step per frame. The routine is static and holds a
// reference that it tests again after each wait, because the lander may be gone by the next frame.
// Both loops only go downwards: a target at or above the current value is skipped.
Rv::Routine MarsLander::FailAnimationUpdate(Rv::Ref<MarsLander> self, std::function<void()> onComplete,
                                            float failMasterDelay, float targetScale, float targetHeight,
                                            bool playCrash, bool crashAnim) {
    if (targetScale != 1.0f) {
        while (self && targetScale < self->GetTransform().LocalScale().x) {
            const float x = self->GetTransform().LocalScale().x;
            // The curve is read at the current scale, not at a time. If it answers 1, a frame of
            // 0.02 s takes the scale from 1 to 0.996; the max with the target prevents overshoot.
            const float factor = std::max(self->_failScaleEvaluate.Evaluate(x), kMinimumShrinkFactor);
            const float next = std::max(x - factor * Rv::Time::DeltaTime() * 0.2f, targetScale);
            self->GetTransform().SetLocalScale(Rv::Vector3(next, next, next));
            co_await Rv::WaitForNextFrame{};
        }
    }
    if (targetHeight != 0.0f) {
        while (self && targetHeight < self->GetTransform().LocalPosition().y) {
            Rv::Transform& t = self->GetTransform();
            const Rv::Vector3 p = t.LocalPosition();
            // Sinks 0.5 local units per second, so a target of -1 from height 0 takes two seconds.
            t.SetLocalPosition(Rv::Vector3(p.x, std::max(p.y - Rv::Time::DeltaTime() * 0.5f, targetHeight), p.z));
            co_await Rv::WaitForNextFrame{};
        }
    }
    if (!self) co_return;
    if (crashAnim) {
        if (Rv::GameObject* explosion = self->_explosion.Get()) {
            explosion->SetActive(true);
            self->PlayCrash();
        }
    }
    // The timer armed by StartDestroyAnimation plays the crash and completes in this case; going
    // on would report the end twice.
    if (failMasterDelay > 0.0f) co_return;
    if (playCrash)
        if (auto* audio = Engine::AppManager::Audio()) (void)audio->PlaySound2D("LanderCrash", 0.2f, true);
    if (onComplete) onComplete();
}

void MarsLander::OnCollisionEnter(const Rv::Collision& collision) {
    // Contacts count only while a physical failure is armed, and only with objects tagged
    // "Finish".
    if (!_collisionEnabled || !collision.gameObject || !collision.gameObject->CompareTag("Finish")) return;
    // The routine has to stop before the event is raised, or it could reach its own completion
    // later.
    StopRoutine(_failAnimationUpdateRoutine);
    _collisionEnabled = false;
    onCollision.Raise();
    onCollision.Clear();
}

void MarsLander::ResetState() {
    // Both are stopped before the pose is restored, so neither can move the lander or report a
    // failure afterwards.
    StopRoutine(_failAnimationUpdateRoutine);
    BehaviourExtensions::KillRoutine(*this, _masterDelayRoutine);
    // A reset lander must not report a crash of the run it came from.
    _collisionEnabled = false;
    onCollision.Clear();
    if (Rv::Rigidbody* body = _rigidbody.Get()) {
        // Without this the body would fall away again from the pose set below.
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
    }
    Rv::Transform& t = GetTransform();
    t.SetLocalPosition(Rv::Vector3(0.0f, 0.0f, 0.0f));
    t.SetLocalRotation(Rv::QuaternionIdentity);
    t.SetLocalScale(Rv::Vector3(1.0f, 1.0f, 1.0f));
    EnableEngineTrust(0.0f);
    if (Rv::GameObject* fx = _explosion.Get()) fx->SetActive(false);
    if (Rv::GameObject* fx = _explosionAtGroundLevel.Get()) fx->SetActive(false);
}

LanderAnimationEventsBroadcaster::LanderAnimationEventsBroadcaster() {
    // The string is the link to the animation: an event in the clip must carry exactly this name
    // to reach the method.
    RegisterAnimationEvent("PlayCrashAudioAndFX", [this] { PlayCrashAudioAndFX(); });
}

void LanderAnimationEventsBroadcaster::PlayCrashAudioAndFX() {
    auto* level = dynamic_cast<ARMarsLandingLevelController*>(LevelController::Instance());
    // Goes through the level because the effect belongs to the landing now running; with none
    // running, the event does nothing.
    if (AnimationPhasesController* phases = level ? level->CurrentAnimationPhases() : nullptr)
        phases->PlayLanderCrashAudioAndFX();
}

void ParticleSystemController::Awake() {
    // A reference set in the scene wins over the component on the same object.
    if (!_particleSystem) _particleSystem = Rv::Ref<Rv::ParticleSystem>(GetGameObject().GetComponent<Rv::ParticleSystem>());
}

void ParticleSystemController::Update() {
    if (emit && !_emited) {
        if (Rv::ParticleSystem* p = _particleSystem.Get()) p->Emit(count);
        // Marked even when there is no particle system. `emit` must be seen false in one Update
        // before another burst can fire, so holding it true for ten frames gives a single burst.
        _emited = true;
    } else if (!emit) {
        _emited = false;
    }
}

}  // namespace Tenvar
