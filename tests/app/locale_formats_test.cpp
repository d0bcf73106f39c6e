/*
 * Checks how a table of locale values is turned into the date, time and currency formats of the
 * application. The tests that need a locale hold a ScopedLocale while they work on the current
 * locale table, which the code under test reads without being handed it. Some tests edit single
 * entries and read the result of qm::DeriveLocaleFormats; others fill the table from a QLocale
 * with qm::LoadLocaleFormats and read it back through qm::LocaleFormats, the application object or
 * the profile calls. The last suite compares finished texts with those Qt gives for the same
 * locale, so both the table and the formatting built on it must agree with Qt.
 */
#include "app/LocaleFormats.h"

#include "app/CQuillmarkApp.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

#include "platform/base/LocaleApi.h"
#include "platform/base/TypedText.h"
#include "records/TimeMoneyText.h"
#include "support/PinnedLocales.h"

namespace {

using qm::test::ScopedLocale;

// One locale and the values expected from it. The three patterns use different notations:
// shortDate is an upper-case picture, time marks the place of the designator with PM, and strftime
// is a format with percent signs. Empty am and pm mean that the locale has no designators.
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
    // The locale must be in place before the derivation, which takes no argument and reads the
    // current table.
    ScopedLocale locale(c.locale);
    const CLocaleFormatValues f = qm::DeriveLocaleFormats();
    EXPECT_EQ(f.GetShortDatePattern(), c.shortDate);
    EXPECT_EQ(f.GetTimePattern(), c.time);
    EXPECT_EQ(f.GetClockSeparator(), c.clock);
    EXPECT_EQ(f.GetDecimalSeparator(), c.decimal);
    EXPECT_EQ(f.GetAMDesignator(), c.am);
    EXPECT_EQ(f.GetPMDesignator(), c.pm);
    // Only the order and the separator of the date carry over to this format, not its padding:
    // M/D/YYYY in en_US still gives %m/%d/%Y.
    EXPECT_EQ(f.GetStrftimeDateFormat(), c.strftime);
}

// The locale becomes the end of the test's name. GoogleTest takes only letters, digits and
// underscores there and wants names to be unique, so a locale is written en_US, not en-US, and can
// stand in the list once.
INSTANTIATE_TEST_SUITE_P(Locales, DerivedFormats,
                         ::testing::Values(Derived{"en_US", "M/D/YYYY", "h:mm PM", ":", ".", "AM", "PM", "%m/%d/%Y"},
                                           Derived{"en_GB", "DD/MM/YYYY", "HH:mm", ":", ".", "am", "pm", "%d/%m/%Y"},
                                           Derived{"de_DE", "DD.MM.YYYY", "HH:mm", ":", ",", "", "", "%d.%m.%Y"},
                                           Derived{"fr_FR", "DD/MM/YYYY", "HH:mm", ":", ",", "", "", "%d/%m/%Y"},
                                           Derived{"ja_JP", "YYYY/MM/DD", "H:mm", ":", ".", "\xE5\x8D\x88\xE5\x89\x8D",
                                                   "\xE5\x8D\x88\xE5\xBE\x8C", "%Y/%m/%d"}),
                         [](const auto& info) { return std::string(info.param.locale); });

// The seconds go together with the separator before them, if it is the one in LOCALE_STIME. So
// H:mm:ss with a point as separator keeps its second colon and gives H:mm:. The designator letters
// become PM or P at the place where they stand, in front or behind.
TEST(LocaleFormatsTest, TimePatternDropsSecondsAndMarksTheDesignator)
{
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
        {"H:mm:ss", ".", "H:mm:"}, // the separator before the seconds is not the locale's
        {"H:mm:ss '\xD1\x87'.", ":", "H:mm '\xD1\x87'."},
        {"HH:mm:ss 'st'", ":", "HH:mm 'st'"}, // quoted letters are neither seconds nor designator
        {"'at' h:mm:ss tt", ":", "'at' h:mm PM"},
        {nullptr, ".", "hh.mm PM"},
        {nullptr, ":", "hh:mm PM"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so that an entry removed or changed by one case does not carry
        // over into the next.
        ScopedLocale locale("en_US");
        // Needed even where the format is removed: the fallback is built around this separator,
        // and a point gives hh.mm PM.
        locale.Set(LOCALE_STIME, c.separator);
        if (c.format)
            locale.Set(LOCALE_STIMEFORMAT, c.format);
        else
            locale.Remove(LOCALE_STIMEFORMAT);
        EXPECT_EQ(qm::DeriveLocaleFormats().GetTimePattern(), c.pattern) << (c.format ? c.format : "(none)");
    }
}

// A value of 1 puts the day first and 2 the year; 0 and a missing value put the month first, and 5
// comes out as 2 does. The separator is taken from LOCALE_SDATE, not from the short date picture,
// which the cases leave as en_US has it.
TEST(LocaleFormatsTest, StrftimeDateFormatFollowsIDate)
{
    const struct {
        int iDate; // -1: no value
        const char* separator;
        const char* format;
    } cases[] = {
        {1, ".", "%d.%m.%Y"}, {2, "-", "%Y-%m-%d"}, {5, "-", "%Y-%m-%d"}, {-1, "/", "%m/%d/%Y"}, {0, "/", "%m/%d/%Y"},
    };
    for (const auto& c : cases) {
        ScopedLocale locale("en_US");
        // Edited as a copy and then made current, since changes to the copy alone would not reach
        // the derivation.
        CLocaleTable table = qm::CurrentLocaleTable();
        table.Set(LOCALE_SDATE, c.separator);
        // A missing entry is a case of its own, so -1 removes iDate instead of being stored as a
        // number.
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
        ScopedLocale locale("de_DE");
        locale.Set(LOCALE_SSHORTDATE, "dd.MM.yy");
        // Only the case changes. The count of letters stays, so a two-digit year remains YY.
        EXPECT_EQ(qm::DeriveLocaleFormats().GetShortDatePattern(), "DD.MM.YY");
        // Quoted text is shown as the locale writes it.
        locale.Set(LOCALE_SSHORTDATE, "d.MM.yy '\xD0\xB3'.");
        EXPECT_EQ(qm::DeriveLocaleFormats().GetShortDatePattern(), "D.MM.YY '\xD0\xB3'.");
    }
    // An empty table leaves nothing to derive from, so what follows are the fallbacks. The
    // designators stay empty although the fallback time pattern still carries PM. The braces
    // matter: with CLocaleTable() the line would declare a function instead of an object.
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

// Qt and Windows write nearly the same letters with different meanings, so the picture cannot be
// passed on as it is. Whether h stays or becomes H depends on a designator standing anywhere in
// the format, even after the h.
TEST(LocaleFormatsTest, QtTimeFormatsBecomeWindowsPictures)
{
    EXPECT_EQ(qm::WindowsTimePicture("h:mm AP"), "h:mm tt");
    EXPECT_EQ(qm::WindowsTimePicture("h:mm ap"), "h:mm tt");
    EXPECT_EQ(qm::WindowsTimePicture("HH:mm"), "HH:mm");
    EXPECT_EQ(qm::WindowsTimePicture("h:mm"), "H:mm"); // Qt's h without AM/PM is 24-hour
    // The zone letter must go with the space before it, because t in a Windows picture stands for
    // the designator.
    EXPECT_EQ(qm::WindowsTimePicture("h:mm:ss AP t"), "h:mm:ss tt");
    // Windows time pictures have no letter for milliseconds, so they are dropped along with the
    // point before them.
    EXPECT_EQ(qm::WindowsTimePicture("HH:mm:ss.zzz"), "HH:mm:ss");
    // The quoted word passes through unchanged, and its letters do not count as a designator: the
    // h outside the quotes still becomes H.
    EXPECT_EQ(qm::WindowsTimePicture("h 'Uhr' mm"), "H 'Uhr' mm");
    // The locale data's day period, which Qt writes out as a letter.
    EXPECT_EQ(qm::WindowsTimePicture("Bh:mm"), "tth:mm");
    EXPECT_EQ(qm::WindowsTimePicture("h:mm B"), "h:mm tt");
}

// What a table filled from Qt must hold and what is derived from it. timeFormat still has its
// seconds, timePattern has lost them. iDate is 0, 1 or 2 for month, day or year first; iTime is 0
// for the 12-hour and 1 for the 24-hour clock.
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
    // Starts from an empty table, so that a value left by a pinned locale cannot pass for one that
    // the load supplied.
    ScopedLocale restore(CLocaleTable{});
    qm::LoadLocaleFormats(QLocale(QString::fromLatin1(c.locale)));
    const CLocaleTable& table = qm::CurrentLocaleTable();
    EXPECT_EQ(*table.Find(LOCALE_SSHORTDATE), c.shortDate);
    EXPECT_EQ(*table.Find(LOCALE_STIMEFORMAT), c.timeFormat);
    // No row expects the default of -1, so a missing entry shows up as a failure. With 0 as the
    // default it would look like month first or the 12-hour clock.
    EXPECT_EQ(GetProfileIntA("intl", "iDate", -1), UINT(c.iDate));
    EXPECT_EQ(GetProfileIntA("intl", "iTime", -1), UINT(c.iTime));
    // Read through LocaleFormats instead of being derived here, so the load must also have renewed
    // what that call answers.
    EXPECT_EQ(qm::LocaleFormats().GetTimePattern(), c.timePattern);
    EXPECT_EQ(qm::LocaleFormats().GetStrftimeDateFormat(), c.strftime);
}

TEST(LocaleFormatsTest, TheApplicationAnswersTheFormatsLoadedAtStartUp)
{
    ScopedLocale restore(CLocaleTable{});
    CQuillmarkApp app;
    // Loaded after the application object is made: getters that had kept values from its
    // construction would still answer those of the empty table.
    qm::LoadLocaleFormats(QLocale(QStringLiteral("en_US")));
    // Qt's en_US has a two-digit year where the pinned table above has four. The strftime format
    // is not affected and keeps %Y.
    EXPECT_EQ(app.GetShortDatePattern(), "M/D/YY");
    EXPECT_EQ(app.GetTimePattern(), "h:mm PM");
    EXPECT_EQ(app.GetClockSeparator(), ":");
    EXPECT_EQ(app.GetDecimalSeparator(), ".");
    EXPECT_EQ(app.GetAMDesignator(), "AM");
    EXPECT_EQ(app.GetPMDesignator(), "PM");
    EXPECT_EQ(app.GetStrftimeDateFormat(), "%m/%d/%Y");
}

// The year in the strftime format has four digits in every row, also where the short date has two.
// In zh_TW the designator stands in front, which gives PMh:mm and iTime 0. The time format of
// fr_CA has no seconds to drop, so picture and pattern are the same.
INSTANTIATE_TEST_SUITE_P(Locales, TableFromQLocale,
                         ::testing::Values(FromQt{"en_US", "M/d/yy", "h:mm:ss tt", 0, 0, "h:mm PM", "%m/%d/%Y"},
                                           FromQt{"en_GB", "dd/MM/yyyy", "HH:mm:ss", 1, 1, "HH:mm", "%d/%m/%Y"},
                                           FromQt{"de_DE", "dd.MM.yy", "HH:mm:ss", 1, 1, "HH:mm", "%d.%m.%Y"},
                                           FromQt{"fr_FR", "dd/MM/yyyy", "HH:mm:ss", 1, 1, "HH:mm", "%d/%m/%Y"},
                                           FromQt{"ja_JP", "yyyy/MM/dd", "H:mm:ss", 2, 1, "H:mm", "%Y/%m/%d"},
                                           FromQt{"fr_CA", "yyyy-MM-dd", "HH 'h' mm", 2, 1, "HH 'h' mm", "%Y-%m-%d"},
                                           FromQt{"zh_TW", "yyyy/M/d", "tth:mm:ss", 2, 0, "PMh:mm", "%Y/%m/%d"},
                                           FromQt{"bg_BG", "d.MM.yy '\xD0\xB3'.", "H:mm:ss '\xD1\x87'.", 1, 1,
                                                  "H:mm '\xD1\x87'.", "%d.%m.%Y"},
                                           FromQt{"ar_EG", "d\xE2\x80\x8F/M\xE2\x80\x8F/yyyy", "h:mm:ss tt", 1, 0,
                                                  "h:mm PM", "%d/%m/%Y"},
                                           // No usable locale: a numeric date the grid can show.
                                           FromQt{"C", "MM/dd/yyyy", "HH:mm:ss", 0, 1, "HH:mm", "%m/%d/%Y"}),
                         [](const auto& info) { return std::string(info.param.locale); });

// The separators of a locale with a word between hours and minutes work both ways.
TEST(LocaleFormatsTest, AWordAsTimeSeparatorGoesBothWays)
{
    ScopedLocale restore(CLocaleTable{});
    qm::LoadLocaleFormats(QLocale(QStringLiteral("fr_CA")));
    // The word comes without its quotes but with the spaces around it, as it stands between the
    // hours and the minutes.
    EXPECT_EQ(qm::LocaleFormats().GetClockSeparator(), " h ");
    CTimeMoneyText text;
    text.m_roundingMode = CTimeMoneyText::kRoundNone;
    const CString shown = text.FormatElapsed(CTimeSpan(3723), FALSE, FALSE, FALSE);
    // 3723 seconds are 1 hour, 2 minutes and 3 seconds. The same separator also goes between
    // minutes and seconds, so the parser has to accept the word twice in one duration.
    EXPECT_EQ(shown, "01 h 02 h 03");
    LONG seconds = 0;
    EXPECT_TRUE(CTimeMoneyText::ParseDuration(shown, &seconds, FALSE));
    EXPECT_EQ(seconds, 3723);
}

// Qt's digits of every script are the ones typed text reads.
TEST(LocaleFormatsTest, TypedDigitsAreEveryDecimalDigitQtKnows)
{
    for (char32_t cp = 0; cp < 0x110000; ++cp) {
        // Surrogates are halves of UTF-16 pairs and no characters of their own.
        if (cp >= 0xD800 && cp < 0xE000)
            continue;
        // The category decides: a character outside Number_DecimalDigit is expected to answer -1,
        // whatever digitValue says of it.
        const int qt = QChar::category(cp) == QChar::Number_DecimalDigit ? QChar::digitValue(cp) : -1;
        // An assertion ends the loop at the first difference; with an expectation a broken table
        // could report failures for over a million code points.
        ASSERT_EQ(qm::DigitValue(cp), qt) << std::hex << uint32_t(cp);
    }
}

// The table filled from Qt's data must give the texts that Qt itself gives for the locale (the
// invisible direction marks of right-to-left texts aside).
class SameTextsAsQt : public ::testing::TestWithParam<const char*> {};

TEST_P(SameTextsAsQt, CurrencyDatesAndTimes)
{
    ScopedLocale restore(CLocaleTable{});
    const QLocale qt(QString::fromLatin1(GetParam()));
    qm::LoadLocaleFormats(qt);
    // Used for the amounts only. Dates and times are compared as they are, marks included.
    auto unmarked = [](QString text) {
        text.removeIf([](QChar c) { return qm::IsDirectionMark(c.unicode()); });
        return text.toStdString();
    };

    // Qt 6.4 leaves out every group separator but the last of a locale that groups only from five
    // digits on (1234 567,00 in bg_BG): such amounts are not compared.
    const bool minimumGrouping = *qm::CurrentLocaleTable().Find(QM_LOCALE_IMINGROUPING) == "2";
    // These amounts are exact in binary, so the conversion to double for Qt adds no digits of its
    // own and a difference lies in the formatting.
    for (float amount : {0.0f, 0.5f, 12.25f, 1234.5f, 1234567.0f, -12.5f, -1234.75f, -98765.5f}) {
        if (minimumGrouping && std::abs(amount) >= 1000000.0f)
            continue;
        EXPECT_EQ(unmarked(QString::fromStdString(CTimeMoneyText::FormatCurrency(amount).str())),
                  unmarked(qt.toCurrencyString(double(amount))))
            << amount;
    }
    const int days[][3] = {{2026, 3, 5}, {1999, 12, 31}, {2037, 1, 9}, {1980, 7, 14}};
    for (const auto& d : days) {
        const QDate date(d[0], d[1], d[2]);
        const CTime when(d[0], d[1], d[2], 14, 7, 9);
        EXPECT_EQ(CTimeMoneyText::FormatDate(when, FALSE).str(), qt.toString(date, QLocale::ShortFormat).toStdString());
        // The third field is the day of the week. It stays 0 for every date, so a weekday name in
        // the long text has to be worked out from the date itself.
        SYSTEMTIME st{WORD(d[0]), WORD(d[1]), 0, WORD(d[2]), 0, 0, 0, 0};
        char buffer[256];
        // With no picture given, DATE_LONGDATE takes the one of the locale. A result of 0 is a
        // failure and the buffer must not be read then, hence the assertion.
        ASSERT_GT(GetDateFormatA(LOCALE_USER_DEFAULT, DATE_LONGDATE, &st, nullptr, buffer, 256), 0);
        EXPECT_EQ(std::string(buffer), qt.toString(date, QLocale::LongFormat).toStdString());
    }
    // Midnight and noon are the hours where a 12-hour clock easily goes wrong: both show 12 and
    // differ in the designator.
    for (const auto& [hour, minute] : {std::pair{0, 5}, {9, 30}, {12, 0}, {14, 7}, {23, 59}}) {
        const CTime when(2026, 3, 5, hour, minute, 41);
        EXPECT_EQ(CTimeMoneyText::FormatTime(when, FALSE).str(),
                  qt.toString(QTime(hour, minute, 41), QLocale::ShortFormat).toStdString());
    }
    // What the user types back in reads as the amount shown.
    EXPECT_FLOAT_EQ(CTimeMoneyText::ParseCurrency(CTimeMoneyText::FormatCurrency(98765.0f)), 98765.0f);
}

INSTANTIATE_TEST_SUITE_P(Locales, SameTextsAsQt,
                         ::testing::Values("de_DE", "en_US", "en_GB", "fr_FR", "ja_JP", "fr_CA", "sv_SE", "fi_FI",
                                           "de_CH", "pt_BR", "ko_KR", "hi_IN", "ar_EG", "fa_IR", "bg_BG", "es_ES",
                                           "pl_PL"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
