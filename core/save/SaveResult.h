#pragma once
#include <optional>
#include <string>

namespace Tenvar::SaveSystem {

/// A value read from save data, or the reason it could not be read.
template <class T>
struct SaveResult {
    std::optional<T> value;
    std::string error;  ///< set when `value` is empty

    [[nodiscard]] explicit operator bool() const noexcept { return value.has_value(); }
    [[nodiscard]] static SaveResult Ok(T v) { return {std::move(v), {}}; }
    [[nodiscard]] static SaveResult Fail(std::string reason) { return {std::nullopt, std::move(reason)}; }
};

}  // namespace Tenvar::SaveSystem
