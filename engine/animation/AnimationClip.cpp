/*
 * Samples animation curves onto an object and its children and fires timed events. SampleAnimation
 * resolves each curve's path to a transform, and Apply writes the value to a transform,
 * activation, material or registered property. Euler angles are gathered on the way and become
 * rotations after the last curve. AddEvent keeps events sorted by time, which FireEvents relies on
 * to deliver them in order.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/animation/AnimatedProperty.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace Rv {
namespace {

int Axis(std::string_view suffix) noexcept {
    if (suffix == "x" || suffix == "r") return 0;
    if (suffix == "y" || suffix == "g") return 1;
    if (suffix == "z" || suffix == "b") return 2;
    if (suffix == "w" || suffix == "a") return 3;
    return -1;
}

// Several Euler curves on one transform are combined before the rotation is set once.
struct EulerWrite {
    Transform* target;
    glm::vec3 angles;
};

// Writes one curve's value and returns false when the property cannot be set. The text after the
// last dot selects the component: "localPosition.y" splits into "localPosition" and axis 1.
// Vectors are read, changed in that one component and written back, so the others keep their
// values.
bool Apply(const CurveBinding& b, GameObject& go, float v, std::vector<EulerWrite>& eulers) {
    const std::string_view p = b.property;
    const size_t dot = p.rfind('.');
    const std::string_view head = dot == std::string_view::npos ? p : p.substr(0, dot);
    const int axis = dot == std::string_view::npos ? -1 : Axis(p.substr(dot + 1));
    Transform& t = go.GetTransform();
    // Axis 3 ("w" or "a") fails this test because a vec3 has no fourth component; such a name ends
    // up at the registered setters.
    if (head == "localPosition" && axis >= 0 && axis < 3) {
        glm::vec3 pos = t.LocalPosition();
        pos[axis] = v;
        t.SetLocalPosition(pos);
        return true;
    }
    if (head == "localScale" && axis >= 0 && axis < 3) {
        glm::vec3 s = t.LocalScale();
        s[axis] = v;
        t.SetLocalScale(s);
        return true;
    }
    if (head == "localEulerAngles" && axis >= 0 && axis < 3) {
        auto it = std::find_if(eulers.begin(), eulers.end(), [&](const EulerWrite& e) { return e.target == &t; });
        if (it == eulers.end()) {
            // Starts from the transform's present rotation, which supplies the angles of axes that
            // have no curve.
            eulers.push_back({&t, EulerAngles(t.LocalRotation())});
            it = eulers.end() - 1;
        }
        it->angles[axis] = v;
        return true;
    }
    if (p == "active") {
        go.SetActive(v > 0.5f);
        return true;
    }
    if (p.starts_with("material.")) {
        auto* renderer = go.GetComponent<Renderer>();
        if (!renderer) return false;
        auto material = renderer->GetMaterial();
        if (!material) return false;
        const std::string_view rest = p.substr(9);
        const size_t channelDot = rest.rfind('.');
        const int channel = channelDot == std::string_view::npos ? -1 : Axis(rest.substr(channelDot + 1));
        // Without a channel suffix the whole rest names a float. With one, "material.tint.g"
        // changes only component 1 of the vector "tint".
        if (channel < 0) {
            material->SetFloat(rest, v);
        } else {
            const std::string_view property = rest.substr(0, channelDot);
            glm::vec4 c = material->GetVector(property);
            c[channel] = v;
            material->SetVector(property, c);
        }
        return true;
    }
    if (const AnimatedProperty::Setter* setter = AnimatedProperty::Find(p)) return (*setter)(go, v);
    return false;
}

}  // namespace

std::string_view EnumName(WrapMode m) noexcept {
    switch (m) {
        case WrapMode::Default: return "Default";
        case WrapMode::Once: return "Once";
        case WrapMode::Loop: return "Loop";
        case WrapMode::PingPong: return "PingPong";
        case WrapMode::ClampForever: return "ClampForever";
    }
    return "";
}

void AnimationClip::SetCurve(std::string path, std::string property, AnimationCurve curve) {
    // Path and property together identify a curve, so setting the same pair again replaces it
    // instead of adding a second writer.
    for (auto& b : _curves)
        if (b.path == path && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    _curves.push_back({std::move(path), std::move(property), std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // upper_bound inserts behind events of equal time, so those fire in the order they were added.
    const auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(at, std::move(event));
}

float AnimationClip::Length() const noexcept {
    // A negative _length means the length is derived: with last keys at 1.5 and 2 and the last
    // event at 2.5, it is 2.5.
    if (_length >= 0.0f) return _length;
    float end = 0.0f;
    for (const auto& b : _curves)
        if (b.curve.Length() > 0) end = std::max(end, b.curve.Keys().back().time);
    if (!_events.empty()) end = std::max(end, _events.back().time);
    return end;
}

float AnimationClip::ClipTime(double elapsed) const noexcept {
    const float len = Length();
    if (len <= 0.0f || !std::isfinite(elapsed)) return 0.0f;
    const auto t = static_cast<float>(elapsed);
    if (wrapMode == WrapMode::Loop) return Repeat(t, len);
    if (wrapMode == WrapMode::PingPong) return PingPong(t, len);
    return Clamp(t, 0.0f, len);
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    // Clips are sampled every frame: the Euler writes reuse one buffer, unless a setter samples
    // another clip while this one is sampled.
    static thread_local std::vector<EulerWrite> shared;
    static thread_local bool sharedInUse = false;
    std::vector<EulerWrite> own;
    const bool useShared = !sharedInUse;
    std::vector<EulerWrite>& eulers = useShared ? shared : own;
    eulers.clear();
    sharedInUse = true;
    // Only the call that took the shared buffer gives it back, even when a setter throws. A nested
    // call uses its own list and leaves the flag set, so it cannot clear the outer call's pending
    // angles.
    struct Release {
        bool active;
        ~Release() {
            if (active) sharedInUse = false;
        }
    } release{useShared};
    for (const auto& b : _curves) {
        // An empty path means the root object itself.
        Transform* target = b.path.empty() ? &root.GetTransform() : root.GetTransform().Find(b.path);
        if (!target) continue;  // a missing child is not animated, as in authoring tools
        if (!Apply(b, target->GetGameObject(), b.curve.Evaluate(time), eulers)) {
            static std::set<std::string> warned;  // once per clip and property, not every frame
            if (warned.insert(Str(name, '|', b.path, '|', b.property)).second)
                Debug::LogWarning(Str("Animation clip '", name, "': cannot animate '", b.property, "' on '",
                                      target->GetGameObject().Name(), "'"));
        }
    }
    // Reading angles back from a rotation can yield a different triple for the same orientation,
    // so they are held as written until each curve has been applied.
    for (const auto& e : eulers) e.target->SetLocalRotation(Euler(e.angles));
}

// Fires the events in (from, to], or [from, to] with includeFrom, so that consecutive steps
// sharing a boundary do not fire an event twice. Both times are elapsed, not wrapped. keepGoing is
// asked after each event, and false drops the rest.
void AnimationClip::FireEvents(GameObject& root, double from, double to, bool includeFrom, bool looping,
                               const std::function<bool()>& keepGoing) const {
    if (_events.empty() || to < from) return;
    const double len = Length();
    auto fire = [&](const AnimationEvent& e) {
        // The receiver call stands left of the ||, so an earlier receiver that handled the event
        // does not keep later ones from getting it.
        bool handled = false;
        // By index, and re-read each time: a handler may add components.
        for (size_t i = 0; i < root.Components().size(); ++i)
            if (auto* r = dynamic_cast<AnimationEventReceiver*>(root.Components()[i].get()))
                handled = r->ReceiveAnimationEvent(e) || handled;
        if (!handled)
            Debug::LogWarning(Str("Animation event '", e.functionName, "' of clip '", name, "' on '", root.Name(),
                                  "' has no receiver"));
        return !keepGoing || keepGoing();
    };
    auto crossed = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
    // With length 2, a step from 1.9 to 2.3 is cut to (1.9, 2] and fires an event at 2; the next
    // step has both ends at 2 and fires nothing.
    if (!looping || len <= 0.0) {
        // Past the end the clip holds still: nothing more is crossed.
        const double a = std::min(from, len), b = std::min(to, len);
        for (const auto& e : _events) {
            const double at = e.time;
            if ((at > a || (includeFrom && at == a)) && at <= b)
                if (!fire(e)) return;
        }
        return;
    }
    constexpr int kMaxTurns = 1000;  // a huge step over a tiny clip must not hang the frame
    // Starts at the turn containing from. With length 2, an event at 0.5 and a step from 1.5 to
    // 4.5, the turns start at 0, 2 and 4 and place the event at 0.5, 2.5 and 4.5; the last two
    // fire, and the start at 6 ends the loop.
    const double first = std::floor(from / len);
    for (int k = 0; k < kMaxTurns; ++k) {
        const double start = (first + k) * len;
        if (start > to) break;
        for (const auto& e : _events)
            if (crossed(start + e.time))
                if (!fire(e)) return;
    }
}

}  // namespace Rv
