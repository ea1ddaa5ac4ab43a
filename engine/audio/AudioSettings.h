#pragma once
// What the engine's audio output looks like; the recorder sizes its audio track from this.
#include <cstdint>
#include <string_view>

namespace Rv {

enum class AudioSpeakerMode : uint8_t { Mono = 1, Stereo = 2 };

std::string_view EnumName(AudioSpeakerMode m) noexcept;

class AudioSettings {
public:
    static constexpr int kOutputSampleRate = 48000;

    [[nodiscard]] static int OutputSampleRate() noexcept { return kOutputSampleRate; }
    [[nodiscard]] static AudioSpeakerMode SpeakerMode() noexcept { return AudioSpeakerMode::Stereo; }
    /// Channels of the output for `mode`.
    [[nodiscard]] static int SpeakerModeChannels(AudioSpeakerMode mode = SpeakerMode()) noexcept {
        return static_cast<int>(mode);
    }
};

}  // namespace Rv
