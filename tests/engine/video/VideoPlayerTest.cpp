/*
 * Steps a video player through simulated frames and checks its clock, its state and the order of
 * its events. The fixture turns each event into a word in `notices`, so a test compares a whole
 * sequence at once and clears the list between phases. Requests such as Play or SetTime change
 * what the player reports immediately, but their events come with the next frame. Times follow
 * from 60 frames a second, with the frame that prepares the clip adding nothing to the clock.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/RenderTexture.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/EngineFixture.h"

namespace Rv {
namespace {

class VideoPlayerTest : public Testing::EngineFixture {
protected:
    VideoPlayerTest() {
        // Without this the player could start by itself; the tests decide when playback begins.
        player = Make("Video").AddComponent<VideoPlayer>([](VideoPlayer& p) { p.playOnAwake = false; });
        // The braced list works because these four events share one type; errorReceived also
        // carries a message and is subscribed separately.
        for (auto* e : {&player->prepareCompleted, &player->seekCompleted, &player->loopPointReached, &player->started}) {
            const char* name = e == &player->prepareCompleted ? "prepared"
                               : e == &player->seekCompleted  ? "seek"
                               : e == &player->started        ? "started"
                                                              : "loop";
            e->Subscribe([this, name](VideoPlayer&) { notices.push_back(name); });
        }
        player->errorReceived.Subscribe([this](VideoPlayer&, const std::string& m) { notices.push_back("error " + m); });
    }
    // The defaults agree with each other: 4 s at 15 pictures a second is 60 frames.
    static std::shared_ptr<const VideoClip> Clip(double length = 4.0, int64_t frames = 60, double rate = 15.0) {
        return std::make_shared<const VideoClip>("clip.mp4", length, frames, rate, 320, 180);
    }

    VideoPlayer* player = nullptr;
    std::vector<std::string> notices;
};

TEST_F(VideoPlayerTest, PrepareAndSeekAreAnsweredOnTheNextFrame) {
    player->SetClip(Clip());
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_TRUE(notices.empty());
    Frame();
    EXPECT_EQ(notices, (std::vector<std::string>{"prepared", "started"}));
    EXPECT_DOUBLE_EQ(player->Time(), 0.0);  // the first picture shows for a whole frame
    Frames(30);
    EXPECT_NEAR(player->Time(), 0.5, 1e-6);
    // 0.5 s * 15 = 7.5, rounded down to picture 7.
    EXPECT_EQ(player->Frame(), 7);

    notices.clear();
    player->SetTime(2.0);
    EXPECT_DOUBLE_EQ(player->Time(), 2.0);  // reads the target at once
    EXPECT_EQ(player->Frame(), 30);
    EXPECT_TRUE(notices.empty());
    Frame();
    EXPECT_EQ(notices, std::vector<std::string>{"seek"});
    EXPECT_DOUBLE_EQ(player->Time(), 2.0);  // held while the seek completed
    Frame();
    EXPECT_GT(player->Time(), 2.0);
}

TEST_F(VideoPlayerTest, EndsOrLoopsAtTheClipsLength) {
    // 0.5 s * 15 is 7.5, so the eighth picture, index 7, is cut short by the clip's end.
    player->SetClip(Clip(0.5, 8));
    player->Play();
    Seconds(1.0);
    // "loop" is raised at the end even when the player does not loop.
    EXPECT_EQ(notices, (std::vector<std::string>{"prepared", "started", "loop"}));
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Frame(), 7);  // the last frame, never past it

    notices.clear();
    player->Stop();
    player->isLooping = true;
    player->Play();
    Seconds(1.2);
    // Stop dropped the preparation, so it is announced again. 72 frames less the preparing one
    // give about 1.18 s, which passes the end at 0.5 and 1.0 but not at 1.5.
    EXPECT_EQ(notices, (std::vector<std::string>{"prepared", "started", "loop", "loop"}));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_LT(player->Time(), 0.5);
}

TEST_F(VideoPlayerTest, FramesAreClampedAndAClipChangeDropsPendingRequests) {
    player->SetClip(Clip());
    player->Prepare();
    Frame();
    player->SetFrame(1000);
    // Frame indices run from 0 to 59, and requests outside are pulled to the nearest end.
    EXPECT_EQ(player->Frame(), 59);
    player->SetFrame(-5);
    EXPECT_EQ(player->Frame(), 0);
    // Leaves the seeks just requested unanswered, so that the clip change has something to drop.
    notices.clear();
    player->SetClip(Clip(8.0, 120));
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_EQ(player->FrameCount(), 120u);
    Frames(3);
    EXPECT_TRUE(notices.empty());  // neither the old seek nor an unrequested prepare
    player->SetTime(1.0);  // not prepared: ignored
    Frame();
    EXPECT_TRUE(notices.empty());
}

TEST_F(VideoPlayerTest, PauseHoldsTimeAndStopGoesBackToTheStart) {
    auto target = std::make_shared<RenderTexture>(320, 180);
    player->targetTexture = target;
    player->SetClip(Clip());
    player->Play();
    Frames(11);
    player->Pause();
    EXPECT_TRUE(player->IsPaused());
    EXPECT_FALSE(player->IsPlaying());
    const double paused = player->Time();
    Frames(10);
    EXPECT_DOUBLE_EQ(player->Time(), paused);
    // 11 frames before the pause and 10 during it: the target is drawn on each, including the
    // preparing and the paused ones.
    EXPECT_EQ(target->renderCount, 21);
    player->StepForward();
    Frame();
    // Ten counted frames are 10 / 60 s, and times 15 that is 2.5, picture 2; the step leads to 3.
    EXPECT_EQ(player->Frame(), 3);
    player->Stop();
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_FALSE(player->IsPaused());
    EXPECT_DOUBLE_EQ(player->Time(), 0.0);
}

TEST_F(VideoPlayerTest, AUrlWithoutMetadataIsAnErrorOnTheNextFrame) {
    player->SetUrl((dataRoot / "missing.mp4").string());
    player->Play();
    EXPECT_TRUE(notices.empty());
    Frame();
    ASSERT_EQ(notices.size(), 1u);
    // rfind with position 0 tests for a prefix, leaving the rest of the message open.
    EXPECT_EQ(notices[0].rfind("error Video file not found", 0), 0u);
    EXPECT_FALSE(player->IsPlaying());
}

TEST(VideoClipMetadata, BadValuesAreRefused) {
    EXPECT_TRUE(ParseVideoClip("a.mp4", R"({"length":2,"frameCount":30,"frameRate":15,"width":320,"height":180})"));
    // Empty text, a wrong top-level type, missing fields, a negative length and a zero rate all
    // give the same reason, which names the file but not the fault.
    for (const char* bad : {"", "[]", R"({"length":2})", R"({"length":-1,"frameCount":30,"frameRate":15,"width":1,"height":1})",
                            R"({"length":2,"frameCount":30,"frameRate":0,"width":1,"height":1})"}) {
        const VideoClipResult r = ParseVideoClip("a.mp4", bad);
        EXPECT_FALSE(r) << bad;
        EXPECT_EQ(r.reason, "Bad video metadata for a.mp4");
    }
}

}  // namespace
}  // namespace Rv
