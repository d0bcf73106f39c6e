// CFormDlg: the row commands. Delete with its confirmation and the undelete buffer, Undelete,
// Cut, Copy and Paste through the application's record clipboard and the system clipboard, Add
// Row, Select All and Select None, and Compact.
//
// Rows are found by their records: a row number is only trusted until something may have moved
// the rows (stopping the running record re-sorts the grid when it sorts by stop or elapsed time).
#include <algorithm>

#include "app/CChildFrame.h"
#include "app/CFormDlg.h"
#include "app/CQuillmarkApp.h"
#include "platform/base/CCmdUI.h"
#include "platform/base/MessageBox.h"
#include "platform/base/WaitCursor.h"
#include "platform/ui/ClipboardText.h"
#include "records/CLedgerlyDoc.h"
#include "records/JobEntryMapper.h"
#include "records/RecordIdSet.h"
#include "resources/ids/timetable.h"

namespace {

constexpr UINT kCompactPlaceholder = 196;

} // namespace

bool CFormDlg::IsCellEditOpen() const
{
    return m_grid && m_grid->SendTableMessage(DTBM_EDITCELL, DT_EDIT_QUERY, 0) > 0;
}

std::vector<std::pair<int, POSITION>> CFormDlg::SelectedRecordRows()
{
    std::vector<std::pair<int, POSITION>> selected;
    CLedgerlyDoc* document = GetTimeDocument();
    if (!m_grid || !document)
        return selected;
    const LONG count = m_grid->SendTableMessage(DTBM_GETSELCOUNT, 0, 0);
    if (count <= 0)
        return selected;
    std::vector<LONG> rows(static_cast<size_t>(count));
    if (m_grid->SendTableMessage(DTBM_GETSELROWS, 0, reinterpret_cast<LPARAM>(rows.data())) != 0)
        return selected;
    selected.reserve(rows.size());
    for (const LONG row : rows) {
        const POSITION pos = GetRowRecordPos(row);
        if (document->GetRecordAt(pos))
            selected.emplace_back(row, pos);
    }
    return selected;
}

// ---- Delete and Undelete ----

void CFormDlg::OnDeleteRows()
{
    if (!m_grid)
        return;
    if (m_grid->GetSafeHwnd() && GetSelectedRowCount() == 0) {
        AfxMessageBox(qm::ids::kSelectRowsToDelete, MB_OK);
        return;
    }
    CQuillmarkApp* app = QuillmarkApp();
    if (app && app->m_deleteConfirm && AfxMessageBox(qm::ids::kConfirmDeleteRows, MB_OKCANCEL) != IDOK)
        return;
    SaveRowsForUndelete();
    DeleteSelectedRows();
}

void CFormDlg::SaveRowsForUndelete()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!m_grid || !m_grid->GetSafeHwnd() || !document || IsCellEditOpen())
        return;
    const std::vector<std::pair<int, POSITION>> selected = SelectedRecordRows();
    if (selected.empty())
        return;
    // Each Delete replaces what the last one saved; without room Delete still deletes.
    if (!m_undelete.Alloc(static_cast<UINT>(selected.size())))
        return;
    CWaitCursor wait;
    m_undelete.SetLists(*document);
    UINT slot = 0;
    for (const auto& [row, pos] : selected) {
        CTimeRec copy;
        document->GetRecordCopy(copy, pos);
        // The running record comes back stopped at the moment of its deletion.
        if (document->IsActiveRecord(pos))
            copy.Stop();
        if (!m_undelete.SetRecord(slot++, copy))
            break;
    }
}

void CFormDlg::DeleteSelectedRows()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!m_grid || !m_grid->GetSafeHwnd() || IsCellEditOpen() || !document)
        return;
    std::vector<std::pair<int, POSITION>> selected = SelectedRecordRows();
    if (selected.empty())
        return;
    CDataTable& grid = *m_grid;
    // The running record is stopped first, as the Stop command does (timer, light, row font).
    // Its row is rewritten then, and under sort levels on stop or elapsed time the rows move:
    // every row is found again by its record below.
    const POSITION active = document->GetActivePos();
    if (!document->IsTimerStopped() && active &&
        std::any_of(selected.begin(), selected.end(), [active](const auto& entry) { return entry.second == active; }))
        StartStop();
    // From the last row up: deleting a row moves only the rows after it.
    std::sort(selected.begin(), selected.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [listed, pos] : selected) {
        int row = listed;
        if (GetRowRecordPos(row) != pos)
            row = FindRecordRow(pos);
        // A record whose row is gone is left alone: a row is never deleted for another record.
        if (row < 0 || !document->GetRecordAt(pos))
            continue;
        if (grid.SendTableMessage(DTBM_SETCURCELL, 0, row) != 0 || grid.SendTableMessage(DTBM_DELETEROW, 0, 0) != 0)
            continue;
        document->DeleteRecord(pos);
        document->SetModifiedFlag(TRUE);
    }
    m_rowHint = -1;
    UpdateStateDisplay();
    UpdateTotalTime();
    UpdateTotalCharge();
    UpdateTotalExpense();
    UpdateBudgetDisplay();
}

void CFormDlg::OnUndelete()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!m_grid || !document || !m_grid->GetSafeHwnd() || IsCellEditOpen())
        return;
    PlaceSavedRecords(
        m_undelete.GetCount(),
        [this](UINT i) {
            const CTimeRec* held = m_undelete.GetRecord(i);
            return held ? std::make_unique<CTimeRec>(*held) : std::unique_ptr<CTimeRec>();
        },
        m_undelete.Lists());
    // Only the last Delete can be undone, and only once.
    m_undelete.Clear();
}

void CFormDlg::OnUpdateUndelete(CCmdUI* ui) { ui->Enable(m_undelete.GetCount() != 0); }

// ---- Cut, Copy and Paste ----

void CFormDlg::CutRows()
{
    // Rows whose records did not all reach the clipboard stay: a Cut never loses a record.
    if (CopyRowsToClipboard())
        DeleteSelectedRows();
}

BOOL CFormDlg::CopyRowsToClipboard()
{
    CQuillmarkApp* app = QuillmarkApp();
    CLedgerlyDoc* document = GetTimeDocument();
    if (!m_grid || !m_grid->GetSafeHwnd() || IsCellEditOpen() || !app || !document)
        return FALSE;
    const std::vector<std::pair<int, POSITION>> selected = SelectedRecordRows();
    if (selected.empty())
        return FALSE;
    if (!app->AllocClipboard(static_cast<UINT>(selected.size())))
        return FALSE;
    CWaitCursor wait;
    app->SetClipboardLists(*document);
    CString text;
    CString line;
    UINT slot = 0;
    bool stored = true;
    for (const auto& [row, pos] : selected) {
        CTimeRec copy;
        document->GetRecordCopy(copy, pos);
        // The clipboard gets the running record as it stands now; the record itself runs on.
        if (document->IsActiveRecord(pos))
            copy.Stop();
        document->BuildExportLine(line, copy, TRUE, FALSE);
        text += line;
        if (!app->SetClipboardRecord(slot++, copy)) {
            stored = false;
            break;
        }
    }
    const bool onClipboard = qm::SetClipboardText(text);
    return stored && onClipboard ? TRUE : FALSE;
}

void CFormDlg::PasteRows()
{
    CQuillmarkApp* app = QuillmarkApp();
    if (!m_grid || !GetTimeDocument() || !m_grid->GetSafeHwnd() || IsCellEditOpen() || !app)
        return;
    // The record clipboard only: the system clipboard's text is for other programs. It stays as
    // it is, so the same records can be pasted again.
    PlaceSavedRecords(
        app->GetClipboardCount(), [app](UINT i) { return app->GetClipboardRecord(i); }, app->GetClipboardLists());
}

void CFormDlg::PlaceSavedRecords(UINT count, const std::function<std::unique_ptr<CTimeRec>(UINT)>& slot,
                                 const SavedRecords::JobListCopies& lists)
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document || !m_grid)
        return;
    CWaitCursor wait;
    // With exactly one row selected the records go before its record in the document's list
    // (the grid's sort decides where they show); otherwise at the end.
    POSITION before;
    if (m_grid->SendTableMessage(DTBM_GETSELCOUNT, 0, 0) == 1) {
        const LONG row = m_grid->SendTableMessage(DTBM_GETFIRSTSEL, 0, 0);
        if (!IsNoRow(row))
            before = GetRowRecordPos(row);
        if (!document->GetRecordAt(before))
            before = POSITION();
    }
    JobEntryMapper mapper(*document, lists);
    RecordIdSet ids(document->GetRecords());
    document->SuspendSorting(TRUE);
    WithBulkRows([&] {
        for (UINT i = 0; i < count; ++i) {
            try {
                std::unique_ptr<CTimeRec> copy = slot(i);
                // A record whose job entry cannot be named in this document is skipped.
                if (!copy || !mapper.Translate(*copy))
                    continue;
                // Copies within a document, or records that came back, stay records of their own.
                ids.MakeUnique(*copy);
                POSITION pos;
                int row = -2;
                if (before)
                    row = FindRecordRow(before);
                CTimeRec* placed = document->InsertRecordCopy(*copy, pos, before ? TRUE : FALSE, before);
                if (!placed)
                    break;
                if (!UpdateTableRow(placed, FALSE, pos, row >= 0 ? row : -2, FALSE)) {
                    document->DeleteRecord(pos);
                    break;
                }
            } catch (...) {
                // A slot that cannot be read is skipped; the next one is tried.
            }
        }
    });
    document->SuspendSorting(FALSE);
    UpdateTotalTime();
    UpdateTotalCharge();
    UpdateTotalExpense();
    UpdateBudgetDisplay();
}

// ---- Add Row, Select All, Select None, Compact ----

void CFormDlg::OnAddRow()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!m_grid || !document)
        return;
    if (IsCellEditOpen())
        m_grid->SendTableMessage(DTBM_EDITCELL, DT_EDIT_CLOSE, 0);
    POSITION pos;
    CTimeRec* record = document->AddNewRecord(pos);
    if (!record)
        return;
    if (!UpdateTableRow(record, FALSE, pos, -2, TRUE)) {
        document->DeleteRecord(pos);
        return;
    }
    UpdateTotalTime();
    UpdateTotalCharge();
    UpdateTotalExpense();
    UpdateBudgetDisplay();
}

void CFormDlg::OnSelectAll()
{
    if (!m_grid)
        return;
    CWaitCursor wait;
    m_grid->SendTableMessage(DTBM_SELECTALL, 1, 0);
    m_allSelected = TRUE;
}

void CFormDlg::OnSelectNone()
{
    if (!m_grid)
        return;
    CWaitCursor wait;
    SelectNone();
}

void CFormDlg::OnCompact()
{
    CChildFrame* frame = GetChildFrame();
    QWidget* placeholder = Control(kCompactPlaceholder);
    if (!frame || !placeholder)
        return;
    // The placeholder covers the status light and the total time in the form's top-left corner.
    const QRect r = placeholder->geometry();
    frame->ToggleCompact(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    // A compact window shows just that corner, without scroll bars.
    const Qt::ScrollBarPolicy policy = frame->IsCompacted() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}
