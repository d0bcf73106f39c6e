#include "records/LocalTimeCache.h"

#include <ctime>
#include <limits>

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

bool LocalTm(std::int64_t t, std::tm& out)
{
    const auto value = static_cast<std::time_t>(t);
    return localtime_r(&value, &out) != nullptr;
}

} // namespace

bool LocalTimeCache::GuessSteadyMidnight(int year, int month, int day)
{
    if (!m_offsetKnown || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    const std::int64_t guess =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 - m_offset;
    std::tm tm{};
    if (!LocalTm(guess, tm) || tm.tm_gmtoff != m_offset || tm.tm_year != year - 1900 || tm.tm_mon != month - 1 ||
        tm.tm_mday != day || tm.tm_hour != 0 || tm.tm_min != 0 || tm.tm_sec != 0)
        return false;
    // The same offset from the day before to the day after next: no clock change on the day or
    // near enough to it to give any of its moments a second meaning.
    for (const std::int64_t probe : {guess - 86400, guess - 1, guess + 86399, guess + 86400, guess + 2 * 86400})
        if (!LocalTm(probe, tm) || tm.tm_gmtoff != m_offset)
            return false;
    m_midnight = guess;
    return true;
}

CTime LocalTimeCache::FromLocalFields(int year, int month, int day, int hour, int minute, int second)
{
    if (!m_known || year != m_year || month != m_month || day != m_day) {
        m_year = year;
        m_month = month;
        m_day = day;
        m_known = true;
        // The system's conversion looks at the time zone file each time; a day like the one
        // before is found from that day's offset instead and checked with the local time of
        // its moments, which does not.
        m_steady = GuessSteadyMidnight(year, month, day);
        if (!m_steady) {
            std::int64_t last = 0;
            // A day whose last second lies exactly 86399 s after its midnight has no clock
            // change, so every moment of it is midnight plus its seconds.
            m_steady = qm::LocalFieldsToUnix(year, month, day, 0, 0, 0, -1, m_midnight) &&
                       qm::LocalFieldsToUnix(year, month, day, 23, 59, 59, -1, last) && last - m_midnight == 86399;
            std::tm tm{};
            m_offsetKnown = m_steady && LocalTm(m_midnight, tm);
            m_offset = m_offsetKnown ? tm.tm_gmtoff : 0;
        }
    }
    if (!m_steady)
        return CTime(year, month, day, hour, minute, second);
    const std::int64_t t = m_midnight + hour * 3600 + minute * 60 + second;
    if (t > std::numeric_limits<std::int32_t>::max() || t < std::numeric_limits<std::int32_t>::min())
        return CTime(std::int64_t{-1});
    return CTime(t);
}
