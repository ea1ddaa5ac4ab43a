/*
 * Lets gtest print glm vectors and quaternions, and adds two assertion macros that compare them.
 * Each macro hands its arguments, as text and as values, to one of the predicates, which returns
 * success or a message with the expressions and both values.
 */
#pragma once
// Tolerant comparisons of engine maths values for tests, printing the values on failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/math/Math.h"

namespace glm {
// Found by argument-dependent lookup, so gtest prints vectors instead of their bytes.
inline void PrintTo(const vec2& v, std::ostream* os) {
    *os << '(' << v.x << ", " << v.y << ')';
}
inline void PrintTo(const vec3& v, std::ostream* os) {
    *os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
inline void PrintTo(const quat& q, std::ostream* os) {
    *os << "quat(w " << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ')';
}
}  // namespace glm

namespace Rv::Testing {

// EXPECT_PRED_FORMAT3 dictates the signature: three texts, then three values. The third text, that
// of the tolerance, has no name because it is not printed.
inline ::testing::AssertionResult Vector3Near(const char* actualText, const char* expectedText, const char*,
                                              const Vector3& actual, const Vector3& expected,
                                              float tolerance) {
    // The limit is on the straight-line distance, not on each component. A NaN component fails,
    // since the comparison is then false.
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actualText << " is " << ::testing::PrintToString(actual) << ", expected " << expectedText
           << " = " << ::testing::PrintToString(expected) << " within " << tolerance;
}

/// Same rotation (q and -q count as equal), within `degrees`.
inline ::testing::AssertionResult SameRotation(const char* actualText, const char* expectedText, const char*,
                                               const Quaternion& actual, const Quaternion& expected,
                                               float degrees) {
    // q and -q give dots of opposite sign, hence the absolute value. Rounding can push the dot
    // above 1, where acos would return NaN, hence the min.
    const float cosine = std::min(1.0f, std::abs(glm::dot(glm::normalize(actual), glm::normalize(expected))));
    // The dot is the cosine of half the angle: rotations 90 degrees apart give 0.7071, whose acos
    // is 45 degrees, doubled 90. The largest float below 1 already comes out as about 0.04
    // degrees, so a smaller limit passes only when the cosine rounds to 1.
    const float apart = 2.0f * std::acos(cosine) * Rad2Deg;
    if (apart <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actualText << " is " << ::testing::PrintToString(actual) << ", " << apart << " degrees from "
           << expectedText << " = " << ::testing::PrintToString(expected);
}

}  // namespace Rv::Testing

// Commas inside braces would split a macro argument, so vectors are passed as Vector3(1, 2, 3),
// with parentheses.
#define EXPECT_VEC3_NEAR(actual, expected, tolerance) \
    EXPECT_PRED_FORMAT3(::Rv::Testing::Vector3Near, actual, expected, tolerance)
#define EXPECT_SAME_ROTATION(actual, expected, degrees) \
    EXPECT_PRED_FORMAT3(::Rv::Testing::SameRotation, actual, expected, degrees)
