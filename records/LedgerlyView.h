// What the time document asks of the window that shows it (app/CFormDlg implements it).
//
// The document reaches its first view only through this interface, so the records layer never
// depends on the windows. Every operation without a grid does what the view does then (usually
// nothing, or answers -1 / 0 / FALSE).
#pragma once

#include "platform/base/CObList.h"
#include "platform/base/CString.h"
#include "platform/base/WinGeometry.h"
#include "platform/base/Win32Types.h"

class CDataTable;
class CTimeRec;

class ILedgerlyView {
public:
    // Rows.
    virtual int GetRowCount() = 0;
    // The record position in the row's key cell; no position when the cell holds none.
    virtual POSITION GetRowRecordPos(int row) = 0;
    // The row that shows the record; -1 when none does.
    virtual int FindRecordRow(POSITION pos) = 0;
    // Adds the record's row (rewrite FALSE) or rewrites the given row; show scrolls it into view.
    virtual BOOL UpdateTableRow(CTimeRec* record, BOOL rewrite, POSITION pos, int row, BOOL show) = 0;
    virtual BOOL RefreshAllRows() = 0;
    virtual void UpdateDropDownLists() = 0;
    virtual void HighlightActiveRow() = 0;

    // Selection.
    virtual void SelectRecordByID(const CTimeRec* record, BOOL clear) = 0;
    virtual void SelectNone() = 0;

    // Columns (document column 0..21).
    virtual void SetColumnHidden(int column, BOOL hidden) = 0;
    virtual void SetColumnDataAlign(int column, UINT align) = 0;
    virtual void SetColumnHeaderAlign(int column, UINT align) = 0;
    virtual void SetColumnTitle(int column, const CString& title) = 0;
    // Sets or clears the editable bit of the column (found in the grid by its internal name).
    virtual void SetColumnEditable(BOOL editable, int column) = 0;

    // Totals, budget and titles.
    virtual void UpdateTotalTime() = 0;
    virtual void UpdateTotalCharge() = 0;
    virtual void UpdateTotalExpense() = 0;
    virtual void UpdateTotalsLabels(int totalsMode) = 0;
    virtual void UpdateBudgetDisplay() = 0;
    virtual void SetBudgetCaptions(const CString& timeCaption, const CString& chargeCaption) = 0;
    virtual void ShowBudgetArea(BOOL show) = 0;
    virtual void UpdateTitles() = 0;
    // Data exchange from the document toward the view's own fields.
    virtual void UpdateFormFields() = 0;

    // The grid control (control 197); nullptr when the view has none.
    virtual CDataTable* GetDataTable() = 0;
    // Stores the grid's current sort levels in the document.
    virtual void SaveGridSortToDoc() = 0;

    // The child frame: its placement, whether it is compact and the rectangle compact mode
    // returns to; FALSE when there is no frame.
    virtual BOOL GetFramePlacement(WINDOWPLACEMENT& placement, BOOL& compact, RECT& compactRestore) = 0;

protected:
    ~ILedgerlyView() = default;
};
