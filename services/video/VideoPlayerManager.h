#pragma once
// The scene's video player: plays catalogue videos with their subtitles, keeps the device awake
// while a clip plays, and seeks in 10-second steps or to a slider position with one seek pending
// at a time.
#include <functional>
#include <memory>
#include <string_view>

#include "core/singletons/BehaviourSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Rv {
class Material;
class RenderTexture;
class VideoPlayer;
}  // namespace Rv

namespace Tenvar {

class SubtitlesController;

class VideoPlayerManager : public Commons::BehaviourSingleton<VideoPlayerManager> {
public:
    using Callback = std::function<void()>;
    static constexpr double kSeekStep = 10.0;  ///< seconds per Seek

    // Scene data.
    Rv::Ref<Rv::VideoPlayer> _player;
    std::shared_ptr<Rv::Material> _videoMaterial;  ///< shows the video image (read by the slideshow)
    std::shared_ptr<Rv::RenderTexture> _renderTexture;
    Rv::Ref<SubtitlesController> _subtitles;

    /// The registered manager's player and subtitles, or nullptr.
    [[nodiscard]] static Rv::VideoPlayer* Player() noexcept;
    [[nodiscard]] static SubtitlesController* Subtitles() noexcept;

    /// Content/Videos/<name>, else the current page's gallery video <page id>/<name>; plays it with
    /// its subtitles. Not found: the player is left without a clip and nothing plays.
    void PlayContentVideo(std::string_view name);
    void StopVideo();
    /// Toggles pause and play; true when it plays afterwards.
    bool PauseVideo();
    /// 10 s forward (dir 1) or back (dir -1), in whole seconds within the clip.
    void Seek(int dir, Callback completeCallback = nullptr);
    /// To a fraction 0..1 of the clip (the last frame at most).
    void SetNormalizedTime(float normalizedValue, Callback completeCallback = nullptr);

    /// Current frame / frame count; 0 without frames.
    [[nodiscard]] float NormalizedTime() const noexcept;
    /// Seconds of video time.
    [[nodiscard]] double Time() const noexcept;
    [[nodiscard]] bool IsPlaying() const noexcept;
    [[nodiscard]] bool IsWaitingForSeek() const noexcept { return _waitForSeek; }
    [[nodiscard]] const std::shared_ptr<Rv::Material>& VideoMaterial() const noexcept { return _videoMaterial; }
    /// Whether this manager holds the screen awake.
    [[nodiscard]] bool HoldsKeepAwake() const noexcept { return _keepAwake; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSeekCompleted();
    void ClearPendingSeek() noexcept;
    /// Never sleep while the player really plays; the system's setting otherwise.
    void SyncKeepAwake() noexcept;
    void GiveBackKeepAwake() noexcept;

    bool _waitForSeek = false;
    Callback _onSeekComplete;
    bool _keepAwake = false;
    Rv::ScopedConnection _seekConnection;
    Rv::ScopedConnection _loopConnection;
};

}  // namespace Tenvar
