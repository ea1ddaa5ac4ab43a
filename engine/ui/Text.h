#pragma once
// A rich-text label. Measures itself with the font library, so layouts and fitters size to the
// real text; the desktop backend draws the laid-out glyphs.
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace Rv {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
std::string_view EnumName(HorizontalWrapMode m) noexcept;
std::string_view EnumName(VerticalWrapMode m) noexcept;

/// A laid-out line placed in the rectangle (own space, y up).
struct PlacedLine {
    TextLine line;
    float x = 0.0f;         ///< left end of the line
    float baselineY = 0.0f;
};

class Text : public Graphic, public ILayoutElement, private LayoutInputs {
public:
    Text() : LayoutInputs(static_cast<Component&>(*this)) {}

    std::string text;
    float fontSize = 36.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool richText = true;
    float lineSpacing = 1.0f;
    /// Named styles for <style="..">; empty uses TextStyleSheet::Default().
    std::shared_ptr<const TextStyleSheet> styleSheet;
    /// Shrinks the text (down to `minFitScale` of its sizes) until no word is broken and it is no
    /// taller than the rectangle: a label that must fit its button in every language.
    bool bestFit = false;
    float minFitScale = 0.5f;

    /// Size of the text laid out within `width` (no wrapping when width <= 0).
    [[nodiscard]] glm::vec2 GetPreferredValues(float width) const;
    /// The text laid out in the current rectangle (shrunk with `bestFit`); kept until the text, its
    /// style or the width (with `bestFit`, the rectangle) changes.
    [[nodiscard]] const TextLayoutResult& Layout() const;
    /// The factor the rectangle makes the text's sizes shrink by (1 without `bestFit`).
    [[nodiscard]] float FittedScale() const;
    /// Lines placed by alignment; with vertical truncation, lines past the bottom are dropped.
    [[nodiscard]] std::vector<PlacedLine> PlaceLines(const TextLayoutResult& layout) const;
    /// The same into `out` (cleared first), for a caller that keeps its buffer.
    void PlaceLines(const TextLayoutResult& layout, std::vector<PlacedLine>& out) const;

    [[nodiscard]] float MinWidth() const override { return 0.0f; }
    /// The width of the unwrapped text.
    [[nodiscard]] float PreferredWidth() const override;
    [[nodiscard]] float MinHeight() const override { return 0.0f; }
    /// The height of the text wrapped at the rectangle's current width.
    [[nodiscard]] float PreferredHeight() const override;

private:
    // What the parsed characters and the laid-out lines follow from.
    struct Measured {
        std::string text;
        float fontSize = 0.0f;
        FontStyle fontStyle = FontStyle::Normal;
        bool richText = true;
        float lineSpacing = 1.0f;
        HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
        const TextStyleSheet* sheet = nullptr;
        uint64_t sheetGeneration = 0;
        uint64_t fontGeneration = 0;
        bool bestFit = false;
        float minFitScale = 0.5f;
    };
    struct LaidOut {
        bool valid = false;
        float width = 0.0f;
        TextLayoutResult result;
    };
    struct Fitted {
        bool valid = false;
        float width = 0.0f;
        float height = 0.0f;
        float scale = 1.0f;
        TextLayoutResult result;
    };

    /// Notes a change of what sizes the text (and drops what was parsed); answers whether one came.
    bool Refresh() const;
    /// Parses again when an input changed (the colour included: the characters carry it).
    void Parse() const;
    [[nodiscard]] const TextLayoutResult& LayoutAt(float width) const;
    /// The layout shrunk to fit the rectangle (bestFit); kept until the text or the rectangle changes.
    [[nodiscard]] const TextLayoutResult& FittedLayout() const;
    [[nodiscard]] float WrapWidth() const;
    [[nodiscard]] bool LayoutInputsChanged() override;

    mutable Measured _measured;
    mutable Color _measuredColor{-1.0f, -1.0f, -1.0f, -1.0f};
    mutable bool _parsedValid = false;
    mutable std::vector<StyledChar> _parsed;
    mutable uint64_t _sizeVersion = 0;  // moves on with every change that sizes the text
    mutable uint64_t _sizeVersionSeen = UINT64_MAX;
    mutable bool _enabledSeen = false;
    mutable LaidOut _laidOut[2];  // unwrapped, and at the last wrap width
    mutable Fitted _fitted;
    mutable std::vector<StyledChar> _fittedChars;  // the parsed characters at the fitted scale
};

}  // namespace Rv
