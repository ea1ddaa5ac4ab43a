/*
 * Compares each language file with English and with the keys the app needs, and measures
 * translated texts in the app's fixed labels. BuildTranslationReport drives the work: it loads the
 * files one after another, English first because the later languages are checked against its
 * texts, and collects findings as ready-made strings. PrintTranslationReport then writes them out
 * and derives the exit code from the missing count alone. A file that can't be read or parsed
 * becomes an error in its language's entry, so the other languages are still reported.
 */
#include "app/validate/TranslationReport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>

#include "app/validate/CodeLabels.h"
#include "engine/core/Strings.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "services/localization/LocalizationData.h"
#include "services/localization/SupportedLanguage.h"

namespace Redvale {
namespace {

namespace fs = std::filesystem;

// Families of keys the code puts together at run time (a number or a name after the prefix);
// a new lookup built this way belongs here, or the report calls its keys unused.
constexpr std::array<std::string_view, 8> kBuiltKeyPrefixes = {
    "LANDING_FAILED", "LANDING_TIP_", "LANDING_SUCCESS_", "SKYREACH_FAILED_", "LANG_", "HINT", "IMG_DESC_", "ARStep"};
// Keys the code looks up by their literal name rather than through a label type or the catalogue.
constexpr std::array<std::string_view, 2> kLiteralKeys = {"SCENE_LOAD_FAILED", "CONTENT_LOAD_FAILED"};

// A box is allowed this much slack for rounding in the glyph advances.
constexpr float kTolerance = 0.5f;

// The "{0}", "{1}", ... a text fills in, sorted, each once per use.
std::vector<std::string> Placeholders(std::string_view text) {
    // The search resumes one character after each opening brace, not after the closing one, so
    // "{{0}" still yields "{0}". Braces around anything but digits, such as "{name}" or "{}", are
    // ignored.
    std::vector<std::string> found;
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        const std::string_view inside = text.substr(open + 1, close - open - 1);
        if (!inside.empty() && std::all_of(inside.begin(), inside.end(), [](char c) { return c >= '0' && c <= '9'; }))
            found.emplace_back(text.substr(open, close - open + 1));
    }
    // Sorting lets a translation reorder its placeholders: "{1} of {0}" matches "{0} of {1}".
    // Repeats are kept, so using "{0}" twice differs from using it once.
    std::sort(found.begin(), found.end());
    return found;
}

std::string Joined(const std::vector<std::string>& items) {
    // Gives the report a readable word when one side has no placeholders, as in "en {0}, here
    // none".
    if (items.empty()) return "none";
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : " ") + item;
    return out;
}

// A text a translator would change: it has a letter (numbers and symbols stay as they are).
bool HasWords(std::string_view text) {
    // Any byte from 0x80 up counts as a letter, which covers UTF-8 text in other scripts. The cast
    // matters because plain char may be signed, and such bytes would then be negative. "100 %" has
    // no words, so it may equal the English.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80;
    });
}

// Rounds both sides up to whole units, so a needed size is never printed smaller than it is.
std::string Size(float w, float h) {
    return Rv::Str(static_cast<int>(std::ceil(w)), "x", static_cast<int>(std::ceil(h)));
}

// The text laid out in the label's box as the label lays it out; empty when it fits.
std::string Overflow(const LabelBox& box, const std::string& text) {
    // With wrapping off the layout gets a width of 0 instead of the box's, yet the result is still
    // held against the box's real width. In a 300x50 box, a text 300.4 wide and 40 high passes,
    // while one 300.6 wide gives "needs 301x40, box 300x50".
    Rv::CharStyle base;
    base.size = box.fontSize;
    base.fontStyle = box.fontStyle;
    const std::shared_ptr<const Rv::TextStyleSheet> sheet =
        box.styleSheet ? box.styleSheet : Rv::TextStyleSheet::Default();
    const std::vector<Rv::StyledChar> chars = Rv::ParseRichText(text, sheet.get(), base, box.richText);
    const Rv::TextLayoutResult laid = Rv::LayoutText(chars, box.wraps ? box.width : 0.0f, box.lineSpacing);
    if (laid.width <= box.width + kTolerance && laid.height <= box.height + kTolerance) return {};
    return Rv::Str("needs ", Size(laid.width, laid.height), ", box ", Size(box.width, box.height));
}

// A failed load sets the error and leaves the texts empty; an empty error means the file was
// parsed.
struct Loaded {
    std::string error;
    std::map<std::string, std::string> texts;
};

Loaded Load(const fs::path& path) {
    Loaded loaded;
    // The error_code overload doesn't throw, so a path that can't be queried is reported as
    // missing, as is a directory of that name.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        loaded.error = "file is missing";
        return loaded;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    try {
        // If a key occurs twice in the file, try_emplace keeps the first text and drops the later
        // one.
        for (Tenvar::LocalizationItem& item : Tenvar::ParseLocalizationData(std::move(text).str()).items)
            loaded.texts.try_emplace(std::move(item.key), std::move(item.value));
    } catch (const std::exception& e) {
        loaded.error = Rv::Str("malformed: ", e.what());
    }
    return loaded;
}

}  // namespace

std::vector<LabelBox> AppLabelBoxes() {
    std::vector<LabelBox> boxes;
    for (const CodeLabel& label : AppCodeLabels()) {
        // A label with no key has nothing to translate, and one with no box has nothing to measure
        // against.
        if (label.key.empty() || !label.box) continue;
        LabelBox box = *label.box;
        box.where = Rv::Str(label.scene, ": ", label.path);
        // The key must be in the form the language files use, because the report looks it up
        // directly in the loaded texts.
        box.key = Tenvar::LookupKey(label.key);
        boxes.push_back(std::move(box));
    }
    return boxes;
}

// Only the beginning is compared, so "HINT" covers "HINT3" and any other key starting with those
// letters. A prefix that is too short would hide unused keys.
bool IsBuiltKey(const std::string& key) {
    return std::any_of(kBuiltKeyPrefixes.begin(), kBuiltKeyPrefixes.end(),
                       [&](std::string_view prefix) { return key.starts_with(prefix); });
}

size_t TranslationReport::MissingCount() const {
    size_t count = 0;
    // A file that failed to load counts as one, so it fails the check even though its missing list
    // is empty. Two missing keys and one malformed file make 3.
    for (const LanguageReport& language : languages) count += language.missing.size() + (language.error.empty() ? 0 : 1);
    return count;
}

TranslationReport BuildTranslationReport(const fs::path& contentDir, const std::map<std::string, std::string>& needed,
                                         std::span<const LabelBox> labels) {
    TranslationReport report;
    std::map<std::string, std::string> english;
    // Code 1 is English and has to come first: its texts are copied before another language is
    // compared with them.
    for (int code = 1; code <= 5; ++code) {
        LanguageReport language;
        language.language = std::string(Tenvar::EnumName(static_cast<Tenvar::SupportedLanguage>(code)));
        language.file = Rv::Str("Localization/", language.language, ".json");
        const Loaded loaded = Load(contentDir / language.file);
        language.error = loaded.error;
        language.keyCount = loaded.texts.size();
        const bool isEnglish = code == 1;
        if (isEnglish) english = loaded.texts;
        if (language.error.empty()) {
            for (const auto& [key, why] : needed)
                if (loaded.texts.count(key) == 0) language.missing.push_back(Rv::Str(key, " (needed by ", why, ")"));
            // Keys in the needed map are skipped here because the loop above has already listed
            // them, so no key appears twice. For English itself this finds nothing.
            for (const auto& [key, text] : english)
                if (loaded.texts.count(key) == 0 && needed.count(key) == 0)
                    language.missing.push_back(Rv::Str(key, " (English has it)"));
            for (const auto& [key, text] : loaded.texts) {
                const auto reference = english.find(key);
                // English is not compared with itself, and a key English lacks has no reference
                // text.
                if (isEnglish || reference == english.end()) continue;
                if (text == reference->second && HasWords(text)) language.equalToEnglish.push_back(key);
                const std::vector<std::string> ours = Placeholders(text);
                const std::vector<std::string> theirs = Placeholders(reference->second);
                if (ours != theirs)
                    language.placeholders.push_back(Rv::Str(key, ": en ", Joined(theirs), ", here ", Joined(ours)));
            }
            // English texts are measured too. A key without a text in this language is passed
            // over, since there is nothing to lay out.
            for (const LabelBox& box : labels) {
                const auto text = loaded.texts.find(box.key);
                if (text == loaded.texts.end()) continue;
                if (std::string why = Overflow(box, text->second); !why.empty())
                    language.overflows.push_back(Rv::Str(box.key, " in ", box.where, ": ", why));
            }
        }
        report.languages.push_back(std::move(language));
    }
    // Only English keys are examined, so a leftover key that exists solely in another language is
    // not listed. If English failed to load, the list stays empty.
    for (const auto& [key, text] : english) {
        const bool literal = std::find(kLiteralKeys.begin(), kLiteralKeys.end(), key) != kLiteralKeys.end();
        if (needed.count(key) == 0 && !literal && !IsBuiltKey(key)) report.unusedKeys.push_back(key);
    }
    return report;
}

int PrintTranslationReport(const TranslationReport& report, std::ostream& out) {
    auto list = [&out](std::string_view heading, const std::vector<std::string>& items) {
        if (items.empty()) return;
        out << "  " << heading << " (" << items.size() << "):\n";
        for (const std::string& item : items) out << "    " << item << '\n';
    };
    for (const LanguageReport& language : report.languages) {
        // Nothing was compared for a file with an error, so its one line replaces the key count
        // and the lists.
        if (!language.error.empty()) {
            out << language.language << ": " << language.file << ": " << language.error << '\n';
            continue;
        }
        out << language.language << ": " << language.keyCount << " keys\n";
        list("missing", language.missing);
        list("equal to English", language.equalToEnglish);
        list("placeholders differ from English", language.placeholders);
        list("overflow their label", language.overflows);
    }
    if (!report.unusedKeys.empty()) {
        out << "unused (no code or content looks them up) (" << report.unusedKeys.size() << "):\n";
        for (const std::string& key : report.unusedKeys) out << "    " << key << '\n';
    }
    // Overflows, differing placeholders, untranslated texts and unused keys are printed but don't
    // affect the result.
    const size_t missing = report.MissingCount();
    out << "translations: " << (missing == 0 ? "no key missing" : Rv::Str(missing, " missing key(s)")) << '\n';
    return missing == 0 ? 0 : 1;
}

}  // namespace Redvale
