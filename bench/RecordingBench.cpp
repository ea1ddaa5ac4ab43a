// The main thread's cost of a recording frame: the picture copied into a pooled buffer and the
// mixed sound into the ring, handed to the encoder's worker, beside the same frame without a
// recording. Reports the time per frame and the heap allocations per frame on the main thread
// (the target is none once recording has started) and the pictures the worker could not take.
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Runtime.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/platform/Application.h"
#include "engine/video/MP4Recorder.h"
#ifdef REDVALE_HAS_VIDEO_ENCODER
#include "engine/desktop/video/MP4Encoder.h"
#endif

namespace {

// Takes everything and writes nothing: what is left is the main thread's own share.
class DiscardingEncoder final : public Rv::IMediaEncoder {
public:
    std::string Open(const Rv::RecorderSettings&) override { return {}; }
    std::string WritePicture(const Rv::RecorderPicture&) override { return {}; }
    std::string WriteSamples(std::span<const float>) override { return {}; }
    std::string Finish() override { return {}; }
};

std::unique_ptr<Rv::IMediaEncoder> MakeDiscarding() { return std::make_unique<DiscardingEncoder>(); }

enum Mode : int64_t { NotRecording = 0, Discarding = 1, RealEncoder = 2 };

void BM_RecordingFrame(benchmark::State& state) {
    const auto mode = static_cast<Mode>(state.range(0));
    Rv::HeadlessPlatform platform;
    Rv::Runtime runtime(platform);
    Rv::AudioMixer mixer(runtime);
    Rv::Screen::SetResolution(540, 960);  // the window's size
    const auto dir = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-bench-rec");
    Rv::MP4Recorder::SetDeterministic(false);
#ifdef REDVALE_HAS_VIDEO_ENCODER
    Rv::MP4Recorder::SetEncoderFactory(mode == RealEncoder ? &Rv::MakeMP4Encoder : &MakeDiscarding);
#else
    if (mode == RealEncoder) {
        state.SkipWithError("no MP4 encoder in this build");
        return;
    }
    Rv::MP4Recorder::SetEncoderFactory(&MakeDiscarding);
#endif
    std::unique_ptr<Rv::MP4Recorder> recorder;
    std::unique_ptr<Rv::RealtimeClock> clock;
    std::unique_ptr<Rv::CameraInput> camera;
    std::unique_ptr<Rv::AudioInput> audio;
    if (mode != NotRecording) {
        recorder = std::make_unique<Rv::MP4Recorder>(270, 480, 30, 48000, 2, [](const std::string&) {}, 5909760, 3,
                                                     (dir / "bench.mp4").string());
        clock = std::make_unique<Rv::RealtimeClock>();
        camera = std::make_unique<Rv::CameraInput>(*recorder, *clock, std::vector<Rv::Camera*>{});
        audio = std::make_unique<Rv::AudioInput>(*recorder, *clock, nullptr);
    }
    runtime.RunFrames(10);  // the first pictures, the encoder opened
    if (mode != NotRecording && (recorder->Failed() || camera->PicturesCommitted() == 0)) {
        state.SkipWithError("the recording is not running");
        return;
    }
    const long before = RedvaleBench::AllocationCount();
    const int64_t droppedBefore = recorder ? recorder->DroppedPictures() : 0;
    long frames = 0;
    for (auto _ : state) {
        runtime.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(RedvaleBench::AllocationCount() - before) / static_cast<double>(frames));
    if (recorder)
        state.counters["dropped_pictures"] =
            benchmark::Counter(static_cast<double>(recorder->DroppedPictures() - droppedBefore));
    audio.reset();
    camera.reset();
    if (recorder) recorder->Dispose();
    recorder.reset();
    runtime.RunFrames(1);
    Rv::MP4Recorder::SetEncoderFactory(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_RecordingFrame)->ArgName("mode")->Arg(NotRecording)->Arg(Discarding)->Arg(RealEncoder)->Unit(benchmark::kMicrosecond);

}  // namespace
