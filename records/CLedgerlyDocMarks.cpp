// The mark commands: Mark All, Unmark All, Mark / Unmark of the selected rows, Select Marked and
// Mark Special. Rows are rewritten with sorting suspended, so that the grid sorts once at the end
// and the row numbers taken before the walk stay valid during it.
#include <unordered_map>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/WaitCursor.h"
#include "platform/datatable/CDataTable.h"
#include "records/CLedgerlyDoc.h"

namespace {

// Record position -> the first grid row that shows it. One pass over the rows, in place of a scan
// of the key column for every record (the rows stay put while sorting is suspended).
class RowIndex {
public:
    explicit RowIndex(ILedgerlyView& view)
    {
        const int count = view.GetRowCount();
        m_rows.reserve(count > 0 ? static_cast<size_t>(count) : 0);
        for (int row = 0; row < count; ++row)
            if (const POSITION pos = view.GetRowRecordPos(row))
                m_rows.emplace(pos.ToKey(), row);
    }
    int RowOf(POSITION pos) const
    {
        const auto it = m_rows.find(pos.ToKey());
        return it == m_rows.end() ? -1 : it->second;
    }

private:
    std::unordered_map<DWORD, int> m_rows;
};

void RefreshTotals(ILedgerlyView& view)
{
    view.UpdateTotalTime();
    view.UpdateTotalCharge();
    view.UpdateTotalExpense();
    view.UpdateBudgetDisplay();
}

// Gives each record, in list order, the mark that markFor answers for it and its grid row (-1 when
// it has none); the walk stops at a node without a record. A record whose mark changes has its row
// rewritten and makes the document modified; one whose lock is not obtained keeps its mark.
template <typename MarkFor>
void Remark(CLedgerlyDoc& doc, ILedgerlyView& view, MarkFor markFor)
{
    CWaitCursor wait;
    doc.SuspendSorting(TRUE);
    const RowIndex rows(view);
    for (POSITION pos = doc.m_records.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        auto* record = static_cast<CTimeRec*>(doc.m_records.GetNext(pos));
        if (!record)
            break;
        const int row = rows.RowOf(at);
        const int mark = markFor(*record, row);
        if (mark == record->m_mark || record->SetMark(mark) != CTimeRec::kDone)
            continue;
        if (row >= 0)
            view.UpdateTableRow(record, TRUE, at, row, FALSE);
        doc.SetModifiedFlag(TRUE);
    }
    doc.SuspendSorting(FALSE);
    RefreshTotals(view);
}

} // namespace

CDataTable* CLedgerlyDoc::GetViewGrid() const
{
    ILedgerlyView* view = GetLedgerlyView();
    return view ? view->GetDataTable() : nullptr;
}

void CLedgerlyDoc::SetAllMarks(int mark)
{
    ILedgerlyView* view = GetLedgerlyView();
    if (!view)
        return;
    // Records without a grid row, and records already (un)marked, are left alone.
    Remark(*this, *view, [mark](const CTimeRec& record, int row) {
        return row < 0 || (record.m_mark != 0) == (mark != 0) ? record.m_mark : mark;
    });
}

void CLedgerlyDoc::OnMarkAll() { SetAllMarks(1); }

void CLedgerlyDoc::OnUnmarkAll() { SetAllMarks(0); }

void CLedgerlyDoc::OnMarkUnmark()
{
    ILedgerlyView* view = GetLedgerlyView();
    CDataTable* grid = view ? view->GetDataTable() : nullptr;
    if (!grid)
        return;
    const LONG count = grid->SendTableMessage(DTBM_GETSELCOUNT, 0, 0);
    if (count <= 0)
        return;
    std::vector<LONG> selected(static_cast<size_t>(count), -1);
    if (grid->SendTableMessage(DTBM_GETSELROWS, 0, reinterpret_cast<LPARAM>(selected.data())) != 0)
        return;
    CWaitCursor wait;
    SuspendSorting(TRUE);
    bool changed = false;
    for (const LONG row : selected) {
        const POSITION pos = view->GetRowRecordPos(row);
        CTimeRec* record = GetRecordAt(pos);
        if (!record)
            continue;
        if (record->SetMark(record->m_mark ? 0 : 1) == CTimeRec::kDone) {
            view->UpdateTableRow(record, TRUE, pos, row, FALSE);
            changed = true;
        }
    }
    SuspendSorting(FALSE);
    // A record whose lock was not obtained kept its mark: nothing to save for it.
    if (changed)
        SetModifiedFlag(TRUE);
    RefreshTotals(*view);
}

void CLedgerlyDoc::OnUpdateMarkUnmark(CCmdUI* ui)
{
    ILedgerlyView* view = GetLedgerlyView();
    CDataTable* grid = view ? view->GetDataTable() : nullptr;
    ui->Enable(grid && grid->SendTableMessage(DTBM_GETSELCOUNT, 0, 0) > 0);
}

void CLedgerlyDoc::OnSelectMarked()
{
    ILedgerlyView* view = GetLedgerlyView();
    CDataTable* grid = view ? view->GetDataTable() : nullptr;
    if (!grid)
        return;
    CWaitCursor wait;
    const RowIndex rows(*view);
    for (POSITION pos = m_records.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        const auto* record = static_cast<const CTimeRec*>(m_records.GetNext(pos));
        if (!record)
            break;
        const int row = rows.RowOf(at);
        if (row >= 0)
            grid->SendTableMessage(DTBM_SELECTROW, record->m_mark ? 1 : 0, row);
    }
}

BOOL CLedgerlyDoc::MatchesMarkSpecial(const CTimeRec& record, const MarkSpecialChoice& choice)
{
    for (size_t list = 0; list < JOB_LIST_COUNT; ++list)
        if (!choice.any[list] && record.m_jobIndex[list] != choice.slot[list])
            return FALSE;
    if (!choice.anyStartDate && !(choice.startBegin <= record.m_start && record.m_start <= choice.startEnd))
        return FALSE;
    if (!choice.anyStopDate && !(choice.stopBegin <= record.m_stop && record.m_stop <= choice.stopEnd))
        return FALSE;
    return TRUE;
}

void CLedgerlyDoc::OnMarkSpecial()
{
    ILedgerlyView* view = GetLedgerlyView();
    if (!view)
        return;
    MarkSpecialChoice choice;
    {
        // The dialog works on copies; they go when the command ends.
        CJobLists copies;
        copies.CopyAllJobLists(*this);
        if (!qm::RunMarkSpecialDialog(*this, copies, CTime(qm::CurrentUnixTime()), choice))
            return;
    }
    Remark(*this, *view, [&choice](const CTimeRec& record, int) {
        if (MatchesMarkSpecial(record, choice))
            return 1;
        return choice.unmarkOthers ? 0 : static_cast<int>(record.m_mark);
    });
}
