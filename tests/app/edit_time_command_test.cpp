// The ways into the Edit Time dialog of a document window: the Edit Time Table Row command on
// the selected rows, a double click on a cell, and the document popup's Edit Active Time Record.
#include "TimeTableFixture.h"
#include "app/CMainFrame.h"
#include "dialogs/EditTimeRunner.h"
#include "dialogs/SettingsDialogRunners.h"
#include "platform/ui/DialogScript.h"
#include "resources/ids/CEditTimeDlg.h"
#include "resources/ids/commands.h"

namespace {

namespace ids = qm::idc::edittime;

// Each test queues its answers in a DialogScript before it triggers the command, because the
// dialog opens while the command runs. The helpers read a command's state, the document behind a
// view and the grid's table.
class EditTimeCommandTest : public TimeTableFixture {
protected:
    void SetUp() override
    {
        TimeTableFixture::SetUp();
        qm::dialogs::InstallEditTimeDialog();
        qm::dialogs::InstallSettingsDialogs();
    }
    void TearDown() override
    {
        // Clears the dialog hooks while the base fixture is still up, so that no runner installed
        // for one test carries over into the next.
        qm::SetEditTimeDialogRunner(nullptr);
        qm::SetEditTimeJobListEditor(nullptr);
        qm::SetJobListsDialogRunner(nullptr);
        TimeTableFixture::TearDown();
    }
    // A state in which nothing set m_enabled counts as enabled, so a false result means the
    // command was explicitly disabled.
    bool Enabled(UINT id) const { return Main()->QueryCommandState(id).m_enabled.value_or(true); }
    static CLedgerlyDoc* Doc(CFormDlg* view) { return static_cast<CLedgerlyDoc*>(view->GetDocument()); }
    static CDataTable Table(CFormDlg* view) { return CDataTable(view->GridWidget()->TableWindow()); }
};

TEST_F(EditTimeCommandTest, EditRowEditsTheSelectedRowsAndIsOffWithNothingToEdit)
{
    CFormDlg* view = NewDocument();
    ASSERT_NE(view, nullptr);
    // The new document has no rows yet, so there is nothing to edit.
    EXPECT_FALSE(Enabled(qm::cmd::kEditTimeTableRow));
    Main()->RouteCommand(qm::cmd::kAddTimeTableRow);
    Main()->RouteCommand(qm::cmd::kAddTimeTableRow);
    Settle();
    ASSERT_EQ(Core(view).RowCount(), 2);
    // The first argument, 1, selects; the second is the row, counted from 0. Both rows end up
    // selected, which is why two dialogs follow.
    Table(view).SendTableMessage(DTBM_SELECTROW, 1, 0);
    Table(view).SendTableMessage(DTBM_SELECTROW, 1, 1);
    EXPECT_TRUE(Enabled(qm::cmd::kEditTimeTableRow));
    // Clears the flag after the rows are added, so that the check at the end can only be met by
    // the edits.
    Doc(view)->SetModifiedFlag(FALSE);

    qm::ui::DialogScript script;
    // One step answers one dialog, in row order: the first fills row 0, the second row 1.
    script.Then([](QDialog& d) {
        EXPECT_EQ(qm::ui::FocusedControlId(d), ids::kNotes);
        qm::ui::TypeText(d, ids::kNotes, "first row");
        qm::ui::ClickButton(d, IDOK);
    });
    script.Then([](QDialog& d) {
        qm::ui::TypeText(d, ids::kNotes, "second row");
        qm::ui::ClickButton(d, IDOK);
    });
    Main()->RouteCommand(qm::cmd::kEditTimeTableRow);
    Settle();
    // The sum is 0 only when every step was used, no further dialog appeared and none stayed open.
    EXPECT_EQ(script.Remaining() + script.Unscripted() + script.LeftOpen(), 0);
    EXPECT_EQ(Cell(view, 0, "NOTES"), "first row");
    EXPECT_EQ(Cell(view, 1, "NOTES"), "second row");
    EXPECT_TRUE(Doc(view)->IsModified());
}

TEST_F(EditTimeCommandTest, ADoubleClickOpensTheRowAtTheClickedField)
{
    CFormDlg* view = NewDocument();
    ASSERT_NE(view, nullptr);
    Main()->RouteCommand(qm::cmd::kAddTimeTableRow);
    Settle();
    qm::ui::DialogScript script;
    script.Then([](QDialog& d) {
        // The focus follows the clicked column: ELAPSED_TIME leads here, whereas the menu command
        // starts in the notes.
        EXPECT_EQ(qm::ui::FocusedControlId(d), ids::kElapsed);
        qm::ui::TypeText(d, ids::kElapsed, "2:15");
        // The stop takes the difference (with "Elapsed Time" the elapsed time would be worked out).
        qm::ui::ClickButton(d, ids::kAdjustStop);
        qm::ui::ClickButton(d, IDOK);
    });
    Core(view).UserDoubleClick(0, ColumnOf(view, "ELAPSED_TIME"));
    Settle();
    EXPECT_EQ(script.Remaining() + script.LeftOpen(), 0);
    EXPECT_EQ(Cell(view, 0, "ELAPSED_TIME"), "02:15");
    // The choice is the application's remembered one now.
    EXPECT_EQ(m_app->m_generalAdjust, 1);
    // The choice has to show both in the application object and in the settings that documents
    // read through Application().
    EXPECT_EQ(CLedgerlyDoc::Application().generalAdjust, 1);
}

TEST_F(EditTimeCommandTest, ThePopupsEditItemOpensTheRunningRecord)
{
    CFormDlg* view = NewDocument();
    ASSERT_NE(view, nullptr);
    Main()->RouteCommand(qm::cmd::kAddTimeTableRow);
    // Starts the timer, which gives the document the active record that the popup item edits.
    Main()->RouteCommand(qm::cmd::kStartStopRestart);
    Settle();
    ASSERT_TRUE(Doc(view)->GetActiveRecord());
    // Marks the record directly, so the text found in the dialog proves which record was opened.
    Doc(view)->GetActiveRecord()->SetNotes("running");
    qm::ui::DialogScript script;
    script.Then([](QDialog& d) {
        EXPECT_EQ(qm::ui::TextOf(d, ids::kNotes), "running");
        // A record still being timed has no stop to edit, so its stop date is disabled.
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, ids::kStopDate));
        qm::ui::PressKey(d, Qt::Key_Escape);
    });
    // Popup commands are numbered from the view's own base; offset 3 is the edit item.
    view->OnPopupCommand(view->GetPopupCommandBase() + 3);
    Settle();
    EXPECT_EQ(script.Remaining() + script.LeftOpen(), 0);
}

TEST_F(EditTimeCommandTest, AJobListButtonOpensEditJobListsAtItsList)
{
    CFormDlg* view = NewDocument();
    ASSERT_NE(view, nullptr);
    Main()->RouteCommand(qm::cmd::kAddTimeTableRow);
    Settle();
    qm::ui::DialogScript script;
    QString nested;
    script.Then([&](QDialog& d) {
        EXPECT_TRUE(qm::ui::IsControlEnabled(d, ids::kListButton[JOB_CLIENT]));
        qm::ui::ClickButton(d, ids::kListButton[JOB_CLIENT]);
        // Edit Time must still be showing after the list button was used, and is then cancelled
        // separately.
        EXPECT_TRUE(d.isVisible());
        qm::ui::ClickButton(d, IDCANCEL);
    });
    script.Then([&](QDialog& d) {
        nested = d.windowTitle();
        qm::ui::ClickButton(d, IDCANCEL);
    });
    Table(view).SendTableMessage(DTBM_SELECTROW, 1, 0);
    Main()->RouteCommand(qm::cmd::kEditTimeTableRow);
    Settle();
    EXPECT_EQ(script.Remaining() + script.Unscripted() + script.LeftOpen(), 0);
    // Stops the test here on a wrong count, so that the index below stays within the list.
    ASSERT_EQ(script.Shown().size(), 2);
    EXPECT_EQ(script.Shown()[0], "Edit Time");
    EXPECT_NE(nested, "Edit Time");
}

} // namespace
