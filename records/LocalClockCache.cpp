/*
 * Splits time into UTC days and remembers, for each, whether one offset serves all its moments.
 * Read probes a day through LibraryClock when its cache slot holds another day, then answers by
 * UtcClock arithmetic or, failing that, by the library. The slots are changed without locking, so
 * a cache must not be shared between threads.
 */
#include "records/LocalClockCache.h"

#include <ctime>

namespace qm {

namespace {

constexpr std::int64_t kDay = 86400;

// Rounds down where plain division rounds toward zero: second -1 belongs to day -1 with 86399
// seconds of rest, not to day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The UTC calendar reading of the seconds (days to civil date after H. Hinnant).
LocalClock UtcClock(std::int64_t seconds)
{
    const std::int64_t days = FloorDiv(seconds, kDay);
    const std::int64_t rest = seconds - days * kDay;
    // Counts days from 1 March of year 0, so a leap day ends its year. Day 0 gives z 719468, era
    // 4, yoe 369, doy 306 and mp 10: 1 January, whose year gains one, 1970.
    const std::int64_t z = days + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    LocalClock clock;
    clock.year = static_cast<int>(yoe + era * 400 + (m <= 2));
    clock.month = static_cast<int>(m);
    clock.day = static_cast<int>(d);
    clock.hour = static_cast<int>(rest / 3600);
    clock.minute = static_cast<int>(rest / 60 % 60);
    clock.second = static_cast<int>(rest % 60);
    return clock;
}

bool SameClock(const LocalClock& a, const LocalClock& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second;
}

// localtime_r with its offset from UTC.
bool LibraryClock(std::int64_t seconds, LocalClock& out, std::int64_t* offset)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return false;
    out = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    if (offset)
        *offset = tm.tm_gmtoff;
    return true;
}

} // namespace

bool ReadLocalClock(std::int64_t seconds, LocalClock& out) { return LibraryClock(seconds, out, nullptr); }

bool LocalClockCache::Read(std::int64_t seconds, LocalClock& out)
{
    const std::int64_t number = FloorDiv(seconds, kDay);
    // Neighbouring days take different slots, and days 64 apart replace each other. Day -1 wraps
    // to slot 63.
    Day& day = m_days[static_cast<size_t>(number) % m_days.size()];
    if (day.number != number) {
        day.number = number;
        // Stays false if a probe fails, so the day is remembered as one for the library and not
        // probed again.
        day.uniform = false;
        const std::int64_t first = number * kDay;
        const std::int64_t last = first + kDay - 1;
        LocalClock atFirst, atLast;
        std::int64_t offsetFirst = 0, offsetLast = 0;
        if (LibraryClock(first, atFirst, &offsetFirst) && LibraryClock(last, atLast, &offsetLast) &&
            offsetFirst == offsetLast && SameClock(atFirst, UtcClock(first + offsetFirst)) &&
            SameClock(atLast, UtcClock(last + offsetFirst))) {
            day.uniform = true;
            day.offset = offsetFirst;
        }
    }
    if (!day.uniform)
        return LibraryClock(seconds, out, nullptr);
    out = UtcClock(seconds + day.offset);
    return true;
}

} // namespace qm
