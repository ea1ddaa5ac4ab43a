#pragma once
// The audio manager's clip list: clips by name, with how they play.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Tenvar {

enum class AudioSourceType : int32_t { s2d = 0, s3d = 1 };

std::string_view EnumName(AudioSourceType t) noexcept;

struct AudioClipConfig {
    std::string name;  ///< the lookup key
    std::shared_ptr<const Rv::AudioClip> clip;
    AudioSourceType sourceType = AudioSourceType::s2d;  ///< recorded, not consulted when playing
    bool loop = false;
};

/// Scene data, shared read-only.
struct AudioSystemConfig {
    std::vector<AudioClipConfig> clips;

    /// The first entry named `name` (exact comparison), or nullptr.
    [[nodiscard]] const AudioClipConfig* Find(std::string_view name) const noexcept {
        for (const AudioClipConfig& c : clips)
            if (c.name == name) return &c;
        return nullptr;
    }
};

}  // namespace Tenvar
