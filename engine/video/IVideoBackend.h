#pragma once
// What a video player asks of the platform: open a clip, play, pause, seek, and one Advance per
// frame that reports what happened since. The headless backend keeps time by the clock; the
// desktop backend decodes frames behind the same calls.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Rv {

class RenderTexture;
class VideoClip;

enum class VideoNotice { Prepared, Started, SeekCompleted, LoopPointReached, Error };

class IVideoBackend {
public:
    virtual ~IVideoBackend() = default;

    /// Starts opening `clip`; Prepared (or, without a clip, Error with `error`) comes later.
    virtual void Open(std::shared_ptr<const VideoClip> clip, std::string error) = 0;
    /// Back to nothing opened: not prepared, not playing, no request pending.
    virtual void Close() noexcept = 0;
    /// Plays once prepared; opening is the caller's business.
    virtual void Play() noexcept = 0;
    virtual void Pause() noexcept = 0;
    /// Moves to `seconds` (clamped to the clip); the time reads the target at once, SeekCompleted
    /// comes later. Ignored while not prepared.
    virtual void Seek(double seconds) noexcept = 0;
    /// Advances the frame that is `unscaledDelta` seconds long and appends what happened.
    virtual void Advance(double unscaledDelta, bool looping, std::vector<VideoNotice>& notices) = 0;
    /// Shows the current frame in `target` (none: nowhere).
    virtual void Present(RenderTexture* target) = 0;

    [[nodiscard]] virtual bool IsPrepared() const noexcept = 0;
    [[nodiscard]] virtual bool IsPlaying() const noexcept = 0;
    [[nodiscard]] virtual bool IsPaused() const noexcept = 0;
    [[nodiscard]] virtual bool IsSeeking() const noexcept = 0;
    /// Seconds of video time.
    [[nodiscard]] virtual double Time() const noexcept = 0;
    /// The last error reported, for errorReceived.
    [[nodiscard]] virtual const std::string& LastError() const noexcept = 0;
};

}  // namespace Rv
