// Local clock readings through the day cache give what the C library gives, also on the days
// clocks change, in zones that change them at midnight, by half an hour, back in winter, or
// count leap seconds, and for moments read out of order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <random>
#include <string>

#include "records/LocalClockCache.h"
#include "support/ScopedTimeZone.h"

namespace {

::testing::AssertionResult SameAsLibrary(qm::LocalClockCache& cache, std::int64_t seconds)
{
    qm::LocalClock expected, got;
    const bool expectedOk = qm::ReadLocalClock(seconds, expected);
    const bool gotOk = cache.Read(seconds, got);
    if (expectedOk != gotOk)
        return ::testing::AssertionFailure() << seconds << ": read " << gotOk << ", library " << expectedOk;
    if (expectedOk && (expected.year != got.year || expected.month != got.month || expected.day != got.day ||
                       expected.hour != got.hour || expected.minute != got.minute || expected.second != got.second))
        return ::testing::AssertionFailure() << seconds << ": " << got.year << "-" << got.month << "-" << got.day << " "
                                             << got.hour << ":" << got.minute << ":" << got.second << ", library "
                                             << expected.hour << ":" << expected.minute << ":" << expected.second;
    return ::testing::AssertionSuccess();
}

TEST(LocalClockCacheTest, AgreesWithTheLibraryAroundClockChanges)
{
    // Days around the changes of 2024 and 2016 (right/ counts a leap second at the end of 2016).
    const std::int64_t spans[][2] = {{1709856000, 1710288000}, {1730419200, 1730851200}, {1711843200, 1712188800},
                                     {1727568000, 1728000000}, {1483142400, 1483315200}, {0, 86400 * 2}};
    for (const char* zone : {"America/New_York", "America/Sao_Paulo", "Australia/Lord_Howe", "Europe/Dublin",
                             "Asia/Kolkata", "right/Europe/Berlin", "UTC"}) {
        qm::test::ScopedTimeZone pinned(zone);
        qm::LocalClockCache cache;
        for (const auto& span : spans)
            for (std::int64_t t = span[0]; t < span[1]; t += 599)
                ASSERT_TRUE(SameAsLibrary(cache, t)) << zone;
    }
}

TEST(LocalClockCacheTest, MomentsOutOfOrderAndAtTheEdgesOfTheRange)
{
    qm::test::ScopedTimeZone pinned("Europe/Berlin");
    qm::LocalClockCache cache;
    std::mt19937 random(5);
    std::uniform_int_distribution<std::int64_t> any(std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max());
    for (int i = 0; i < 20000; ++i)
        ASSERT_TRUE(SameAsLibrary(cache, any(random)));
    for (std::int64_t t : {std::int64_t{std::numeric_limits<std::int32_t>::min()}, std::int64_t{-1}, std::int64_t{0},
                           std::int64_t{std::numeric_limits<std::int32_t>::max()}})
        EXPECT_TRUE(SameAsLibrary(cache, t));
}

} // namespace
