#pragma once
// The progress rule swipes and taps share: each accepted input raises the target by 0.3, the
// progress climbs to it at a given speed and then decays at 0.5 per second back to 0.
namespace Tenvar {

class ProgressPulse {
public:
    static constexpr float kStep = 0.3f;
    static constexpr float kDecay = 0.5f;

    /// A new target 0.3 above the current progress (the climb restarts).
    void Push(float progress) noexcept {
        _target = progress + kStep;
        _rising = true;
        _running = true;
    }
    /// One frame; true when the climb reached its target at 1 or above (the interaction is done).
    bool Step(float& progress, float deltaTime, float speed) noexcept {
        if (!_running) return false;
        if (_rising) {
            if (progress < _target) {
                progress += deltaTime * speed;
                return false;
            }
            _rising = false;
            if (progress >= 1.0f) {
                _running = false;
                return true;
            }
        }
        if (progress > 0.0f) progress -= deltaTime * kDecay;
        if (progress <= 0.0f) {
            progress = 0.0f;
            _running = false;
        }
        return false;
    }
    [[nodiscard]] bool Running() const noexcept { return _running; }
    [[nodiscard]] float Target() const noexcept { return _target; }

private:
    float _target = 0.0f;
    bool _rising = false;
    bool _running = false;
};

}  // namespace Tenvar
