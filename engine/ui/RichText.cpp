/*
 * Turns marked-up UTF-8 text into characters that each carry a full style. Parsing takes two
 * passes: style tags are first replaced by the sheet's own markup in a scratch buffer, then a loop
 * offers each remaining tag to the markup state and decodes everything else, stamping it with the
 * style in force. Style sheets share one generation counter, which rises when a style is added or
 * the default sheet is replaced. The colour parser serves the inline colour tag and outside
 * callers alike.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Strings.h"

namespace Rv {

// Each further tag is appended to the opening markup but put in front of the closing markup, so
// tags close in reverse order: with colour and bold the closing text is "</b></color></size>".
TextStyle TextStyle::Sized(std::string name, float size, std::optional<Color> color, bool bold) {
    TextStyle s{std::move(name), Str("<size=", size, ">"), "</size>"};
    if (color) {
        auto hex = [](float v) {
            // Values outside 0..1 clamp to 00 or FF. A channel of 0.5 gives 127.5, which rounds to
            // 128 and is written as "80".
            const int n = std::clamp(static_cast<int>(std::lround(v * 255.0f)), 0, 255);
            constexpr char digits[] = "0123456789ABCDEF";
            return std::string{digits[n / 16], digits[n % 16]};
        };
        s.openingTags += Str("<color=#", hex(color->r), hex(color->g), hex(color->b), hex(color->a), ">");
        s.closingTags = "</color>" + s.closingTags;
    }
    if (bold) {
        s.openingTags += "<b>";
        s.closingTags = "</b>" + s.closingTags;
    }
    return s;
}

namespace {
uint64_t g_sheetGeneration = 1;
}  // namespace

uint64_t TextStyleSheet::Generation() noexcept { return g_sheetGeneration; }

// A style with a known name is replaced in place, otherwise it is appended. Appending can
// reallocate the vector, so pointers from an earlier Find must not be kept across this call.
void TextStyleSheet::Add(TextStyle style) {
    ++g_sheetGeneration;
    for (auto& s : _styles)
        if (s.name == style.name) {
            s = std::move(style);
            return;
        }
    _styles.push_back(std::move(style));
}

const TextStyle* TextStyleSheet::Find(std::string_view name) const noexcept {
    for (const auto& s : _styles)
        if (s.name == name) return &s;
    return nullptr;
}

namespace {
// Built on first use, so it is ready even for callers that run during static initialisation. The
// pointer is never null, because SetDefault turns null into an empty sheet.
std::shared_ptr<const TextStyleSheet>& DefaultSheet() {
    static std::shared_ptr<const TextStyleSheet> sheet = std::make_shared<TextStyleSheet>();
    return sheet;
}

// Strips one matching pair of quotes; mismatched quotes stay. The size check keeps a lone quote
// character, which is both front and back, from passing as a pair.
std::string_view Unquote(std::string_view v) noexcept {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// The whole text must be a finite number: "40px" gives nothing, which leaves the tag around it as
// literal text.
std::optional<float> ParseNumber(std::string_view v) noexcept {
    float out = 0.0f;
    const auto [end, ec] = Rv::FloatFromChars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(out)) return std::nullopt;
    return out;
}

// Replaces every <style=..> and </style> with the style's own markup (one level: a style's
// markup does not expand further styles), into `out` (cleared first). `closers` is scratch.
void ExpandStyles(std::string_view text, const TextStyleSheet* sheet, std::string& out,
                  std::vector<std::string_view>& closers) {
    out.clear();
    // A text with unclosed styles leaves its entries behind, so the list has to be emptied before
    // the next one.
    closers.clear();
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                if (tag.starts_with("style=")) {
                    const TextStyle* style = sheet ? sheet->Find(Unquote(tag.substr(6))) : nullptr;
                    if (style) out += style->openingTags;
                    // An unknown style still pushes an empty closer, so that its </style> does not
                    // close the style around it. In <style=A><style=Missing>x</style>y</style> the
                    // first closing tag emits nothing and the second emits A's closing markup. The
                    // views point into the sheet, which must stay unchanged during the call.
                    closers.push_back(style ? std::string_view(style->closingTags) : std::string_view());
                    i = close + 1;
                    continue;
                }
                if (tag == "/style") {
                    // A </style> with nothing open is dropped from the text.
                    if (!closers.empty()) {
                        out += closers.back();
                        closers.pop_back();
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        // Reached for ordinary characters, for a '<' without a '>', and for other tags, which are
        // left for the second pass.
        out.push_back(text[i++]);
    }
}

// Next code point of UTF-8 text; malformed sequences give U+FFFD and skip one byte.
char32_t DecodeUtf8(std::string_view s, size_t& i) noexcept {
    // Where char is signed, bytes from 0x80 up would be negative and pass for ASCII in the
    // comparison below.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The index of the sequence's last byte must lie inside the text; a sequence cut off by the
    // end counts as malformed.
    if (i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// Bold and italic share one enum value, so the italic half is read out first and combined with the
// new bold half.
FontStyle WithBold(FontStyle s, bool bold) noexcept {
    const bool italic = s == FontStyle::Italic || s == FontStyle::BoldAndItalic;
    return bold ? (italic ? FontStyle::BoldAndItalic : FontStyle::Bold) : (italic ? FontStyle::Italic : FontStyle::Normal);
}
FontStyle WithItalic(FontStyle s, bool italic) noexcept {
    const bool bold = s == FontStyle::Bold || s == FontStyle::BoldAndItalic;
    return italic ? (bold ? FontStyle::BoldAndItalic : FontStyle::Italic) : (bold ? FontStyle::Bold : FontStyle::Normal);
}

// Markup state: one stack per property, so closing tags restore what was there before.
struct MarkupState {
    CharStyle base;
    // Nesting depths rather than flags: in <b><b>x</b>y</b> the y is still bold.
    int bold = 0, italic = 0;
    std::vector<float> sizes;
    std::vector<Color> colors;
    std::vector<std::pair<float, float>> lineHeights;  // scale, units

    // Clearing the vectors keeps their capacity, which lets a reused state parse without
    // allocating again.
    void Reset(const CharStyle& b) noexcept {
        base = b;
        bold = italic = 0;
        sizes.clear();
        colors.clear();
        lineHeights.clear();
    }

    // The innermost open tag wins for each property, and the base fills in where no tag is open.
    // Bold and italic are only ever added, so a base that is already bold stays bold after </b>.
    [[nodiscard]] CharStyle Current() const {
        CharStyle s = base;
        if (!sizes.empty()) s.size = sizes.back();
        if (!colors.empty()) s.color = colors.back();
        if (bold > 0) s.fontStyle = WithBold(s.fontStyle, true);
        if (italic > 0) s.fontStyle = WithItalic(s.fontStyle, true);
        if (!lineHeights.empty()) std::tie(s.lineHeightScale, s.lineHeightUnits) = lineHeights.back();
        return s;
    }

    // Applies a tag; false when it is not one this markup knows (the text stays literal).
    bool Apply(std::string_view tag, std::vector<StyledChar>& out) {
        // Returns true even for an empty stack, so an unmatched closing tag is swallowed instead
        // of shown.
        const auto pop = [](auto& stack) {
            if (!stack.empty()) stack.pop_back();
            return true;
        };
        if (tag == "b") return ++bold, true;
        // The floor at zero keeps a stray </b> from cancelling a later <b>.
        if (tag == "/b") return bold = std::max(0, bold - 1), true;
        if (tag == "i") return ++italic, true;
        if (tag == "/i") return italic = std::max(0, italic - 1), true;
        if (tag == "br") {
            out.push_back({U'\n', Current()});
            return true;
        }
        if (tag == "/size") return pop(sizes);
        if (tag == "/color") return pop(colors);
        if (tag == "/line-height") return pop(lineHeights);
        const size_t eq = tag.find('=');
        if (eq == std::string_view::npos) return false;
        const std::string_view name = tag.substr(0, eq);
        // Quotes come off before the percent sign is looked for, so "150%" works with or without
        // them.
        std::string_view value = Unquote(tag.substr(eq + 1));
        const bool percent = value.ends_with('%');
        if (percent) value.remove_suffix(1);
        if (name == "color") {
            const auto c = ParseColor(value);
            if (!c) return false;
            colors.push_back(*c);
            return true;
        }
        const auto number = ParseNumber(value);
        if (!number || *number < 0.0f) return false;
        if (name == "size") {
            // A percentage scales the size in force, not the base: from 36, <size=150%> gives 54,
            // and <size=50%> inside it gives 27.
            sizes.push_back(percent ? Current().size * *number / 100.0f : *number);
            return true;
        }
        if (name == "line-height") {
            // Only one of the pair takes effect: 200% stores a scale of 2 with units -1, which
            // turns the units off, while 50 stores units of 50.
            lineHeights.emplace_back(percent ? *number / 100.0f : 1.0f, percent ? -1.0f : *number);
            return true;
        }
        return false;
    }
};

}  // namespace

std::shared_ptr<const TextStyleSheet> TextStyleSheet::Default() { return DefaultSheet(); }
void TextStyleSheet::SetDefault(std::shared_ptr<const TextStyleSheet> sheet) {
    ++g_sheetGeneration;
    // Callers that still hold the previous sheet keep it alive through their own shared pointer.
    DefaultSheet() = sheet ? std::move(sheet) : std::make_shared<TextStyleSheet>();
}

std::optional<Color> ParseColor(std::string_view text) noexcept {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"white", {1, 1, 1, 1}},  {"black", {0, 0, 0, 1}},      {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}},      {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}}, {"clear", {0, 0, 0, 0}},
    };
    for (const auto& n : kNames)
        if (text == n.name) return n.color;
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    unsigned value = 0;
    // Every character must be a hex digit, and a value too large for unsigned is refused as well.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Divides by the channel's own maximum, so short and long forms both span 0..1: in #F80 the
    // red is 15/15 = 1 and the green 8/15, about 0.53.
    const auto channel = [&](int shift, int bits) {
        const unsigned max = (1u << bits) - 1u;
        return static_cast<float>((value >> shift) & max) / static_cast<float>(max);
    };
    // The number of digits picks the layout, since the value alone can't: #00F and #00000F both
    // parse to 15.
    switch (text.size()) {
        case 3: return Color{channel(8, 4), channel(4, 4), channel(0, 4), 1.0f};
        case 6: return Color{channel(16, 8), channel(8, 8), channel(0, 8), 1.0f};
        case 8: return Color{channel(24, 8), channel(16, 8), channel(8, 8), channel(0, 8)};
        default: return std::nullopt;
    }
}

std::vector<StyledChar> ParseRichText(std::string_view text, const TextStyleSheet* sheet, const CharStyle& base,
                                      bool richText) {
    std::vector<StyledChar> out;
    ParseRichText(text, sheet, base, richText, out);
    return out;
}

void ParseRichText(std::string_view text, const TextStyleSheet* sheet, const CharStyle& base, bool richText,
                   std::vector<StyledChar>& out) {
    // Scratch kept between calls: a text parsed again (a pooled row showing another page) allocates nothing.
    thread_local std::string expanded;
    thread_local std::vector<std::string_view> closers;
    thread_local MarkupState state;
    out.clear();
    std::string_view s = text;
    if (richText) {
        ExpandStyles(text, sheet, expanded, closers);
        // The view stays valid for the loop because the buffer is not touched again until the next
        // call on this thread.
        s = expanded;
    }
    state.Reset(base);
    size_t i = 0;
    while (i < s.size()) {
        if (richText && s[i] == '<') {
            const size_t close = s.find('>', i);
            // When the tag is refused, control falls through and '<' is decoded as an ordinary
            // character; the rest of the tag follows on later turns.
            if (close != std::string_view::npos && state.Apply(s.substr(i + 1, close - i - 1), out)) {
                i = close + 1;
                continue;
            }
        }
        const char32_t c = DecodeUtf8(s, i);
        // Dropped with or without markup, so a CR LF pair yields a single line break.
        if (c == U'\r') continue;
        out.push_back({c, state.Current()});
    }
}

}  // namespace Rv
