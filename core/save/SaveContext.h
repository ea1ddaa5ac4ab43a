#pragma once
// Save contexts: the plain records a save manager keeps and writes to its file. Each context
// writes its members into a JSON object in declaration order (base class first) and reads them
// back; a missing member keeps its default, and so does a member of the wrong type or range (one
// problem noted per member, the others kept).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/save/DateTime.h"

namespace Tenvar::SaveSystem {

using Json = nlohmann::ordered_json;

/// Empty base of all contexts.
struct SaveContext {};

struct GenericEntry {
    std::string id;
    std::string value;
    friend bool operator==(const GenericEntry&, const GenericEntry&) = default;
};

// How entry values are stored as text: booleans "True" / "False", integers in decimal,
// date-times in DateTime's text form. Parsing answers nullopt for text that does not convert.
[[nodiscard]] std::string ValueText(bool value);
[[nodiscard]] std::string ValueText(int value);
[[nodiscard]] std::string ValueText(const DateTime& value);
[[nodiscard]] inline std::string ValueText(std::string_view value) { return std::string(value); }
[[nodiscard]] inline std::string ValueText(const std::string& value) { return value; }
[[nodiscard]] inline std::string ValueText(const char* value) { return std::string(value); }

template <class T>
[[nodiscard]] std::optional<T> ParseValue(std::string_view text);
template <>
[[nodiscard]] std::optional<bool> ParseValue<bool>(std::string_view text);
template <>
[[nodiscard]] std::optional<int> ParseValue<int>(std::string_view text);
template <>
[[nodiscard]] std::optional<DateTime> ParseValue<DateTime>(std::string_view text);
template <>
[[nodiscard]] std::optional<std::string> ParseValue<std::string>(std::string_view text);

/// Reads an optional integer member; an error text when present with another type or range.
[[nodiscard]] std::string ReadIntMember(const Json& object, const char* name, int& out);
/// ReadIntMember, keeping `out` as it was and noting the problem when the member is unusable.
void ReadIntMember(const Json& object, const char* name, int& out, std::vector<std::string>& problems);

class BasicSaveContext : public SaveContext {
public:
    std::vector<GenericEntry> genericEntries;  ///< ids are unique

    /// Replaces the value of the entry `id`, or appends one.
    template <class T>
    void SetValue(std::string_view id, const T& value) {
        SetText(id, ValueText(value));
    }
    /// The value of the entry `id`, or "" when there is none.
    [[nodiscard]] std::string GetValue(std::string_view id) const;
    /// The value converted to T; T's default (false, 0, DateTime::MinValue()) when the entry is
    /// missing or its text does not convert.
    template <class T>
    [[nodiscard]] T GetValue(std::string_view id) const {
        const std::string text = GetValue(id);
        if (text.empty()) return T{};
        return ParseValue<T>(text).value_or(T{});
    }

    void WriteJson(Json& out) const;
    /// Reads this context's members from `in` (an object). A member that cannot be used keeps
    /// its default, an entry that cannot be used is left out; each is noted in `problems`.
    void ReadJson(const Json& in, std::vector<std::string>& problems);

private:
    void SetText(std::string_view id, std::string text);
};

}  // namespace Tenvar::SaveSystem
