#include "engine/audio/AudioClip.h"

#include <cassert>

namespace Rv {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : _name(std::move(name)),
      _frequency(frequency > 0 ? frequency : 1),
      _channels(channels > 0 ? channels : 1),
      _samples(std::move(samples)) {
    assert(frequency > 0 && channels > 0 && "a clip needs a rate and at least one channel");
    // A ragged tail (not a whole frame) is dropped rather than read past.
    _frames = static_cast<int64_t>(_samples.size()) / _channels;
    _samples.resize(static_cast<size_t>(_frames * _channels));
}

float AudioClip::Length() const noexcept {
    return static_cast<float>(static_cast<double>(_frames) / _frequency);
}

}  // namespace Rv
