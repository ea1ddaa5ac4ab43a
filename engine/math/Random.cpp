#include "engine/math/Random.h"

namespace Rv {

namespace {

constexpr uint64_t Multiplier = 6364136223846793005ull;
// Any odd increment selects one of PCG's streams; the engine uses a single fixed one.
constexpr uint64_t StreamIncrement = 1442695040888963407ull;

constexpr uint64_t Advance(uint64_t state) noexcept {
    return state * Multiplier + StreamIncrement;
}

// The standard PCG seeding: step once, mix in the seed, step again.
constexpr uint64_t SeededState(uint32_t seed) noexcept {
    return Advance(Advance(0) + seed);
}

}  // namespace

Random::State Random::_state{SeededState(DefaultSeed), StreamIncrement};

void Random::InitState(uint32_t seed) noexcept {
    _state = {SeededState(seed), StreamIncrement};
}

uint32_t Random::NextBits() noexcept {
    // PCG32 (XSH-RR output): xorshift the high bits, then rotate by the top five.
    const uint64_t old = _state.state;
    _state.state = old * Multiplier + _state.increment;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

float Random::Value() noexcept {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
    constexpr float Scale = 1.0f / 16777215.0f;
    return static_cast<float>(NextBits() >> 8u) * Scale;
}

float Random::Range(float min, float max) noexcept {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) noexcept {
    if (max <= min) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Rejection removes the bias of the modulo: draws below `threshold` would favour low values.
    const uint32_t threshold = (0u - span) % span;
    uint32_t bits = NextBits();
    while (bits < threshold) bits = NextBits();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(bits % span));
}

Vector2 Random::InsideUnitCircle() noexcept {
    for (;;) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::InsideUnitSphere() noexcept {
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() noexcept {
    for (;;) {
        const Vector3 p = InsideUnitSphere();
        // Points very near the centre have no reliable direction.
        const float lengthSquared = glm::dot(p, p);
        if (lengthSquared > 1e-6f) return p / std::sqrt(lengthSquared);
    }
}

}  // namespace Rv
