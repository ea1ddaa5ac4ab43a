/*
 * Measures rich text and places its lines, redoing work when an input has changed. Refresh
 * compares the public fields with the last ones used, Parse turns the text into styled characters,
 * and LayoutAt or FittedLayout breaks those into lines that PlaceLines positions in the rectangle.
 * The const methods fill mutable caches, and the layouts are handed out as references into them,
 * so a later call may overwrite a result still being held.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <limits>

#include "engine/ui/RectTransform.h"

namespace Rv {

std::string_view EnumName(TextAnchor a) noexcept {
    switch (a) {
        case TextAnchor::UpperLeft: return "UpperLeft";
        case TextAnchor::UpperCenter: return "UpperCenter";
        case TextAnchor::UpperRight: return "UpperRight";
        case TextAnchor::MiddleLeft: return "MiddleLeft";
        case TextAnchor::MiddleCenter: return "MiddleCenter";
        case TextAnchor::MiddleRight: return "MiddleRight";
        case TextAnchor::LowerLeft: return "LowerLeft";
        case TextAnchor::LowerCenter: return "LowerCenter";
        case TextAnchor::LowerRight: return "LowerRight";
    }
    // Reached by a value outside the enum, such as a cast integer.
    return "";
}

std::string_view EnumName(HorizontalWrapMode m) noexcept {
    return m == HorizontalWrapMode::Wrap ? "Wrap" : m == HorizontalWrapMode::Overflow ? "Overflow" : "";
}
std::string_view EnumName(VerticalWrapMode m) noexcept {
    return m == VerticalWrapMode::Truncate ? "Truncate" : m == VerticalWrapMode::Overflow ? "Overflow" : "";
}

bool Text::Refresh() const {
    // Negative and NaN sizes become 0; a NaN kept here would differ from itself and force a new
    // parse on each call.
    const float size = fontSize > 0.0f ? fontSize : 0.0f;
    const TextStyleSheet* own = styleSheet ? styleSheet.get() : nullptr;
    // The sheet is compared by address, which cannot reveal changed contents; the generation
    // counters are compared for that.
    const uint64_t sheets = TextStyleSheet::Generation();
    const uint64_t fonts = FontLibrary::Instance().Generation();
    Measured& m = _measured;
    // Field by field, so an unchanged text is compared, never copied.
    const bool resized = m.text != text || m.fontSize != size || m.fontStyle != fontStyle || m.richText != richText ||
                         m.lineSpacing != lineSpacing || m.horizontalOverflow != horizontalOverflow ||
                         m.sheet != own || m.sheetGeneration != sheets || m.fontGeneration != fonts ||
                         m.bestFit != bestFit || m.minFitScale != minFitScale;
    if (resized) {
        m.text = text;  // into the kept string: no new buffer for a text that fits
        m.fontSize = size;
        m.fontStyle = fontStyle;
        m.richText = richText;
        m.lineSpacing = lineSpacing;
        m.horizontalOverflow = horizontalOverflow;
        m.sheet = own;
        m.sheetGeneration = sheets;
        m.fontGeneration = fonts;
        m.bestFit = bestFit;
        m.minFitScale = minFitScale;
        ++_sizeVersion;
    }
    // Dropping the parse also drops the layouts, because Parse clears their valid flags. That is
    // why the layout caches need to compare just their dimensions and not line spacing or fit
    // settings.
    if (resized) _parsedValid = false;
    return resized;
}

void Text::Parse() const {
    Refresh();
    // Colour is checked here and not in Refresh: it needs new characters but leaves _sizeVersion
    // alone, so a colour change does not report a layout change.
    if (!(color == _measuredColor) || !_parsedValid) {
        _measuredColor = color;
        CharStyle base;
        base.size = _measured.fontSize;
        base.color = color;
        base.fontStyle = fontStyle;
        // Held as a shared pointer so the sheet outlives the parse.
        const std::shared_ptr<const TextStyleSheet> sheet = styleSheet ? styleSheet : TextStyleSheet::Default();
        ParseRichText(text, sheet.get(), base, richText, _parsed);
        _parsedValid = true;
        _laidOut[0].valid = _laidOut[1].valid = false;
        _fitted.valid = false;
    }
}

const TextLayoutResult& Text::LayoutAt(float width) const {
    if (!(width > 0.0f) || !std::isfinite(width)) width = 0.0f;  // all of these mean unwrapped
    Parse();
    // Two slots let the unwrapped measurement and the wrapped layout alternate without evicting
    // each other. A width of 150 after 200 replaces the wrapped slot and leaves the unwrapped one.
    LaidOut& slot = width > 0.0f ? _laidOut[1] : _laidOut[0];
    if (!slot.valid || slot.width != width) {
        LayoutText(_parsed, width, lineSpacing, {}, slot.result);
        slot.width = width;
        slot.valid = true;
    }
    return slot.result;
}

const TextLayoutResult& Text::FittedLayout() const {
    float width = WrapWidth();
    if (!std::isfinite(width)) width = 0.0f;
    float height = verticalOverflow == VerticalWrapMode::Truncate ? GetRectTransform().GetRect().height : 0.0f;
    if (!std::isfinite(height)) height = 0.0f;
    Parse();
    if (!_fitted.valid || _fitted.width != width || _fitted.height != height) {
        _fitted.scale = FitScale(_parsed, width, height, lineSpacing, minFitScale);
        if (_fitted.scale < 1.0f) {
            // Scaled in a copy, so shrinking never compounds: at 0.5 a size of 36 becomes 18, and
            // the next fit starts from 36 again.
            _fittedChars = _parsed;
            ScaleChars(_fittedChars, _fitted.scale);
            LayoutText(_fittedChars, width, lineSpacing, {}, _fitted.result);
        } else {
            _fitted.result = LayoutAt(width);
        }
        _fitted.width = width;
        _fitted.height = height;
        _fitted.valid = true;
    }
    return _fitted.result;
}

// Compares versions instead of using Refresh's answer, because a layout call in between may
// already have absorbed the change. The seen values are updated here, so a change is reported
// once; the initial UINT64_MAX makes the first call report one.
bool Text::LayoutInputsChanged() {
    Refresh();
    const bool enabled = IsActiveAndEnabled();
    const bool changed = _sizeVersion != _sizeVersionSeen || enabled != _enabledSeen;
    _sizeVersionSeen = _sizeVersion;
    _enabledSeen = enabled;
    return changed;
}

float Text::WrapWidth() const {
    if (horizontalOverflow == HorizontalWrapMode::Overflow) return 0.0f;
    const float w = GetRectTransform().GetRect().width;
    // A zero-width rectangle would put every character on its own line; measure unwrapped.
    return w > 0.0f ? w : 0.0f;
}

glm::vec2 Text::GetPreferredValues(float width) const {
    const TextLayoutResult& r = LayoutAt(width);
    return {r.width, r.height};
}

const TextLayoutResult& Text::Layout() const { return bestFit ? FittedLayout() : LayoutAt(WrapWidth()); }

float Text::FittedScale() const {
    if (!bestFit) return 1.0f;
    (void)FittedLayout();
    // Valid only after FittedLayout has run, which brings the scale up to date.
    return _fitted.scale;
}

float Text::PreferredWidth() const { return GetPreferredValues(0.0f).x; }
// With bestFit this is the height after shrinking, whereas PreferredWidth measures at full size.
float Text::PreferredHeight() const { return Layout().height; }

std::vector<PlacedLine> Text::PlaceLines(const TextLayoutResult& layout) const {
    std::vector<PlacedLine> out;
    PlaceLines(layout, out);
    return out;
}

void Text::PlaceLines(const TextLayoutResult& layout, std::vector<PlacedLine>& out) const {
    const Rect r = GetRectTransform().GetRect();
    // The alignment factor shares out the spare height. For a rectangle from 0 to 100 and text 40
    // high, 0 starts at 100, 0.5 at 70 and 1 at 40. Text 140 high at 0.5 starts at 120,
    // overhanging both ends by 20.
    const float top = r.y + r.height - (r.height - layout.height) * VerticalAlignment(alignment);
    out.clear();
    float y = top;
    for (const TextLine& line : layout.lines) {
        y -= line.height;
        // The small tolerance keeps a last line that misses the bottom by rounding. The first line
        // stays even when it is too tall, so a small rectangle still shows something.
        if (verticalOverflow == VerticalWrapMode::Truncate && y < r.y - 1e-3f && !out.empty()) break;
        // The baseline sits the face's descent above the line's bottom, so descenders stay in the line.
        float size = 0.0f;
        FontStyle style = fontStyle;
        // The largest character sets the descent, the earliest one winning a tie. A line without
        // characters keeps size 0, and its baseline lies on its bottom edge.
        for (size_t i = line.first; i < line.first + line.count && i < layout.glyphs.size(); ++i)
            if (layout.glyphs[i].style.size > size) {
                size = layout.glyphs[i].style.size;
                style = layout.glyphs[i].style.fontStyle;
            }
        const float descent = size > 0.0f ? FontLibrary::Instance().Descent(style, size) : 0.0f;
        out.push_back({line, r.x + (r.width - line.width) * HorizontalAlignment(alignment), y + descent});
    }
}

}  // namespace Rv
