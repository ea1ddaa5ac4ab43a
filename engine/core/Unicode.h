#pragma once
// UTF-8 text by code points: decoding, length, and culture-invariant case mapping. The case
// tables cover every cased letter of the scripts the app's languages and names use (Latin with
// its accented and extended letters, full-width Latin, Greek, Cyrillic); letters without case
// (Chinese, digits, punctuation) and malformed bytes pass through unchanged.
#include <cstddef>
#include <string>
#include <string_view>

namespace Rv::Unicode {

/// The code point starting at `i`, advancing `i` past it; a malformed sequence gives U+FFFD and
/// advances one byte.
char32_t Decode(std::string_view s, size_t& i) noexcept;

/// Appends `cp` as UTF-8 (a value outside Unicode or a surrogate appends U+FFFD).
void Append(std::string& out, char32_t cp);

/// Number of code points (a malformed byte counts as one).
[[nodiscard]] size_t Length(std::string_view s) noexcept;

/// The first `count` code points of `s` (all of it when shorter).
[[nodiscard]] std::string_view Prefix(std::string_view s, size_t count) noexcept;

[[nodiscard]] char32_t ToUpper(char32_t cp) noexcept;
[[nodiscard]] char32_t ToLower(char32_t cp) noexcept;

/// Upper / lower case of every letter; bytes that are not valid UTF-8 are kept as they were.
[[nodiscard]] std::string ToUpper(std::string_view s);
[[nodiscard]] std::string ToLower(std::string_view s);
/// ToUpper into `out` (replaced; `s` must not view it), for a caller that keeps its buffer.
void ToUpper(std::string_view s, std::string& out);

/// True for a letter of a script a label can be written in (cased letters, CJK ideographs,
/// kana, Hangul): what makes a text words rather than symbols or numbers.
[[nodiscard]] bool IsLetter(char32_t cp) noexcept;
[[nodiscard]] bool HasLetter(std::string_view s) noexcept;

}  // namespace Rv::Unicode
