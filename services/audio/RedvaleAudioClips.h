#pragma once
// Names of the clips the app plays, and the clip list the app ships with. Every name here has a
// file "Audio/<name>.wav" in the content folder (made by scripts/make_audio.py).
#include <memory>
#include <span>
#include <string_view>

#include "services/audio/AudioClipConfig.h"

namespace Tenvar {

struct ShippedClip {
    std::string_view name;
    bool loop = false;
};

class RedvaleAudioClips {
public:
    static constexpr std::string_view Click = "Click";
    static constexpr std::string_view ViewShow = "ViewShow";
    static constexpr std::string_view ViewHide = "ViewHide";
    static constexpr std::string_view ViewScroll = "ViewScroll";
    static constexpr std::string_view ViewScrollTick = "ViewScrollTick";

    /// Every clip the audio manager can play by name, in list order, with its loop flag.
    [[nodiscard]] static std::span<const ShippedClip> ManagerClips() noexcept;
    /// Clips that scene objects play on their own sources (vehicles, music, landing hooks).
    [[nodiscard]] static std::span<const ShippedClip> SceneClips() noexcept;
    /// The audio manager's clip list, loaded from the content folder (a missing file leaves its
    /// entry without a clip, which plays as silence).
    [[nodiscard]] static std::shared_ptr<const AudioSystemConfig> MakeShippedConfig();
};

}  // namespace Tenvar
