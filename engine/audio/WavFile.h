#pragma once
// A small reader and writer for RIFF/WAVE files holding 16-bit PCM, mono or stereo.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Rv {

/// A decoded clip, or the reason there is none.
struct WavReadResult {
    std::shared_ptr<const AudioClip> clip;
    std::string error;
    [[nodiscard]] bool Ok() const noexcept { return clip != nullptr; }
};

class WavFile {
public:
    [[nodiscard]] static WavReadResult Decode(std::span<const uint8_t> bytes, std::string name);
    [[nodiscard]] static WavReadResult Load(const std::filesystem::path& path, std::string name);
    /// 16-bit PCM; samples outside -1..1 are clipped.
    [[nodiscard]] static std::vector<uint8_t> Encode(const AudioClip& clip);
    /// Writes through a temporary file and a rename, so a reader never sees half a file.
    [[nodiscard]] static bool Save(const AudioClip& clip, const std::filesystem::path& path);
};

}  // namespace Rv
