// PNG decoding as the window loads pictures: an image that decodes has a sane size and as many
// pixels as that size says. The system's PNG library is not instrumented; our reading of it is.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Rv::Texture2D texture;
    if (!texture.LoadImage(std::span(data, size))) return 0;
    if (texture.Width() <= 0 || texture.Height() <= 0 ||
        texture.GetPixels32().size() != static_cast<size_t>(texture.Width()) * static_cast<size_t>(texture.Height()))
        std::abort();
    return 0;
}
