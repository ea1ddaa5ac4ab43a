/*
 * Converts floats to their shortest round-tripping text and back. FloatText spells non-finite
 * values itself and sends the rest through FloatChars, which, like FloatFromChars, picks the
 * standard library or the portable version at compile time. The portable writer finds the shortest
 * digits, lays them out both fixed and scientific, and keeps the shorter. The portable reader
 * first scans how far the number extends, then lets strtof compute the value. Results follow the
 * charconv convention of an end pointer plus an error code.
 */
#include "engine/core/Strings.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace Rv {

std::string FloatText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Printed at float precision: values come from floats, and "0.1" reads better than its double.
    auto res = FloatChars(buf, buf + sizeof buf, static_cast<float>(v));
    // No terminator is written, so res.ptr marks the end. The error code needs no check: the
    // shortest form of a float is far below 64 characters.
    return std::string(buf, res.ptr);
}

std::to_chars_result FloatChars(char* first, char* last, float v) noexcept {
#if defined(REDVALE_WEB)
    return detail::PortableFloatChars(first, last, v);
#else
    return std::to_chars(first, last, v);
#endif
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& out) {
#if defined(REDVALE_WEB)
    return detail::PortableFloatFromChars(first, last, out);
#else
    return std::from_chars(first, last, out);
#endif
}

namespace detail {
void AppendFloat(std::string& out, double v) { out.append(FloatText(v)); }

namespace {

std::to_chars_result Put(char* first, char* last, const char* text, size_t size) noexcept {
    // Checked before copying, so a short buffer is left untouched and the caller gets `last`, as
    // with std::to_chars.
    if (static_cast<size_t>(last - first) < size) return {last, std::errc::value_too_large};
    std::memcpy(first, text, size);
    return {first + size, std::errc()};
}

// The shortest decimal digits that read back as `v` (> 0, finite) and the exponent of the first:
// v ~ d.ddd * 10^exponent. Among the digits of one length, the nearest to `v`; printf's rounding gives
// that one, and where it misses (the interval below a power of two is half as wide) a neighbour does.
int ShortestDigits(float v, char (&digits)[16]) noexcept {
    // Precision grows from one digit, so the first candidate that reads back is the shortest. For
    // 0.15f, one digit gives 2e-01, and 2, 1 and 3 all fail; two digits give 1.5e-01, mantissa 15,
    // and the probe "15e-2" matches, returning digits "15" and exponent -1.
    for (int precision = 0; precision < 9; ++precision) {
        char text[32];
        std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(v));
        const char* e = std::strchr(text, 'e');
        const int exponent = std::atoi(e + 1);
        long mantissa = 0;
        for (const char* c = text; c != e; ++c)
            if (*c != '.') mantissa = mantissa * 10 + (*c - '0');
        long bound = 1;
        for (int i = 0; i < precision; ++i) bound *= 10;  // mantissa has precision + 1 digits
        for (const long candidate : {mantissa, mantissa - 1, mantissa + 1}) {
            if (candidate < bound || candidate >= bound * 10) continue;  // another length: tried elsewhere
            char probe[32];
            std::snprintf(probe, sizeof probe, "%lde%d", candidate, exponent - precision);
            if (std::strtof(probe, nullptr) != v) continue;
            // Dropping trailing zeros keeps the value, because the exponent belongs to the first
            // digit.
            int length = std::snprintf(digits, sizeof digits, "%ld", candidate);
            while (length > 1 && digits[length - 1] == '0') digits[--length] = '\0';
            return exponent;
        }
    }
    // Nine digits always read back; not reached.
    std::snprintf(digits, sizeof digits, "0");
    return 0;
}

}  // namespace

std::to_chars_result PortableFloatChars(char* first, char* last, float v) noexcept {
    char text[64];
    size_t size = 0;
    // signbit also catches negative zero, which a comparison with 0 would miss, so it prints as
    // "-0".
    if (std::signbit(v)) text[size++] = '-';
    const float magnitude = std::fabs(v);
    if (std::isnan(v) || std::isinf(v)) {
        std::memcpy(text + size, std::isnan(v) ? "nan" : "inf", 3);
        return Put(first, last, text, size + 3);
    }
    // Zero has to leave here, since ShortestDigits requires a value above 0.
    if (magnitude == 0.0f) {
        text[size++] = '0';
        return Put(first, last, text, size);
    }
    char digits[16];
    const int exponent = ShortestDigits(magnitude, digits);
    const int count = static_cast<int>(std::strlen(digits));

    char scientific[32];
    int scientific_size = 0;
    scientific[scientific_size++] = digits[0];
    if (count > 1) {
        scientific[scientific_size++] = '.';
        std::memcpy(scientific + scientific_size, digits + 1, static_cast<size_t>(count - 1));
        scientific_size += count - 1;
    }
    // The exponent has a sign and at least two digits, as in "1e-05"; that width counts when the
    // two forms are compared.
    scientific_size += std::snprintf(scientific + scientific_size, sizeof scientific - static_cast<size_t>(scientific_size),
                                     "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));

    char fixed[64];
    int fixed_size = 0;
    // Digits "1" with exponent 5 give "100000", six characters against five for "1e+05", so
    // scientific wins. The largest float has 39 digits and fits the buffer.
    if (exponent >= count - 1) {
        // A whole number: every digit is shown, so the exact one is the nearest of that length.
        fixed_size = std::snprintf(fixed, sizeof fixed, "%.0f", static_cast<double>(magnitude));
    } else if (exponent >= 0) {
        // The point falls inside the digits: "125" with exponent 1 becomes "12.5", hence count + 1
        // characters.
        std::memcpy(fixed, digits, static_cast<size_t>(exponent + 1));
        fixed[exponent + 1] = '.';
        std::memcpy(fixed + exponent + 2, digits + exponent + 1, static_cast<size_t>(count - exponent - 1));
        fixed_size = count + 1;
    } else {
        // Digits "5" with exponent -3 need two zeros after the point: "0.005" ties with "5e-03"
        // and stays fixed, while 0.0001 becomes "1e-04".
        fixed[fixed_size++] = '0';
        fixed[fixed_size++] = '.';
        for (int i = 0; i < -exponent - 1; ++i) fixed[fixed_size++] = '0';
        std::memcpy(fixed + fixed_size, digits, static_cast<size_t>(count));
        fixed_size += count;
    }
    // The shorter form; fixed on a tie.
    const bool use_fixed = fixed_size <= scientific_size;
    const char* chosen = use_fixed ? fixed : scientific;
    const int chosen_size = use_fixed ? fixed_size : scientific_size;
    // The sign is already in `text`, so it had no part in choosing the form.
    std::memcpy(text + size, chosen, static_cast<size_t>(chosen_size));
    return Put(first, last, text, size + static_cast<size_t>(chosen_size));
}

namespace {

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Whether [p, last) starts with `word` (lower case), in any case.
bool StartsWithWord(const char* p, const char* last, std::string_view word) noexcept {
    // The length test comes first so that the loop cannot read past `last`. Setting bit 0x20 folds
    // upper-case letters to lower case.
    if (static_cast<size_t>(last - p) < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if ((p[i] | 0x20) != word[i]) return false;
    return true;
}

}  // namespace

std::from_chars_result PortableFloatFromChars(const char* first, const char* last, float& out) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    if (StartsWithWord(p, last, "inf") || StartsWithWord(p, last, "nan")) {
        const bool inf = (*p | 0x20) == 'i';
        // The longer spelling is taken only when complete; "infinit" consumes just "inf".
        p += StartsWithWord(p, last, "infinity") ? 8 : 3;
        if (!inf && p != last && *p == '(') {  // nan(n-char-sequence)
            const char* q = p + 1;
            while (q != last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
            // The parenthesised part counts only if it closes; otherwise parsing ends right after
            // "nan".
            if (q != last && *q == ')') p = q + 1;
        }
        const float value = inf ? std::numeric_limits<float>::infinity() : std::numeric_limits<float>::quiet_NaN();
        out = negative ? -value : value;
        return {p, std::errc()};
    }
    // Counts digits on both sides of the point, so "5." and ".5" pass while "." alone fails.
    size_t digits = 0;
    while (p != last && IsDigit(*p)) ++p, ++digits;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && IsDigit(*p)) ++p, ++digits;
    }
    // Returns `first`, not `p`, so a lone "-" consumes nothing.
    if (digits == 0) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        // A separate cursor, committed only once a digit follows: "1e+" reads as 1 and stops at
        // the "e".
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    // strtof needs a terminated string and accepts more than this grammar, such as hexadecimal, so
    // it sees only the scanned range; "0x10" yields 0 and stops at the "x".
    const std::string text(first, p);
    // strtof sets errno on a range error but does not clear it on success.
    errno = 0;
    const float value = std::strtof(text.c_str(), nullptr);
    // ERANGE may also accompany a tiny nonzero result, which is accepted. Only overflow to
    // infinity or underflow to zero is an error; `out` then keeps its old value, and the pointer
    // still moves past the number.
    if (errno == ERANGE && (std::isinf(value) || value == 0.0f)) return {p, std::errc::result_out_of_range};
    out = value;
    return {p, std::errc()};
}

}  // namespace detail

}  // namespace Rv
