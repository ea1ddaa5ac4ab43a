/*
 * Connects the craft's controls, sound, exhausts and mesh to SatelliteControler, which does the
 * flying. Button calls go down to the controler; its events come back through the handlers
 * subscribed while this component is enabled, and are passed on after the effects are dealt with.
 * A crash runs as a coroutine that shows the explosion, kills and resets the craft, and only then
 * reports it. InitialiseSatellite must precede RestartSatellite, which resets and launches in one
 * go.
 */
#include "experiences/orbit/SatelliteView.h"

#include "core/app/AppManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "experiences/orbit/CollisionInfo.h"
#include "experiences/orbit/ExplosionBehaviour.h"
#include "experiences/orbit/SatelliteControler.h"
#include "services/audio/RedvaleAudioManager.h"

namespace Tenvar {

void SatelliteView::Awake() {
    _controler = Rv::Ref<SatelliteControler>(GetGameObject().GetComponent<SatelliteControler>());
}

void SatelliteView::OnEnable() {
    SatelliteControler* c = _controler.Get();
    if (!c) return;
    // The handlers capture this object, so OnDisable has to drop the connections.
    _hitConnection =
        c->onColliderHit.Subscribe([this](Rv::Vector3 point, int id) { HandleColliderHit(point, id); });
    _fuelConnection = c->onFuelEnded.Subscribe([this] { HandleFuelEnded(); });
    _separationConnection = c->onStageSeparationDone.Subscribe([this] { HandleStageSeparationDone(); });
}

void SatelliteView::OnDisable() {
    _hitConnection.Disconnect();
    _fuelConnection.Disconnect();
    _separationConnection.Disconnect();
}

Rv::Vector3 SatelliteView::Position() const {
    return _meshObject ? _meshObject->GetTransform().Position() : GetTransform().Position();
}

bool SatelliteView::IsSeparated() const {
    return _controler && _controler->IsSeparated();
}

void SatelliteView::InitialiseSatellite() {
    if (SatelliteControler* c = _controler.Get())
        c->Initialise(_satelliteSettings, Rv::Ref<ISatellite>(this, *this));
}

void SatelliteView::RestartSatellite() {
    SatelliteControler* c = _controler.Get();
    if (!c) return;
    // A crash sequence still running would otherwise kill the relaunched craft.
    StopRoutine(_crashRoutine);
    SetMeshVisible(false);
    SetEngineVolume(0.0f);
    // Reset comes before Run because the launch velocity is worked out from the craft's position.
    // The mesh stays hidden until both are done, so the jump is not seen.
    c->ResetSatellite();
    c->Run();
    SetMeshVisible(true);
}

void SatelliteView::DeinitialiseSatellite() {
    Rv::Debug::Log("DeinitialiseSatellite");
    if (Rv::AudioSource* engine = _engineAudio.Get()) {
        engine->ignoreListenerPause = false;
        engine->Stop();
    }
    // With the handle emptied, the next burn starts a new engine sound.
    _engineAudio.Reset();
}

int SatelliteView::AccelerateBtnDown() {
    SatelliteControler* c = _controler.Get();
    if (!c || c->IsDeath()) return CraftDead;
    // Written as a negated comparison so that fuel slightly below 0, which the last burning step
    // can leave, also counts as empty.
    if (!(c->Model().CurrFuel() > 0.0f)) return NoFuel;
    const bool separated = c->IsSeparated();
    if (Rv::ParticleSystem* exhaust = separated ? _backwardEngine.Get() : _forwardEngine.Get())
        exhaust->Play();
    // The engine sound is started once, silent, and then kept: releasing the button only sets its
    // volume to 0, and the next press sets volume and pitch for the current stage again.
    if (!_engineAudio)
        if (RedvaleAudioManager* audio = Engine::AppManager::Audio()) {
            _engineAudio = audio->PlaySound2D("SkyreachEngine", 1.0f);
            if (Rv::AudioSource* engine = _engineAudio.Get()) {
                engine->ignoreListenerPause = true;
                engine->volume = 0.0f;
            }
        }
    if (Rv::AudioSource* engine = _engineAudio.Get()) {
        engine->volume = separated ? _backwardEnginVolume : _forwardEnginVolume;
        engine->pitch = separated ? _backwardEnginPitch : _forwardEnginPitch;
    }
    c->Accelerate(true);
    return BurnStarted;
}

// Stops both exhausts, not just the current one, since the craft may have separated during the
// burn and the forward one would keep playing.
void SatelliteView::AccelerateBtnUp() {
    if (SatelliteControler* c = _controler.Get()) c->Accelerate(false);
    StopExhausts();
    SetEngineVolume(0.0f);
}

// A share of the initial fuel, such as 10 of 40 giving 0.25; it can dip just below 0 after the
// last burning step.
float SatelliteView::GetCurrentFuelLevel() {
    SatelliteControler* c = _controler.Get();
    return c ? c->Model().GetNormlizedFuelLevel() : 0.0f;
}

bool SatelliteView::StageSeparationBtn() {
    SatelliteControler* c = _controler.Get();
    return c && c->StageSeparationBtn();
}

void SatelliteView::StopExhausts() {
    if (_forwardEngine) _forwardEngine->Stop();
    if (_backwardEngine) _backwardEngine->Stop();
}

void SatelliteView::SetEngineVolume(float volume) {
    if (Rv::AudioSource* engine = _engineAudio.Get()) engine->volume = volume;
}

void SatelliteView::SetMeshVisible(bool visible) {
    if (_meshObject) _meshObject->SetActive(visible);
}

// The controler has already ended the burn when this is called, so only the effects are left to
// stop.
void SatelliteView::HandleFuelEnded() {
    StopExhausts();
    SetEngineVolume(0.0f);
    onFuelRunOut.Raise();
}

void SatelliteView::HandleStageSeparationDone() {
    onStageSeparationDone.Raise();
}

void SatelliteView::HandleColliderHit(const Rv::Vector3& point, int id) {
    // One crash at a time: the rays are off until the next launch, so a second hit cannot come
    // from this craft's flight; the guard keeps a stray one from stacking a second sequence.
    if (_crashRoutine.IsRunning()) return;
    _crashRoutine = StartRoutine(CrashRoutine(Rv::Ref<SatelliteView>(this), point, id));
}

Rv::Routine SatelliteView::CrashRoutine(Rv::Ref<SatelliteView> self, Rv::Vector3 point, int id) {
    // An overshoot has no explosion and does not kill or reset the craft. The one-frame wait moves
    // the event out of the physics step that reported the hit.
    if (id == CollisionInfo::OvershootID) {
        co_await Rv::WaitForNextFrame{};
        if (self) self->onSatelliteDestoryed.Raise(id);
        co_return;
    }
    ExplosionBehaviour::Spawn(self->_explosionFX, point);
    if (RedvaleAudioManager* audio = Engine::AppManager::Audio()) {
        const Rv::AudioSourceHandle crash = audio->PlaySound2D("SkyreachCrash", 1.0f);
        if (Rv::AudioSource* s = crash.Get()) {
            s->volume = self->_explosionVolume;
            s->pitch = self->_explosionPitch;
        }
    }
    self->SetEngineVolume(0.0f);
    co_await Rv::WaitForSeconds{CrashKillDelay};
    if (!self) co_return;
    if (SatelliteControler* c = self->_controler.Get()) {
        // Kill stops the motion and marks the craft dead; the reset then puts it at the start pose
        // with full fuel. It stays hidden and dead until RestartSatellite, so burns are refused in
        // between.
        c->KillSatellite();
        self->SetMeshVisible(false);
        c->ResetSatellite();
    }
    // Listeners hear of the crash only after the craft is back at its start, so one that
    // relaunches it at once finds it ready.
    co_await Rv::WaitForSeconds{CrashEventDelay};
    if (self) self->onSatelliteDestoryed.Raise(id);
}

}  // namespace Tenvar
