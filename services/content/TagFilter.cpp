/*
 * Turns tag flags into names and names back into flags by scanning one constant table, where a tag
 * needs its own row to be named or parsed.
 */
#include "services/content/TagFilter.h"

#include <array>
#include <utility>

namespace Tenvar {
namespace {

// The array size must equal the number of rows: with too few, the spare rows would be None with an
// empty name, and an empty text would then parse as None.
constexpr std::array<std::pair<TagFilter, std::string_view>, 25> kNames = {{
    {TagFilter::None, "None"},
    {TagFilter::Apollo11, "Apollo11"},
    {TagFilter::AR, "AR"},
    {TagFilter::Quiz, "Quiz"},
    {TagFilter::Video, "Video"},
    {TagFilter::Mercury1, "Mercury1"},
    {TagFilter::Mercury2, "Mercury2"},
    {TagFilter::Mercury3, "Mercury3"},
    {TagFilter::Mercury6, "Mercury6"},
    {TagFilter::GeminiIV, "GeminiIV"},
    {TagFilter::Apollo1, "Apollo1"},
    {TagFilter::Apollo4, "Apollo4"},
    {TagFilter::Apollo7, "Apollo7"},
    {TagFilter::Apollo8, "Apollo8"},
    {TagFilter::Apollo9, "Apollo9"},
    {TagFilter::Apollo10, "Apollo10"},
    {TagFilter::Apollo12, "Apollo12"},
    {TagFilter::Apollo13, "Apollo13"},
    {TagFilter::Apollo14, "Apollo14"},
    {TagFilter::Apollo15, "Apollo15"},
    {TagFilter::Apollo16, "Apollo16"},
    {TagFilter::Apollo17, "Apollo17"},
    {TagFilter::Experience, "Experience"},
    {TagFilter::Other, "Other"},
    {TagFilter::All, "All"},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) noexcept {
    // Equal lengths keep b[i] in range in the loop below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string_view EnumName(TagFilter tag) noexcept {
    for (const auto& [value, name] : kNames)
        if (value == tag) return name;
    // Apollo11 and Quiz together are 5, which no row holds, so the result is empty.
    return {};
}

std::optional<TagFilter> TagFilterFromName(std::string_view name) noexcept {
    for (const auto& [value, valueName] : kNames)
        if (EqualsIgnoringCase(valueName, name)) return value;
    return std::nullopt;
}

}  // namespace Tenvar
