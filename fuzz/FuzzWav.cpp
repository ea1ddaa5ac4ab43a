// The WAV decoder: a clip that decodes holds whole frames of samples in -1..1.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/audio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Rv::WavReadResult r = Rv::WavFile::Decode(std::span(data, size), "fuzz");
    if (!r.Ok()) {
        if (r.error.empty()) std::abort();
        return 0;
    }
    const auto samples = r.clip->Data();
    if (r.clip->Channels() < 1 || samples.size() % static_cast<size_t>(r.clip->Channels()) != 0) std::abort();
    for (const float s : samples)
        if (!(s >= -1.0f && s <= 1.0f)) std::abort();
    return 0;
}
