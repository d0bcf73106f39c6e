// Sort as the document's command runs it: the grid's columns in the grid's order, the current
// settings shown, the enable rules of the three levels, and what reaches the document and grid.
#include <gtest/gtest.h>

#include "../records/GridViewFixture.h"
#include "dialogs/CSortDlg.h"
#include "dialogs/MarkSortRunners.h"
#include "platform/ui/DialogScript.h"
#include "resources/ids/SortDlg.h"

namespace qm::test {
namespace {

namespace ids = qm::idc::sort;
using qm::ui::DialogScript;

// Connects a document to a grid view and installs the real sort dialog behind doc.OnSort, so a
// scripted dialog can be followed through to the document's fields and the grid's sort keys.
class SortDlgTest : public DocumentTest {
protected:
    SortDlgTest()
    {
        qm::dialogs::InstallMarkSortDialogs();
        doc.AddView(&view);
        // Starts at 1 because column 0 is not offered for sorting. The three titles set afterwards
        // replace generic ones, which leaves "Column 4" as the first generic title in the list.
        for (int c = 1; c < kGridColumnCount; ++c)
            view.SendText(DTBM_SETCOLTITLE, static_cast<WPARAM>(c), ("Column " + std::to_string(c)).c_str());
        view.SendText(DTBM_SETCOLTITLE, kNotesColumn, "Notes");
        view.SendText(DTBM_SETCOLTITLE, kMarkColumn, "X");
        view.SendText(DTBM_SETCOLTITLE, kClientColumn, "Client");
        // The notes are added out of order, so that sorting on them visibly moves rows.
        const char* notes[] = {"b", "a", "c"};
        for (const char* n : notes)
            doc.GetRecordAt(AddRecord(60))->SetNotes(n);
        view.RefreshAllRows();
        // Adding records may mark the document as modified. Clearing the flag here lets a later
        // IsModified check speak for the sort alone.
        doc.SetModifiedFlag(FALSE);
    }
    ~SortDlgTest() override
    {
        // The runners outlive the fixture, so they are taken out again and a later test does not
        // meet these dialogs.
        qm::SetMarkSpecialDialogRunner(nullptr);
        qm::SetSortDialogRunner(nullptr);
    }

    GridLedgerlyView view;
    WaitCursorCounter cursor;
};

TEST_F(SortDlgTest, OffersTheGridsColumnsInItsOrderAndShowsTheCurrentSort)
{
    // The first three flags are the ascending switches, the third group of three says which levels
    // are used, and the keys come last. Here only level 1 is used: by client, descending.
    ASSERT_TRUE(doc.SetSortSettings(FALSE, TRUE, TRUE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, kClientColumn, 0, 0));
    doc.ApplySortToGrid(view.GetDataTable());
    DialogScript script;
    script.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Sort");
        for (UINT box : ids::kLevelBox) {
            const QStringList items = qm::ui::ItemsOf(d, box);
            // One item fewer than the grid has columns, since column 0 is left out.
            ASSERT_EQ(items.size(), kGridColumnCount - 1);
            EXPECT_EQ(items.mid(0, 4), QStringList({"Notes", "X", "Client", "Column 4"}));
        }
        EXPECT_EQ(qm::ui::TextOf(d, ids::kLevelBox[0]), "Client");
        // Level 2 has key 0, which matches no column, so its box has no selection.
        EXPECT_EQ(qm::ui::SelectedItem(d, ids::kLevelBox[1]), -1);
        EXPECT_TRUE(qm::ui::IsChecked(d, ids::kUseLevel[0]));
        EXPECT_TRUE(qm::ui::IsChecked(d, ids::kDescending[0]));
        EXPECT_TRUE(qm::ui::IsChecked(d, ids::kAscending[1]));
        // A level can be switched on only when the one before it is in use. With level 1 alone in
        // use, level 2's switch is enabled but its box is not, and level 3's switch is greyed.
        EXPECT_TRUE(qm::ui::IsControlEnabled(d, ids::kUseLevel[1]));
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, ids::kLevelBox[1]));
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, ids::kUseLevel[2]));
        qm::ui::ClickButton(d, IDCANCEL);
    });
    doc.OnSort();
    // Cancel must leave the document's settings as they were before the dialog.
    EXPECT_EQ(doc.m_sortKey, (std::array<WORD, 3>{kClientColumn, 0, 0}));
    EXPECT_FALSE(doc.m_sortAscending[0]);
    EXPECT_EQ(script.LeftOpen() + script.Unscripted(), 0);
}

TEST_F(SortDlgTest, ThreeLevelsReachTheDocumentAndTheGrid)
{
    DialogScript script;
    script.Then([](QDialog& d) {
        // Each level is switched on before its column is chosen, because its box is disabled until
        // then, and the levels go in order because each enables the next.
        qm::ui::SetCheck(d, ids::kUseLevel[0], true);
        qm::ui::ChooseItemText(d, ids::kLevelBox[0], "Client");
        qm::ui::SetCheck(d, ids::kUseLevel[1], true);
        qm::ui::ChooseItemText(d, ids::kLevelBox[1], "Notes");
        qm::ui::ClickButton(d, ids::kDescending[1]);
        qm::ui::SetCheck(d, ids::kCaseInsensitive[1], true);
        qm::ui::SetCheck(d, ids::kUseLevel[2], true);
        qm::ui::ChooseItemText(d, ids::kLevelBox[2], "X");
        qm::ui::SetCheck(d, ids::kSortChevron, true);
        qm::ui::SetCheck(d, ids::kHeaderClickSort, false);
        qm::ui::ClickButton(d, IDOK);
    });
    doc.OnSort();
    EXPECT_EQ(doc.m_sortUsed, (std::array<BOOL, 3>{TRUE, TRUE, TRUE}));
    EXPECT_EQ(doc.m_sortKey, (std::array<WORD, 3>{kClientColumn, kNotesColumn, kMarkColumn}));
    EXPECT_EQ(doc.m_sortAscending, (std::array<BOOL, 3>{TRUE, FALSE, TRUE}));
    EXPECT_EQ(doc.m_sortNoCase, (std::array<BOOL, 3>{FALSE, TRUE, FALSE}));
    EXPECT_TRUE(doc.m_chevron);
    EXPECT_FALSE(doc.m_headerClickSort);
    EXPECT_TRUE(doc.IsModified());
    // The grid messages number the levels 1 to 3, while the document's arrays start at 0.
    for (int level = 1; level <= 3; ++level)
        EXPECT_EQ(view.Send(DTBM_GETSORTKEY, 0, level), doc.m_sortKey[static_cast<size_t>(level - 1)]);
    // Level 2 is index 1 of the arrays: Notes, descending and ignoring case.
    EXPECT_EQ(view.Send(DTBM_GETSORTASC, 0, 2), FALSE);
    EXPECT_EQ(view.Send(DTBM_GETSORTNOCASE, 0, 2), TRUE);
    // Same client for all: notes descending.
    EXPECT_EQ(view.CellText(0, kNotesColumn), "c");
    EXPECT_EQ(view.CellText(2, kNotesColumn), "a");
}

TEST_F(SortDlgTest, UncheckingTheFirstLevelClearsAndDisablesTheOthers)
{
    ASSERT_TRUE(doc.SetSortSettings(TRUE, TRUE, TRUE, FALSE, FALSE, FALSE, TRUE, TRUE, TRUE, kClientColumn,
                                    kNotesColumn, kMarkColumn));
    doc.ApplySortToGrid(view.GetDataTable());
    DialogScript script;
    script.Then([](QDialog& d) {
        EXPECT_TRUE(qm::ui::IsControlEnabled(d, ids::kLevelBox[2]));
        // Switching off level 1 must carry through to levels 2 and 3, which were in use when the
        // dialog opened.
        qm::ui::SetCheck(d, ids::kUseLevel[0], false);
        for (int level = 0; level < 3; ++level) {
            for (UINT id :
                 {ids::kLevelBox[level], ids::kAscending[level], ids::kDescending[level], ids::kCaseInsensitive[level]})
                EXPECT_FALSE(qm::ui::IsControlEnabled(d, id)) << id;
            EXPECT_FALSE(qm::ui::IsChecked(d, ids::kUseLevel[level])) << level;
        }
        // Level 1's own switch stays enabled, as it is the only way back to sorting.
        EXPECT_TRUE(qm::ui::IsControlEnabled(d, ids::kUseLevel[0]));
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, ids::kUseLevel[1]));
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, ids::kUseLevel[2]));
        // Switching level 1 on again enables level 2's switch but does not check it: the levels
        // cleared before are not brought back.
        qm::ui::SetCheck(d, ids::kUseLevel[0], true);
        EXPECT_TRUE(qm::ui::IsControlEnabled(d, ids::kUseLevel[1]));
        EXPECT_FALSE(qm::ui::IsChecked(d, ids::kUseLevel[1]));
        qm::ui::ClickButton(d, IDOK);
    });
    doc.OnSort();
    EXPECT_EQ(doc.m_sortUsed, (std::array<BOOL, 3>{TRUE, FALSE, FALSE}));
    // The column chosen for level 1 survives being switched off and on.
    EXPECT_EQ(doc.m_sortKey[0], kClientColumn);
}

TEST_F(SortDlgTest, AUsedLevelWithoutAColumnReturnsKeyZeroWhichTheCommandClears)
{
    SortChoice choice;
    choice.ascending = {TRUE, TRUE, TRUE};
    DialogScript script;
    script.Then([](QDialog& d) {
        qm::ui::SetCheck(d, ids::kUseLevel[0], true);
        qm::ui::ClickButton(d, IDOK);
    });
    // Calling RunSort directly shows the dialog's raw answer, before the command has dealt with
    // it.
    ASSERT_TRUE(qm::dialogs::RunSort(doc, *view.GetDataTable(), choice));
    EXPECT_TRUE(choice.used[0]);
    // Key 0 can stand for "no column" because column 0 is never in the list.
    EXPECT_EQ(choice.key[0], 0);

    // The first step was used up by the first dialog, so the second one needs a step of its own.
    script.Then([](QDialog& d) {
        qm::ui::SetCheck(d, ids::kUseLevel[0], true);
        qm::ui::ClickButton(d, IDOK);
    });
    doc.OnSort();
    // The command turns a used level with key 0 into an unused one, so the grid gets no sort key
    // for it.
    EXPECT_FALSE(doc.m_sortUsed[0]);
    EXPECT_EQ(view.Send(DTBM_GETSORTKEY, 0, 1), DT_NO_SORT_KEY);
}

TEST_F(SortDlgTest, WithoutAGridTheBoxesStayEmpty)
{
    // A dialog built on its own has no grid to take columns from; OK must still work and return
    // key 0.
    CSortDlg dlg;
    DialogScript script;
    script.Then([](QDialog& d) {
        EXPECT_TRUE(qm::ui::ItemsOf(d, ids::kLevelBox[0]).isEmpty());
        qm::ui::ClickButton(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_key1, 0);
}

} // namespace
} // namespace qm::test
