/*
 * Plays content videos by name and keeps subtitles, seeking and the screen's sleep setting in step
 * with the player. Awake wires the player's events, and seeks depend on that: a request sets
 * _waitForSeek, further ones are ignored, and the completion event clears it, restarts the lines
 * and runs the stored callback. _keepAwake records that this object asked the screen to stay on,
 * so the request is given back once, whether playback is stopped, paused, ended, disabled or
 * destroyed.
 */
#include "services/video/VideoPlayerManager.h"

#include <algorithm>
#include <cmath>

#include "core/app/AppManager.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "engine/video/VideoPlayer.h"
#include "services/content/ContentManager.h"
#include "services/video/SubtitlesController.h"

namespace Tenvar {

// Null when there is no instance or its player is gone, so callers test the result.
Rv::VideoPlayer* VideoPlayerManager::Player() noexcept {
    const VideoPlayerManager* m = Instance();
    return m ? m->_player.Get() : nullptr;
}

SubtitlesController* VideoPlayerManager::Subtitles() noexcept {
    const VideoPlayerManager* m = Instance();
    return m ? m->_subtitles.Get() : nullptr;
}

void VideoPlayerManager::Awake() {
    BehaviourSingleton::Awake();
    // A rejected duplicate must not subscribe or hand itself to the subtitles, or events would be
    // handled by two managers.
    if (IsRejectedDuplicate()) return;
    if (SubtitlesController* subtitles = _subtitles.Get()) subtitles->Initialize(*this);
    if (Rv::VideoPlayer* player = _player.Get()) {
        // A target already set on the player wins over this one.
        if (_renderTexture && !player->targetTexture) player->targetTexture = _renderTexture;
        _seekConnection = player->seekCompleted.Subscribe([this](Rv::VideoPlayer&) { OnSeekCompleted(); });
        // A loop jumps back to the start: the lines start over.
        _loopConnection = player->loopPointReached.Subscribe([this](Rv::VideoPlayer& p) {
            if (p.isLooping)
                if (SubtitlesController* subtitles = _subtitles.Get()) subtitles->OnSeek();
        });
    }
}

void VideoPlayerManager::OnDisable() { GiveBackKeepAwake(); }

void VideoPlayerManager::OnDestroy() {
    BehaviourSingleton::OnDestroy();
    // The handlers capture `this`, so they must not outlive the object.
    _seekConnection.Disconnect();
    _loopConnection.Disconnect();
    _onSeekComplete = nullptr;
    GiveBackKeepAwake();
}

void VideoPlayerManager::PlayContentVideo(std::string_view name) {
    Rv::VideoPlayer* player = _player.Get();
    if (!player) return;
    std::shared_ptr<const Rv::VideoClip> clip;
    if (const ContentManager* content = Engine::AppManager::Content()) {
        std::optional<VideoClipRef> found = content->GetVideo(name);
        // The gallery is the second choice, searched under the current page: page 3 and the name
        // "intro" give "3/intro".
        if (!found) found = content->GetVideoFromGallery(Rv::Str(content->CurrentPageID(), "/", name));
        if (found) {
            Rv::VideoClipResult loaded = Rv::LoadVideoClip(found->path);
            if (!loaded) Rv::Debug::LogError(loaded.reason);
            clip = std::move(loaded.clip);
        } else {
            Rv::Debug::LogError(Rv::Str("[Video] no video named ", name, " in the content"));
        }
    }
    // A new clip: a seek asked for on the old one will never be answered.
    ClearPendingSeek();
    if (SubtitlesController* subtitles = _subtitles.Get()) {
        if (clip) {
            // Done before Play, so the old video's lines are gone when the new time starts to run.
            subtitles->InitSubtitles(name);
        } else {
            // With an empty cache, Step returns at once and no line of the previous video can
            // appear.
            subtitles->subtitlesCache.clear();
            subtitles->currentSubtitleIndex = -1;
        }
    }
    // A failed lookup or load arrives here as a null clip, which takes the place of the previous
    // one.
    player->SetClip(std::move(clip));
    player->Play();
    SyncKeepAwake();
}

void VideoPlayerManager::StopVideo() {
    // Paused counts too: a paused clip would otherwise stay loaded and resume on the next toggle.
    if (Rv::VideoPlayer* player = _player.Get(); player && (player->IsPlaying() || player->IsPaused())) player->Stop();
    GiveBackKeepAwake();
    // A _waitForSeek left set would make later seeks return without doing anything.
    ClearPendingSeek();
}

// Toggles between pause and play. The result is the player's state after the toggle: true means it
// is playing now.
bool VideoPlayerManager::PauseVideo() {
    Rv::VideoPlayer* player = _player.Get();
    if (!player) return false;
    if (player->IsPlaying())
        player->Pause();
    else
        player->Play();
    SyncKeepAwake();
    _waitForSeek = false;
    return player->IsPlaying();
}

void VideoPlayerManager::Seek(int dir, Callback completeCallback) {
    Rv::VideoPlayer* player = _player.Get();
    // An ignored request also drops its callback, so a caller must not count on being called back.
    if (_waitForSeek || !player || !player->IsPrepared()) return;
    _waitForSeek = true;
    // `dir` gives the direction and the number of steps. The target is cut to whole seconds and
    // then held inside the clip: 12.7 becomes 12, and -4.2 becomes -4 and then 0.
    const double target = std::trunc(player->Time() + kSeekStep * dir);
    player->SetTime(std::clamp(target, 0.0, player->Length()));
    _onSeekComplete = std::move(completeCallback);
}

void VideoPlayerManager::SetNormalizedTime(float normalizedValue, Callback completeCallback) {
    Rv::VideoPlayer* player = _player.Get();
    if (_waitForSeek || !player || !player->IsPrepared()) return;
    _waitForSeek = true;
    // NaN and infinities go to the start, because clamp would let a NaN through to the integer
    // cast.
    const double value = std::isfinite(normalizedValue) ? std::clamp(static_cast<double>(normalizedValue), 0.0, 1.0) : 0.0;
    const auto frameCount = static_cast<int64_t>(player->FrameCount());
    // 1.0 would name the frame after the last one.
    const int64_t frame = std::clamp<int64_t>(static_cast<int64_t>(std::floor(static_cast<double>(frameCount) * value)),
                                              0, std::max<int64_t>(frameCount - 1, 0));
    player->SetFrame(frame);
    _onSeekComplete = std::move(completeCallback);
}

float VideoPlayerManager::NormalizedTime() const noexcept {
    const Rv::VideoPlayer* player = _player.Get();
    // Avoids a division by zero while the frame count is 0. On the last of 300 frames the result
    // is 299/300, just under 1.
    if (!player || player->FrameCount() == 0) return 0.0f;
    return static_cast<float>(static_cast<double>(player->Frame()) / static_cast<double>(player->FrameCount()));
}

double VideoPlayerManager::Time() const noexcept {
    const Rv::VideoPlayer* player = _player.Get();
    return player ? player->Time() : 0.0;
}

bool VideoPlayerManager::IsPlaying() const noexcept {
    const Rv::VideoPlayer* player = _player.Get();
    return player && player->IsPlaying();
}

void VideoPlayerManager::Update() {
    Rv::VideoPlayer* player = _player.Get();
    if (player && player->IsPlaying()) {
        const auto frameCount = static_cast<int64_t>(player->FrameCount());
        // So the last line goes away at the end of the video.
        if (frameCount > 0 && player->Frame() >= frameCount - 2)
            if (SubtitlesController* subtitles = _subtitles.Get()) subtitles->StopSubtitles();
    }
    // A clip that ended by itself lets the device sleep again.
    if (_keepAwake && !(player && player->IsPlaying())) GiveBackKeepAwake();
}

void VideoPlayerManager::OnSeekCompleted() {
    // Cleared before the callback runs, so the callback may itself start another seek.
    _waitForSeek = false;
    if (SubtitlesController* subtitles = _subtitles.Get()) subtitles->OnSeek();
    // Moved out first, so a seek started inside the callback can store a new one without it being
    // overwritten or destroying the one running.
    Callback callback = std::move(_onSeekComplete);
    _onSeekComplete = nullptr;
    if (callback) callback();
}

void VideoPlayerManager::ClearPendingSeek() noexcept {
    _waitForSeek = false;
    _onSeekComplete = nullptr;
}

// Follows the player's actual state after a command: if Play did not start anything, the screen is
// not kept on.
void VideoPlayerManager::SyncKeepAwake() noexcept {
    if (IsPlaying()) {
        Rv::Screen::SetSleepTimeout(Rv::Screen::NeverSleep);
        _keepAwake = true;
    } else {
        GiveBackKeepAwake();
    }
}

void VideoPlayerManager::GiveBackKeepAwake() noexcept {
    // Without a request of its own this changes nothing, so repeated calls do not overwrite a
    // sleep setting made elsewhere.
    if (!_keepAwake) return;
    Rv::Screen::SetSleepTimeout(Rv::Screen::SystemSetting);
    _keepAwake = false;
}

}  // namespace Tenvar
