/*
 * Walks UTF-8 text by code point and maps case without consulting a locale. DecodeAt is the core:
 * it reads a sequence, moves the index on and reports whether the bytes were well formed. MapText
 * drives the string conversions by decoding, mapping and appending, with range tables for regular
 * blocks and a switch for the exceptions. Counting, prefixes and the letter search use the same
 * decoder, so they agree on how malformed bytes are split.
 */
#include "engine/core/Unicode.h"

namespace Rv::Unicode {
namespace {

// Well-formed text can contain this character too, so DecodeAt signals failure through `valid` and
// not through this value.
constexpr char32_t kReplacement = 0xFFFD;

// A block where upper and lower case alternate: the upper letter sits on even code points when
// `upperEven`, else on odd ones.
struct Alternating {
    char32_t first, last;
    bool upperEven;
};
// Each range begins on an upper-case letter and ends on a lower-case one, so a step of one stays
// inside it. U+0130 and U+0131 are left out because they do not pair with each other.
constexpr Alternating kAlternating[] = {
    {0x0100, 0x012F, true},  {0x0132, 0x0137, true},  {0x0139, 0x0148, false}, {0x014A, 0x0177, true},
    {0x0179, 0x017E, false}, {0x01CD, 0x01DC, false}, {0x01DE, 0x01EF, true},  {0x01F8, 0x021F, true},
    {0x0222, 0x0233, true},  {0x0460, 0x0481, true},  {0x048A, 0x04BF, true},  {0x04C1, 0x04CE, false},
    {0x04D0, 0x04FF, true},  {0x1E00, 0x1E95, true},  {0x1EA0, 0x1EFF, true},
};

// A block of upper-case letters whose lower-case letters sit `offset` code points higher.
struct Shifted {
    char32_t first, last;
    char32_t offset;
};
// The ranges bound the upper-case side; U+0388 + 37 gives U+03AD. The gap at U+00D7 keeps the
// multiplication and division signs from pairing, and the one at U+03A2 leaves final sigma to the
// switch in ToUpper.
constexpr Shifted kShifted[] = {
    {0x0041, 0x005A, 0x20}, {0x00C0, 0x00D6, 0x20}, {0x00D8, 0x00DE, 0x20}, {0x0388, 0x038A, 37},
    {0x038E, 0x038F, 63},   {0x0391, 0x03A1, 0x20}, {0x03A3, 0x03AB, 0x20}, {0x0400, 0x040F, 80},
    {0x0410, 0x042F, 0x20}, {0xFF21, 0xFF3A, 0x20},
};

// Single pairs outside the blocks above: upper, lower.
struct Pair {
    char32_t upper, lower;
};
// In the four digraph entries the cases lie two apart, with the title-case form between them.
constexpr Pair kPairs[] = {
    {0x0178, 0x00FF},  // Ÿ ÿ
    {0x0386, 0x03AC},  // Ά ά
    {0x038C, 0x03CC},  // Ό ό
    {0x01C4, 0x01C6}, {0x01C7, 0x01C9}, {0x01CA, 0x01CC}, {0x01F1, 0x01F3},
    {0x04C0, 0x04CF},  // Ӏ ӏ
};

// Needs i < s.size(). The index moves by at least one byte whatever the input, so loops built on
// this end.
char32_t DecodeAt(std::string_view s, size_t& i, bool& valid) noexcept {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    valid = true;
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    // The smallest code point that needs this many bytes, used below to reject overlong forms.
    char32_t least = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
        least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
        least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
        least = 0x10000;
    } else {
        // A continuation byte with no lead, or a byte of 0xF8 and above, cannot start a sequence.
        valid = false;
        ++i;
        return kReplacement;
    }
    // The last continuation byte must lie inside the text: E2 82 alone has i = 0, extra = 2 and
    // size 2, so it is cut short.
    if (i + static_cast<size_t>(extra) >= s.size()) {
        valid = false;
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            valid = false;
            // Skipping just the lead byte keeps the next character: C3 41 gives a replacement and
            // then 'A'.
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    if (cp < least || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        valid = false;
        ++i;
        return kReplacement;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

template <class Map>
void MapText(std::string_view s, Map map, std::string& out) {
    out.clear();
    // A starting guess, since mapping can change the byte count: long s takes two bytes and its
    // capital S one.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t start = i;
        bool valid = true;
        const char32_t cp = DecodeAt(s, i, valid);
        if (!valid) {
            // Copies the raw byte, where appending `cp` would replace it with U+FFFD.
            out.append(s.substr(start, i - start));
            continue;
        }
        const char32_t mapped = map(cp);
        if (mapped == cp)
            out.append(s.substr(start, i - start));
        else
            Append(out, mapped);
    }
}

template <class Map>
std::string MapText(std::string_view s, Map map) {
    std::string out;
    MapText(s, map, out);
    return out;
}

}  // namespace

char32_t Decode(std::string_view s, size_t& i) noexcept {
    bool valid = true;
    return DecodeAt(s, i, valid);
}

void Append(std::string& out, char32_t cp) {
    // Runs before the length is chosen, so whatever is written decodes as valid UTF-8.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // The lead byte holds the high bits and the next one the low six: U+00E9 becomes C3 A9.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

size_t Length(std::string_view s) noexcept {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) (void)Decode(s, i);
    return n;
}

std::string_view Prefix(std::string_view s, size_t count) noexcept {
    size_t i = 0;
    for (size_t n = 0; n < count && i < s.size(); ++n) (void)Decode(s, i);
    // The cut falls between code points, so "héy" with count 2 gives three bytes. The result views
    // the storage of `s` and must not outlive it.
    return s.substr(0, i);
}

char32_t ToUpper(char32_t cp) noexcept {
    if (cp < 0x80) return cp >= 'a' && cp <= 'z' ? cp - 0x20 : cp;
    // Shifts both ends to test the lower-case side: U+00E9 falls in U+00E0 to U+00F6 and gives
    // U+00C9.
    for (const Shifted& b : kShifted)
        if (cp >= b.first + b.offset && cp <= b.last + b.offset) return cp - b.offset;
    // Parity picks out the lower-case half, so a letter that is already upper case falls through
    // unchanged.
    for (const Alternating& b : kAlternating)
        if (cp >= b.first && cp <= b.last && ((cp % 2 == 0) != b.upperEven)) return cp - 1;
    for (const Pair& p : kPairs)
        if (cp == p.lower) return p.upper;
    // These do not survive a round trip: final sigma goes up to U+03A3, which comes down as
    // U+03C3.
    switch (cp) {
        case 0x00B5: return 0x039C;  // micro sign: Greek capital mu
        case 0x0131: return 0x0049;  // dotless i
        case 0x017F: return 0x0053;  // long s
        case 0x03C2: return 0x03A3;  // final sigma
        case 0x01C5: case 0x01C8: case 0x01CB: case 0x01F2: return cp - 1;  // title-case digraphs
        default: return cp;
    }
}

char32_t ToLower(char32_t cp) noexcept {
    if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 0x20 : cp;
    for (const Shifted& b : kShifted)
        if (cp >= b.first && cp <= b.last) return cp + b.offset;
    for (const Alternating& b : kAlternating)
        if (cp >= b.first && cp <= b.last && ((cp % 2 == 0) == b.upperEven)) return cp + 1;
    for (const Pair& p : kPairs)
        if (cp == p.upper) return p.lower;
    switch (cp) {
        case 0x0130: return 0x0069;  // I with dot above
        // One way only; ToUpper returns U+00DF unchanged, as mapping is strictly one code point to
        // one.
        case 0x1E9E: return 0x00DF;  // capital sharp s
        case 0x01C5: case 0x01C8: case 0x01CB: case 0x01F2: return cp + 1;
        default: return cp;
    }
}

std::string ToUpper(std::string_view s) {
    // ToUpper is overloaded, so the lambda is needed to select the code point version.
    return MapText(s, [](char32_t cp) { return ToUpper(cp); });
}

void ToUpper(std::string_view s, std::string& out) {
    MapText(s, [](char32_t cp) { return ToUpper(cp); }, out);
}

std::string ToLower(std::string_view s) {
    return MapText(s, [](char32_t cp) { return ToLower(cp); });
}

bool IsLetter(char32_t cp) noexcept {
    if (cp < 0x80) return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    if (cp == 0x00AA || cp == 0x00BA || cp == 0x00B5) return true;
    // Leaves out the multiplication and division signs, which sit among the accented letters.
    if (cp >= 0x00C0 && cp <= 0x024F) return cp != 0x00D7 && cp != 0x00F7;
    if (cp >= 0x0386 && cp <= 0x03FF) return cp != 0x0387;
    if (cp >= 0x0400 && cp <= 0x0481) return true;
    if (cp >= 0x048A && cp <= 0x052F) return true;
    if (cp >= 0x1E00 && cp <= 0x1EFF) return true;
    if (cp >= 0x3040 && cp <= 0x30FF) return cp != 0x30FB;  // kana, not the middle dot
    if (cp >= 0x3400 && cp <= 0x4DBF) return true;
    if (cp >= 0x4E00 && cp <= 0x9FFF) return true;
    if (cp >= 0xAC00 && cp <= 0xD7AF) return true;
    if (cp >= 0xF900 && cp <= 0xFAFF) return true;
    if ((cp >= 0xFF21 && cp <= 0xFF3A) || (cp >= 0xFF41 && cp <= 0xFF5A)) return true;
    return cp >= 0x20000 && cp <= 0x2FFFF;
}

bool HasLetter(std::string_view s) noexcept {
    // Stops at the first letter. Malformed bytes decode to U+FFFD, which IsLetter rejects, so they
    // never count.
    for (size_t i = 0; i < s.size();)
        if (IsLetter(Decode(s, i))) return true;
    return false;
}

}  // namespace Rv::Unicode
