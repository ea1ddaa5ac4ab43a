/*
 * Reads the local clock and converts date-times to and from a fixed 19-character, month-first
 * text. `Parse` accepts exactly the layout `ToText` writes for valid dates with four-digit years,
 * and returns nothing if the shape or the calendar date is wrong.
 */
#include "core/save/DateTime.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace Tenvar::SaveSystem {
namespace {

// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
bool IsLeap(int year) noexcept { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) noexcept {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // `month` must be 1 to 12, as it indexes the table.
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Reads exactly `width` digits at `pos`.
bool ReadDigits(std::string_view text, size_t pos, size_t width, int& out) noexcept {
    if (pos + width > text.size()) return false;
    // `from_chars` alone would accept a minus sign or stop early at a stray character, as in "1x".
    for (size_t i = pos; i < pos + width; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    const auto r = std::from_chars(text.data() + pos, text.data() + pos + width, out);
    return r.ec == std::errc{};
}

}  // namespace

DateTime DateTime::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!::localtime_r(&now, &local)) return MinValue();
    // `tm` counts years from 1900 and months from 0. A leap second becomes 59, since `Parse`
    // refuses 60.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            local.tm_sec > 59 ? 59 : local.tm_sec};
}

std::string DateTime::ToText() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute, second);
    return buffer;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // MM/dd/yyyy HH:mm:ss
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    DateTime d;
    if (!ReadDigits(text, 0, 2, d.month) || !ReadDigits(text, 3, 2, d.day) || !ReadDigits(text, 6, 4, d.year) ||
        !ReadDigits(text, 11, 2, d.hour) || !ReadDigits(text, 14, 2, d.minute) || !ReadDigits(text, 17, 2, d.second))
        return std::nullopt;
    // The month is checked before `DaysInMonth` uses it. 02/29/2024 passes, 02/29/2023 does not.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month) ||
        d.hour > 23 || d.minute > 59 || d.second > 59)
        return std::nullopt;
    return d;
}

}  // namespace Tenvar::SaveSystem
