/*
 * Runs the video manager against a real player and subtitles controller in the headless engine,
 * with clips described by small files written to a temporary content folder. A test starts a clip
 * by name, lets a frame pass so the player is prepared, then pauses, seeks or stops through the
 * manager and reads the outcome from the player, the screen's sleep setting and the recorded
 * subtitle lines. Seeks complete on a later frame, so the checks made before and after a frame
 * differ on purpose.
 */
#include <algorithm>
#include <cmath>
#include <tuple>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/AppManager.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "engine/video/VideoPlayer.h"
#include "services/content/ContentManager.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "services/video/SubtitlesController.h"
#include "services/video/VideoPlayerManager.h"
#include "tests/services/support/ContentFolder.h"

namespace Tenvar {
namespace {

class VideoManager : public Testing::ContentFolderFixture {
protected:
    VideoManager() {
        // The frame counts follow from 15 frames per second: 60 s gives 900, and 0.5 s gives 7.5,
        // written as 8. Only "launch" gets a subtitle file; the last test relies on "short" having
        // none.
        WriteVideo("Content/Videos/launch", 60.0, 900);
        WriteVideo("Content/Videos/short", 0.5, 8);
        Write("Localization/en.json", R"({"items":[]})");
        Write("Localization/Subtitles/en_launch.json",
              R"({"items":[{"start":1,"end":3,"text":"one"},{"start":5,"end":7,"text":"two"}]})");
        RegisterLocalizationFactory();
        RegisterContentFactory();
        Rv::GameObject& hub = Make("Hub");
        hub.AddComponent<Engine::AppManager>([](Engine::AppManager& a) { a._appConfig = std::make_shared<Engine::AppConfig>(); });

        Rv::GameObject& go = Make("Video");
        player = go.AddComponent<Rv::VideoPlayer>([](Rv::VideoPlayer& p) { p.playOnAwake = false; });
        subtitles = go.AddComponent<SubtitlesController>();
        manager = go.AddComponent<VideoPlayerManager>([this](VideoPlayerManager& m) {
            m._player = player;
            m._subtitles = subtitles;
        });
        // A cleared line arrives as an empty text and is recorded as "-", so the tests can tell it
        // from no update at all.
        subtitles->onSubtitleUpdate.Subscribe([this](const SubtitleNode& n) { lines.push_back(n.text.empty() ? "-" : n.text); });
        // The sleep setting is reached through static calls and is not tied to a fixture, so it is
        // reset here; otherwise a value left by an earlier test could decide the first checks.
        Rv::Screen::SetSleepTimeout(Rv::Screen::SystemSetting);
    }
    ~VideoManager() override {
        // Factories are registered statically and would otherwise still be in place for the next
        // test.
        Engine::AppManager::SetFactory(Engine::HubService::Localization, nullptr);
        Engine::AppManager::SetFactory(Engine::HubService::Content, nullptr);
    }
    void WriteVideo(const std::string& path, double length, int frames) const {
        // The tests take length, frame count and rate from the JSON beside it, so the clip itself
        // can be plain text.
        Write(path + ".mp4", "not decoded here");
        Write(path + ".json", Rv::Str(R"({"length":)", length, R"(,"frameCount":)", frames,
                                      R"(,"frameRate":15,"width":320,"height":180})"));
    }
    /// Plays `name` and runs until the player is prepared.
    void PlayPrepared(std::string_view name) {
        manager->PlayContentVideo(name);
        Frame();
    }
    static bool NeverSleeps() { return Rv::Screen::SleepTimeout() == Rv::Screen::NeverSleep; }

    Rv::VideoPlayer* player = nullptr;
    SubtitlesController* subtitles = nullptr;
    VideoPlayerManager* manager = nullptr;
    std::vector<std::string> lines;
};

TEST_F(VideoManager, KeepsTheScreenAwakeOnlyWhileAClipPlays) {
    manager->PlayContentVideo("nowhere");
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(NeverSleeps());
    // PauseVideo toggles and returns whether the clip plays afterwards: false with no clip, false
    // on pausing, true on resuming.
    EXPECT_FALSE(manager->PauseVideo());  // no clip: toggling plays nothing
    EXPECT_FALSE(NeverSleeps());

    PlayPrepared("launch");
    EXPECT_TRUE(NeverSleeps());
    EXPECT_FALSE(manager->PauseVideo());
    EXPECT_FALSE(NeverSleeps());
    EXPECT_TRUE(manager->PauseVideo());
    EXPECT_TRUE(NeverSleeps());
    manager->PauseVideo();
    manager->StopVideo();  // a paused clip is stopped too
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_FALSE(NeverSleeps());

    PlayPrepared("short");  // ends by itself
    EXPECT_TRUE(NeverSleeps());
    // One second is well past the 0.5 s clip, so playback ends without a call to the manager.
    Seconds(1.0);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(NeverSleeps());

    PlayPrepared("launch");
    // Destroying the object in mid-play must give the sleep setting back too, as nothing would be
    // left to do it later.
    Rv::DestroyImmediate(manager->GetGameObject());
    EXPECT_FALSE(NeverSleeps());
}

TEST_F(VideoManager, TenSecondSeeksStayWithinTheClip) {
    PlayPrepared("launch");
    // start, dir, expected: whole seconds, clamped at both ends.
    const std::vector<std::tuple<double, int, double>> cases = {
        {4.5, -1, 0.0}, {4.5, 1, 14.0}, {25.7, -1, 15.0}, {55.0, 1, 60.0}, {59.9, 1, 60.0}, {0.0, -1, 0.0}};
    // A seek moves ten seconds and drops the fraction: 25.7 back is 15.7, so 15; 4.5 forward is
    // 14.5, so 14. Then the clip's bounds apply: 55 forward would be 65 and ends at 60, 4.5 back
    // would be -5.5 and ends at 0.
    for (const auto& [start, dir, expected] : cases) {
        player->SetTime(start);
        Frame();
        int done = 0;
        manager->Seek(dir, [&done] { ++done; });
        // If this callback ran as well, `done` would reach 101. The later check for 1 shows that
        // the first callback ran once and this one was discarded.
        manager->Seek(dir, [&done] { done += 100; });  // same frame: dropped
        EXPECT_TRUE(manager->IsWaitingForSeek());
        // The target is already reported while the seek is pending, before a frame has run.
        EXPECT_DOUBLE_EQ(manager->Time(), expected) << start << " " << dir;
        Frame();
        EXPECT_FALSE(manager->IsWaitingForSeek());
        EXPECT_EQ(done, 1);
        manager->PauseVideo();
        manager->PauseVideo();
    }
}

TEST_F(VideoManager, NormalizedSeeksEndOnTheLastFrame) {
    PlayPrepared("launch");
    const std::vector<std::pair<float, int64_t>> cases = {
        {0.0f, 0}, {0.5f, 450}, {1.0f, 899}, {2.0f, 899}, {-1.0f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    // The value is limited to 0..1 and scaled by 900 frames, then held to the last index: 0.5
    // gives 450, while 1.0 would give 900 and becomes 899. NaN counts as 0.
    for (const auto& [value, frame] : cases) {
        manager->SetNormalizedTime(value);
        EXPECT_EQ(player->Frame(), frame) << value;
        // Reading back divides by the frame count, not by the last index, so the end of the clip
        // reads 899/900, about 0.9989, and never 1.
        EXPECT_FLOAT_EQ(manager->NormalizedTime(), static_cast<float>(frame) / 900.0f);
        Frame();
    }
    manager->StopVideo();
    player->SetClip(nullptr);
    EXPECT_EQ(manager->NormalizedTime(), 0.0f);  // no frames: 0, not a division by zero
}

TEST_F(VideoManager, APendingSeekIsDroppedWhenTheClipChanges) {
    manager->Seek(1);  // not prepared yet: ignored
    EXPECT_FALSE(manager->IsWaitingForSeek());
    PlayPrepared("launch");
    bool called = false;
    manager->Seek(1, [&called] { called = true; });
    ASSERT_TRUE(manager->IsWaitingForSeek());
    manager->PlayContentVideo("short");
    EXPECT_FALSE(manager->IsWaitingForSeek());
    // Frames run after the change of clip so that a callback kept by mistake would have its chance
    // to fire.
    Frames(3);
    EXPECT_FALSE(called);
    manager->Seek(1);  // accepted again at once
    EXPECT_TRUE(manager->IsWaitingForSeek());
}

TEST_F(VideoManager, SubtitlesFollowTheVideoAndEndWithIt) {
    PlayPrepared("launch");
    EXPECT_EQ(subtitles->subtitlesCache.size(), 2u);
    // Two seconds falls inside the first line, which runs from 1 to 3.
    Seconds(2.0);
    EXPECT_EQ(lines.back(), "one");
    // Half of 60 s is 30 s, past both lines. The seek clears the text, and the controller then
    // walks through the passed lines one per frame, which is why "two" turns up once in the record
    // although its time was jumped over.
    manager->SetNormalizedTime(0.5f);
    Frame();
    EXPECT_EQ(lines.back(), "-");  // the seek cleared the line, catching up follows
    Frames(3);
    EXPECT_EQ(lines.back(), "-");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "two"), 1);

    manager->SetNormalizedTime(0.999f);
    // These frames let the catching up after the second seek finish, so that the cleared record
    // holds only what follows it.
    Frames(3);
    lines.clear();
    Frames(5);
    EXPECT_TRUE(std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return l == "-"; }));

    // A clip without subtitles must also empty the cache, or the lines of "launch" would run over
    // it.
    manager->PlayContentVideo("short");
    EXPECT_TRUE(log.Contains("Subtitles not found short"));
    EXPECT_TRUE(subtitles->subtitlesCache.empty());
}

}  // namespace
}  // namespace Tenvar
