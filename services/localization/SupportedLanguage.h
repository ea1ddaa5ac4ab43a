#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Tenvar {

/// Languages the app ships texts for. The name is the code used in file names.
enum class SupportedLanguage : int32_t { none = 0, en = 1, zh = 2, es = 3, pt = 4, pl = 5 };

std::string_view EnumName(SupportedLanguage language) noexcept;

/// True for the values that name a language (not `none`, not out of range).
[[nodiscard]] bool IsKnownLanguage(SupportedLanguage language) noexcept;

/// The language with this code ("en", "zh", ...), or nullopt.
[[nodiscard]] std::optional<SupportedLanguage> LanguageFromCode(std::string_view code) noexcept;

}  // namespace Tenvar
