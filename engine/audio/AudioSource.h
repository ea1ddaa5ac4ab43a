#pragma once
// A component that plays clips: one main voice (clip, loop, time) and any number of one-shots on
// top. The mixer advances and sums the voices of every enabled source each frame.
#include <cassert>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Rv {

class AudioMixer;

enum class AudioRolloffMode : uint8_t { Logarithmic, Linear };

std::string_view EnumName(AudioRolloffMode m) noexcept;

class AudioSource final : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;  ///< 0..1
    float pitch = 1.0f;   ///< playback speed; mixed within 0..3
    bool mute = false;    ///< silent, but time goes on
    bool playOnAwake = true;
    float spatialBlend = 0.0f;  ///< 0: heard the same everywhere, 1: fully positional
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float dopplerLevel = 1.0f;  ///< kept for scene data; the mixer applies no Doppler shift
    bool ignoreListenerPause = false;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;  ///< none: straight to the output

    /// Plays `clip` from the start (an inactive source warns and does nothing).
    void Play();
    /// Plays `oneShotClip` once over whatever else sounds; `clip` and `time` are not touched.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale = 1.0f);
    /// Stops the main voice and every one-shot; time goes back to 0.
    void Stop() noexcept;
    void Pause() noexcept;
    void UnPause() noexcept;

    /// Playing and not paused (the global listener pause does not change this).
    [[nodiscard]] bool IsPlaying() const noexcept;
    /// Position of the main voice in seconds, and in sample frames of its clip.
    [[nodiscard]] float Time() const noexcept;
    void SetTime(float seconds) noexcept;
    [[nodiscard]] int64_t TimeSamples() const noexcept;

    /// Bumped each time a pool hands the source out; see AudioSourceHandle.
    [[nodiscard]] uint32_t Generation() const noexcept { return _generation; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioMixer;
    friend class AudioSourceHandle;

    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;
        float volumeScale = 1.0f;
    };
    static constexpr size_t kMaxOneShots = 16;  // more at once would only be noise

    bool _playing = false;
    bool _paused = false;
    double _position = 0.0;  // in frames of the clip
    std::vector<OneShot> _oneShots;
    uint32_t _generation = 0;

    inline static std::vector<Ref<AudioSource>> s_enabled;  // what the mixer walks, in enable order
};

/// A source handed out by a pool, tied to that hand-out: once the pool gives the source to someone
/// else (or it is destroyed) the handle reads empty, so a stale holder's Stop() does nothing.
class AudioSourceHandle {
public:
    AudioSourceHandle() noexcept = default;
    /// Hands `source` out anew: earlier handles to it go stale.
    [[nodiscard]] static AudioSourceHandle Claim(AudioSource& source) noexcept;

    [[nodiscard]] AudioSource* Get() const noexcept {
        AudioSource* s = _source.Get();
        return (s && s->_generation == _generation) ? s : nullptr;
    }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    AudioSource* operator->() const noexcept {
        assert(Get() && "using an empty or stale audio source handle");
        return Get();
    }
    /// Stops the source while it is still this holder's; otherwise does nothing.
    void Stop() const noexcept {
        if (AudioSource* s = Get()) s->Stop();
    }
    [[nodiscard]] bool IsPlaying() const noexcept {
        const AudioSource* s = Get();
        return s && s->IsPlaying();
    }
    void Reset() noexcept {
        _source.Reset();
        _generation = 0;
    }
    friend bool operator==(const AudioSourceHandle& a, const AudioSourceHandle& b) noexcept {
        return a.Get() == b.Get();
    }

private:
    Ref<AudioSource> _source;
    uint32_t _generation = 0;
};

}  // namespace Rv
