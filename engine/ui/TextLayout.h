#pragma once
// Breaks styled characters into lines: greedy word wrap at spaces, and between wide (CJK)
// characters; a word longer than the width breaks between characters. Trailing spaces do not
// count towards a line's width.
#include <vector>

#include "engine/ui/RichText.h"

namespace Rv {

struct LaidOutGlyph {
    char32_t c = 0;
    float x = 0.0f;  ///< from the start of its line
    float advance = 0.0f;
    CharStyle style;
};

struct TextLine {
    size_t first = 0;  ///< index of the first glyph
    size_t count = 0;
    float width = 0.0f;
    float height = 0.0f;  ///< baseline-to-baseline advance of this line
};

struct TextLayoutResult {
    std::vector<LaidOutGlyph> glyphs;
    std::vector<TextLine> lines;
    float width = 0.0f;   ///< widest line
    float height = 0.0f;  ///< sum of the line heights
};

/// `wrapWidth` <= 0 or infinite: no wrapping. `lineSpacing` multiplies every line's height.
[[nodiscard]] TextLayoutResult LayoutText(const std::vector<StyledChar>& chars, float wrapWidth,
                                          float lineSpacing = 1.0f, const CharStyle& emptyLineStyle = {});
/// The same into `out` (emptied first), for a caller that keeps its buffers.
void LayoutText(const std::vector<StyledChar>& chars, float wrapWidth, float lineSpacing,
                const CharStyle& emptyLineStyle, TextLayoutResult& out);

/// The widest word (run of characters between break opportunities) at the characters' sizes.
[[nodiscard]] float WidestWord(const std::vector<StyledChar>& chars);

/// The largest factor in [minScale, 1] for the characters' sizes at which the text, wrapped at
/// `width`, breaks no word and is no taller than `height` (<= 0: any height); `minScale` when
/// even that does not fit.
[[nodiscard]] float FitScale(const std::vector<StyledChar>& chars, float width, float height, float lineSpacing,
                             float minScale);

/// The characters with every size (and fixed line height) multiplied by `scale`.
void ScaleChars(std::vector<StyledChar>& chars, float scale);

}  // namespace Rv
