/*
 * Checks the conversions between spans, dates or amounts and the text a user sees or types, in
 * both directions. Most tests install a locale for the length of a scope, then run a table of
 * inputs through a CTimeMoneyText whose rounding mode and custom step are set by a small helper.
 * Formatting, charges and the display-change checks share the same rounding, so the expected
 * values in the different tables have to agree with each other. Parsing is tested for what it
 * refuses as well as for what it accepts, and a refused duration must leave the caller's variable
 * alone. Locale scopes have to be opened before the call they are meant to affect.
 */
#include "records/TimeMoneyText.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/LocaleApi.h"
#include "support/PinnedLocales.h"

namespace {

using qm::test::ScopedLocale;

// The custom step takes part only in mode 4; the tables leave it at 5 for the other modes.
CTimeMoneyText Rounding(LONG mode, UINT customStep = 5)
{
    CTimeMoneyText text;
    text.m_roundingMode = mode;
    text.m_customStep = customStep;
    return text;
}

// One row per locale, with the expected texts in UTF-8 bytes. The yen row shows amounts without
// decimals and rounds halves away from zero: 1234.5 becomes 1,235 and -12.5 becomes -13.
struct LocaleTexts {
    const char* locale;
    const char* date;     // 2026-03-05 14:07:09 local
    const char* time;     // the locale's clock time, no seconds
    const char* amount;   // 1234.5
    const char* negative; // -12.5
    const char* elapsed;  // 1:30 in decimal notation
};

// The row's locale name becomes part of the test's name, so a failure tells which locale broke.
class LocaleTextTest : public ::testing::TestWithParam<LocaleTexts> {};

TEST_P(LocaleTextTest, DatesTimesAndMoneyFollowTheLocale)
{
    const LocaleTexts& c = GetParam();
    ScopedLocale locale(c.locale);
    // Day and month differ and the hour is past noon, so a swapped date order or a lost 12-hour
    // clock cannot go unnoticed.
    const CTime when(2026, 3, 5, 14, 7, 9);
    EXPECT_EQ(CTimeMoneyText::FormatDate(when, FALSE), c.date);
    // With TRUE the form is fixed: month, day, year, and a 24-hour clock below, the same in each
    // locale of the table.
    EXPECT_EQ(CTimeMoneyText::FormatDate(when, TRUE), "03/05/2026");
    EXPECT_EQ(CTimeMoneyText::FormatTime(when, FALSE), c.time);
    EXPECT_EQ(CTimeMoneyText::FormatTime(when, TRUE), "14:07");
    EXPECT_EQ(CTimeMoneyText::FormatCurrency(1234.5f), c.amount);
    EXPECT_EQ(CTimeMoneyText::FormatCurrency(-12.5f), c.negative);
    // Decimal notation counts hours in hundredths, so 5400 seconds is 1.50, and only the separator
    // varies with the locale.
    EXPECT_EQ(Rounding(0).FormatElapsed(CTimeSpan(5400), TRUE, FALSE, FALSE), c.elapsed);
    // 5415 seconds is 1:30:15. Mode 0 does not round, and so the seconds are shown.
    EXPECT_EQ(Rounding(0).FormatElapsed(CTimeSpan(5415), FALSE, FALSE, FALSE), "01:30:15");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleTextTest,
    ::testing::Values(
        LocaleTexts{"en_US", "3/5/2026", "2:07 PM", "$1,234.50", "($12.50)", "01.50"},
        LocaleTexts{"en_GB", "05/03/2026", "14:07", "\xC2\xA3" "1,234.50", "-\xC2\xA3" "12.50", "01.50"},
        LocaleTexts{"de_DE", "05.03.2026", "14:07", "1.234,50 \xE2\x82\xAC", "-12,50 \xE2\x82\xAC", "01,50"},
        LocaleTexts{"fr_FR", "05/03/2026", "14:07", "1\xC2\xA0" "234,50 \xE2\x82\xAC", "-12,50 \xE2\x82\xAC", "01,50"},
        LocaleTexts{"ja_JP", "2026/03/05", "14:07", "\xC2\xA5" "1,235", "-\xC2\xA5" "13", "01.50"}),
    [](const auto& info) { return std::string(info.param.locale); });
// clang-format on

TEST(TimeMoneyTextTest, LocaleFailuresFallBackToTheRunTimeLibrary)
{
    // No locale loaded: every locale call fails.
    const CTime when(2026, 3, 5, 14, 7, 9);
    // %x and %X are the run-time library's own date and time forms, so the expectation follows
    // whatever C locale the test runs in.
    EXPECT_EQ(CTimeMoneyText::FormatDate(when, FALSE), when.Format("%x"));
    EXPECT_EQ(CTimeMoneyText::FormatTime(when, FALSE), when.Format("%X"));
    // The fixed forms need nothing of the locale.
    EXPECT_EQ(CTimeMoneyText::FormatTime(when, TRUE), "14:07");
    EXPECT_EQ(CTimeMoneyText::FormatDate(when, TRUE), "03/05/2026");
    EXPECT_EQ(CTimeMoneyText::FormatCurrency(1234.5f), "$1234.50");
    // The fallback puts the symbol before the sign, unlike the bracketed negative that en_US gives
    // when its data is loaded.
    EXPECT_EQ(CTimeMoneyText::FormatCurrency(-0.25f), "$-0.25");

    // A locale that formats money, given an amount it cannot take.
    ScopedLocale locale("de_DE");
    // Not-a-number and infinity cannot be laid out as digits in groups, so even a loaded locale
    // ends in the plain text.
    EXPECT_EQ(CTimeMoneyText::FormatCurrency(std::numeric_limits<float>::quiet_NaN()), "$nan");
    EXPECT_EQ(CTimeMoneyText::FormatCurrency(std::numeric_limits<float>::infinity()), "$inf");
    // Taking away a single value is enough to make the locale's money format fail; the result then
    // drops the euro form entirely and does not mix the two.
    locale.Remove(LOCALE_SMONDECIMALSEP);
    EXPECT_EQ(CTimeMoneyText::FormatCurrency(2.5f), "$2.50");
}

// A span in seconds and what it should round to, also in seconds. With wholeMinutes set, seconds
// are cut off and the mode's step is not applied.
struct RoundCase {
    LONG mode;
    UINT custom;
    int seconds;
    BOOL wholeMinutes;
    int rounded;
};

// Rounding goes up to the next step: one minute in mode 1, six in mode 2, fifteen in mode 3.
// Seconds first count as a started minute, so 3601 seconds in mode 3 is 61 minutes and then 75, or
// 4500 seconds. The step applies to the minutes within the hour only: at 1:58 with a 9-minute
// step, 58 goes up to 63 and gives 2:03, whereas rounding all 118 minutes would give 2:06. The
// largest span stops at 35791394 whole minutes, since one more would overflow 32 bits.
TEST(TimeMoneyTextTest, RoundElapsedOverATableOfSpans)
{
    const RoundCase cases[] = {
        {0, 5, 3723, FALSE, 3723}, // no rounding: to the second
        {1, 5, 0, FALSE, 0},
        {1, 5, 1, FALSE, 60}, // a started minute counts
        {1, 5, 60, FALSE, 60},
        {1, 5, 61, FALSE, 120},
        {1, 5, 119, TRUE, 60}, // whole minutes: the seconds are dropped
        {2, 5, 360, FALSE, 360},
        {2, 5, 361, FALSE, 720},
        {2, 5, 420, FALSE, 720},
        {3, 5, 3000, FALSE, 3600}, // 0:50 -> 1:00
        {3, 5, 3480, FALSE, 3600}, // 0:58 -> 1:00, carried into the hour
        {3, 5, 3600, FALSE, 3600},
        {3, 5, 3601, FALSE, 4500},  // 1:00:01 -> 1:15
        {3, 5, 3059, TRUE, 3000},   // whole minutes ignore the step
        {4, 5, 240, FALSE, 360},    // 3-minute step
        {4, 15, 7080, FALSE, 7380}, // 9-minute step: 1:58 -> 2:03 (only minutes in the hour)
        {4, 100, 61, FALSE, 3600},  // 60-minute step
        {4, 0, 61, FALSE, 120},     // a stray step of 0 never divides by zero
        {1, 5, std::numeric_limits<std::int32_t>::max(), FALSE, 2147483640}, // saturates, never wraps
    };
    for (const RoundCase& c : cases) {
        const CTimeSpan result = Rounding(c.mode, c.custom).RoundElapsed(CTimeSpan(c.seconds), c.wholeMinutes);
        EXPECT_EQ(result.GetTotalSeconds(), c.rounded)
            << "mode " << c.mode << " custom " << c.custom << " span " << c.seconds << " whole " << c.wholeMinutes;
    }
}

// The custom step is given in hundredths of an hour and cut to whole minutes: 33 * 60 / 100 is 19,
// not 20. Multiplying first matters, as 33 / 100 in integers would be 0.
TEST(TimeMoneyTextTest, CustomStepsInMinutes)
{
    const std::pair<UINT, int> steps[] = {{5, 3}, {7, 4}, {10, 6}, {15, 9}, {33, 19}, {100, 60}};
    // A span of one second rounds up to exactly one step, so the result shows the step itself.
    for (const auto& [custom, minutes] : steps)
        EXPECT_EQ(Rounding(4, custom).RoundElapsed(CTimeSpan(1), FALSE).GetTotalSeconds(), minutes * 60) << custom;
    // Covers each setting from 5 to 100, so a step rounded to nearest instead of cut would be
    // caught.
    for (UINT custom = 5; custom <= 100; ++custom)
        EXPECT_EQ(Rounding(4, custom).RoundElapsed(CTimeSpan(1), FALSE).GetTotalSeconds(), int(custom * 60 / 100) * 60);
}

// The three flags act together: wholeMinutes wins over decimal, and raw leaves out both the
// rounding and the seconds.
struct ElapsedCase {
    LONG mode;
    int seconds;
    BOOL decimal, wholeMinutes, raw;
    const char* text;
};

// Decimal hundredths are cut, not rounded, and come from whole minutes: 5445 seconds is 90 minutes
// and so 01.50, though 5445 / 3600 is 1.5125. One minute is 00.01 and 59 minutes 00.98. A negative
// span gets one sign in front of the whole text. The smallest 32-bit value is in the table because
// its magnitude, 2147483648, does not fit the same signed type.
TEST(TimeMoneyTextTest, FormatElapsedOverATableOfSpans)
{
    ScopedLocale locale("en_US");
    const ElapsedCase cases[] = {
        {1, 1, FALSE, FALSE, FALSE, "00:01"},
        {1, 60, FALSE, FALSE, FALSE, "00:01"},
        {1, 61, FALSE, FALSE, FALSE, "00:02"},
        {3, 3000, FALSE, FALSE, FALSE, "01:00"},
        {3, 3600, FALSE, FALSE, FALSE, "01:00"},
        {3, 3601, FALSE, FALSE, FALSE, "01:15"},
        {0, 3723, FALSE, FALSE, FALSE, "01:02:03"},
        {0, 3723, FALSE, FALSE, TRUE, "01:02"}, // raw: no seconds
        {0, 5445, TRUE, FALSE, FALSE, "01.50"}, // decimal shows no seconds
        {0, -300, FALSE, FALSE, FALSE, "-00:05:00"},
        {1, -300, FALSE, FALSE, TRUE, "-00:05"},
        {1, 60, TRUE, FALSE, TRUE, "00.01"},
        {1, 3540, TRUE, FALSE, TRUE, "00.98"},
        {1, 5400, TRUE, TRUE, FALSE, "01:30"}, // whole minutes: clock notation
        {1, 5459, FALSE, TRUE, FALSE, "01:30"},
        {1, 360000, FALSE, FALSE, TRUE, "100:00"}, // hours take the digits they need
        {0, std::numeric_limits<std::int32_t>::min(), FALSE, FALSE, FALSE, "-596523:14:08"},
    };
    for (const ElapsedCase& c : cases)
        EXPECT_EQ(Rounding(c.mode).FormatElapsed(CTimeSpan(c.seconds), c.decimal, c.wholeMinutes, c.raw), c.text)
            << "mode " << c.mode << " span " << c.seconds;
}

// The separators in elapsed texts come from the application's format values, not from the locale's
// clock, which would put ':' here for de_DE.
TEST(TimeMoneyTextTest, ElapsedUsesTheApplicationSeparators)
{
    ScopedLocale locale("de_DE");
    CLocaleFormatValues formats;
    formats.m_clockSeparator = ".";
    formats.m_decimalSeparator = ",";
    // The values are copied into effect by this call, so they have to be filled in before it.
    locale.SetFormats(formats);
    EXPECT_EQ(Rounding(0).FormatElapsed(CTimeSpan(3723), FALSE, FALSE, FALSE), "01.02.03");
    EXPECT_EQ(Rounding(1).FormatElapsed(CTimeSpan(5400), TRUE, FALSE, FALSE), "01,50");
}

TEST(TimeMoneyTextTest, BudgetTimeIsUnroundedWithoutSeconds)
{
    ScopedLocale locale("en_US");
    // Mode 3 is set on purpose: had it applied, 26:03 would have become 26:15.
    CTimeMoneyText doc = Rounding(3);
    // One day and two hours make 26 hours, as days are folded into the hours; the 59 seconds are
    // dropped.
    EXPECT_EQ(doc.FormatBudgetTime(COleDateTimeSpan(1, 2, 3, 59)), "26:03");
    // The span falls short of two hours by less than a millionth of a second, as arithmetic on
    // fractional days can leave it. Plain truncation would show 01:59.
    EXPECT_EQ(doc.FormatBudgetTime(COleDateTimeSpan(7200.0 / 86400.0 - 1e-12)), "02:00");
    doc.m_elapsedDecimal = TRUE;
    EXPECT_EQ(doc.FormatBudgetTime(COleDateTimeSpan(0, 1, 30, 0)), "01.50");
    // The span is held at 2147483647 seconds, which is 596523 hours and 14 whole minutes, and 14 /
    // 60 is cut to .23.
    EXPECT_EQ(doc.FormatBudgetTime(COleDateTimeSpan(1.0e300)), "596523.23"); // saturates, never overflows
}

// The rate is per hour and applies to the rounded span, so a charge matches the time shown beside
// it. At 60 an hour a minute costs 1: 3601 seconds counts as 61 minutes in mode 1, and as 1:19
// with the 19-minute step. A negative rate is multiplied through like any other.
TEST(TimeMoneyTextTest, ChargesInEachRoundingMode)
{
    // clang-format off
    const struct {
        LONG mode;
        UINT custom;
        int seconds;
        float rate;
        double charge;
    } cases[] = {
        {0, 5, 3601, 60.0f, 60.0167},   // to the second
        {1, 5, 3601, 60.0f, 61.0},      // 1:01
        {2, 5, 3601, 60.0f, 66.0},      // 1:06
        {3, 5, 3601, 60.0f, 75.0},      // 1:15
        {4, 10, 3601, 60.0f, 66.0},     // 6-minute custom step
        {4, 33, 3601, 60.0f, 79.0},     // 19-minute custom step
        {1, 5, 5400, 25.5f, 38.25},
        {1, 5, 0, 60.0f, 0.0},
        {0, 5, 1800, -1.0f, -0.5},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_NEAR(Rounding(c.mode, c.custom).CalcCharge(CTimeSpan(c.seconds), c.rate), c.charge, 1e-3)
            << "mode " << c.mode << " custom " << c.custom;
    // The single-precision constants, exactly as the totals add them up.
    EXPECT_EQ(Rounding(1).CalcCharge(CTimeSpan(3601), 60.0f), 61.0f * 0.016666668f * 60.0f);
    // Float multiplication is not associative, so these two equalities also pin the order of the
    // factors and the use of single precision; the table's tolerance of 0.001 would hide a change
    // in either.
    EXPECT_EQ(Rounding(0).CalcCharge(CTimeSpan(3601), 60.0f), 3601.0f * 0.00027777778f * 60.0f);

    ScopedLocale locale("en_US");
    // The money format applies to the charge after rounding, 61 minutes at 60 an hour.
    EXPECT_EQ(Rounding(1).FormatCharge(CTimeSpan(3601), 60.0f), "$61.00");
}

// Parsing keeps digits and the locale's decimal separator and drops the rest, which is why "1e5"
// reads as 15 and brackets or a minus sign do not make an amount negative. A second decimal
// separator ends the number, so "12.5.7" is 12.5. Text without digits, or a number too large for a
// float, gives 0, which the caller cannot tell from a typed zero.
TEST(TimeMoneyTextTest, ParseCurrencyOverATable)
{
    // clang-format off
    const struct {
        const char* locale;
        const char* text;
        float value;
    } cases[] = {
        {"en_US", "$1,234.50", 1234.5f},
        {"en_US", "-5", 5.0f},            // never negative
        {"en_US", "($12.25)", 12.25f},
        {"en_US", "", 0.0f},
        {"en_US", "abc", 0.0f},
        {"en_US", "12.5.7", 12.5f},
        {"en_US", "1e5", 15.0f},
        {"en_US", "99999999999999999999999999999999999999999999999999", 0.0f}, // beyond a float
        {"de_DE", "1.234,50 \xE2\x82\xAC", 1234.5f},
        {"de_DE", "12.5", 125.0f},        // '.' is a group separator there
        {"fr_FR", "1\xC2\xA0" "234,5", 1234.5f},
        {"ja_JP", "\xC2\xA5" "1,235", 1235.0f},
        {"", "$7.25", 7.25f},             // no locale: '.' and "$"
    };
    // clang-format on
    for (const auto& c : cases) {
        ScopedLocale locale(c.locale);
        EXPECT_FLOAT_EQ(CTimeMoneyText::ParseCurrency(c.text), c.value) << c.locale << " " << c.text;
    }
    // The symbol is removed before the digits are kept, so a symbol with a digit or a separator
    // in it does not change the amount.
    ScopedLocale locale("en_US");
    // This symbol holds the decimal separator itself. If it were not removed first, its dot would
    // come ahead of the 12 and the amount would read as 0.12.
    locale.Set(LOCALE_SCURRENCY, "S/.");
    EXPECT_FLOAT_EQ(CTimeMoneyText::ParseCurrency("S/.12.50"), 12.5f);
    // Input beyond 127 characters is cut.
    EXPECT_FLOAT_EQ(CTimeMoneyText::ParseCurrency((std::string(127, ' ') + "5").c_str()), 0.0f);
}

// The application runs with the C library's numeric locale set from the user's (its toolkit does
// that); typed amounts must keep their cents there, and the fallback text must keep its '.'.
TEST(TimeMoneyTextTest, AmountsReadTheSameInACommaNumericLocale)
{
    // Both locales write a decimal comma, so C library calls for number text in this process use
    // ',' as well.
    for (const char* name : {"de_DE", "fr_FR"}) {
        // This changes the C library's locale for the process, which is separate from the locale
        // data that ScopedLocale installs.
        const qm::test::ScopedProcessLocale process((std::string(name) + ".UTF-8").c_str());
        // Without this stop a missing system locale would leave the process at its old setting,
        // and the checks below would pass without testing anything.
        ASSERT_TRUE(process.ok()) << name << ".UTF-8 is not installed (locales-all)";
        {
            // The inner scope ends the named locale before the empty one is installed further
            // down.
            ScopedLocale locale(name);
            // clang-format off
            for (const char* typed : {"1.234,50", "1234,50", "1234,5 \xE2\x82\xAC", "1\xC2\xA0" "234,50"})
                EXPECT_FLOAT_EQ(CTimeMoneyText::ParseCurrency(typed), 1234.5f) << name << " " << typed;
            // clang-format on
            EXPECT_FLOAT_EQ(CTimeMoneyText::ParseCurrency("12,5"), 12.5f) << name;
            // What the program writes, symbol and group separators included, must read back as the
            // same amount.
            EXPECT_FLOAT_EQ(CTimeMoneyText::ParseCurrency(CTimeMoneyText::FormatCurrency(1234.5f)), 1234.5f) << name;
            LONG seconds = 0;
            EXPECT_TRUE(CTimeMoneyText::ParseDuration("1,25", &seconds, TRUE));
            // 1.25 hours is 4500 seconds; a reader that stopped at the comma would have lost the
            // quarter hour.
            EXPECT_EQ(seconds, 4500) << name;
        }
        // An empty table makes the locale calls fail, which leads to the fallback. Its text is
        // written with '.' although the C library would now print a comma.
        ScopedLocale none(CLocaleTable{});
        EXPECT_EQ(CTimeMoneyText::FormatCurrency(1234.5f), "$1234.50") << name;
        EXPECT_FLOAT_EQ(CTimeMoneyText::ParseCurrency("$7.25"), 7.25f) << name;
    }
}

// The expected seconds count only where accepted is true; refused rows hold a 0 that is not
// compared.
struct DurationCase {
    const char* locale;
    const char* text;
    BOOL decimal;
    bool accepted;
    LONG seconds;
};

// Clock text needs two or three parts, each with digits, so "90" and "1:" are refused. Minutes may
// pass 59: "1:90" is 3600 + 5400 seconds. The limit is the largest 32-bit count, 596523:14:07, and
// one second more is refused, not saturated as in formatting. Decimal text must contain the
// decimal separator, so "15" is refused, and the fraction is cut to whole minutes: .1234 of an
// hour is 7 minutes.
TEST(TimeMoneyTextTest, ParseDurationOverATable)
{
    const DurationCase cases[] = {
        {"en_US", "1:30", FALSE, true, 5400},
        {"en_US", "1.30", FALSE, true, 5400},
        {"en_US", "1:30:15", FALSE, true, 5415},
        {"en_US", "1:90", FALSE, true, 9000},
        {"en_US", "0:00", FALSE, true, 0},
        {"en_US", "007:05:09", FALSE, true, 25509},
        {"en_US", "596523:14:07", FALSE, true, 2147483647},
        {"en_US", "90", FALSE, false, 0},
        {"en_US", "1:", FALSE, false, 0},
        {"en_US", ":30", FALSE, false, 0},
        {"en_US", "1:30:", FALSE, false, 0},
        {"en_US", "1:30:15:02", FALSE, false, 0},
        {"en_US", "a:10", FALSE, false, 0},
        {"en_US", "1 :30", FALSE, false, 0},
        {"en_US", "-1:30", FALSE, false, 0},
        {"en_US", "", FALSE, false, 0},
        {"en_US", "596523:14:08", FALSE, false, 0},
        {"en_US", "1000000:00", FALSE, false, 0},
        {"en_US", "99999999999999999999:00", FALSE, false, 0},
        {"en_US", "0:99999999999999999999", FALSE, false, 0},
        {"en_US", "1.5", TRUE, true, 5400},
        {"en_US", "0.25", TRUE, true, 900},
        {"en_US", "0.1", TRUE, true, 360},
        {"en_US", "2.", TRUE, true, 7200},
        {"en_US", ".5", TRUE, true, 1800},
        {"en_US", "1.123456789123", TRUE, true, 3600 + 7 * 60},
        {"en_US", "1,5", TRUE, false, 0},
        {"en_US", "15", TRUE, false, 0},
        {"en_US", "1:30", TRUE, false, 0},
        {"en_US", "-1.5", TRUE, false, 0},
        {"en_US", "1000000.0", TRUE, false, 0},
        {"de_DE", "1,5", TRUE, true, 5400},
        {"de_DE", "1.5", TRUE, false, 0},
        {"de_DE", "1.30", FALSE, true, 5400},
        {"ja_JP", "2:15", FALSE, true, 8100},
        {"", "1:30", FALSE, true, 5400}, // no locale: ':' and '.'
        {"", "1.5", TRUE, true, 5400},
    };
    for (const DurationCase& c : cases) {
        ScopedLocale locale(c.locale);
        // No row expects -7, so finding it unchanged after a refusal proves that the output was
        // not written.
        LONG seconds = -7;
        const BOOL accepted = CTimeMoneyText::ParseDuration(c.text, &seconds, c.decimal);
        EXPECT_EQ(accepted != FALSE, c.accepted) << c.locale << " \"" << c.text << "\" decimal " << c.decimal;
        EXPECT_EQ(seconds, c.accepted ? c.seconds : -7) << c.locale << " \"" << c.text << "\"";
    }
}

// A separator of several characters (" h ") is read as written, without its blanks, and ':' is
// taken in its place; a blank alone is still no separator.
TEST(TimeMoneyTextTest, ParseDurationWithAWordAsTimeSeparator)
{
    // The decimal separator is a comma here, so "1.30" can only be a clock time with '.' standing
    // in for the separator.
    ScopedLocale locale("fr_FR");
    CLocaleFormatValues formats;
    // The blanks around the letter are part of the format but optional in typing. No-break spaces
    // count as blanks too, while a doubled letter is refused.
    formats.m_clockSeparator = " h ";
    formats.m_decimalSeparator = ",";
    locale.SetFormats(formats);
    // clang-format off
    const struct {
        const char* text;
        bool accepted;
        LONG seconds;
    } cases[] = {
        {"01 h 02 h 03", true, 3723}, {"1 h 30", true, 5400}, {"1h30", true, 5400}, {"1\xC2\xA0h\xC2\xA0" "30", true, 5400},
        {"1:30", true, 5400},         {"1.30", true, 5400},   {"1 30", false, 0},   {"1 h", false, 0},
        {"h 30", false, 0},           {"1 hh 30", false, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Preset for the same reason as in the table above: a refusal must not touch it.
        LONG seconds = -7;
        EXPECT_EQ(CTimeMoneyText::ParseDuration(c.text, &seconds, FALSE) != FALSE, c.accepted) << c.text;
        EXPECT_EQ(seconds, c.accepted ? c.seconds : -7) << c.text;
    }
}

// Digits of other scripts and full-width digits are read as digits; elapsed texts are written in
// the locale's digits where it has its own.
TEST(TimeMoneyTextTest, TheLocalesDigitsBothWays)
{
    // en_US serves only as a base; the values set below replace its separators, symbol and digits.
    ScopedLocale locale("en_US");
    locale.Set(LOCALE_SDECIMAL, "\xD9\xAB"); // ٫
    locale.Set(LOCALE_STHOUSAND, "\xD9\xAC");
    // The symbol contains dots and ends in an invisible mark. One of the typed amounts carries it
    // without that mark and must still be read correctly.
    locale.Set(LOCALE_SCURRENCY, "\xD8\xAC.\xD9\x85.\xE2\x80\x8F"); // ج.م. and a right-to-left mark
    CLocaleFormatValues formats;
    // The separator is set both here and in the locale's values above, since elapsed texts take
    // theirs from these format values.
    formats.m_decimalSeparator = "\xD9\xAB";
    // Only the zero is given; the other digits follow it in Unicode order, so 3 is U+0663.
    formats.m_zeroDigit = U'\u0660';
    locale.SetFormats(formats);
    // clang-format off
    for (const char* typed : {"\xD9\xA1\xD9\xA2\xD9\xA3\xD9\xA4\xD9\xAB\xD9\xA5\xD9\xA0",       // ١٢٣٤٫٥٠
                              "\xD9\xA1\xD9\xAC\xD9\xA2\xD9\xA3\xD9\xA4\xD9\xAB\xD9\xA5 \xD8\xAC.\xD9\x85.", // ١٬٢٣٤٫٥ ج.م.
                              "1234.50", "\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93\xEF\xBC\x94.\xEF\xBC\x95"})
        EXPECT_FLOAT_EQ(CTimeMoneyText::ParseCurrency(typed), 1234.5f) << typed;
    // clang-format on
    CTimeMoneyText text;
    text.m_roundingMode = CTimeMoneyText::kRoundNone;
    const CString shown = text.FormatElapsed(CTimeSpan(3723), FALSE, FALSE, FALSE);
    // The clock separator was left alone, so it stays ':' between the Arabic digits.
    EXPECT_EQ(shown, "\xD9\xA0\xD9\xA1:\xD9\xA0\xD9\xA2:\xD9\xA0\xD9\xA3"); // ٠١:٠٢:٠٣
    LONG seconds = 0;
    // The text just shown is parsed again, so a user can edit a displayed time without retyping it
    // in other digits.
    EXPECT_TRUE(CTimeMoneyText::ParseDuration(shown, &seconds, FALSE));
    EXPECT_EQ(seconds, 3723);
    const CString decimal = text.FormatElapsed(CTimeSpan(5400), TRUE, FALSE, FALSE);
    EXPECT_EQ(decimal, "\xD9\xA0\xD9\xA1\xD9\xAB\xD9\xA5\xD9\xA0"); // ٠١٫٥٠
    EXPECT_TRUE(CTimeMoneyText::ParseDuration(decimal, &seconds, TRUE));
    EXPECT_EQ(seconds, 5400);
    // Plain digits with '.' are accepted as well, even though the decimal separator in force is
    // another character.
    EXPECT_TRUE(CTimeMoneyText::ParseDuration("1.5", &seconds, TRUE));
    EXPECT_EQ(seconds, 5400);
}

// Here '.' separates the parts of a clock time, and the comma alone marks decimals, so "1.30.15"
// is an hour, 30 minutes and 15 seconds.
TEST(TimeMoneyTextTest, ParseDurationWithADotAsTimeSeparator)
{
    ScopedLocale locale("en_US");
    CLocaleFormatValues formats;
    formats.m_clockSeparator = ".";
    formats.m_decimalSeparator = ",";
    locale.SetFormats(formats);
    LONG seconds = 0;
    EXPECT_TRUE(CTimeMoneyText::ParseDuration("1.30.15", &seconds, FALSE));
    EXPECT_EQ(seconds, 5415);
    // With a one-character separator of its own, the format no longer takes ':' in its place,
    // unlike the case of a word as separator.
    EXPECT_FALSE(CTimeMoneyText::ParseDuration("1:30", &seconds, FALSE));
    EXPECT_TRUE(CTimeMoneyText::ParseDuration("0,75", &seconds, TRUE));
    EXPECT_EQ(seconds, 2700);
}

TEST(TimeMoneyTextTest, ParseDurationSpanGivesDaysAndHours)
{
    ScopedLocale locale("en_US");
    // The span starts at half a day so that a successful parse has to overwrite something.
    COleDateTimeSpan span(0.5);
    ASSERT_TRUE(CTimeMoneyText::ParseDurationSpan("26:30:15", &span, FALSE));
    // 26 hours carry over into one day and two hours.
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 30);
    EXPECT_EQ(span.GetSeconds(), 15);
    EXPECT_EQ(span.GetStatus(), COleDateTimeSpan::valid);
    COleDateTimeSpan untouched(0.5);
    EXPECT_FALSE(CTimeMoneyText::ParseDurationSpan("1000000:00", &untouched, FALSE));
    // As with the plain parse, a refusal leaves the caller's value in place; half a day is exact
    // in binary, so equality is fair.
    EXPECT_EQ(untouched.GetTotalDays(), 0.5);
}

// Each call compares the minute to be shown with the one remembered from the call before and
// stores the new one. The calls therefore depend on their order, and inserting one changes the
// answers after it.
TEST(TimeMoneyTextTest, DisplayChangesFollowTheShownMinute)
{
    CTimeMoneyText doc = Rounding(1);
    EXPECT_TRUE(doc.IsElapsedDisplayChanged(CTimeSpan(30))); // shows 00:01
    EXPECT_FALSE(doc.IsElapsedDisplayChanged(CTimeSpan(59)));
    EXPECT_FALSE(doc.IsElapsedDisplayChanged(CTimeSpan(60)));
    EXPECT_TRUE(doc.IsElapsedDisplayChanged(CTimeSpan(61))); // shows 00:02
    // The remembered value is the rounded minute: 61 seconds shows as two.
    EXPECT_EQ(doc.m_lastElapsedMinute, 2);

    doc.m_roundingMode = 3;
    // A change of mode needs no reset: 62 seconds now rounds to 15 minutes, which differs from the
    // remembered 2. The text then holds until 15:00 is passed, so 901 seconds moves it to 30.
    EXPECT_TRUE(doc.IsElapsedDisplayChanged(CTimeSpan(62))); // shows 00:15
    EXPECT_FALSE(doc.IsElapsedDisplayChanged(CTimeSpan(899)));
    EXPECT_TRUE(doc.IsElapsedDisplayChanged(CTimeSpan(901)));

    // Paused time shows whole minutes.
    EXPECT_FALSE(doc.IsPausedDisplayChanged(CTimeSpan(59)));
    // Paused time is cut, not rounded up, and has a remembered minute of its own. 59 seconds is
    // still minute 0, 60 starts minute 1, and 119 stays there.
    EXPECT_TRUE(doc.IsPausedDisplayChanged(CTimeSpan(60)));
    EXPECT_FALSE(doc.IsPausedDisplayChanged(CTimeSpan(119)));
    EXPECT_EQ(doc.m_lastPausedMinute, 1);

    // In mode 0 the comparison is bypassed: the same span twice reports a change both times, and
    // so does the paused minute already remembered.
    doc.m_roundingMode = 0;
    EXPECT_TRUE(doc.IsElapsedDisplayChanged(CTimeSpan(901)));
    EXPECT_TRUE(doc.IsElapsedDisplayChanged(CTimeSpan(901)));
    EXPECT_TRUE(doc.IsPausedDisplayChanged(CTimeSpan(60)));
}

} // namespace
