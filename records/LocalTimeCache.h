// Local calendar fields to CTime, exactly as CTime's own constructor turns them, but with each
// calendar day worked out once: the records of a file come day after day, and the system's
// conversion is the dearest part of reading one.
#pragma once

#include <cstdint>

#include "platform/base/CTime.h"

class LocalTimeCache {
public:
    // hour 0..23, minute and second 0..59; the day is normalised as CTime normalises it.
    CTime FromLocalFields(int year, int month, int day, int hour, int minute, int second);

private:
    // Whether the day is steady at the offset of the last steady day the system worked out;
    // sets m_midnight when it is.
    bool GuessSteadyMidnight(int year, int month, int day);

    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    bool m_known = false;
    // The day's clock runs without a change from midnight to its last second.
    bool m_steady = false;
    std::int64_t m_midnight = 0;
    // Seconds east of UTC of the last steady day the system's conversion gave.
    bool m_offsetKnown = false;
    long m_offset = 0;
};
