/*
 * Converts values to and from their stored text and moves the generic entries between memory and
 * JSON. Typed values pass through ValueText on the way in and ParseValue on the way out, so an
 * entry holds a string whatever its type. The JSON readers accept an absent or null member
 * silently and report a bad one as text, which lets the remaining members and entries still load.
 */
#include "core/save/SaveContext.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Strings.h"

namespace Tenvar::SaveSystem {
namespace {

// The result is a view into the caller's characters, valid only as long as they are.
std::string_view Trim(std::string_view s) noexcept {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    // Passing both end iterators makes a length difference count as unequal, so "tru" does not
    // match "true". Only ASCII letters are folded, whatever the locale.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// Returns an error text, empty on success. An absent or null member also succeeds and leaves out
// untouched.
std::string ReadStringMember(const Json& object, const char* name, std::string& out) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return {};
    if (!it->is_string()) return Rv::Str("'", name, "' must be a string");
    out = it->get<std::string>();
    return {};
}

}  // namespace

std::string ValueText(bool value) { return std::string(Rv::BoolText(value)); }
std::string ValueText(int value) { return std::to_string(value); }
std::string ValueText(const DateTime& value) { return value.ToText(); }

template <>
std::optional<bool> ParseValue<bool>(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

template <>
std::optional<int> ParseValue<int>(std::string_view text) {
    text = Trim(text);
    // A leading "+" is allowed, one sign only ("+-4" is no number).
    if (!text.empty() && text.front() == '+') {
        // from_chars accepts a leading minus but no plus, so the plus is taken off by hand.
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    int value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12a" stops at the "a" and is refused, and 2147483648 fails
    // as out of range.
    if (text.empty() || r.ec != std::errc{} || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

template <>
std::optional<DateTime> ParseValue<DateTime>(std::string_view text) {
    return DateTime::Parse(Trim(text));
}

template <>
std::optional<std::string> ParseValue<std::string>(std::string_view text) {
    // Not trimmed, unlike the other types, since spaces may be part of the stored string.
    return std::string(text);
}

std::string ReadIntMember(const Json& object, const char* name, int& out) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return {};
    // This test must come first, because is_number_integer also holds for unsigned values. Read as
    // int64_t, 18446744073709551615 would turn into -1 and pass the range check.
    if (it->is_number_unsigned()) {
        const auto v = it->get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max()))
            return Rv::Str("'", name, "' is out of range");
        out = static_cast<int>(v);
        return {};
    }
    if (it->is_number_integer()) {
        const auto v = it->get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return Rv::Str("'", name, "' is out of range");
        out = static_cast<int>(v);
        return {};
    }
    // Fractional number types end up here too, so 1.0 is refused although its value is whole.
    return Rv::Str("'", name, "' must be an integer");
}

void ReadIntMember(const Json& object, const char* name, int& out, std::vector<std::string>& problems) {
    // Starts from the current value, so an absent member writes the same number back.
    int value = out;
    if (std::string error = ReadIntMember(object, name, value); !error.empty())
        problems.push_back(error + " (its default is used)");
    else
        out = value;
}

std::string BasicSaveContext::GetValue(std::string_view id) const {
    for (const GenericEntry& e : genericEntries)
        if (e.id == id) return e.value;
    // A missing entry and a stored empty string look the same to the caller; the typed overload
    // turns both into T's default.
    return {};
}

void BasicSaveContext::SetText(std::string_view id, std::string text) {
    for (GenericEntry& e : genericEntries)
        if (e.id == id) {
            // Replaced in place, so the entry keeps its position in the written list. The scan
            // stops at the first match, as in GetValue, so both work on the same entry.
            e.value = std::move(text);
            return;
        }
    genericEntries.push_back({std::string(id), std::move(text)});
}

void BasicSaveContext::WriteJson(Json& out) const {
    // Starting from an explicit array makes an empty list come out as [] and not null.
    Json entries = Json::array();
    for (const GenericEntry& e : genericEntries) {
        Json entry = Json::object();
        entry["id"] = e.id;
        entry["value"] = e.value;
        entries.push_back(std::move(entry));
    }
    out["genericEntries"] = std::move(entries);
}

void BasicSaveContext::ReadJson(const Json& in, std::vector<std::string>& problems) {
    // Cleared before any early return, so a second read replaces the old entries and does not add
    // to them.
    genericEntries.clear();
    const auto it = in.find("genericEntries");
    if (it == in.end() || it->is_null()) return;  // no list: no entries
    if (!it->is_array()) {
        problems.emplace_back("'genericEntries' must be an array (no entries read)");
        return;
    }
    const Json& list = *it;
    genericEntries.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        // Messages count from 1: index 0 is reported as item 1.
        const std::string where = Rv::Str("'genericEntries' item ", i + 1);
        if (!item.is_object()) {
            problems.push_back(where + " must be an object (left out)");
            continue;
        }
        GenericEntry e;
        std::string error = ReadStringMember(item, "id", e.id);
        // The value is read only after a usable id, so an item yields at most one problem line. An
        // absent id or value stays "" and the entry is kept.
        if (error.empty()) error = ReadStringMember(item, "value", e.value);
        if (!error.empty()) {
            problems.push_back(where + ": " + error + " (left out)");
            continue;
        }
        genericEntries.push_back(std::move(e));
    }
}

}  // namespace Tenvar::SaveSystem
