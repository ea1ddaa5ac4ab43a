// The shipped videos: every video the catalogue names exists with readable metadata, and the
// page videos have subtitles in all five languages.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Strings.h"
#include "engine/video/VideoClip.h"
#include "services/content/ContentManager.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar {
namespace {

class ShippedVideos : public Rv::Testing::EngineFixture {
protected:
    // The base constructor copies this variable into the content path when it is set. A fatal
    // assertion in SetUp also keeps the test body from running, so a missing variable gives one
    // clear failure here.
    void SetUp() override { ASSERT_NE(std::getenv("REDVALE_CONTENT_DIR"), nullptr); }
};

TEST_F(ShippedVideos, EveryCatalogueVideoHasMetadataAndPageVideosHaveSubtitles) {
    const ContentManager content;
    std::vector<std::string> pageVideos, allVideos;
    // Ids are probed one by one because the test asks for pages by id; gaps come back as null and
    // are skipped.
    for (int id = 0; id < 1000; ++id)
        if (const CMSPage* page = content.GetPage(id); page && !page->video.empty()) pageVideos.push_back(page->video);
    for (const int id : {200, 270, 131, 134})
        if (const CMSTutorial* tutorial = content.GetTutorial(id))
            for (const std::string& v : tutorial->videos)
                if (!v.empty()) allVideos.push_back(v);
    // Without a minimum, a catalogue that yielded no pages would let the loops below pass without
    // checking a single page video.
    ASSERT_GE(pageVideos.size(), 3u);
    allVideos.insert(allVideos.end(), pageVideos.begin(), pageVideos.end());

    for (const std::string& name : allVideos) {
        SCOPED_TRACE(name);
        const std::optional<VideoClipRef> ref = content.GetVideo(name);
        ASSERT_TRUE(ref);
        const Rv::VideoClipResult clip = Rv::LoadVideoClip(ref->path);
        ASSERT_TRUE(clip) << clip.reason;
        EXPECT_GE(clip.clip->Length(), 5.9);
        EXPECT_LE(clip.clip->Length(), 15.0);
        // The three metadata values must agree to within one frame: 10 s at 15 frames per second
        // accepts 149 to 151.
        EXPECT_NEAR(static_cast<double>(clip.clip->FrameCount()), clip.clip->Length() * clip.clip->FrameRate(), 1.0);
        EXPECT_EQ(clip.clip->Width(), 320);
        EXPECT_EQ(clip.clip->Height(), 180);
    }
    for (int code = 1; code <= 5; ++code) {
        const auto language = static_cast<SupportedLanguage>(code);
        // The load callback answers with this round's language, captured by value, in place of a
        // remembered choice.
        ZarodoRirodozozevoDaduvur loc(LocalizationSettings{
            .languageSwitchEnabled = true, .store = {.load = [language] { return language; }, .save = {}}});
        loc.Initialize();
        for (const std::string& name : pageVideos) {
            SCOPED_TRACE(Rv::Str(EnumName(language), " ", name));
            const std::optional<SubtitlesData> data = loc.GetVideoSubtitles(name);
            ASSERT_TRUE(data);
            ASSERT_FALSE(data->items.empty());
            // Both results are dereferenced unchecked: the loop above has already asserted them
            // for every page video, and a failed ASSERT there leaves the test.
            const double length = Rv::LoadVideoClip(content.GetVideo(name)->path).clip->Length();
            // Starting at 0 also rejects a negative first start. Lines may touch: after an end of
            // 3.0 a start of 3.0 passes and 2.9 fails.
            float previousEnd = 0.0f;
            for (const SubtitleItem& item : data->items) {
                EXPECT_FALSE(item.text.empty());
                EXPECT_GE(item.start, previousEnd);  // ordered, no overlap
                EXPECT_GT(item.end, item.start);
                EXPECT_LE(item.end, length);
                previousEnd = item.end;
            }
        }
    }
}

}  // namespace
}  // namespace Tenvar
