#include "records/LocalTimeCache.h"

#include <limits>

CTime LocalTimeCache::FromLocalFields(int year, int month, int day, int hour, int minute, int second)
{
    if (!m_known || year != m_year || month != m_month || day != m_day) {
        m_year = year;
        m_month = month;
        m_day = day;
        m_known = true;
        std::int64_t last = 0;
        // A day whose last second lies exactly 86399 s after its midnight has no clock change,
        // so every moment of it is midnight plus its seconds.
        m_steady = qm::LocalFieldsToUnix(year, month, day, 0, 0, 0, -1, m_midnight) &&
                   qm::LocalFieldsToUnix(year, month, day, 23, 59, 59, -1, last) && last - m_midnight == 86399;
    }
    if (!m_steady)
        return CTime(year, month, day, hour, minute, second);
    const std::int64_t t = m_midnight + hour * 3600 + minute * 60 + second;
    if (t > std::numeric_limits<std::int32_t>::max() || t < std::numeric_limits<std::int32_t>::min())
        return CTime(std::int64_t{-1});
    return CTime(t);
}
