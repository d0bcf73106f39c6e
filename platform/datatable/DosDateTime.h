// MS-DOS packed dates and times, the cell values of the grid's date and time columns, and their
// display and input text in a column's pattern.
//
// Date: day in bits 0-4, month in bits 5-8, year - 1980 in bits 9-15.
// Time: hour in bits 11-15, minute in bits 5-10, second / 2 in bits 0-4.
// Date patterns use D, M and Y runs ("MM/DD/YYYY", "D.M.YY"); time patterns use h/hh (12-hour),
// H/HH (24-hour), mm, and "PM" or "P" where the designator stands. Seconds are neither shown nor
// read. Text in single quotes is literal ('' is a quote), as is any other character.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm::datatable {

constexpr std::uint16_t PackDosDate(int year, int month, int day)
{
    return static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}
constexpr std::uint16_t PackDosTime(int hour, int minute, int second)
{
    return static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}
constexpr int DosDateDay(std::uint16_t v) { return v & 0x1F; }
constexpr int DosDateMonth(std::uint16_t v) { return (v >> 5) & 0x0F; }
constexpr int DosDateYear(std::uint16_t v) { return 1980 + (v >> 9); }
constexpr int DosTimeHour(std::uint16_t v) { return v >> 11; }
constexpr int DosTimeMinute(std::uint16_t v) { return (v >> 5) & 0x3F; }
constexpr int DosTimeSecond(std::uint16_t v) { return (v & 0x1F) * 2; }

struct Designators {
    std::string am = "AM";
    std::string pm = "PM";
};

// Display text of a packed value in the pattern, its numbers in the digits whose zero is `zero`
// (the locale's; ASCII by default). An empty pattern gives the ISO-like default ("YYYY-MM-DD",
// "HH:mm").
std::string FormatDosDate(std::uint16_t value, std::string_view pattern, char32_t zero = U'0');
std::string FormatDosTime(std::uint16_t value, std::string_view pattern, const Designators& designators,
                          char32_t zero = U'0');

// Reads typed text in the pattern's field order; nothing when the text is no valid date or time.
// Digits of any script are read, and direction marks are passed over. A designator counts when
// the whole word is typed (case-insensitively; the longest one that fits), or its first letter
// alone, or "am"/"pm", "a"/"p"; a 12-hour time without one is taken as a morning time (12:30 is
// half past midnight); hours 13 to 23 are read as 24-hour times in any pattern.
std::optional<std::uint16_t> ParseDosDate(std::string_view text, std::string_view pattern);
std::optional<std::uint16_t> ParseDosTime(std::string_view text, std::string_view pattern,
                                          const Designators& designators);

} // namespace qm::datatable
