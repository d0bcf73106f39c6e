/*
 * Checks how a time span splits into days, hours, minutes and seconds, and how it reports values
 * that are too large or not numbers.
 */
#include "platform/base/COleDateTimeSpan.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(COleDateTimeSpanTest, FieldsReadTheSpanRoundedToTheSecond)
{
    const COleDateTimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 3);
    EXPECT_EQ(span.GetSeconds(), 4);
    // Two hours whose day count is a hair below 2/24 still read as 2:00:00.
    const COleDateTimeSpan twoHours(7200.0 / 86400.0 - 1e-12);
    // 1e-12 of a day is under a millionth of a second, so rounding gives 7200; cutting off instead
    // would read 1:59:59.
    EXPECT_EQ(twoHours.GetRoundedSeconds(), 7200);
    EXPECT_EQ(twoHours.GetHours(), 2);
    EXPECT_EQ(twoHours.GetMinutes(), 0);
    const COleDateTimeSpan negative(-1, -1, 0, 0);
    // The span is -25 hours, and both fields carry the sign: -1 day and -1 hour.
    EXPECT_EQ(negative.GetDays(), -1);
    EXPECT_EQ(negative.GetHours(), -1);
}

TEST(COleDateTimeSpanTest, HugeOrNonFiniteSpansAreInvalidAndNeverOverflow)
{
    EXPECT_EQ(COleDateTimeSpan(1.0e300).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ(COleDateTimeSpan(std::nan("")).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ(COleDateTimeSpan(std::nan("")).GetRoundedSeconds(), 0);
    // The day count is clamped to the largest LONG, since converting 1e300 directly would
    // overflow.
    EXPECT_EQ(COleDateTimeSpan(1.0e300).GetDays(), std::numeric_limits<LONG>::max());
    EXPECT_EQ((COleDateTimeSpan(1.0) + COleDateTimeSpan(1.0e300)).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ(COleDateTimeSpan(30.5).GetStatus(), COleDateTimeSpan::valid);
}

} // namespace
