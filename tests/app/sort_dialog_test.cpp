// The Sort command in a document window: the dialog offers the Time Table's columns as the user
// arranged them, and its levels reach the grid and the document; levels set by header clicks
// stay while rows are written.
#include "TimeTableFixture.h"
#include "dialogs/MarkSortRunners.h"
#include "platform/ui/DialogScript.h"
#include "resources/ids/SortDlg.h"
#include "resources/ids/commands.h"

namespace {

namespace ids = qm::idc::sort;

// Installs the real mark and sort dialogs for each test and takes both runners out again
// afterwards, since they are set outside the fixture and would reach later tests.
class SortDialogTest : public TimeTableFixture {
protected:
    void SetUp() override
    {
        TimeTableFixture::SetUp();
        qm::dialogs::InstallMarkSortDialogs();
    }
    void TearDown() override
    {
        qm::SetMarkSpecialDialogRunner(nullptr);
        qm::SetSortDialogRunner(nullptr);
        TimeTableFixture::TearDown();
    }
};

TEST_F(SortDialogTest, OffersTheColumnsInTheGridsOrderAndSortsByTheChosenOnes)
{
    CFormDlg* view = NewDocument();
    ASSERT_NE(view, nullptr);
    auto& core = Core(view);
    // The user drags Client to the front.
    core.UserMoveColumn(ColumnOf(view, "CLIENT"), 1);
    ASSERT_EQ(ColumnOf(view, "CLIENT"), 1);
    std::vector<QString> titles;
    // Starts at 1 and leaves column 0 out, so titles[i] belongs to column i + 1. That is why
    // choosing item 0 in the dialog gives sort key 1 below.
    for (int c = 1; c < core.ColumnCount(); ++c)
        titles.push_back(QString::fromStdString(core.Column(c).title));

    qm::ui::DialogScript script;
    script.Then([&](QDialog& d) {
        const QStringList items = qm::ui::ItemsOf(d, ids::kLevelBox[0]);
        // A failed ASSERT leaves just this lambda, not the test; the checks after the command
        // still run.
        ASSERT_EQ(static_cast<size_t>(items.size()), titles.size());
        for (size_t i = 0; i < titles.size(); ++i)
            EXPECT_EQ(items[static_cast<int>(i)], titles[i]) << i;
        EXPECT_EQ(items[0], "Client");
        // Uses all three levels: Client, Notes descending and Start Date. The direction is touched
        // for the second level alone, so the other two are expected to be ascending.
        qm::ui::SetCheck(d, ids::kUseLevel[0], true);
        qm::ui::ChooseItem(d, ids::kLevelBox[0], 0);
        qm::ui::SetCheck(d, ids::kUseLevel[1], true);
        qm::ui::ChooseItemText(d, ids::kLevelBox[1], "Notes");
        qm::ui::ClickButton(d, ids::kDescending[1]);
        qm::ui::SetCheck(d, ids::kUseLevel[2], true);
        qm::ui::ChooseItemText(d, ids::kLevelBox[2], "Start Date");
        qm::ui::SetCheck(d, ids::kSortChevron, true);
        // Return accepts the dialog, so the levels must be complete before this key.
        qm::ui::PressKey(d, Qt::Key_Return);
    });
    Main()->RouteCommand(qm::cmd::kSort);
    Settle();
    EXPECT_EQ(script.Unscripted() + script.LeftOpen(), 0);

    CLedgerlyDoc* doc = static_cast<CLedgerlyDoc*>(view->GetDocument());
    // Column numbers are looked up by key, because moving Client has shifted other columns.
    const WORD notes = static_cast<WORD>(ColumnOf(view, "NOTES"));
    const WORD start = static_cast<WORD>(ColumnOf(view, "START_DATE"));
    EXPECT_EQ(doc->m_sortUsed, (std::array<BOOL, 3>{TRUE, TRUE, TRUE}));
    EXPECT_EQ(doc->m_sortKey, (std::array<WORD, 3>{1, notes, start}));
    EXPECT_EQ(doc->m_sortAscending, (std::array<BOOL, 3>{TRUE, FALSE, TRUE}));
    EXPECT_TRUE(doc->m_chevron);
    EXPECT_TRUE(doc->IsModified());
    CDataTable table(view->GridWidget()->TableWindow());
    // The grid counts its levels from 1, the document's arrays from 0: level 2 here is
    // m_sortKey[1].
    EXPECT_EQ(table.SendTableMessage(DTBM_GETSORTKEY, 0, 1), 1);
    EXPECT_EQ(table.SendTableMessage(DTBM_GETSORTKEY, 0, 2), notes);
    EXPECT_EQ(table.SendTableMessage(DTBM_GETSORTKEY, 0, 3), start);
    EXPECT_EQ(table.SendTableMessage(DTBM_GETSORTASC, 0, 2), FALSE);
}

TEST_F(SortDialogTest, LevelsSetByHeaderClicksOutlastARowBeingWritten)
{
    CFormDlg* view = NewDocument();
    ASSERT_NE(view, nullptr);
    CLedgerlyDoc* doc = view->GetTimeDocument();
    // Header clicks sort when this flag is set, and the grid learns of it through ApplySortToGrid,
    // so both come before the clicks.
    doc->m_headerClickSort = TRUE;
    doc->ApplySortToGrid(view->GetDataTable());
    POSITION pos;
    CTimeRec* record = doc->AddNewRecord(pos);
    ASSERT_TRUE(view->UpdateTableRow(record, FALSE, pos, -2, FALSE));
    const int notes = ColumnOf(view, "NOTES");
    const int client = ColumnOf(view, "CLIENT");
    // The plain click makes Notes level 1. The first control click adds Client as level 2,
    // ascending, and the second turns it to descending.
    Core(view).UserClick(DT_HEADER_ROW, notes);
    Core(view).UserClick(DT_HEADER_ROW, client, {.control = true});
    Core(view).UserClick(DT_HEADER_ROW, client, {.control = true});
    CDataTable table(view->GridWidget()->TableWindow());
    // Checked before the row is written, so that clicks that did not take effect are not mistaken
    // for levels lost in the write.
    ASSERT_EQ(table.SendTableMessage(DTBM_GETSORTKEY, 0, 2), client);
    ASSERT_EQ(table.SendTableMessage(DTBM_GETSORTASC, 0, 2), FALSE);
    // The timer rewrites the running record's row every second.
    ASSERT_TRUE(view->UpdateTableRow(record, TRUE, pos, view->FindRecordRow(pos), FALSE));
    EXPECT_EQ(table.SendTableMessage(DTBM_GETSORTKEY, 0, 1), notes);
    EXPECT_EQ(table.SendTableMessage(DTBM_GETSORTKEY, 0, 2), client);
    EXPECT_EQ(table.SendTableMessage(DTBM_GETSORTASC, 0, 2), FALSE);
}

} // namespace
