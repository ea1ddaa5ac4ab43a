// Wide lines: the strip's quads face the eye and are as wide as asked at each point.
#include "engine/desktop/Ribbon.h"

#include <gtest/gtest.h>

namespace Rv {
namespace {

TEST(Ribbon, FacesTheEyeWithTheWidthOfEachPoint) {
    // Along x on the floor, seen from above: the sides spread along z.
    const std::vector<RibbonPoint> points{{{0, 0, 0}, 0.2f, {}}, {{1, 0, 0}, 0.2f, {}}, {{2, 0, 0}, 0.0f, {}}};
    RibbonBuilder builder;
    const auto quads = builder.Build(points, {1.0f, 10.0f, 0.0f}, false);
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_NEAR(std::abs(quads[0].position.z - quads[1].position.z), 0.2f, 1e-5f);
    EXPECT_NEAR(quads[0].position.y, 0.0f, 1e-5f) << "seen from above the ribbon lies flat";
    EXPECT_EQ(quads[4].position, quads[5].position) << "a zero width closes to a point";

    EXPECT_EQ(builder.Build(points, {1.0f, 10.0f, 0.0f}, true).size(), 8u) << "a loop repeats its first pair";
    EXPECT_TRUE(builder.Build({points[0]}, {}, false).empty());
}

TEST(Ribbon, PointsOnOneSpotBorrowTheirNeighboursDirection) {
    const std::vector<RibbonPoint> points{{{0, 0, 0}, 0.1f, {}}, {{0, 0, 0}, 0.1f, {}}, {{1, 0, 0}, 0.1f, {}}};
    RibbonBuilder builder;
    const auto quads = builder.Build(points, {0.5f, 5.0f, 0.0f}, false);
    ASSERT_EQ(quads.size(), 6u);
    for (size_t i = 0; i < quads.size(); i += 2)
        EXPECT_NEAR(glm::length(quads[i].position - quads[i + 1].position), 0.1f, 1e-5f) << "pair " << i / 2;
    const std::vector<RibbonPoint> still{{{0, 0, 0}, 0.1f, {}}, {{0, 0, 0}, 0.1f, {}}};
    EXPECT_TRUE(builder.Build(still, {0, 5, 0}, false).empty()) << "no direction at all: nothing to draw";
}

}  // namespace
}  // namespace Rv
