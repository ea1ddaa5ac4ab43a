// The language file parser, as LocalizationManager calls it: any exception it throws is a
// std::exception, which the manager logs before falling back.
#include <cstdint>
#include <exception>
#include <string_view>

#include "services/localization/LocalizationData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        (void)Tenvar::ParseLocalizationData(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
    }
    return 0;
}
