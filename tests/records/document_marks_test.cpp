// The mark commands on a document shown in a real grid core: Mark All, Unmark All, Mark / Unmark
// of the selection, Select Marked and Mark Special (its dialog scripted through the seam).
#include "GridViewFixture.h"
#include "records/MarkSortDialogs.h"
#include "resources/ids/commands.h"
#include "support/LockHolder.h"

namespace qm::test {
namespace {

class DocumentMarksTest : public DocumentTest {
protected:
    DocumentMarksTest()
    {
        acme = AddEntry(JOB_CLIENT, "Acme");
        zenith = AddEntry(JOB_CLIENT, "Zenith");
        for (int i = 0; i < 6; ++i) {
            pos[i] = AddRecord(600 * (i + 1), -1.0f, i % 2); // records 1, 3, 5 marked
            CTimeRec& r = *doc.GetRecordAt(pos[i]);
            r.m_start = At(8 + i, 0);
            r.m_stop = r.m_start + r.m_elapsed;
            r.SetNotes(CString(std::string(1, static_cast<char>('f' - i)))); // "f", "e", ... "a"
            r.SetClientIndex(i < 3 ? acme : zenith);
        }
        doc.AddView(&view);
        view.RefreshAllRows();
        doc.SetModifiedFlag(FALSE);
    }
    ~DocumentMarksTest() override { qm::SetMarkSpecialDialogRunner(nullptr); }

    std::vector<int> Marks()
    {
        std::vector<int> marks;
        for (POSITION p : pos)
            marks.push_back(doc.GetRecordAt(p)->m_mark);
        return marks;
    }
    // The mark cells of the grid, in the order of the records.
    std::vector<std::string> MarkCells()
    {
        std::vector<std::string> cells;
        for (POSITION p : pos)
            cells.push_back(view.CellText(view.FindRecordRow(p), kMarkColumn));
        return cells;
    }
    void SortByNotes()
    {
        doc.SetSortSettings(TRUE, TRUE, TRUE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, kNotesColumn, 0, 0);
        doc.ApplySortToGrid(view.GetDataTable());
        doc.SetModifiedFlag(FALSE);
    }
    // A scripted Mark Special that returns choice on OK (or cancels).
    void ScriptMarkSpecial(const MarkSpecialChoice& choice, BOOL ok = TRUE)
    {
        qm::SetMarkSpecialDialogRunner(
            [choice, ok, this](CLedgerlyDoc& d, const CJobLists& copies, CTime today, MarkSpecialChoice& out) {
                EXPECT_EQ(&d, &doc);
                EXPECT_NE(&copies.m_jobLists[JOB_CLIENT], &doc.m_jobLists[JOB_CLIENT]);
                EXPECT_EQ(copies.FindJobByName("Zenith", JOB_CLIENT), zenith);
                EXPECT_EQ(today.GetTime(), clock.Now());
                ++dialogRuns;
                out = choice;
                return ok;
            });
    }
    static MarkSpecialChoice AnyRecord()
    {
        MarkSpecialChoice choice;
        choice.any.fill(TRUE);
        choice.anyStartDate = TRUE;
        choice.anyStopDate = TRUE;
        return choice;
    }

    GridLedgerlyView view;
    WaitCursorCounter cursor;
    int acme = 0, zenith = 0, dialogRuns = 0;
    POSITION pos[6];
};

TEST_F(DocumentMarksTest, MarkAllAndUnmarkAllRewriteOnlyTheRowsThatChange)
{
    SortByNotes();
    doc.OnMarkAll();
    EXPECT_EQ(Marks(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(MarkCells(), (std::vector<std::string>(6, "X")));
    EXPECT_EQ(view.rewrites, 3);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.calls, (std::vector<std::string>{"UpdateTotalTime", "UpdateTotalCharge", "UpdateTotalExpense",
                                                    "UpdateBudgetDisplay"}));
    EXPECT_EQ(cursor.shown > 0, true);
    EXPECT_EQ(cursor.depth, 0);

    // Nothing left to mark: the document stays unmodified.
    doc.SetModifiedFlag(FALSE);
    doc.OnMarkAll();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(view.rewrites, 3);

    doc.OnUnmarkAll();
    EXPECT_EQ(Marks(), (std::vector<int>(6, 0)));
    EXPECT_EQ(MarkCells(), (std::vector<std::string>(6, " ")));
    EXPECT_TRUE(doc.IsModified());
    // The sort level is in force again, in the document and the grid.
    EXPECT_TRUE(doc.m_sortUsed[0]);
    EXPECT_EQ(doc.m_sortKey[0], kNotesColumn);
    EXPECT_EQ(view.Send(DTBM_GETSORTKEY, 0, 1), kNotesColumn);
    EXPECT_EQ(view.RowOrder(), (std::vector<POSITION>{pos[5], pos[4], pos[3], pos[2], pos[1], pos[0]}));
}

TEST_F(DocumentMarksTest, BothSortLevelsAreInForceAgainAfterMarkAll)
{
    doc.SetSortSettings(TRUE, TRUE, TRUE, FALSE, FALSE, FALSE, TRUE, TRUE, FALSE, kClientColumn, kNotesColumn, 0);
    doc.ApplySortToGrid(view.GetDataTable());
    doc.OnMarkAll();
    EXPECT_EQ(doc.m_sortUsed, (std::array<BOOL, 3>{TRUE, TRUE, FALSE}));
    EXPECT_EQ(doc.m_sortKey, (std::array<WORD, 3>{kClientColumn, kNotesColumn, 0}));
    EXPECT_EQ(view.Send(DTBM_GETSORTKEY, 0, 1), kClientColumn);
    EXPECT_EQ(view.Send(DTBM_GETSORTKEY, 0, 2), kNotesColumn);
    // Acme: "d", "e", "f"; Zenith: "a", "b", "c".
    EXPECT_EQ(view.RowOrder(), (std::vector<POSITION>{pos[2], pos[1], pos[0], pos[5], pos[4], pos[3]}));
    EXPECT_EQ(doc.GetSortSuspendCount(), 0);
}

TEST_F(DocumentMarksTest, RecordsWithoutARowAreLeftAlone)
{
    POSITION unshown = AddRecord(60, -1.0f, 0);
    doc.OnMarkAll();
    EXPECT_EQ(doc.GetRecordAt(unshown)->m_mark, 0);
    EXPECT_EQ(Marks(), (std::vector<int>(6, 1)));
}

TEST_F(DocumentMarksTest, MarkUnmarkTogglesTheSelectedRows)
{
    SortByNotes(); // row r shows record 5 - r
    // Rows 2 and 5: record 3 (marked) and record 0 (not marked).
    view.SelectRows({2, 5});
    doc.OnMarkUnmark();
    EXPECT_EQ(Marks(), (std::vector<int>{1, 1, 0, 0, 0, 1}));
    EXPECT_EQ(view.CellText(2, kMarkColumn), " ");
    EXPECT_EQ(view.CellText(5, kMarkColumn), "X");
    EXPECT_EQ(view.SelectedRows(), (std::vector<int>{2, 5}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.RowOrder(), (std::vector<POSITION>{pos[5], pos[4], pos[3], pos[2], pos[1], pos[0]}));
}

TEST_F(DocumentMarksTest, MarkUnmarkWithoutASelectionChangesNothing)
{
    doc.OnMarkUnmark();
    EXPECT_EQ(Marks(), (std::vector<int>{0, 1, 0, 1, 0, 1}));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(view.recorder.Count(DTBM_GETSELROWS), 0);
}

// Mark / Unmark is offered only while a row is selected; a record whose lock is not obtained
// keeps its mark and leaves the document as it was.
TEST_F(DocumentMarksTest, MarkUnmarkIsEnabledOnlyWithASelectionAndALockedRecordChangesNothing)
{
    CCmdUI none(qm::cmd::kMarkUnmark);
    doc.OnCmdMsg(qm::cmd::kMarkUnmark, &none);
    EXPECT_EQ(none.m_enabled, false);
    SortByNotes(); // row r shows record 5 - r
    view.SelectRows({5});
    CCmdUI one(qm::cmd::kMarkUnmark);
    doc.OnCmdMsg(qm::cmd::kMarkUnmark, &one);
    EXPECT_EQ(one.m_enabled, true);

    CMutex::SetWaitCapForTesting(20);
    {
        LockHolder busy(doc.GetRecordAt(pos[0])->m_mutex);
        doc.OnMarkUnmark();
    }
    CMutex::SetWaitCapForTesting(0);
    EXPECT_EQ(Marks(), (std::vector<int>{0, 1, 0, 1, 0, 1}));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentMarksTest, SelectMarkedSelectsExactlyTheMarkedRows)
{
    SortByNotes();
    view.SelectRows({0, 1, 2});
    doc.OnSelectMarked();
    // Marked records 1, 3, 5 sit in rows 4, 2, 0.
    EXPECT_EQ(view.SelectedRows(), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(Marks(), (std::vector<int>{0, 1, 0, 1, 0, 1}));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentMarksTest, CommandsWithoutAViewOrGridDoNothing)
{
    view.hasGrid = false;
    view.SelectRows({0});
    doc.OnMarkUnmark();
    doc.OnSelectMarked();
    EXPECT_EQ(Marks(), (std::vector<int>{0, 1, 0, 1, 0, 1}));
    doc.RemoveView(&view);
    doc.OnMarkAll();
    ScriptMarkSpecial(AnyRecord());
    doc.OnMarkSpecial();
    EXPECT_EQ(dialogRuns, 0);
    EXPECT_EQ(Marks(), (std::vector<int>{0, 1, 0, 1, 0, 1}));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentMarksTest, MarkSpecialMarksByJobAndDateRanges)
{
    // Zenith records starting 11:00 to 12:00, both ends included: records 3 and 4.
    MarkSpecialChoice choice = AnyRecord();
    choice.any[JOB_CLIENT] = FALSE;
    choice.slot[JOB_CLIENT] = zenith;
    choice.anyStartDate = FALSE;
    choice.startBegin = At(11, 0);
    choice.startEnd = At(12, 0);
    ScriptMarkSpecial(choice);
    doc.OnMarkSpecial();
    EXPECT_EQ(dialogRuns, 1);
    EXPECT_EQ(Marks(), (std::vector<int>{0, 1, 0, 1, 1, 1}));
    EXPECT_EQ(MarkCells(), (std::vector<std::string>{" ", "X", " ", "X", "X", "X"}));
    EXPECT_EQ(view.rewrites, 1);
    EXPECT_TRUE(doc.IsModified());

    // Unmark others: only the matching records stay marked.
    choice.unmarkOthers = TRUE;
    ScriptMarkSpecial(choice);
    doc.OnMarkSpecial();
    EXPECT_EQ(Marks(), (std::vector<int>{0, 0, 0, 1, 1, 0}));

    // The stop range works the same way: records stopping by 9:20 (records 0 and 1).
    choice = AnyRecord();
    choice.anyStopDate = FALSE;
    choice.stopBegin = At(0, 0);
    choice.stopEnd = At(9, 20); // record 1 stops exactly then
    choice.unmarkOthers = TRUE;
    ScriptMarkSpecial(choice);
    doc.OnMarkSpecial();
    EXPECT_EQ(Marks(), (std::vector<int>{1, 1, 0, 0, 0, 0}));
}

TEST_F(DocumentMarksTest, MarkSpecialEdgeRanges)
{
    // Every Any box on with Unmark others: every record is marked.
    MarkSpecialChoice choice = AnyRecord();
    choice.unmarkOthers = TRUE;
    ScriptMarkSpecial(choice);
    doc.OnMarkSpecial();
    EXPECT_EQ(Marks(), (std::vector<int>(6, 1)));

    // A start range whose begin lies after its end matches nothing: all unmarked.
    choice.anyStartDate = FALSE;
    choice.startBegin = At(12, 0);
    choice.startEnd = At(11, 0);
    ScriptMarkSpecial(choice);
    doc.OnMarkSpecial();
    EXPECT_EQ(Marks(), (std::vector<int>(6, 0)));
}

TEST_F(DocumentMarksTest, MarkSpecialCancelledChangesNothing)
{
    ScriptMarkSpecial(AnyRecord(), FALSE);
    doc.OnMarkSpecial();
    EXPECT_EQ(dialogRuns, 1);
    EXPECT_EQ(Marks(), (std::vector<int>{0, 1, 0, 1, 0, 1}));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(view.calls.empty());
    // No dialog at all counts as cancelled.
    qm::SetMarkSpecialDialogRunner(nullptr);
    doc.OnMarkSpecial();
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentMarksTest, TheTimeMenuCommandsReachTheirHandlers)
{
    EXPECT_TRUE(doc.OnCmdMsg(32801, nullptr)); // Mark All
    EXPECT_EQ(Marks(), (std::vector<int>(6, 1)));
    EXPECT_TRUE(doc.OnCmdMsg(32802, nullptr)); // Unmark All
    EXPECT_EQ(Marks(), (std::vector<int>(6, 0)));
    view.SelectRows({1});
    EXPECT_TRUE(doc.OnCmdMsg(32800, nullptr)); // Mark / Unmark
    EXPECT_EQ(Marks(), (std::vector<int>{0, 1, 0, 0, 0, 0}));
    view.SelectRows({0, 2});
    EXPECT_TRUE(doc.OnCmdMsg(32803, nullptr)); // Select Marked
    EXPECT_EQ(view.SelectedRows(), (std::vector<int>{1}));
    ScriptMarkSpecial(AnyRecord());
    EXPECT_TRUE(doc.OnCmdMsg(32804, nullptr)); // Mark Special
    EXPECT_EQ(dialogRuns, 1);
    EXPECT_EQ(Marks(), (std::vector<int>(6, 1)));
    int sortRuns = 0;
    qm::SetSortDialogRunner([&](CLedgerlyDoc&, CDataTable&, SortChoice&) { return ++sortRuns, FALSE; });
    EXPECT_TRUE(doc.OnCmdMsg(32805, nullptr)); // Sort
    EXPECT_EQ(sortRuns, 1);
    qm::SetSortDialogRunner(nullptr);
}

} // namespace
} // namespace qm::test
