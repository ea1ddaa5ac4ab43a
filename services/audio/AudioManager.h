#pragma once
// Short sounds played by name on a small fixed pool of sources. Many requests at once degrade to
// silence rather than to new sources: a full pool, an unknown name or a paused level all answer
// with an empty handle, which callers treat as silence.
#include <memory>
#include <string_view>
#include <vector>

#include "core/singletons/BehaviourSingleton.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "services/audio/AudioClipConfig.h"

namespace Tenvar {

namespace AudioPools {
/// Creates `count` child objects named `name` under `parent`, each with one idle source routed to
/// the first group of `mixer` named `groupName` (to the output when there is none).
void Create(std::vector<Rv::Ref<Rv::AudioSource>>& pool, Rv::Transform& parent, int count,
            std::string_view name, bool positional, Rv::AudioMixer* mixer, std::string_view groupName);
/// Plays `clipConfig` on the first idle source of `pool`; empty when paused, clipless or full.
Rv::AudioSourceHandle Play(const std::vector<Rv::Ref<Rv::AudioSource>>& pool,
                           const AudioClipConfig& clipConfig, float volume, bool ignoreListenerPause);
/// True when a source of `pool` has `clip` assigned, sounding or not.
[[nodiscard]] bool IsClipSounding(const std::vector<Rv::Ref<Rv::AudioSource>>& pool,
                                   const std::shared_ptr<const Rv::AudioClip>& clip) noexcept;
}  // namespace AudioPools

template <class T>
class AudioManager : public Commons::BehaviourSingleton<T> {
public:
    std::shared_ptr<const AudioSystemConfig> _config;  ///< scene data
    Rv::AudioMixer* _audioMixer = nullptr;  ///< the engine's mixer (outlives scenes); none: the current one
    int _2dSources = 4;
    int _3dSources = 8;
    bool autoExpand = false;                 ///< read by nothing
    Rv::Ref<Rv::AudioSource> audioSource2D;  ///< read by nothing
    std::vector<Rv::Ref<Rv::AudioSource>> _2dSourcePool;
    std::vector<Rv::Ref<Rv::AudioSource>> _3dSourcePool;

    /// Builds the two pools; later calls do nothing (the pools are made once).
    virtual void Initialize() {
        if (_initialized) return;
        _initialized = true;
        Rv::AudioMixer* mixer = _audioMixer ? _audioMixer : Rv::AudioMixer::Current();
        AudioPools::Create(_3dSourcePool, this->GetTransform(), _3dSources, "3dSource", true, mixer,
                           "Enviro");
        AudioPools::Create(_2dSourcePool, this->GetTransform(), _2dSources, "2dSources", false, mixer, "UI");
    }

    /// Plays the clip named `name` (first match); empty when `ignoreWhenIsPlaying` and a pooled
    /// source still has that clip assigned.
    Rv::AudioSourceHandle PlaySound2D(std::string_view name, float volume = 1.0f,
                                      bool ignoreWhenIsPlaying = false, bool ignoreListenerPause = false) {
        const AudioClipConfig* found = _config ? _config->Find(name) : nullptr;
        if (!found) return {};
        if (ignoreWhenIsPlaying && found->clip && AudioPools::IsClipSounding(_2dSourcePool, found->clip))
            return {};
        return PlaySound2D(*found, volume, ignoreListenerPause);
    }

    Rv::AudioSourceHandle PlaySound2D(const AudioClipConfig& clipConfig, float volume,
                                      bool ignoreListenerPause) {
        return AudioPools::Play(_2dSourcePool, clipConfig, volume, ignoreListenerPause);
    }

protected:
    void Awake() override {
        Commons::BehaviourSingleton<T>::Awake();
        if (this->IsRejectedDuplicate()) return;
        Initialize();
    }

private:
    bool _initialized = false;
};

}  // namespace Tenvar
