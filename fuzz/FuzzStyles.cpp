// The style sheet parser, and the rich-text parser on the same bytes (texts come from the language
// files) with the parsed sheet or the built-in one.
#include <cstdint>
#include <string_view>

#include "engine/ui/RichText.h"
#include "services/styles/StyleSheetLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Tenvar::StyleSheetParse parsed = Tenvar::StyleSheetLoader::Parse(text);
    const auto fallback = Tenvar::StyleSheetLoader::Fallback();
    const Rv::TextStyleSheet* sheet = parsed.sheet ? &*parsed.sheet : fallback.get();
    (void)Rv::ParseRichText(text, sheet, Rv::CharStyle{});
    (void)Rv::ParseRichText(R"(<style="H1">a<style="Body">b</style></style>)", sheet, Rv::CharStyle{});
    return 0;
}
