#pragma once
// The deterministic video backend: no decoding. Time advances with the frame's unscaled time while
// playing; opening and seeking complete at the first Advance of a later frame, as a real decoder's
// answers arrive a frame or more after the request.
#include <cstdint>

#include "engine/video/IVideoBackend.h"
#include "engine/video/VideoClip.h"

namespace Rv {

class HeadlessVideoBackend final : public IVideoBackend {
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

private:
    static constexpr int64_t kNone = -1;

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
