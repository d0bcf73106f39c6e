// The form view of a time document: the window that shows the document's Time Table. The
// frames and the document reach it through the operations below and ILedgerlyView.
#pragma once

#include "platform/ui/CFormView.h"
#include "records/LedgerlyView.h"

class CChildFrame;
class CLedgerlyDoc;
class CMainFrame;

class CFormDlg : public CFormView, public ILedgerlyView {
    Q_OBJECT
public:
    CFormDlg();
    ~CFormDlg() override;

    CLedgerlyDoc* GetTimeDocument() const;
    CChildFrame* GetChildFrame() const;

    void OnInitialUpdate() override;

    // The grid control: whether there is one.
    bool HasGrid() const { return GetDataTable() != nullptr; }
    CDataTable* GetDataTable() const { return m_grid; }

    // Timer commands (F4, F5 and their menu forms).
    void StartStop();
    void PauseResume();
    // Titles of the frames and the timer state picture.
    void UpdateTitles() override;
    void UpdateStateIcon();

    // Rows.
    int GetSelectedRowCount() const;
    void ResizeTable(int dx, int dy);
    void ScrollToOrigin();
    // The Edit commands inside an open cell editor (0 Undo, 1 Cut, 2 Copy, 3 Paste, 4 Delete);
    // false when no editor is open.
    bool EditInCellCommand(int which);
    void CutRows();
    void CopyRowsToClipboard();
    void PasteRows();
    void OnDeleteRows();

    // This document's block of popup command ids in the main window's Documents menu.
    UINT GetPopupCommandBase() const { return m_popupBase; }
    void OnPopupCommand(UINT id);

    // ILedgerlyView.
    int GetRowCount() override;
    POSITION GetRowRecordPos(int row) override;
    int FindRecordRow(POSITION pos) override;
    BOOL UpdateTableRow(CTimeRec* record, BOOL rewrite, POSITION pos, int row, BOOL show) override;
    BOOL RefreshAllRows() override;
    void UpdateDropDownLists() override;
    void HighlightActiveRow() override;
    void SelectRecordByID(const CTimeRec* record, BOOL clear) override;
    void SelectNone() override;
    void SetColumnHidden(int column, BOOL hidden) override;
    void SetColumnDataAlign(int column, UINT align) override;
    void SetColumnHeaderAlign(int column, UINT align) override;
    void SetColumnTitle(int column, const CString& title) override;
    void SetColumnEditable(BOOL editable, int column) override;
    void UpdateTotalTime() override;
    void UpdateTotalCharge() override;
    void UpdateTotalExpense() override;
    void UpdateTotalsLabels(int totalsMode) override;
    void UpdateBudgetDisplay() override;
    void SetBudgetCaptions(const CString& timeCaption, const CString& chargeCaption) override;
    void ShowBudgetArea(BOOL show) override;
    void UpdateFormFields() override;
    CDataTable* GetDataTable() override { return m_grid; }
    void SaveGridSortToDoc() override;
    BOOL GetFramePlacement(WINDOWPLACEMENT& placement, BOOL& compact, RECT& compactRestore) override;

private:
    CDataTable* m_grid = nullptr;
    UINT m_popupBase = 0;
};
