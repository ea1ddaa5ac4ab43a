#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "engine/headless/HeadlessPlatform.h"

namespace Redvale {
namespace {

std::filesystem::path SourceDir() {
    const char* content = std::getenv("REDVALE_CONTENT_DIR");
    return content ? std::filesystem::path(content).parent_path() : std::filesystem::current_path();
}

struct Session {
    int code = -1;
    std::string out, err;
};

Session RunTourMedia(const std::filesystem::path& data) {
    const std::vector<std::string> args{"--script", (SourceDir() / "scenarios" / "tour_media.json").string(),
                                        "--data-dir", data.string(), "--content", (SourceDir() / "content").string()};
    std::ostringstream out, err;
    Session s;
    s.code = RunHeadless(ParseOptions(args, "content").options, out, err);
    s.out = out.str();
    s.err = err.str();
    return s;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The quiz's unlock is kept in the save: the same tour run again on the same data folder finds the
// page's video open, without the quiz, and plays it.
TEST(TourMedia, QuizUnlockSurvivesARestart) {
    const auto data = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-tour-media");
    const Session first = RunTourMedia(data);
    const Session second = RunTourMedia(data);
    std::filesystem::remove_all(data);

    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_TRUE(Has(first.out, "timeline_event_gallery_opened"));
    EXPECT_TRUE(Has(first.out, "quiz_complete"));
    EXPECT_FALSE(Has(first.out, "already unlocked"));
    EXPECT_TRUE(Has(first.out, "[Subtitles] The lander descends"));
    EXPECT_TRUE(Has(first.out, "[Subtitles] Dust rises"));

    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_TRUE(Has(second.out, "the page's video is already unlocked"));
    EXPECT_FALSE(Has(second.out, "quiz_complete"));
    EXPECT_TRUE(Has(second.out, "timeline_event_video_opened"));
    EXPECT_TRUE(Has(second.out, "[Subtitles] Dust rises"));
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
    EXPECT_TRUE(Has(second.out, "quiz_complete"));
    EXPECT_FALSE(Has(second.out, "already unlocked"));
}

}  // namespace
}  // namespace Redvale
