#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"
#include "timeline/TimelineThumbnailsPreloader.h"

namespace {

class ThumbnailsPreloader : public Rv::Testing::EngineFixture {};

// The later pages reuse earlier backgrounds, so the page id and the picture number differ.
TEST_F(ThumbnailsPreloader, NamesEachBackgroundByPageAndPictureAndSurvivesNoCatalogue) {
    std::vector<std::string> names;
    for (const auto& [page, number] : TimelineThumbnailsPreloader::kSprites)
        names.push_back(TimelineThumbnailsPreloader::SpriteName(page, number));
    EXPECT_EQ(names, (std::vector<std::string>{"117/bg117", "118/bg118", "119/bg119", "120/bg128", "121/bg135"}));
    auto* preloader = Make("Preloader").AddComponent<TimelineThumbnailsPreloader>();
    Frame();
    EXPECT_EQ(preloader->LoadedCount(), 0);
}

}  // namespace
