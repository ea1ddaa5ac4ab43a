#pragma once
// Lookups for views that may run without the localization service (tools, tests, a failed start):
// the text in the app's language, else the key itself, so the screen shows what it asked for.
#include <string>
#include <string_view>

#include "services/localization/LocalizationLabelType.h"

namespace Tenvar {

/// The label in the current language; its name while no localization service runs.
[[nodiscard]] std::string Localized(LocalizationLabelType label);
/// The text of `key` (upper-cased when asked); the key itself while no localization service runs.
[[nodiscard]] std::string Localized(std::string_view key, bool convertToUpper);

}  // namespace Tenvar
