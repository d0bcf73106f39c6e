/*
 * Converts between local calendar fields and seconds since 1970 through the C library, under the
 * process's current time zone. Building a time goes through mktime in 64 bits before being
 * narrowed to the 32-bit field; each getter and Format converts that field back to local time
 * afresh.
 */
#include "platform/base/CTime.h"

#include <cerrno>
#include <cstdlib>

#include "platform/base/Clock.h"

namespace qm {

bool LocalFieldsToUnix(int year, int month, int day, int hour, int minute, int second, int dst, std::int64_t& out)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = dst < 0 ? -1 : (dst > 0 ? 1 : 0);
    errno = 0;
    const std::time_t t = std::mktime(&tm);
    // -1 is also the valid moment one second before 1970 began in UTC, so only -1 together with
    // errno set counts as failure; errno is cleared beforehand for this reason.
    if (t == static_cast<std::time_t>(-1) && errno != 0)
        return false;
    out = static_cast<std::int64_t>(t);
    return true;
}

void ClearTimeZoneOverride()
{
    unsetenv("TZ");
    // Makes the C library reread the zone now; localtime_r is not required to do so itself.
    tzset();
}

} // namespace qm

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst)
{
    std::int64_t t = -1;
    // Out-of-range moments become -1 here, whereas the constructor from seconds saturates:
    // 2147483648 gives -1, not 2147483647.
    if (!qm::LocalFieldsToUnix(year, month, day, hour, minute, second, dst, t) ||
        t > std::numeric_limits<std::int32_t>::max() || t < std::numeric_limits<std::int32_t>::min())
        t = -1;
    m_time = static_cast<std::int32_t>(t);
}

CTime CTime::GetCurrentTime() { return CTime(qm::CurrentUnixTime()); }

bool CTime::GetLocalTm(std::tm& out) const
{
    const std::time_t t = static_cast<std::time_t>(m_time);
    return localtime_r(&t, &out) != nullptr;
}

namespace {
// Shared by the field getters; a time that cannot be converted reads as 0 in each of them.
template <typename F>
int LocalField(const CTime& t, F field)
{
    std::tm tm{};
    if (!t.GetLocalTm(tm))
        return 0;
    return field(tm);
}
} // namespace

int CTime::GetYear() const
{
    return LocalField(*this, [](const std::tm& t) { return t.tm_year + 1900; });
}
int CTime::GetMonth() const
{
    return LocalField(*this, [](const std::tm& t) { return t.tm_mon + 1; });
}
int CTime::GetDay() const
{
    return LocalField(*this, [](const std::tm& t) { return t.tm_mday; });
}
int CTime::GetHour() const
{
    return LocalField(*this, [](const std::tm& t) { return t.tm_hour; });
}
int CTime::GetMinute() const
{
    return LocalField(*this, [](const std::tm& t) { return t.tm_min; });
}
int CTime::GetSecond() const
{
    return LocalField(*this, [](const std::tm& t) { return t.tm_sec; });
}
int CTime::GetDayOfWeek() const
{
    return LocalField(*this, [](const std::tm& t) { return t.tm_wday + 1; });
}

CString CTime::Format(const char* format) const
{
    std::tm tm{};
    if (!format || !GetLocalTm(tm))
        return {};
    char buffer[512];
    // strftime answers 0 when the result and its terminating zero do not fit in the buffer, which
    // gives an empty text.
    const size_t n = std::strftime(buffer, sizeof buffer, format, &tm);
    return CString(buffer, static_cast<int>(n));
}
