#pragma once
// The app's rich-text styles (H1, Body, CAPTION, ...) read from Styles/styles.json in the content
// folder: {"styles": [{"name", "size", "color"?, "bold"?, "italic"?}]}. Every script uses the same
// sheet; Chinese text gets its glyphs from the fonts' CJK fallback.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/RichText.h"

namespace Tenvar {

/// A parsed style sheet, or why the text is not one.
struct StyleSheetParse {
    std::optional<Rv::TextStyleSheet> sheet;
    std::string error;
};

class StyleSheetLoader {
public:
    static constexpr std::string_view styleSheetPath = "Styles/styles.json";

    /// Parses a style sheet file. Never throws; sizes must be finite and within (0, 1000].
    [[nodiscard]] static StyleSheetParse Parse(std::string_view text) noexcept;
    /// The shipped sheet; a missing or bad file logs "Style sheet file not found Styles/styles.json"
    /// (after the parser's reason) and gives Fallback().
    [[nodiscard]] static std::shared_ptr<const Rv::TextStyleSheet> Load();
    /// The built-in sheet with the same style names, so styled texts keep their hierarchy.
    [[nodiscard]] static std::shared_ptr<const Rv::TextStyleSheet> Fallback();
};

}  // namespace Tenvar
