/*
 * Drives the recorder with simulated frames and a fake encoder, and checks what reaches the
 * encoder and what comes back through the callbacks. Camera and audio inputs feed the recorder,
 * its worker passes the data to FakeEncoder, which notes it in the fixture's FakeLog, and the
 * completion or failure returns on the main thread during a later frame. In deterministic mode the
 * file is finished when Dispose returns; tests that switch it off have to run frames until a
 * callback arrives. Inputs are normally closed by an inner scope before Dispose.
 */
#include "engine/video/MP4Recorder.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "tests/support/EngineFixture.h"

namespace Rv {
namespace {

/// An encoder that keeps what it was given, optionally slowly, optionally failing.
struct FakeLog {
    // Atomic because the worker writes these while the test thread may read them.
    std::atomic<int> pictures{0};
    std::atomic<int64_t> sampleFloats{0};
    std::atomic<bool> finished{false};
    // A plain vector, so read it only after `finished` is seen as true: that atomic store comes
    // after the last push and makes the contents visible.
    std::vector<int64_t> indices;  // worker thread only until finished
};

// The recorder creates its encoder through a factory without arguments, so tests configure it
// through statics. An empty string from a method means success, any other text is the error.
class FakeEncoder final : public IMediaEncoder {
public:
    static inline FakeLog* log = nullptr;
    static inline std::chrono::milliseconds delay{0};
    static inline std::string openError;
    static inline int failAtPicture = -1;

    std::string Open(const RecorderSettings&) override { return openError; }
    std::string WritePicture(const RecorderPicture& picture) override {
        std::this_thread::sleep_for(delay);
        // Compared before the count goes up: with 3, pictures 0 to 2 are kept and the fourth call
        // fails. The count then stays at 3, so later calls fail too, and -1 never matches.
        if (log->pictures.load() == failAtPicture) return "disk full";
        log->indices.push_back(picture.index);
        ++log->pictures;
        return {};
    }
    std::string WriteSamples(std::span<const float> interleaved) override {
        log->sampleFloats += static_cast<int64_t>(interleaved.size());
        return {};
    }
    std::string Finish() override {
        log->finished = true;
        return {};
    }
};

std::unique_ptr<IMediaEncoder> MakeFake() { return std::make_unique<FakeEncoder>(); }

class MP4RecorderTest : public Testing::EngineFixture {
protected:
    // The statics outlive a test, so all of them are set again here, and `log` is pointed at this
    // test's own counters.
    void SetUp() override {
        FakeEncoder::log = &fake;
        FakeEncoder::delay = std::chrono::milliseconds(0);
        FakeEncoder::openError.clear();
        FakeEncoder::failAtPicture = -1;
        previous = MP4Recorder::GetEncoderFactory();
        MP4Recorder::SetEncoderFactory(&MakeFake);
        MP4Recorder::SetDeterministic(true);
        Screen::SetResolution(64, 48);
    }
    void TearDown() override {
        // Puts back the factory found in SetUp, even after a test has replaced it with null.
        MP4Recorder::SetEncoderFactory(previous);
        MP4Recorder::SetDeterministic(false);
    }

    /// A recorder of the fixture's settings whose callbacks note the thread they ran on.
    std::unique_ptr<MP4Recorder> Make(const std::string& name = "out.mp4") {
        const std::string path = (dataRoot / name).string();
        // Both callbacks write into the fixture, so a recorder must not outlive it.
        return std::make_unique<MP4Recorder>(
            32, 24, 30, 48000, 2,
            [this](const std::string& p) {
                completed = p;
                callbackThread = std::this_thread::get_id();
            },
            5909760, 3, path,
            [this](const std::string& e) {
                failure = e;
                callbackThread = std::this_thread::get_id();
            });
    }
    /// Runs frames until `done` holds (real time: the worker runs beside the frames).
    template <class F>
    bool FramesUntil(F done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so a condition met by the very last frame still counts.
        return done();
    }

    FakeLog fake;
    MP4Recorder::EncoderFactory previous = nullptr;
    std::string completed;
    std::string failure;
    std::thread::id callbackThread;
};

TEST_F(MP4RecorderTest, RecordsAPictureEveryThirtiethOfASecondAndCompletesOnTheMainThreadAfterDispose) {
    auto recorder = Make("a.mp4");
    RealtimeClock clock;
    {
        CameraInput camera(*recorder, clock, {});
        AudioInput audio(*recorder, clock, nullptr);  // no mixer here: silence on the clock
        Seconds(1.0);
    }
    recorder->Dispose();
    recorder->Dispose();  // a second dispose changes nothing
    EXPECT_TRUE(fake.finished) << "deterministic: the file is complete when Dispose returns";
    EXPECT_TRUE(completed.empty()) << "the completion waits for the next frame";
    Frame();
    EXPECT_EQ(completed, (dataRoot / "a.mp4").string());
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    // 60 frames a second, a picture every second frame, those due at 0, 1/30, ..., 1 s; the
    // indices are the picture times.
    ASSERT_EQ(fake.indices.size(), 31u);
    for (size_t i = 0; i < fake.indices.size(); ++i) EXPECT_EQ(fake.indices[i], static_cast<int64_t>(i));
    // Two channels at 48000 make 96000 floats a second; dividing by that gives the seconds of
    // sound, allowed to be 0.02 off.
    EXPECT_NEAR(static_cast<double>(fake.sampleFloats) / (2 * 48000), 1.0, 0.02);
    Frames(3);
    EXPECT_EQ(completed, (dataRoot / "a.mp4").string());
}

TEST_F(MP4RecorderTest, TheMixersOutputIsTheSoundTrack) {
    AudioMixer mixer(runtime);
    auto recorder = Make();
    RealtimeClock clock;
    // Mixing done before the input exists is not part of the track, so it is subtracted below.
    const int64_t before = mixer.MixedFrames();
    {
        AudioInput audio(*recorder, clock, nullptr);
        Seconds(0.5);
    }
    const int64_t mixed = mixer.MixedFrames() - before;
    recorder->Dispose();
    // The mixer counts frames and the encoder counts floats, two to a stereo frame.
    EXPECT_EQ(fake.sampleFloats, mixed * 2);
}

TEST_F(MP4RecorderTest, ASlowEncoderDropsPicturesInsteadOfStallingTheFrame) {
    MP4Recorder::SetDeterministic(false);
    FakeEncoder::delay = std::chrono::milliseconds(40);
    auto recorder = Make();
    RealtimeClock clock;
    {
        CameraInput camera(*recorder, clock, {});
        const auto start = std::chrono::steady_clock::now();
        Seconds(1.0);  // 31 pictures due, far faster than the encoder takes them
        // Wall-clock time, not simulated time: waiting for the encoder would cost 31 * 40 = 1240
        // ms and break this limit.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(800));
        EXPECT_GT(recorder->DroppedPictures(), 0);
        // Each due picture is either committed or dropped, with none lost uncounted.
        EXPECT_EQ(camera.PicturesCommitted() + recorder->DroppedPictures(), 31);
    }
    recorder->Dispose();
    ASSERT_TRUE(FramesUntil([&] { return !completed.empty(); }));
    // Read after the completion, when the total is final and must match the logged one.
    const int dropped = static_cast<int>(recorder->DroppedPictures());
    EXPECT_TRUE(log.Contains(Str("Recorder: the encoder fell behind: dropped ", dropped, " pictures and 0 sample frames")));
    EXPECT_LT(fake.pictures.load(), 30);
}

TEST_F(MP4RecorderTest, FailuresReachTheMainThreadAndNoCompletionFollows) {
    struct Case {
        const char* name;
        std::string openError;
        int failAtPicture;
    };
    // SetUp runs once for both cases, so the picture count carries over: a case that fails at
    // picture N needs the count to be no higher than N when it starts.
    for (const Case& c : {Case{"open", "cannot create out.mp4", -1}, Case{"write", "", 3}}) {
        SCOPED_TRACE(c.name);
        FakeEncoder::openError = c.openError;
        FakeEncoder::failAtPicture = c.failAtPicture;
        // Cleared before the new recorder is made, or the previous case's message would end the
        // wait at once.
        failure.clear();
        completed.clear();
        MP4Recorder::SetDeterministic(false);
        auto recorder = Make();
        RealtimeClock clock;
        CameraInput camera(*recorder, clock, {});
        ASSERT_TRUE(FramesUntil([&] { return !failure.empty(); }));
        EXPECT_EQ(failure, c.openError.empty() ? "disk full" : c.openError);
        EXPECT_EQ(callbackThread, std::this_thread::get_id());
        EXPECT_TRUE(recorder->Failed());
        recorder->Dispose();
        // Gives a wrongly queued completion frames in which to arrive before its absence is
        // checked.
        Frames(3);
        EXPECT_TRUE(completed.empty());
    }
}

TEST_F(MP4RecorderTest, WithoutAnEncoderTheRecordingFails) {
    MP4Recorder::SetEncoderFactory(nullptr);
    auto recorder = Make();
    // No input is attached and nothing is disposed: the missing factory alone must raise the
    // failure.
    ASSERT_TRUE(FramesUntil([&] { return !failure.empty(); }));
    EXPECT_EQ(failure, "no video encoder in this build");
}

}  // namespace
}  // namespace Rv
