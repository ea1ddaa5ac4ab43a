#pragma once
// A component that plays a video clip (or a file named by url) into a render texture. Requests
// are answered through its events on a later frame, as a real decoder answers: prepareCompleted
// after Prepare or Play, seekCompleted after setting the time or frame.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/video/IVideoBackend.h"
#include "engine/video/VideoClip.h"

namespace Rv {

class RenderTexture;

enum class VideoSource { VideoClip, Url };
std::string_view EnumName(VideoSource s) noexcept;

class VideoPlayer final : public Component {
public:
    using BackendFactory = std::unique_ptr<IVideoBackend> (*)();

    VideoPlayer();
    ~VideoPlayer() override;

    bool playOnAwake = true;
    bool isLooping = false;
    std::shared_ptr<RenderTexture> targetTexture;  ///< where frames go; none: nowhere

    [[nodiscard]] VideoSource Source() const noexcept { return _source; }
    [[nodiscard]] const std::shared_ptr<const VideoClip>& Clip() const noexcept { return _clip; }
    /// A new clip stops the old one and drops its pending requests. Also selects the clip source.
    void SetClip(std::shared_ptr<const VideoClip> clip);
    [[nodiscard]] const std::string& Url() const noexcept { return _url; }
    /// A local video file with its sidecar metadata. Also selects the url source.
    void SetUrl(std::string url);

    /// Opens the source; prepareCompleted (or errorReceived) follows on a later frame.
    void Prepare();
    /// Prepares first when needed, then plays; without a source it does nothing.
    void Play();
    void Pause() noexcept;
    /// Stops, goes back to the start and lets the source go (a later Play prepares again).
    void Stop() noexcept;
    /// Pauses and moves one frame on.
    void StepForward() noexcept;

    /// Seconds of video time (0 before preparing).
    [[nodiscard]] double Time() const noexcept;
    /// Seeks; seekCompleted follows. Ignored while not prepared.
    void SetTime(double seconds) noexcept;
    /// The frame on screen, 0 .. FrameCount() - 1 (0 before preparing).
    [[nodiscard]] int64_t Frame() const noexcept;
    /// Seeks to the start of `frame`, clamped to the clip's frames. Ignored while not prepared.
    void SetFrame(int64_t frame) noexcept;
    /// From the opened or assigned clip's metadata; 0 without one.
    [[nodiscard]] uint64_t FrameCount() const noexcept;
    [[nodiscard]] double Length() const noexcept;
    [[nodiscard]] double FrameRate() const noexcept;

    /// Asked to play and not paused (also while still preparing).
    [[nodiscard]] bool IsPlaying() const noexcept { return _backend->IsPlaying(); }
    [[nodiscard]] bool IsPaused() const noexcept { return _backend->IsPaused(); }
    [[nodiscard]] bool IsPrepared() const noexcept { return _backend->IsPrepared(); }
    /// Frames put into the target since the clip was prepared.
    [[nodiscard]] int64_t PresentedFrames() const noexcept { return _presentedFrames; }

    Event<VideoPlayer&> prepareCompleted;
    Event<VideoPlayer&> seekCompleted;
    /// The end of the clip was reached (looping or not).
    Event<VideoPlayer&> loopPointReached;
    Event<VideoPlayer&> started;
    Event<VideoPlayer&, const std::string&> errorReceived;

    /// Which backend new players use (headless unless a platform sets its own).
    static void SetBackendFactory(BackendFactory factory) noexcept;
    /// The factory new players use now, to set back after a run that chose its own.
    [[nodiscard]] static BackendFactory GetBackendFactory() noexcept;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class VideoSystem;
    /// Once per frame, from the video system.
    void Tick(double unscaledDelta);
    [[nodiscard]] const VideoClip* Current() const noexcept;

    std::unique_ptr<IVideoBackend> _backend;
    VideoSource _source = VideoSource::VideoClip;
    std::shared_ptr<const VideoClip> _clip;
    std::string _url;
    std::shared_ptr<const VideoClip> _opened;  // what the backend has open, from either source
    bool _open = false;
    int64_t _presentedFrames = 0;
    std::vector<VideoNotice> _notices;
};

}  // namespace Rv
