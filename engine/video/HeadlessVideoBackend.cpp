/*
 * Runs a video clock that plays, seeks and loops without decoding. Open, Play and Seek leave their
 * completion to Advance, which is called once a frame and appends the notices. Advance handles an
 * open first, then a seek, then playback, so time stands still on the frame that prepares the clip
 * or completes a seek. A hook that answers false ends in Fail, which clears the playing state and
 * appends Error.
 */
#include "engine/video/HeadlessVideoBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"

namespace Rv {

void HeadlessVideoBackend::Open(std::shared_ptr<const VideoClip> clip, std::string error) {
    Close();
    _clip = std::move(clip);
    _error = std::move(error);
    if (!_clip && _error.empty()) _error = "No video clip to open";
    _openFrame = Time::FrameCount();
}

void HeadlessVideoBackend::Close() noexcept {
    OnRelease();
    _clip.reset();
    _openFrame = kNone;
    _seekFrame = kNone;
    _prepared = false;
    _playing = false;
    _paused = false;
    _startPending = false;
    _time = 0.0;
}

void HeadlessVideoBackend::Play() noexcept {
    if (_playing) return;
    _playing = true;
    _paused = false;
    _startPending = true;
}

void HeadlessVideoBackend::Pause() noexcept {
    // With nothing opened, opening or asked to play there is nothing to pause. A pause during
    // opening leaves the open request alone, so Prepared still comes, but without Started.
    if (!_playing && _openFrame == kNone && !_prepared) return;
    _playing = false;
    _paused = true;
    _startPending = false;
}

void HeadlessVideoBackend::Seek(double seconds) noexcept {
    if (!_prepared || !_clip) return;
    _time = std::isfinite(seconds) ? std::clamp(seconds, 0.0, _clip->Length()) : 0.0;
    // A second seek before the first completes replaces it, so the two give one SeekCompleted.
    _seekFrame = Time::FrameCount();
}

void HeadlessVideoBackend::Fail(std::vector<VideoNotice>& notices) {
    OnRelease();
    _prepared = false;
    _playing = false;
    _startPending = false;
    _seekFrame = kNone;
    notices.push_back(VideoNotice::Error);
}

void HeadlessVideoBackend::Advance(double unscaledDelta, bool looping, std::vector<VideoNotice>& notices) {
    const int64_t frame = Time::FrameCount();
    if (_openFrame != kNone && frame > _openFrame) {
        _openFrame = kNone;
        if (!_clip || !OnPrepare()) {
            Fail(notices);
            return;
        }
        _prepared = true;
        notices.push_back(VideoNotice::Prepared);
        // The first frame is on screen now; time runs from the next frame on.
        if (_playing) {
            _startPending = false;
            notices.push_back(VideoNotice::Started);
        }
        return;
    }
    if (!_prepared) return;
    if (_seekFrame != kNone) {
        if (frame <= _seekFrame) return;  // the decoder holds the picture until the seek is done
        _seekFrame = kNone;
        if (!OnJumped(_time)) {
            Fail(notices);
            return;
        }
        notices.push_back(VideoNotice::SeekCompleted);
        return;
    }
    if (!_playing) return;
    if (_startPending) {
        _startPending = false;
        notices.push_back(VideoNotice::Started);
    }
    const double length = _clip->Length();
    _time += std::isfinite(unscaledDelta) ? std::max(0.0, unscaledDelta) : 0.0;
    if (_time < length) {
        if (!OnTimeReached(_time)) Fail(notices);
        return;
    }
    notices.push_back(VideoNotice::LoopPointReached);
    bool shown = true;
    // A zero-length clip cannot loop, as fmod by zero is NaN; it ends as if not looping.
    if (looping && length > 0.0) {
        // Keeps the overshoot so that loops do not drift: 4.9 s plus 0.3 s in a 5 s clip gives 5.2
        // and goes on at 0.2.
        _time = std::fmod(_time, length);
        shown = OnJumped(_time);
    } else {
        _time = length;
        _playing = false;
        shown = OnTimeReached(_time);
    }
    if (!shown) Fail(notices);
}

void HeadlessVideoBackend::Present(RenderTexture* target) {
    if (!target || !_prepared) return;
    ++target->renderCount;
    OnPresent(*target);
}

}  // namespace Rv
