/*
 * Holds the playback state that the mixer advances: the calls here change only flags, positions
 * and the list of one-shots, and are heard at the next mix. Enabling a source enters it in
 * s_enabled, which AudioMixer::Mix walks; disabling it stops its voices and takes it out.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace Rv {

std::string_view EnumName(AudioRolloffMode m) noexcept {
    switch (m) {
        case AudioRolloffMode::Logarithmic:
            return "Logarithmic";
        case AudioRolloffMode::Linear:
            return "Linear";
    }
    return {};
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning(Str("Can not play a disabled audio source (", GetGameObject().Name(), ")"));
        return;
    }
    // Play also lifts a pause, which frees any frozen one-shots as well.
    _paused = false;
    _position = 0.0;
    _playing = clip != nullptr && clip->Samples() > 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning(Str("Can not play a disabled audio source (", GetGameObject().Name(), ")"));
        return;
    }
    if (!oneShotClip || oneShotClip->Samples() == 0) return;
    // A seventeenth one-shot drops the first in the list, which is the one started earliest.
    if (_oneShots.size() >= kMaxOneShots) _oneShots.erase(_oneShots.begin());  // the oldest gives way
    _oneShots.push_back({std::move(oneShotClip), 0.0, std::isfinite(volumeScale) ? volumeScale : 0.0f});
}

void AudioSource::Stop() noexcept {
    _playing = false;
    _paused = false;
    _position = 0.0;
    _oneShots.clear();
}

void AudioSource::Pause() noexcept {
    // One-shots added during a pause are kept and begin once it is lifted.
    _paused = true;
}

void AudioSource::UnPause() noexcept {
    _paused = false;
}

bool AudioSource::IsPlaying() const noexcept {
    return !_paused && (_playing || !_oneShots.empty());
}

float AudioSource::Time() const noexcept {
    if (!clip) return 0.0f;
    return static_cast<float>(_position / clip->Frequency());
}

void AudioSource::SetTime(float seconds) noexcept {
    if (!clip || !std::isfinite(seconds)) return;
    const double frames = static_cast<double>(clip->Samples());
    // Stops at the last frame, so seeking never lands past the end: 5 s into a two-second clip at
    // 48000 Hz gives frame 95999. The inner max keeps the bounds in order for an empty clip.
    _position =
        std::clamp(static_cast<double>(seconds) * clip->Frequency(), 0.0, std::max(0.0, frames - 1.0));
}

int64_t AudioSource::TimeSamples() const noexcept {
    return static_cast<int64_t>(_position);
}

void AudioSource::OnEnable() {
    std::erase_if(s_enabled, [](const Ref<AudioSource>& s) { return !s; });
    s_enabled.emplace_back(this);
    // Applies each time the source is enabled, not just the first.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    std::erase_if(s_enabled, [this](const Ref<AudioSource>& s) { return !s || s.Get() == this; });
}

AudioSourceHandle AudioSourceHandle::Claim(AudioSource& source) noexcept {
    AudioSourceHandle h;
    h._source = Ref<AudioSource>(&source);
    // Raising the source's count makes every earlier handle compare unequal and read as empty.
    h._generation = ++source._generation;
    return h;
}

}  // namespace Rv
