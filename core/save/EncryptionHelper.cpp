/*
 * Turns UTF-8 text into Base64 of its UTF-16LE bytes and back. Encoding runs in two passes, code
 * points to bytes and then bytes to symbols. Decoding reverses them and checks each stage: symbol
 * count, alphabet and padding, even byte count, surrogate pairing. A failed check returns an error
 * text, not partial output, and no state is kept between calls.
 */
#include "core/save/EncryptionHelper.h"

#include <cstdint>
#include <vector>

#include "engine/core/Unicode.h"

namespace Tenvar::SaveSystem {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The low byte goes first, which makes the result little-endian: 0x20AC is stored as AC 20. The
// unit must fit in 16 bits.
void AppendUnit(std::vector<uint8_t>& out, uint32_t unit) {
    out.push_back(static_cast<uint8_t>(unit & 0xFF));
    out.push_back(static_cast<uint8_t>(unit >> 8));
}

int Base64Value(char c) noexcept {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string EncryptionHelper::SimpleEncrypt(std::string_view text) {
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size();) {
        // Decode moves i past the sequence it read, so the loop needs no increment of its own.
        const char32_t cp = Rv::Unicode::Decode(text, i);
        if (cp < 0x10000) {
            AppendUnit(bytes, cp);
        } else {
            // U+1F600 gives v = 0xF600, whose top ten bits make D83D and whose low ten bits make
            // DE00.
            const char32_t v = cp - 0x10000;
            AppendUnit(bytes, 0xD800 + (v >> 10));
            AppendUnit(bytes, 0xDC00 + (v & 0x3FF));
        }
    }

    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes form 24 bits, cut into four 6-bit indexes; the top one needs no mask because
        // nothing lies above bit 23.
        const uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += {kAlphabet[n >> 18], kAlphabet[(n >> 12) & 63], kAlphabet[(n >> 6) & 63], kAlphabet[n & 63]};
    }
    if (bytes.size() - i == 1) {
        const uint32_t n = uint32_t{bytes[i]} << 16;
        out += {kAlphabet[n >> 18], kAlphabet[(n >> 12) & 63], '=', '='};
    } else if (bytes.size() - i == 2) {
        // The missing third byte counts as zero bits: "A" is 41 00 and becomes "QQA=".
        const uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
        out += {kAlphabet[n >> 18], kAlphabet[(n >> 12) & 63], kAlphabet[(n >> 6) & 63], '='};
    }
    return out;
}

SaveResult<std::string> EncryptionHelper::SimpleDecrypt(std::string_view text) {
    std::string symbols;
    symbols.reserve(text.size());
    for (const char c : text)
        if (!IsSpace(c)) symbols.push_back(c);
    // Empty input passes this check, skips both loops and decodes to empty text.
    if (symbols.size() % 4 != 0)
        return SaveResult<std::string>::Fail("The input is not a valid Base-64 string: its length is not a multiple of 4");

    std::vector<uint8_t> bytes;
    bytes.reserve(symbols.size() / 4 * 3);
    for (size_t i = 0; i < symbols.size(); i += 4) {
        const bool last = i + 4 == symbols.size();
        int padding = 0;
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = symbols[i + k];
            int v = 0;
            // Padding counts only in the last group, as its fourth symbol or as both its third and
            // fourth. Elsewhere '=' falls through to Base64Value and fails, as in "ab=c". An
            // accepted '=' leaves v at 0, so n still gets its full 24 bits.
            if (c == '=' && last && k >= 2 && (k == 3 || symbols[i + 3] == '=')) {
                ++padding;
            } else if (padding > 0 || (v = Base64Value(c)) < 0) {
                return SaveResult<std::string>::Fail("The input is not a valid Base-64 string: invalid character");
            }
            n = (n << 6) | static_cast<uint32_t>(v);
        }
        bytes.push_back(static_cast<uint8_t>(n >> 16));
        if (padding < 2) bytes.push_back(static_cast<uint8_t>((n >> 8) & 0xFF));
        if (padding < 1) bytes.push_back(static_cast<uint8_t>(n & 0xFF));
    }
    if (bytes.size() % 2 != 0)
        return SaveResult<std::string>::Fail("The decoded data is not UTF-16LE text: odd number of bytes");

    std::string out;
    out.reserve(bytes.size() / 2);
    for (size_t i = 0; i < bytes.size(); i += 2) {
        const char32_t unit = bytes[i] | (char32_t{bytes[i + 1]} << 8);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // Size and i are both even here, so this holds exactly when no whole unit follows.
            if (i + 3 >= bytes.size())
                return SaveResult<std::string>::Fail("The decoded data is not UTF-16LE text: broken surrogate pair");
            const char32_t low = bytes[i + 2] | (char32_t{bytes[i + 3]} << 8);
            if (low < 0xDC00 || low > 0xDFFF)
                return SaveResult<std::string>::Fail("The decoded data is not UTF-16LE text: broken surrogate pair");
            Rv::Unicode::Append(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            // Skips the low half; the loop's own step skips the high one.
            i += 2;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return SaveResult<std::string>::Fail("The decoded data is not UTF-16LE text: broken surrogate pair");
        } else {
            Rv::Unicode::Append(out, unit);
        }
    }
    return SaveResult<std::string>::Ok(std::move(out));
}

}  // namespace Tenvar::SaveSystem
