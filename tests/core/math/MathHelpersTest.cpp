/*
 * Checks the geometry helpers against tables of worked cases and the random helpers against seeded
 * runs. The tables concentrate on the borders: points past the ends of a segment, targets exactly
 * on the edge of a cone, and zero-length inputs. The random tests fix the seed first, so their
 * counts repeat from run to run.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "core/math/MathHelpers.h"
#include "engine/math/Random.h"
#include "tests/engine/math/MathExpect.h"

namespace Tenvar {
namespace {

using Rv::Vector3;

struct ClosestPointCase {
    const char* name;
    Vector3 a;
    Vector3 b;
    Vector3 point;
    Vector3 expected;
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const ClosestPointCase& c, std::ostream* os) { *os << c.name; }
};

class ClosestPointOnLine : public ::testing::TestWithParam<ClosestPointCase> {};

TEST_P(ClosestPointOnLine, StaysOnTheSegment) {
    const ClosestPointCase& c = GetParam();
    EXPECT_VEC3_NEAR(MathHelpers::ClosestPointOnLine(c.a, c.b, c.point), c.expected, 1e-5f);
}

// The point is projected on the line and held between the ends. For "slanted", b - a is (2, 2, 0)
// and point - a is (2, 0, 4), so the share is 4 / 8 = 0.5 and the result (2, 2, 1). "beyondB"
// gives 1.5, held at 1. "degenerate" has no length to divide by and yields a.
INSTANTIATE_TEST_SUITE_P(
    MathHelpers, ClosestPointOnLine,
    ::testing::Values(ClosestPointCase{"between", {0, 0, 0}, {10, 0, 0}, {4, 3, -2}, {4, 0, 0}},
                      ClosestPointCase{"beyondB", {0, 0, 0}, {10, 0, 0}, {15, 1, 0}, {10, 0, 0}},
                      ClosestPointCase{"behindA", {0, 0, 0}, {10, 0, 0}, {-3, 2, 0}, {0, 0, 0}},
                      ClosestPointCase{"slanted", {1, 1, 1}, {3, 3, 1}, {3, 1, 5}, {2, 2, 1}},
                      ClosestPointCase{"degenerate", {2, 3, 4}, {2, 3, 4}, {9, 9, 9}, {2, 3, 4}}));

struct ConeCase {
    const char* name;
    Vector3 dir;
    Vector3 target;  // seen from (1, 2, 3)
    // Full width of the cone in degrees; a target may be off by half of it to either side.
    float angle;
    bool onAngle;
    bool onAngleIgnoringHeight;
    friend void PrintTo(const ConeCase& c, std::ostream* os) { *os << c.name; }
};

class TargetOnAngle : public ::testing::TestWithParam<ConeCase> {};

TEST_P(TargetOnAngle, IsInsideHalfTheAngleEitherSide) {
    const ConeCase& c = GetParam();
    const Vector3 from(1, 2, 3);
    EXPECT_EQ(MathHelpers::IsTargetOnAngle(from, c.dir, from + c.target, c.angle), c.onAngle);
    EXPECT_EQ(MathHelpers::IsTargetOnAngleIgnoreHeight(from, c.dir, from + c.target, c.angle),
              c.onAngleIgnoringHeight);
}

const Vector3 Forward = Rv::Vector3Forward;

// The edge counts as inside: "onTheEdge" is 90 degrees off with a half angle of 90. "behind" is
// 180 off against 175 and fails, while a full circle allows 180. "highAbove" is about 84 degrees
// up, outside 45, but 0 once its height is dropped. A target with no offset left counts as
// straight ahead, even at angle 0.
INSTANTIATE_TEST_SUITE_P(
    MathHelpers, TargetOnAngle,
    ::testing::Values(ConeCase{"ahead", Forward, {0, 0, 5}, 10, true, true},
                      ConeCase{"justInsideRight", Forward, Rv::AngleAxis(44.9f, Rv::Vector3Up) * Forward, 90,
                               true, true},
                      ConeCase{"justOutsideLeft", Forward, Rv::AngleAxis(-45.1f, Rv::Vector3Up) * Forward, 90,
                               false, false},
                      ConeCase{"onTheEdge", Forward, {3, 0, 0}, 180, true, true},
                      ConeCase{"behindWithFullCircle", Forward, {0, 0, -1}, 360, true, true},
                      ConeCase{"behind", Forward, {0, 0, -1}, 350, false, false},
                      ConeCase{"highAbove", Forward, {0, 10, 1}, 90, false, true},
                      // The direction keeps its height: 45 degrees up from the flattened target.
                      ConeCase{"raisedDirNarrow", {0, 1, 1}, {0, -4, 2}, 80, false, false},
                      ConeCase{"raisedDirWide", {0, 1, 1}, {0, 0, 2}, 100, true, true},
                      ConeCase{"targetAtFrom", Forward, {0, 0, 0}, 0, true, true},
                      ConeCase{"targetStraightBelow", Forward, {0, -3, 0}, 10, false, true}));

TEST(MathHelpers, SignedAngleIgnoreHeightIsPositiveToTheRight) {
    const Vector3 from(1, 5, 1);
    // Without height the offset is (1, 0, 1), half way between forward and right.
    EXPECT_NEAR(MathHelpers::SignedAngleIgnoreHeight(from, Forward, {2, -7, 2}), 45.0f, 1e-3f);
    EXPECT_NEAR(MathHelpers::SignedAngleIgnoreHeight(from, Forward, {0, 40, 2}), -45.0f, 1e-3f);
    // Just the target is flattened, to (0, 0, 8); the direction keeps its 45 degree rise, and that
    // rise is the angle returned.
    EXPECT_NEAR(MathHelpers::SignedAngleIgnoreHeight(from, {0, 1, 1}, {1, 0, 9}), 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(MathHelpers::SignedAngleIgnoreHeight(from, Forward, {1, -3, 1}), 0.0f);
}

TEST(MathHelpers, RandomSignIsPlusOrMinusOneWithBothSeen) {
    Rv::Random::InitState(11);
    int plus = 0;
    for (int i = 0; i < 1000; ++i) {
        const int sign = MathHelpers::RandomSign();
        ASSERT_TRUE(sign == 1 || sign == -1) << sign;
        plus += sign == 1 ? 1 : 0;
    }
    // About 500 are expected; the wide margin leaves room for chance while still catching a
    // one-sided sign.
    EXPECT_GT(plus, 400);
    EXPECT_LT(plus, 600);
}

TEST(MathHelpers, RandomChanceComparesAgainstADrawFromTheRange) {
    Rv::Random::InitState(12);
    int hits = 0;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(MathHelpers::RandomChance(1.0f));
        // A draw between 0 and 0.5 cannot exceed a chance of 0.5, and the next line's draw from
        // 0.6 upwards cannot fall under it, so both results hold for every draw.
        ASSERT_TRUE(MathHelpers::RandomChance(0.5f, 0.0f, 0.5f));
        ASSERT_FALSE(MathHelpers::RandomChance(0.5f, 0.6f, 1.0f));
        hits += MathHelpers::RandomChance(0.25f) ? 1 : 0;
    }
    EXPECT_GT(hits, 180);
    EXPECT_LT(hits, 320);
}

}  // namespace
}  // namespace Tenvar
