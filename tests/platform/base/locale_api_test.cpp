/*
 * Checks date, time, currency and profile calls that take their formats from a table of locale
 * items. ScopedLocale fills that table for one test, which may then set or remove single items to
 * reach a rule. The helpers below turn each call into a string, so a failed call compares as
 * "<failed>" instead of leaving a stale buffer. Expected texts are UTF-8, and sizes count bytes,
 * not characters.
 */
#include "platform/base/LocaleApi.h"

#include <gtest/gtest.h>

#include "support/PinnedLocales.h"

namespace {

using qm::test::ScopedLocale;

// Builds a time without checking it, so impossible values such as February 30 or hour 24 reach the
// call under test unchanged.
SYSTEMTIME At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    SYSTEMTIME st{};
    st.wYear = WORD(year);
    st.wMonth = WORD(month);
    st.wDay = WORD(day);
    st.wHour = WORD(hour);
    st.wMinute = WORD(minute);
    st.wSecond = WORD(second);
    st.wDayOfWeek = 6; // wrong on purpose: it is worked out from the date
    return st;
}

// A null picture selects the locale's own format as chosen by flags; otherwise the picture decides
// the text.
std::string Date(DWORD flags, const SYSTEMTIME& st, const char* picture)
{
    char buffer[256];
    return GetDateFormatA(LOCALE_USER_DEFAULT, flags, &st, picture, buffer, sizeof buffer) ? buffer : "<failed>";
}

// Follows the same convention as Date: a null picture means the locale's format, and an answer of
// 0 becomes "<failed>".
std::string Time(DWORD flags, const SYSTEMTIME& st, const char* picture)
{
    char buffer[256];
    return GetTimeFormatA(LOCALE_USER_DEFAULT, flags, &st, picture, buffer, sizeof buffer) ? buffer : "<failed>";
}

// Passes no format structure, so digits, grouping, symbol and sign order come from the locale
// items.
std::string Money(const char* value)
{
    char buffer[256];
    return GetCurrencyFormatA(LOCALE_USER_DEFAULT, 0, value, nullptr, buffer, sizeof buffer) ? buffer : "<failed>";
}

// Expected texts for one locale; each comment gives the input that the test formats.
struct LocaleCase {
    const char* locale;
    const char* shortDate;   // 2026-03-05
    const char* time;        // 14:07:09, the locale's format
    const char* timeMorning; // 09:05:03 without seconds
    const char* amount;      // 1234567.5
    const char* negative;    // -1234.565
    const char* small;       // 0.5
};

class PinnedLocaleTexts : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(PinnedLocaleTexts, DateTimeAndCurrency)
{
    const LocaleCase& c = GetParam();
    // Must stand before the first formatting call, since the helpers read whichever locale is
    // current.
    ScopedLocale locale(c.locale);
    EXPECT_EQ(Date(0, At(2026, 3, 5), nullptr), c.shortDate);
    EXPECT_EQ(Date(DATE_SHORTDATE, At(2026, 3, 5), nullptr), c.shortDate);
    EXPECT_EQ(Time(0, At(2026, 3, 5, 14, 7, 9), nullptr), c.time);
    EXPECT_EQ(Time(TIME_NOSECONDS, At(2026, 3, 5, 9, 5, 3), nullptr), c.timeMorning);
    EXPECT_EQ(Money("1234567.50"), c.amount);
    // The half rounds away from zero, so -1234.565 shows 1,234.57. The yen has no decimals, so
    // ja_JP rounds the same value to 1,235 and 0.50 to 1.
    EXPECT_EQ(Money("-1234.565"), c.negative);
    EXPECT_EQ(Money("0.50"), c.small);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Locales, PinnedLocaleTexts,
    ::testing::Values(
        LocaleCase{"en_US", "3/5/2026", "2:07:09 PM", "9:05 AM", "$1,234,567.50", "($1,234.57)", "$0.50"},
        LocaleCase{"en_GB", "05/03/2026", "14:07:09", "09:05", "\xC2\xA3" "1,234,567.50", "-\xC2\xA3" "1,234.57",
                   "\xC2\xA3" "0.50"},
        LocaleCase{"de_DE", "05.03.2026", "14:07:09", "09:05", "1.234.567,50 \xE2\x82\xAC", "-1.234,57 \xE2\x82\xAC",
                   "0,50 \xE2\x82\xAC"},
        LocaleCase{"fr_FR", "05/03/2026", "14:07:09", "09:05", "1\xC2\xA0" "234\xC2\xA0" "567,50 \xE2\x82\xAC",
                   "-1\xC2\xA0" "234,57 \xE2\x82\xAC", "0,50 \xE2\x82\xAC"},
        LocaleCase{"ja_JP", "2026/03/05", "14:07:09", "9:05", "\xC2\xA5" "1,234,568", "-\xC2\xA5" "1,235",
                   "\xC2\xA5" "1"}),
    [](const auto& info) { return std::string(info.param.locale); });
// clang-format on

TEST(LocaleApiTest, DatePictures)
{
    ScopedLocale locale("en_US");
    // January 9, 2007 was a Tuesday, so the weekday pictures fail if the 6 stored by At is used.
    // In the quoted picture, a doubled quote gives one quote both inside and outside quoted text,
    // and gg adds nothing, which leaves the trailing space.
    const SYSTEMTIME st = At(2007, 1, 9);
    struct {
        const char* picture;
        const char* text;
    } cases[] = {
        {"MM'/'dd'/'yyyy", "01/09/2007"},
        {"d/M/yy", "9/1/07"},
        {"y", "7"},
        {"ddd, MMM d", "Tue, Jan 9"},
        {"dddd, MMMM dd, yyyy", "Tuesday, January 09, 2007"},
        {"'Day' d 'o''clock' '' gg", "Day 9 o'clock ' "},
        {"yyyy-MM-dd", "2007-01-09"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Date(0, st, c.picture), c.text) << c.picture;
    EXPECT_EQ(Date(DATE_LONGDATE, At(2024, 2, 29), nullptr), "Thursday, February 29, 2024");
}

TEST(LocaleApiTest, TimePicturesAndFlags)
{
    ScopedLocale locale("en_US");
    const SYSTEMTIME pm = At(2026, 3, 5, 14, 7, 9);
    // Half past midnight tells the clocks apart: hour 0 shows as 00 on the 24-hour clock and as 12
    // AM on the 12-hour one.
    const SYSTEMTIME midnight = At(2026, 3, 5, 0, 30, 0);
    EXPECT_EQ(Time(TIME_NOSECONDS | TIME_FORCE24HOURFORMAT, pm, "HH':'mm"), "14:07");
    EXPECT_EQ(Time(TIME_NOSECONDS | TIME_FORCE24HOURFORMAT, midnight, "HH':'mm"), "00:30");
    EXPECT_EQ(Time(0, midnight, nullptr), "12:30:00 AM");
    EXPECT_EQ(Time(TIME_FORCE24HOURFORMAT, pm, nullptr), "14:07:09");
    // Dropping the marker also drops the space before it.
    EXPECT_EQ(Time(TIME_NOTIMEMARKER, pm, nullptr), "2:07:09");
    EXPECT_EQ(Time(TIME_NOMINUTESORSECONDS, pm, nullptr), "2 PM");
    EXPECT_EQ(Time(0, pm, "hh.mm.ss t"), "02.07.09 P");
    // Leaving out the seconds takes their separator along, so no colon trails after 07.
    EXPECT_EQ(Time(TIME_NOSECONDS, pm, "tt h:mm:ss"), "PM 2:07");
    // The flag overrides the picture: h counts to 23, and tt disappears together with the space
    // after it.
    EXPECT_EQ(Time(TIME_FORCE24HOURFORMAT, pm, "tt h:mm"), "14:07");
    EXPECT_EQ(Time(0, pm, "H 'h' m 'min'"), "14 h 7 min");
}

TEST(LocaleApiTest, InvalidArgumentsFail)
{
    ScopedLocale locale("en_US");
    char buffer[256];
    const SYSTEMTIME feb30 = At(2026, 2, 30);
    EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, 0, &feb30, nullptr, buffer, 256), 0);
    const SYSTEMTIME ok = At(2026, 2, 28, 24, 0, 0);
    EXPECT_EQ(GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &ok, nullptr, buffer, 256), 0);
    EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &feb30, "yyyy", buffer, 256), 0);
    EXPECT_EQ(GetDateFormatA(0x0409, 0, &ok, "yyyy", buffer, 256), 0);
    // A buffer too small fails; size 0 asks for the size, terminator included.
    const SYSTEMTIME date = At(2026, 3, 5);
    // "3/5/2026" has 8 characters, so 9 bytes are needed; a buffer of 8 fails because the
    // terminator does not fit.
    EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, 0, &date, nullptr, nullptr, 0), 9);
    EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, 0, &date, nullptr, buffer, 8), 0);
    EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, 0, &date, nullptr, buffer, 9), 9);
    EXPECT_STREQ(buffer, "3/5/2026");
}

TEST(LocaleApiTest, CurrencyRejectsMalformedValues)
{
    // Only an optional minus, digits and one point are accepted; grouping, blanks, a plus sign and
    // exponents are not.
    ScopedLocale locale("en_US");
    for (const char* bad :
         {"", "-", ".", "nan", "-nan", "inf", "1,000.00", " 1.00", "+1.00", "1.0.0", "1e5", "--1", "1-"})
        EXPECT_EQ(Money(bad), "<failed>") << '"' << bad << '"';
    EXPECT_EQ(Money("5"), "$5.00");
    EXPECT_EQ(Money(".5"), "$0.50");
    // Rounding up carries through every digit and adds a whole digit, so the separator has to be
    // placed after rounding.
    EXPECT_EQ(Money("999.995"), "$1,000.00");
    EXPECT_EQ(Money("-0.001"), "$0.00"); // rounds to nothing: no sign
    // Has 39 whole digits, far beyond a 64-bit integer, and each one must appear.
    EXPECT_EQ(Money("340282346638528859811704183484516925440.00"),
              "$340,282,346,638,528,859,811,704,183,484,516,925,440.00");
}

TEST(LocaleApiTest, CurrencyFailsWhenTheLocaleLacksAnItem)
{
    for (LCTYPE missing : {LOCALE_SCURRENCY, LOCALE_ICURRDIGITS, LOCALE_INEGCURR, LOCALE_SMONGROUPING}) {
        // Each round pins en_US anew, so an item removed in one round is present again in the
        // next.
        ScopedLocale locale("en_US");
        locale.Remove(missing);
        EXPECT_EQ(Money("1.00"), "<failed>") << missing;
    }
    ScopedLocale locale("en_US");
    // Negative orders run from 0 to 15, so 16 is the first value out of range.
    locale.Set(LOCALE_INEGCURR, "16");
    EXPECT_EQ(Money("-1.00"), "<failed>");
    // Puts back a valid order first, so the next failure can only come from the malformed
    // grouping.
    locale.Set(LOCALE_INEGCURR, "1");
    locale.Set(LOCALE_SMONGROUPING, "3;x");
    EXPECT_EQ(Money("-1.00"), "<failed>");
}

TEST(LocaleApiTest, CurrencyOrdersAndGrouping)
{
    ScopedLocale locale("en_US");
    const char* negatives[] = {"($1.10)", "-$1.10",  "$-1.10",   "$1.10-",  "(1.10$)", "-1.10$",
                               "1.10-$",  "1.10$-",  "-1.10 $",  "-$ 1.10", "1.10 $-", "$ 1.10-",
                               "$ -1.10", "1.10- $", "($ 1.10)", "(1.10 $)"};
    // The order number is the index into negatives: 0 puts the amount in parentheses, and 5 gives
    // "-1.10$".
    for (int order = 0; order < 16; ++order) {
        locale.Set(LOCALE_INEGCURR, std::to_string(order).c_str());
        EXPECT_EQ(Money("-1.1"), negatives[order]) << order;
    }
    const char* positives[] = {"$1.10", "1.10$", "$ 1.10", "1.10 $"};
    for (int order = 0; order < 4; ++order) {
        locale.Set(LOCALE_ICURRENCY, std::to_string(order).c_str());
        EXPECT_EQ(Money("1.1"), positives[order]) << order;
    }
    // The loop above leaves order 3, which would put the symbol after the amount in the grouping
    // checks.
    locale.Set(LOCALE_ICURRENCY, "0");
    // The final 0 repeats the group before it: 1234567 splits off 567, then 34, and leaves 12.
    locale.Set(LOCALE_SMONGROUPING, "3;2;0");
    EXPECT_EQ(Money("1234567.5"), "$12,34,567.50");
    // Without a final 0 the group is used once, so 1234 stays whole in front of 567.
    locale.Set(LOCALE_SMONGROUPING, "3");
    EXPECT_EQ(Money("1234567.5"), "$1234,567.50");
    locale.Set(LOCALE_SMONGROUPING, "0");
    EXPECT_EQ(Money("1234567.5"), "$1234567.50");
    // A locale that groups only from five whole digits on.
    locale.Set(LOCALE_SMONGROUPING, "3;0");
    // At least two digits must stand before the first separator: 1234 would leave only 1 and stays
    // ungrouped, while 12345 leaves 12.
    locale.Set(QM_LOCALE_IMINGROUPING, "2");
    EXPECT_EQ(Money("1234.5"), "$1234.50");
    EXPECT_EQ(Money("12345.5"), "$12,345.50");
    locale.Remove(QM_LOCALE_IMINGROUPING);
    // This text takes the place of the plain space in orders that part symbol and amount, such as
    // 3.
    locale.Set(QM_LOCALE_SCURRENCYSPACE, "\xC2\xA0");
    locale.Set(LOCALE_ICURRENCY, "3");
    EXPECT_EQ(Money("1"), "1.00\xC2\xA0$");

    char symbol[] = "EUR", decimal[] = ",", thousand[] = ".";
    // One decimal, no leading zero, a last group of three and then groups of two, negative order 8
    // and positive order 3. So -1234567.25 rounds to 1234567.3 and groups as 12.34.567. The space
    // before the symbol still comes from the locale item set above.
    const CURRENCYFMTA given{1, 0, 32, decimal, thousand, 8, 3, symbol};
    char buffer[64];
    ASSERT_GT(GetCurrencyFormatA(LOCALE_USER_DEFAULT, 0, "-1234567.25", &given, buffer, 64), 0);
    EXPECT_STREQ(buffer, "-12.34.567,3\xC2\xA0"
                         "EUR");
    ASSERT_GT(GetCurrencyFormatA(LOCALE_USER_DEFAULT, 0, "0.25", &given, buffer, 64), 0);
    EXPECT_STREQ(buffer, ",3\xC2\xA0"
                         "EUR"); // no leading zero
}

// A locale that substitutes its digits shows them in its own formats; a caller's picture keeps
// ASCII digits.
TEST(LocaleApiTest, TheLocalesOwnFormatsShowItsDigits)
{
    ScopedLocale locale("en_US");
    // Ten digits from zero to nine, two bytes each; LocaleZeroDigit answers the first.
    locale.Set(LOCALE_SNATIVEDIGITS,
               "\xD9\xA0\xD9\xA1\xD9\xA2\xD9\xA3\xD9\xA4\xD9\xA5\xD9\xA6\xD9\xA7\xD9\xA8\xD9\xA9");
    locale.Set(LOCALE_IDIGITSUBSTITUTION, "2");
    const SYSTEMTIME st = At(2026, 12, 31, 18, 49, 7);
    EXPECT_EQ(qm::LocaleZeroDigit(), U'\u0660');
    EXPECT_EQ(Date(0, st, nullptr), "\xD9\xA1\xD9\xA2/\xD9\xA3\xD9\xA1/\xD9\xA2\xD9\xA0\xD9\xA2\xD9\xA6"); // ١٢/٣١/٢٠٢٦
    EXPECT_EQ(Date(0, st, "MM'/'dd'/'yyyy"), "12/31/2026");
    // Only digits are replaced; the names and the comma stay as they are.
    EXPECT_EQ(Date(DATE_LONGDATE, st, nullptr),
              "Thursday, December \xD9\xA3\xD9\xA1, \xD9\xA2\xD9\xA0\xD9\xA2\xD9\xA6");
    EXPECT_EQ(Time(TIME_NOSECONDS, st, nullptr), "\xD9\xA6:\xD9\xA4\xD9\xA9 PM");
    EXPECT_EQ(Time(TIME_NOSECONDS | TIME_FORCE24HOURFORMAT, st, "HH':'mm"), "18:49");
    char buffer[64];
    ASSERT_GT(GetCurrencyFormatA(LOCALE_USER_DEFAULT, 0, "-1234.5", nullptr, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "($\xD9\xA1,\xD9\xA2\xD9\xA3\xD9\xA4.\xD9\xA5\xD9\xA0)");
    locale.Set(LOCALE_IDIGITSUBSTITUTION, "1"); // the digits are known but not shown
    EXPECT_EQ(Date(0, st, nullptr), "12/31/2026");
}

// Pins no locale and so needs the table to be empty, which holds only if each earlier scope
// cleaned up after itself. The date and the amount are valid, so the failures come from the
// missing items.
TEST(LocaleApiTest, EmptyTableFailsEverything)
{
    char buffer[256];
    const SYSTEMTIME st = At(2026, 3, 5);
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 256), 0);
    EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, buffer, 256), 0);
    EXPECT_EQ(GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, buffer, 256), 0);
    EXPECT_EQ(GetCurrencyFormatA(LOCALE_USER_DEFAULT, 0, "1.00", nullptr, buffer, 256), 0);
    EXPECT_EQ(GetProfileIntA("intl", "iDate", 7), 7u);
}

TEST(LocaleApiTest, LocaleInfoAndIntl)
{
    ScopedLocale locale("de_DE");
    char buffer[256];
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 256), 2);
    EXPECT_STREQ(buffer, ",");
    // An empty item is there (answers 1, the terminator); a missing one fails.
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_S1159, buffer, 256), 1);
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, 0x1234, buffer, 256), 0);
    // The euro sign takes three bytes in UTF-8, plus the terminator, so a buffer of 3 fails on the
    // next line.
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY, nullptr, 0), 4);
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY, buffer, 3), 0);
    EXPECT_EQ(GetProfileIntA("intl", "iDate", 0), 1u);
    // Section and key names ignore case.
    EXPECT_EQ(GetProfileIntA("INTL", "IDATE", 0), 1u);
    // An unknown section, or an unknown key in a known one, answers the caller's default.
    EXPECT_EQ(GetProfileIntA("windows", "iDate", 5), 5u);
    EXPECT_EQ(GetProfileIntA("intl", "iCountry", 3), 3u);
}

} // namespace
