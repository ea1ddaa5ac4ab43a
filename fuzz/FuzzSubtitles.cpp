// The subtitle file parser, as the localization manager calls it; times that parse are finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "services/localization/LocalizationData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const Tenvar::SubtitlesData subtitles =
            Tenvar::ParseSubtitlesData(std::string_view(reinterpret_cast<const char*>(data), size));
        for (const Tenvar::SubtitleItem& item : subtitles.items)
            if (!std::isfinite(item.start) || !std::isfinite(item.end)) std::abort();
    } catch (const std::exception&) {
    }
    return 0;
}
