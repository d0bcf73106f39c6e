/*
 * Converts 16-bit MS-DOS dates and times to text and back, guided by a pattern such as YYYY-MM-DD
 * or HH:mm. Formatting walks the pattern and replaces runs of field letters, copying other
 * characters. Parsing ignores the separators: it gathers the text's digit groups, assigns them to
 * fields and answers nullopt unless the result is a real date or time. For dates the pattern gives
 * the field order, while for times it only tells whether the clock has twelve hours.
 */
#include "platform/datatable/DosDateTime.h"

#include <cctype>
#include <vector>

namespace qm::datatable {

namespace {

// Only c is folded, so a must be an upper-case letter. The cast keeps bytes from 0x80 up from
// reaching toupper as negative values, which it does not accept.
bool IsLetter(char c, char a) { return std::toupper(static_cast<unsigned char>(c)) == a; }

// How many letters of the date field (D, M or Y, either case) stand from position at.
size_t DateFieldLength(std::string_view pattern, size_t at, char field)
{
    size_t n = 0;
    while (at + n < pattern.size() && IsLetter(pattern[at + n], field))
        ++n;
    return n;
}

// Pads with zeros but never cuts: 7 at width 2 gives 07, while 2024 at width 2 would stay 2024.
// That is why the two-digit year is reduced modulo 100 by the caller.
void AppendNumber(std::string& out, int value, int width)
{
    const std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        out.append(static_cast<size_t>(width) - digits.size(), '0');
    out += digits;
}

// The digit groups of a text, in order, with how many digits each had.
struct Group {
    int value;
    int digits;
};

std::vector<Group> DigitGroups(std::string_view text)
{
    std::vector<Group> groups;
    size_t i = 0;
    while (i < text.size()) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        int value = 0, digits = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            // Digits past the ninth are counted but not added, so the value cannot overflow an int
            // and callers can still reject the group by its length.
            if (digits < 9)
                value = value * 10 + (text[i] - '0');
            ++digits;
            ++i;
        }
        groups.push_back({value, digits});
    }
    return groups;
}

// The century rule matters within the DOS range: 2000 is a leap year, 2100 is not.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, as it indexes the table directly.
int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

} // namespace

// Letters D, M and Y count as fields in either case wherever they stand. A single D or M gives no
// leading zero, so 5 March 2024 under D.M.YY becomes 5.3.24.
std::string FormatDosDate(std::uint16_t value, std::string_view pattern)
{
    if (pattern.empty())
        pattern = "YYYY-MM-DD";
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(pattern[i])));
        if (c == 'D' || c == 'M' || c == 'Y') {
            const size_t n = DateFieldLength(pattern, i, c);
            i += n;
            if (c == 'D')
                AppendNumber(out, DosDateDay(value), n >= 2 ? 2 : 1);
            else if (c == 'M')
                AppendNumber(out, DosDateMonth(value), n >= 2 ? 2 : 1);
            else if (n <= 2)
                AppendNumber(out, DosDateYear(value) % 100, 2);
            else
                AppendNumber(out, DosDateYear(value), 4);
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

std::string FormatDosTime(std::uint16_t value, std::string_view pattern, const Designators& designators)
{
    if (pattern.empty())
        pattern = "HH:mm";
    const int hour = DosTimeHour(value);
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        size_t n = 0;
        while (i + n < pattern.size() && pattern[i + n] == c)
            ++n;
        // Unlike in dates, case matters here: h is the 12-hour clock and H the 24-hour one. Hours
        // 0 and 12 both show as 12, and 13 shows as 1.
        if (c == 'h') {
            AppendNumber(out, hour % 12 == 0 ? 12 : hour % 12, n >= 2 ? 2 : 1);
            i += n;
        } else if (c == 'H') {
            AppendNumber(out, hour, n >= 2 ? 2 : 1);
            i += n;
        } else if (c == 'm') {
            AppendNumber(out, DosTimeMinute(value), n >= 2 ? 2 : 1);
            i += n;
        } else if (c == 's') {
            // Seconds are not shown: drop them together with the separator before them.
            if (!out.empty() && !std::isalnum(static_cast<unsigned char>(out.back())))
                out.pop_back();
            i += n;
        } else if (c == 'P') {
            const std::string& d = hour >= 12 ? designators.pm : designators.am;
            if (i + 1 < pattern.size() && pattern[i + 1] == 'M') {
                out += d;
                i += 2;
            } else {
                out += d.substr(0, 1);
                i += 1;
            }
        } else {
            out += c;
            i += 1;
        }
    }
    // An empty designator would otherwise leave the blank before it, as in "9:05 " from h:mm PM.
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::optional<std::uint16_t> ParseDosDate(std::string_view text, std::string_view pattern)
{
    if (pattern.empty())
        pattern = "YYYY-MM-DD";
    // Field order and widths from the pattern.
    std::string order;
    std::vector<int> widths;
    for (size_t i = 0; i < pattern.size();) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(pattern[i])));
        if (c == 'D' || c == 'M' || c == 'Y') {
            const size_t n = DateFieldLength(pattern, i, c);
            i += n;
            if (order.find(c) == std::string::npos) {
                order += c;
                // Day and month take two digits even when the pattern has one letter, so D.M.YYYY
                // expects eight digits when typed without separators.
                widths.push_back(c == 'Y' ? (n <= 2 ? 2 : 4) : 2);
            }
        } else {
            ++i;
        }
    }
    if (order.size() != 3)
        return std::nullopt;
    std::vector<Group> groups = DigitGroups(text);
    if (groups.size() == 1) {
        // Digits typed without separators: split them by the pattern's widths.
        const Group all = groups.front();
        const int want = widths[0] + widths[1] + widths[2];
        if (all.digits != want)
            return std::nullopt;
        // The digits are collected again from the text because the group's value has lost its
        // leading zeros: 05032024 was read as 5032024. Under DD.MM.YYYY it splits into 05, 03 and
        // 2024.
        std::string digits;
        for (char ch : text)
            if (std::isdigit(static_cast<unsigned char>(ch)))
                digits += ch;
        groups.clear();
        size_t at = 0;
        for (int w : widths) {
            groups.push_back({std::stoi(digits.substr(at, static_cast<size_t>(w))), w});
            at += static_cast<size_t>(w);
        }
    }
    if (groups.size() != 3)
        return std::nullopt;
    int day = 0, month = 0, year = 0, yearDigits = 0;
    for (size_t k = 0; k < 3; ++k) {
        if (groups[k].digits > 4)
            return std::nullopt;
        if (order[k] == 'D')
            day = groups[k].value;
        else if (order[k] == 'M')
            month = groups[k].value;
        else {
            year = groups[k].value;
            yearDigits = groups[k].digits;
        }
    }
    // Two-digit years cover 1980 to 2079: 80 becomes 1980 and 79 becomes 2079. A three-digit year
    // gets no century and fails the range check below.
    if (yearDigits <= 2)
        year += year < 80 ? 2000 : 1900;
    // A DOS date holds the years 1980 to 2107. The month is tested before DaysInMonth is called,
    // so that its table is not read out of range.
    if (year < 1980 || year > 2107 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    return PackDosDate(year, month, day);
}

std::optional<std::uint16_t> ParseDosTime(std::string_view text, std::string_view pattern,
                                          const Designators& designators)
{
    const bool twelveHour = pattern.find('h') != std::string_view::npos;
    std::vector<Group> groups = DigitGroups(text);
    // A third group is accepted as seconds, but its value is ignored and zero seconds are packed.
    if (groups.empty() || groups.size() > 3)
        return std::nullopt;
    int hour = groups[0].value, minute = 0;
    // A lone group of three or four digits holds hour and minute: 930 gives 9:30 and 1430 gives
    // 14:30. With one or two digits it is the hour alone, so 9 means 9:00.
    if (groups.size() == 1 && groups[0].digits >= 3) {
        if (groups[0].digits > 4)
            return std::nullopt;
        hour = groups[0].value / 100;
        minute = groups[0].value % 100;
    } else {
        if (groups[0].digits > 2)
            return std::nullopt;
        if (groups.size() >= 2) {
            if (groups[1].digits > 2)
                return std::nullopt;
            minute = groups[1].value;
        }
    }
    // A designator: any letter that starts either designator (or a/p), searched case-insensitively.
    auto starts = [](const std::string& d, char fallback) {
        return d.empty() ? fallback : static_cast<char>(std::tolower(static_cast<unsigned char>(d[0])));
    };
    const char amChar = starts(designators.am, 'a');
    const char pmChar = starts(designators.pm, 'p');
    bool am = false, pm = false;
    for (char ch : text) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (lower == pmChar || lower == 'p')
            pm = true;
        else if (lower == amChar || lower == 'a')
            am = true;
    }
    // With pm, 1 to 11 move to 13 to 23, while 12 and hours already past it stay. With am, or with
    // no designator under a pattern containing h, 12 becomes 0, so 12:30 is then read as 00:30.
    if (pm && hour >= 1 && hour <= 11)
        hour += 12;
    else if (hour == 12 && (am || (twelveHour && !pm)))
        hour = 0;
    // Tested after the shift to 24 hours, and it also catches minutes split from a lone group,
    // such as 1275.
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return PackDosTime(hour, minute, 0);
}

} // namespace qm::datatable
