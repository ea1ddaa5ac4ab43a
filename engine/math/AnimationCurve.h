#pragma once
// A value over time given by keys joined with cubic Hermite segments.
#include <span>
#include <vector>

namespace Rv {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    /// Slope arriving at this key, in value per time unit; infinite makes the segment before it a step.
    float inTangent = 0.0f;
    /// Slope leaving this key, in value per time unit; infinite makes the segment after it a step.
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time and, of keys sharing a time, the first is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    [[nodiscard]] static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// The same value from t0 to t1.
    [[nodiscard]] static AnimationCurve Constant(float t0, float t1, float value);
    /// From (t0, v0) to (t1, v1), starting and ending flat.
    [[nodiscard]] static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    /// The value at `time`; clamped to the first and last keys outside their range, 0 with no keys.
    [[nodiscard]] float Evaluate(float time) const noexcept;

    /// Inserts `key` in time order and returns its index, or -1 (adding nothing) when a key
    /// already sits at that time.
    int AddKey(const Keyframe& key);
    /// Adds a key with flat tangents.
    int AddKey(float time, float value);

    [[nodiscard]] std::span<const Keyframe> Keys() const noexcept { return _keys; }
    [[nodiscard]] int Length() const noexcept { return static_cast<int>(_keys.size()); }

private:
    std::vector<Keyframe> _keys;  // sorted by time, no two at the same time
};

}  // namespace Rv
