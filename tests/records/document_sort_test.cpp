// Sort settings, how they reach the grid, the nested suspension around bulk row updates, and the
// Sort command with its dialog scripted through the seam.
#include <algorithm>

#include "GridViewFixture.h"
#include "records/MarkSortDialogs.h"

namespace qm::test {
namespace {

class DocumentSortTest : public DocumentTest {
protected:
    DocumentSortTest()
    {
        acme = AddEntry(JOB_CLIENT, "Acme");
        zenith = AddEntry(JOB_CLIENT, "Zenith");
        const char* notes[] = {"d", "b", "a", "c"};
        const int client[] = {zenith, acme, zenith, acme};
        for (int i = 0; i < 4; ++i) {
            pos[i] = AddRecord(60);
            doc.GetRecordAt(pos[i])->SetNotes(notes[i]);
            doc.GetRecordAt(pos[i])->SetClientIndex(client[i]);
        }
        doc.AddView(&view);
        view.RefreshAllRows();
        doc.SetModifiedFlag(FALSE);
    }
    ~DocumentSortTest() override { qm::SetSortDialogRunner(nullptr); }

    // Client, then notes descending.
    void SortByClientThenNotes()
    {
        ASSERT_TRUE(doc.SetSortSettings(TRUE, FALSE, TRUE, TRUE, FALSE, FALSE, TRUE, TRUE, FALSE, kClientColumn,
                                        kNotesColumn, 0));
        doc.ApplySortToGrid(view.GetDataTable());
        doc.SetModifiedFlag(FALSE);
    }
    std::vector<POSITION> Expected(std::initializer_list<int> records)
    {
        std::vector<POSITION> order;
        for (int i : records)
            order.push_back(pos[i]);
        return order;
    }
    // The sort keys the grid was given (a key of 0xFFFD clears the level), in order.
    std::vector<std::pair<WPARAM, LPARAM>> SortKeysSent()
    {
        std::vector<std::pair<WPARAM, LPARAM>> keys;
        for (const auto& m : view.recorder.sent)
            if (m.message == DTBM_SETSORTKEY)
                keys.emplace_back(m.wParam, m.lParam);
        return keys;
    }

    GridLedgerlyView view;
    WaitCursorCounter cursor;
    int acme = 0, zenith = 0;
    POSITION pos[4];
};

TEST_F(DocumentSortTest, SetSortSettingsRejectsAUsedLevelWithAKeyOutsideTheGrid)
{
    EXPECT_FALSE(doc.SetSortSettings(FALSE, FALSE, FALSE, TRUE, TRUE, TRUE, TRUE, FALSE, FALSE, 23, 0, 0));
    EXPECT_FALSE(doc.SetSortSettings(FALSE, FALSE, FALSE, TRUE, TRUE, TRUE, FALSE, FALSE, TRUE, 1, 2, 0));
    EXPECT_EQ(doc.m_sortAscending, (std::array<BOOL, 3>{TRUE, TRUE, TRUE}));
    EXPECT_EQ(doc.m_sortNoCase, (std::array<BOOL, 3>{}));
    EXPECT_FALSE(doc.IsModified());

    // An unused level's key is stored as given.
    EXPECT_TRUE(doc.SetSortSettings(FALSE, TRUE, TRUE, TRUE, FALSE, FALSE, FALSE, TRUE, FALSE, 23, 22, 0));
    EXPECT_EQ(doc.m_sortKey, (std::array<WORD, 3>{23, 22, 0}));
    EXPECT_EQ(doc.m_sortUsed, (std::array<BOOL, 3>{FALSE, TRUE, FALSE}));
    EXPECT_EQ(doc.m_sortAscending, (std::array<BOOL, 3>{FALSE, TRUE, TRUE}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentSortTest, ApplyGivesTheGridTheOptionsAndTheEffectiveLevels)
{
    doc.m_headerClickSort = FALSE;
    doc.m_chevron = TRUE;
    SortByClientThenNotes();
    // The header row is redrawn last, so it shows the new sort.
    EXPECT_EQ(view.recorder.sent.back().message, DTBM_REDRAWROW);
    EXPECT_EQ(view.recorder.sent.back().lParam, DT_HEADER_ROW);
    EXPECT_FALSE(view.core.HeaderSortEnabled());
    EXPECT_TRUE(view.core.ShowsChevrons());
    // Acme: "c", "b"; Zenith: "d", "a".
    EXPECT_EQ(view.RowOrder(), Expected({3, 1, 0, 2}));
    EXPECT_EQ(view.Send(DTBM_GETSORTASC, 0, 2), 0);
    EXPECT_EQ(static_cast<WORD>(view.Send(DTBM_GETSORTKEY, 0, 3)), DT_NO_SORT_KEY);
    EXPECT_EQ(cursor.depth, 0);
}

TEST_F(DocumentSortTest, LevelsAboveAnIneffectiveLevelAreClearedInTheDocumentAndTheGrid)
{
    // Level 1 unused, levels 2 and 3 used: both are cleared.
    doc.SetSortSettings(TRUE, FALSE, TRUE, FALSE, TRUE, FALSE, FALSE, TRUE, TRUE, 3, kNotesColumn, kClientColumn);
    doc.ApplySortToGrid(view.GetDataTable());
    EXPECT_EQ(doc.m_sortUsed, (std::array<BOOL, 3>{}));
    EXPECT_EQ(doc.m_sortKey, (std::array<WORD, 3>{}));
    EXPECT_EQ(doc.m_sortAscending, (std::array<BOOL, 3>{TRUE, FALSE, TRUE})); // kept
    EXPECT_EQ(doc.m_sortNoCase, (std::array<BOOL, 3>{FALSE, TRUE, FALSE}));
    for (int level = 1; level <= 3; ++level)
        EXPECT_EQ(static_cast<WORD>(view.Send(DTBM_GETSORTKEY, 0, level)), DT_NO_SORT_KEY);
    EXPECT_EQ(view.RowOrder(), Expected({0, 1, 2, 3}));
}

TEST_F(DocumentSortTest, ALevelTheGridRejectsIsClearedWithTheLevelsAboveIt)
{
    // A grid with only four columns rejects key 20 for level 2; level 3 is then never tried.
    view.Send(DTBM_SETCOLCOUNT, 4, 0);
    doc.SetSortSettings(TRUE, TRUE, TRUE, FALSE, FALSE, FALSE, TRUE, TRUE, TRUE, kClientColumn, 20, kNotesColumn);
    view.recorder.sent.clear();
    doc.ApplySortToGrid(view.GetDataTable());
    EXPECT_EQ(doc.m_sortUsed, (std::array<BOOL, 3>{TRUE, FALSE, FALSE}));
    EXPECT_EQ(doc.m_sortKey, (std::array<WORD, 3>{kClientColumn, 0, 0}));
    EXPECT_EQ(SortKeysSent(), (std::vector<std::pair<WPARAM, LPARAM>>{
                                  {kClientColumn, 1}, {20, 2}, {DT_NO_SORT_KEY, 3}, {DT_NO_SORT_KEY, 2}}));
    EXPECT_EQ(view.recorder.Count(DTBM_SETSORTASC), 1); // the rejected level's other sends stop
}

TEST_F(DocumentSortTest, NestedSuspensionSortsTheGridOnceWithTheLevelsRestored)
{
    SortByClientThenNotes();
    view.RowOrder();
    const int fullSorts = view.core.FullSortCount();
    view.recorder.sent.clear();

    doc.SuspendSorting(TRUE);
    EXPECT_EQ(doc.m_sortUsed, (std::array<BOOL, 3>{}));
    EXPECT_EQ(doc.m_sortKey, (std::array<WORD, 3>{}));
    doc.SuspendSorting(TRUE); // inner: only counted
    EXPECT_EQ(doc.GetSortSuspendCount(), 2);
    // Rows written while suspended stay where they are.
    doc.GetRecordAt(pos[3])->SetNotes("z");
    doc.GetRecordAt(pos[3])->SetClientIndex(zenith);
    view.UpdateTableRow(doc.GetRecordAt(pos[3]), TRUE, pos[3], 0, FALSE);
    EXPECT_EQ(view.RowOrder(), Expected({3, 1, 0, 2}));
    doc.SuspendSorting(FALSE); // inner: only counted
    EXPECT_EQ(doc.m_sortUsed, (std::array<BOOL, 3>{}));
    EXPECT_EQ(view.RowOrder(), Expected({3, 1, 0, 2}));
    doc.SuspendSorting(FALSE);

    EXPECT_EQ(doc.GetSortSuspendCount(), 0);
    EXPECT_EQ(doc.m_sortUsed, (std::array<BOOL, 3>{TRUE, TRUE, FALSE}));
    EXPECT_EQ(doc.m_sortKey, (std::array<WORD, 3>{kClientColumn, kNotesColumn, 0}));
    EXPECT_EQ(doc.m_sortAscending, (std::array<BOOL, 3>{TRUE, FALSE, TRUE}));
    EXPECT_EQ(view.Send(DTBM_GETSORTKEY, 0, 1), kClientColumn);
    EXPECT_EQ(view.Send(DTBM_GETSORTKEY, 0, 2), kNotesColumn);
    // Acme: "b"; Zenith: "z", "d", "a".
    EXPECT_EQ(view.RowOrder(), Expected({1, 3, 0, 2}));
    // The levels were lifted once and given back once, and the grid needed no full sort again.
    EXPECT_EQ(SortKeysSent(), (std::vector<std::pair<WPARAM, LPARAM>>{{DT_NO_SORT_KEY, 3},
                                                                      {DT_NO_SORT_KEY, 2},
                                                                      {DT_NO_SORT_KEY, 1},
                                                                      {kClientColumn, 1},
                                                                      {kNotesColumn, 2},
                                                                      {DT_NO_SORT_KEY, 3}}));
    EXPECT_LE(view.core.FullSortCount(), fullSorts + 1);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentSortTest, SuspensionNeedsAGridAndAnUnmatchedResumeDoesNothing)
{
    SortByClientThenNotes();
    doc.SuspendSorting(FALSE);
    EXPECT_EQ(doc.GetSortSuspendCount(), 0);
    EXPECT_EQ(doc.m_sortUsed, (std::array<BOOL, 3>{TRUE, TRUE, FALSE}));

    view.hasGrid = false;
    doc.SuspendSorting(TRUE);
    EXPECT_EQ(doc.GetSortSuspendCount(), 0);
    EXPECT_EQ(doc.m_sortUsed, (std::array<BOOL, 3>{TRUE, TRUE, FALSE}));

    // A grid that goes during a suspension does not take the document's levels with it.
    view.hasGrid = true;
    doc.SuspendSorting(TRUE);
    view.hasGrid = false;
    doc.SuspendSorting(FALSE);
    EXPECT_EQ(doc.m_sortUsed, (std::array<BOOL, 3>{TRUE, TRUE, FALSE}));
    EXPECT_EQ(doc.m_sortKey, (std::array<WORD, 3>{kClientColumn, kNotesColumn, 0}));
}

TEST_F(DocumentSortTest, SortCommandTakesTheGridsLevelsRunsTheDialogAndAppliesItsResult)
{
    SortByClientThenNotes();
    // The user clicked a header: the grid now sorts by notes alone.
    view.Send(DTBM_SETSORTKEY, kNotesColumn, 1);
    view.Send(DTBM_SETSORTKEY, DT_NO_SORT_KEY, 2);
    SortChoice given;
    qm::SetSortDialogRunner([&](CLedgerlyDoc& d, CDataTable& grid, SortChoice& choice) {
        EXPECT_EQ(&d, &doc);
        EXPECT_EQ(&grid, &view.table);
        given = choice;
        choice.used = {TRUE, FALSE, FALSE};
        choice.key = {kNotesColumn, 0, 0};
        choice.ascending = {FALSE, TRUE, TRUE};
        choice.headerClickSort = FALSE;
        choice.chevron = TRUE;
        return TRUE;
    });
    doc.OnSort();
    EXPECT_EQ(given.used, (std::array<BOOL, 3>{TRUE, FALSE, FALSE}));
    EXPECT_EQ(given.key[0], kNotesColumn);
    EXPECT_TRUE(given.headerClickSort);
    EXPECT_FALSE(given.chevron);

    EXPECT_EQ(doc.m_sortKey[0], kNotesColumn);
    EXPECT_FALSE(doc.m_sortAscending[0]);
    EXPECT_FALSE(doc.m_headerClickSort);
    EXPECT_TRUE(doc.m_chevron);
    EXPECT_TRUE(view.core.ShowsChevrons());
    EXPECT_EQ(view.RowOrder(), Expected({0, 3, 1, 2}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentSortTest, SortCommandCancelledOrWithoutAGridChangesNothing)
{
    SortByClientThenNotes();
    int runs = 0;
    qm::SetSortDialogRunner([&](CLedgerlyDoc&, CDataTable&, SortChoice& choice) {
        ++runs;
        choice.used = {};
        return FALSE;
    });
    doc.OnSort();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(doc.m_sortUsed, (std::array<BOOL, 3>{TRUE, TRUE, FALSE}));
    view.hasGrid = false;
    doc.OnSort();
    EXPECT_EQ(runs, 1);
    // SaveGridSortToDoc ran once (it sets the modified flag); the cancelled dialog added nothing.
    EXPECT_EQ(doc.m_sortKey, (std::array<WORD, 3>{kClientColumn, kNotesColumn, 0}));
}

} // namespace
} // namespace qm::test
