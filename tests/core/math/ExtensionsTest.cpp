/*
 * Checks the small vector helpers against values worked out by hand, covering turns about an axis
 * and a float spread over a vector.
 */
#include <gtest/gtest.h>

#include "core/math/FloatExtensions.h"
#include "core/math/Vec3Extensions.h"
#include "tests/engine/math/MathExpect.h"

namespace Tenvar::Extensions {
namespace {

TEST(Vec3Extensions, RotateAroundAxisTurnsByDegreesAboutAnyLengthAxis) {
    const Rv::Vector3 value(0, 2, 5);
    // A quarter turn about up carries z = 5 onto x and keeps the height of 2.
    EXPECT_VEC3_NEAR(Vec3Extensions::RotateAroundAxis(value, 90, Rv::Vector3Up), Rv::Vector3(5, 2, 0), 1e-4f);
    EXPECT_VEC3_NEAR(Vec3Extensions::RotateAroundAxis(value, -90, Rv::Vector3Up * 4.0f),
                     Rv::Vector3(-5, 2, 0), 1e-4f);
    EXPECT_VEC3_NEAR(Vec3Extensions::RotateAroundAxis(value, 180, Rv::Vector3Right), Rv::Vector3(0, -2, -5),
                     1e-4f);
    // A zero axis gives no direction to turn about, so the vector must come back exactly, with no
    // tolerance.
    EXPECT_VEC3_NEAR(Vec3Extensions::RotateAroundAxis(value, 30, Rv::Vector3Zero), value, 0.0f);
}

TEST(FloatExtensions, SpreadsTheValueOverEveryComponent) {
    EXPECT_EQ(FloatExtensions::ToVec3(-2.5f), Rv::Vector3(-2.5f, -2.5f, -2.5f));
    EXPECT_EQ(FloatExtensions::ToVec2(4.0f), Rv::Vector2(4.0f, 4.0f));
}

}  // namespace
}  // namespace Tenvar::Extensions
