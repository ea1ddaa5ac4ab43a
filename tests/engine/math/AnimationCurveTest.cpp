/*
 * Checks how a curve is evaluated from its keys: cubic Hermite segments between neighbours, the
 * end values held outside them, and special answers for no key, one key, equal times and infinite
 * tangents. A key is written as time, value, incoming slope and outgoing slope. The constructor
 * and AddKey() both keep the keys sorted, with no time twice.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

namespace Rv {
namespace {

TEST(AnimationCurve, EmptyIsZeroAndOneKeyIsItsValueEverywhere) {
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    AnimationCurve single;
    single.AddKey(2.0f, 7.0f);
    for (const float t : {-10.0f, 2.0f, 10.0f}) EXPECT_FLOAT_EQ(single.Evaluate(t), 7.0f);
}

TEST(AnimationCurve, LinearHitsItsKeysAndClampsOutsideThem) {
    const AnimationCurve curve = AnimationCurve::Linear(1, 10, 5, 30);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 10.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 15.0f);  // tangents are per time unit, not per segment
    // The slope is (30 - 10) / (5 - 1) = 5 per time unit, so 3.5 units in gives 10 + 17.5 = 27.5.
    EXPECT_FLOAT_EQ(curve.Evaluate(4.5f), 27.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(5), 30.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 10.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(100), 30.0f);
}

// The segment has to scale its slopes by its length of 2. At t = 1 the values give half of 8, the
// end slope takes away 12 * 2 / 8 = 3, and 4 - 3 = 1 is 1 cubed.
TEST(AnimationCurve, HermiteSegmentReproducesACubicFromValuesAndSlopes) {
    // f(t) = t^3 on 0..2: f(0) = 0, f'(0) = 0, f(2) = 8, f'(2) = 12.
    const AnimationCurve curve({{0, 0, 0, 0}, {2, 8, 12, 12}});
    for (const float t : {0.25f, 0.5f, 1.0f, 1.5f, 1.9f})
        EXPECT_NEAR(curve.Evaluate(t), t * t * t, 1e-5f) << t;
}

TEST(AnimationCurve, EaseInOutStartsAndEndsFlat) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0, 2, 1, 4);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 3.0f);
    // With flat ends the curve rises by 2 * (3s^2 - 2s^3): about 0.0006 at s = 0.01, where a
    // straight line would already give 0.02.
    EXPECT_NEAR(curve.Evaluate(0.01f) - 2.0f, 0.0f, 1e-3f);
    EXPECT_NEAR(4.0f - curve.Evaluate(0.99f), 0.0f, 1e-3f);
    EXPECT_NEAR(curve.Evaluate(0.25f) - 2.0f, 4.0f - curve.Evaluate(0.75f), 1e-5f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 3, 5).Evaluate(1.7f), 5.0f);
}

TEST(AnimationCurve, KeysStaySortedByTimeAndDuplicateTimesAreRefused) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    // AddKey() returns the index where the key landed: time 0 goes in front of 2, then time 1
    // between them. A time already taken gives -1 and leaves the old value.
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 5), 1);
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_FLOAT_EQ(curve.Keys()[1].value, 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 5.0f);

    // Here too the first key given for a time wins: (1, 10) stays and (1, 11) is dropped.
    const AnimationCurve unsorted({{3, 30}, {1, 10}, {2, 20}, {1, 11}});
    ASSERT_EQ(unsorted.Length(), 3);
    EXPECT_FLOAT_EQ(unsorted.Keys()[0].value, 10.0f);
    EXPECT_FLOAT_EQ(unsorted.Evaluate(2.0f), 20.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValueUntilTheNextKey) {
    // An infinite slope out of the first key turns the segment into a step; the cubic formula
    // could not give a finite value with it.
    const AnimationCurve curve({{0, 1, 0, Infinity}, {1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 5.0f);
    // Both ends lie at time 2, where the slope would be 8 / 0, and the start value is the answer.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(2, 1, 2, 9).Evaluate(2), 1.0f);  // zero-length: no NaN
}

}  // namespace
}  // namespace Rv
