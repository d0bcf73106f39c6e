/*
 * Checks the date, time and separator patterns derived from a Windows-style locale table, and the
 * filling of that table from Qt's locale data. One group of tests pins a table with ScopedLocale,
 * changes single entries and reads the result of DeriveLocaleFormats. The other calls
 * LoadLocaleFormats with a QLocale, then reads the table, the intl profile values, the stored
 * formats or finished texts. The current table is shared by the whole process, so tests that
 * change it hold a ScopedLocale while they run, and it must be created before anything is derived
 * or loaded.
 */
#include "app/LocaleFormats.h"

#include "app/CQuillmarkApp.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

#include "platform/base/LocaleApi.h"
#include "records/TimeMoneyText.h"
#include "support/PinnedLocales.h"

namespace {

using qm::test::ScopedLocale;

// One locale of the pinned table with the seven texts expected from it. The strftime format need
// not mirror the short date: en_US shows M/D/YYYY without padding, while its strftime format pads
// day and month.
struct Derived {
    const char* locale;
    const char* shortDate;
    const char* time;
    const char* clock;
    const char* decimal;
    const char* am;
    const char* pm;
    const char* strftime;
};

class DerivedFormats : public ::testing::TestWithParam<Derived> {};

TEST_P(DerivedFormats, FromThePinnedTable)
{
    const Derived& c = GetParam();
    // Pinned before the derivation, which takes no argument and reads whatever table is current.
    ScopedLocale locale(c.locale);
    const CLocaleFormatValues f = qm::DeriveLocaleFormats();
    EXPECT_EQ(f.GetShortDatePattern(), c.shortDate);
    EXPECT_EQ(f.GetTimePattern(), c.time);
    EXPECT_EQ(f.GetClockSeparator(), c.clock);
    EXPECT_EQ(f.GetDecimalSeparator(), c.decimal);
    EXPECT_EQ(f.GetAMDesignator(), c.am);
    EXPECT_EQ(f.GetPMDesignator(), c.pm);
    EXPECT_EQ(f.GetStrftimeDateFormat(), c.strftime);
}

// The locale name doubles as the test name, which works because GoogleTest accepts letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Locales, DerivedFormats,
    ::testing::Values(
        Derived{"en_US", "M/D/YYYY", "h:mm PM", ":", ".", "AM", "PM", "%m/%d/%Y"},
        Derived{"en_GB", "DD/MM/YYYY", "HH:mm", ":", ".", "am", "pm", "%d/%m/%Y"},
        Derived{"de_DE", "DD.MM.YYYY", "HH:mm", ":", ",", "", "", "%d.%m.%Y"},
        Derived{"fr_FR", "DD/MM/YYYY", "HH:mm", ":", ",", "", "", "%d/%m/%Y"},
        Derived{"ja_JP", "YYYY/MM/DD", "H:mm", ":", ".", "\xE5\x8D\x88\xE5\x89\x8D", "\xE5\x8D\x88\xE5\xBE\x8C",
                "%Y/%m/%d"}),
    [](const auto& info) { return std::string(info.param.locale); });

TEST(LocaleFormatsTest, TimePatternDropsSecondsAndMarksTheDesignator)
{
    // The seconds go together with the separator in front of them, and each t of the designator
    // becomes a letter of PM: h:mm:ss tt gives h:mm PM, and a single t gives P. A locale without a
    // format gets hh, its own separator, mm and PM.
    const struct {
        const char* format; // nullptr: the locale has none
        const char* separator;
        const char* pattern;
    } cases[] = {
        {"h:mm:ss tt", ":", "h:mm PM"},
        {"HH:mm:ss", ":", "HH:mm"},
        {"H.mm.ss", ".", "H.mm"},
        {"tt hh:mm:ss", ":", "PM hh:mm"},
        {"hh:mm:s", ":", "hh:mm"},
        {"HH:mm", ":", "HH:mm"},
        {"h:mm:ss t", ":", "h:mm P"},
        {"H:mm:ss", ".", "H:mm:"},      // the separator before the seconds is not the locale's
        {nullptr, ".", "hh.mm PM"},
        {nullptr, ":", "hh:mm PM"},
    };
    for (const auto& c : cases) {
        // Pinned afresh in each pass, so an entry set or removed for one case cannot leak into the
        // next.
        ScopedLocale locale("en_US");
        locale.Set(LOCALE_STIME, c.separator);
        if (c.format)
            locale.Set(LOCALE_STIMEFORMAT, c.format);
        else
            locale.Remove(LOCALE_STIMEFORMAT);
        EXPECT_EQ(qm::DeriveLocaleFormats().GetTimePattern(), c.pattern) << (c.format ? c.format : "(none)");
    }
}

TEST(LocaleFormatsTest, StrftimeDateFormatFollowsIDate)
{
    // The number picks the order and the separator is put between the parts: 1 is day first, 2
    // year first, 0 month first. A value outside these, such as 5, is treated as year first,
    // whereas a missing one is treated as month first.
    const struct {
        int iDate; // -1: no value
        const char* separator;
        const char* format;
    } cases[] = {
        {1, ".", "%d.%m.%Y"}, {2, "-", "%Y-%m-%d"}, {5, "-", "%Y-%m-%d"}, {-1, "/", "%m/%d/%Y"}, {0, "/", "%m/%d/%Y"},
    };
    for (const auto& c : cases) {
        ScopedLocale locale("en_US");
        // This is a copy; the edits count only once it is made current below, before the
        // derivation.
        CLocaleTable table = qm::CurrentLocaleTable();
        table.Set(LOCALE_SDATE, c.separator);
        if (c.iDate < 0)
            table.RemoveIntl("iDate");
        else
            table.SetIntl("iDate", c.iDate);
        qm::SetCurrentLocaleTable(table);
        EXPECT_EQ(qm::DeriveLocaleFormats().GetStrftimeDateFormat(), c.format) << c.iDate;
    }
}

TEST(LocaleFormatsTest, ShortDateUpperCasedAndFallbacks)
{
    {
        // The inner block ends this pin before the empty table is pinned, so the two never
        // overlap. Upper-casing leaves the separators and the two-digit year as they are.
        ScopedLocale locale("de_DE");
        locale.Set(LOCALE_SSHORTDATE, "dd.MM.yy");
        EXPECT_EQ(qm::DeriveLocaleFormats().GetShortDatePattern(), "DD.MM.YY");
    }
    // With an empty table each value comes from its built-in default. The designators default to
    // empty texts, although the default time pattern still ends in PM.
    ScopedLocale nothing(CLocaleTable{});
    const CLocaleFormatValues f = qm::DeriveLocaleFormats();
    EXPECT_EQ(f.GetShortDatePattern(), "MM/DD/YYYY");
    EXPECT_EQ(f.GetTimePattern(), "hh:mm PM");
    EXPECT_EQ(f.GetClockSeparator(), ":");
    EXPECT_EQ(f.GetDecimalSeparator(), ".");
    EXPECT_EQ(f.GetAMDesignator(), "");
    EXPECT_EQ(f.GetPMDesignator(), "");
    EXPECT_EQ(f.GetStrftimeDateFormat(), "%m/%d/%Y");
}

// The designator becomes tt in either case of AP, fractions of a second are dropped with their
// point, and a time zone t goes with its space so that it is not taken for a designator. In the
// last example the h outside the quotes turns into H while the one inside 'Uhr' stays.
TEST(LocaleFormatsTest, QtTimeFormatsBecomeWindowsPictures)
{
    EXPECT_EQ(qm::WindowsTimePicture("h:mm AP"), "h:mm tt");
    EXPECT_EQ(qm::WindowsTimePicture("h:mm ap"), "h:mm tt");
    EXPECT_EQ(qm::WindowsTimePicture("HH:mm"), "HH:mm");
    EXPECT_EQ(qm::WindowsTimePicture("h:mm"), "H:mm"); // Qt's h without AM/PM is 24-hour
    EXPECT_EQ(qm::WindowsTimePicture("h:mm:ss AP t"), "h:mm:ss tt");
    EXPECT_EQ(qm::WindowsTimePicture("HH:mm:ss.zzz"), "HH:mm:ss");
    EXPECT_EQ(qm::WindowsTimePicture("h 'Uhr' mm"), "H 'Uhr' mm");
}

// Holds two stages for one locale: the raw table entries as filled from Qt, and the patterns
// derived from them. In the rows below iTime is 0 for the 12-hour locale and 1 for the 24-hour
// ones.
struct FromQt {
    const char* locale;
    const char* shortDate;
    const char* timeFormat;
    int iDate;
    int iTime;
    const char* timePattern;
    const char* strftime;
};

class TableFromQLocale : public ::testing::TestWithParam<FromQt> {};

TEST_P(TableFromQLocale, GivesThePatternsAndIntlValues)
{
    const FromQt& c = GetParam();
    // Starts from an empty table, so whatever is found afterwards was put there by the load.
    ScopedLocale restore(CLocaleTable{});
    qm::LoadLocaleFormats(QLocale(QString::fromLatin1(c.locale)));
    const CLocaleTable& table = qm::CurrentLocaleTable();
    EXPECT_EQ(*table.Find(LOCALE_SSHORTDATE), c.shortDate);
    EXPECT_EQ(*table.Find(LOCALE_STIMEFORMAT), c.timeFormat);
    // The default of -1 comes back as the largest UINT, which no row expects, so a missing value
    // fails and cannot pass for 0.
    EXPECT_EQ(GetProfileIntA("intl", "iDate", -1), UINT(c.iDate));
    EXPECT_EQ(GetProfileIntA("intl", "iTime", -1), UINT(c.iTime));
    EXPECT_EQ(qm::LocaleFormats().GetTimePattern(), c.timePattern);
    EXPECT_EQ(qm::LocaleFormats().GetStrftimeDateFormat(), c.strftime);
}

TEST(LocaleFormatsTest, TheApplicationAnswersTheFormatsLoadedAtStartUp)
{
    ScopedLocale restore(CLocaleTable{});
    // Constructed before the load on purpose: the getters must answer what was loaded later, not
    // something kept from construction.
    CQuillmarkApp app;
    qm::LoadLocaleFormats(QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(app.GetShortDatePattern(), "M/D/YY");
    EXPECT_EQ(app.GetTimePattern(), "h:mm PM");
    EXPECT_EQ(app.GetClockSeparator(), ":");
    EXPECT_EQ(app.GetDecimalSeparator(), ".");
    EXPECT_EQ(app.GetAMDesignator(), "AM");
    EXPECT_EQ(app.GetPMDesignator(), "PM");
    EXPECT_EQ(app.GetStrftimeDateFormat(), "%m/%d/%Y");
}

INSTANTIATE_TEST_SUITE_P(Locales, TableFromQLocale,
                         ::testing::Values(FromQt{"en_US", "M/d/yy", "h:mm:ss tt", 0, 0, "h:mm PM", "%m/%d/%Y"},
                                           FromQt{"en_GB", "dd/MM/yyyy", "HH:mm:ss", 1, 1, "HH:mm", "%d/%m/%Y"},
                                           FromQt{"de_DE", "dd.MM.yy", "HH:mm:ss", 1, 1, "HH:mm", "%d.%m.%Y"},
                                           FromQt{"fr_FR", "dd/MM/yyyy", "HH:mm:ss", 1, 1, "HH:mm", "%d/%m/%Y"},
                                           FromQt{"ja_JP", "yyyy/MM/dd", "H:mm:ss", 2, 1, "H:mm", "%Y/%m/%d"}),
                         [](const auto& info) { return std::string(info.param.locale); });

// The table filled from Qt's data must give the texts that Qt itself gives for the locale.
class SameTextsAsQt : public ::testing::TestWithParam<const char*> {};

TEST_P(SameTextsAsQt, CurrencyDatesAndTimes)
{
    ScopedLocale restore(CLocaleTable{});
    const QLocale qt(QString::fromLatin1(GetParam()));
    qm::LoadLocaleFormats(qt);

    // Covers zero, less than one unit, no group separator, one and two of them, and negative
    // amounts with and without grouping. The values are exact as floats, so widening them to
    // double for Qt changes nothing.
    for (float amount : {0.0f, 0.5f, 12.25f, 1234.5f, 1234567.0f, -12.5f, -1234.75f, -98765.5f}) {
        EXPECT_EQ(CTimeMoneyText::FormatCurrency(amount).str(), qt.toCurrencyString(double(amount)).toStdString())
            << amount;
    }
    const int days[][3] = {{2026, 3, 5}, {1999, 12, 31}, {2037, 1, 9}, {1980, 7, 14}};
    for (const auto& d : days) {
        const QDate date(d[0], d[1], d[2]);
        const CTime when(d[0], d[1], d[2], 14, 7, 9);
        EXPECT_EQ(CTimeMoneyText::FormatDate(when, FALSE).str(), qt.toString(date, QLocale::ShortFormat).toStdString());
        // The third field is the day of the week and stays 0 for all dates. The long text must
        // match Qt's all the same, so the weekday has to come from the date.
        SYSTEMTIME st{WORD(d[0]), WORD(d[1]), 0, WORD(d[2]), 0, 0, 0, 0};
        char buffer[256];
        ASSERT_GT(GetDateFormatA(LOCALE_USER_DEFAULT, DATE_LONGDATE, &st, nullptr, buffer, 256), 0);
        EXPECT_EQ(std::string(buffer), qt.toString(date, QLocale::LongFormat).toStdString());
    }
    // Includes both turns of a 12-hour clock: 0:05 reads as 12:05 AM and 12:00 as 12:00 PM in
    // en_US. The 41 seconds must not show in the short format.
    for (const auto& [hour, minute] : {std::pair{0, 5}, {9, 30}, {12, 0}, {14, 7}, {23, 59}}) {
        const CTime when(2026, 3, 5, hour, minute, 41);
        EXPECT_EQ(CTimeMoneyText::FormatTime(when, FALSE).str(),
                  qt.toString(QTime(hour, minute, 41), QLocale::ShortFormat).toStdString());
    }
    // What the user types back in reads as the amount shown.
    EXPECT_FLOAT_EQ(CTimeMoneyText::ParseCurrency(CTimeMoneyText::FormatCurrency(98765.0f)), 98765.0f);
}

INSTANTIATE_TEST_SUITE_P(Locales, SameTextsAsQt, ::testing::Values("de_DE", "en_US", "en_GB", "fr_FR", "ja_JP"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
