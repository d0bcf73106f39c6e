// Edit Time as the document's Edit Time command runs it: the recalculation of the dependent
// times when a field is left, the checks of OK, the date limits, exported records, the focus by
// column, and the command's walk over several selected records.
#include <QDateTime>
#include <QTest>
#include <gtest/gtest.h>

#include "../records/GridViewFixture.h"
#include "dialogs/CEditTimeDlg.h"
#include "dialogs/EditTimeRunner.h"
#include "platform/ui/DialogScript.h"
#include "records/CQBSettings.h"
#include "resources/ids/CEditTimeDlg.h"
#include "support/LockHolder.h"
#include "support/MessageBoxRecorder.h"
#include "support/PinnedLocales.h"

namespace qm::test {
namespace {

namespace ids = qm::idc::edittime;
using qm::ui::DialogScript;

// Runs the real command against a grid, with the dialog's options held in the shared application
// state. Tests add records, call Show, choose rows and queue one script step for each dialog they
// expect.
class EditTimeTest : public DocumentTest {
protected:
    EditTimeTest()
    {
        qm::dialogs::InstallEditTimeDialog();
        // The job-list editor is each test's own.
        qm::SetEditTimeJobListEditor(nullptr);
        doc.AddView(&view);
        // Without rounding the texts show the exact value, such as 01:30:00. The test of rounded
        // values sets its own mode.
        doc.m_roundingMode = CTimeMoneyText::kRoundNone;
        // The choice the dialog starts from: when a time is changed, the stop absorbs the
        // difference.
        CLedgerlyDoc::Application().generalAdjust = CTimeRec::ADJUST_STOP;
        CLedgerlyDoc::Application().autoAdjust = TRUE;
        // Collects what the dialog would have remembered, so tests can check both the values and
        // how often they were stored.
        CLedgerlyDoc::Application().storeEditTimeOptions = [this](int adjust, BOOL autoAdjust) {
            stored.push_back({adjust, autoAdjust});
        };
    }
    ~EditTimeTest() override
    {
        qm::SetEditTimeDialogRunner(nullptr);
        qm::SetEditTimeJobListEditor(nullptr);
        // The application state outlives the fixture, and its callback above holds a pointer to
        // this object. Assigning a fresh state removes it along with the changed options.
        CLedgerlyDoc::Application() = CLedgerlyDoc::AppState();
    }

    // A stopped record 09:00 to 11:00 with 1:30 elapsed and 0:30 paused, shown in the grid.
    POSITION AddWorkRecord(const char* notes = "")
    {
        POSITION pos = AddRecord(0);
        CTimeRec* r = doc.GetRecordAt(pos);
        // The four values agree: 09:00 to 11:00 is 120 minutes, 90 elapsed plus 30 paused. The
        // recalculation tests start from this balance.
        r->m_start = At(9, 0);
        r->m_stop = At(11, 0);
        r->m_elapsed = Minutes(90);
        r->m_paused = Minutes(30);
        r->m_notes = notes;
        return pos;
    }
    // Call after the records are added and before rows are selected, since the refresh is what
    // gives the records their rows. Clearing the flag keeps the preparation from counting as a
    // modification.
    void Show()
    {
        view.RefreshAllRows();
        doc.SetModifiedFlag(FALSE);
    }
    void SelectRows(std::initializer_list<int> rows)
    {
        for (int row : rows)
            view.Send(DTBM_SELECTROW, 1, row);
    }
    CTimeRec& Record(POSITION pos) { return *doc.GetRecordAt(pos); }

    // Presses Tab in the focused control until the focus leaves it (a picker steps through its
    // fields first).
    static void TabOut(QDialog& d)
    {
        Activate(d);
        const UINT from = qm::ui::FocusedControlId(d);
        // The limit of eight presses ends the loop when the focus does not move at all. The
        // caller's focus check then reports it.
        for (int i = 0; i < 8 && qm::ui::FocusedControlId(d) == from; ++i)
            qm::ui::PressKey(d, Qt::Key_Tab);
    }
    // The dialog as the user's active window, so that leaving a field tells the dialog.
    static void Activate(QDialog& d)
    {
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    static QTime TimeOf(QDialog& d, UINT picker) { return qm::ui::PickerValue(d, picker).time(); }

    // Fixes the language settings, so dollar signs and separators in the expected texts do not
    // depend on the machine.
    ScopedLocale locale{"en_US"};
    GridLedgerlyView view;
    WaitCursorCounter cursor;
    MessageBoxRecorder boxes;
    std::vector<std::pair<int, BOOL>> stored;
};

TEST_F(EditTimeTest, ALeftStartMovesTheStopWhenTheStopAbsorbsAndOkAppliesIt)
{
    const POSITION pos = AddWorkRecord();
    Show();
    SelectRows({0});
    DialogScript script;
    script.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Time");
        EXPECT_TRUE(qm::ui::IsChecked(d, ids::kAutoAdjust));
        EXPECT_TRUE(qm::ui::IsChecked(d, ids::kAdjustStop));
        qm::ui::SetPickerDateTime(d, ids::kStartTime, QDateTime(QDate(2024, 3, 4), QTime(8, 0)));
        // Setting the picker is not enough: the dependent times are worked out when the field is
        // left.
        TabOut(d);
        EXPECT_EQ(qm::ui::FocusedControlId(d), ids::kStopDate);
        // The start went back one hour, so the stop follows: 08:00 plus 1:30 elapsed plus 0:30
        // paused is 10:00. Elapsed and paused keep their values.
        EXPECT_EQ(TimeOf(d, ids::kStopTime), QTime(10, 0));
        EXPECT_EQ(qm::ui::TextOf(d, ids::kElapsed), "01:30:00");
        EXPECT_EQ(qm::ui::TextOf(d, ids::kPaused), "00:30:00");
        qm::ui::ClickButton(d, IDOK);
    });
    doc.EditTimeRecords(0, NOTES);
    // The three counts are added because each must be zero: no step left unused, no dialog without
    // a step and none left open.
    EXPECT_EQ(script.Remaining() + script.Unscripted() + script.LeftOpen(), 0);
    EXPECT_EQ(Record(pos).m_start, At(8, 0));
    EXPECT_EQ(Record(pos).m_stop, At(10, 0));
    EXPECT_EQ(Record(pos).m_elapsed, Minutes(90));
    EXPECT_EQ(Record(pos).m_paused, Minutes(30));
    EXPECT_TRUE(doc.IsModified());
    // One changed record causes one rewrite in the grid.
    EXPECT_EQ(view.rewrites, 1);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], std::make_pair(static_cast<int>(CTimeRec::ADJUST_STOP), TRUE));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(EditTimeTest, AnUnreadableElapsedTimeKeepsTheDialogOpenWithTheFocusOnIt)
{
    const POSITION pos = AddWorkRecord();
    Show();
    DialogScript script;
    script.Then([this](QDialog& d) {
        Activate(d);
        // Text that cannot be read as a time. It must remain in the field after the refusal, so
        // the user can correct it.
        qm::ui::TypeText(d, ids::kElapsed, "abc");
        qm::ui::ClickButton(d, IDOK);
        ASSERT_EQ(boxes.Texts(), std::vector<CString>{"The Elapsed Time is not valid."});
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(qm::ui::FocusedControlId(d), ids::kElapsed);
        EXPECT_EQ(qm::ui::TextOf(d, ids::kElapsed), "abc");
        // Pressing OK again, from the field itself, gives the same answer.
        qm::ui::PressKey(d, Qt::Key_Return);
        // The list is not cleared in between, so 2 means exactly one more message for the second
        // attempt.
        EXPECT_EQ(boxes.Shown().size(), 2u);
        EXPECT_TRUE(d.isVisible());
        // The text is still unreadable, and Escape has to close the dialog regardless.
        qm::ui::PressKey(d, Qt::Key_Escape);
    });
    SelectRows({0});
    doc.EditTimeRecords(0, NOTES);
    EXPECT_EQ(script.LeftOpen(), 0);
    EXPECT_EQ(Record(pos).m_elapsed, Minutes(90));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(EditTimeTest, LeavingAFieldForCancelChecksNothing)
{
    AddWorkRecord();
    Show();
    DialogScript script;
    script.Then([](QDialog& d) {
        Activate(d);
        qm::ui::TypeText(d, ids::kPaused, "-1");
        // The click takes the focus out of the Paused field while it holds -1. A check at that
        // point would put a message in the way of cancelling.
        qm::ui::ClickButton(d, IDCANCEL);
    });
    SelectRows({0});
    doc.EditTimeRecords(0, NOTES);
    EXPECT_EQ(script.LeftOpen(), 0);
    EXPECT_TRUE(boxes.Shown().empty());
}

// A start or stop outside 1980..2037 takes the nearer limit's year, its day and time kept.
TEST_F(EditTimeTest, DatesOutsideTheLimitsTakeTheNearerLimitsYear)
{
    struct Case {
        UINT picker;
        QDate typed;
        QDate shown;
        const char* message;
    };
    // 1976 and 1980 are both leap years, so 29 February survives the change of year. The message
    // texts differ in wording between start and stop and are compared literally.
    const Case cases[] = {
        {ids::kStartDate, QDate(1979, 5, 1), QDate(1980, 5, 1), "The Start Date is not valid."},
        {ids::kStopDate, QDate(2038, 1, 10), QDate(2037, 1, 10), "The Stop Date is invalid."},
        {ids::kStartDate, QDate(1976, 2, 29), QDate(1980, 2, 29), "The Start Date is not valid."},
    };
    for (const Case& c : cases) {
        // The dialog is built directly, without the command, so the test has to supply the times
        // and the job lists itself. Nothing is paused, hence 120 minutes elapsed for two hours.
        CEditTimeDlg dlg(&doc);
        dlg.m_start = At(9, 0);
        dlg.m_stop = At(11, 0);
        dlg.m_elapsed = Minutes(120);
        dlg.m_jobLists.CopyAllJobLists(doc);
        // The recorder is shared by the cases. Without this, the second case would also see the
        // message of the first.
        boxes.Clear();
        DialogScript script;
        script.Then([&](QDialog& d) {
            Activate(d);
            qm::ui::SetPickerDate(d, c.picker, c.typed);
            qm::ui::ClickButton(d, IDOK);
            // Exactly one message, although the click both leaves the picker and asks for OK.
            EXPECT_EQ(boxes.Texts(), std::vector<CString>{c.message}) << c.typed.toString().toStdString();
            EXPECT_EQ(qm::ui::PickerValue(d, c.picker).date(), c.shown);
            EXPECT_TRUE(d.isVisible());
            qm::ui::PressKey(d, Qt::Key_Escape);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
}

TEST_F(EditTimeTest, AnExportedRecordCanBeLookedAtButNotChanged)
{
    // Exported records are treated specially while the integration is on, so it is enabled before
    // the entries and records are made.
    doc.GetQBSettings()->EnableIntegration(TRUE, &doc);
    const int exported = AddEntry(JOB_EXPORTED, "Exported");
    const POSITION pos = AddWorkRecord("before");
    // A slot other than 0 in the Exported list marks this record as exported. The second record
    // keeps the blank entry.
    Record(pos).m_jobIndex[JOB_EXPORTED] = exported;
    const POSITION open = AddWorkRecord("open");
    Show();
    DialogScript script;
    script.Then([](QDialog& d) {
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, IDOK));
        EXPECT_TRUE(qm::ui::IsControlShown(d, ids::kExportedNotice));
        EXPECT_EQ(qm::ui::TextOf(d, ids::kExportedNotice),
                  "This time record has been exported to Quickbooks.  Changes will not be saved for this time record.");
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, ids::kUnsortedBox[JOB_EXPORTED]));
        // The notes still accept typing. With OK disabled, Return must neither close the dialog
        // nor store the text.
        qm::ui::TypeText(d, ids::kNotes, "changed");
        qm::ui::PressKey(d, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        qm::ui::ClickButton(d, IDCANCEL);
    });
    script.Then([](QDialog& d) {
        // A record still to export opens as usual; its Exported entry is the accounting's.
        EXPECT_TRUE(qm::ui::IsControlEnabled(d, IDOK));
        EXPECT_FALSE(qm::ui::IsControlShown(d, ids::kExportedNotice));
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, ids::kUnsortedBox[JOB_EXPORTED]));
        qm::ui::ClickButton(d, IDCANCEL);
    });
    SelectRows({0, 1});
    doc.EditTimeRecords(0, NOTES);
    // Both steps were used: cancelling the exported record still led on to the next one.
    EXPECT_EQ(script.Remaining() + script.LeftOpen(), 0);
    EXPECT_EQ(std::string(Record(pos).m_notes.GetString()), "before");
    EXPECT_EQ(std::string(Record(open).m_notes.GetString()), "open");
}

TEST_F(EditTimeTest, CancelRemainingOnTheSecondOfThreeLeavesTheThirdUnedited)
{
    const POSITION a = AddWorkRecord("a");
    const POSITION b = AddWorkRecord("b");
    const POSITION c = AddWorkRecord("c");
    Show();
    SelectRows({0, 1, 2});
    DialogScript script;
    script.Then([](QDialog& d) {
        EXPECT_EQ(qm::ui::TextOf(d, ids::kNotes), "a");
        qm::ui::TypeText(d, ids::kNotes, "first");
        qm::ui::ClickButton(d, IDOK);
    });
    script.Then([](QDialog& d) {
        EXPECT_EQ(qm::ui::TextOf(d, ids::kNotes), "b");
        qm::ui::TypeText(d, ids::kNotes, "second");
        // Gives up this record as well as those after it, so "second" is dropped, while the first
        // record keeps what its OK stored.
        qm::ui::ClickButton(d, ids::kCancelRemaining);
    });
    // This step is meant to stay unused. If the third record did open, it would close the dialog
    // and Remaining would be 0 instead of 1.
    script.Then([](QDialog& d) { qm::ui::ClickButton(d, IDCANCEL); });
    doc.EditTimeRecords(0, NOTES);
    EXPECT_EQ(script.Remaining(), 1);
    EXPECT_EQ(std::string(Record(a).m_notes.GetString()), "first");
    EXPECT_EQ(std::string(Record(b).m_notes.GetString()), "b");
    EXPECT_EQ(std::string(Record(c).m_notes.GetString()), "c");
    // Only the first record was changed, so there is only one rewrite.
    EXPECT_EQ(view.rewrites, 1);
}

TEST_F(EditTimeTest, CancelSkipsOnlyItsRecord)
{
    const POSITION a = AddWorkRecord("a");
    const POSITION b = AddWorkRecord("b");
    const POSITION c = AddWorkRecord("c");
    Show();
    SelectRows({0, 1, 2});
    DialogScript script;
    // Queues one step per record, each holding its own copy of the text pointer. The literals live
    // as long as the program, so the pointers stay valid when the steps run.
    for (const char* text : {"one", "two", "three"})
        script.Then([text](QDialog& d) {
            qm::ui::TypeText(d, ids::kNotes, text);
            // Converted to std::string because comparing two char pointers would compare
            // addresses, not text.
            qm::ui::ClickButton(d, std::string(text) == "two" ? IDCANCEL : IDOK);
        });
    doc.EditTimeRecords(0, NOTES);
    EXPECT_EQ(script.Remaining(), 0);
    EXPECT_EQ(std::string(Record(a).m_notes.GetString()), "one");
    EXPECT_EQ(std::string(Record(b).m_notes.GetString()), "b");
    EXPECT_EQ(std::string(Record(c).m_notes.GetString()), "three");
}

TEST_F(EditTimeTest, TheFieldOfTheColumnTheUserCameFromHasTheFocus)
{
    AddWorkRecord();
    Show();
    // clang-format off
    const std::pair<int, UINT> cases[] = {
        {START_TIME, ids::kStartTime}, {ELAPSED_TIME, ids::kElapsed}, {PROJECT, ids::kUnsortedBox[JOB_PROJECT]},
        {WAGE, ids::kUnsortedBox[JOB_WAGE]}, {CHARGE, ids::kNotes},  {ID, ids::kNotes},
        {MARK, ids::kMark},
    };
    // clang-format on
    for (const auto& [column, control] : cases) {
        // A new script for each case, so Remaining below counts that case alone. CHARGE and ID
        // have no field of their own in the dialog and lead to the notes.
        DialogScript script;
        // The names are copied through initialisers because a structured binding cannot be
        // captured directly before C++20.
        script.Then([control = control, column = column](QDialog& d) {
            EXPECT_EQ(qm::ui::FocusedControlId(d), control) << column;
            qm::ui::PressKey(d, Qt::Key_Escape);
        });
        view.Send(DTBM_SELECTROW, 1, 0);
        doc.EditTimeRecords(0, column);
        EXPECT_EQ(script.Remaining(), 0);
    }
}

TEST_F(EditTimeTest, SortedListsAreShownAndStillGiveSlots)
{
    doc.m_alwaysSort = TRUE;
    // Zeta takes slot 1 and Alpha slot 2, the reverse of their sorted order.
    AddEntry(JOB_CLIENT, "Zeta");
    const int alpha = AddEntry(JOB_CLIENT, "Alpha");
    const POSITION pos = AddWorkRecord();
    Show();
    DialogScript script;
    script.Then([](QDialog& d) {
        // Each list has a sorted and an unsorted box, and the document's setting decides which of
        // the two is shown.
        EXPECT_TRUE(qm::ui::IsControlShown(d, ids::kSortedBox[JOB_CLIENT]));
        EXPECT_FALSE(qm::ui::IsControlShown(d, ids::kUnsortedBox[JOB_CLIENT]));
        EXPECT_EQ(qm::ui::ItemsOf(d, ids::kSortedBox[JOB_CLIENT]), (QStringList{" ", "Alpha", "Zeta"}));
        EXPECT_EQ(qm::ui::SelectedItem(d, ids::kSortedBox[JOB_CLIENT]), 0);
        qm::ui::ChooseItemText(d, ids::kSortedBox[JOB_CLIENT], "Alpha");
        qm::ui::ClickButton(d, IDOK);
    });
    SelectRows({0});
    doc.EditTimeRecords(0, NOTES);
    // Alpha was item 1 of the sorted box, but the record must receive its slot, 2.
    EXPECT_EQ(Record(pos).m_jobIndex[JOB_CLIENT], alpha);
}

TEST_F(EditTimeTest, ARunningRecordCannotMoveItsStopAndKeepsTheRememberedStopChoice)
{
    POSITION pos;
    doc.StartNewRecord(pos);
    // The test moves the clock to 10:00 and has the document bring the running record up to date,
    // so the dialog opens on a record with some time in it.
    clock.Set(At(10, 0).GetTime());
    doc.UpdateActiveRecord();
    Show();
    DialogScript script;
    script.Then([](QDialog& d) {
        // The stop of a running record is not the user's to set, so its two pickers and the choice
        // that would move it are disabled.
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, ids::kStopDate));
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, ids::kStopTime));
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, ids::kAdjustStop));
        // The remembered choice is the stop, which is not available here, so the dialog shows
        // elapsed in its place.
        EXPECT_TRUE(qm::ui::IsChecked(d, ids::kAdjustElapsed));
        qm::ui::ClickButton(d, IDOK);
    });
    // The first argument is 1 for the running record, where the tests of selected rows pass 0. No
    // row is selected.
    doc.EditTimeRecords(1, NOTES);
    EXPECT_EQ(script.Remaining(), 0);
    ASSERT_EQ(stored.size(), 1u);
    // The replacement is not remembered: the stored choice is still the stop, so the next stopped
    // record opens with it.
    EXPECT_EQ(stored[0].first, CTimeRec::ADJUST_STOP);
    EXPECT_EQ(CLedgerlyDoc::Application().generalAdjust, CTimeRec::ADJUST_STOP);
    // Choosing another value explicitly is remembered.
    script.Then([](QDialog& d) {
        qm::ui::ClickButton(d, ids::kAdjustPaused);
        qm::ui::ClickButton(d, IDOK);
    });
    doc.EditTimeRecords(1, NOTES);
    ASSERT_EQ(stored.size(), 2u);
    // Paused was clicked by the user and was not put in by the dialog, so this time the choice is
    // stored as it stands.
    EXPECT_EQ(stored[1].first, CTimeRec::ADJUST_PAUSED);
}

// Values shown rounded are taken back only when the user changed their text.
TEST_F(EditTimeTest, UntouchedTextsKeepTheExactValuesAndANegativeExpenseKeepsItsSign)
{
    doc.m_roundingMode = CTimeMoneyText::kRoundQuarterHour;
    // Automatic adjustment is off, so no recalculation can touch the exact times while the dialog
    // is open.
    CLedgerlyDoc::Application().autoAdjust = FALSE;
    const POSITION pos = AddWorkRecord();
    // 67 and 53 minutes again make up the 120 between start and stop, but neither is a whole
    // quarter of an hour.
    Record(pos).m_elapsed = Minutes(67);
    Record(pos).m_paused = Minutes(53);
    Record(pos).m_hourlyRate = 12.345f;
    Record(pos).m_expense = 3.333f;
    Show();
    DialogScript script;
    script.Then([](QDialog& d) {
        // 67 minutes lie between 60 and 75 and are shown as the upper quarter. Reading the text
        // back would turn them into 75, and the rate 12.345 into 12.35.
        EXPECT_EQ(qm::ui::TextOf(d, ids::kElapsed), "01:15");
        EXPECT_EQ(qm::ui::TextOf(d, ids::kRate), "$12.35");
        qm::ui::ClickButton(d, IDOK);
    });
    SelectRows({0});
    doc.EditTimeRecords(0, NOTES);
    EXPECT_EQ(Record(pos).m_elapsed, Minutes(67));
    EXPECT_FLOAT_EQ(Record(pos).m_hourlyRate, 12.345f);
    EXPECT_FLOAT_EQ(Record(pos).m_expense, 3.333f);

    // A negative amount may be typed with a minus sign or in parentheses, and an emptied field
    // counts as zero.
    const std::pair<const char*, float> expenses[] = {{"-5.25", -5.25f}, {"($2.50)", -2.5f}, {"", 0.0f}, {"7", 7.0f}};
    for (const auto& [typed, expected] : expenses) {
        script.Then([typed = typed](QDialog& d) {
            qm::ui::TypeText(d, ids::kExpense, typed);
            qm::ui::ClickButton(d, IDOK);
        });
        view.Send(DTBM_SELECTROW, 1, 0);
        doc.EditTimeRecords(0, NOTES);
        EXPECT_FLOAT_EQ(Record(pos).m_expense, expected) << typed;
    }
    // Clearing the own-rate box gives the list rate back.
    script.Then([](QDialog& d) {
        qm::ui::SetCheck(d, ids::kUseOwnRate, false);
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, ids::kRate));
        qm::ui::ClickButton(d, IDOK);
    });
    doc.EditTimeRecords(0, NOTES);
    // -1 in the rate means the record has no rate of its own. It is told apart from 0, which is a
    // rate like any other.
    EXPECT_FLOAT_EQ(Record(pos).m_hourlyRate, -1.0f);
}

TEST_F(EditTimeTest, ARecordThatCannotBeLockedStaysAsItWasAndTheDocumentUnmodified)
{
    // Shortens the wait for a mutex, so that the command gives up soon on the record locked below.
    CMutex::SetWaitCapForTesting(50);
    const POSITION pos = AddWorkRecord("kept");
    Show();
    DialogScript script;
    script.Then([](QDialog& d) {
        qm::ui::TypeText(d, ids::kNotes, "lost");
        qm::ui::ClickButton(d, IDOK);
    });
    SelectRows({0});
    {
        // Holds the record's mutex for the whole command. The block ends before the checks, which
        // therefore read the record with the lock released.
        LockHolder holder(Record(pos).m_mutex);
        doc.EditTimeRecords(0, NOTES);
    }
    // The cap belongs to the class and not to one mutex, so it is put back for the tests that
    // follow.
    CMutex::SetWaitCapForTesting(0);
    // The dialog closed with OK, but the new text could not be written. The document must not
    // claim a change, and the grid gets no rewrite.
    EXPECT_EQ(std::string(Record(pos).m_notes.GetString()), "kept");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(view.rewrites, 0);
}

TEST_F(EditTimeTest, NotesAreLimitedAndCounted)
{
    AddWorkRecord();
    Show();
    DialogScript script;
    script.Then([](QDialog& d) {
        qm::ui::TypeText(d, ids::kNotes, QString(1200, 'x'));
        // The edit itself stops at 999, so 201 of the 1200 characters are dropped and the counter
        // shows what is really there.
        EXPECT_EQ(qm::ui::TextOf(d, ids::kNotes).size(), 999);
        EXPECT_EQ(qm::ui::TextOf(d, ids::kNotesLength), "999");
        qm::ui::TypeText(d, ids::kNotes, QString::fromUtf8("caf\u00e9"));
        // Four characters but five bytes in UTF-8: the counter goes by characters.
        EXPECT_EQ(qm::ui::TextOf(d, ids::kNotesLength), "4");
        qm::ui::PressKey(d, Qt::Key_Escape);
    });
    SelectRows({0});
    doc.EditTimeRecords(0, NOTES);
    EXPECT_EQ(script.Remaining(), 0);
}

TEST_F(EditTimeTest, WithoutASelectionTheFocusRowsRecordIsEdited)
{
    AddWorkRecord("a");
    const POSITION b = AddWorkRecord("b");
    Show();
    // Moves the focus to row 1, the second record, without selecting a row. The command falls back
    // on the focus when the selection is empty.
    view.Send(DTBM_SETFOCUSCELL, 1, 1);
    DialogScript script;
    script.Then([](QDialog& d) {
        EXPECT_EQ(qm::ui::TextOf(d, ids::kNotes), "b");
        qm::ui::TypeText(d, ids::kNotes, "focus");
        qm::ui::ClickButton(d, IDOK);
    });
    doc.EditTimeRecords(0, NOTES);
    EXPECT_EQ(std::string(Record(b).m_notes.GetString()), "focus");
    // A click on the header row opens nothing.
    view.core.UserDoubleClick(-4, 1);
    // No step is queued for this call, so a dialog opened by it would be counted as unscripted.
    doc.EditTimeRecords(2, NOTES);
    EXPECT_EQ(script.Unscripted(), 0);
}

} // namespace
} // namespace qm::test

namespace qm::test {
namespace {

// The job-list buttons: off without an editor; after the editor's OK the lists are read again,
// the choices made so far stay and a choice whose entry went falls back to the default entry.
TEST_F(EditTimeTest, AfterTheJobListEditorTheChoicesSoFarStayWhereTheirEntriesStillExist)
{
    const int first = AddEntry(JOB_PROJECT, "First");
    const int second = AddEntry(JOB_PROJECT, "Second");
    const int gone = AddEntry(JOB_CLIENT, "Gone");
    const POSITION pos = AddWorkRecord();
    Record(pos).m_jobIndex[JOB_PROJECT] = first;
    Record(pos).m_jobIndex[JOB_CLIENT] = gone;
    Show();

    DialogScript script;
    script.Then([](QDialog& d) {
        // The fixture has removed the editor, so the button has nothing to open.
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, ids::kListButton[JOB_CLIENT]));
        qm::ui::ClickButton(d, IDCANCEL);
    });
    SelectRows({0});
    doc.EditTimeRecords(0, NOTES);

    // No list has this number, so an editor that was not called at all is noticed below.
    int editedList = -1;
    qm::SetEditTimeJobListEditor([&](CLedgerlyDoc& edited, int list) {
        editedList = list;
        // Added while Gone still occupies its slot, so Fresh gets another one. In the reverse
        // order it could take the freed slot, and the old choice would silently point to it.
        edited.AddJobEntry(JOB_CLIENT, CProjectCost("Fresh", 0.0f, TRUE, CString(), FALSE, 0, 0));
        CObArray& clients = edited.m_jobLists[JOB_CLIENT];
        delete clients.GetAt(gone);
        clients.SetAt(gone, nullptr);
        // TRUE stands for the editor's OK, which makes the dialog read the lists again.
        return TRUE;
    });
    script.Then([&](QDialog& d) {
        EXPECT_TRUE(qm::ui::IsControlEnabled(d, ids::kListButton[JOB_CLIENT]));
        // Chosen but not yet stored in the record, which still says First. The reload has to keep
        // the choice from the dialog, not the one from the record.
        qm::ui::ChooseItemText(d, ids::kUnsortedBox[JOB_PROJECT], "Second");
        qm::ui::ClickButton(d, ids::kListButton[JOB_CLIENT]);
        EXPECT_EQ(qm::ui::ItemsOf(d, ids::kUnsortedBox[JOB_CLIENT]), (QStringList{" ", "Fresh"}));
        // The chosen entry is gone, so the box falls back to the blank item, while Second is still
        // chosen in the untouched list.
        EXPECT_EQ(qm::ui::SelectedItem(d, ids::kUnsortedBox[JOB_CLIENT]), 0);
        EXPECT_EQ(qm::ui::SelectedItem(d, ids::kUnsortedBox[JOB_PROJECT]), 2);
        qm::ui::ClickButton(d, IDOK);
    });
    view.Send(DTBM_SELECTROW, 1, 0);
    doc.EditTimeRecords(0, NOTES);
    // The editor refers to local variables of this test and must not remain installed after they
    // are gone.
    qm::SetEditTimeJobListEditor(nullptr);
    EXPECT_EQ(editedList, JOB_CLIENT);
    EXPECT_EQ(Record(pos).m_jobIndex[JOB_PROJECT], second);
    // OK writes the fallback to the record, so it no longer refers to the deleted entry's slot.
    EXPECT_EQ(Record(pos).m_jobIndex[JOB_CLIENT], 0);
}

} // namespace
} // namespace qm::test
