/*
 * Reads typed members out of parsed JSON objects for the data loaders. The readers look a member
 * up through Find, which folds absent and null into one case, then check its type and range before
 * converting. A mismatch goes through Fail, whose exception names the member, so a bad value is
 * never silently replaced by the default.
 */
#include "services/resources/JsonFields.h"

#include <cmath>
#include <limits>

namespace Tenvar::Json {
namespace {

// On a value that is not an object, find returns end() and the member looks absent. Loaders call
// RequireObject first so that such a value is reported instead of read as defaults.
const nlohmann::json* Find(const nlohmann::json& object, std::string_view member) {
    const auto it = object.find(member);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

[[noreturn]] void Fail(std::string_view member, std::string_view expected) {
    throw JsonFieldError("member '" + std::string(member) + "' must be " + std::string(expected));
}

int ToInt(const nlohmann::json& v, std::string_view member) {
    if (v.is_number_integer()) {
        // Unsigned values are checked in their own type, since one above the int64_t range would
        // change its value in the signed read below. 3000000000 is refused here, not wrapped to a
        // negative int.
        if (v.is_number_unsigned()) {
            const auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) Fail(member, "an int in range");
            return static_cast<int>(u);
        }
        const auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            Fail(member, "an int in range");
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        // Whole numbers written as 3.0 are accepted; anything else is not an int.
        const double d = v.get<double>();
        // The range is tested before the cast because converting an out-of-range double to int is
        // undefined. 3.0 gives 3, while 3.5 and 1e10 throw.
        if (!std::isfinite(d) || std::trunc(d) != d || d < std::numeric_limits<int>::min() ||
            d > std::numeric_limits<int>::max())
            Fail(member, "an int");
        return static_cast<int>(d);
    }
    Fail(member, "an int");
}

}  // namespace

const nlohmann::json& RequireObject(const nlohmann::json& value, std::string_view what) {
    if (!value.is_object()) throw JsonFieldError(std::string(what) + " must be an object");
    return value;
}

int ReadInt(const nlohmann::json& object, std::string_view member, int fallback) {
    const nlohmann::json* v = Find(object, member);
    return v ? ToInt(*v, member) : fallback;
}

float ReadFloat(const nlohmann::json& object, std::string_view member, float fallback) {
    const nlohmann::json* v = Find(object, member);
    if (!v) return fallback;
    if (!v->is_number()) Fail(member, "a number");
    const double d = v->get<double>();
    // A double such as 1e39 is finite but does not fit a float, so the magnitude is checked before
    // narrowing.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        Fail(member, "a finite number");
    return static_cast<float>(d);
}

bool ReadBool(const nlohmann::json& object, std::string_view member, bool fallback) {
    const nlohmann::json* v = Find(object, member);
    if (!v) return fallback;
    // Numbers and strings are not converted: 1 or "true" throws.
    if (!v->is_boolean()) Fail(member, "a bool");
    return v->get<bool>();
}

std::string ReadString(const nlohmann::json& object, std::string_view member) {
    const nlohmann::json* v = Find(object, member);
    // Absent and "" give the same result, so a caller that requires text tests for empty.
    if (!v) return {};
    if (!v->is_string()) Fail(member, "a string");
    return v->get<std::string>();
}

// The pointer refers into `object`, so it is valid only while that object lives and is not
// changed.
const nlohmann::json* FindArray(const nlohmann::json& object, std::string_view member) {
    const nlohmann::json* v = Find(object, member);
    if (v && !v->is_array()) Fail(member, "an array");
    return v;
}

std::optional<std::vector<std::string>> ReadOptionalStrings(const nlohmann::json& object,
                                                            std::string_view member) {
    const nlohmann::json* array = FindArray(object, member);
    // An empty array is different from an absent one: [] returns a vector with no elements, not
    // nullopt.
    if (!array) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(array->size());
    for (const auto& item : *array) {
        if (!item.is_string()) Fail(member, "an array of strings");
        out.push_back(item.get<std::string>());
    }
    return out;
}

std::vector<std::string> ReadStrings(const nlohmann::json& object, std::string_view member) {
    return ReadOptionalStrings(object, member).value_or(std::vector<std::string>{});
}

std::vector<int> ReadInts(const nlohmann::json& object, std::string_view member) {
    std::vector<int> out;
    const nlohmann::json* array = FindArray(object, member);
    if (!array) return out;
    out.reserve(array->size());
    // Elements follow the same rules as single ints: [1, 2.0] reads as 1 and 2, and a null element
    // throws because defaults apply to the whole member only.
    for (const auto& item : *array) out.push_back(ToInt(item, member));
    return out;
}

}  // namespace Tenvar::Json
