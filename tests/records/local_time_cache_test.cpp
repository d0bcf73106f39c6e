// Local fields to CTime through the day cache give what CTime's own constructor gives, on the
// days the clocks change too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "records/LocalTimeCache.h"
#include "support/ScopedTimeZone.h"

TEST(LocalTimeCacheTest, AgreesWithCTimeEveryMinuteOfOrdinaryAndClockChangeDays)
{
    // Time zone pinned to America/New_York by the test main.
    const int days[][3] = {{2024, 3, 9},  {2024, 3, 10}, {2024, 3, 11}, {2024, 11, 3},
                           {2024, 2, 31}, {1980, 1, 1},  {2037, 12, 31}};
    LocalTimeCache cache;
    for (const auto& d : days)
        for (int hour = 0; hour < 24; ++hour)
            for (int minute = 0; minute < 60; ++minute)
                for (int second : {0, 59}) {
                    const CTime expected(d[0], d[1], d[2], hour, minute, second);
                    ASSERT_EQ(cache.FromLocalFields(d[0], d[1], d[2], hour, minute, second), expected)
                        << d[0] << "-" << d[1] << "-" << d[2] << " " << hour << ":" << minute << ":" << second;
                }
}

TEST(LocalTimeCacheTest, MomentsBeyondThe32BitRangeGiveMinusOneAsCTimeDoes)
{
    LocalTimeCache cache;
    EXPECT_EQ(cache.FromLocalFields(2038, 6, 1, 12, 0, 0), CTime(2038, 6, 1, 12, 0, 0));
    EXPECT_EQ(cache.FromLocalFields(2038, 6, 1, 12, 0, 0).GetTime(), -1);
}

// Records come day after day; a day is found from the offset of the day before, and that must
// never differ from the system's conversion, also where clocks change at midnight (Sao Paulo),
// by half an hour (Lord Howe) or back in winter (Dublin).
TEST(LocalTimeCacheTest, DayAfterDayAgreesWithCTimeInZonesWithOddClockChanges)
{
    for (const char* zone : {"America/Sao_Paulo", "Australia/Lord_Howe", "Europe/Dublin", "America/New_York"}) {
        qm::test::ScopedTimeZone pinned(zone);
        LocalTimeCache cache;
        for (CTime day(2017, 1, 1, 12, 0, 0); day < CTime(2019, 1, 1, 12, 0, 0); day += CTimeSpan(86400)) {
            const int y = day.GetYear(), m = day.GetMonth(), d = day.GetDay();
            for (const int hour : {0, 1, 2, 12, 22, 23})
                for (const int minute : {0, 30, 59}) {
                    ASSERT_EQ(cache.FromLocalFields(y, m, d, hour, minute, 59), CTime(y, m, d, hour, minute, 59))
                        << zone << " " << y << "-" << m << "-" << d << " " << hour << ":" << minute;
                }
        }
    }
}
