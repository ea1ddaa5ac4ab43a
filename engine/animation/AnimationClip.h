#pragma once
// Keyframed values on an object tree and timed events. A curve binds a path of child names below
// the animated object ("" for the object itself, "Body/Arm" for a grandchild) and a property:
//   localPosition.x|y|z, localScale.x|y|z, localEulerAngles.x|y|z   the child's transform
//   active                                                          shown while the value > 0.5
//   material.<name>, material.<name>.r|g|b|a                         a float or colour channel of
//                                                                   the child renderer's own material
//   <ComponentType>.<field>                                          registered in AnimatedProperty
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/math/AnimationCurve.h"

namespace Rv {

class GameObject;

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

std::string_view EnumName(WrapMode m) noexcept;

struct CurveBinding {
    std::string path{};
    std::string property{};
    AnimationCurve curve{};
};

class AnimationClip {
public:
    explicit AnimationClip(std::string clipName = {}, WrapMode wrap = WrapMode::Default)
        : name(std::move(clipName)), wrapMode(wrap) {}

    void SetCurve(std::string path, std::string property, AnimationCurve curve);
    void AddEvent(AnimationEvent event);
    [[nodiscard]] const std::vector<CurveBinding>& Curves() const noexcept { return _curves; }
    [[nodiscard]] const std::vector<AnimationEvent>& Events() const noexcept { return _events; }

    /// Seconds: the one set, else the last key or event time.
    [[nodiscard]] float Length() const noexcept;
    void SetLength(float seconds) noexcept { _length = seconds >= 0.0f ? seconds : -1.0f; }
    [[nodiscard]] bool IsLooping() const noexcept { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

    /// Time within the clip for `elapsed` seconds of play: wrapped, mirrored or clamped.
    [[nodiscard]] float ClipTime(double elapsed) const noexcept;
    /// Writes every curve's value at clip time `time` onto `root`'s tree.
    void SampleAnimation(GameObject& root, float time) const;
    /// Calls the events crossed going from `from` to `to` seconds of play (`from` itself only
    /// with `includeFrom`), on the receivers of `root`'s components; with `looping` the events
    /// are crossed once per turn, else play holds at the end. Stops early when `keepGoing`
    /// answers false.
    void FireEvents(GameObject& root, double from, double to, bool includeFrom, bool looping,
                    const std::function<bool()>& keepGoing) const;

    std::string name{};
    WrapMode wrapMode = WrapMode::Default;

private:
    std::vector<CurveBinding> _curves{};
    std::vector<AnimationEvent> _events{};  // by time
    float _length = -1.0f;
};

}  // namespace Rv
