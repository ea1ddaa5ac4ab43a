#include <filesystem>

#include <gtest/gtest.h>

#include "engine/headless/HeadlessPlatform.h"
#include "tests/app/runner/HeadlessSession.h"

namespace Redvale {
namespace {

using Testing::Session;

Session RunTourMedia(const std::filesystem::path& data) {
    return Testing::RunSession(Testing::SourceDir() / "scenarios" / "tour_media.json", data);
}

// The quiz's unlock is kept in the save: the same tour run again on the same data folder finds the
// page's video open, without the quiz, and plays it.
TEST(TourMedia, QuizUnlockSurvivesARestart) {
    const auto data = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-tour-media");
    const Session first = RunTourMedia(data);
    const Session second = RunTourMedia(data);
    std::filesystem::remove_all(data);

    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_TRUE(first.Printed("timeline_event_gallery_opened"));
    EXPECT_TRUE(first.Printed("quiz_complete"));
    EXPECT_FALSE(first.Printed("already unlocked"));
    EXPECT_TRUE(first.Printed("[Subtitles] The lander descends"));
    EXPECT_TRUE(first.Printed("[Subtitles] Dust rises"));

    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_TRUE(second.Printed("the page's video is already unlocked"));
    EXPECT_FALSE(second.Printed("quiz_complete"));
    EXPECT_TRUE(second.Printed("timeline_event_video_opened"));
    EXPECT_TRUE(second.Printed("[Subtitles] Dust rises"));
}

// Without a kept folder every run starts locked: the unlock comes from the save, not from the run.
TEST(TourMedia, AFreshDataFolderStartsLocked) {
    const auto a = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-tour-media-a");
    const Session first = RunTourMedia(a);
    std::filesystem::remove_all(a);
    const auto b = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-tour-media-b");
    const Session second = RunTourMedia(b);
    std::filesystem::remove_all(b);
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_TRUE(second.Printed("quiz_complete"));
    EXPECT_FALSE(second.Printed("already unlocked"));
}

}  // namespace
}  // namespace Redvale
