#pragma once
// The video backend that decodes: the headless backend's clock, so the same answers on the same
// frames, with the clip's pictures. The player's clock alone says which picture is due; each Advance
// decodes, synchronously, the frames the clock has reached, so runs stay deterministic.
#include <cstdint>
#include <memory>

#include "engine/video/HeadlessVideoBackend.h"

namespace Rv {

class DecodingVideoBackend final : public HeadlessVideoBackend {
public:
    DecodingVideoBackend();
    ~DecodingVideoBackend() override;
    DecodingVideoBackend(const DecodingVideoBackend&) = delete;
    DecodingVideoBackend& operator=(const DecodingVideoBackend&) = delete;

    /// Pictures decoded and shown since the clip was opened (each one once).
    [[nodiscard]] int64_t ShownPictures() const noexcept { return _shownPictures; }
    /// Stream seconds of the picture on screen (-1 without one).
    [[nodiscard]] double PictureTime() const noexcept;

protected:
    /// Opens the decoder and decodes the first picture.
    bool OnPrepare() override;
    /// Shows the last picture due at `seconds`.
    bool OnTimeReached(double seconds) override;
    /// Back to the key picture before `seconds`, then on to it.
    bool OnJumped(double seconds) override;
    void OnRelease() noexcept override;
    /// Copies the picture on screen into the target's CPU image when it changed since the last copy.
    void OnPresent(RenderTexture& target) override;

private:
    struct Decoder;
    static constexpr int64_t kNone = -1;

    std::unique_ptr<Decoder> _decoder;
    int64_t _shownPictures = 0;
    // What was copied out last: which picture, into which image (compared only, never followed).
    int64_t _presented = kNone;
    const RenderTexture* _presentedTo = nullptr;
    uint64_t _presentedVersion = 0;
};

/// The factory the desktop runner gives VideoPlayer::SetBackendFactory.
[[nodiscard]] std::unique_ptr<IVideoBackend> MakeDecodingVideoBackend();

}  // namespace Rv
