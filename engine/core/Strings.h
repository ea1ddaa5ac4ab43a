#pragma once
// Text conventions of the log: booleans print "True" / "False"; enums print their names, or their
// numbers when a value has no name.
#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace Rv {

constexpr std::string_view BoolText(bool value) noexcept { return value ? "True" : "False"; }

/// Enums that want printing provide `std::string_view EnumName(E)` returning "" for unnamed values.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumName(e) } -> std::convertible_to<std::string_view>;
};

template <NamedEnum E>
std::string EnumText(E value) {
    const std::string_view name = EnumName(value);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

/// Concatenates pieces into one string: Str("a", 1, true) == "a1True".
namespace detail {
inline void Append(std::string& out, std::string_view s) { out.append(s); }
inline void Append(std::string& out, const char* s) { out.append(s); }
inline void Append(std::string& out, const std::string& s) { out.append(s); }
inline void Append(std::string& out, char c) { out.push_back(c); }
inline void Append(std::string& out, bool b) { out.append(BoolText(b)); }
template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>)
void Append(std::string& out, I v) {
    out.append(std::to_string(v));
}
void AppendFloat(std::string& out, double v);
template <std::floating_point F>
void Append(std::string& out, F v) {
    AppendFloat(out, static_cast<double>(v));
}
template <NamedEnum E>
void Append(std::string& out, E e) {
    out.append(EnumText(e));
}
}  // namespace detail

template <class... Args>
std::string Str(const Args&... args) {
    std::string out;
    (detail::Append(out, args), ...);
    return out;
}

/// Shortest text that reads back as the same float ("0.5", "2", "1E-05" style avoided: "1e-05").
std::string FloatText(double v);

/// std::to_chars(first, last, v) for a float: the fewest characters that read back as `v`, fixed or
/// scientific as that picks. The web build's standard library lacks the floating-point overloads, so
/// there it is PortableFloatChars, which writes the same characters.
std::to_chars_result FloatChars(char* first, char* last, float v) noexcept;

/// std::from_chars(first, last, out) for a float (decimal or "inf"/"nan", an optional "-", no "+" or
/// spaces), likewise PortableFloatFromChars in the web build.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& out);

namespace detail {
/// FloatChars from printf and strtof alone (compiled everywhere, so the native tests compare the two).
std::to_chars_result PortableFloatChars(char* first, char* last, float v) noexcept;
/// FloatFromChars from strtof alone.
std::from_chars_result PortableFloatFromChars(const char* first, const char* last, float& out);
}  // namespace detail

}  // namespace Rv
