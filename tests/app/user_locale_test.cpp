// Dates, clock times, money and lengths of time in the locale a user runs: each is formatted,
// shown in a Time Table cell and read back to the same value, and money typed as the locale's
// users type it keeps its cents. Runs once per locale, in a process started in that locale
// (UserLocale.* in CMakeLists.txt): the application loads its formats at start-up from the
// system locale, with the C library's locale set from the environment, as in a user's session.
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <QLocale>

#include "AppFixture.h"
#include "app/CChildFrame.h"
#include "app/CFormDlg.h"
#include "platform/base/LocaleApi.h"
#include "platform/base/LocaleFormatValues.h"
#include "platform/datatable/DosDateTime.h"
#include "platform/datatable/widget/CDataTableWidget.h"
#include "records/CLedgerlyDoc.h"
#include "support/ScopedClock.h"

namespace {

using namespace qm::datatable;

// How the locale's users type 1234.50, and 1:30 as a length of time.
struct Typed {
    std::vector<const char*> money;
    std::vector<const char*> durations;
};

const std::map<std::string, Typed>& TypedByLocale()
{
    // clang-format off
    static const std::map<std::string, Typed> typed = {
        {"en_US", {{"$1,234.50", "1234.50", "1234.5"}, {"1:30", "1.30"}}},
        {"en_GB", {{"\xC2\xA3" "1,234.50", "1234.50"}, {"1:30"}}},
        {"de_DE", {{"1.234,50 \xE2\x82\xAC", "1234,50", "1.234,5"}, {"1:30", "1.30"}}},
        {"fr_FR", {{"1 234,50 \xE2\x82\xAC", "1234,50", "1\xE2\x80\xAF" "234,50"}, {"1:30"}}},
        {"fr_CA", {{"1 234,50 $", "1234,50"}, {"1 h 30", "1h30", "1:30", "1.30"}}},
        {"sv_SE", {{"1 234,50 kr", "1234,50"}, {"1:30"}}},
        {"fi_FI", {{"1 234,50 \xE2\x82\xAC", "1234,50"}, {"1.30"}}},
        {"de_CH", {{"CHF 1'234.50", "1\xE2\x80\x99" "234.50", "1234.50"}, {"1:30"}}},
        {"pt_BR", {{"R$ 1.234,50", "1234,50"}, {"1:30"}}},
        {"bg_BG", {{"1 234,50 \xD0\xBB\xD0\xB2.", "1234,50 \xD0\xBB\xD0\xB2", "1234,50"}, {"1:30"}}},
        {"ja_JP", {{"\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93\xEF\xBC\x94\xEF\xBC\x8E\xEF\xBC\x95\xEF\xBC\x90", "1,234.50"}, // １２３４．５０
                   {"1:30", "\xEF\xBC\x91\xEF\xBC\x9A\xEF\xBC\x93\xEF\xBC\x90"}}},                                      // １：３０
        {"ko_KR", {{"\xE2\x82\xA9" "1,234.50", "1234.50"}, {"1:30"}}},
        {"zh_TW", {{"$1,234.50", "\xEF\xBC\x91\xEF\xBC\x8C\xEF\xBC\x92\xEF\xBC\x93\xEF\xBC\x94\xEF\xBC\x8E\xEF\xBC\x95"}, {"1:30"}}},
        {"hi_IN", {{"\xE2\x82\xB9" "1,234.50", "\xE0\xA5\xA7\xE0\xA5\xA8\xE0\xA5\xA9\xE0\xA5\xAA.\xE0\xA5\xAB\xE0\xA5\xA6"}, // १२३४.५०
                   {"1:30", "\xE0\xA5\xA7:\xE0\xA5\xA9\xE0\xA5\xA6"}}},
        {"ar_EG", {{"\xD9\xA1\xD9\xA2\xD9\xA3\xD9\xA4\xD9\xAB\xD9\xA5\xD9\xA0",                                   // ١٢٣٤٫٥٠
                    "\xD9\xA1\xD9\xAC\xD9\xA2\xD9\xA3\xD9\xA4\xD9\xAB\xD9\xA5\xD9\xA0 \xD8\xAC.\xD9\x85.", "1234.50"},
                   {"\xD9\xA1:\xD9\xA3\xD9\xA0", "1:30"}}},
        {"fa_IR", {{"\xDB\xB1\xDB\xB2\xDB\xB3\xDB\xB4\xD9\xAB\xDB\xB5\xDB\xB0",                                   // ۱۲۳۴٫۵۰
                    "\xD8\xB1\xDB\x8C\xD8\xA7\xD9\x84 \xDB\xB1\xD9\xAC\xDB\xB2\xDB\xB3\xDB\xB4\xD9\xAB\xDB\xB5\xDB\xB0"},
                   {"\xDB\xB1:\xDB\xB3\xDB\xB0"}}},
    };
    // clang-format on
    return typed;
}

class UserLocaleTest : public AppFixture {
protected:
    static std::string Cell(CFormDlg* view, int row, const char* name)
    {
        auto& core = view->GridWidget()->Core();
        for (int n = 0; n < core.ColumnCount(); ++n)
            if (core.Column(n).name == name)
                return core.CellText(row, n);
        ADD_FAILURE() << "no column " << name;
        return {};
    }
    // The text the in-place edit of the cell opens with.
    static std::string EditText(CFormDlg* view, int row, const char* name)
    {
        auto& core = view->GridWidget()->Core();
        for (int n = 0; n < core.ColumnCount(); ++n) {
            if (core.Column(n).name != name)
                continue;
            core.UserMoveFocus(row, n);
            if (!core.UserBeginEdit() || !core.Edit())
                return "<no edit>";
            const std::string text = core.Edit()->Text();
            core.UserCancelEdit();
            return text;
        }
        return "<no column>";
    }
    static const std::string& Pattern(CFormDlg* view, const char* name)
    {
        auto& core = view->GridWidget()->Core();
        for (int n = 0; n < core.ColumnCount(); ++n)
            if (core.Column(n).name == name)
                return core.Column(n).format;
        static const std::string none;
        return none;
    }

    qm::test::ScopedClock m_clock{1798761600}; // 2027-01-01 00:00 UTC
    qm::test::ScopedGuidSequence m_guids;
};

TEST_F(UserLocaleTest, DatesTimesMoneyAndDurationsGoRoundTheTimeTable)
{
    const char* name = std::getenv("QM_TEST_USER_LOCALE");
    if (!name)
        GTEST_SKIP() << "runs as UserLocale.<locale>, in a process started in that locale";
    const auto typed = TypedByLocale().find(name);
    ASSERT_NE(typed, TypedByLocale().end()) << name;
    // The process runs in the user's locale, numbers and all.
    const std::string glibcName = std::string(name) + ".UTF-8";
    ASSERT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), glibcName) << "locales-all installed?";
    ASSERT_EQ(QLocale::system().name().toStdString(), name);

    // Start-up as the program's: the formats come from the system locale.
    Make().m_loadLocaleFormats = true;
    ASSERT_TRUE(m_app->InitInstance());
    Settle();
    m_app->OnFileNew();
    Settle();
    auto* frame = dynamic_cast<CChildFrame*>(Main()->MDIGetActive());
    ASSERT_NE(frame, nullptr);
    CFormDlg* view = frame->GetFormView();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    doc->m_roundingMode = CTimeMoneyText::kRoundNone;

    const CTime start(2026, 12, 31, 9, 45, 30);
    const CTime stop(2026, 12, 31, 18, 49, 7);
    POSITION pos;
    CTimeRec* record = doc->AddNewRecord(pos);
    record->m_start = start;
    record->m_stop = stop;
    record->m_elapsed = CTimeSpan(1 * 3600 + 2 * 60 + 3);
    record->m_hourlyRate = 1234.5f;
    record->m_expense = -1234.5f;
    view->ClearTable();
    ASSERT_TRUE(view->LoadTimeTable());
    const CLocaleFormatValues& formats = qm::LocaleFormats();
    const Designators designators{formats.GetAMDesignator().IsEmpty() ? "AM" : formats.GetAMDesignator().str(),
                                  formats.GetPMDesignator().IsEmpty() ? "PM" : formats.GetPMDesignator().str()};

    // A date: the cell shows the locale's date text and reads back to the day.
    const std::string date = Cell(view, 0, "START_DATE");
    EXPECT_EQ(date, CTimeMoneyText::FormatDate(start, FALSE).str());
    EXPECT_EQ(ParseDosDate(date, Pattern(view, "START_DATE")), PackDosDate(2026, 12, 31)) << date;
    EXPECT_EQ(EditText(view, 0, "START_DATE"), date);

    // Clock times without seconds, a morning one and an evening one, and with seconds.
    const std::string morning = Cell(view, 0, "START_TIME");
    const std::string evening = Cell(view, 0, "STOP_TIME");
    EXPECT_EQ(morning, CTimeMoneyText::FormatTime(start, FALSE).str());
    EXPECT_EQ(evening, CTimeMoneyText::FormatTime(stop, FALSE).str());
    EXPECT_EQ(ParseDosTime(morning, Pattern(view, "START_TIME"), designators), PackDosTime(9, 45, 0)) << morning;
    EXPECT_EQ(ParseDosTime(evening, Pattern(view, "STOP_TIME"), designators), PackDosTime(18, 49, 0)) << evening;
    EXPECT_EQ(EditText(view, 0, "START_TIME"), morning);
    EXPECT_EQ(EditText(view, 0, "STOP_TIME"), evening);
    SYSTEMTIME st{};
    ASSERT_TRUE(qm::ToSystemTime(stop, st));
    char withSeconds[256];
    ASSERT_GT(GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, withSeconds, sizeof withSeconds), 0);
    EXPECT_EQ(ParseDosTime(withSeconds, Pattern(view, "STOP_TIME"), designators), PackDosTime(18, 49, 0))
        << withSeconds;

    // Money: the amount and a negative one, shown and read back (a typed amount has no sign).
    CString digitsText;
    ASSERT_TRUE(qm::LocaleInfoText(LOCALE_ICURRDIGITS, digitsText));
    const double scale = std::pow(10.0, std::atoi(digitsText.GetString()));
    const float shownAmount = static_cast<float>(std::round(1234.5 * scale) / scale);
    const std::string rate = Cell(view, 0, "HOURLY_RATE");
    const std::string expense = Cell(view, 0, "EXPENSE");
    EXPECT_EQ(rate, CTimeMoneyText::FormatCurrency(1234.5f).str());
    EXPECT_EQ(expense, CTimeMoneyText::FormatCurrency(-1234.5f).str());
    EXPECT_NE(rate, expense);
    EXPECT_FLOAT_EQ(CTimeMoneyText::ParseCurrency(rate.c_str()), shownAmount) << rate;
    EXPECT_FLOAT_EQ(CTimeMoneyText::ParseCurrency(expense.c_str()), shownAmount) << expense;
    for (const char* text : typed->second.money)
        EXPECT_FLOAT_EQ(CTimeMoneyText::ParseCurrency(text), 1234.5f) << text;

    // A length of time, in clock and in decimal notation, and as the locale's users type one.
    const std::string elapsed = Cell(view, 0, "ELAPSED_TIME");
    EXPECT_EQ(elapsed, doc->FormatElapsed(record->m_elapsed, FALSE, FALSE, FALSE).str());
    LONG seconds = 0;
    EXPECT_TRUE(CTimeMoneyText::ParseDuration(elapsed.c_str(), &seconds, FALSE)) << elapsed;
    EXPECT_EQ(seconds, 3723) << elapsed;
    const CString decimal = doc->FormatElapsed(CTimeSpan(5400), TRUE, FALSE, FALSE);
    EXPECT_TRUE(CTimeMoneyText::ParseDuration(decimal, &seconds, TRUE)) << decimal.GetString();
    EXPECT_EQ(seconds, 5400) << decimal.GetString();
    for (const char* text : typed->second.durations) {
        seconds = 0;
        EXPECT_TRUE(CTimeMoneyText::ParseDuration(text, &seconds, FALSE)) << text;
        EXPECT_EQ(seconds, 5400) << text;
    }
}

} // namespace
