#pragma once
// A bus of the mixer: sources routed to it are scaled by its volume.
#include <cmath>
#include <string>

namespace Rv {

struct AudioMixerGroup {
    std::string name;
    float volume = 0.0f;  ///< dB; -80 and below is silence

    /// The group's volume as a factor.
    [[nodiscard]] float Gain() const noexcept {
        if (!std::isfinite(volume) || volume <= -80.0f) return 0.0f;
        return std::pow(10.0f, std::min(volume, 20.0f) / 20.0f);
    }
};

}  // namespace Rv
