// A video's sidecar metadata: a clip that parses has finite, non-negative sizes and a frame rate.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/video/VideoClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Rv::VideoClipResult r =
        Rv::ParseVideoClip("fuzz.mp4", std::string_view(reinterpret_cast<const char*>(data), size));
    if (!r) {
        if (r.reason.empty()) std::abort();
        return 0;
    }
    const Rv::VideoClip& clip = *r.clip;
    if (!std::isfinite(clip.Length()) || clip.Length() < 0 || clip.FrameCount() < 0 || !(clip.FrameRate() > 0) ||
        clip.Width() < 0 || clip.Height() < 0)
        std::abort();
    return 0;
}
