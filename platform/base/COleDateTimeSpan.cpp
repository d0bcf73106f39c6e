/*
 * Builds spans from day, hour, minute and second parts, splits them back into whole fields and
 * does arithmetic on them. The field getters share GetRoundedSeconds, so they agree on one rounded
 * value. Arithmetic builds its result through the constructor that calls CheckRange, then carries
 * over the operands' status.
 */
#include "platform/base/COleDateTimeSpan.h"

#include <cmath>
#include <limits>

namespace {
// Beyond this a double no longer holds whole seconds exactly; such spans are not meaningful.
constexpr double kMaxDays = 1.0e11;

LONG SaturateLong(std::int64_t value)
{
    if (value > std::numeric_limits<LONG>::max())
        return std::numeric_limits<LONG>::max();
    if (value < std::numeric_limits<LONG>::min())
        return std::numeric_limits<LONG>::min();
    return static_cast<LONG>(value);
}
} // namespace

void COleDateTimeSpan::CheckRange()
{
    // The finite test catches NaN and infinities before the size is compared.
    m_status = (std::isfinite(m_span) && std::fabs(m_span) <= kMaxDays) ? valid : invalid;
}

void COleDateTimeSpan::SetDateTimeSpan(long days, int hours, int minutes, int seconds)
{
    m_span = double(days) + double(hours) / 24.0 + double(minutes) / 1440.0 + double(seconds) / 86400.0;
    CheckRange();
}

std::int64_t COleDateTimeSpan::GetRoundedSeconds() const
{
    if (!std::isfinite(m_span))
        return 0;
    const double seconds = std::round(m_span * 86400.0);
    // The limit lies just below 2^63 (about 9.223e18), because converting a larger double to a
    // 64-bit integer is undefined.
    if (seconds >= 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    if (seconds <= -9.2e18)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(seconds);
}

LONG COleDateTimeSpan::GetDays() const { return SaturateLong(GetRoundedSeconds() / 86400); }
// Division and remainder both truncate toward zero: a span of -90 seconds reads as 0 hours, -1
// minute and -30 seconds.
LONG COleDateTimeSpan::GetHours() const { return static_cast<LONG>(GetRoundedSeconds() / 3600 % 24); }
LONG COleDateTimeSpan::GetMinutes() const { return static_cast<LONG>(GetRoundedSeconds() / 60 % 60); }
LONG COleDateTimeSpan::GetSeconds() const { return static_cast<LONG>(GetRoundedSeconds() % 60); }

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan sum(m_span + other.m_span);
    // Two valid spans can still give an invalid sum, since the constructor has already checked its
    // range.
    if (m_status != valid || other.m_status != valid)
        sum.m_status = invalid;
    return sum;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan difference(m_span - other.m_span);
    if (m_status != valid || other.m_status != valid)
        difference.m_status = invalid;
    return difference;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan negated(-m_span);
    // Overwrites the status set by the constructor, so a null span stays null when negated.
    negated.m_status = m_status;
    return negated;
}
