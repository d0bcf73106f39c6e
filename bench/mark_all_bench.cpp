// Mark All and Select Marked over a 100,000-record document shown in the grid core: every row is
// rewritten with sorting suspended, and the grid sorts again once at the end.
#include <benchmark/benchmark.h>

#include "platform/base/Clock.h"
#include "platform/datatable/CDataTable.h"
#include "platform/datatable/DataTableCore.h"
#include "platform/docview/CView.h"
#include "records/CLedgerlyDoc.h"

namespace {

// Times marking, unmarking and selecting marked records while the document is attached to a bare
// grid core. GridView stands between them: the document calls it as its view, and it turns row
// requests into table messages, with the record's list position stored as a number in the key
// column. ShownDocument builds the records, attaches the view, adds the rows and then applies the
// notes sort, in that order. The benchmarks share this one object, so the marks left by one run
// are what the next run meets.
constexpr int kRecords = 100000;
constexpr int kNotesColumn = 1;
constexpr int kMarkColumn = 2;

// A view that owns a grid core: one row per record, the key column holding its position.
class GridView : public CView, public ILedgerlyView {
public:
    GridView() : table(&core)
    {
        Send(DTBM_SETCOLCOUNT, 3, 0);
        Send(DTBM_SETCOLTYPE, 0, DT_TYPE_KEY);
        Send(DTBM_SETCOLTYPE, kNotesColumn, DT_TYPE_TEXT);
        Send(DTBM_SETCOLTYPE, kMarkColumn, DT_TYPE_TEXT);
    }
    LONG Send(UINT message, WPARAM wParam, LPARAM lParam) { return table.SendTableMessage(message, wParam, lParam); }
    CLedgerlyDoc& Doc() const { return *static_cast<CLedgerlyDoc*>(GetDocument()); }

    int GetRowCount() override { return Send(DTBM_GETROWCOUNT, 0, 0); }
    POSITION GetRowRecordPos(int row) override
    {
        // A cell is made current before it is read, so this lookup moves the grid's current cell.
        // A nonzero answer to either message counts as failure and yields an empty position.
        LONG key = 0;
        if (Send(DTBM_SETCURCELL, 0, row) != 0 || Send(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(&key)) != 0)
            return POSITION();
        return POSITION::FromKey(static_cast<DWORD>(key));
    }
    int FindRecordRow(POSITION pos) override
    {
        // Sorting can put a record on any row, so the rows are searched by key from the top. The
        // cost grows with the row count, and the search leaves the current cell moved.
        for (int row = 0; row < GetRowCount(); ++row)
            if (GetRowRecordPos(row) == pos)
                return row;
        return -1;
    }
    BOOL UpdateTableRow(CTimeRec* record, BOOL rewrite, POSITION pos, int row, BOOL) override
    {
        // Without rewrite the incoming row number is ignored and a new row is added and filled;
        // with it, just the mark cell of the given row is written.
        if (!rewrite) {
            Send(DTBM_SETCURCELL, 0, DT_NO_WINDOW);
            row = Send(DTBM_ADDROW, 0, 0);
            LONG key = static_cast<LONG>(pos.ToKey());
            Send(DTBM_SETCURCELL, 0, row);
            Send(DTBM_SETCELLVALUE, 0, reinterpret_cast<LPARAM>(&key));
            Send(DTBM_SETCURCELL, kNotesColumn, row);
            Send(DTBM_SETCELLVALUE, 0, reinterpret_cast<LPARAM>(record->m_notes.GetString()));
            // A sorted grid may have moved the row once its cells were written, so the index is
            // asked for again before the mark goes in.
            row = Send(DTBM_GETCURROW, 0, 0);
        }
        Send(DTBM_SETCURCELL, kMarkColumn, row);
        Send(DTBM_SETCELLVALUE, 0, reinterpret_cast<LPARAM>(record->m_mark ? "X" : " "));
        return TRUE;
    }
    BOOL RefreshAllRows() override { return TRUE; }
    void UpdateDropDownLists() override {}
    void HighlightActiveRow() override {}
    void SelectRecordByID(const CTimeRec*, BOOL) override {}
    void SelectNone() override {}
    void SetColumnHidden(int, BOOL) override {}
    void SetColumnDataAlign(int, UINT) override {}
    void SetColumnHeaderAlign(int, UINT) override {}
    void SetColumnTitle(int, const CString&) override {}
    void SetColumnEditable(BOOL, int) override {}
    void UpdateTotalTime() override {}
    void UpdateTotalCharge() override {}
    void UpdateTotalExpense() override {}
    void UpdateTotalsLabels(int) override {}
    void UpdateBudgetDisplay() override {}
    void SetBudgetCaptions(const CString&, const CString&) override {}
    void ShowBudgetArea(BOOL) override {}
    void UpdateTitles() override {}
    void UpdateFormFields() override {}
    CDataTable* GetDataTable() override { return &table; }
    void SaveGridSortToDoc() override {}
    BOOL GetFramePlacement(WINDOWPLACEMENT&, BOOL&, RECT&) override { return FALSE; }

    // The core is declared before the table, so it exists when the constructor sends its first
    // messages and outlives the table at destruction.
    qm::datatable::CDataTableCore core;
    CDataTable table;
};

class ShownDocument {
public:
    ShownDocument()
    {
        qm::SetClockForTesting([] { return std::int64_t(1709560800); });
        doc.m_bAutoDelete = FALSE;
        doc.OnNewDocument();
        for (int i = 0; i < kRecords; ++i) {
            POSITION pos;
            CTimeRec* r = doc.AddNewRecord(pos);
            // 7919 shares no factor with 100,000, so the remainders hit each number from 0 to
            // 99999 once, in scattered order: records 1, 2 and 13 get 07919, 15838 and 02947. Zero
            // padding makes text order match number order, and the largest product, 791,892,081,
            // fits an int.
            r->m_notes.Format("note %05d", (i * 7919) % kRecords);
        }
        qm::SetClockForTesting({});
        doc.AddView(&view);
        for (POSITION pos = doc.GetFirstRecordPosition(); pos;) {
            // GetNext moves pos on to the following record, so this record's own position is kept
            // first for the row's key.
            const POSITION at = pos;
            view.UpdateTableRow(static_cast<CTimeRec*>(doc.GetRecords().GetNext(pos)), FALSE, at, -1, FALSE);
        }
        // Sorted by the notes column, as a user might keep it.
        doc.SetSortSettings(TRUE, TRUE, TRUE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, kNotesColumn, 0, 0);
        doc.ApplySortToGrid(view.GetDataTable());
        view.GetRowCount();
    }
    // The view leaves the document's list while both still exist; the members are then destroyed
    // in reverse order, view first.
    ~ShownDocument() { doc.RemoveView(&view); }

    CLedgerlyDoc doc;
    GridView view;
};

ShownDocument& Document()
{
    static ShownDocument shown;
    return shown;
}

// Each iteration marks every record and then unmarks every record.
void BM_MarkAllUnmarkAll(benchmark::State& state)
{
    ShownDocument& shown = Document();
    for (auto _ : state) {
        shown.doc.OnMarkAll();
        shown.doc.OnUnmarkAll();
        benchmark::DoNotOptimize(shown.view.GetRowCount());
    }
    state.SetItemsProcessed(state.iterations() * 2 * kRecords);
}
BENCHMARK(BM_MarkAllUnmarkAll)->Unit(benchmark::kMillisecond);

void BM_SelectMarked(benchmark::State& state)
{
    ShownDocument& shown = Document();
    for (auto _ : state)
        shown.doc.OnSelectMarked();
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SelectMarked)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
