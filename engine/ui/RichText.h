#pragma once
// Rich-text markup: named styles from a style sheet and inline tags, parsed into characters that
// each carry their own style. Supported tags: <style="Name">..</style>, <b>, <i>,
// <size=40> / <size=150%>, <color=#RRGGBB[AA]> (or a few colour names), <line-height=200%> /
// <line-height=50>, <br>. An unknown tag is kept as literal text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/FontLibrary.h"

namespace Rv {

/// A named style: markup put in place of <style="name"> and of its closing tag.
struct TextStyle {
    std::string name;
    std::string openingTags;
    std::string closingTags;

    /// A style that sets a font size and, optionally, a colour and bold.
    static TextStyle Sized(std::string name, float size, std::optional<Color> color = std::nullopt,
                           bool bold = false);
};

class TextStyleSheet {
public:
    void Add(TextStyle style);
    /// The style with this name (case-sensitive), or nullptr.
    [[nodiscard]] const TextStyle* Find(std::string_view name) const noexcept;

    /// The sheet texts use when they name none.
    [[nodiscard]] static std::shared_ptr<const TextStyleSheet> Default();
    static void SetDefault(std::shared_ptr<const TextStyleSheet> sheet);
    /// Moves on whenever any sheet gains a style or the default sheet is replaced, so measured
    /// texts know to measure again.
    [[nodiscard]] static uint64_t Generation() noexcept;

private:
    std::vector<TextStyle> _styles;
};

struct CharStyle {
    float size = 36.0f;
    Color color = ColorWhite;
    FontStyle fontStyle = FontStyle::Normal;
    /// Line height as a factor of the natural one; replaced by `lineHeightUnits` when that is >= 0.
    float lineHeightScale = 1.0f;
    float lineHeightUnits = -1.0f;
};

struct StyledChar {
    char32_t c = 0;
    CharStyle style;
};

/// Decodes UTF-8 (invalid bytes become U+FFFD) and applies the markup when `richText` is set.
[[nodiscard]] std::vector<StyledChar> ParseRichText(std::string_view text, const TextStyleSheet* sheet,
                                                    const CharStyle& base, bool richText = true);
/// The same into `out` (cleared first), for a caller that keeps its buffer.
void ParseRichText(std::string_view text, const TextStyleSheet* sheet, const CharStyle& base, bool richText,
                   std::vector<StyledChar>& out);
/// Parses "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name.
[[nodiscard]] std::optional<Color> ParseColor(std::string_view text) noexcept;

}  // namespace Rv
