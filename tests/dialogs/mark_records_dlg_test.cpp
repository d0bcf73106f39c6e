// Mark Special as the document's command runs it: the dialog's start state, its enable rules,
// the slots it returns from sorted and unsorted boxes, and the marks its ranges give.
#include <QDateTime>
#include <gtest/gtest.h>

#include "../records/GridViewFixture.h"
#include "dialogs/CMarkRecordsDlg.h"
#include "dialogs/MarkSortRunners.h"
#include "platform/ui/DialogScript.h"
#include "resources/ids/MarkRecordsDlg.h"
#include "support/MessageBoxRecorder.h"

namespace qm::test {
namespace {

namespace ids = qm::idc::markspecial;
using qm::ui::DialogScript;

// Runs the dialogs behind the document's command: the constructor installs them as the runners, a
// DialogScript step works the dialog while OnMarkSpecial waits, and the test then reads the marks
// off the records. Records are added and Show is called before the command.
class MarkSpecialTest : public DocumentTest {
protected:
    MarkSpecialTest()
    {
        qm::dialogs::InstallMarkSortDialogs();
        doc.AddView(&view);
    }
    ~MarkSpecialTest() override
    {
        // The runners are held outside the fixture and would outlast it. One test installs a
        // lambda that refers to its own locals, so nothing may call it after that test.
        qm::SetMarkSpecialDialogRunner(nullptr);
        qm::SetSortDialogRunner(nullptr);
    }

    // A stopped record of one minute starting at start.
    POSITION AddRecordAt(const CTime& start, int mark = 0)
    {
        POSITION pos = AddRecord(60, -1.0f, mark);
        CTimeRec* r = doc.GetRecordAt(pos);
        r->m_start = start;
        r->m_stop = start + CTimeSpan(60);
        return pos;
    }
    int MarkOf(POSITION pos) { return doc.GetRecordAt(pos)->m_mark; }
    void Show() { view.RefreshAllRows(); }

    GridLedgerlyView view;
    WaitCursorCounter cursor;
    MessageBoxRecorder boxes;
};

TEST_F(MarkSpecialTest, OpensWithEverythingAnyAndOkAtOnceMarksEveryRecord)
{
    // The records lie two months apart; with both date ranges left at Any, neither date matters.
    const POSITION a = AddRecordAt(CTime(2024, 1, 1, 8, 0, 0));
    const POSITION b = AddRecordAt(CTime(2024, 3, 4, 10, 0, 0));
    Show();
    DialogScript script;
    script.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Mark Special");
        // m_alwaysSort is not set here, so the unsorted box of each list is the one on show. It is
        // disabled and without a selection while its Any box is still checked.
        for (int list = 0; list < JOB_LIST_COUNT; ++list) {
            EXPECT_TRUE(qm::ui::IsChecked(d, ids::kAnyList[list])) << list;
            EXPECT_FALSE(qm::ui::IsControlEnabled(d, ids::kUnsortedBox[list])) << list;
            EXPECT_TRUE(qm::ui::IsControlShown(d, ids::kUnsortedBox[list])) << list;
            EXPECT_FALSE(qm::ui::IsControlShown(d, ids::kSortedBox[list])) << list;
            EXPECT_EQ(qm::ui::SelectedItem(d, ids::kUnsortedBox[list]), -1) << list;
        }
        for (UINT any : {ids::kAnyStartDate, ids::kAnyStopDate, ids::kUnmarkOthers})
            EXPECT_TRUE(qm::ui::IsChecked(d, any));
        for (UINT picker : {ids::kBeginStartDate, ids::kEndStartDate, ids::kBeginStopDate, ids::kEndStopDate}) {
            EXPECT_FALSE(qm::ui::IsControlEnabled(d, picker));
            EXPECT_EQ(qm::ui::PickerValue(d, picker).date(), QDate(2024, 3, 4));
        }
        qm::ui::PressKey(d, Qt::Key_Return);
    });
    doc.OnMarkSpecial();
    EXPECT_EQ(MarkOf(a), 1);
    EXPECT_EQ(MarkOf(b), 1);
    EXPECT_EQ(script.Unscripted() + script.LeftOpen(), 0);
}

TEST_F(MarkSpecialTest, UncheckingAnyClientEnablesOnlyTheClientBox)
{
    DialogScript script;
    script.Then([](QDialog& d) {
        qm::ui::SetCheck(d, ids::kAnyList[JOB_CLIENT], false);
        for (int list = 0; list < JOB_LIST_COUNT; ++list)
            EXPECT_EQ(qm::ui::IsControlEnabled(d, ids::kUnsortedBox[list]), list == JOB_CLIENT) << list;
        qm::ui::SetCheck(d, ids::kAnyList[JOB_CLIENT], true);
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, ids::kUnsortedBox[JOB_CLIENT]));
        qm::ui::SetCheck(d, ids::kAnyStartDate, false);
        EXPECT_TRUE(qm::ui::IsControlEnabled(d, ids::kBeginStartDate));
        EXPECT_TRUE(qm::ui::IsControlEnabled(d, ids::kEndStartDate));
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, ids::kBeginStopDate));
        qm::ui::PressKey(d, Qt::Key_Escape);
    });
    doc.OnMarkSpecial();
    EXPECT_EQ(script.LeftOpen(), 0);
}

// Today is 2024-03-04 (the pinned clock): the start range left on today covers the whole day.
struct RangeCase {
    // When set, a record outside the range loses its mark; when clear, it keeps the one it had.
    bool unmarkOthers;
    int expectedToday, expectedTomorrow, expectedYesterday;
};

class MarkSpecialRangeTest : public MarkSpecialTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(MarkSpecialRangeTest, TodaysRangeTakesTheLastSecondsOfTodayAndNotTomorrow)
{
    const RangeCase c = GetParam();
    // Thirty seconds before midnight, so a range that ended at the first second of the day, or a
    // minute early, would miss it. The record stops on the next day, but the stop dates are left
    // at Any and don't count.
    const POSITION today = AddRecordAt(CTime(2024, 3, 4, 23, 59, 30));
    const POSITION tomorrow = AddRecordAt(CTime(2024, 3, 5, 0, 0, 0));
    // Already marked, so it tells the two cases apart: 1 becomes 0 with unmarkOthers and stays 1
    // without. An unmarked record such as tomorrow's is 0 either way.
    const POSITION yesterday = AddRecordAt(CTime(2024, 3, 3, 12, 0, 0), 1);
    Show();
    DialogScript script;
    script.Then([&](QDialog& d) {
        qm::ui::SetCheck(d, ids::kAnyStartDate, false);
        qm::ui::SetCheck(d, ids::kUnmarkOthers, c.unmarkOthers);
        qm::ui::ClickButton(d, IDOK);
    });
    doc.OnMarkSpecial();
    EXPECT_EQ(MarkOf(today), c.expectedToday);
    EXPECT_EQ(MarkOf(tomorrow), c.expectedTomorrow);
    EXPECT_EQ(MarkOf(yesterday), c.expectedYesterday);
    EXPECT_EQ(view.CellText(0, kMarkColumn), "X");
    EXPECT_TRUE(doc.IsModified());
}

INSTANTIATE_TEST_SUITE_P(UnmarkOthers, MarkSpecialRangeTest,
                         ::testing::Values(RangeCase{true, 1, 0, 0}, RangeCase{false, 1, 0, 1}));

TEST_F(MarkSpecialTest, ChosenPickerDatesBoundTheStopRangeFromMidnightToTheLastSecond)
{
    const POSITION inside = AddRecordAt(CTime(2024, 2, 10, 0, 0, 0));  // stops 00:01:00 on the 10th
    const POSITION late = AddRecordAt(CTime(2024, 2, 12, 23, 58, 59)); // stops 23:59:59 on the 12th
    // Its stop is 00:00:00 on the 13th, one second after the stop of the record above. Its start
    // is on the 12th, so it would be marked if the range were compared with the start.
    const POSITION after = AddRecordAt(CTime(2024, 2, 12, 23, 59, 0)); // stops on the 13th
    Show();
    DialogScript script;
    script.Then([](QDialog& d) {
        qm::ui::SetCheck(d, ids::kAnyStopDate, false);
        qm::ui::SetPickerDate(d, ids::kBeginStopDate, QDate(2024, 2, 10));
        qm::ui::SetPickerDate(d, ids::kEndStopDate, QDate(2024, 2, 12));
        qm::ui::ClickButton(d, IDOK);
    });
    doc.OnMarkSpecial();
    EXPECT_EQ(MarkOf(inside), 1);
    EXPECT_EQ(MarkOf(late), 1);
    EXPECT_EQ(MarkOf(after), 0);
}

TEST_F(MarkSpecialTest, OneEntryChosenInTwoListsReturnsTheirSlotsFromSortedBoxes)
{
    doc.m_alwaysSort = TRUE;
    // Added against the alphabet, so that a place in the sorted box is not the slot: Acme comes
    // before Zenith in the box but was added after it. A dialog that returned the place would give
    // the wrong entry.
    const int zenith = AddEntry(JOB_CLIENT, "Zenith");
    const int acme = AddEntry(JOB_CLIENT, "Acme");
    const int beta = AddEntry(JOB_PROJECT, "Beta");
    const int alpha = AddEntry(JOB_PROJECT, "Alpha");
    struct Rec {
        int client, project;
    };
    // The chosen pair is Acme and Beta. The second record has only the client right and the third
    // only the project, so both lose their mark, while the first and last keep theirs: 1, 0, 0, 1.
    const Rec recs[] = {{acme, beta}, {acme, alpha}, {zenith, beta}, {acme, beta}};
    std::vector<POSITION> pos;
    for (const Rec& r : recs) {
        pos.push_back(AddRecordAt(CTime(2024, 3, 1, 9, 0, 0), 1));
        doc.GetRecordAt(pos.back())->SetClientIndex(r.client);
        doc.GetRecordAt(pos.back())->m_jobIndex[JOB_PROJECT] = r.project;
    }
    Show();
    DialogScript script;
    script.Then([](QDialog& d) {
        EXPECT_TRUE(qm::ui::IsControlShown(d, ids::kSortedBox[JOB_CLIENT]));
        EXPECT_FALSE(qm::ui::IsControlShown(d, ids::kUnsortedBox[JOB_CLIENT]));
        // Slot 0 is the default entry, a blank.
        EXPECT_EQ(qm::ui::ItemsOf(d, ids::kSortedBox[JOB_CLIENT]), QStringList({" ", "Acme", "Zenith"}));
        qm::ui::SetCheck(d, ids::kAnyList[JOB_CLIENT], false);
        qm::ui::ChooseItemText(d, ids::kSortedBox[JOB_CLIENT], "Acme");
        qm::ui::SetCheck(d, ids::kAnyList[JOB_PROJECT], false);
        qm::ui::ChooseItemText(d, ids::kSortedBox[JOB_PROJECT], "Beta");
        qm::ui::ClickButton(d, IDOK);
    });
    MarkSpecialChoice seen;
    // Setting a runner returns the one it replaces. The installed one is taken out this way and
    // then called from a wrapper, which lets the test see the choice on its way to the document.
    auto run = qm::SetMarkSpecialDialogRunner(nullptr);
    qm::SetMarkSpecialDialogRunner(
        [&](CLedgerlyDoc& d, const CJobLists& copies, CTime today, MarkSpecialChoice& choice) {
            const BOOL ok = run(d, copies, today, choice);
            seen = choice;
            return ok;
        });
    doc.OnMarkSpecial();
    EXPECT_EQ(seen.slot[JOB_CLIENT], acme);
    EXPECT_EQ(seen.slot[JOB_PROJECT], beta);
    EXPECT_FALSE(seen.any[JOB_CLIENT]);
    EXPECT_FALSE(seen.any[JOB_PROJECT]);
    for (int list :
         {JOB_CATEGORY, JOB_EXPORTED, JOB_BILLABLE, JOB_CLASS, JOB_ITEM, JOB_CUSTOMER, JOB_EMPLOYEE, JOB_WAGE})
        EXPECT_TRUE(seen.any[static_cast<size_t>(list)]) << list;
    EXPECT_EQ((std::vector<int>{MarkOf(pos[0]), MarkOf(pos[1]), MarkOf(pos[2]), MarkOf(pos[3])}),
              (std::vector<int>{1, 0, 0, 1}));
}

TEST_F(MarkSpecialTest, EachAnyBoxReachesItsOwnListWhateverItsPlaceAmongTheMembers)
{
    // One list at a time has its Any box unchecked, so a box wired to the wrong list shows twice:
    // the expected list still reads as any and another one doesn't.
    for (int unchecked = 0; unchecked < JOB_LIST_COUNT; ++unchecked) {
        DialogScript script;
        script.Then([unchecked](QDialog& d) {
            qm::ui::SetCheck(d, ids::kAnyList[unchecked], false);
            qm::ui::ChooseItem(d, ids::kUnsortedBox[unchecked], 0);
            qm::ui::ClickButton(d, IDOK);
        });
        MarkSpecialChoice choice;
        // Called directly, because the choice itself is under test and not the marks it leads to.
        // The document is passed twice, as it also serves as the source of the lists.
        ASSERT_TRUE(qm::dialogs::RunMarkSpecial(doc, doc, CTime(2024, 3, 4, 9, 0, 0), choice));
        for (int list = 0; list < JOB_LIST_COUNT; ++list) {
            EXPECT_EQ(choice.any[static_cast<size_t>(list)], list != unchecked) << unchecked << " " << list;
            EXPECT_EQ(choice.slot[static_cast<size_t>(list)], list == unchecked ? 0 : -1) << unchecked << " " << list;
        }
    }
}

TEST_F(MarkSpecialTest, AListWithoutAChosenEntryMatchesNoRecord)
{
    // Marked beforehand, because the result to prove is a missing mark. With Any off and no entry
    // chosen the record doesn't match, and the unmark box, checked by default, then turns its 1
    // into 0.
    const POSITION a = AddRecordAt(CTime(2024, 3, 4, 9, 0, 0), 1);
    Show();
    DialogScript script;
    script.Then([](QDialog& d) {
        qm::ui::SetCheck(d, ids::kAnyList[JOB_CLIENT], false);
        qm::ui::ClickButton(d, IDOK);
    });
    doc.OnMarkSpecial();
    EXPECT_EQ(MarkOf(a), 0);
}

TEST_F(MarkSpecialTest, CancelChangesNothing)
{
    const POSITION a = AddRecordAt(CTime(2024, 3, 4, 9, 0, 0));
    Show();
    // Adding the record may have set the flag; cleared here, it can only be set again by the
    // command.
    doc.SetModifiedFlag(FALSE);
    DialogScript script;
    script.Then([](QDialog& d) { qm::ui::ClickButton(d, IDCANCEL); });
    doc.OnMarkSpecial();
    EXPECT_EQ(MarkOf(a), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(MarkSpecialTest, WithoutADocumentInitialisationFailsWithItsMessage)
{
    CMarkSpecialDlg dlg(nullptr);
    DialogScript script;
    // No step is queued: the initialisation fails before the script sees a dialog, and DoModal
    // reports the failure as a cancel.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Shown().isEmpty());
    EXPECT_EQ(boxes.Texts(), std::vector<CString>{CString("Error Initializing the Mark Special Dialog Box.")});
}

} // namespace
} // namespace qm::test
