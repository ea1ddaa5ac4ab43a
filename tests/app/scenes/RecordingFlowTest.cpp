/*
 * Runs the whole recording flow of the AR scene, from the recorder view through countdown,
 * recording or photo to the share view and back to the running game. A stub encoder and a share
 * sheet that writes to a folder are installed before the scene opens, so outcomes can be read from
 * files, counters and the log. Tests press buttons by calling the views, move time on in seconds
 * or frames, then check which view shows, whether time is paused and what the recorder reports.
 * The stub's state is static and is reset before each test.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ar/recording/VideoRecorder.h"
#include "ar/ui/ExperienceRecorderView.h"
#include "ar/ui/ExperienceRecordingView.h"
#include "ar/ui/ExperienceShareView.h"
#include "engine/platform/Application.h"
#include "engine/platform/ShareSheet.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "engine/video/MP4Recorder.h"
#include "engine/video/VideoPlayer.h"
#include "tests/app/scenes/ArFlowFixture.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"

namespace Redvale {
namespace {

namespace fs = std::filesystem;

/// Writes nothing but an empty file where the recording goes; or fails to open when told to.
class StubEncoder final : public Rv::IMediaEncoder {
public:
    // Static because the recorder makes the encoder through a factory, so a test has no instance
    // to set up or ask.
    static inline bool failOpen = false;
    static inline int pictures = 0;
    // The returned text is the error and an empty one means success; a failed open surfaces in the
    // log as "Recording failed: cannot create ...".
    std::string Open(const Rv::RecorderSettings& settings) override {
        if (failOpen) return "cannot create " + settings.path;
        // The tests look for this file on disk and share it, so it has to exist. The temporary
        // stream closes at the end of the statement, before Open returns.
        std::ofstream(settings.path) << "mp4";
        return {};
    }
    std::string WritePicture(const Rv::RecorderPicture&) override {
        ++pictures;
        return {};
    }
    std::string WriteSamples(std::span<const float>) override { return {}; }
    std::string Finish() override { return {}; }
};

// A plain function, so that its address can be given to SetEncoderFactory.
std::unique_ptr<Rv::IMediaEncoder> MakeStub() { return std::make_unique<StubEncoder>(); }

// The AR test scene with its recorder, a small screen so a long recording stays quick, and a
// share folder of the test's own.
class RecordingFlow : public ArFlow {
protected:
    void SetUp() override {
        StubEncoder::failOpen = false;
        StubEncoder::pictures = 0;
        Rv::MP4Recorder::SetEncoderFactory(&MakeStub);
        Rv::MP4Recorder::SetDeterministic(true);
        shareDir = dataRoot / "shared";
        sheet = std::make_shared<Rv::FolderShareSheet>(shareDir);
        Rv::ShareSheet::Set(sheet);
        Open();
        // The tests below depend on these numbers: a video is half of each side, 108 by 192, while
        // a photo keeps the full 216 by 384.
        Rv::Screen::SetResolution(216, 384);
        AcceptWarning();
        // As after placement: the camera button only shows over the gameplay.
        Ui().ShowGameplayView(true, nullptr);
        Seconds(0.6);
    }
    // These settings are global and would outlive the fixture, so tests that run later in the same
    // process would get the stub.
    void TearDown() override {
        Rv::MP4Recorder::SetEncoderFactory(nullptr);
        Rv::MP4Recorder::SetDeterministic(false);
        Rv::ShareSheet::Set(nullptr);
    }

    // This and the view accessors dereference without a check, so they need the scene to be open.
    static VideoRecorder& Recorder() { return *Ui().GetVideoRecorder(); }
    static ExperienceRecorderView& RecorderView() { return *Ui()._experienceRecorderView; }
    static ExperienceRecordingView& RecordingView() { return *Ui()._experienceRecordingView; }
    static ExperienceShareView& ShareView() { return *Ui()._experienceShareView; }
    // A missing text component reads as empty, so a comparison fails with a message instead of
    // crashing.
    static std::string TextOf(const Rv::Ref<UIText>& text) { return text->textComp ? text->textComp->text : ""; }
    // Looks at the whole hierarchy: an active text under an inactive parent counts as hidden.
    static bool Shown(const Rv::Ref<UIText>& text) { return text->GetGameObject().ActiveInHierarchy(); }
    static bool Paused() { return Rv::Time::TimeScale() == 0.0f; }
    // Matches a part of a line, for messages that end in a path the test does not spell out.
    [[nodiscard]] bool Logged(const std::string& part) const {
        for (const std::string& line : log.Texts())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    /// The camera button's path: the recorder view, then the video button; back once recording.
    void StartRecording() {
        Ui().ShowRecorderView();
        Seconds(1.0);  // the bar fades out, then the recorder view in
        // A fatal assertion returns from this helper only; the test that called it carries on.
        ASSERT_TRUE(RecorderView().IsVisible());
        RecorderView().OnRecordVideoPressed();
        Seconds(3.6);  // the fade-in and the three real seconds of the countdown
        ASSERT_TRUE(Recorder().IsRecording());
    }

    fs::path shareDir;
    // The test keeps its own reference, so it can read the list of written files after a share.
    std::shared_ptr<Rv::FolderShareSheet> sheet;
};

// Goes through the countdown by hand, since StartRecording would skip past it.
TEST_F(RecordingFlow, TheCountdownCountsRealSecondsOverThePausedLevelThenTheTimerCountsGameSeconds) {
    Ui().ShowRecorderView();
    Seconds(1.0);
    EXPECT_TRUE(Paused());
    RecorderView().OnRecordVideoPressed();
    ExperienceRecordingView& view = RecordingView();
    EXPECT_EQ(TextOf(view._timerText), "00:00");
    // The countdown starts when the view has faded in; sample it in the middle of each second.
    int frames = 0;
    while (!Shown(view._counterText) && frames++ < 120) Frame();
    // The loop above also ends after about 120 frames without a counter, so this tells the two
    // endings apart.
    ASSERT_TRUE(Shown(view._counterText));
    for (const char* expected : {"3", "2", "1"}) {
        SCOPED_TRACE(expected);
        // Samples fall at 0.5, 1.5 and 2.5 seconds, half a second from each change of number, so a
        // frame more or less does not matter.
        Seconds(0.5);
        EXPECT_EQ(TextOf(view._counterText), expected);
        EXPECT_TRUE(Paused());
        EXPECT_FALSE(Recorder().IsRecording());
        Seconds(0.5);
    }
    Frames(2);
    EXPECT_TRUE(Recorder().IsRecording());
    EXPECT_FALSE(Paused()) << "the game runs while it is recorded";
    EXPECT_FALSE(Shown(view._counterText));
    EXPECT_TRUE(view._stopButton->IsVisible());
    EXPECT_EQ(TextOf(view._timerText), "00:00");
    // Passing one minute shows the carry: 65 seconds must read 01:05.
    Seconds(65.0);
    EXPECT_EQ(TextOf(view._timerText), "01:05");
    // 65 seconds at 30 pictures make 1950; more than 1945 must have arrived, which leaves a little
    // slack at the edges.
    EXPECT_GT(StubEncoder::pictures, 65 * 30 - 5) << "thirty pictures a second reached the encoder";
}

TEST(ParseSeconds, IsMinutesWithinTheHourAndSeconds) {
    // Fractions are cut, not rounded (59.9 gives 00:59), whole hours drop out (3665 gives 01:05)
    // and negative times read as zero.
    const std::pair<double, const char*> cases[] = {
        {0.0, "00:00"}, {59.9, "00:59"}, {65.0, "01:05"}, {3599.0, "59:59"}, {3600.0 + 65.0, "01:05"}, {-3.0, "00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ExperienceRecordingView::ParseSeconds(seconds), text) << seconds;
}

TEST_F(RecordingFlow, StoppingShowsTheVideoThenLeavingTheShareDeletesItAndEndsTheShareState) {
    StartRecording();
    const fs::path file = VideoRecorder::RecordPath();
    EXPECT_EQ(file, dataRoot / "recording.mp4");
    EXPECT_EQ(Recorder().videoWidth, 108);
    EXPECT_EQ(Recorder().videoHeight, 192);
    Seconds(2.0);
    // Back is the way to stop here. The pause must hold at once, while the share view gets three
    // frames to appear.
    RecordingView().BackPressed();
    EXPECT_TRUE(Paused());
    Frames(3);
    ASSERT_TRUE(ShareView().IsVisible());
    EXPECT_EQ(ShareView().Params().videoPath, file.string());
    EXPECT_TRUE(log.Contains("Saved recording to: " + file.string()));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(ShareView()._videoPlayer->IsPlaying()) << "the share view plays the recording";
    // This pair of checks is the sharing state: busy, but no longer recording.
    EXPECT_TRUE(Recorder().IsRecordingOrSharing());
    EXPECT_FALSE(Recorder().IsRecording());

    // Stopping again while sharing touches nothing.
    Recorder().StopRecording();
    EXPECT_TRUE(Recorder().IsRecordingOrSharing());

    ShareView().SharePressed();
    Frames(3);
    EXPECT_TRUE(log.Contains("Share result: Success, selected app: " + shareDir.string()));
    EXPECT_TRUE(log.Contains("Share complete"));
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(sheet->Written().size(), 1u);
    EXPECT_EQ(sheet->Written()[0].extension(), ".mp4");
    EXPECT_TRUE(ShareView().IsVisible()) << "the view stays open after a share";

    // Subscribed after the share has succeeded, so the one event counted comes from leaving the
    // view. The counter is declared before the connection and therefore outlives it.
    int shareCompletes = 0;
    Rv::ScopedConnection c = Recorder().onShareComplete.Subscribe([&] { ++shareCompletes; });
    ShareView().BackPressed();
    Seconds(1.0);
    EXPECT_FALSE(ShareView().IsVisible());
    EXPECT_EQ(shareCompletes, 1);
    EXPECT_FALSE(Recorder().IsRecordingOrSharing());
    EXPECT_FALSE(fs::exists(file)) << "the recording goes after the share";
    EXPECT_TRUE(fs::exists(sheet->Written()[0])) << "the shared copy stays";
    EXPECT_FALSE(Paused());
}

TEST_F(RecordingFlow, APhotoIsTheScreenWithTheWatermarkAndGoesWithTheShareView) {
    Ui().ShowRecorderView();
    Seconds(1.0);
    RecorderView().OnCaptureScreenPressed();
    Frame();
    // The picture is taken at the end of that frame, with the controls hidden and the watermark on.
    EXPECT_TRUE(RecorderView()._anchor->ActiveSelf());
    // Both are back to normal after a single frame: controls on, watermark off.
    EXPECT_FALSE(RecorderView()._watermark->ActiveSelf());
    ASSERT_TRUE(ShareView().IsVisible());
    const auto photo = ShareView().Params().texture;
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->Width(), 216);
    EXPECT_EQ(photo->Height(), 384);
    EXPECT_TRUE(Recorder().IsRecordingOrSharing());

    ShareView().SharePressed();
    Frames(3);
    // The photo is shared through a PNG in the cache folder; decoding it again proves that it is a
    // whole image of the right size.
    const fs::path shared = fs::path(Rv::Application::TemporaryCachePath()) / "shared.png";
    ASSERT_TRUE(fs::exists(shared));
    Rv::Texture2D read;
    std::ifstream in(shared, std::ios::binary);
    // Stream buffer iterators copy every byte, whereas formatted reading would skip those that
    // look like white space.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_TRUE(read.LoadImage(bytes));
    EXPECT_EQ(read.Width(), 216);
    EXPECT_EQ(read.Height(), 384);
    ASSERT_EQ(sheet->Written().size(), 1u);
    EXPECT_EQ(sheet->Written()[0].extension(), ".png");

    ShareView().BackPressed();
    Seconds(1.0);
    EXPECT_FALSE(ShareView().Params().texture) << "the photo goes with the view";
    EXPECT_FALSE(Recorder().IsRecordingOrSharing());
    EXPECT_FALSE(Paused());
}

TEST_F(RecordingFlow, TheWatermarkTakesPartInTheVideoOnlyWhenItIsOn) {
    // The second round also shows that a recorder which has been through a full cycle can start
    // again.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "watermark on" : "watermark off");
        Recorder()._enableWatermark = on;
        StartRecording();
        EXPECT_EQ(Ui().WatermarkAnchor()->ActiveSelf(), on);
        RecordingView().BackPressed();
        Frames(3);
        EXPECT_FALSE(Ui().WatermarkAnchor()->ActiveSelf());
        ShareView().BackPressed();
        Seconds(1.0);
        // Fatal, since the next round needs an idle recorder.
        ASSERT_FALSE(Recorder().IsRecordingOrSharing());
    }
}

TEST_F(RecordingFlow, AFailedRecordingReturnsToTheRunningGameAndLogsTheError) {
    // Must be set before the countdown ends, when the encoder is opened. StartRecording cannot be
    // used, as it asserts that recording began.
    StubEncoder::failOpen = true;
    int shareCompletes = 0;
    Rv::ScopedConnection c = Recorder().onShareComplete.Subscribe([&] { ++shareCompletes; });
    Ui().ShowRecorderView();
    Seconds(1.0);
    RecorderView().OnRecordVideoPressed();
    Seconds(3.6);
    Frame();  // the failure reaches the main thread
    EXPECT_TRUE(Logged("Recording failed: cannot create "));
    Seconds(1.0);
    EXPECT_FALSE(Recorder().IsRecordingOrSharing());
    EXPECT_FALSE(RecordingView().IsVisible());
    EXPECT_FALSE(ShareView().IsVisible());
    EXPECT_FALSE(Paused()) << "never left paused";
    // The event is raised exactly once even though nothing was shared, so a listener waiting for
    // it is not left hanging.
    EXPECT_EQ(shareCompletes, 1) << "whatever waits for the share goes on";
}

TEST_F(RecordingFlow, TheEndOfTheMissionStopsTheRecordingAndTheShareViewFollows) {
    StartRecording();
    Seconds(1.0);
    // Raises the event directly instead of playing the mission to its end.
    Level().onGameplayFinished.Raise();
    Seconds(1.0);
    EXPECT_FALSE(RecordingView().IsVisible());
    EXPECT_TRUE(ShareView().IsVisible());
    // A path here means that the view was given a video and not a photo.
    EXPECT_FALSE(ShareView().Params().videoPath.empty());
}

TEST_F(RecordingFlow, TheBackKeyLeavesEachRecordingScreen) {
    auto back = [this] {
        // Press and release fall in separate frames, so each call is a complete key stroke and the
        // next one counts as a new press.
        platform.QueueKeyDown(Rv::KeyCode::Escape);
        Frame();
        platform.QueueKeyUp(Rv::KeyCode::Escape);
        Frame();
    };
    Ui().ShowRecorderView();
    Seconds(1.0);
    back();
    Seconds(0.6);
    EXPECT_FALSE(RecorderView().IsVisible());
    EXPECT_FALSE(Paused());

    // During the countdown: nothing records, ever.
    Ui().ShowRecorderView();
    Seconds(1.0);
    RecorderView().OnRecordVideoPressed();
    Seconds(1.0);
    back();
    // Longer than what is left of the three-second countdown, so one that was still running would
    // have started a recording by now.
    Seconds(4.0);
    EXPECT_FALSE(Recorder().IsRecordingOrSharing());
    EXPECT_FALSE(Paused());

    // The same key now does two things in turn: it stops the recording, which opens the share
    // view, and then leaves that view.
    StartRecording();
    back();
    Frames(3);
    ASSERT_TRUE(ShareView().IsVisible());
    Seconds(0.6);
    back();
    Seconds(1.0);
    EXPECT_FALSE(ShareView().IsVisible());
    EXPECT_FALSE(Recorder().IsRecordingOrSharing());
}

}  // namespace
}  // namespace Redvale
