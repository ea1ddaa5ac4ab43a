#pragma once
// Decoded sound data: interleaved float samples in -1..1, shared read-only between sources.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Rv {

class AudioClip {
public:
    /// `samples` is interleaved; its size must be a multiple of `channels`.
    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    [[nodiscard]] int Frequency() const noexcept { return _frequency; }
    [[nodiscard]] int Channels() const noexcept { return _channels; }
    /// Length in sample frames (one frame holds a sample per channel).
    [[nodiscard]] int64_t Samples() const noexcept { return _frames; }
    /// Length in seconds.
    [[nodiscard]] float Length() const noexcept;
    [[nodiscard]] std::span<const float> Data() const noexcept { return _samples; }
    /// The sample of `channel` at `frame`; 0 outside the clip.
    [[nodiscard]] float Sample(int64_t frame, int channel) const noexcept {
        if (frame < 0 || frame >= _frames || channel < 0 || channel >= _channels) return 0.0f;
        return _samples[static_cast<size_t>(frame * _channels + channel)];
    }

private:
    std::string _name;
    int _frequency;
    int _channels;
    int64_t _frames;
    std::vector<float> _samples;
};

}  // namespace Rv
