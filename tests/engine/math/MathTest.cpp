/*
 * Pins down the engine's maths helpers: handedness and angle order, wrapping, interpolation,
 * damping, building rotations, and the answers for inputs without a direction. Fixed inputs go
 * through a helper, and the result is compared exactly, within a tolerance or against a bound such
 * as no overshoot. Rotations are judged by where they send vectors or by the angle between them,
 * since q and -q turn alike. Several tables run through parameterized suites whose case types
 * print themselves on failure. The damping helpers keep their velocity in the caller's variable,
 * which the loops pass on from call to call.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>

#include "engine/math/Math.h"
#include "tests/engine/math/MathExpect.h"

namespace Rv {
namespace {

constexpr float Tolerance = 1e-4f;
const Vector3 Down = -Vector3Up;
const Vector3 Back = -Vector3Forward;
const Vector3 Left = -Vector3Right;

// Conventions: left-handed, y up, +z forward, +x right. These three must agree with each other.

TEST(MathConventions, PositiveYawTurnsForwardToTheRight) {
    EXPECT_VEC3_NEAR(Euler(0, 90, 0) * Vector3Forward, Vector3Right, Tolerance);
    EXPECT_VEC3_NEAR(AngleAxis(90, Vector3Up) * Vector3Forward, Vector3Right, Tolerance);
    // The sign of an angle about up and the sense of a positive yaw are one convention, so this
    // must agree with the rotations above.
    EXPECT_FLOAT_EQ(SignedAngle(Vector3Forward, Vector3Right, Vector3Up), 90.0f);
}

TEST(MathConventions, LookRotationRightTurnsForwardToRightAndKeepsUp) {
    const Quaternion q = LookRotation(Vector3Right);
    EXPECT_VEC3_NEAR(q * Vector3Forward, Vector3Right, Tolerance);
    EXPECT_VEC3_NEAR(q * Vector3Up, Vector3Up, Tolerance);
    // The same quarter turn carries right on to back. Together with forward and up this fixes all
    // three axes, so a mirrored one would show.
    EXPECT_VEC3_NEAR(q * Vector3Right, Back, Tolerance);
    EXPECT_SAME_ROTATION(q, Euler(0, 90, 0), 0.01f);
}

// Each case tells the z-x-y order apart from the others: the wrong order gives another vector.
struct EulerCase {
    // Turns about x, y and z, stored in that order although they are applied as z, x, y.
    Vector3 degrees;
    Vector3 input;
    Vector3 expected;
    friend void PrintTo(const EulerCase& c, std::ostream* os) {
        *os << ::testing::PrintToString(c.degrees) << " on " << ::testing::PrintToString(c.input);
    }
};

class EulerOrder : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerOrder, RotatesAboutZThenXThenY) {
    const EulerCase& c = GetParam();
    EXPECT_VEC3_NEAR(Euler(c.degrees) * c.input, c.expected, Tolerance);
}

// The first two cases turn about one axis and fix its sign. In the others the order decides: for
// (90, 90, 0), x first takes forward to down and the yaw leaves it there, while yaw first would
// end at right. For (90, 0, 90), z takes up to left and the pitch leaves it there, while pitch
// first would end at forward.
INSTANTIATE_TEST_SUITE_P(Math, EulerOrder,
                         ::testing::Values(EulerCase{{90, 0, 0}, Vector3Forward, Down},  // pitch down
                                           EulerCase{{0, 0, 90}, Vector3Right, Vector3Up},
                                           EulerCase{{90, 90, 0}, Vector3Forward, Down},       // x before y
                                           EulerCase{{0, 90, 90}, Vector3Up, Vector3Forward},  // z before y
                                           EulerCase{{90, 0, 90}, Vector3Up, Left}));          // z before x

class EulerRoundTrip : public ::testing::TestWithParam<Vector3> {};

// Compares rotations, not angles: with the pitch at 90 or -90 degrees, yaw and roll turn about the
// same line, so many triples describe one rotation and another than the given one may come back.
TEST_P(EulerRoundTrip, ReadsBackTheSameRotationInZeroTo360) {
    const Quaternion q = Euler(GetParam());
    const Vector3 back = EulerAngles(q);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(back[i], 0.0f);
        // 360 itself is out of range. The case with a yaw of -1e-6 tests this: 360 - 1e-6 rounds
        // to 360 in a float, so merely adding a turn would not do.
        EXPECT_LT(back[i], 360.0f);
    }
    // Wide enough for a cosine one float step below 1, which SameRotation reads as about 0.04
    // degrees.
    EXPECT_SAME_ROTATION(Euler(back), q, 0.05f);
}

// Away from straight up or down the angles themselves come back, wrapped into 0..360.
TEST(Math, EulerAnglesReadBackTheAnglesGiven) {
    EXPECT_VEC3_NEAR(EulerAngles(Euler(10, 20, 30)), Vector3(10, 20, 30), 1e-3f);
    // Negative angles come back with 360 added, -10 as 350. In the next line a yaw of 400 loses a
    // full turn and reads 40.
    EXPECT_VEC3_NEAR(EulerAngles(Euler(-10, -20, -30)), Vector3(350, 340, 330), 1e-3f);
    EXPECT_VEC3_NEAR(EulerAngles(Euler(45, 400, 0)), Vector3(45, 40, 0), 1e-3f);
    EXPECT_VEC3_NEAR(EulerAngles(QuaternionIdentity), Vector3Zero, 1e-6f);
}

// Covers ordinary angles, pitches at and just short of the vertical, a tiny negative yaw, and a
// pitch of 135, which passes the vertical and can equally be written as 45 with yaw and roll half
// a turn on.
INSTANTIATE_TEST_SUITE_P(Math, EulerRoundTrip,
                         ::testing::Values(Vector3(10, 20, 30), Vector3(-80, 170, -170),
                                           Vector3(89.9f, 45, 30), Vector3(90, 30, 20), Vector3(-90, 10, 70),
                                           Vector3(270, 0, 0), Vector3(0, -1e-6f, 0),
                                           Vector3(135, 200, 300)));

struct SignedAngleCase {
    Vector3 from;
    Vector3 to;
    // In degrees, positive for a right turn; the unsigned Angle() must give its absolute value.
    float expected;
    friend void PrintTo(const SignedAngleCase& c, std::ostream* os) {
        *os << ::testing::PrintToString(c.from) << " to " << ::testing::PrintToString(c.to);
    }
};

class SignedAngleSign : public ::testing::TestWithParam<SignedAngleCase> {};

TEST_P(SignedAngleSign, IsPositiveForARightTurnAboutUp) {
    const SignedAngleCase& c = GetParam();
    EXPECT_NEAR(SignedAngle(c.from, c.to, Vector3Up), c.expected, 1e-3f);
    EXPECT_NEAR(Angle(c.from, c.to), std::abs(c.expected), 1e-3f);
}

// Forward to up is +90: the axis of that turn lies level, so it has no direction about up and the
// sign stays plus. A vector of length 1e-6 counts as having no direction, like the zero vector,
// and the angle is 0.
INSTANTIATE_TEST_SUITE_P(
    Math, SignedAngleSign,
    ::testing::Values(SignedAngleCase{Vector3Forward, Vector3Right, 90},
                      SignedAngleCase{Vector3Forward, Left, -90},
                      SignedAngleCase{Vector3Right, Vector3Forward, -90},
                      SignedAngleCase{Vector3Forward * 5.0f, Vector3(1, 0, 1) * 0.01f,
                                      45},                         // lengths do not matter
                      SignedAngleCase{Vector3Forward, Back, 180},  // no turn direction: the sign is +
                      SignedAngleCase{Vector3Forward, Vector3Up, 90},
                      SignedAngleCase{Vector3Forward, Vector3Zero, 0},  // no direction at all
                      SignedAngleCase{Vector3(1e-6f, 0, 0), Vector3Forward, 0}));

// Shared by three tables, so `a` and `b` change meaning: from and to for DeltaAngle, value and
// length for Repeat and PingPong.
struct ScalarCase {
    float a;
    float b;
    float expected;
    friend void PrintTo(const ScalarCase& c, std::ostream* os) { *os << c.a << ", " << c.b; }
};

class DeltaAngleCases : public ::testing::TestWithParam<ScalarCase> {};

TEST_P(DeltaAngleCases, TakesTheShortestWayRound) {
    EXPECT_NEAR(DeltaAngle(GetParam().a, GetParam().b), GetParam().expected, 1e-4f);
}

// Full turns bring b - a into -180..180: 350 - 10 = 340 becomes -20, and 170 + 190 = 360 becomes
// 0. An exact half turn comes out as +180 here.
INSTANTIATE_TEST_SUITE_P(Math, DeltaAngleCases,
                         ::testing::Values(ScalarCase{10, 350, -20}, ScalarCase{350, 10, 20},
                                           ScalarCase{0, 180, 180}, ScalarCase{0, 540, 180},
                                           ScalarCase{-190, 170, 0}, ScalarCase{720, 90, 90}));

TEST(Math, RepeatAndPingPongWrapIntoTheirRanges) {
    // The length itself is excluded: 3 in 3 is 0. Wrapping goes on below zero, so -1 in 3 is 2,
    // where fmod would give -1. A length of zero or less gives 0.
    const std::array<ScalarCase, 5> repeats{{{7, 3, 1}, {-1, 3, 2}, {3, 3, 0}, {5, 0, 0}, {5, -2, 0}}};
    for (const auto& c : repeats) EXPECT_NEAR(Repeat(c.a, c.b), c.expected, 1e-5f) << c.a << " in " << c.b;
    // Runs up and back down with a period of twice the length: 3 in 2 has turned at 2 and come
    // back to 1, and 5 is one period of 4 past 1.
    const std::array<ScalarCase, 5> pingPongs{{{0.5f, 2, 0.5f}, {3, 2, 1}, {5, 2, 1}, {-1, 2, 1}, {1, 0, 0}}};
    for (const auto& c : pingPongs)
        EXPECT_NEAR(PingPong(c.a, c.b), c.expected, 1e-5f) << c.a << " in " << c.b;
}

TEST(Math, LerpClampsAndInverseLerpIsZeroForEqualEnds) {
    EXPECT_FLOAT_EQ(Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Lerp(2, 4, -1.0f), 2.0f);
    // 2 + (4 - 2) * 1.5 = 5; the clamped form treats 1.5 as 1 and stops at 4.
    EXPECT_FLOAT_EQ(LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_VEC3_NEAR(Lerp(Vector3Zero, Vector3One, 2.0f), Vector3One, 1e-6f);
    EXPECT_VEC3_NEAR(LerpUnclamped(Vector3Zero, Vector3One, 2.0f), Vector3One * 2.0f, 1e-6f);

    // Equal ends leave a span of 0 to divide by, so the answer is 0 whether the value lies on them
    // or beyond.
    EXPECT_FLOAT_EQ(InverseLerp(3, 3, 3), 0.0f);
    EXPECT_FLOAT_EQ(InverseLerp(3, 3, 10), 0.0f);
    EXPECT_FLOAT_EQ(InverseLerp(10, 20, 12.5f), 0.25f);
    // The ends may run downwards: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_FLOAT_EQ(InverseLerp(20, 10, 12.5f), 0.75f);
    EXPECT_FLOAT_EQ(InverseLerp(10, 20, 30), 1.0f);
}

TEST(Math, MoveTowardsStopsAtTheTarget) {
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0, -10, 3), -3.0f);
    // The gap of 1 is shorter than the step of 3, so the result is the target and not 12.
    EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10.0f);
    EXPECT_VEC3_NEAR(MoveTowards(Vector3Zero, Vector3(0, 0, 10), 4), Vector3(0, 0, 4), 1e-6f);
    EXPECT_VEC3_NEAR(MoveTowards(Vector3Zero, Vector3(0, 0, 1), 4), Vector3(0, 0, 1), 1e-6f);
    // The gap has no length to divide by; the zero tolerance shows that no NaN comes out.
    EXPECT_VEC3_NEAR(MoveTowards(Vector3One, Vector3One, 0), Vector3One, 0.0f);
}

TEST(Math, SmoothDampConvergesWithoutOvershootFromEitherSide) {
    for (const float start : {0.0f, 20.0f}) {
        float value = start;
        // SmoothDamp reads and updates this on each call. It has to live outside the frame loop,
        // or the motion would start from rest every frame.
        float velocity = 0.0f;
        for (int frame = 0; frame < 120; ++frame) {
            const float previous = value;
            value = SmoothDamp(value, 10.0f, velocity, 0.3f, Infinity, 1.0f / 60.0f);
            // Monotone towards the target and never beyond it.
            EXPECT_LE(std::abs(10.0f - value), std::abs(10.0f - previous));
            EXPECT_EQ(start < 10.0f ? value <= 10.0f : value >= 10.0f, true) << "frame " << frame;
        }
        // 120 frames of 1/60 s make 2 s, more than six smoothing times of 0.3 s.
        EXPECT_NEAR(value, 10.0f, 0.01f);
    }
}

TEST(Math, SmoothDampTakesAboutSmoothTimeAndHonoursAMaxSpeed) {
    float fast = 0.0f;
    float slow = 0.0f;
    float fastVelocity = 0.0f;
    float slowVelocity = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {  // half a second, the smoothing time
        fast = SmoothDamp(fast, 1.0f, fastVelocity, 0.5f, Infinity, 1.0f / 60.0f);
        slow = SmoothDamp(slow, 1.0f, slowVelocity, 0.5f, 0.2f, 1.0f / 60.0f);
    }
    // A critically damped spring with the usual rate of 2 / smoothTime, started at rest, covers 1
    // - 3 / e^2, about 0.59, in one smoothing time, and the bounds leave room around that. The
    // slow value, at 0.2 units a second, has time for about 0.1.
    EXPECT_GT(fast, 0.5f);
    EXPECT_LT(fast, 0.9f);
    EXPECT_LT(slow, 0.25f);
}

TEST(Math, SmoothDampVectorConvergesAlongTheLineWithoutOvershoot) {
    const Vector3 target(3, -4, 12);
    Vector3 value = Vector3Zero;
    Vector3 velocity = Vector3Zero;
    for (int frame = 0; frame < 240; ++frame) {
        value = SmoothDamp(value, target, velocity, 0.25f, Infinity, 1.0f / 60.0f);
        // On the way to the target this product grows to 9 + 16 + 144 = 169 at the target itself,
        // so a larger one means the value went past.
        EXPECT_LE(glm::dot(value, target), glm::dot(target, target) + 1e-3f) << "frame " << frame;
    }
    EXPECT_VEC3_NEAR(value, target, 1e-3f);
}

TEST(Math, SmoothDampAngleTakesTheShortWayRound) {
    float angle = 350.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 300; ++frame)
        angle = SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Infinity, 0.02f);
    // The short way from 350 to 10 is +20, so the value runs up through 360 to 370 and is not
    // wrapped back to 10.
    EXPECT_NEAR(angle, 370.0f, 0.01f);
}

TEST(Math, LookRotationKeepsUpInThePlaneOfUpAndForward) {
    const Vector3 forward = glm::normalize(Vector3(1, 1, 0));
    const Quaternion q = LookRotation(forward, Vector3Up);
    EXPECT_VEC3_NEAR(q * Vector3Forward, forward, Tolerance);
    // A level right axis means no roll, and the next check rules out the upside-down solution.
    EXPECT_NEAR((q * Vector3Right).y, 0.0f, Tolerance);
    EXPECT_GT((q * Vector3Up).y, 0.0f);
    // An up that is not perpendicular to forward is straightened, not obeyed.
    EXPECT_SAME_ROTATION(LookRotation(Vector3Forward, Vector3(0, 1, 1)), QuaternionIdentity, 0.01f);
}

TEST(Math, FromToRotationTurnsOneDirectionIntoTheOther) {
    // The last two pairs are opposite: their cross product is zero and gives no axis, so some
    // perpendicular one has to serve.
    const std::array<std::array<Vector3, 2>, 4> cases{{{Vector3Forward, Vector3Right},
                                                       {Vector3(1, 2, 3), Vector3(-3, 0.5f, 2)},
                                                       {Vector3Forward, Back},
                                                       {Vector3Up * 2.0f, Down}}};
    for (const auto& [from, to] : cases) {
        EXPECT_VEC3_NEAR(FromToRotation(from, to) * glm::normalize(from), glm::normalize(to), Tolerance);
    }
}

TEST(Math, RotateTowardsStepsByAtMostTheLimitAndStopsAtTheTarget) {
    const Quaternion to = Euler(0, 90, 0);
    // The quaternion form takes its limit in degrees; the vector form below takes radians, and a
    // second limit for the change of length.
    EXPECT_NEAR(Angle(RotateTowards(QuaternionIdentity, to, 30), QuaternionIdentity), 30.0f, 0.01f);
    EXPECT_SAME_ROTATION(RotateTowards(QuaternionIdentity, to, 120), to, 0.01f);

    const Vector3 turned = RotateTowards(Vector3Forward, Vector3Right * 3.0f, 30 * Deg2Rad, 1.0f);
    EXPECT_NEAR(Angle(Vector3Forward, turned), 30.0f, 0.01f);
    // The length steps on its own: from 1 towards 3 by at most 1 gives 2.
    EXPECT_NEAR(glm::length(turned), 2.0f, 1e-4f);
    EXPECT_NEAR(turned.y, 0.0f, 1e-5f);
    EXPECT_VEC3_NEAR(RotateTowards(Vector3Forward, Vector3Right * 3.0f, Pi, 5.0f), Vector3Right * 3.0f,
                     Tolerance);
    // Opposite vectors leave the plane of the turn open, so the test checks the angle and not
    // where the result points.
    EXPECT_NEAR(Angle(Vector3Forward, RotateTowards(Vector3Forward, Back, 45 * Deg2Rad, 0)), 45.0f, 0.01f);
}

TEST(Math, SlerpClampsAndTakesTheShortPath) {
    const Quaternion to = Euler(0, 350, 0);
    // 350 degrees is -10 the short way, so half of it is -5; the long way round would give 175.
    EXPECT_SAME_ROTATION(Slerp(QuaternionIdentity, to, 0.5f), Euler(0, -5, 0), 0.01f);
    // Slerp holds the factor 2 at 1, while the unclamped form in the next line goes past its
    // target to 2 * 10 = 20.
    EXPECT_SAME_ROTATION(Slerp(QuaternionIdentity, to, 2.0f), to, 0.01f);
    EXPECT_SAME_ROTATION(SlerpUnclamped(QuaternionIdentity, Euler(0, 10, 0), 2.0f), Euler(0, 20, 0), 0.01f);
}

TEST(Math, InverseUndoesTheRotation) {
    const Quaternion q = Euler(20, 130, -40);
    EXPECT_VEC3_NEAR(Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3), Tolerance);
}

TEST(Math, ProjectionsAndReflection) {
    // The normal has length 5, which must cancel out, or the part taken away would be too large.
    EXPECT_VEC3_NEAR(ProjectOnPlane(Vector3(1, 2, 3), Vector3Up * 5.0f), Vector3(1, 0, 3), 1e-6f);
    EXPECT_VEC3_NEAR(Project(Vector3(1, 2, 3), Vector3Up * 5.0f), Vector3(0, 2, 0), 1e-6f);
    EXPECT_VEC3_NEAR(Reflect(Vector3(1, -1, 0), Vector3Up), Vector3(1, 1, 0), 1e-6f);
    EXPECT_VEC3_NEAR(SafeNormalize(Vector3(0, 0, 5)), Vector3Forward, 1e-6f);
}

TEST(Math, DegenerateInputsGiveSafeFiniteResults) {
    // Below the length at which a direction is still read from a vector, so the result is zero and
    // not a unit vector.
    EXPECT_EQ(SafeNormalize(Vector3(1e-6f, 0, 0)), Vector3Zero);
    EXPECT_EQ(SafeNormalize(Vector2(0, 0)), Vector2(0, 0));
    // Without a direction or an axis the answer is the identity; the zero tolerance here and below
    // leaves no room for a near miss.
    EXPECT_SAME_ROTATION(LookRotation(Vector3Zero), QuaternionIdentity, 0.0f);
    EXPECT_SAME_ROTATION(AngleAxis(30, Vector3Zero), QuaternionIdentity, 0.0f);
    EXPECT_SAME_ROTATION(FromToRotation(Vector3Zero, Vector3Up), QuaternionIdentity, 0.0f);
    EXPECT_SAME_ROTATION(Inverse(Quaternion(0, 0, 0, 0)), QuaternionIdentity, 0.0f);
    EXPECT_VEC3_NEAR(ProjectOnPlane(Vector3One, Vector3Zero), Vector3One, 0.0f);
    EXPECT_VEC3_NEAR(Project(Vector3One, Vector3Zero), Vector3Zero, 0.0f);
    // A zero vector has no direction to turn from, so the target's is taken at once and the length
    // grows by the allowed 0.5.
    EXPECT_VEC3_NEAR(RotateTowards(Vector3Zero, Vector3Forward, 1, 0.5f), Vector3Forward * 0.5f, 1e-6f);

    // Looking straight along up still looks there, with a well-formed rotation.
    for (const Vector3& forward : {Vector3Up, Down}) {
        // Forward and up are parallel here, so their cross product gives no right axis and another
        // one has to be found.
        const Quaternion q = LookRotation(forward * 3.0f, Vector3Up);
        EXPECT_VEC3_NEAR(q * Vector3Forward, forward, Tolerance);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }

    float velocity = 2.0f;
    // A zero time step must leave both value and velocity alone, as no rate of change can be
    // worked out over it.
    EXPECT_FLOAT_EQ(SmoothDamp(1, 5, velocity, 0.3f, Infinity, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(velocity, 2.0f);
    velocity = 0.0f;
    // With a smoothing time of 0 the value arrives within one step, and the velocity must still be
    // finite.
    EXPECT_NEAR(SmoothDamp(1, 5, velocity, 0.0f, Infinity, 0.02f), 5.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(velocity));
    // A step that would carry past the target lands on it, at rest rather than still moving.
    velocity = 100.0f;
    // 100 units a second for 0.02 s is up to 2, past the 1 that is left.
    EXPECT_FLOAT_EQ(SmoothDamp(0, 1, velocity, 0.3f, Infinity, 0.02f), 1.0f);
    EXPECT_FLOAT_EQ(velocity, 0.0f);
    Vector3 vectorVelocity = Vector3Zero;
    // Distance, smoothing time and maximum speed are all zero at once, and the value must stay put
    // without a NaN.
    EXPECT_VEC3_NEAR(SmoothDamp(Vector3One, Vector3One, vectorVelocity, 0.0f, 0.0f, 0.02f), Vector3One, 0.0f);
    EXPECT_VEC3_NEAR(vectorVelocity, Vector3Zero, 0.0f);
}

TEST(Math, ApproximatelyToleratesRoundingOnly) {
    EXPECT_TRUE(Approximately(0.1f + 0.2f, 0.3f));
    // Next to zero a purely relative tolerance would shrink to almost nothing, so a fixed floor
    // has to lie between 1e-7 and 1e-5.
    EXPECT_TRUE(Approximately(0.0f, 1e-7f));
    EXPECT_FALSE(Approximately(0.0f, 1e-5f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
}

TEST(Math, ColorLerpIsClamped) {
    // Black and white are both opaque, so the blended alpha stays 1 while the colour channels meet
    // halfway.
    EXPECT_EQ(ColorLerp(ColorBlack, ColorWhite, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    // A factor of 3 counts as 1 and -1 as 0, so the end colours come back exactly, alpha included.
    EXPECT_EQ(ColorLerp(ColorClear, ColorWhite, 3.0f), ColorWhite);
    EXPECT_EQ(ColorLerp(ColorClear, ColorWhite, -1.0f), ColorClear);
}

}  // namespace
}  // namespace Rv
