/*
 * Breaks styled characters into measured lines and searches for the scale at which a text fits a
 * box. LayoutText feeds a LineBreaker, which writes straight into the caller's result and needs
 * Finish to close the last line. Lines are ranges of one shared glyph array, while a glyph's x
 * counts from its own line's start. FitScale tries scaled copies with WidestWord and LayoutText.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace Rv {

namespace {

// The no-break space (U+00A0) is not among these, so it gives no break opportunity.
bool IsSpace(char32_t c) noexcept { return c == U' ' || c == U'\t' || c == 0x3000; }

class LineBreaker {
public:
    // A zero, negative, infinite or NaN width turns wrapping off.
    LineBreaker(TextLayoutResult& out, float wrapWidth, float lineSpacing, const CharStyle& emptyStyle)
        : _out(out), _wrap(std::isfinite(wrapWidth) && wrapWidth > 0.0f), _wrapWidth(wrapWidth),
          _lineSpacing(lineSpacing), _emptyStyle(emptyStyle) {}

    void Add(const StyledChar& sc) {
        if (sc.c == U'\n') {
            EndLine(_out.glyphs.size(), sc.style);
            return;
        }
        const float advance = FontLibrary::Instance().Advance(sc.c, sc.style.fontStyle, sc.style.size);
        const bool space = IsSpace(sc.c);
        // Spaces never wrap, so they may hang past the edge. The last test keeps a glyph wider
        // than the wrap width from closing an empty line, where BreakBefore would have no previous
        // glyph to read.
        if (_wrap && !space && _penX + advance > _wrapWidth + 1e-4f && _out.glyphs.size() > _lineStart)
            BreakBefore(_out.glyphs.size());
        const bool wide = IsWideCharacter(sc.c);
        if (wide) _lastBreak = _out.glyphs.size();  // may break before a wide character
        _out.glyphs.push_back({sc.c, _penX, advance, sc.style});
        _penX += advance;
        if (space || wide) _lastBreak = _out.glyphs.size();  // and after a space or a wide one
    }

    void Finish() { EndLine(_out.glyphs.size(), _lastStyle); }

private:
    // Overflow at glyph `at`: break at the last opportunity on this line, else right here.
    void BreakBefore(size_t at) {
        // With wrap width 50 and advances of 10, the second b of "aaa bbb" overflows at pen 50:
        // next is 4, the closed line is 30 wide, the first b moves from 40 to 0 and the pen
        // resumes at 10.
        const size_t next = (_lastBreak > _lineStart && _lastBreak <= at) ? _lastBreak : at;
        // The glyphs carried over keep their pen position relative to the new line's start.
        const float pen = _penX;
        EndLine(next, _out.glyphs[next - 1].style);
        const float shift = next < _out.glyphs.size() ? _out.glyphs[next].x : pen;
        for (size_t i = next; i < _out.glyphs.size(); ++i) _out.glyphs[i].x -= shift;
        _penX = pen - shift;
    }

    // Closes the line holding glyphs [_lineStart, end); the next line starts at `end`.
    void EndLine(size_t end, const CharStyle& styleIfEmpty) {
        TextLine line{_lineStart, end - _lineStart, 0.0f, 0.0f};
        float size = 0.0f;
        const CharStyle* first = nullptr;
        for (size_t i = _lineStart; i < end; ++i) {
            const LaidOutGlyph& g = _out.glyphs[i];
            if (!first) first = &g.style;
            // Spaces count toward the line's size but not its width.
            size = std::max(size, g.style.size);
            if (!IsSpace(g.c)) line.width = std::max(line.width, g.x + g.advance);
        }
        // The first glyph's style decides font style and line height for the whole line, though
        // the size is the largest on it.
        const CharStyle& style = first ? *first : (_out.glyphs.empty() && _out.lines.empty() ? _emptyStyle : styleIfEmpty);
        if (!first) size = style.size;
        const float natural = FontLibrary::Instance().LineHeight(style.fontStyle, size);
        // Line spacing multiplies fixed heights too: 50 units at spacing 1.2 give 60.
        line.height = (style.lineHeightUnits >= 0.0f ? style.lineHeightUnits : natural * style.lineHeightScale) *
                      _lineSpacing;
        _out.lines.push_back(line);
        _out.width = std::max(_out.width, line.width);
        _out.height += line.height;
        _lastStyle = style;
        _lineStart = end;
        _lastBreak = end;
        _penX = 0.0f;
    }

    TextLayoutResult& _out;
    bool _wrap;
    float _wrapWidth;
    float _lineSpacing;
    CharStyle _emptyStyle;
    CharStyle _lastStyle = _emptyStyle;
    size_t _lineStart = 0;
    size_t _lastBreak = 0;
    float _penX = 0.0f;
};

}  // namespace

TextLayoutResult LayoutText(const std::vector<StyledChar>& chars, float wrapWidth, float lineSpacing,
                            const CharStyle& emptyLineStyle) {
    TextLayoutResult out;
    LayoutText(chars, wrapWidth, lineSpacing, emptyLineStyle, out);
    return out;
}

void LayoutText(const std::vector<StyledChar>& chars, float wrapWidth, float lineSpacing,
                const CharStyle& emptyLineStyle, TextLayoutResult& out) {
    out.glyphs.clear();
    out.lines.clear();
    out.width = out.height = 0.0f;
    out.glyphs.reserve(chars.size());
    LineBreaker breaker(out, wrapWidth, lineSpacing, emptyLineStyle);
    for (const StyledChar& c : chars) breaker.Add(c);
    // After a trailing newline this adds one more, empty line, in the style the previous line
    // began with.
    if (!chars.empty()) breaker.Finish();  // an empty text has no lines and no height
}

float WidestWord(const std::vector<StyledChar>& chars) {
    float widest = 0.0f;
    float word = 0.0f;
    for (const StyledChar& sc : chars) {
        if (sc.c == U'\n' || IsSpace(sc.c)) {
            word = 0.0f;
            continue;
        }
        const float advance = FontLibrary::Instance().Advance(sc.c, sc.style.fontStyle, sc.style.size);
        // A wide character is a word of its own: lines may break on either side of it.
        word = IsWideCharacter(sc.c) ? advance : word + advance;
        widest = std::max(widest, word);
        if (IsWideCharacter(sc.c)) word = 0.0f;
    }
    return widest;
}

void ScaleChars(std::vector<StyledChar>& chars, float scale) {
    for (StyledChar& sc : chars) {
        sc.style.size *= scale;
        // Negative means unset and must stay so. The line height factor needs no scaling, as it
        // multiplies a height taken at the scaled size.
        if (sc.style.lineHeightUnits >= 0.0f) sc.style.lineHeightUnits *= scale;
    }
}

// Returns minScale even when the text does not fit there. Without a positive height only the word
// widths are checked.
float FitScale(const std::vector<StyledChar>& chars, float width, float height, float lineSpacing, float minScale) {
    if (chars.empty() || !(width > 0.0f)) return 1.0f;
    minScale = std::clamp(minScale, 0.05f, 1.0f);
    thread_local std::vector<StyledChar> scaled;
    thread_local TextLayoutResult laidOut;
    const auto fits = [&](float scale) {
        // Starts again from the unscaled characters, since ScaleChars multiplies in place.
        scaled = chars;
        ScaleChars(scaled, scale);
        // LayoutText would split an overlong word and still report a height, so words are tested
        // first.
        if (WidestWord(scaled) > width + 1e-3f) return false;
        if (!(height > 0.0f)) return true;
        LayoutText(scaled, width, lineSpacing, {}, laidOut);
        return laidOut.height <= height + 1e-3f;
    };
    if (fits(1.0f)) return 1.0f;
    if (!fits(minScale)) return minScale;
    // Fitting only gets easier as the text shrinks: bisect between a size that fits and one that does not.
    float good = minScale;
    float bad = 1.0f;
    // Eight halvings leave 1/256 of the gap, about 0.002 when minScale is 0.5; good only takes
    // scales that passed.
    for (int i = 0; i < 8; ++i) {
        const float mid = 0.5f * (good + bad);
        (fits(mid) ? good : bad) = mid;
    }
    return good;
}

}  // namespace Rv
