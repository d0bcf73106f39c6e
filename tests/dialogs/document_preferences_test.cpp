// The Document Preferences command and its three pages: the time display's enable rules and range
// check, a column's settings kept while the user switches columns, the defaults page's lists, and
// what the document stores (and whether it counts as modified) after OK.
#include <gtest/gtest.h>

#include "../records/DocumentFixture.h"
#include "dialogs/CDocPrefDefault.h"
#include "dialogs/SettingsDialogRunners.h"
#include "platform/ui/CPropertySheet.h"
#include "platform/ui/DialogScript.h"
#include "resources/ids/CDocPrefColSetting.h"
#include "resources/ids/CDocPrefDefault.h"
#include "resources/ids/CDocPrefTimeDisplay.h"
#include "support/MessageBoxRecorder.h"

namespace qm::test {
namespace {

namespace td = qm::idc::timedisplay;
namespace cs = qm::idc::colsetting;
namespace df = qm::idc::docdefault;
using qm::ui::DialogScript;

// Page positions passed to ChoosePage, counted from 0. They have to agree with the order of the
// pages in the sheet.
constexpr int kTimeDisplayPage = 0;
constexpr int kColumnsPage = 1;
constexpr int kDefaultsPage = 2;
// Items of the column list.
constexpr int kHourlyRateItem = 6;
// These item positions are also the column numbers the view receives: the switching test below
// expects "title 6 Rate" and "hidden 7 1".
constexpr int kChargeItem = 7;

// Turns the notifications into strings in the inherited calls list, so one comparison covers which
// calls came, with what values and in what order.
class ColumnView : public FakeLedgerlyView {
public:
    void SetColumnTitle(int column, const CString& title) override
    {
        calls.push_back("title " + std::to_string(column) + " " + title.GetString());
    }
    void SetColumnHidden(int column, BOOL hidden) override
    {
        // A BOOL is an int, so TRUE is written as 1 and not as "true".
        calls.push_back("hidden " + std::to_string(column) + " " + std::to_string(hidden));
    }
    BOOL RefreshAllRows() override
    {
        calls.push_back("RefreshAllRows");
        return TRUE;
    }
};

// Joins a document, a recording view and a message box recorder. A test changes doc, queues its
// clicks, runs the command and then looks at doc and at what the two recorders hold.
class DocumentPreferencesTest : public DocumentTest {
protected:
    DocumentPreferencesTest()
    {
        qm::dialogs::InstallSettingsDialogs();
        doc.AddView(&view);
        // Cleared last, after the view is attached, so that a later IsModified speaks for the
        // command alone. Tests that write to doc members directly rely on this too.
        doc.SetModifiedFlag(FALSE);
    }
    // The runner is set through a free function and does not belong to doc. Left in place, it
    // would carry over into the next test of the process.
    ~DocumentPreferencesTest() override { qm::SetDocumentPreferencesRunner(nullptr); }

    ColumnView view;
    MessageBoxRecorder boxes;
};

TEST_F(DocumentPreferencesTest, OkWithoutAChangeLeavesTheDocumentUnmodified)
{
    // The steps are queued before the command because the dialog is modal: EditDocumentPreferences
    // returns only once the dialog is closed, so the lambda has to do its work while the call is
    // still waiting.
    DialogScript script;
    script.Then([](QDialog& d) {
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the title begins with this text. What follows it is left open.
        EXPECT_EQ(d.windowTitle().toStdString().rfind("Document Preferences - ", 0), 0u);
        // Each page is brought up once before OK, which would expose a page that alters a value
        // merely by loading and storing it.
        for (int page : {kColumnsPage, kDefaultsPage, kTimeDisplayPage})
            qm::ui::ChoosePage(d, page);
        qm::ui::ClickButton(d, IDOK);
    });
    doc.EditDocumentPreferences();
    EXPECT_EQ(script.LeftOpen(), 0);
    EXPECT_FALSE(doc.IsModified());
    // Unchanged settings must not reach the view either, not even as a refresh.
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(DocumentPreferencesTest, ACustomStepOutOfRangeStopsTheIncrementHandler)
{
    // Mode 4 is the one that uses the custom step, so the page opens with the step field enabled
    // and a valid 20 in it.
    doc.m_roundingMode = 4;
    doc.m_customStep = 20;
    doc.m_elapsedDecimal = TRUE;
    DialogScript script;
    script.Then([this](QDialog& d) {
        EXPECT_TRUE(qm::ui::IsControlEnabled(d, td::kCustomValue));
        // 4 is the largest integer below the permitted range of 5 to 100.
        qm::ui::TypeText(d, td::kCustomValue, "4");
        qm::ui::ClickButton(d, td::kOneSecond);
        EXPECT_EQ(boxes.Texts(), std::vector<CString>{"Please enter an integer between 5 and 100."});
        // The focus goes back to the offending field, and the 4 stays there to be corrected.
        EXPECT_EQ(qm::ui::FocusedControlId(d), td::kCustomValue);
        // The refused click changed nothing else.
        EXPECT_TRUE(qm::ui::IsChecked(d, td::kDecimalNotation));
        EXPECT_TRUE(qm::ui::IsControlEnabled(d, td::kCustomValue));
        EXPECT_EQ(qm::ui::TextOf(d, td::kCustomValue), "4");
        // With 25 in range the same click now goes through. It switches decimal notation off,
        // picks hours and minutes for paused time and disables the custom field.
        qm::ui::TypeText(d, td::kCustomValue, "25");
        qm::ui::ClickButton(d, td::kOneSecond);
        EXPECT_FALSE(qm::ui::IsChecked(d, td::kDecimalNotation));
        EXPECT_TRUE(qm::ui::IsChecked(d, td::kPausedHoursMinutes));
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, td::kCustomValue));
        qm::ui::ClickButton(d, IDOK);
    });
    doc.EditDocumentPreferences();
    EXPECT_EQ(doc.m_roundingMode, 0);
    // The step typed before the switch is stored although mode 0 leaves the custom field disabled.
    EXPECT_EQ(doc.m_customStep, 25u);
    EXPECT_FALSE(doc.m_elapsedDecimal);
    EXPECT_TRUE(doc.IsModified());
    // Mode, step and notation changed together, yet the rows are refreshed once and not once per
    // setting.
    EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "RefreshAllRows"), 1);
}

TEST_F(DocumentPreferencesTest, RoundingToTheMinuteOpensWithTheNotationsOffAndDisabled)
{
    // This combination is one the page does not offer: minute rounding together with both decimal
    // flags. The page has to settle it when it opens.
    doc.m_roundingMode = 1;
    doc.m_elapsedDecimal = TRUE;
    doc.m_pausedDecimal = TRUE;
    DialogScript script;
    script.Then([](QDialog& d) {
        EXPECT_TRUE(qm::ui::IsChecked(d, td::kOneMinute));
        EXPECT_FALSE(qm::ui::IsChecked(d, td::kDecimalNotation));
        EXPECT_TRUE(qm::ui::IsChecked(d, td::kPausedHoursMinutes));
        for (UINT id : {td::kDecimalNotation, td::kPausedDecimal, td::kCustomValue})
            EXPECT_FALSE(qm::ui::IsControlEnabled(d, id)) << id;
        qm::ui::ClickButton(d, IDOK);
    });
    doc.EditDocumentPreferences();
    // OK was the only click, yet both flags went from TRUE to FALSE: the state the page opened
    // with is what gets stored.
    EXPECT_FALSE(doc.m_elapsedDecimal);
    EXPECT_FALSE(doc.m_pausedDecimal);
}

TEST_F(DocumentPreferencesTest, AColumnTitleSurvivesSwitchingColumnsAndComesBackOnOk)
{
    DialogScript script;
    script.Then([](QDialog& d) {
        qm::ui::ChoosePage(d, kColumnsPage);
        qm::ui::ChooseItem(d, cs::kColumnList, kHourlyRateItem);
        EXPECT_TRUE(qm::ui::IsChecked(d, cs::kDataRight));
        qm::ui::TypeText(d, cs::kHeaderText, "Rate");
        qm::ui::ChooseItem(d, cs::kColumnList, kChargeItem);
        // Charge has no title of its own, so an empty edit shows that "Rate" was not carried over
        // to it.
        EXPECT_EQ(qm::ui::TextOf(d, cs::kHeaderText), "");
        qm::ui::ChooseItem(d, cs::kColumnList, kHourlyRateItem);
        EXPECT_EQ(qm::ui::TextOf(d, cs::kHeaderText), "Rate");
        qm::ui::ChooseItem(d, cs::kColumnList, kChargeItem);
        // Charge is still the shown column when OK comes, while Rate was left earlier. Both ways
        // into the document are covered: kept edits and those still in the controls.
        qm::ui::SetCheck(d, cs::kHideColumn, true);
        qm::ui::ClickButton(d, IDOK);
    });
    doc.EditDocumentPreferences();
    EXPECT_EQ(doc.m_columnTitle[HOURLY_RATE], "Rate");
    EXPECT_TRUE(doc.m_columnHidden[CHARGE]);
    EXPECT_TRUE(doc.IsModified());
    // Only the two changed settings are announced, in column order and without a RefreshAllRows.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"title 6 Rate", "hidden 7 1"}));
}

// The file keeps 32 bytes of a title: a longer one is cut there, between characters, in the edit
// already, so the title shown on OK is the title the file gives back.
TEST_F(DocumentPreferencesTest, AColumnTitleIsLimitedToWhatTheFileKeeps)
{
    // 39 characters but 42 bytes in UTF-8, since each of the three umlauts takes two. Counting
    // characters instead of bytes would therefore let too much through.
    const QString typed = QString::fromUtf8("Stundens\xC3\xA4tze f\xC3\xBCr die Abrechnung im M\xC3\xA4rz");
    QString shown;
    DialogScript script;
    script.Then([&](QDialog& d) {
        qm::ui::ChoosePage(d, kColumnsPage);
        // No column is chosen first. The page opens on START_DATE, whose title is read below.
        qm::ui::TypeText(d, cs::kHeaderText, typed);
        shown = qm::ui::TextOf(d, cs::kHeaderText);
        qm::ui::ClickButton(d, IDOK);
    });
    doc.EditDocumentPreferences();
    const std::string title = doc.m_columnTitle[START_DATE].GetString();
    EXPECT_LE(title.size(), 32u);
    // A cut between characters may stop at 31 bytes, when a two-byte character would straddle the
    // limit.
    EXPECT_GE(title.size(), 31u);
    EXPECT_EQ(QString::fromUtf8(title.c_str()), shown);
    EXPECT_TRUE(typed.startsWith(shown));
}

TEST_F(DocumentPreferencesTest, SetToDefaultSettingsResetsOnlyTheShownColumn)
{
    // Hourly Rate gets four settings that differ from the expected defaults, and Charge gets a
    // title that the reset must leave alone.
    doc.m_columnHidden[HOURLY_RATE] = TRUE;
    doc.m_columnDataAlign[HOURLY_RATE] = 0;
    doc.m_columnHeaderAlign[HOURLY_RATE] = 0x200;
    doc.m_columnTitle[HOURLY_RATE] = "Rate";
    doc.m_columnTitle[CHARGE] = "Amount";
    DialogScript script;
    script.Then([](QDialog& d) {
        qm::ui::ChoosePage(d, kColumnsPage);
        qm::ui::ChooseItem(d, cs::kColumnList, kHourlyRateItem);
        qm::ui::ClickButton(d, cs::kSetToDefault);
        EXPECT_TRUE(qm::ui::IsChecked(d, cs::kDataRight));
        EXPECT_TRUE(qm::ui::IsChecked(d, cs::kHeaderCenter));
        EXPECT_FALSE(qm::ui::IsChecked(d, cs::kHideColumn));
        qm::ui::ClickButton(d, IDOK);
    });
    doc.EditDocumentPreferences();
    EXPECT_FALSE(doc.m_columnHidden[HOURLY_RATE]);
    // 0x80 is what the document holds when the kDataRight button is checked, and 0x100 below goes
    // with kHeaderCenter.
    EXPECT_EQ(doc.m_columnDataAlign[HOURLY_RATE], 0x80);
    EXPECT_EQ(doc.m_columnHeaderAlign[HOURLY_RATE], 0x100);
    EXPECT_EQ(doc.m_columnTitle[HOURLY_RATE], "");
    EXPECT_EQ(doc.m_columnTitle[CHARGE], "Amount");
}

TEST_F(DocumentPreferencesTest, TheDefaultsPageOffersTheListsAndHandsBackTheChosenSlots)
{
    doc.m_alwaysSort = TRUE;
    // Zeta is added first and takes slot 1, Alpha slot 2. Sorted, Alpha is item 1 and Zeta item 2,
    // so mixing up slots and list positions fails the test.
    const int zeta = AddEntry(JOB_PROJECT, "Zeta");
    const int alpha = AddEntry(JOB_PROJECT, "Alpha");
    const int gone = AddEntry(JOB_CLIENT, "Gone");
    delete doc.m_jobLists[JOB_CLIENT].GetAt(gone);
    // The list holds plain pointers: the entry is freed by hand and its slot set to null, which
    // leaves a hole and keeps the other slot numbers unchanged.
    doc.m_jobLists[JOB_CLIENT].SetAt(gone, nullptr);
    doc.m_defaultIndex[JOB_PROJECT] = static_cast<WORD>(zeta);
    // The default now names an empty slot. The page shows the blank item 0 for it, and OK stores
    // 0.
    doc.m_defaultIndex[JOB_CLIENT] = static_cast<WORD>(gone);
    DialogScript script;
    script.Then([&](QDialog& d) {
        qm::ui::ChoosePage(d, kDefaultsPage);
        EXPECT_EQ(qm::ui::ItemsOf(d, df::kSortedBox[JOB_PROJECT]), (QStringList{" ", "Alpha", "Zeta"}));
        EXPECT_EQ(qm::ui::SelectedItem(d, df::kSortedBox[JOB_PROJECT]), 2);
        EXPECT_EQ(qm::ui::SelectedItem(d, df::kSortedBox[JOB_CLIENT]), 0);
        EXPECT_TRUE(qm::ui::IsChecked(d, df::kItemsDefined));
        qm::ui::ChooseItemText(d, df::kSortedBox[JOB_PROJECT], "Alpha");
        qm::ui::SetCheck(d, df::kMarked, true);
        // Clicked after the choices above, because it disables their controls. What was chosen is
        // still stored on OK.
        qm::ui::ClickButton(d, df::kPreviousActive);
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, df::kMarked));
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, df::kSortedBox[JOB_PROJECT]));
        qm::ui::ClickButton(d, IDOK);
    });
    doc.EditDocumentPreferences();
    EXPECT_EQ(doc.m_defaultsSource, 0);
    // The stored value is Alpha's slot, 2, and not its position 1 in the sorted box.
    EXPECT_EQ(doc.m_defaultIndex[JOB_PROJECT], alpha);
    EXPECT_EQ(doc.m_defaultIndex[JOB_CLIENT], 0);
    EXPECT_EQ(doc.m_defaultMark, 1);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentPreferencesTest, TheDefaultsPageReportsAFailureInItsOwnWordsOnce)
{
    CDocPrefDefault page; // no document
    // Declared after the page it is given a pointer to, so the sheet is destroyed first.
    CPropertySheet sheet("Document Preferences - test");
    sheet.AddPage(&page);
    // No script is queued, so the sheet has to end by itself. The comparison with a single text
    // below also rules out a second, more general message.
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(boxes.Texts(), std::vector<CString>{"Error Initializing the Document Preferences Dialog Box."});
}

TEST_F(DocumentPreferencesTest, CancelChangesNothing)
{
    DialogScript script;
    script.Then([](QDialog& d) {
        qm::ui::ChoosePage(d, kColumnsPage);
        // The page keeps a title while columns are switched. Cancel must drop that kept text and
        // not write it to the document.
        qm::ui::TypeText(d, cs::kHeaderText, "Day");
        qm::ui::ClickButton(d, IDCANCEL);
    });
    doc.EditDocumentPreferences();
    EXPECT_EQ(doc.m_columnTitle[START_DATE], "");
    EXPECT_FALSE(doc.IsModified());
}

} // namespace
} // namespace qm::test
