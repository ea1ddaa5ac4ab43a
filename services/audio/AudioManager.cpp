/*
 * Builds pools of audio sources and plays clips on them. AudioManager calls Create once for each
 * of its two pools, then Play for each request. The pools are passed in, so these functions keep
 * no state of their own; a source counts as free when it is not playing, and no list of free ones
 * has to be kept.
 */
#include "services/audio/AudioManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace Tenvar {

std::string_view EnumName(AudioSourceType t) noexcept {
    switch (t) {
        case AudioSourceType::s2d:
            return "s2d";
        case AudioSourceType::s3d:
            return "s3d";
    }
    return {};
}

namespace AudioPools {

// Appends to the pool, so a second call with the same pool adds sources instead of replacing them.
void Create(std::vector<Rv::Ref<Rv::AudioSource>>& pool, Rv::Transform& parent, int count,
            std::string_view name, bool positional, Rv::AudioMixer* mixer, std::string_view groupName) {
    std::shared_ptr<Rv::AudioMixerGroup> group;
    if (mixer) {
        const auto groups = mixer->FindMatchingGroups(groupName);
        if (!groups.empty()) group = groups.front();
    }
    // A count of zero needs no routing, so it gives no warning.
    if (!group && count > 0)
        Rv::Debug::LogWarning(
            Rv::Str("[Audio] no mixer group \"", groupName, "\"; ", name, " play straight to the output"));
    for (int i = 0; i < count; ++i) {
        Rv::GameObject& object = Rv::GameObject::Create(std::string(name), &parent);
        Rv::AudioSource* source = object.AddComponent<Rv::AudioSource>([&](Rv::AudioSource& s) {
            s.playOnAwake = false;
            s.spatialBlend = positional ? 1.0f : 0.0f;
            s.dopplerLevel = 0.0f;
            if (positional) {
                s.rolloffMode = Rv::AudioRolloffMode::Logarithmic;
                s.minDistance = 0.0f;
                s.maxDistance = 20.0f;
            }
            s.outputAudioMixerGroup = group;
        });
        pool.emplace_back(source);
    }
}

// Takes the first free source in pool order. With four sources and the first two playing, the
// third is used; with all four playing, the request is dropped and no running sound is cut off.
Rv::AudioSourceHandle Play(const std::vector<Rv::Ref<Rv::AudioSource>>& pool,
                           const AudioClipConfig& clipConfig, float volume, bool ignoreListenerPause) {
    if (Rv::AudioListener::Pause() && !ignoreListenerPause) return {};
    if (!clipConfig.clip) return {};
    for (const auto& ref : pool) {
        Rv::AudioSource* s = ref.Get();
        // A source destroyed since the pool was built reads as null and is passed over.
        if (!s || s->IsPlaying()) continue;
        // Claiming first makes every older handle to this source stale before it is reused.
        Rv::AudioSourceHandle handle = Rv::AudioSourceHandle::Claim(*s);
        s->ignoreListenerPause = ignoreListenerPause;
        s->clip = clipConfig.clip;
        // A reused source keeps its former settings, so loop, volume and pitch are set on each
        // play; otherwise a click could inherit the loop of an earlier scroll sound.
        s->loop = clipConfig.loop;
        s->volume = volume;
        s->pitch = 1.0f;
        s->Play();
        return handle;
    }
    return {};
}

// Clips are compared by pointer, not by name: two entries sharing one clip object count as the
// same sound.
bool IsClipSounding(const std::vector<Rv::Ref<Rv::AudioSource>>& pool,
                    const std::shared_ptr<const Rv::AudioClip>& clip) noexcept {
    // Only while it really plays (a source frozen by the global pause still counts): a clip that
    // has ended must be playable again, or a view's second show would stay silent.
    for (const auto& ref : pool)
        if (const Rv::AudioSource* s = ref.Get(); s && s->clip == clip && s->IsPlaying()) return true;
    return false;
}

}  // namespace AudioPools
}  // namespace Tenvar
