/*
 * Maps languages to their codes and back and tests whether a value names one, relying on en to pl
 * being the unbroken run 1 to 5.
 */
#include "services/localization/SupportedLanguage.h"

namespace Tenvar {

std::string_view EnumName(SupportedLanguage language) noexcept {
    switch (language) {
        case SupportedLanguage::none:
            return "none";
        case SupportedLanguage::en:
            return "en";
        case SupportedLanguage::zh:
            return "zh";
        case SupportedLanguage::es:
            return "es";
        case SupportedLanguage::pt:
            return "pt";
        case SupportedLanguage::pl:
            return "pl";
    }
    // A cast value outside the enum, such as 7, ends here with an empty name.
    return {};
}

bool IsKnownLanguage(SupportedLanguage language) noexcept {
    const auto v = static_cast<int32_t>(language);
    return v >= static_cast<int32_t>(SupportedLanguage::en) &&
           v <= static_cast<int32_t>(SupportedLanguage::pl);
}

std::optional<SupportedLanguage> LanguageFromCode(std::string_view code) noexcept {
    // Starting at 1 leaves out none, so the text "none" gives nullopt; letter case counts, so "EN"
    // does too.
    for (int32_t v = 1; v <= 5; ++v) {
        const auto language = static_cast<SupportedLanguage>(v);
        if (EnumName(language) == code) return language;
    }
    return std::nullopt;
}

}  // namespace Tenvar
