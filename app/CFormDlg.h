// The form view of a time document: the window that shows the document's Time Table. The
// frames and the document reach it through the operations below and ILedgerlyView.
#pragma once

#include <array>
#include <memory>

#include "platform/base/CSortedListBox.h"
#include "platform/datatable/CDataTable.h"
#include "platform/datatable/DataTableWindow.h"
#include "platform/ui/CFormView.h"
#include "records/DocumentColumns.h"
#include "records/LedgerlyView.h"

namespace qm::datatable {
class CDataTableWidget;
}

class CChildFrame;
class CLedgerlyDoc;
class CMainFrame;

class CFormDlg : public CFormView, public ILedgerlyView, public IDataTableOwner {
    Q_OBJECT
public:
    CFormDlg();
    ~CFormDlg() override;

    CLedgerlyDoc* GetTimeDocument() const;
    CChildFrame* GetChildFrame() const;

    void OnInitialUpdate() override;

    // The grid control (control 197): whether there is one, and its widget.
    static constexpr UINT kGridControlId = 197;
    bool HasGrid() const { return m_grid != nullptr; }
    qm::datatable::CDataTableWidget* GridWidget() const { return m_gridWidget; }

    // The grid's set-up and the binding of records to rows.
    void SetupTimeTable();
    BOOL LoadTimeTable();
    void ClearTable();
    // The grid column of each document column (index 22: the key column), -4 for one the grid
    // lacks. Columns cannot move while rows are written in one go, so a load finds them once.
    using ColumnMap = std::array<LONG, DOC_COLUMN_COUNT + 1>;
    ColumnMap FindColumns() const;
    // The row writer: the record's cells into the current row; the last answer (a row, or a
    // negative failure).
    LONG FillTableRow(CTimeRec* record, POSITION pos);
    LONG FillTableRow(CTimeRec* record, POSITION pos, const ColumnMap& columns);

    // The cell values of a record by document column: numbers for dates, times and the mark,
    // texts for the others.
    struct RowValues {
        std::array<DWORD, DOC_COLUMN_COUNT> number{};
        std::array<CString, DOC_COLUMN_COUNT> text;
    };
    void ComputeRowValues(const CTimeRec& record, RowValues& values) const;
    // Makes column nameId's cell of the current row the current cell; 0 when done, -4 when the
    // grid has no such column.
    LONG SetCurCellByName(UINT nameId);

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
    BOOL UpdateTableRow(CTimeRec* record, BOOL rewrite, POSITION pos, int row, BOOL show, const ColumnMap& columns);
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

    // IDataTableOwner: the grid's notifications.
    void OnTableNotify(UINT code, UINT controlId) override;
    void SaveGridSortToDoc() override;
    BOOL GetFramePlacement(WINDOWPLACEMENT& placement, BOOL& compact, RECT& compactRestore) override;

private:
    // Adds one row per record, each written whole from a row buffer; false when the grid's
    // columns are not the set-up's (then rows are written cell by cell).
    bool AddRowsFromBuffers(const ColumnMap& columns);
    LONG Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LONG FindColumnByNameId(UINT nameId) const;
    LONG FindDocColumn(int column) const;

    qm::datatable::CDataTableWidget* m_gridWidget = nullptr;
    CDataTable m_table;
    CDataTable* m_grid = nullptr;
    CSortedListBox m_sortedList;  // control 295: sorts the choice lists when Always Sort is on
    UINT m_popupBase = 0;
};
