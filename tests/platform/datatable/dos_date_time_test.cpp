/*
 * Checks that packed 16-bit dates and times become text by a column's pattern, and that typed text
 * becomes the same packed value again. The parsers answer an optional value, empty when the text
 * is no date or time, so the tests look at the result before they unpack it. Designators carries
 * the locale's morning and evening words for times in both directions, while the digits' script is
 * named to the formatters alone. No state is shared between the tests, and the longer ones run a
 * table of cases through one loop.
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
    // PM in a pattern marks the place of the designator and is no fixed text: five past midnight
    // puts AM there, and h shows its hour 0 as 12.
    EXPECT_EQ(FormatDosTime(PackDosTime(0, 5, 0), "h:mm PM", d), "12:05 AM");
    // A single P keeps just the designator's first letter, and hh pads the hour: 13 becomes 1,
    // then 01.
    EXPECT_EQ(FormatDosTime(PackDosTime(13, 5, 0), "hh:mm P", d), "01:05 P");
    // The ss field goes together with the colon before it, so 59 seconds leave no trace in the
    // text.
    EXPECT_EQ(FormatDosTime(PackDosTime(13, 5, 59), "HH:mm:ss", d), "13:05");
}

struct TimeCase {
    const char* text;
    const char* pattern;
    int hour, minute; // -1: not a time
};

TEST(DosDateTimeTest, ReadsTypedTimes)
{
    // clang-format off
    const TimeCase cases[] = {
        {"12:30 P", "h:mm PM", 12, 30}, {"12:30", "h:mm PM", 0, 30},   {"12:30a", "h:mm PM", 0, 30},
        {"9:30 pm", "h:mm PM", 21, 30}, {"17:45", "h:mm PM", 17, 45},  {"12:30", "HH:mm", 12, 30},
        {"930", "HH:mm", 9, 30},        {"7", "HH:mm", 7, 0},          {"24:00", "HH:mm", -1, 0},
        {"9:75", "HH:mm", -1, 0},       {"", "HH:mm", -1, 0},          {"abc", "HH:mm", -1, 0},
        // A date, or digit groups a time does not have, is no time.
        {"12/30/26", "h:mm PM", -1, 0}, {"31.12.26", "HH:mm", -1, 0},  {"12-30", "HH:mm", -1, 0},
        {"9:45:300", "HH:mm", -1, 0},   {"9:45:75", "HH:mm", -1, 0},   {"9:45:30", "HH:mm", 9, 45},
        {"9.45.30", "H.mm", 9, 45},     {"9h45", "HH:mm", 9, 45},
    };
    // clang-format on
    for (const TimeCase& c : cases) {
        // In a 12-hour pattern a bare 12:30 means half past midnight, while 17:45 stays an evening
        // hour. Digits without a separator are split, 930 into 9 and 30, and a lone 7 is a full
        // hour. Seconds are checked even though they are not compared here: 9:45:30 passes and
        // 9:45:75 does not.
        const auto v = ParseDosTime(c.text, c.pattern, Designators{});
        // The row ends here, since an empty result must not be dereferenced by the checks below.
        if (c.hour < 0) {
            EXPECT_FALSE(v) << c.text;
            continue;
        }
        // A fatal check, because the next lines dereference v; the remaining rows are then not
        // run.
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(DosTimeHour(*v), c.hour) << c.text;
        EXPECT_EQ(DosTimeMinute(*v), c.minute) << c.text;
    }
}

TEST(DosDateTimeTest, ReadsTypedDatesInThePatternsOrder)
{
    EXPECT_EQ(ParseDosDate("12/17/2003", "MM/DD/YYYY"), PackDosDate(2003, 12, 17));
    // A two-digit year is accepted under YYYY as well, and 03 becomes 2003.
    EXPECT_EQ(ParseDosDate("17.12.03", "DD.MM.YYYY"), PackDosDate(2003, 12, 17));
    // With no separators the field widths of the pattern cut the digits: 12, 17 and 2003.
    EXPECT_EQ(ParseDosDate("12172003", "MM/DD/YYYY"), PackDosDate(2003, 12, 17));
    EXPECT_EQ(ParseDosDate("2/29/2004", "M/D/YYYY"), PackDosDate(2004, 2, 29));
    // 2003 is no leap year, so the day is refused and not carried over to March 1.
    EXPECT_FALSE(ParseDosDate("2/29/2003", "M/D/YYYY"));
    // A month of 13 is not rescued by swapping it with the day.
    EXPECT_FALSE(ParseDosDate("13/01/2003", "MM/DD/YYYY"));
    // DOS dates count their years from 1980, so 1979 cannot be packed.
    EXPECT_FALSE(ParseDosDate("1/1/1979", "M/D/YYYY"));
    // A missing year is not filled in from today's date.
    EXPECT_FALSE(ParseDosDate("1/1", "M/D/YYYY"));
}

// Designators are matched as whole words (or their first letter alone), case-folded per
// character: pairs that share their first byte or letter must not flip a morning to an evening.
TEST(DosDateTimeTest, ReadsTheLocalesDesignatorsWhole)
{
    // clang-format off
    const struct {
        const char* am;
        const char* pm;
        const char* pattern;
        // Some literals in the table are split before the time because a hex escape takes in every
        // hex digit that follows: "\x8D" joined to "9:30" would be read as one escape.
        const char* text;
        int hour, minute;
    } cases[] = {
        {"\xEC\x98\xA4\xEC\xA0\x84", "\xEC\x98\xA4\xED\x9B\x84", "PM h:mm", "\xEC\x98\xA4\xEC\xA0\x84 9:45", 9, 45}, // 오전
        {"\xEC\x98\xA4\xEC\xA0\x84", "\xEC\x98\xA4\xED\x9B\x84", "PM h:mm", "\xEC\x98\xA4\xED\x9B\x84 9:45", 21, 45}, // 오후
        {"\xEC\x98\xA4\xEC\xA0\x84", "\xEC\x98\xA4\xED\x9B\x84", "PM h:mm", "\xEC\x98\xA4\xEC\xA0\x84 12:10", 0, 10},
        {"\xD0\xBF\xD1\x80.\xD0\xBE\xD0\xB1.", "\xD1\x81\xD0\xBB.\xD0\xBE\xD0\xB1.", "H:mm '\xD1\x87'.", "9:45 \xD1\x87.", 9, 45},
        {"\xD0\xBF\xD1\x80.\xD0\xBE\xD0\xB1.", "\xD1\x81\xD0\xBB.\xD0\xBE\xD0\xB1.", "H:mm", "9:45 \xD0\xA1\xD0\x9B.\xD0\x9E\xD0\x91.", 21, 45},
        {"\xE5\x8D\x88\xE5\x89\x8D", "\xE5\x8D\x88\xE5\xBE\x8C", "H:mm", "\xE5\x8D\x88\xE5\x89\x8D" "9:30", 9, 30}, // 午前
        {"\xE5\x8D\x88\xE5\x89\x8D", "\xE5\x8D\x88\xE5\xBE\x8C", "H:mm", "\xE5\x8D\x88\xE5\xBE\x8C" "9:30", 21, 30}, // 午後
        {"\xE4\xB8\x8A\xE5\x8D\x88", "\xE4\xB8\x8B\xE5\x8D\x88", "PMh:mm", "\xE4\xB8\x8A\xE5\x8D\x88" "9:30", 9, 30}, // 上午
        {"\xE4\xB8\x8A\xE5\x8D\x88", "\xE4\xB8\x8B\xE5\x8D\x88", "PMh:mm", "\xE4\xB8\x8B\xE5\x8D\x88" "9:30", 21, 30}, // 下午
        {"\xE4\xB8\x8A\xE5\x8D\x88", "\xE4\xB8\x8B\xE5\x8D\x88", "Ph:mm", "\xE4\xB8\x8B" "9:30", 21, 30},              // 下
        {"\xD9\x82\xD8\xA8\xD9\x84\xE2\x80\x8C\xD8\xA7\xD8\xB2\xD8\xB8\xD9\x87\xD8\xB1", "\xD8\xA8\xD8\xB9\xD8\xAF\xD8\xA7\xD8\xB2\xD8\xB8\xD9\x87\xD8\xB1",
         "H:mm", "9:30 \xD9\x82\xD8\xA8\xD9\x84\xE2\x80\x8C\xD8\xA7\xD8\xB2\xD8\xB8\xD9\x87\xD8\xB1", 9, 30}, // قبل‌ازظهر
        {"\xD9\x82\xD8\xA8\xD9\x84\xE2\x80\x8C\xD8\xA7\xD8\xB2\xD8\xB8\xD9\x87\xD8\xB1", "\xD8\xA8\xD8\xB9\xD8\xAF\xD8\xA7\xD8\xB2\xD8\xB8\xD9\x87\xD8\xB1",
         "H:mm", "9:30 \xD8\xA8\xD8\xB9\xD8\xAF\xD8\xA7\xD8\xB2\xD8\xB8\xD9\x87\xD8\xB1", 21, 30}, // بعدازظهر
        {"ap.", "ip.", "H.mm", "9.45 ap.", 9, 45},
        {"ap.", "ip.", "H.mm", "9.45 IP.", 21, 45},
        {"fm", "em", "HH:mm", "9:30 em", 21, 30},
        {"fm", "em", "HH:mm", "9:30 FM", 9, 30},
        {"a.m.", "p.m.", "HH 'h' mm", "9 h 45 p.m.", 21, 45},
        {"a.m.", "p.m.", "HH 'h' mm", "12 h 30", 12, 30}, // the quoted h is no 12-hour field
        {"AM", "PM", "h:mm PM", "9:30 p.m.", 21, 30},
        {"AM", "PM", "h:mm PM", "12:30 A.M.", 0, 30},
        {"AM", "PM", "H:mm", "9:30 Uhr", 9, 30},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A designator counts even where the pattern has no field for one: "9:30 em" under HH:mm
        // is 21:30. A word that is neither designator, such as "Uhr", leaves the hour as typed.
        const auto v = ParseDosTime(c.text, c.pattern, Designators{c.am, c.pm});
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(DosTimeHour(*v), c.hour) << c.text;
        EXPECT_EQ(DosTimeMinute(*v), c.minute) << c.text;
    }
}

TEST(DosDateTimeTest, QuotedTextIsLiteralBothWays)
{
    const Designators d{"a.m.", "p.m."};
    const std::uint16_t date = PackDosDate(2026, 12, 31);
    // The quotes themselves are not shown, and the full stop after the closing quote is literal
    // text too.
    EXPECT_EQ(FormatDosDate(date, "D.MM.YY '\xD0\xB3'."), "31.12.26 \xD0\xB3.");
    EXPECT_EQ(ParseDosDate("31.12.26 \xD0\xB3.", "D.MM.YY '\xD0\xB3'."), date);
    EXPECT_EQ(FormatDosDate(date, "DD.MM.YYYY 'Day'"), "31.12.2026 Day");
    // Literal text of the pattern may be left out when typing; the date is still read.
    EXPECT_EQ(ParseDosDate("31.12.2026", "DD.MM.YYYY 'Day'"), date);
    // A doubled quote outside quoted text stands for one apostrophe.
    EXPECT_EQ(FormatDosDate(date, "YYYY''MM''DD"), "2026'12'31");
    const std::uint16_t evening = PackDosTime(18, 49, 0);
    EXPECT_EQ(FormatDosTime(evening, "H:mm '\xD1\x87'.", d), "18:49 \xD1\x87.");
    EXPECT_EQ(FormatDosTime(evening, "HH 'h' mm", d), "18 h 49");
    EXPECT_EQ(ParseDosTime("18 h 49", "HH 'h' mm", d), evening);
    // Inside quoted text the doubled quote is one apostrophe as well and does not end the literal.
    EXPECT_EQ(FormatDosTime(evening, "h 'o''clock' mm PM", d), "6 o'clock 49 p.m.");
    // An empty designator takes the blank beside it along, so the text does not start with a
    // space.
    EXPECT_EQ(FormatDosTime(PackDosTime(9, 5, 0), "PM h:mm", Designators{"", ""}), "9:05");
}

// Digits of other scripts and full-width digits are read; direction marks are passed over.
TEST(DosDateTimeTest, ReadsAndShowsTheLocalesDigits)
{
    const std::uint16_t date = PackDosDate(2026, 12, 31);
    const char* arabic =
        "\xD9\xA3\xD9\xA1\xE2\x80\x8F/\xD9\xA1\xD9\xA2\xE2\x80\x8F/\xD9\xA2\xD9\xA0\xD9\xA2\xD9\xA6"; // ٣١‏/١٢‏/٢٠٢٦
    const char* pattern = "D\xE2\x80\x8F/M\xE2\x80\x8F/YYYY";
    // The last argument is the script's zero, and the other digits follow it in code order: 3 is
    // U+0660 + 3 = U+0663. The right-to-left marks come from the pattern.
    EXPECT_EQ(FormatDosDate(date, pattern, U'\u0660'), arabic);
    EXPECT_EQ(ParseDosDate(arabic, pattern), date);
    EXPECT_EQ(ParseDosDate("\xDB\xB2\xDB\xB0\xDB\xB2\xDB\xB6/\xDB\xB1\xDB\xB2/\xDB\xB3\xDB\xB1", "YYYY/M/D"),
              date); // ۲۰۲۶/۱۲/۳۱
    EXPECT_EQ(ParseDosDate("\xE0\xA5\xA9\xE0\xA5\xA7/\xE0\xA5\xA7\xE0\xA5\xA8/\xE0\xA5\xA8\xE0\xA5\xAC", "D/M/YY"),
              date); // ३१/१२/२६
    EXPECT_EQ(ParseDosDate("\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x96/12/31", "YYYY/MM/DD"), date); // ２０２６
    const Designators d{"\xD8\xB5", "\xD9\x85"};                                                           // ص م
    const std::uint16_t evening = PackDosTime(18, 49, 0);
    const std::string shown = FormatDosTime(evening, "h:mm PM", d, U'\u0660');
    EXPECT_EQ(shown, "\xD9\xA6:\xD9\xA4\xD9\xA9 \xD9\x85"); // ٦:٤٩ م
    // The parser is not told the script. It reads the digits as 6:49, and the evening designator
    // makes that 18:49.
    EXPECT_EQ(ParseDosTime(shown, "h:mm PM", d), evening);
    // The colon between these digits is the full-width one, U+FF1A, and must separate just as the
    // ASCII colon does.
    EXPECT_EQ(ParseDosTime("\xEF\xBC\x91\xEF\xBC\x98\xEF\xBC\x9A\xEF\xBC\x94\xEF\xBC\x99", "H:mm", Designators{}),
              evening); // １８：４９
}

} // namespace
} // namespace qm::datatable
