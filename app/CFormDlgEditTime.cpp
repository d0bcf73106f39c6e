// The form view's ways into the document's Edit Time command.
#include "app/CChildFrame.h"
#include "app/CFormDlg.h"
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
