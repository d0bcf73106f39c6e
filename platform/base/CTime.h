// CTime and CTimeSpan: a moment as signed 32-bit seconds since 1970, shown in local time, and a
// length of time as signed 32-bit seconds.
//
// Sums and differences are computed in 64 bits and saturate at the 32-bit range, so that values
// read from files or typed in can never overflow into undefined behaviour.
#pragma once

#include <cstdint>
#include <ctime>
#include <limits>

#include "platform/base/CString.h"

namespace qm {
constexpr std::int32_t SaturateToInt32(std::int64_t value)
{
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}
} // namespace qm

class CTimeSpan {
public:
    constexpr CTimeSpan() = default;
    constexpr CTimeSpan(std::int64_t seconds) : m_span(qm::SaturateToInt32(seconds)) {}
    constexpr CTimeSpan(std::int64_t days, int hours, int minutes, int seconds)
        : m_span(qm::SaturateToInt32(days * 86400 + std::int64_t(hours) * 3600 + std::int64_t(minutes) * 60 + seconds))
    {}

    constexpr std::int32_t GetTotalSeconds() const { return m_span; }
    constexpr std::int32_t GetTotalMinutes() const { return m_span / 60; }
    constexpr std::int32_t GetTotalHours() const { return m_span / 3600; }
    constexpr std::int32_t GetDays() const { return m_span / 86400; }
    constexpr int GetHours() const { return static_cast<int>(GetTotalHours() - GetDays() * 24); }
    constexpr int GetMinutes() const { return static_cast<int>(GetTotalMinutes() - GetTotalHours() * 60); }
    constexpr int GetSeconds() const { return static_cast<int>(GetTotalSeconds() - GetTotalMinutes() * 60); }

    constexpr CTimeSpan operator+(CTimeSpan o) const { return CTimeSpan(std::int64_t(m_span) + o.m_span); }
    constexpr CTimeSpan operator-(CTimeSpan o) const { return CTimeSpan(std::int64_t(m_span) - o.m_span); }
    constexpr CTimeSpan operator-() const { return CTimeSpan(-std::int64_t(m_span)); }
    constexpr CTimeSpan& operator+=(CTimeSpan o) { return *this = *this + o; }
    constexpr CTimeSpan& operator-=(CTimeSpan o) { return *this = *this - o; }
    constexpr auto operator<=>(const CTimeSpan&) const = default;

private:
    std::int32_t m_span = 0;
};

class CTime {
public:
    constexpr CTime() = default;
    constexpr CTime(std::int64_t unixSeconds) : m_time(qm::SaturateToInt32(unixSeconds)) {}
    // Local date and time; daylight saving as the system decides when dst is -1. Fields out of
    // their ranges are normalised as mktime does. A moment beyond the 32-bit range gives -1.
    CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);

    // The current time (the injectable clock of Clock.h).
    static CTime GetCurrentTime();

    constexpr std::int64_t GetTime() const { return m_time; }
    // Local broken-down time; false when the system cannot convert it.
    bool GetLocalTm(std::tm& out) const;
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday
    // strftime of the local time; an empty text when the time cannot be converted.
    CString Format(const char* format) const;

    constexpr CTime operator+(CTimeSpan s) const { return CTime(std::int64_t(m_time) + s.GetTotalSeconds()); }
    constexpr CTime operator-(CTimeSpan s) const { return CTime(std::int64_t(m_time) - s.GetTotalSeconds()); }
    constexpr CTimeSpan operator-(CTime o) const { return CTimeSpan(std::int64_t(m_time) - o.m_time); }
    constexpr CTime& operator+=(CTimeSpan s) { return *this = *this + s; }
    constexpr CTime& operator-=(CTimeSpan s) { return *this = *this - s; }
    constexpr auto operator<=>(const CTime&) const = default;

private:
    std::int32_t m_time = 0;
};

namespace qm {
// mktime over local fields, in 64 bits; false when the system cannot represent the moment.
bool LocalFieldsToUnix(int year, int month, int day, int hour, int minute, int second, int dst, std::int64_t& out);
// Forgets any TZ override so that local time follows the system's zone ("clear TZ" at start-up).
void ClearTimeZoneOverride();
} // namespace qm
