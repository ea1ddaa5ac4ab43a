/*
 * Runs a particle emitter as a small state machine with a clock. Enabling joins the render
 * system's list and may start playing; disabling leaves it and drops the particles. Play, Stop and
 * Pause change the state, and Step turns the frame time into a step for Advance, which moves the
 * live particles and then emits new ones while playing. Timed emission, bursts and direct Emit
 * calls all go through EmitOne, so the particle limit holds for each of them. Stopping is the
 * state in between, where nothing new is emitted over time but live particles finish.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace Rv {
namespace {

constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};

}  // namespace

std::string_view EnumName(ParticleSystemSimulationSpace s) noexcept {
    switch (s) {
        case ParticleSystemSimulationSpace::Local: return "Local";
        case ParticleSystemSimulationSpace::World: return "World";
    }
    return "";
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::OnEnable() {
    RenderSystem& system = RenderSystem::Instance();
    system.particleSystems.Add(*this);
    EnsureFrameSystem(system);
    // Starts this system alone; systems below it follow their own setting when they are enabled.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    RenderSystem::Instance().particleSystems.Remove(*this);
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        if (p._state == State::Playing) return;
        // Pausing while playing resumes with clock and carry untouched. Pausing while stopping or
        // stopped falls through to a fresh cycle.
        if (p._state == State::Paused && p._stateBeforePause != State::Stopped) {
            p._state = p._stateBeforePause;
            if (p._state == State::Playing) return;
        }
        // A fresh cycle; particles still alive from before keep going.
        p._state = State::Playing;
        p._time = 0.0f;
        p._emitCarry = 0.0f;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            p._particles.clear();
            p._state = State::Stopped;
        } else if (p._state != State::Stopped) {
            // Also applies to a paused system, whose particles then move again until they die.
            p._state = State::Stopping;
        }
        p._time = 0.0f;
        p._emitCarry = 0.0f;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // A second Pause would otherwise store Paused as the state to return to.
        if (p._state == State::Paused) return;
        p._stateBeforePause = p._state;
        p._state = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    // State and clock are left alone, so a playing system goes on emitting.
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p._particles.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (ParticleCount() >= main.maxParticles) return;
    const Transform& t = GetTransform();
    Particle p;
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    // World particles take the emitter's pose at birth and do not follow it afterwards; local ones
    // start at the origin along +z and move with it.
    p.position = world ? t.Position() : glm::vec3(0.0f);
    p.velocity = (world ? t.Forward() : glm::vec3(0.0f, 0.0f, 1.0f)) * main.startSpeed;
    p.startLifetime = p.remainingLifetime = main.startLifetime;
    p.size = main.startSize;
    p.color = main.startColor;
    if (p.remainingLifetime > 0.0f) _particles.push_back(p);
}

void ParticleSystem::Step(float scaledDeltaTime, float unscaledDeltaTime) {
    if (_state == State::Paused) return;
    // A negative, infinite or NaN speed becomes 0, and the zero step below then leaves everything
    // as it is.
    const float speed = std::isfinite(main.simulationSpeed) ? std::max(main.simulationSpeed, 0.0f) : 0.0f;
    const float dt = (main.useUnscaledTime ? unscaledDeltaTime : scaledDeltaTime) * speed;
    if (dt <= 0.0f) return;
    Advance(dt);
    // Needed here because Advance returns before its own check unless the system is playing.
    if (_state == State::Stopping && _particles.empty()) _state = State::Stopped;
}

void ParticleSystem::Advance(float dt) {
    // Existing particles first, so the ones emitted below start this frame at the emitter.
    glm::vec3 gravity = kGravity * main.gravityModifier;
    // Local particles live in the emitter's axes, so world-down has to be turned into them or a
    // tilted emitter would pull them sideways.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local)
        gravity = GetTransform().InverseTransformDirection(gravity);
    for (auto& p : _particles) {
        p.remainingLifetime -= dt;
        // Velocity changes before position: from rest, with a modifier of 1 and dt = 0.1, y speed
        // is -0.981 and the drop 0.0981.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

    if (_state != State::Playing) return;
    const float before = _time;
    _time += dt;
    const float duration = main.duration > 0.0f ? main.duration : 0.0f;
    // Only time past the delay emits. With a delay of 1, a step from 0.9 to 1.1 gives from = 0 and
    // to = 0.1.
    const float from = std::max(before - main.startDelay, 0.0f);
    float to = std::max(_time - main.startDelay, 0.0f);
    if (!main.loop) to = std::min(to, duration);
    if (to > from && emission.enabled) {
        _emitCarry += emission.rateOverTime * (to - from);
        // At 10 per second and dt = 0.016 the carry grows by 0.16, so the seventh step reaches
        // 1.12, emits one and keeps 0.12. The small addend lets a sum that rounding left just
        // under a whole number count.
        const auto n = static_cast<int>(std::floor(_emitCarry + 1e-4f));
        _emitCarry -= static_cast<float>(n);
        Emit(n);
        // Bursts whose time in the cycle was crossed; a loop crosses each once per cycle.
        for (const ParticleBurst& b : emission.bursts) {
            if (duration <= 0.0f) break;
            // The clock never wraps, so the cycle is found by division: with duration 5, from =
            // 5.9 and to = 6.1, it starts at 5 and a burst at 1 fires at 6.
            for (float cycle = std::floor(from / duration) * duration; cycle <= to; cycle += duration) {
                const float at = cycle + b.time;
                // A burst exactly at the end of a step fires there, and at > from keeps the next
                // step from repeating it. The from == 0 case lets a burst at time 0 fire.
                if (at >= from && at < to + 1e-6f && (at > from || from == 0.0f)) Emit(b.count);
                if (!main.loop) break;
            }
        }
    }
    if (!main.loop && _time - main.startDelay >= duration) _state = State::Stopping;
    if (_state == State::Stopping && _particles.empty()) _state = State::Stopped;
}

}  // namespace Rv
