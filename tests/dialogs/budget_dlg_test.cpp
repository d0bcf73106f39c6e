// The Budget command and its dialog: what the dialog refuses, how it reads a time budget, which
// boxes it enables, and what the document and its view take back on OK.
#include <gtest/gtest.h>

#include "../records/DocumentFixture.h"
#include "dialogs/CBudgetDlg.h"
#include "dialogs/SettingsDialogRunners.h"
#include "platform/ui/DialogScript.h"
#include "resources/ids/CBudgetDlg.h"
#include "support/MessageBoxRecorder.h"

namespace qm::test {
namespace {

namespace ids = qm::idc::budget;
using qm::ui::DialogScript;

// Remembers what the Budget command asks of the view.
class BudgetView : public FakeLedgerlyView {
public:
    void UpdateBudgetDisplay() override { calls.push_back("UpdateBudgetDisplay"); }
    void SetBudgetCaptions(const CString& time, const CString& charge) override
    {
        timeCaption = time.GetString();
        chargeCaption = charge.GetString();
    }
    void ShowBudgetArea(BOOL show) override { shown = show; }
    std::string timeCaption, chargeCaption;
    // Neither TRUE nor FALSE, so a test can tell that ShowBudgetArea was never called.
    BOOL shown = -1;
};

class BudgetTest : public DocumentTest {
protected:
    // The dialogs are installed first, so that OnBudget has one to run. The modified flag is
    // cleared last, so a set flag at the end of a test comes from what the test itself did.
    BudgetTest()
    {
        qm::dialogs::InstallSettingsDialogs();
        doc.AddView(&view);
        doc.SetModifiedFlag(FALSE);
    }
    // The runner is set through a free function and outlives the fixture, so it is taken out again
    // for the tests that follow.
    ~BudgetTest() override { qm::SetBudgetDialogRunner(nullptr); }

    BudgetView view;
    MessageBoxRecorder boxes;
};

TEST_F(BudgetTest, RefusesAChargeThatIsNoAmountAndStoresTheTimeBudgetInSeconds)
{
    DialogScript script;
    // The step is queued before OnBudget and runs while the dialog is open; OnBudget returns only
    // once the dialog has closed, so the document is checked after it.
    script.Then([this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Set Charge and Elapsed Time Budget");
        qm::ui::TypeText(d, ids::kChargeBudget, "abc");
        qm::ui::ClickButton(d, IDOK);
        // A failed ASSERT leaves only this step, not the whole test, and the checks after OnBudget
        // still run.
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], "Please enter a currency.");
        // The refused OK leaves the dialog open with the focus on the wrong entry, so the same
        // step can correct it and press OK again.
        EXPECT_EQ(qm::ui::FocusedControlId(d), ids::kChargeBudget);
        qm::ui::TypeText(d, ids::kChargeBudget, "250.75");
        qm::ui::TypeText(d, ids::kElapsedBudget, "12:30");
        qm::ui::ClickButton(d, IDOK);
    });
    doc.OnBudget();
    EXPECT_EQ(script.LeftOpen(), 0);
    // 12:30 is read as hours and minutes: 12 * 3600 + 30 * 60 = 45000 seconds.
    EXPECT_EQ(doc.m_timeBudget.GetRoundedSeconds(), 45000);
    EXPECT_DOUBLE_EQ(doc.m_chargeBudget.GetAmount(), 250.75);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(BudgetTest, ATimeBudgetThatIsNoDurationKeepsTheDialogOpen)
{
    DialogScript script;
    script.Then([this](QDialog& d) {
        qm::ui::TypeText(d, ids::kElapsedBudget, "soon");
        qm::ui::ClickButton(d, IDOK);
        EXPECT_EQ(boxes.Texts(), std::vector<CString>{"The Elapsed Time is not valid."});
        EXPECT_EQ(qm::ui::FocusedControlId(d), ids::kElapsedBudget);
        // The refused entry is still in the box, so the step leaves by Cancel, which must close
        // the dialog without storing anything.
        qm::ui::ClickButton(d, IDCANCEL);
    });
    doc.OnBudget();
    EXPECT_FALSE(doc.IsModified());
}

// "0" is no budget in either notation; the decimal notation does not read "00:00".
TEST_F(BudgetTest, ZeroIsAZeroBudgetInClockAndDecimalNotation)
{
    for (const BOOL decimal : {FALSE, TRUE}) {
        doc.m_elapsedDecimal = decimal;
        // Starts from three hours, so the zero checked below can only come from the typed text.
        doc.m_timeBudget = COleDateTimeSpan(0, 3, 0, 0);
        DialogScript script;
        script.Then([](QDialog& d) {
            qm::ui::TypeText(d, ids::kElapsedBudget, "0");
            qm::ui::ClickButton(d, IDOK);
        });
        doc.OnBudget();
        EXPECT_EQ(script.LeftOpen(), 0) << decimal;
        EXPECT_EQ(doc.m_timeBudget.GetRoundedSeconds(), 0) << decimal;
    }
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(BudgetTest, OnlyTheChosenListsBoxIsEnabledAndItsSelectionComesBackAsTheSlot)
{
    // With sorting on, the sorted box is shown in place of the unsorted one. The entries are added
    // out of order, so a position in the box differs from the slot that AddEntry returns.
    doc.m_alwaysSort = TRUE;
    AddEntry(JOB_CLIENT, "Zeta");
    const int alpha = AddEntry(JOB_CLIENT, "Alpha");
    const int beta = AddEntry(JOB_CLIENT, "Beta");
    // The document keeps the slot, not the position in the box.
    doc.m_budgetEntry[JOB_CLIENT] = beta;
    DialogScript script;
    script.Then([&](QDialog& d) {
        const UINT client = ids::kSortedBox[JOB_CLIENT];
        EXPECT_TRUE(qm::ui::IsControlShown(d, client));
        EXPECT_FALSE(qm::ui::IsControlShown(d, ids::kUnsortedBox[JOB_CLIENT]));
        EXPECT_EQ(qm::ui::ItemsOf(d, client), (QStringList{" ", "Alpha", "Beta", "Zeta"}));
        // The blank item comes first, so Beta is at position 2 of the sorted items.
        EXPECT_EQ(qm::ui::SelectedItem(d, client), 2);
        // The stored entry is already selected, but the box stays disabled until its list is
        // chosen.
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, client));
        qm::ui::ClickButton(d, ids::kListRadio[JOB_CLIENT]);
        for (int list = 0; list < JOB_LIST_COUNT; ++list)
            EXPECT_EQ(qm::ui::IsControlEnabled(d, ids::kSortedBox[list]), list == JOB_CLIENT) << list;
        qm::ui::ChooseItemText(d, client, "Alpha");
        qm::ui::ClickButton(d, ids::kMarkedRecords);
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, client));
        qm::ui::ClickButton(d, IDOK);
    });
    doc.OnBudget();
    EXPECT_EQ(doc.m_budgetFilter, 1);
    // The box was disabled again before OK, yet the entry chosen in it is still stored, as a slot.
    // The filter is 1 because the marked records were the last choice.
    EXPECT_EQ(doc.m_budgetEntry[JOB_CLIENT], alpha);
}

TEST_F(BudgetTest, OpensOnTheStoredFilterAndOkWithoutChangeStillMarksTheDocumentModified)
{
    // Filter 6 must open the dialog with the billable list's radio button checked and that list's
    // box enabled.
    doc.m_budgetFilter = 6;
    doc.m_timeBudget = COleDateTimeSpan(0, 10, 30, 0);
    DialogScript script;
    script.Then([](QDialog& d) {
        EXPECT_TRUE(qm::ui::IsChecked(d, ids::kListRadio[JOB_BILLABLE]));
        EXPECT_TRUE(qm::ui::IsControlEnabled(d, ids::kUnsortedBox[JOB_BILLABLE]));
        EXPECT_EQ(qm::ui::TextOf(d, ids::kElapsedBudget), "10:30");
        EXPECT_TRUE(qm::ui::IsChecked(d, ids::kBudgetSpent));
        qm::ui::ClickButton(d, IDOK);
    });
    doc.OnBudget();
    // The fixture cleared the flag and nothing was edited, so OK alone sets it.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_budgetFilter, 6);
    // The text 10:30 shown in the box reads back without loss: 10 * 3600 + 30 * 60 = 37800
    // seconds.
    EXPECT_EQ(doc.m_timeBudget.GetRoundedSeconds(), 37800);
    EXPECT_EQ(view.timeCaption, "Time Budget Spent:");
}

TEST_F(BudgetTest, TheViewTakesTheCaptionsAndTheAreaOfTheChoices)
{
    DialogScript script;
    script.Then([](QDialog& d) {
        qm::ui::ClickButton(d, ids::kBudgetRemaining);
        qm::ui::SetCheck(d, ids::kShowBudget, true);
        qm::ui::SetCheck(d, ids::kIncludeExpenses, true);
        qm::ui::ClickButton(d, IDOK);
    });
    doc.OnBudget();
    EXPECT_TRUE(doc.m_budgetRemaining);
    EXPECT_TRUE(doc.m_budgetShow);
    EXPECT_TRUE(doc.m_budgetExpenses);
    EXPECT_EQ(view.timeCaption, "Time Budget Remaining:");
    EXPECT_EQ(view.chargeCaption, "Charge Budget Remaining:");
    EXPECT_EQ(view.shown, TRUE);
    // Counted and not just looked for, so that one OK refreshes the budget display exactly once.
    EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "UpdateBudgetDisplay"), 1);
}

TEST_F(BudgetTest, CancelChangesNothing)
{
    DialogScript script;
    script.Then([](QDialog& d) {
        // A valid amount, so it is Cancel and not a refusal that keeps it out of the document.
        qm::ui::TypeText(d, ids::kChargeBudget, "99");
        qm::ui::ClickButton(d, IDCANCEL);
    });
    doc.OnBudget();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_DOUBLE_EQ(doc.m_chargeBudget.GetAmount(), 0.0);
}

} // namespace
} // namespace qm::test
