/*
 * Checks three static helpers of the timeline fragments with plain values, so no engine or fixture
 * is needed: the size of an image, the size of a video image and the markup of a thumbnail title.
 */
#include <gtest/gtest.h>

#include "timeline/fragments/ImageUIContentElementFragment.h"
#include "timeline/fragments/VideoImageUIContentElementFragment.h"
#include "timeline/fragments/VizireZivizezoThumbnailUICMSFragment.h"

namespace {

// A preferred side of 0 is free and follows from the texture's aspect: {0, 400} with a 1600 x 800
// texture gives 400 * 2 = 800 wide. With both sides set the texture is ignored; with both 0 the
// result is 1 x 1.
struct AspectCase {
    glm::vec2 preferred, texture, expected;
};

class ImageAspect : public ::testing::TestWithParam<AspectCase> {};

TEST_P(ImageAspect, FollowsTheSpriteWithinThePreferredSize) {
    const AspectCase& c = GetParam();
    const glm::vec2 size = ImageUIContentElementFragment::AspectSize(c.preferred, c.texture);
    EXPECT_FLOAT_EQ(size.x, c.expected.x);
    EXPECT_FLOAT_EQ(size.y, c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageAspect,
                         ::testing::Values(AspectCase{{0, 400}, {1600, 800}, {800, 400}},
                                           AspectCase{{1000, 0}, {1600, 800}, {1000, 500}},
                                           AspectCase{{0, 0}, {1600, 800}, {1, 1}},
                                           AspectCase{{300, 200}, {1600, 800}, {300, 200}},
                                           // a missing sprite keeps the preferred side
                                           AspectCase{{1000, 0}, {0, 0}, {1000, 1000}},
                                           AspectCase{{0, 400}, {0, 0}, {400, 400}}));

TEST(VideoImage, NarrowsOnSquarerScreensAndNeverDividesByZero) {
    const glm::vec2 tall = VideoImageUIContentElementFragment::VideoSize({1080, 608}, 1.7777778f);
    EXPECT_FLOAT_EQ(tall.x, 1080.0f);
    // On a 4:3 screen the width drops from 1080 to 680 and the height shrinks in the same ratio:
    // 680 * 608 / 1080 is about 382.8.
    const glm::vec2 square = VideoImageUIContentElementFragment::VideoSize({1080, 608}, 1.3333334f);
    EXPECT_FLOAT_EQ(square.x, 680.0f);
    EXPECT_NEAR(square.y, 680.0f * 608.0f / 1080.0f, 1e-3);
    // A preferred height of 0 makes the width-to-height ratio undefined, so neither side may come
    // out as NaN.
    const glm::vec2 zero = VideoImageUIContentElementFragment::VideoSize({1080, 0}, 1.3333334f);
    EXPECT_FLOAT_EQ(zero.y, 0.0f);
    EXPECT_FALSE(std::isnan(zero.x));
}

// The limit is inclusive: 25 letters are only put in capitals, and the 26th adds the style tag.
TEST(ThumbnailTitle, UsesTheSmallHeaderAbove25Characters) {
    EXPECT_EQ(VizireZivizezoThumbnailUICMSFragment::TitleText("abcdefghijklmnopqrstuvwxy"), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(VizireZivizezoThumbnailUICMSFragment::TitleText("abcdefghijklmnopqrstuvwxyz"),
              "<style=\"H4Small\">ABCDEFGHIJKLMNOPQRSTUVWXYZ</style>");
}

}  // namespace
