#pragma once
// The video backend that decodes: the same answers on the same frames as the headless backend,
// with the clip's pictures. The player's clock alone says which picture is due; each Advance
// decodes, synchronously, the frames the clock has reached, so runs stay deterministic.
#include <cstdint>
#include <memory>

#include "engine/video/IVideoBackend.h"
#include "engine/video/VideoClip.h"

namespace Rv {

class DecodingVideoBackend final : public IVideoBackend {
public:
    DecodingVideoBackend();
    ~DecodingVideoBackend() override;
    DecodingVideoBackend(const DecodingVideoBackend&) = delete;
    DecodingVideoBackend& operator=(const DecodingVideoBackend&) = delete;

    void Open(std::shared_ptr<const VideoClip> clip, std::string error) override;
    void Close() noexcept override;
    void Play() noexcept override;
    void Pause() noexcept override;
    void Seek(double seconds) noexcept override;
    void Advance(double unscaledDelta, bool looping, std::vector<VideoNotice>& notices) override;
    /// Copies the picture on screen into `target`'s CPU image when it changed since the last copy.
    void Present(RenderTexture* target) override;

    [[nodiscard]] bool IsPrepared() const noexcept override { return _prepared; }
    [[nodiscard]] bool IsPlaying() const noexcept override { return _playing; }
    [[nodiscard]] bool IsPaused() const noexcept override { return _paused; }
    [[nodiscard]] bool IsSeeking() const noexcept override { return _seekFrame >= 0; }
    [[nodiscard]] double Time() const noexcept override { return _time; }
    [[nodiscard]] const std::string& LastError() const noexcept override { return _error; }

    /// Pictures decoded and shown since the clip was opened (each one once).
    [[nodiscard]] int64_t ShownPictures() const noexcept { return _shownPictures; }
    /// Stream seconds of the picture on screen (-1 without one).
    [[nodiscard]] double PictureTime() const noexcept;

private:
    struct Decoder;
    static constexpr int64_t kNone = -1;

    /// Opens the decoder and decodes the first picture; false with `_error` set.
    bool OpenDecoder();
    /// Shows the last picture due at `seconds`; false with `_error` set on a decoding error.
    bool CatchUp(double seconds);
    /// Back to the first picture of the stream, then on to `seconds`.
    bool Rewind(double seconds);
    void Fail(std::vector<VideoNotice>& notices);

    std::shared_ptr<const VideoClip> _clip;
    std::unique_ptr<Decoder> _decoder;
    std::string _error;
    int64_t _openFrame = kNone;  // engine frame of the pending open
    int64_t _seekFrame = kNone;  // engine frame of the pending seek
    bool _prepared = false;
    bool _playing = false;  // asked to play (also while still opening)
    bool _paused = false;
    bool _startPending = false;
    double _time = 0.0;
    int64_t _shownPictures = 0;
    // What was copied out last: which picture, into which image (compared only, never followed).
    int64_t _presented = kNone;
    const RenderTexture* _presentedTo = nullptr;
    uint64_t _presentedVersion = 0;
};

/// The factory the desktop runner gives VideoPlayer::SetBackendFactory.
[[nodiscard]] std::unique_ptr<IVideoBackend> MakeDecodingVideoBackend();

}  // namespace Rv
