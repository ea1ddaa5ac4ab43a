#include "engine/ui/Text.h"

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
    return "";
}

std::string_view EnumName(HorizontalWrapMode m) noexcept {
    return m == HorizontalWrapMode::Wrap ? "Wrap" : m == HorizontalWrapMode::Overflow ? "Overflow" : "";
}
std::string_view EnumName(VerticalWrapMode m) noexcept {
    return m == VerticalWrapMode::Truncate ? "Truncate" : m == VerticalWrapMode::Overflow ? "Overflow" : "";
}

std::vector<StyledChar> Text::Parse() const {
    CharStyle base;
    base.size = fontSize > 0.0f ? fontSize : 0.0f;
    base.color = color;
    base.fontStyle = fontStyle;
    const std::shared_ptr<const TextStyleSheet> sheet = styleSheet ? styleSheet : TextStyleSheet::Default();
    return ParseRichText(text, sheet.get(), base, richText);
}

float Text::WrapWidth() const {
    if (horizontalOverflow == HorizontalWrapMode::Overflow) return 0.0f;
    const float w = GetRectTransform().GetRect().width;
    // A zero-width rectangle would put every character on its own line; measure unwrapped.
    return w > 0.0f ? w : 0.0f;
}

glm::vec2 Text::GetPreferredValues(float width) const {
    const TextLayoutResult r = LayoutText(Parse(), width, lineSpacing);
    return {r.width, r.height};
}

std::vector<StyledChar> Text::FittedChars() const {
    std::vector<StyledChar> chars = Parse();
    if (bestFit) {
        const float height = verticalOverflow == VerticalWrapMode::Truncate ? GetRectTransform().GetRect().height : 0.0f;
        const float scale = FitScale(chars, WrapWidth(), height, lineSpacing, minFitScale);
        if (scale < 1.0f) ScaleChars(chars, scale);
    }
    return chars;
}

float Text::FittedScale() const {
    if (!bestFit) return 1.0f;
    const float height = verticalOverflow == VerticalWrapMode::Truncate ? GetRectTransform().GetRect().height : 0.0f;
    return FitScale(Parse(), WrapWidth(), height, lineSpacing, minFitScale);
}

TextLayoutResult Text::Layout() const { return LayoutText(FittedChars(), WrapWidth(), lineSpacing); }

float Text::PreferredWidth() const { return GetPreferredValues(0.0f).x; }
float Text::PreferredHeight() const { return LayoutText(FittedChars(), WrapWidth(), lineSpacing).height; }

std::vector<PlacedLine> Text::PlaceLines(const TextLayoutResult& layout) const {
    const Rect r = GetRectTransform().GetRect();
    const float top = r.y + r.height - (r.height - layout.height) * VerticalAlignment(alignment);
    std::vector<PlacedLine> out;
    float y = top;
    for (const TextLine& line : layout.lines) {
        y -= line.height;
        if (verticalOverflow == VerticalWrapMode::Truncate && y < r.y - 1e-3f && !out.empty()) break;
        // The baseline sits the face's descent above the line's bottom, so descenders stay in the line.
        float size = 0.0f;
        FontStyle style = fontStyle;
        for (size_t i = line.first; i < line.first + line.count && i < layout.glyphs.size(); ++i)
            if (layout.glyphs[i].style.size > size) {
                size = layout.glyphs[i].style.size;
                style = layout.glyphs[i].style.fontStyle;
            }
        const float descent = size > 0.0f ? FontLibrary::Instance().Descent(style, size) : 0.0f;
        out.push_back({line, r.x + (r.width - line.width) * HorizontalAlignment(alignment), y + descent});
    }
    return out;
}

}  // namespace Rv
