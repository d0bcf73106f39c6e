// The form view's ways into the document's Edit Time command.
#include "app/CChildFrame.h"
#include "app/CFormDlg.h"
#include "platform/base/CCmdUI.h"
#include "platform/datatable/DataTableProtocol.h"
#include "records/CLedgerlyDoc.h"

void CFormDlg::OnEditRow()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document)
        return;
    // A compact window shows no table to select in: the running record is the one edited.
    CChildFrame* frame = GetChildFrame();
    document->EditTimeRecords(frame && frame->IsCompacted() ? 1 : 0, NOTES);
}

void CFormDlg::OnCellDoubleClick()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document || !m_grid)
        return;
    const auto column = static_cast<WORD>(m_grid->SendTableMessage(DTBM_GETCLICKCOL, 0, 0));
    document->EditTimeRecords(2, DocColumnOf(column));
}

void CFormDlg::OnUpdateEditRow(CCmdUI* ui)
{
    // On only when the command finds a record to edit: selected rows, the running record or the
    // focus row's record.
    CLedgerlyDoc* document = GetTimeDocument();
    BOOL found = FALSE;
    if (document && m_grid && m_grid->GetSafeHwnd() && m_grid->SendTableMessage(DTBM_GETROWCOUNT, 0, 0) > 0) {
        CChildFrame* frame = GetChildFrame();
        const bool compact = frame && frame->IsCompacted();
        const LONG focusRow = m_grid->SendTableMessage(DTBM_GETFOCUSROW, 0, 0);
        found = (!compact && m_grid->SendTableMessage(DTBM_GETSELCOUNT, 0, 0) > 0) || document->GetActiveRecord() ||
                        (focusRow >= 0 && document->GetRecordAt(GetRowRecordPos(static_cast<int>(focusRow))))
                    ? TRUE
                    : FALSE;
    }
    ui->Enable(found);
}
