/*
 * Drives the decoding video backend with a real clip on a simulated clock and checks which picture
 * lands in the render texture, when, and with which notices. The fixture loads the clip, and its
 * step helper advances the engine frame, then the backend's clock, then hands the picture to the
 * target; that order matters because requests are answered only in a later frame than the one they
 * were made in. Picture times, image versions and copied pixels are compared to tell a new picture
 * from a held one. The last test goes through the player component and its backend factory, and a
 * build without the decoder has one skipped test instead.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/EngineFixture.h"
#ifdef REDVALE_HAS_VIDEO_DECODER
#include "engine/desktop/video/DecodingVideoBackend.h"
#endif

namespace Rv {
namespace {

#ifdef REDVALE_HAS_VIDEO_DECODER

constexpr double kStep = 1.0 / 60.0;
// Four clock steps make one picture, which the counts in the tests below rest on.
constexpr double kPicture = 1.0 / 15.0;  // the content clips' frame time

// Each test gets its own backend and target, so image versions and shown-picture counts start
// afresh.
class DecodingVideoBackendTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        const auto path = std::filesystem::path(Application::s.contentPath) / "Content" / "Videos" / "TUT_AR_2.mp4";
        VideoClipResult loaded = LoadVideoClip(path.string());
        clip = loaded.clip;
        ASSERT_TRUE(clip) << loaded.reason;
    }

    /// One engine frame: the clock moves on, the backend answers and shows its picture.
    std::vector<VideoNotice> Step(bool looping = false) {
        // The engine frame has to move on first: a backend advanced within the frame of a request
        // gives no answer yet.
        Frame();
        std::vector<VideoNotice> notices;
        backend.Advance(kStep, looping, notices);
        backend.Present(&target);
        return notices;
    }
    /// Opens and plays the clip; back once it is prepared.
    void Start() {
        // Leaves the backend playing at time 0 with the first picture shown, so each later step
        // adds exactly kStep to the time.
        backend.Open(clip, {});
        backend.Play();
        ASSERT_EQ(Step(), (std::vector<VideoNotice>{VideoNotice::Prepared, VideoNotice::Started}));
    }
    // Returns a copy, so a picture can still be compared after later ones have gone into the
    // target. Empty when nothing has been shown.
    [[nodiscard]] std::vector<Color32> Pixels() const {
        const auto image = target.CpuImage();
        return image ? std::vector<Color32>(image->GetPixels32().begin(), image->GetPixels32().end())
                     : std::vector<Color32>{};
    }
    /// The picture due at `seconds`: the last one whose time has come.
    static double DueAt(double seconds) { return std::floor(seconds / kPicture + 1e-6) * kPicture; }

    std::shared_ptr<const VideoClip> clip;
    DecodingVideoBackend backend;
    RenderTexture target{1920, 1080};
};

TEST_F(DecodingVideoBackendTest, PlaysPicturesOfTheClipsSizeAsTheClockReachesThem) {
    backend.Open(clip, {});
    backend.Play();
    std::vector<VideoNotice> notices;
    backend.Advance(kStep, false, notices);  // the same frame as the request: no answer yet
    backend.Present(&target);
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(target.CpuImage());
    EXPECT_EQ(Step(), (std::vector<VideoNotice>{VideoNotice::Prepared, VideoNotice::Started}));
    ASSERT_TRUE(target.CpuImage());
    EXPECT_EQ(target.CpuImage()->Width(), 320);
    EXPECT_EQ(target.CpuImage()->Height(), 180);
    EXPECT_EQ(target.Width(), 1920);  // the description is left alone
    EXPECT_DOUBLE_EQ(backend.PictureTime(), 0.0);
    const std::vector<Color32> first = Pixels();
    const uint64_t version = target.CpuImageVersion();

    // A new picture every fourth frame of the clock, uploaded once.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Step().empty());
    // After three steps the time is 3/60, short of the second picture at 4/60, so the version must
    // not move; a change would mean the same picture was uploaded again.
    EXPECT_EQ(target.CpuImageVersion(), version);
    EXPECT_EQ(Step(), std::vector<VideoNotice>{});
    EXPECT_EQ(target.CpuImageVersion(), version + 1);

    // 4 + 116 steps make 120, or 2 seconds. Pictures 0 to 30 have then come due, which is 31
    // shown. The small allowance in DueAt keeps a sum of steps just under 2.0 from counting as
    // picture 29.
    for (int i = 0; i < 116; ++i) EXPECT_TRUE(Step().empty());
    EXPECT_NEAR(backend.Time(), 2.0, 1e-9);
    EXPECT_NEAR(backend.PictureTime(), DueAt(backend.Time()), 1e-6);
    EXPECT_EQ(backend.ShownPictures(), 31);
    EXPECT_NE(Pixels(), first);

    // Paused, the time and the picture hold.
    backend.Pause();
    const uint64_t paused = target.CpuImageVersion();
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(Step().empty());
    EXPECT_NEAR(backend.Time(), 2.0, 1e-9);
    EXPECT_EQ(target.CpuImageVersion(), paused);
    EXPECT_TRUE(backend.IsPaused());
}

TEST_F(DecodingVideoBackendTest, SeeksShowThePictureDueAtTheTarget) {
    Start();
    // 0.5 s * 15 = 7.5, so picture 7 is showing, whose own time is 7/15 or about 0.467.
    for (int i = 0; i < 30; ++i) (void)Step();  // 0.5 s
    const std::vector<Color32> atHalf = Pixels();
    const double halfPicture = backend.PictureTime();

    backend.Seek(4.0);
    // The time jumps to the target at once, although the picture follows only when the seek
    // completes.
    EXPECT_DOUBLE_EQ(backend.Time(), 4.0);
    EXPECT_TRUE(backend.IsSeeking());
    std::vector<VideoNotice> notices;
    backend.Advance(kStep, false, notices);  // still the frame of the request
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(Step(), std::vector<VideoNotice>{VideoNotice::SeekCompleted});
    EXPECT_DOUBLE_EQ(backend.Time(), 4.0);  // held on the frame the seek completes
    EXPECT_NEAR(backend.PictureTime(), 4.0, 1e-6);
    EXPECT_NE(Pixels(), atHalf);

    // Backwards to where plain playing was: the very same picture.
    backend.Seek(0.5);
    // Identical pixels show that a seek reaches the exact picture due, not merely a key frame near
    // it, and that decoding can go back.
    EXPECT_EQ(Step(), std::vector<VideoNotice>{VideoNotice::SeekCompleted});
    EXPECT_NEAR(backend.PictureTime(), halfPicture, 1e-6);
    EXPECT_EQ(Pixels(), atHalf);

    // Out of range and non-numbers clamp.
    backend.Seek(99.0);
    // The step after each clamped seek lets it complete before the next one is made.
    EXPECT_DOUBLE_EQ(backend.Time(), clip->Length());
    (void)Step();
    backend.Seek(std::nan(""));
    EXPECT_DOUBLE_EQ(backend.Time(), 0.0);
    (void)Step();
    EXPECT_NEAR(backend.PictureTime(), 0.0, 1e-6);
}

TEST_F(DecodingVideoBackendTest, TheEndStopsOnTheLastPictureOrLoopsToTheFirst) {
    for (const bool looping : {false, true}) {
        SCOPED_TRACE(looping ? "looping" : "once");
        Start();
        int loops = 0;
        // 370 steps run 10 past the end of a 6 second clip: enough to pass the end once, but not
        // twice.
        for (int i = 0; i < 60 * 6 + 10; ++i)
            for (const VideoNotice n : Step(looping)) loops += n == VideoNotice::LoopPointReached;
        // The notice comes once in both modes, so a listener hears of the end even when the clip
        // does not loop.
        EXPECT_EQ(loops, 1);
        if (looping) {
            EXPECT_TRUE(backend.IsPlaying());
            // The 10 steps past the end carry over into the second round.
            EXPECT_NEAR(backend.Time(), 10 * kStep, 1e-6);
            EXPECT_NEAR(backend.PictureTime(), DueAt(backend.Time()), 1e-6);
        } else {
            EXPECT_FALSE(backend.IsPlaying());
            EXPECT_DOUBLE_EQ(backend.Time(), clip->Length());
            // The time stands at the full length, but the last picture began one picture earlier,
            // at 6 - 1/15, about 5.93 s.
            EXPECT_NEAR(backend.PictureTime(), clip->Length() - kPicture, 1e-6);  // the last picture stays
        }
        // Closing resets the backend, so the second round of the loop can open the clip again on
        // the same object.
        backend.Close();
        EXPECT_FALSE(backend.IsPrepared());
        EXPECT_DOUBLE_EQ(backend.Time(), 0.0);
    }
}

TEST_F(DecodingVideoBackendTest, ClipsThatCannotBeDecodedReportAnErrorWithTheReason) {
    const auto garbage = dataRoot / "garbage.mp4";
    {
        // The bytes follow a fixed formula, so each run decodes the same garbage. The enclosing
        // block closes the file before the backend opens it.
        std::ofstream out(garbage, std::ios::binary);
        for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 7919) & 0xFF));
    }
    const auto empty = dataRoot / "empty.mp4";
    std::ofstream(empty, std::ios::binary).flush();
    struct Case {
        std::shared_ptr<const VideoClip> clip;
        std::string reason;
        std::string expected;
    };
    // The metadata is consistent, 6 s at 15 pictures a second making 90, so the failure has to
    // come from the file itself.
    const auto fake = [](const std::filesystem::path& p) {
        return std::make_shared<const VideoClip>(p.string(), 6.0, 90, 15.0, 320, 180);
    };
    // File cases must name the file in the error. Without a clip, the reason passed to Open is
    // reported, and a general message stands in when that is empty.
    const std::vector<Case> cases{
        {fake(dataRoot / "missing.mp4"), {}, "missing.mp4"},
        {fake(garbage), {}, "garbage.mp4"},
        {fake(empty), {}, "empty.mp4"},
        {nullptr, "Cannot find the metadata of the video", "Cannot find the metadata of the video"},
        {nullptr, {}, "No video clip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        backend.Open(c.clip, c.reason);
        backend.Play();
        EXPECT_EQ(Step(), std::vector<VideoNotice>{VideoNotice::Error});
        EXPECT_NE(backend.LastError().find(c.expected), std::string::npos) << backend.LastError();
        EXPECT_FALSE(backend.IsPrepared());
        EXPECT_FALSE(backend.IsPlaying());
        EXPECT_TRUE(Step().empty());  // reported once
        // After a failure a seek stays silent too: neither a second error nor a completion.
        backend.Seek(1.0);
        EXPECT_TRUE(Step().empty());
        EXPECT_FALSE(target.CpuImage());
    }
}

// What the desktop runner does: players made while the factory is set decode into their texture.
TEST_F(DecodingVideoBackendTest, PlayersFromTheFactoryShowTheirPictures) {
    const VideoPlayer::BackendFactory previous = VideoPlayer::GetBackendFactory();
    // The factory is shared by all players and consulted when a player is made, so it is put back
    // right after this one and the player keeps its decoding backend.
    VideoPlayer::SetBackendFactory(&MakeDecodingVideoBackend);
    auto texture = std::make_shared<RenderTexture>(1920, 1080);
    auto* player = Make("Video").AddComponent<VideoPlayer>([&](VideoPlayer& p) {
        p.playOnAwake = false;
        p.targetTexture = texture;
    });
    VideoPlayer::SetBackendFactory(previous);
    int prepared = 0;
    player->prepareCompleted.Subscribe([&](VideoPlayer&) { ++prepared; });
    player->SetClip(clip);
    player->Play();
    // The first frame prepares the clip at time 0 and the other 30 add 0.5 s at kStep each, which
    // is within picture 7.
    Frames(31);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(player->Frame(), 7);
    ASSERT_TRUE(texture->CpuImage());
    EXPECT_EQ(texture->CpuImage()->Width(), clip->Width());

    // Players made after the factory was put back keep time by the clock alone.
    auto* headless = Make("Other").AddComponent<VideoPlayer>([&](VideoPlayer& p) {
        p.playOnAwake = false;
        p.targetTexture = std::make_shared<RenderTexture>(64, 64);
    });
    headless->SetClip(clip);
    headless->Play();
    Frames(3);
    // It still prepares and plays, but nothing is decoded, so its texture never gets an image.
    EXPECT_TRUE(headless->IsPrepared());
    EXPECT_FALSE(headless->targetTexture->CpuImage());
}

#else

// Keeps the suite's name in the results as skipped, so a build without the decoder shows up
// instead of silently running fewer tests.
TEST(DecodingVideoBackendTest, NotBuiltWithoutTheDecoderLibraries) {
    GTEST_SKIP() << "built without FFmpeg's libraries: no decoding video backend";
}

#endif

}  // namespace
}  // namespace Rv
