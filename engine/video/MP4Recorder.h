#pragma once
// The screen video recorder: the app's pictures and sound into an MP4 file. The main thread only
// copies a picture into a pooled buffer and the mixed samples into a ring; a worker thread encodes
// through an IMediaEncoder. When the worker falls behind, a picture finds no free buffer and is
// dropped (counted and logged at the end), samples that find the ring full likewise: the frame
// never waits and memory never grows. In deterministic mode (headless and fixed-step runs) the
// main thread waits instead, so a scripted recording is the same file every run.
//
// The completion (or a failure) is delivered on the main thread, at the start of a frame after the
// worker has finished, as an ordinary callback.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Rv {

struct RecorderSettings {
    int width = 0;   ///< video pixels; even
    int height = 0;  ///< video pixels; even
    int frameRate = 30;
    int sampleRate = 48000;
    int channelCount = 2;
    int bitRate = 0;
    int keyFrameInterval = 3;  ///< seconds between key frames
    std::string path;          ///< the file written
};

/// One picture to encode: RGBA rows of any size (the encoder scales it to the video size), the
/// bottom row first as the framebuffer and textures keep them.
struct RecorderPicture {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    int64_t index = 0;  ///< frame number on the recording clock: its time is index / frameRate
};

/// Writes the file; called on the recorder's worker thread only. Each call answers an error text,
/// empty when it went well.
class IMediaEncoder {
public:
    virtual ~IMediaEncoder() = default;
    virtual std::string Open(const RecorderSettings& settings) = 0;
    virtual std::string WritePicture(const RecorderPicture& picture) = 0;
    /// Interleaved float samples of the settings' channel count, following the previous ones.
    virtual std::string WriteSamples(std::span<const float> interleaved) = 0;
    /// Flushes the streams and closes the file.
    virtual std::string Finish() = 0;
};

class MP4Recorder {
public:
    using Completion = std::function<void(const std::string& path)>;
    using Failure = std::function<void(const std::string& error)>;
    using EncoderFactory = std::unique_ptr<IMediaEncoder> (*)();

    static constexpr int kPictureBuffers = 4;
    static constexpr int kAudioRingSeconds = 2;

    /// The encoder every new recorder uses; none: recorders fail with "no video encoder".
    static void SetEncoderFactory(EncoderFactory factory) noexcept;
    [[nodiscard]] static EncoderFactory GetEncoderFactory() noexcept;
    /// Wait rather than drop, and finish the file inside Dispose (for reproducible runs).
    static void SetDeterministic(bool deterministic) noexcept;
    [[nodiscard]] static bool Deterministic() noexcept;

    /// Starts the worker, which opens the file. `onComplete` receives the path once the file is
    /// finished; `onFailure` the error when opening or writing fails (then no completion comes).
    MP4Recorder(int width, int height, int frameRate, int sampleRate, int channelCount, Completion onComplete,
                int bitRate, int keyFrameInterval, std::string path, Failure onFailure = {});
    /// Disposes (finishes the file) if that has not happened yet.
    ~MP4Recorder();
    MP4Recorder(const MP4Recorder&) = delete;
    MP4Recorder& operator=(const MP4Recorder&) = delete;

    [[nodiscard]] const RecorderSettings& Settings() const noexcept;

    /// Sizes every picture buffer for pictures of `width` x `height`, so recording allocates
    /// nothing later.
    void Reserve(int width, int height);
    /// A free buffer holding `width` x `height` pixels, or nullptr: the picture is dropped.
    [[nodiscard]] RecorderPicture* AcquirePicture(int width, int height);
    /// Queues a filled buffer from AcquirePicture for the picture due at `index`.
    void CommitPicture(RecorderPicture& picture, int64_t index);
    /// Queues interleaved samples (copied).
    void CommitSamples(std::span<const float> interleaved);
    /// Queues `frames` sample frames of silence.
    void CommitSilence(int64_t frames);

    /// Ends the recording: the worker writes what is queued and finishes the file. Idempotent.
    void Dispose();
    [[nodiscard]] bool Disposed() const noexcept;

    [[nodiscard]] int64_t DroppedPictures() const noexcept;
    [[nodiscard]] int64_t DroppedSampleFrames() const noexcept;
    [[nodiscard]] bool Failed() const noexcept;

    struct Shared;

private:
    std::shared_ptr<Shared> _shared;
};

/// The recording's clock: unscaled seconds since it was made, so it runs while the game is paused
/// (and keeps the headless run's fixed steps).
class RealtimeClock {
public:
    RealtimeClock() noexcept;
    [[nodiscard]] double Timestamp() const noexcept;

private:
    double _start;
};

class Camera;

/// Puts the screen into the recorder once per video frame due on the clock, after the frame is
/// drawn. The cameras are those the picture is made of; the drawing backend reads the finished
/// framebuffer, where they are all composed (a camera left out is one whose objects are hidden).
class CameraInput {
public:
    CameraInput(MP4Recorder& recorder, const RealtimeClock& clock, std::vector<Camera*> cameras);
    ~CameraInput();
    CameraInput(const CameraInput&) = delete;
    CameraInput& operator=(const CameraInput&) = delete;

    [[nodiscard]] const std::vector<Camera*>& Cameras() const noexcept { return _cameras; }
    [[nodiscard]] int64_t PicturesCommitted() const noexcept { return _committed; }
    /// Called after the frame is drawn (the frame loop's end-of-frame phase).
    void OnEndOfFrame();

private:
    MP4Recorder* _recorder;
    const RealtimeClock* _clock;
    std::vector<Camera*> _cameras;
    int64_t _nextIndex = 0;
    int64_t _committed = 0;
};

class AudioListener;

/// Feeds the recorder what the listener hears: the software mixer's output, from the first block
/// mixed after it was made. Without a mixer it feeds silence on the clock, so the file still has
/// its sound track.
class AudioInput {
public:
    AudioInput(MP4Recorder& recorder, const RealtimeClock& clock, AudioListener* listener);
    ~AudioInput();
    AudioInput(const AudioInput&) = delete;
    AudioInput& operator=(const AudioInput&) = delete;

    void OnEndOfFrame();

    struct State;

private:
    std::unique_ptr<State> _state;
};

}  // namespace Rv
