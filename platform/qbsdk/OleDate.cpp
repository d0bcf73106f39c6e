/*
 * Converts between calendar days and OLE dates by way of a day count from 1970, and parses the
 * date and duration texts of qbXML. The parsers set their result only on success, and ParseQbDate
 * relies on converting there and back to reject days that do not exist.
 */
#include "platform/qbsdk/OleDate.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace qbsdk {
namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian), after H. Hinnant.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years are counted from March, which puts the leap day at the very end; January and February
    // belong to the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // gives era -1, not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Yields the days before the month, with March as 0: April gives (153 + 2) / 5 = 31, May (306
    // + 2) / 5 = 61.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& year, int& month, int& day)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days. For the last day of an era, 146096 - 100 + 4 - 1 =
    // 145999, and divided by 365 that is year 399; uncorrected it would be 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

// 1899-12-30 counted from 1970-01-01.
const long long kOleEpoch = DaysFromCivil(1899, 12, 30);
constexpr DATE kMinOle = -657434.0;     // 0100-01-01
constexpr DATE kMaxOle = 2958465.99999; // 9999-12-31 end of day

bool ReadDigits(const char*& p, int count, int& value)
{
    value = 0;
    for (int i = 0; i < count; ++i, ++p) {
        if (*p < '0' || *p > '9')
            return false;
        value = value * 10 + (*p - '0');
    }
    return true;
}

} // namespace

bool OleDateToCivil(DATE value, int& year, int& month, int& day)
{
    // NaN needs its own test because it compares false with both limits. The check must precede
    // the cast, which is undefined for values that do not fit.
    if (std::isnan(value) || value < kMinOle || value > kMaxOle)
        return false;
    // OLE dates before the epoch count the day backwards and the time forwards: -1.25 is
    // 29 December 1899, 06:00. The day is the integer part toward zero.
    const long long days = static_cast<long long>(std::trunc(value));
    CivilFromDays(kOleEpoch + days, year, month, day);
    return true;
}

DATE CivilToOleDate(int year, int month, int day)
{
    // The epoch is negative, -25569, so 1 January 1970 becomes 0 + 25569.
    return static_cast<DATE>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kOleEpoch);
}

bool ParseQbDate(const char* text, DATE& value)
{
    if (!text || std::strlen(text) != 10)
        return false;
    const char* p = text;
    int y = 0, m = 0, d = 0;
    if (!ReadDigits(p, 4, y) || *p++ != '-' || !ReadDigits(p, 2, m) || *p++ != '-' || !ReadDigits(p, 2, d))
        return false;
    if (y < 100 || m < 1 || m > 12 || d < 1)
        return false;
    int yy = 0, mm = 0, dd = 0;
    const DATE v = CivilToOleDate(y, m, d);
    // A day past the month's end runs on into the next month, so 30 February comes back as a day
    // in March and is refused.
    if (!OleDateToCivil(v, yy, mm, dd) || yy != y || mm != m || dd != d)
        return false;
    value = v;
    return true;
}

bool ParseQbDuration(const char* text, long long& seconds)
{
    if (!text)
        return false;
    const char* p = text;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    if (p[0] != 'P' || p[1] != 'T')
        return false;
    p += 2;
    long long total = 0;
    bool any = false;
    const char units[] = {'H', 'M', 'S'};
    const long long scale[] = {3600, 60, 1};
    int next = 0;
    while (*p) {
        if (*p < '0' || *p > '9')
            return false;
        long long n = 0;
        int digits = 0;
        while (*p >= '0' && *p <= '9') {
            n = n * 10 + (*p++ - '0');
            // Nine digits at most keep the sum far from overflow, even for hours times 3600.
            if (++digits > 9)
                return false;
        }
        // The search starts after the last unit used, so units must come in order and only once:
        // "PT1H30M" gives 3600 + 1800 = 5400, while "PT5M1H" fails.
        int unit = next;
        while (unit < 3 && units[unit] != *p)
            ++unit;
        if (unit == 3)
            return false;
        ++p;
        total += n * scale[unit];
        next = unit + 1;
        any = true;
    }
    // "PT" without any part is not a duration.
    if (!any)
        return false;
    seconds = negative ? -total : total;
    return true;
}

} // namespace qbsdk
