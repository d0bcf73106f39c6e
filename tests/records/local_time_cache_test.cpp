// Local fields to CTime through the day cache give what CTime's own constructor gives, on the
// days the clocks change too.
#include <gtest/gtest.h>

#include "records/LocalTimeCache.h"

TEST(LocalTimeCacheTest, AgreesWithCTimeEveryMinuteOfOrdinaryAndClockChangeDays)
{
    // Time zone pinned to America/New_York by the test main.
    const int days[][3] = {{2024, 3, 9}, {2024, 3, 10}, {2024, 3, 11}, {2024, 11, 3}, {2024, 2, 31}, {1980, 1, 1}, {2037, 12, 31}};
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
