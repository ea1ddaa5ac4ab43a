#pragma once
// The language file: a list of key / value pairs.
#include <string>
#include <string_view>
#include <vector>

#include "services/localization/SubtitlesData.h"

namespace Tenvar {

struct LocalizationItem {
    std::string key;
    std::string value;
};

struct LocalizationData {
    std::vector<LocalizationItem> items;
};

/// The key `LocalizationManager::Get` looks up when asked for upper case: ASCII letters upper-cased
/// (keys are ASCII; label types and catalogue fields name them in any case).
[[nodiscard]] std::string LookupKey(std::string_view key);
/// The same into a kept buffer, for lookups made every frame.
void AssignLookupKey(std::string_view key, std::string& out);

/// Parses a language file; throws std::exception (nlohmann or Json::JsonFieldError) when the text is
/// not of that shape. A missing `items` reads as an empty list.
[[nodiscard]] LocalizationData ParseLocalizationData(std::string_view text);

/// Parses a subtitle file; throws like ParseLocalizationData. A missing `items` reads as empty.
[[nodiscard]] SubtitlesData ParseSubtitlesData(std::string_view text);

}  // namespace Tenvar
