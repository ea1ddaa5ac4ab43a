#pragma once
// `redvale validate --translations`: what a translator has left to do, language by language.
// English is the reference: a key it has and another language lacks is missing, as is a key the
// content or the app needs and a language lacks. Missing keys fail the check; the rest (texts
// left in English, keys nothing uses, placeholders that differ, texts too big for their label)
// is reported for the translator to judge.
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/ui/FontLibrary.h"

namespace Rv {
class TextStyleSheet;
}

namespace Redvale {

/// A label the app builds with a fixed box, and how its text is set, so a translation can be
/// measured in it with the app's own layout.
struct LabelBox {
    std::string where;  ///< "<scene>: <object path>"
    std::string key;    ///< the key it shows
    float width = 0.0f;
    float height = 0.0f;
    float fontSize = 36.0f;
    Rv::FontStyle fontStyle = Rv::FontStyle::Normal;
    bool wraps = true;     ///< lines break at the box's width
    bool richText = true;
    float lineSpacing = 1.0f;
    std::shared_ptr<const Rv::TextStyleSheet> styleSheet;  ///< null: the default sheet
};

struct LanguageReport {
    std::string language;  ///< "en", "es", ...
    std::string file;      ///< relative to the content folder
    std::string error;     ///< the file is missing or malformed; nothing else is filled then
    size_t keyCount = 0;
    std::vector<std::string> missing;         ///< "KEY (needed by ...)"
    std::vector<std::string> equalToEnglish;  ///< keys whose text is still the English one
    std::vector<std::string> placeholders;    ///< "KEY: en {0} {1}, here {0}"
    std::vector<std::string> overflows;       ///< "KEY in <where>: needs WxH, box WxH"
};

struct TranslationReport {
    std::vector<LanguageReport> languages;  ///< English first
    std::vector<std::string> unusedKeys;    ///< English keys no code or content looks up
    [[nodiscard]] size_t MissingCount() const;
};

/// The fixed-size labels the app's scenes and templates build, with the key each shows.
[[nodiscard]] std::vector<LabelBox> AppLabelBoxes();

/// Reads every language file under `contentDir`; `needed` is every key the app looks up by
/// name (with why), `labels` the fixed boxes texts are measured in.
[[nodiscard]] TranslationReport BuildTranslationReport(const std::filesystem::path& contentDir,
                                                       const std::map<std::string, std::string>& needed,
                                                       std::span<const LabelBox> labels);

/// True when the app's code builds `key` at run time from a prefix (a numbered or named family).
[[nodiscard]] bool IsBuiltKey(const std::string& key);

/// Prints the report; 0 when no language misses a key, 1 otherwise.
int PrintTranslationReport(const TranslationReport& report, std::ostream& out);

}  // namespace Redvale
