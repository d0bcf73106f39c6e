// CFormDlg: timer commands, titles, totals and the budget display.
#include "app/CChildFrame.h"
#include "app/CFormDlg.h"
#include "records/CLedgerlyDoc.h"

void CFormDlg::StartStop() {}
void CFormDlg::PauseResume() {}
void CFormDlg::OnTimer(UINT) {}
void CFormDlg::UpdateStateDisplay() {}
void CFormDlg::UpdateStateIcon() {}

void CFormDlg::UpdateTitles()
{
    if (CChildFrame* frame = GetChildFrame())
        frame->OnUpdateFrameTitle();
}

void CFormDlg::UpdateTotalTime() {}
void CFormDlg::UpdateTotalCharge() {}
void CFormDlg::UpdateTotalExpense() {}
void CFormDlg::UpdateTotalsLabels(int) {}
void CFormDlg::UpdateBudgetDisplay() {}
void CFormDlg::SetBudgetCaptions(const CString&, const CString&) {}
void CFormDlg::ShowBudgetArea(BOOL) {}
void CFormDlg::OnPopupCommand(UINT) {}
