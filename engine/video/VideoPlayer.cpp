/*
 * Keeps the player's source and open state, and drives an IVideoBackend that does the playing.
 * Prepare opens the chosen source; Tick then advances the backend, presents into the target
 * texture and raises the events for the notices it collected. Seeks and steps need a prepared
 * backend, while length and frame counts come from the clip's metadata. VideoSystem calls Tick
 * between OnEnable and OnDisable.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/video/HeadlessVideoBackend.h"
#include "engine/video/VideoSystem.h"

namespace Rv {

namespace {
std::unique_ptr<IVideoBackend> MakeHeadless() { return std::make_unique<HeadlessVideoBackend>(); }
VideoPlayer::BackendFactory s_factory = &MakeHeadless;
}  // namespace

std::string_view EnumName(VideoSource s) noexcept {
    switch (s) {
        case VideoSource::VideoClip: return "VideoClip";
        case VideoSource::Url: return "Url";
    }
    return "";
}

// Null brings back the headless factory, so s_factory is never null and the constructor can call
// it unchecked.
void VideoPlayer::SetBackendFactory(BackendFactory factory) noexcept { s_factory = factory ? factory : &MakeHeadless; }

VideoPlayer::BackendFactory VideoPlayer::GetBackendFactory() noexcept { return s_factory; }

VideoPlayer::VideoPlayer() : _backend(s_factory()) {}
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetClip(std::shared_ptr<const VideoClip> clip) {
    // Assigning the clip already selected leaves playback running. The source is compared too,
    // because the same clip after a url is still a change.
    if (_source == VideoSource::VideoClip && clip == _clip) return;
    Stop();
    _source = VideoSource::VideoClip;
    _clip = std::move(clip);
}

void VideoPlayer::SetUrl(std::string url) {
    if (_source == VideoSource::Url && url == _url) return;
    Stop();
    _source = VideoSource::Url;
    _url = std::move(url);
}

void VideoPlayer::Prepare() {
    if (_open) return;
    if (_source == VideoSource::VideoClip) {
        if (!_clip) return;
        _opened = _clip;
        _backend->Open(_clip, {});
    } else {
        if (_url.empty()) return;
        VideoClipResult result = LoadVideoClip(_url);
        // Copied before the result is moved away below. A failed load leaves this null and hands
        // the reason to the backend, yet the player still counts as open, so that Tick runs and
        // can deliver the error.
        _opened = result.clip;
        _backend->Open(std::move(result.clip), std::move(result.reason));
    }
    _open = true;
    _presentedFrames = 0;
}

void VideoPlayer::Play() {
    Prepare();
    if (_open) _backend->Play();
}

void VideoPlayer::Pause() noexcept {
    if (_open) _backend->Pause();
}

void VideoPlayer::Stop() noexcept {
    _backend->Close();
    _opened.reset();
    _open = false;
    _presentedFrames = 0;
}

// On the last frame SetFrame clamps, so the step seeks to that same frame again.
void VideoPlayer::StepForward() noexcept {
    if (!IsPrepared()) return;
    _backend->Pause();
    SetFrame(Frame() + 1);
}

// What is open wins over what is assigned. A url has no metadata until Prepare loads it, so before
// that the result is null and the getters answer 0.
const VideoClip* VideoPlayer::Current() const noexcept {
    if (_opened) return _opened.get();
    return _source == VideoSource::VideoClip ? _clip.get() : nullptr;
}

double VideoPlayer::Time() const noexcept { return IsPrepared() ? _backend->Time() : 0.0; }

void VideoPlayer::SetTime(double seconds) noexcept {
    if (IsPrepared()) _backend->Seek(seconds);
}

int64_t VideoPlayer::Frame() const noexcept {
    const VideoClip* clip = Current();
    if (!IsPrepared() || !clip || clip->FrameCount() <= 0) return 0;
    // A hair over the exact product so that a time set from a frame reads back as that frame.
    const double exact = _backend->Time() * clip->FrameRate();
    const auto frame = static_cast<int64_t>(std::floor(exact + 1e-6));
    // The end time itself lies one past the last frame: 10 s at 30 frames per second gives 300,
    // clamped to 299 in a 300-frame clip.
    return std::clamp<int64_t>(frame, 0, clip->FrameCount() - 1);
}

void VideoPlayer::SetFrame(int64_t frame) noexcept {
    const VideoClip* clip = Current();
    if (!IsPrepared() || !clip || clip->FrameCount() <= 0) return;
    const int64_t f = std::clamp<int64_t>(frame, 0, clip->FrameCount() - 1);
    // Frame 45 at 30 frames per second seeks to 1.5 s.
    _backend->Seek(static_cast<double>(f) / clip->FrameRate());
}

uint64_t VideoPlayer::FrameCount() const noexcept {
    const VideoClip* clip = Current();
    return clip ? static_cast<uint64_t>(clip->FrameCount()) : 0;
}

double VideoPlayer::Length() const noexcept {
    const VideoClip* clip = Current();
    return clip ? clip->Length() : 0.0;
}

double VideoPlayer::FrameRate() const noexcept {
    const VideoClip* clip = Current();
    return clip ? clip->FrameRate() : 0.0;
}

void VideoPlayer::OnEnable() {
    VideoSystem::Get().Add(*this);
    if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
    // Looks the system up without VideoSystem::Get, which asserts a running engine and would
    // create a system just to remove from it.
    if (Runtime::Current())
        if (auto* system = Runtime::Current()->FindSystem<VideoSystem>()) system->Remove(*this);
}

void VideoPlayer::Tick(double unscaledDelta) {
    if (!_open) return;
    _notices.clear();
    _backend->Advance(unscaledDelta, isLooping, _notices);
    // Presenting comes before the events, so handlers find this tick's picture in the target. The
    // counter goes up once per presenting tick, even if the video frame has not changed.
    if (IsPrepared() && targetTexture) {
        _backend->Present(targetTexture.get());
        ++_presentedFrames;
    }
    // Handlers may stop, reassign or destroy this player; the notices were copied out first.
    const Ref<VideoPlayer> self(this);
    // A local copy, since a handler that destroys the player takes the member vector with it. The
    // reference is tested before each notice for the same reason.
    const std::vector<VideoNotice> notices = _notices;
    for (const VideoNotice n : notices) {
        if (!self) return;
        switch (n) {
            case VideoNotice::Prepared: prepareCompleted.Raise(*this); break;
            case VideoNotice::Started: started.Raise(*this); break;
            case VideoNotice::SeekCompleted: seekCompleted.Raise(*this); break;
            case VideoNotice::LoopPointReached: loopPointReached.Raise(*this); break;
            case VideoNotice::Error: {
                // Copied, and the open state cleared, before the event is raised: a handler may
                // call Play at once, and Prepare does nothing while _open is set.
                const std::string message = _backend->LastError();
                Debug::LogError(Str("[VideoPlayer] ", message));
                _open = false;
                _opened.reset();
                errorReceived.Raise(*this, message);
                break;
            }
        }
    }
}

}  // namespace Rv
