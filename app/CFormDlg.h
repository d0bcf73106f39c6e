// The form view of a time document (form 121): the Time Table grid with the totals fields, the
// budget area and the timer status light. It is the only owner of its document's grid; the
// document, the frames and the commands change rows, columns and the totals display through the
// operations below and ILedgerlyView.
//
// Every grid column is found by its internal name (the user can reorder the columns) and every
// row finds its record through the hidden key column "POSITION".
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/CSortedListBox.h"
#include "platform/base/LogFont.h"
#include "platform/datatable/CDataTable.h"
#include "platform/datatable/DataTableWindow.h"
#include "app/CPageStart.h"
#include "app/TimeTablePrintLayout.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFormView.h"
#include "platform/ui/Timers.h"
#include "records/DocumentColumns.h"
#include "records/LedgerlyView.h"
#include "records/SavedRecords.h"

class CChildFrame;
class CLedgerlyDoc;
class CMainFrame;
class QGroupBox;
class QLabel;
class QMenu;

namespace Ui {
class TimeTableForm;
}
namespace qm::app {
class StatusButton;
}
namespace qm::datatable {
class CDataTableWidget;
class DataTableEdit;
} // namespace qm::datatable

class CFormDlg : public CFormView, public ILedgerlyView, public IDataTableOwner, public qm::TimerOwner {
    Q_OBJECT
public:
    static constexpr UINT kFormId = 121;
    static constexpr UINT kGridId = 197;
    static constexpr UINT kTimerId = 10;

    CFormDlg();
    ~CFormDlg() override;

    CLedgerlyDoc* GetTimeDocument() const;
    CChildFrame* GetChildFrame() const;

    void OnInitialUpdate() override;

    // The grid control: whether there is one.
    bool HasGrid() const { return m_grid != nullptr; }
    CDataTable* GetDataTable() const { return m_grid; }
    qm::datatable::CDataTableWidget* GridWidget() const { return m_gridWidget; }
    // A form control by its resource id; nullptr when the form has none.
    QWidget* Control(UINT id) const;

    // ---- The Time Table ----
    void SetupTimeTable();
    BOOL LoadTimeTable();
    void ClearTable();
    int GetSelectedRowCount() const;
    // Answers of DTBM_GETFIRSTSEL that name no row.
    static bool IsNoRow(LONG row)
    {
        return row == -22 || row == -1 || row == -5 || row == DT_NONE || row == DT_NO_WINDOW;
    }
    void ResizeTable(int dx, int dy);
    void ScrollToOrigin();
    // The column-by-name operation: the named column's cell of the current row becomes current;
    // -4 when no column has the name, else DTBM_SETCURCELL's answer.
    LONG SetCurCellByName(UINT nameId);
    // The row writer: every cell of the current row from the record; the last answer (0 or more
    // after a complete row), -1 without grid or document.
    LONG FillTableRow(const CTimeRec& record, POSITION pos);
    // The application's row font of the running record (8-point bold).
    static const LOGFONT& ActiveRowFont();

    // ---- Timer commands (F4, F5 and their menu forms) ----
    void StartStop();
    void PauseResume();
    void OnTimer(UINT id) override;
    void UpdateStateDisplay();
    void UpdateStateIcon();
    // The state bitmap the status light shows (164 stopped, 165 running, 166 paused).
    int StatusPicture() const { return m_statusPicture; }

    // The Edit commands inside an open cell editor (0 Undo, 1 Cut, 2 Copy, 3 Paste, 4 Delete);
    // false when no editor is open.
    bool EditInCellCommand(int which);
    // Whether the grid has an in-place edit open.
    bool IsCellEditOpen() const;

    // ---- Row commands (CFormDlgRows.cpp) ----
    void CutRows();
    // TRUE when the record clipboard holds every selected record and the system clipboard their
    // text lines.
    BOOL CopyRowsToClipboard();
    void PasteRows();
    void OnDeleteRows();
    void OnUndelete();
    void OnUpdateUndelete(CCmdUI* ui);
    void OnAddRow();
    void OnSelectAll();
    void OnSelectNone();
    void OnCompact();
    void SaveRowsForUndelete();
    void DeleteSelectedRows();
    // What the last Delete saved, with the job lists of that moment; emptied by Undelete.
    const SavedRecords& UndeleteBuffer() const { return m_undelete; }
    void ClearUndelete() { m_undelete.Clear(); }

    // This document's block of popup command ids in the main window's Documents menu.
    UINT GetPopupCommandBase() const { return m_popupBase; }
    void OnPopupCommand(UINT id);
    QMenu* DocumentPopup() const { return m_popup; }
    // The document closes: the popup goes, then the frame.
    void CloseFrame() override;

    // ---- ILedgerlyView ----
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
    void UpdateTitles() override;
    // A new document title reaches the frames, the document's popup and the running total.
    void OnUpdateFrameTitle() override;
    void UpdateFormFields() override;
    CDataTable* GetDataTable() override { return m_grid; }
    void SaveGridSortToDoc() override;
    BOOL GetFramePlacement(WINDOWPLACEMENT& placement, BOOL& compact, RECT& compactRestore) override;

    // ---- Printing the Time Table (the framework's printing overrides) ----
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override;
    // Print Preferences first: FALSE without a document or when it is cancelled.
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    void OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, QWidget* previewWindow) override;
    // The running job's pages and metrics.
    const std::vector<CPageStart>& PageTable() const { return m_pageStarts; }
    const qm::app::PrintMetrics& PrintMetricsOfJob() const { return m_print; }

    // IDataTableOwner: the grid's notifications.
    void OnTableNotify(UINT code, UINT controlId) override;

    // ---- In-place editing and the grid's notifications (CFormDlgEditing.cpp) ----
    void OnEditCell();
    void OnUpdateEditCell(CCmdUI* ui);
    // The Edit Time dialog (CFormDlgEditTime.cpp): on the selected rows (on the running record
    // while the window is compact), and on a double-clicked row at the clicked field.
    void OnEditRow();
    void OnUpdateEditRow(CCmdUI* ui);
    void OnCellDoubleClick();
    void OnExport();
    void OnUpdateExport(CCmdUI* ui);
    // F7: the document's Document Preferences sheet.
    void OnDocumentPreferences();
    void OnGeneralPreferences();
    void OnHelpContents();
    // The document column of the notification cell's column; NOTES for any other column or none.
    int GetClickedDocColumn();

protected:
    const qm::CommandTableBase* GetCommandTable() const override;

private:
    // In-place editing: the notifications of an edit, of clicks and of the context menu; true
    // when the code is one of them.
    bool HandleEditingNotify(UINT code);
    void CanEditCell();
    void OnEditOpened();
    void OnEditChar();
    void OnEndEdit();
    void OnEditClosed();
    void CommitCellEdit();
    void OnCloseEditNotify();
    void OnTableClick();
    void OnCellClick();
    void OnMenuCommand();
    // Posts one of the view's own messages (WM_USER + 1 unselects row lParam) to run after the
    // notification being handled.
    void PostViewMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The focus cell's row, grid column and document column (-1 for the key column); false when
    // the focus cell lies outside the rows or columns.
    bool GetFocusCell(int& row, int& column, int& docColumn) const;
    // The document column of a grid column; -1 when its name is no document column's.
    int DocColumnOf(int gridColumn) const;
    // With the integration on: the row has no record, or its record is no longer "Not Exported".
    bool IsEditLockedByExport(int row) const;
    // The grid's open in-place edit, or nullptr.
    qm::datatable::DataTableEdit* InPlaceEdit() const;
    // A date or time edit that ended: refused unless its value is committed before the edit closes.
    struct PendingRefusal {
        bool waiting = false;
        int column = 0;
        CString text;
    };
    PendingRefusal m_pendingRefusal;

    // The document's popup in the main window's Documents menu (8 items).
    void CreateDocumentPopup();
    // Rewrites the text of the popup item at position and enables it.
    void SetPopupItem(int position, const CString& text);
    // The running total the titles and the time field show by totals mode; empty when none.
    CString RunningTotalText();
    // Sets or clears bits of a column's attribute word, found by internal name; sends nothing
    // when the word would not change.
    void ChangeColumnAttr(int column, WORD clear, WORD set);
    // Data or header alignment by the two flags of that kind (center, right).
    void SetColumnAlign(int column, UINT align, WORD center, WORD right);
    int FindColumn(UINT nameId) const;
    LONG SetCurCellByText(const CString& name);
    LONG FillTableRow(const CTimeRec& record, POSITION pos, bool& complete);
    LONG WriteRowCells(CLedgerlyDoc& document, const CTimeRec& record, POSITION pos, bool& complete);
    // Loading: every record's row made at once and added in one step; false when one failed.
    bool AppendRecordRows(const CLedgerlyDoc& document);
    // Runs work with every column found once, the repaint held and sorting suspended.
    void WithBulkRows(const std::function<void()>& work);
    // Paste and Undelete: places count records (a slot answering none is skipped) with their job
    // indexes translated through the saved lists.
    void PlaceSavedRecords(UINT count, const std::function<std::unique_ptr<CTimeRec>(UINT)>& slot,
                           const SavedRecords::JobListCopies& lists);
    // The selected rows in row order, each with its record's POSITION; rows whose key names no
    // record of the document are left out.
    std::vector<std::pair<int, POSITION>> SelectedRecordRows();
    void FitFramesAroundForm();
    void ApplyStoredPlacement();
    void UpdateFormMinimumSize();

    // Printing.
    BOOL RunPrintPreferences(CLedgerlyDoc& document);
    void SelectPrinterFont(CDC* dc);
    void CalcPrintMetrics(CDC* dc);
    int CountNotesLines(CDC* dc, const CString& notes);
    int PaginateTimeTable(CDC* dc, CPrintInfo* info);
    void PrintPageHeader(CDC* dc, CPrintInfo* info, int y);
    void PrintPageNumber(CDC* dc, CPrintInfo* info, int y);
    void PrintColumnTitles(CDC* dc, CPrintInfo* info, int y);
    void PrintPageRows(CDC* dc, CPrintInfo* info);
    // Lines firstLine up to (not including) lastLine of the row's record (-1: to its end).
    void PrintRecordRow(CDC* dc, int row, int& y, BOOL moreRows, int firstLine = 0, int lastLine = -1);
    void PrintTotalsRow(CDC* dc, int& y);
    CFont m_printerFont;
    qm::app::PrintMetrics m_print;
    std::vector<CPageStart> m_pageStarts;
    std::vector<int> m_lineCounts;
    bool m_nothingToPrintShown = false;

    std::unique_ptr<Ui::TimeTableForm> m_ui;
    qm::datatable::CDataTableWidget* m_gridWidget = nullptr;
    CDataTable m_table;
    CDataTable* m_grid = nullptr;
    CSortedListBox m_sortedList; // control 295

    // Members of the form view.
    RECT m_gridRect{};
    QSize m_formTemplateSize;
    BOOL m_allSelected = FALSE;
    short m_savedNotesHeight = 0;
    int m_statusPicture = -1; // the state bitmap shown (164, 165 or 166); -1 none
    CMainFrame* m_mainFrame = nullptr;
    CChildFrame* m_childFrame = nullptr;
    BOOL m_overTimeBudget = FALSE;
    BOOL m_overChargeBudget = FALSE;
    UINT m_popupBase = 0;
    QMenu* m_popup = nullptr;
    // While rows are loaded or refreshed in bulk (nothing else runs on the user-interface thread
    // then, so no column can move), each column's number is found by name once, not per cell.
    class BulkRowScope;
    std::array<int, DOC_COLUMN_COUNT + 1> m_bulkColumns{}; // key column first
    bool m_bulkColumnsValid = false;
    std::unordered_map<std::uint32_t, CString> m_moneyTexts; // in bulk: amount bits -> text
    CString MoneyText(float amount);
    // The row last found for a record: checked first, so that finding the running record's row
    // on each tick costs two grid messages instead of a scan of every row.
    // Atomic: the accounting worker finds rows while the tick may run on the user-interface thread.
    std::atomic<int> m_rowHint{-1};
    SavedRecords m_undelete;
};
