/*
 * Plays named clips on the component's object. OnEnable joins the shared animation system and may
 * start the default clip; Evaluate then advances each enabled state, samples its clip and fires
 * the events crossed in that step. Play and Stop change the same states and bump _plays, by which
 * event dispatch notices that a handler changed playback.
 */
#include "engine/animation/Animation.h"

#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/math/Math.h"

namespace Rv {

void Animation::OnEnable() {
    AnimationSystem& system = AnimationSystem::Instance();
    system.animations.Add(*this);
    EnsureFrameSystem(system);
    // OnDisable leaves the states untouched, so a clip that was playing continues from its old
    // time instead of giving way to the default one.
    if (playAutomatically && clip && !IsPlaying()) Play();
}

void Animation::OnDisable() { AnimationSystem::Instance().animations.Remove(*this); }

void Animation::AddClip(std::shared_ptr<const AnimationClip> added, std::string name) {
    if (!added) return;
    if (name.empty()) name = added->name;
    // Only the clip is swapped: the state keeps its time, speed and enabled flag, and pointers to
    // it stay valid.
    if (AnimationState* existing = (*this)[name]) {
        existing->clip = std::move(added);
        return;
    }
    auto state = std::make_unique<AnimationState>();
    state->name = std::move(name);
    state->clip = std::move(added);
    _states.push_back(std::move(state));
}

AnimationState* Animation::operator[](std::string_view name) noexcept {
    for (auto& s : _states)
        if (s->name == name) return s.get();
    return nullptr;
}

bool Animation::Play() {
    if (!clip) return false;
    if (!(*this)[clip->name]) AddClip(clip);
    return Play(clip->name);
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = (*this)[name];
    if (!target) {
        Debug::LogWarning(Str("Animation on '", GetGameObject().Name(), "': no clip named '", name, "'"));
        return false;
    }
    for (auto& s : _states)
        if (s.get() != target && s->enabled) {
            s->enabled = false;
            s->time = 0.0f;
        }
    // A state that is already enabled is left alone, so calling Play every frame neither restarts
    // it nor repeats its first events.
    if (!target->enabled) {
        target->enabled = true;
        ++_plays;
        // Evaluate's event window excludes its start, so events exactly at the starting time, such
        // as 0, have to be fired here.
        if (target->clip)
            target->clip->FireEvents(GetGameObject(), target->time, target->time, true, ModeOf(*target) == WrapMode::Loop, {});
    }
    return true;
}

void Animation::Stop() {
    for (auto& s : _states) {
        s->enabled = false;
        s->time = 0.0f;
    }
    ++_plays;
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = (*this)[name]) {
        s->enabled = false;
        s->time = 0.0f;
        ++_plays;
    }
}

bool Animation::IsPlaying() const noexcept {
    for (const auto& s : _states)
        if (s->enabled) return true;
    return false;
}

bool Animation::IsPlaying(std::string_view name) const noexcept {
    for (const auto& s : _states)
        if (s->name == name) return s->enabled;
    return false;
}

float Animation::SampleTime(const AnimationState& s) const noexcept {
    const float len = s.Length();
    if (len <= 0.0f) return 0.0f;
    switch (ModeOf(s)) {
        case WrapMode::Loop: return Repeat(s.time, len);
        case WrapMode::PingPong: return PingPong(s.time, len);
        default: return std::min(s.time, len);
    }
}

WrapMode Animation::ModeOf(const AnimationState& s) const noexcept {
    if (s.wrapMode != WrapMode::Default) return s.wrapMode;
    if (s.clip && s.clip->wrapMode != WrapMode::Default) return s.clip->wrapMode;
    return wrapMode;
}

void Animation::Sample() {
    for (auto& s : _states) {
        if (!s->enabled || !s->clip) continue;
        s->clip->SampleAnimation(GetGameObject(), SampleTime(*s));
    }
}

void Animation::Evaluate(float deltaTime) {
    for (size_t i = 0; i < _states.size(); ++i) {
        AnimationState& s = *_states[i];
        if (!s.enabled || !s.clip) continue;
        // Shares ownership of the clip, since an event handler may replace s.clip through AddClip
        // while this clip's events are still being fired.
        const auto played = s.clip;
        const WrapMode mode = ModeOf(s);
        const float len = played->Length();
        const double before = s.time;
        float step = deltaTime * s.speed;
        if (!std::isfinite(step)) step = 0.0f;
        // Time is left unwrapped so that FireEvents can count the turns of a loop; at negative
        // speed it stops at 0 with the state still enabled.
        s.time = std::max(0.0f, s.time + step);
        const bool ends = (mode == WrapMode::Default || mode == WrapMode::Once) && s.time >= len;
        played->SampleAnimation(GetGameObject(), SampleTime(s));
        // Rewinding comes after sampling, so the end pose stays on the object. With length 2, time
        // 1.9 and step 0.2, the clip is sampled at 2, then reset to 0, and events up to 2 fire.
        // The state is already stopped by then, so a handler can play it again.
        if (ends) {
            s.enabled = false;
            s.time = 0.0f;
        }
        const unsigned plays = _plays;
        if (s.time > before || ends) {
            // Events see the clip as looping only when this state loops.
            played->FireEvents(GetGameObject(), before, ends ? static_cast<double>(len) : static_cast<double>(s.time),
                               false, mode == WrapMode::Loop,
                               [this, plays] { return IsActiveAndEnabled() && _plays == plays; });
        }
    }
}

}  // namespace Rv
