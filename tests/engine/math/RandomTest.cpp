/*
 * Checks the shared random generator: repeatable sequences, range limits and rough evenness. The
 * tests seed it with InitState before drawing, so their results do not depend on the order in
 * which they run. Bounds are checked over thousands of draws, while exact values are compared only
 * where the seed or the arguments fix the answer.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "engine/math/Random.h"

namespace Rv {
namespace {

std::vector<float> Draws(int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(Random::Value());
    return values;
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random::InitState(42);
    const std::vector<float> first = Draws(16);
    // Drawing from another seed in between shows that InitState(42) restarts the sequence whatever
    // state the generator was left in.
    Random::InitState(7);
    const std::vector<float> other = Draws(16);
    Random::InitState(42);
    EXPECT_EQ(Draws(16), first);
    EXPECT_NE(other, first);
}

// Saved replays and scripted runs depend on the exact sequence, so it must not change unnoticed.
TEST(Random, SequenceIsFixedForASeed) {
    Random::InitState(1);
    std::array<int, 8> drawn{};
    for (int& value : drawn) value = Random::Range(0, 100);
    EXPECT_EQ(drawn, (std::array<int, 8>{99, 46, 8, 95, 14, 8, 49, 10}));
}

TEST(Random, IntegerRangeExcludesTheTop) {
    Random::InitState(3);
    // The possible values -1, 0 and 1 map to slots 0, 1 and 2, so each slot should end near 3000 /
    // 3 = 1000.
    std::array<int, 3> seen{};
    for (int i = 0; i < 3000; ++i) {
        const int value = Random::Range(-1, 2);
        ASSERT_GE(value, -1);
        ASSERT_LT(value, 2);
        ++seen[static_cast<size_t>(value + 1)];
    }
    for (const int count : seen) EXPECT_GT(count, 800);  // roughly uniform

    // An empty or reversed integer range gives back its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(9, 10), 9);
    // The width of this range, 2^32 - 1, does not fit in an int.
    for (int i = 0; i < 100; ++i) EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, FloatDrawsStayInTheirRanges) {
    Random::InitState(4);
    for (int i = 0; i < 2000; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        const float ranged = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(ranged, -2.0f);
        ASSERT_LE(ranged, 3.0f);
        // Float bounds may come in either order, unlike the integer overload, which returns the
        // first one when they are reversed.
        const float reversed = Random::Range(3.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    EXPECT_FLOAT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, GeometricDrawsStayInsideOrOnTheUnitShapes) {
    Random::InitState(5);
    Vector3 sum = Vector3Zero;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_LE(glm::length(Random::InsideUnitCircle()), 1.0f);
        ASSERT_LE(glm::length(Random::InsideUnitSphere()), 1.0f);
        const Vector3 direction = Random::OnUnitSphere();
        ASSERT_NEAR(glm::length(direction), 1.0f, 1e-5f);
        sum += direction;
    }
    // Evenly spread directions cancel out, so their mean is close to zero.
    EXPECT_LT(glm::length(sum) / 2000.0f, 0.1f);  // no favoured direction
}

}  // namespace
}  // namespace Rv
