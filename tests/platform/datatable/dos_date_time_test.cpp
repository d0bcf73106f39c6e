/*
 * Checks how dates and times in the 16-bit DOS format are turned into text by a column pattern and
 * read back from what a user types. Packed values serve as input for the formatting tests and as
 * expected results for the date parsing tests. Text that gives no valid date or time must produce
 * an empty result.
 */
#include "platform/datatable/DosDateTime.h"

#include <gtest/gtest.h>

namespace qm::datatable {
namespace {

TEST(DosDateTimeTest, FormatsInTheColumnPattern)
{
    const std::uint16_t date = PackDosDate(2003, 12, 7);
    EXPECT_EQ(FormatDosDate(date, "MM/DD/YYYY"), "12/07/2003");
    EXPECT_EQ(FormatDosDate(date, "D.M.YY"), "7.12.03");
    EXPECT_EQ(FormatDosDate(date, "YYYY-MM-DD"), "2003-12-07");
    const Designators d;
    // Hour 0 is shown as 12 AM on the 12-hour clock.
    EXPECT_EQ(FormatDosTime(PackDosTime(0, 5, 0), "h:mm PM", d), "12:05 AM");
    EXPECT_EQ(FormatDosTime(PackDosTime(13, 5, 0), "hh:mm P", d), "01:05 P");
    // The seconds in the pattern are left out of the text.
    EXPECT_EQ(FormatDosTime(PackDosTime(13, 5, 59), "HH:mm:ss", d), "13:05");
}

struct TimeCase {
    const char* text;
    const char* pattern;
    int hour, minute; // -1: not a time
};

TEST(DosDateTimeTest, ReadsTypedTimes)
{
    const TimeCase cases[] = {
        {"12:30 P", "h:mm PM", 12, 30}, {"12:30", "h:mm PM", 0, 30},   {"12:30a", "h:mm PM", 0, 30},
        {"9:30 pm", "h:mm PM", 21, 30}, {"17:45", "h:mm PM", 17, 45},  {"12:30", "HH:mm", 12, 30},
        {"930", "HH:mm", 9, 30},        {"7", "HH:mm", 7, 0},          {"24:00", "HH:mm", -1, 0},
        {"9:75", "HH:mm", -1, 0},       {"", "HH:mm", -1, 0},          {"abc", "HH:mm", -1, 0},
    };
    for (const TimeCase& c : cases) {
        const auto v = ParseDosTime(c.text, c.pattern, Designators{});
        if (c.hour < 0) {
            EXPECT_FALSE(v) << c.text;
            continue;
        }
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(DosTimeHour(*v), c.hour) << c.text;
        EXPECT_EQ(DosTimeMinute(*v), c.minute) << c.text;
    }
}

TEST(DosDateTimeTest, ReadsTypedDatesInThePatternsOrder)
{
    EXPECT_EQ(ParseDosDate("12/17/2003", "MM/DD/YYYY"), PackDosDate(2003, 12, 17));
    EXPECT_EQ(ParseDosDate("17.12.03", "DD.MM.YYYY"), PackDosDate(2003, 12, 17));
    // Without separators the digits are split by the pattern: 12, 17, 2003.
    EXPECT_EQ(ParseDosDate("12172003", "MM/DD/YYYY"), PackDosDate(2003, 12, 17));
    EXPECT_EQ(ParseDosDate("2/29/2004", "M/D/YYYY"), PackDosDate(2004, 2, 29));
    // 2003 is no leap year, so the day accepted for 2004 above is refused here.
    EXPECT_FALSE(ParseDosDate("2/29/2003", "M/D/YYYY"));
    EXPECT_FALSE(ParseDosDate("13/01/2003", "MM/DD/YYYY"));
    // The DOS format counts years from 1980 and can't hold this one.
    EXPECT_FALSE(ParseDosDate("1/1/1979", "M/D/YYYY"));
    EXPECT_FALSE(ParseDosDate("1/1", "M/D/YYYY"));
}

} // namespace
} // namespace qm::datatable
