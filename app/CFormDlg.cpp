#include "app/CFormDlg.h"

#include <QScrollBar>

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CQuillmarkApp.h"
#include "records/CLedgerlyDoc.h"

CFormDlg::CFormDlg()
{
    setObjectName(QStringLiteral("CFormDlg"));
    Form()->setObjectName(QStringLiteral("timeTableForm"));
}

CFormDlg::~CFormDlg() = default;

CLedgerlyDoc* CFormDlg::GetTimeDocument() const
{
    return dynamic_cast<CLedgerlyDoc*>(GetDocument());
}

CChildFrame* CFormDlg::GetChildFrame() const
{
    return dynamic_cast<CChildFrame*>(GetParentFrame());
}

void CFormDlg::OnInitialUpdate()
{
    CChildFrame* frame = GetChildFrame();
    if (!frame)
        return;
    if (!GetDocument()) {
        frame->close();
        return;
    }
    frame->EnsureSavedRect();
    ResizeTable(0, 0);
    // The first window of a run without a saved placement gives the main window its size.
    CQuillmarkApp* app = QuillmarkApp();
    if (app && !app->m_placementApplied)
        app->m_placementApplied = TRUE;
    WINDOWPLACEMENT placement;
    BOOL compact = FALSE;
    RECT restore;
    if (GetFramePlacement(placement, compact, restore) && !IsRectEmpty(placement.rcNormalPosition))
        frame->SetWindowPlacement(placement);
}

void CFormDlg::StartStop() {}
void CFormDlg::PauseResume() {}

void CFormDlg::UpdateTitles()
{
    if (CChildFrame* frame = GetChildFrame())
        frame->OnUpdateFrameTitle();
}

void CFormDlg::UpdateStateIcon() {}

int CFormDlg::GetSelectedRowCount() const
{
    return 0;
}

void CFormDlg::ResizeTable(int, int) {}

void CFormDlg::ScrollToOrigin()
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

bool CFormDlg::EditInCellCommand(int)
{
    return false;
}

void CFormDlg::CutRows() {}
void CFormDlg::CopyRowsToClipboard() {}
void CFormDlg::PasteRows() {}
void CFormDlg::OnDeleteRows() {}
void CFormDlg::OnPopupCommand(UINT) {}

// Without the grid control every row operation answers as a view without a grid does.
int CFormDlg::GetRowCount() { return 0; }
POSITION CFormDlg::GetRowRecordPos(int) { return POSITION(); }
int CFormDlg::FindRecordRow(POSITION) { return -1; }
BOOL CFormDlg::UpdateTableRow(CTimeRec*, BOOL, POSITION, int, BOOL) { return FALSE; }
BOOL CFormDlg::RefreshAllRows() { return FALSE; }
void CFormDlg::UpdateDropDownLists() {}
void CFormDlg::HighlightActiveRow() {}
void CFormDlg::SelectRecordByID(const CTimeRec*, BOOL) {}
void CFormDlg::SelectNone() {}
void CFormDlg::SetColumnHidden(int, BOOL) {}
void CFormDlg::SetColumnDataAlign(int, UINT) {}
void CFormDlg::SetColumnHeaderAlign(int, UINT) {}
void CFormDlg::SetColumnTitle(int, const CString&) {}
void CFormDlg::SetColumnEditable(BOOL, int) {}
void CFormDlg::UpdateTotalTime() {}
void CFormDlg::UpdateTotalCharge() {}
void CFormDlg::UpdateTotalExpense() {}
void CFormDlg::UpdateTotalsLabels(int) {}
void CFormDlg::UpdateBudgetDisplay() {}
void CFormDlg::SetBudgetCaptions(const CString&, const CString&) {}
void CFormDlg::ShowBudgetArea(BOOL) {}
void CFormDlg::UpdateFormFields() {}
void CFormDlg::SaveGridSortToDoc() {}

BOOL CFormDlg::GetFramePlacement(WINDOWPLACEMENT& placement, BOOL& compact, RECT& compactRestore)
{
    CChildFrame* frame = GetChildFrame();
    if (!frame)
        return FALSE;
    frame->GetWindowPlacement(placement);
    compact = frame->IsCompacted();
    compactRestore = frame->RestoreRect();
    return TRUE;
}
