#pragma once
// The deterministic video backend: no decoding. Time advances with the frame's unscaled time while
// playing; opening and seeking complete at the first Advance of a later frame, as a real decoder's
// answers arrive a frame or more after the request. A decoding backend is this clock with
// pictures: it derives and fills in the hooks, so both answer alike on the same frames.
#include <cstdint>

#include "engine/video/IVideoBackend.h"
#include "engine/video/VideoClip.h"

namespace Rv {

class HeadlessVideoBackend : public IVideoBackend {
public:
    void Open(std::shared_ptr<const VideoClip> clip, std::string error) override;
    void Close() noexcept override;
    void Play() noexcept override;
    void Pause() noexcept override;
    void Seek(double seconds) noexcept override;
    void Advance(double unscaledDelta, bool looping, std::vector<VideoNotice>& notices) override;
    void Present(RenderTexture* target) override;

    [[nodiscard]] bool IsPrepared() const noexcept override { return _prepared; }
    [[nodiscard]] bool IsPlaying() const noexcept override { return _playing; }
    [[nodiscard]] bool IsPaused() const noexcept override { return _paused; }
    [[nodiscard]] bool IsSeeking() const noexcept override { return _seekFrame >= 0; }
    [[nodiscard]] double Time() const noexcept override { return _time; }
    [[nodiscard]] const std::string& LastError() const noexcept override { return _error; }

protected:
    // What a decoder adds. Each answers false, with `SetError`, when the clip cannot go on; the
    // clock then reports Error and stops.
    /// The open request's answer is due: get the clip's first picture ready.
    [[nodiscard]] virtual bool OnPrepare() { return true; }
    /// The clock moved without a jump (playing): show the picture due at `seconds`.
    [[nodiscard]] virtual bool OnTimeReached(double seconds) { return (void)seconds, true; }
    /// The clock jumped (a seek completing, a loop): show the picture due at `seconds`.
    [[nodiscard]] virtual bool OnJumped(double seconds) { return (void)seconds, true; }
    /// The clip is closed or failed: let go of what was opened for it.
    virtual void OnRelease() noexcept {}
    /// A prepared clip is shown into `target`.
    virtual void OnPresent(RenderTexture& target) { (void)target; }

    [[nodiscard]] const VideoClip* Clip() const noexcept { return _clip.get(); }
    void SetError(std::string error) { _error = std::move(error); }

private:
    static constexpr int64_t kNone = -1;
    void Fail(std::vector<VideoNotice>& notices);

    std::shared_ptr<const VideoClip> _clip;
    std::string _error;
    int64_t _openFrame = kNone;  // engine frame of the pending open
    int64_t _seekFrame = kNone;  // engine frame of the pending seek
    bool _prepared = false;
    bool _playing = false;  // asked to play (also while still opening)
    bool _paused = false;
    bool _startPending = false;
    double _time = 0.0;
};

}  // namespace Rv
