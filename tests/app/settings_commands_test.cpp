// The Budget, Document Preferences and Job commands of a document window: each opens its dialog,
// and what the user chose shows in the Time Table at once.
#include <QGroupBox>
#include <QLabel>

#include "TimeTableFixture.h"
#include "app/CMainFrame.h"
#include "dialogs/SettingsDialogRunners.h"
#include "platform/ui/DialogScript.h"
#include "resources/ids/CBudgetDlg.h"
#include "resources/ids/CDocPrefColSetting.h"
#include "resources/ids/CEditJobListsDlg.h"
#include "resources/ids/commands.h"

namespace {

namespace budget = qm::idc::budget;

// Opens one document for each test and installs the real dialogs. A test queues what the user does
// in a DialogScript, routes the command that opens the dialog, lets events settle and then reads
// the labels and the grid.
class SettingsCommandsTest : public TimeTableFixture {
protected:
    void SetUp() override
    {
        TimeTableFixture::SetUp();
        qm::dialogs::InstallSettingsDialogs();
        view = NewDocument();
        // A fatal failure in SetUp keeps the test body from running, so the bodies use view and
        // doc without checking them.
        ASSERT_NE(view, nullptr);
        doc = static_cast<CLedgerlyDoc*>(view->GetDocument());
    }
    void TearDown() override
    {
        // The runners are set through free functions, not on the fixture, so they would outlast
        // this test if they were not taken out here.
        qm::SetBudgetDialogRunner(nullptr);
        qm::SetDocumentPreferencesRunner(nullptr);
        qm::SetJobListsDialogRunner(nullptr);
        TimeTableFixture::TearDown();
    }
    std::string Label(UINT id) const
    {
        auto* label = qobject_cast<QLabel*>(view->Control(id));
        return label ? label->text().toStdString() : "<none>";
    }
    std::string Caption(UINT id) const
    {
        auto* group = qobject_cast<QGroupBox*>(view->Control(id));
        return group ? group->title().toStdString() : "<none>";
    }
    // A command that reports no state of its own counts as enabled.
    bool Enabled(UINT id) const { return Main()->QueryCommandState(id).m_enabled.value_or(true); }
    // A stopped record of the given minutes at the rate.
    void AddRecord(int minutes, float rate)
    {
        Main()->RouteCommand(qm::cmd::kAddTimeTableRow);
        Settle();
        // The new record is taken to be in the last row. Its fields are then changed behind the
        // grid's back, so the stop time has to be moved along with the elapsed time and the rows
        // refreshed by hand.
        CTimeRec* record = doc->GetRecordAtRow(view->GetRowCount() - 1);
        record->m_elapsed = CTimeSpan(minutes * 60);
        record->m_stop = record->m_start + record->m_elapsed;
        record->m_hourlyRate = rate;
        view->RefreshAllRows();
    }

    CFormDlg* view = nullptr;
    CLedgerlyDoc* doc = nullptr;
};

TEST_F(SettingsCommandsTest, TheBudgetFiguresFollowTheDialogsChoicesAtOnce)
{
    // 270 minutes are 4.5 hours, which at 20 an hour come to $90. Against the budgets typed below
    // that is 45% of 10:00 and 50% of 180.
    AddRecord(270, 20.0f);
    EXPECT_TRUE(Enabled(qm::cmd::kBudget));
    EXPECT_FALSE(view->Control(330)->isVisible());
    qm::ui::DialogScript script;
    script.Then([](QDialog& d) {
        qm::ui::TypeText(d, budget::kChargeBudget, "180");
        qm::ui::TypeText(d, budget::kElapsedBudget, "10:00");
        qm::ui::SetCheck(d, budget::kShowBudget, true);
        qm::ui::ClickButton(d, budget::kBudgetSpent);
        qm::ui::ClickButton(d, IDOK);
    });
    Main()->RouteCommand(qm::cmd::kBudget);
    Settle();
    EXPECT_TRUE(view->Control(330)->isVisible());
    EXPECT_EQ(Caption(333), "Time Budget Spent:");
    EXPECT_EQ(Label(327), "1");
    EXPECT_EQ(Label(330), "04:30");
    EXPECT_EQ(Label(331), "45%");
    EXPECT_EQ(Label(328), "$90.00");
    EXPECT_EQ(Label(329), "50%");

    script.Then([](QDialog& d) {
        qm::ui::ClickButton(d, budget::kBudgetRemaining);
        qm::ui::ClickButton(d, IDOK);
    });
    Main()->RouteCommand(qm::cmd::kBudget);
    Settle();
    // What remains is 10:00 less 04:30, so 05:30 or 55%. The charge reads $90.00 as before,
    // because half of 180 is spent.
    EXPECT_EQ(Caption(333), "Time Budget Remaining:");
    EXPECT_EQ(Caption(332), "Charge Budget Remaining:");
    EXPECT_EQ(Label(330), "05:30");
    EXPECT_EQ(Label(331), "55%");
    EXPECT_EQ(Label(328), "$90.00");

    // Marked records only: none is marked, so nothing is spent.
    script.Then([](QDialog& d) {
        qm::ui::ClickButton(d, budget::kMarkedRecords);
        qm::ui::ClickButton(d, budget::kBudgetSpent);
        qm::ui::ClickButton(d, IDOK);
    });
    Main()->RouteCommand(qm::cmd::kBudget);
    Settle();
    EXPECT_EQ(Label(327), "0");
    EXPECT_EQ(Label(331), "0%");

    script.Then([](QDialog& d) {
        qm::ui::SetCheck(d, budget::kShowBudget, false);
        qm::ui::ClickButton(d, IDOK);
    });
    Main()->RouteCommand(qm::cmd::kBudget);
    Settle();
    EXPECT_FALSE(view->Control(330)->isVisible());
    EXPECT_EQ(script.Unscripted() + script.LeftOpen(), 0);
}

TEST_F(SettingsCommandsTest, DocumentPreferencesRetitlesTheGridColumn)
{
    EXPECT_TRUE(Enabled(qm::cmd::kDocumentPreferences));
    // Cleared first, so that the flag found set at the end comes from the dialog.
    doc->SetModifiedFlag(FALSE);
    qm::ui::DialogScript script;
    script.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Document Preferences - Quilm1");
        qm::ui::ChoosePage(d, 1);
        // The header text belongs to the entry chosen in the list, so the column is chosen before
        // the text is typed.
        qm::ui::ChooseItemText(d, qm::idc::colsetting::kColumnList, "Project");
        qm::ui::TypeText(d, qm::idc::colsetting::kHeaderText, "Job");
        qm::ui::ClickButton(d, IDOK);
    });
    Main()->RouteCommand(qm::cmd::kDocumentPreferences);
    Settle();
    // The column is looked up by its key PROJECT, which stays the same when the title changes.
    EXPECT_EQ(Core(view).Column(ColumnOf(view, "PROJECT")).title, "Job");
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(SettingsCommandsTest, TheJobCommandOpensEditJobListsAndTheGridOffersTheNewEntry)
{
    EXPECT_TRUE(Enabled(qm::cmd::kEditJob));
    AddRecord(30, 10.0f);
    qm::ui::DialogScript script;
    script.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Job Lists");
        EXPECT_TRUE(qm::ui::IsChecked(d, qm::idc::editjoblists::kListRadio[JOB_PROJECT]));
        qm::ui::ClickButton(d, qm::idc::editjoblists::kAdd);
        qm::ui::PressKey(d, Qt::Key_Escape); // leaves the new name as it is
        qm::ui::ClickButton(d, IDOK);
    });
    Main()->RouteCommand(qm::cmd::kEditJob);
    Settle();
    EXPECT_EQ(script.Unscripted() + script.LeftOpen(), 0);
    // "Job Name" is the text a new entry starts with. Escape ended the editing without closing the
    // dialog, so OK stored the entry under that name.
    EXPECT_EQ(doc->FindJobByName("Job Name", JOB_PROJECT), 1);
}

} // namespace
