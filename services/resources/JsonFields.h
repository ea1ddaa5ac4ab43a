#pragma once
// Typed reads of object members for the app's data files. A member that is absent (or null) keeps
// the caller's default; a member of the wrong type throws JsonFieldError, which the loaders catch
// and report as a parse failure.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Tenvar::Json {

struct JsonFieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// `value` must be an object; returns it.
const nlohmann::json& RequireObject(const nlohmann::json& value, std::string_view what);

[[nodiscard]] int ReadInt(const nlohmann::json& object, std::string_view member, int fallback);
[[nodiscard]] float ReadFloat(const nlohmann::json& object, std::string_view member, float fallback);
[[nodiscard]] bool ReadBool(const nlohmann::json& object, std::string_view member, bool fallback);
[[nodiscard]] std::string ReadString(const nlohmann::json& object, std::string_view member);
/// The member's array, or nullptr when it is absent or null.
[[nodiscard]] const nlohmann::json* FindArray(const nlohmann::json& object, std::string_view member);
/// Absent: nullopt. Otherwise every element must be a string.
[[nodiscard]] std::optional<std::vector<std::string>> ReadOptionalStrings(const nlohmann::json& object,
                                                                          std::string_view member);
/// Absent reads as empty.
[[nodiscard]] std::vector<std::string> ReadStrings(const nlohmann::json& object, std::string_view member);
[[nodiscard]] std::vector<int> ReadInts(const nlohmann::json& object, std::string_view member);

}  // namespace Tenvar::Json
