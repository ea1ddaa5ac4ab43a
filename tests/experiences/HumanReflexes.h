#pragma once
// A person's timing, for the tests where a simulated player must win the games.
#include <algorithm>
#include <cmath>
#include <random>

namespace Tenvar::Testing {

/// Each decision lands 0.15..0.35 s after what prompted it, and a press lasts a whole number of
/// tenths of a second (at least two).
class Reflexes {
public:
    explicit Reflexes(unsigned seed) : _rng(seed) {}
    [[nodiscard]] double Delay() { return Between(0.15, 0.35); }
    [[nodiscard]] static double Press(double seconds) { return std::max(0.2, std::round(seconds * 10.0) / 10.0); }
    [[nodiscard]] double Between(double a, double b) { return std::uniform_real_distribution<double>(a, b)(_rng); }
    /// How far off a hand points: a few centimetres of table either way.
    [[nodiscard]] float AimError() { return std::uniform_real_distribution<float>(-0.12f, 0.12f)(_rng); }

private:
    std::mt19937 _rng;
};

}  // namespace Tenvar::Testing
