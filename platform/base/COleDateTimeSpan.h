// COleDateTimeSpan: a length of time held as days in a double, with a validity status, as budgets
// and the budget dialog keep it.
//
// The field getters work on the span rounded to the nearest whole second, so that a span of two
// hours whose day count comes out a hair below 2/24 still reads as 2:00:00. Every conversion to
// an integer saturates, so a huge or invalid span never overflows.
#pragma once

#include <cstdint>

#include "platform/base/Win32Types.h"

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    explicit COleDateTimeSpan(double days) : m_span(days) { CheckRange(); }
    COleDateTimeSpan(long days, int hours, int minutes, int seconds) { SetDateTimeSpan(days, hours, minutes, seconds); }

    void SetDateTimeSpan(long days, int hours, int minutes, int seconds);
    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24.0; }
    double GetTotalMinutes() const { return m_span * 1440.0; }
    double GetTotalSeconds() const { return m_span * 86400.0; }

    // Whole seconds of the span, rounded to the nearest second and saturated at 64 bits.
    std::int64_t GetRoundedSeconds() const;
    // Fields of the rounded span, truncating toward zero (a negative span gives negative fields).
    LONG GetDays() const;
    LONG GetHours() const;   // -23..23
    LONG GetMinutes() const; // -59..59
    LONG GetSeconds() const; // -59..59

    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-() const;
    bool operator==(const COleDateTimeSpan& other) const
    {
        return m_status == other.m_status && m_span == other.m_span;
    }
    bool operator<(const COleDateTimeSpan& other) const { return m_span < other.m_span; }
    bool operator>(const COleDateTimeSpan& other) const { return m_span > other.m_span; }

    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;

private:
    void CheckRange();
};
