#pragma once
// The spacecraft as the level sees it: launch and restart, the engine button with its exhaust and
// sound, the separation button, and the crash sequence turning a hit into a destroyed event.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "experiences/orbit/ISatellite.h"
#include "experiences/orbit/SatelliteSettings.h"

namespace Rv {
class ParticleSystem;
}

namespace Tenvar {

class SatelliteControler;

class SatelliteView final : public Rv::Component, public ISatellite {
public:
    /// What `AccelerateBtnDown` answers.
    static constexpr int BurnStarted = 1;
    static constexpr int NoFuel = 2;
    static constexpr int CraftDead = -1;
    /// Seconds of the crash sequence: to the kill, then to the destroyed event.
    static constexpr float CrashKillDelay = 0.1f;
    static constexpr float CrashEventDelay = 0.3f;

    Rv::Event<> onFuelRunOut;
    Rv::Event<int> onSatelliteDestoryed;  ///< cause: the collider ID of the hit
    Rv::Event<> onStageSeparationDone;

    // Scene data.
    std::shared_ptr<const SatelliteSettings> _satelliteSettings;
    Rv::Ref<Rv::ParticleSystem> _forwardEngine;
    Rv::Ref<Rv::ParticleSystem> _backwardEngine;
    Rv::Prefab _explosionFX;
    Rv::Ref<Rv::GameObject> _meshObject;
    float _forwardEnginVolume = 0.05f;
    float _forwardEnginPitch = 0.2f;
    float _backwardEnginVolume = 0.04f;
    float _backwardEnginPitch = 0.5f;
    float _explosionVolume = 0.04f;
    float _explosionPitch = 0.5f;

    /// World position of the visible craft.
    [[nodiscard]] Rv::Vector3 Position() const override;
    [[nodiscard]] bool IsSeparated() const;
    [[nodiscard]] SatelliteControler* Controler() const noexcept { return _controler.Get(); }
    /// The engine sound, once the first burn made it (empty before).
    [[nodiscard]] const Rv::AudioSourceHandle& EngineAudio() const noexcept { return _engineAudio; }

    void InitialiseSatellite();
    /// Back at the start and launched again.
    void RestartSatellite();
    void DeinitialiseSatellite();
    /// 1 burn started, 2 no fuel, -1 craft dead.
    int AccelerateBtnDown();
    void AccelerateBtnUp();
    /// Current over initial fuel; 0 before the craft is initialised.
    [[nodiscard]] float GetCurrentFuelLevel();
    bool StageSeparationBtn();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static Rv::Routine CrashRoutine(Rv::Ref<SatelliteView> self, Rv::Vector3 point, int id);

    void HandleColliderHit(const Rv::Vector3& point, int id);
    void HandleFuelEnded();
    void HandleStageSeparationDone();
    void StopExhausts();
    void SetEngineVolume(float volume);
    void SetMeshVisible(bool visible);

    Rv::Ref<SatelliteControler> _controler;
    Rv::AudioSourceHandle _engineAudio;
    Rv::RoutineHandle _crashRoutine;
    Rv::ScopedConnection _hitConnection;
    Rv::ScopedConnection _fuelConnection;
    Rv::ScopedConnection _separationConnection;
};

}  // namespace Tenvar
