#pragma once
// A deterministic particle emitter: particles leave the emitter along its forward axis at the
// start speed, fall with the gravity modifier and die after their lifetime. Emission over time
// runs while playing; particles already alive move on whether or not the system plays.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Rv {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

std::string_view EnumName(ParticleSystemSimulationSpace s) noexcept;

struct ParticleBurst {
    float time = 0.0f;  ///< seconds into the cycle
    int count = 0;
};

/// The system's main settings.
struct ParticleMainModule {
    float duration = 5.0f;  ///< one emission cycle, seconds
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = ColorWhite;
    float gravityModifier = 0.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    int maxParticles = 1000;
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  ///< particles per second
    std::vector<ParticleBurst> bursts;
};

struct Particle {
    glm::vec3 position{0.0f};  ///< in the simulation space
    glm::vec3 velocity{0.0f};
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
    float size = 1.0f;
    Color color = ColorWhite;
};

class ParticleSystem : public Component {
public:
    /// Starts (or resumes) emitting; with `withChildren` also the systems below.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    /// Freezes particles and emission where they are; Play resumes.
    void Pause(bool withChildren = true);
    /// Removes every particle.
    void Clear(bool withChildren = true);
    /// Emits `count` particles at once, playing or not (negative counts as 0).
    void Emit(int count);

    /// Playing, or stopped with particles still alive.
    [[nodiscard]] bool IsPlaying() const noexcept { return _state == State::Playing || (_state == State::Stopping && !_particles.empty()); }
    [[nodiscard]] bool IsEmitting() const noexcept { return _state == State::Playing; }
    [[nodiscard]] bool IsPaused() const noexcept { return _state == State::Paused; }
    [[nodiscard]] bool IsStopped() const noexcept { return !IsPlaying() && !IsPaused(); }
    [[nodiscard]] int ParticleCount() const noexcept { return static_cast<int>(_particles.size()); }
    [[nodiscard]] const std::vector<Particle>& Particles() const noexcept { return _particles; }
    /// Seconds of the current cycle played.
    [[nodiscard]] float Time() const noexcept { return _time; }

    /// Advances by the frame time the settings ask for; called by the engine once a frame.
    void Step(float scaledDeltaTime, float unscaledDeltaTime);

    ParticleMainModule main;
    ParticleEmissionModule emission;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Stopping, Paused };

    void EmitOne();
    void Advance(float dt);
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);

    std::vector<Particle> _particles;
    State _state = State::Stopped;
    State _stateBeforePause = State::Stopped;
    float _time = 0.0f;        // since Play, delay included
    float _emitCarry = 0.0f;   // fraction of a particle owed by the emission rate
};

}  // namespace Rv
