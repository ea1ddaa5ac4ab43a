/*
 * Runs one state machine per layer of a shared, read-only controller and applies the current clips
 * to the object. Callers leave requests: setters write into _values and Play records a pending
 * state, and the next Evaluate acts on both. For each layer it tries a pending Play, then the
 * default state, then a transition; if none of these applies, it advances time, samples the clip
 * and fires events. Event handlers can call back into this object, so Evaluate works on local
 * copies and checks again between layers.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace Rv {

std::string_view EnumName(AnimatorUpdateMode m) noexcept {
    switch (m) {
        case AnimatorUpdateMode::Normal: return "Normal";
        case AnimatorUpdateMode::AnimatePhysics: return "AnimatePhysics";
        case AnimatorUpdateMode::UnscaledTime: return "UnscaledTime";
    }
    return "";
}

void Animator::OnEnable() {
    AnimationSystem& system = AnimationSystem::Instance();
    system.animators.Add(*this);
    EnsureFrameSystem(system);
}

void Animator::OnDisable() {
    AnimationSystem::Instance().animators.Remove(*this);
    if (!keepAnimatorStateOnDisable) ResetRuntime();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    ResetRuntime();
}

// Rebuilds _values and _layers to match the controller index for index. New LayerRun entries are
// not entered, so the next evaluation starts each default state, and a Play still pending is
// dropped.
void Animator::ResetRuntime() {
    _values.clear();
    _layers.clear();
    if (!_controller) return;
    for (const auto& p : _controller->parameters) _values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    _layers.resize(_controller->layers.size());
}

int Animator::LayerCount() const noexcept { return _controller ? static_cast<int>(_controller->layers.size()) : 0; }

// Resolves a name to an index shared by the controller's parameters and _values, or -1 when the
// name, the type or the _values size does not fit. The size check matters if parameters were added
// to the controller after the last ResetRuntime.
int Animator::Parameter(std::string_view name, AnimatorControllerParameterType type, bool warn) const {
    const int index = _controller ? _controller->FindParameter(name) : -1;
    if (index >= 0 && _controller->parameters[static_cast<size_t>(index)].type == type &&
        static_cast<size_t>(index) < _values.size())
        return index;
    if (warn)
        Debug::LogWarning(Str("Animator on '", GetGameObject().Name(), "': no ", EnumName(type), " parameter '", name, "'"));
    return -1;
}

void Animator::SetTrigger(std::string_view name) {
    if (const int i = Parameter(name, AnimatorControllerParameterType::Trigger, true); i >= 0) _values[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Parameter(name, AnimatorControllerParameterType::Trigger, true); i >= 0) _values[static_cast<size_t>(i)].b = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(name, AnimatorControllerParameterType::Bool, true); i >= 0) _values[static_cast<size_t>(i)].b = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = Parameter(name, AnimatorControllerParameterType::Int, true); i >= 0) _values[static_cast<size_t>(i)].i = value;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Parameter(name, AnimatorControllerParameterType::Float, true); i >= 0) _values[static_cast<size_t>(i)].f = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorControllerParameterType::Bool, true);
    return i >= 0 && _values[static_cast<size_t>(i)].b;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, AnimatorControllerParameterType::Int, true);
    return i >= 0 ? _values[static_cast<size_t>(i)].i : 0;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorControllerParameterType::Float, true);
    return i >= 0 ? _values[static_cast<size_t>(i)].f : 0.0f;
}

const AnimatorState* Animator::State(int layer, int state) const noexcept {
    if (!_controller || layer < 0 || static_cast<size_t>(layer) >= _controller->layers.size()) return nullptr;
    const auto& states = _controller->layers[static_cast<size_t>(layer)].states;
    if (state < 0 || static_cast<size_t>(state) >= states.size()) return nullptr;
    return &states[static_cast<size_t>(state)];
}

float Animator::StateLength(const AnimatorState& s) noexcept {
    // A state without a clip (or with an empty one) lasts one second, so normalized time and
    // exit times stay defined.
    const float len = s.motion ? s.motion->Length() : 0.0f;
    return len > 0.0f ? len : 1.0f;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    if (!_controller || layer < 0 || static_cast<size_t>(layer) >= _controller->layers.size()) return false;
    return _controller->layers[static_cast<size_t>(layer)].FindState(stateName) >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    PlayAt(stateName, layer, normalizedTime, true);
}

void Animator::PlayInFixedTime(std::string_view stateName, int layer, float fixedTime) {
    PlayAt(stateName, layer, fixedTime, false);
}

void Animator::PlayAt(std::string_view stateName, int layer, double seconds, bool normalized) {
    if (!_controller) {
        Debug::LogWarning(Str("Animator on '", GetGameObject().Name(), "' has no controller"));
        return;
    }
    if (_layers.size() != _controller->layers.size()) ResetRuntime();
    int state = -1;
    if (layer < 0) {
        for (size_t l = 0; l < _controller->layers.size() && state < 0; ++l)
            if ((state = _controller->layers[l].FindState(stateName)) >= 0) layer = static_cast<int>(l);
    } else if (static_cast<size_t>(layer) < _controller->layers.size()) {
        state = _controller->layers[static_cast<size_t>(layer)].FindState(stateName);
    }
    if (state < 0) {
        Debug::LogWarning(Str("Animator on '", GetGameObject().Name(), "': no state '", stateName, "' in layer ", layer));
        return;
    }
    if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
    LayerRun& run = _layers[static_cast<size_t>(layer)];
    // Only recorded here; a second call for the same layer before the next evaluation replaces the
    // first. A normalized start of 0.5 in a 2 second state becomes 1.0 second.
    run.pendingState = state;
    run.pendingTime = normalized ? seconds * StateLength(*State(layer, state)) : seconds;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!_controller || layer < 0 || static_cast<size_t>(layer) >= _controller->layers.size()) {
        Debug::LogWarning(Str("Animator on '", GetGameObject().Name(), "': no layer ", layer));
        return {};
    }
    const LayerRun run = static_cast<size_t>(layer) < _layers.size() ? _layers[static_cast<size_t>(layer)] : LayerRun{};
    // Before the first evaluation the default state is reported at time 0, though nothing has been
    // entered yet. A pending Play does not show here until it is evaluated.
    const int index = run.entered ? run.state : _controller->layers[static_cast<size_t>(layer)].DefaultStateIndex();
    const AnimatorState* s = State(layer, index);
    if (!s) return {};
    const float len = StateLength(*s);
    // With a 2 second clip and 5 seconds played, normalizedTime is 2.5: halfway through the third
    // turn.
    return {s->name, static_cast<float>(run.entered ? run.time / len : 0.0), len, s->speed, s->motion && s->motion->IsLooping()};
}

// All conditions must hold, and an empty list holds, which lets a transition rely on its exit time
// alone. A condition on an unknown parameter blocks the transition.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const auto& c : t.conditions) {
        const int i = _controller->FindParameter(c.parameter);
        if (i < 0 || static_cast<size_t>(i) >= _values.size()) return false;
        const auto type = _controller->parameters[static_cast<size_t>(i)].type;
        const ParameterValue& v = _values[static_cast<size_t>(i)];
        const float number = type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v.b; break;
            case AnimatorConditionMode::IfNot: ok = !v.b; break;
            case AnimatorConditionMode::Greater: ok = number > c.threshold; break;
            case AnimatorConditionMode::Less: ok = number < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = number == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = number != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
    for (const auto& c : t.conditions) {
        const int i = _controller->FindParameter(c.parameter);
        if (i >= 0 && _controller->parameters[static_cast<size_t>(i)].type == AnimatorControllerParameterType::Trigger)
            _values[static_cast<size_t>(i)].b = false;
    }
}

// Tries the any-state transitions first, then those of the current state, each in list order, and
// enters the destination of the first that passes. Returns true if a state was entered, which
// tells Evaluate not to advance this layer.
bool Animator::TakeTransition(int layerIndex, LayerRun& run) {
    const auto& layer = _controller->layers[static_cast<size_t>(layerIndex)];
    const AnimatorState* current = State(layerIndex, run.state);
    // Counts whole turns too: 3 seconds in a 2 second state give 1.5, so an exitTime of 1.0 has
    // passed while 2.0 has not.
    const double normalized = current ? run.time / StateLength(*current) : 0.0;
    auto consider = [&](const AnimatorStateTransition& t, bool fromAny) {
        if (t.conditions.empty() && !t.hasExitTime) return false;  // would fire every evaluation
        const int dest = layer.FindState(t.destination);
        if (dest < 0 || (fromAny && dest == run.state && !t.canTransitionToSelf)) return false;
        if (t.hasExitTime && normalized < t.exitTime) return false;
        if (!ConditionsHold(t)) return false;
        // Triggers are cleared before Enter because Enter fires events, and a handler may set the
        // same trigger again; clearing afterwards would lose that.
        ConsumeTriggers(t);
        // An offset of 0.25 into a 2 second destination starts it at 0.5 seconds. dest came from
        // FindState on this layer, so State does not return null here.
        Enter(layerIndex, run, dest, static_cast<double>(t.offset) * StateLength(*State(layerIndex, dest)));
        return true;
    };
    for (const auto& t : layer.anyStateTransitions)
        if (consider(t, true)) return true;
    if (current)
        for (const auto& t : current->transitions)
            if (consider(t, false)) return true;
    return false;
}

// Makes the state current, applies its first pose and fires events lying exactly at the entry
// time, such as one at 0; later evaluations exclude their start time and would miss them. For a
// layer without states, state is -1: the layer counts as entered but plays nothing.
void Animator::Enter(int layerIndex, LayerRun& run, int state, double time) {
    run.state = state;
    run.time = time;
    run.entered = true;
    // Numbered before any event fires, so the check passed to FireEvents stops the remaining
    // events once a handler disables the Animator or brings about another entry.
    const unsigned entry = ++_entries;
    const AnimatorState* s = State(layerIndex, state);
    if (!s || !s->motion) return;
    const auto clip = s->motion;  // kept alive through the events below
    clip->SampleAnimation(GetGameObject(), clip->ClipTime(time));
    clip->FireEvents(GetGameObject(), time, time, true, clip->IsLooping(), [this, entry] { return IsActiveAndEnabled() && _entries == entry; });
}

void Animator::Evaluate(float deltaTime) {
    if (!_controller) return;
    const auto controller = _controller;  // an event may swap the controller
    if (_layers.size() != controller->layers.size()) ResetRuntime();
    for (size_t li = 0; li < controller->layers.size(); ++li) {
        // Events of the layer before may have disabled the Animator, swapped the controller or
        // reset _layers.
        if (!IsActiveAndEnabled() || _controller != controller || li >= _layers.size()) return;
        const int layer = static_cast<int>(li);
        LayerRun& run = _layers[li];
        if (run.pendingState >= 0) {
            const int state = run.pendingState;
            // Cleared before Enter, so a Play made by an event handler during the entry survives
            // for the next evaluation.
            run.pendingState = -1;
            Enter(layer, run, state, run.pendingTime);
            continue;
        }
        if (!run.entered) {
            Enter(layer, run, controller->layers[li].DefaultStateIndex(), 0.0);
            continue;
        }
        if (TakeTransition(layer, run)) continue;
        const AnimatorState* s = State(layer, run.state);
        if (!s) continue;
        double step = static_cast<double>(deltaTime) * speed * s->speed;
        if (!std::isfinite(step)) step = 0.0;
        const double before = run.time;
        // A negative speed runs the state backwards and stops at 0; the test below then skips
        // events, as they fire only on forward motion.
        run.time = std::max(0.0, run.time + step);
        if (!s->motion) continue;
        // Nothing reads run after the events start, since a handler may call SetController and
        // clear _layers; clip, before and now are local copies.
        const auto clip = s->motion;
        const double now = run.time;
        const unsigned entry = _entries;
        clip->SampleAnimation(GetGameObject(), clip->ClipTime(now));
        // before is left out because its events fired when play reached it: going from 0.5 to 0.6
        // and then to 0.7, an event at 0.6 fires once.
        if (now > before)
            clip->FireEvents(GetGameObject(), before, now, false, clip->IsLooping(),
                             [this, entry] { return IsActiveAndEnabled() && _entries == entry; });
    }
}

}  // namespace Rv
