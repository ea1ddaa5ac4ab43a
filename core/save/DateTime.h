#pragma once
// A calendar date and wall-clock time as the save stores it, in the general text form
// "MM/dd/yyyy HH:mm:ss" (culture-independent, so a file reads back on any device).
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace Tenvar::SaveSystem {

struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// 01/01/0001 00:00:00, the value of a missing or unreadable date-time.
    [[nodiscard]] static constexpr DateTime MinValue() noexcept { return {}; }
    /// The current local time, to the second.
    [[nodiscard]] static DateTime Now();

    [[nodiscard]] std::string ToText() const;
    /// Reads the form ToText writes; nullopt for anything else or an impossible date.
    [[nodiscard]] static std::optional<DateTime> Parse(std::string_view text);

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

}  // namespace Tenvar::SaveSystem
