// CLedgerlyDoc: the time document. It owns the time records, the ten job lists, the record the
// timer runs on and every per-document setting (columns, printing, sorting, budgets, rounding,
// new-record defaults, window and grid state, integration settings).
//
// The rounding settings and the date, time, money and duration texts come from CTimeMoneyText,
// the ten job lists and their operations from CJobLists.
// The document reaches its window only through ILedgerlyView (its first view), so nothing here
// needs the windows. All operations run on the user-interface thread; records guard themselves.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/base/CObList.h"
#include "platform/base/COleCurrency.h"
#include "platform/base/COleDateTimeSpan.h"
#include "platform/base/CString.h"
#include "platform/base/CTime.h"
#include "platform/base/LogFont.h"
#include "platform/base/WinGeometry.h"
#include "platform/base/Win32Types.h"
#include "platform/docview/CDocument.h"
#include "records/CJobLists.h"
#include "records/CProjectCost.h"
#include "records/CTimeRec.h"
#include "records/DocumentColumns.h"
#include "records/JobListNumbers.h"
#include "records/LedgerlyView.h"
#include "records/MarkSortDialogs.h"
#include "records/RecordTotals.h"
#include "records/TimeMoneyText.h"

class CQBSettings;
class CException;
namespace qm::file {
struct DocumentHeader;
struct HeaderLoadResult;
class DocumentBlockReader;
} // namespace qm::file

class CLedgerlyDoc : public CDocument, public CTimeMoneyText, public CJobLists {
public:
    CLedgerlyDoc();
    ~CLedgerlyDoc() override;

    // ---- Framework overrides ----
    BOOL IsModified() override { return CDocument::IsModified(); }
    void SetModifiedFlag(BOOL modified = TRUE) override { CDocument::SetModifiedFlag(modified); }
    void DeleteContents() override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR path) override;
    void OnCloseDocument() override;
    // Closing never asks: a modified document is saved first when it has a file name (see .cpp).
    BOOL SaveModified() override;
    // With auto-save on, a document that has a file name, but not one of an older format
    // (MaySaveWithoutAsking), is saved without asking.
    BOOL CanSaveWithoutAsking() override;
    // Writes the current file format; reads it, or hands the file to the legacy reader. Reports
    // every failure once and then fails the open or save (CUserException).
    void Serialize(CArchive& ar) override;

    // What the application tells its documents: whether it is closing its main window (then each
    // closing document with a path is numbered in the profile for reopening) and whether auto-save
    // is on (then closing saves a modified document that has a file name instead of asking).
    struct AppState {
        BOOL closing = FALSE;
        int counter = 0;
        BOOL autoSaveOn = FALSE;
        // The general preferences' adjust options of an in-cell edit of the start, the stop, the
        // elapsed and the paused time.
        CTimeRec::AdjustOption startAdjust = CTimeRec::ADJUST_ELAPSED;
        CTimeRec::AdjustOption stopAdjust = CTimeRec::ADJUST_ELAPSED;
        CTimeRec::AdjustOption elapsedAdjust = CTimeRec::ADJUST_STOP;
        CTimeRec::AdjustOption pausedAdjust = CTimeRec::ADJUST_ELAPSED;
        // The Edit Time dialog's remembered adjust option and Auto Adjust setting, and where the
        // dialog's choices go after OK (the application's profile).
        CTimeRec::AdjustOption generalAdjust = CTimeRec::ADJUST_ELAPSED;
        BOOL autoAdjust = FALSE;
        std::function<void(int generalAdjust, BOOL autoAdjust)> storeEditTimeOptions;
    };
    static AppState& Application();

    // ---- The view ----
    // The document's first view, when it is a time-table view.
    ILedgerlyView* GetLedgerlyView() const;

    // ---- Record access ----
    POSITION GetFirstRecordPosition() const { return m_records.GetHeadPosition(); }
    CObList& GetRecords() { return m_records; }
    const CObList& GetRecords() const { return m_records; }
    // The record at pos (none for a null or stale position).
    CTimeRec* GetRecordAt(POSITION pos) const;
    CTimeRec* GetRecordAtRow(int row) const;
    void GetRecordCopy(CTimeRec& out, POSITION pos) const;
    BOOL IsActiveRecord(POSITION pos) const;
    POSITION GetActivePos() const { return m_activePos; }
    CTimeRec* GetActiveRecord() const { return GetRecordAt(m_activePos); }
    void SetLastActivePos(POSITION pos) { m_lastActivePos = pos; }
    POSITION GetLastActivePos() const { return m_lastActivePos; }
    CTimeSpan GetTotalElapsed() const { return m_totalElapsed; }
    CTimeSpan GetMarkedElapsed() const { return m_markedElapsed; }
    void SetPrintHeaderText(const CString& text);
    CString GetPrintHeaderText() const { return m_headerText; }
    BOOL IsTimerStopped() const { return m_timerStopped; }
    BOOL IsTimerPaused() const { return m_timerPaused; }

    // ---- Record creation and timing ----
    CTimeRec* StartNewRecord(POSITION& pos);
    CTimeRec* RestartRecord(POSITION pos);
    CTimeRec* AddNewRecord(POSITION& pos);
    CTimeRec* InsertRecordCopy(const CTimeRec& source, POSITION& pos, BOOL before, POSITION where);
    CTimeRec* StopActiveRecord();
    CTimeRec* UpdateActiveRecord();
    CTimeRec* PauseActiveRecord();
    CTimeRec* ResumeActiveRecord();
    // Removes the record into the previous-active template; the caller marks the document modified.
    void DeleteRecord(POSITION pos);
    CTimeRec* ApplyRecordEdit(POSITION pos, CTime start, CTime stop, CTimeSpan elapsed, CTimeSpan paused,
                              const CString& notes, const JobIndexes& jobIndex, int mark, float rate, CTime pauseStart,
                              CTimeSpan pausedBefore, CTimeRec::AdjustOption adjustOption, float expense);
    void SetNewRecordDefaults(CTimeRec& record);

    // ---- Edit Time (CLedgerlyDocEditTime.cpp) ----
    // The Edit Time dialog on records, one after the other: mode 0 the selected rows (none
    // selected: as mode 1), 1 the running record or else the focus row's, 2 the row of the grid's
    // last click. focusColumn is the document column whose field gets the focus.
    void EditTimeRecords(int mode, int focusColumn);
    void OnEditTimeTableRow() { EditTimeRecords(0, NOTES); }

    // ---- Rates and totals ----
    float GetEffectiveRate(const CTimeRec& record) const;
    CTimeSpan CalcTotalElapsed();
    CTimeSpan CalcMarkedElapsed();
    float CalcTotalCharge() const;
    float CalcMarkedCharge() const;
    float CalcTotalExpense() const;
    float CalcMarkedExpense() const;
    void CalcBudgetTotals(int& count, CTimeSpan& elapsed, float& charge, float& expense) const;
    // Whether a record counts toward the budget under the document's budget filter.
    BOOL MatchesBudgetFilter(const CTimeRec& record) const;
    // The sums behind the totals, kept between changes (RecordTotals.h).
    RecordTotals CurrentTotals() const;

    // ---- Job lists (the list operations are CJobLists') ----
    using CJobLists::ResetJobReferences;
    // Sets every reference to that slot to 0: records, new-record defaults and the template.
    void ResetJobReferences(int list, int index);
    using CJobLists::IsJobEntryInUse;
    // Whether some record of the document holds that slot (records only).
    BOOL IsJobEntryInUse(int list, int index) const { return CJobLists::IsJobEntryInUse(m_records, list, index); }

    // ---- Totals mode ----
    // 1 all records, 2 marked records, anything else 0 (the active record); the view's totals
    // follow. Not a change of the document.
    void SetTotalsMode(int mode);

    // ---- Commands ----
    void OnTotalAll() { SetTotalsMode(1); }
    void OnTotalMarked() { SetTotalsMode(2); }
    void OnTotalActive() { SetTotalsMode(0); }
    void OnUpdateTotalAll(CCmdUI* ui);
    void OnUpdateTotalMarked(CCmdUI* ui);
    void OnUpdateTotalActive(CCmdUI* ui);
    void OnExportToQB();
    void OnQBPreferences();
    void OnUpdateQBColumns();

    // ---- Settings dialogs (CLedgerlyDocSettingsCommands.cpp) ----
    // Budget: the budget settings; on OK the view shows them, and the document counts as
    // modified even when nothing changed.
    void OnBudget();
    // The Document Preferences sheet: time display, columns and new-record defaults; what changed
    // is stored and shown, and only a change marks the document modified.
    void EditDocumentPreferences();
    // Edit Job Lists opened at list: on OK the document takes the edited lists and their options,
    // references to deleted entries (records, defaults, template, budget) go back to slot 0, the
    // view shows the new lists, and TRUE is answered; Cancel answers FALSE and changes nothing.
    BOOL EditJobLists(int list);
    void OnEditJob() { EditJobLists(JOB_PROJECT); }
    // The budget captions (spent or remaining), the budget area and its figures, as the
    // document's settings say.
    void ShowBudgetSettings(ILedgerlyView& view);

    // ---- A file of an older format ----
    // From the open of an older format's file until the document is saved: that file is replaced
    // only on the user's word. Auto-save and closing leave it alone, and Save asks for the name as
    // Save As does, whose file chooser asks before it replaces a file.
    BOOL IsLegacyFileKept() const { return m_legacyFileKept; }
    // Whether auto-save, closing and an unattended end may write the document to its own file:
    // it has one, and it is not a file of an older format.
    BOOL MaySaveWithoutAsking() const { return !GetPathName().IsEmpty() && !m_legacyFileKept; }
    BOOL DoFileSave() override;
    BOOL OnSaveDocument(LPCTSTR path) override;

    // ---- Integration ----
    CQBSettings* GetQBSettings() const { return m_pQBSettings; }
    BOOL IsQBIntegrationEnabled() const;
    // Finds or adds "Not Exported" in the Exported list and makes it the new records' default;
    // its slot, or -1.
    int SetNotExportedDefault();
    // Rewrites every shown grid row of the record, with sorting suspended.
    void RefreshRecordRow(CTimeRec* record);
    // The first record, in list order, whose ID is exactly id; none when no record has it.
    POSITION FindRecordByID(const CString& id) const;

    // ---- Per-column settings, by document column ----
    static int ColumnWidthSlot(int column);
    WORD GetColumnWidth(int column) const { return m_columnWidth[static_cast<size_t>(ColumnWidthSlot(column))]; }
    void SetColumnWidth(int column, WORD width) { m_columnWidth[static_cast<size_t>(ColumnWidthSlot(column))] = width; }
    // The default grid positions 1..22 of the columns.
    static BYTE DefaultColumnPosition(int column);
    // The column settings by document column 0..21; outside that range each answers as noted.
    BOOL IsColumnHidden(int column) const;                                   // FALSE (column taken as 16-bit)
    CString GetColumnTitle(int column) const;                                // empty
    WORD GetColumnDataAlign(int column) const;                               // 0
    WORD GetColumnHeaderAlign(int column) const;                             // 0
    WORD GetColumnOrder(int column) const;                                   // 0xFFFC
    CString GetColumnTitleOrDefault(UINT defaultStringId, int column) const; // the default text
    CString GetColumnHeaderText(int column) const;                           // empty
    BOOL GetColumnPrint(int column) const;                                   // TRUE
    void SetColumnPrint(int column, BOOL print);                             // ignored
    LONG GetColumnPrintWidth(int column) const;                              // 1
    void SetColumnPrintWidth(int column, LONG width);                        // ignored
    // The print font; its height holds tenths of a point.
    void SetPrintFont(const LOGFONT& font) { m_printFont = font; }
    void GetPrintFont(LOGFONT& font) const { font = m_printFont; }

    // ---- Record text line (Copy and Export) ----
    // The record's exported fields, TAB-separated, ending in "\n". lineBreaks turns the line breaks
    // of the notes into blanks; fixedFormat writes dates "MM/dd/yyyy" and times "HH:mm".
    void BuildExportLine(CString& text, const CTimeRec& record, BOOL lineBreaks, BOOL fixedFormat) const;

    // ---- In-cell edits: the Time Table's accepted cell values (CLedgerlyDocCellEdits.cpp) ----
    // Each takes the record's position, the cell's value and the record's grid row; an absent
    // record changes nothing. A value that cannot be taken is refused with a message, and the
    // row shows the stored value again. Dates and times are MS-DOS packed values (low 16 bits).
    void CommitStartDate(POSITION pos, DWORD value, int row);
    void CommitStartTime(POSITION pos, DWORD value, int row);
    void CommitStopDate(POSITION pos, DWORD value, int row);
    void CommitStopTime(POSITION pos, DWORD value, int row);
    void CommitElapsed(POSITION pos, const CString& text, int row);
    void CommitPaused(POSITION pos, const CString& text, int row);
    void CommitHourlyRate(POSITION pos, const CString& text, int row);
    void CommitExpense(POSITION pos, const CString& text, int row);
    void CommitMark(POSITION pos, DWORD value, int row);
    void CommitNotes(POSITION pos, const CString& text);
    void CommitProject(POSITION pos, const CString& text, int row) { CommitJobByName(pos, text, row, JOB_PROJECT); }
    void CommitCategory(POSITION pos, const CString& text, int row) { CommitJobByName(pos, text, row, JOB_CATEGORY); }
    void CommitClient(POSITION pos, const CString& text, int row) { CommitJobByName(pos, text, row, JOB_CLIENT); }
    void CommitExported(POSITION pos, const CString& text, int row) { CommitJobByName(pos, text, row, JOB_EXPORTED); }
    void CommitBillable(POSITION pos, const CString& text, int row) { CommitJobByName(pos, text, row, JOB_BILLABLE); }
    void CommitClass(POSITION pos, const CString& text, int row) { CommitJobByName(pos, text, row, JOB_CLASS); }
    void CommitItem(POSITION pos, const CString& text, int row) { CommitJobByName(pos, text, row, JOB_ITEM); }
    void CommitCustomer(POSITION pos, const CString& text, int row) { CommitJobByName(pos, text, row, JOB_CUSTOMER); }
    void CommitEmployee(POSITION pos, const CString& text, int row) { CommitJobByName(pos, text, row, JOB_EMPLOYEE); }
    void CommitWage(POSITION pos, const CString& text, int row) { CommitJobByName(pos, text, row, JOB_WAGE); }
    // The entry of list whose display text is the text (any case); a text no entry shows is
    // added as a new entry; an empty text selects slot 0.
    void CommitJobByName(POSITION pos, const CString& text, int row, int list);
    // TRUE when the six parts make an acceptable date and time; otherwise one message box for
    // the first part that is not, and FALSE.
    static BOOL ValidateDateTime(int year, int month, int day, int hour, int minute, int second);

    // ---- Export (CLedgerlyDocExport.cpp) ----
    // Writes the records' text lines, in the order given, to a text file the user picks; answers
    // FALSE when the user cancelled or the file could not be written (reported).
    BOOL ExportRecords(const std::vector<POSITION>& positions);
    // The text lines of the records, as the export file holds them.
    CString BuildExportText(const std::vector<POSITION>& positions) const;

    // ---- Marks ----
    void OnMarkUnmark();
    // Mark / Unmark toggles the selected rows: without a selected row it has nothing to do.
    void OnUpdateMarkUnmark(CCmdUI* ui);
    void OnMarkAll();
    void OnUnmarkAll();
    void OnSelectMarked();
    void OnMarkSpecial();
    // Whether the record matches a Mark Special choice (both ends of a date range included).
    static BOOL MatchesMarkSpecial(const CTimeRec& record, const MarkSpecialChoice& choice);

    // ---- Sorting ----
    void OnSort();
    // Stores the twelve level settings and marks the document modified; stores nothing when a used
    // level's key is outside 1..22 (answers FALSE then).
    BOOL SetSortSettings(BOOL ascending1, BOOL ascending2, BOOL ascending3, BOOL noCase1, BOOL noCase2, BOOL noCase3,
                         BOOL used1, BOOL used2, BOOL used3, WORD key1, WORD key2, WORD key3);
    BOOL SetSortSettings(const SortLevels& levels);
    SortChoice GetSortChoice() const;
    // Gives the grid the header-click and chevron options and the effective levels; levels that
    // are not effective are cleared in the grid and in the document.
    void ApplySortToGrid(CDataTable* grid);
    // TRUE suspends sorting around a bulk row update, FALSE resumes; suspensions nest and only
    // the outermost one lifts and restores the levels.
    void SuspendSorting(BOOL suspend);
    int GetSortSuspendCount() const { return m_sortSuspend.count; }

    // ---- What the totals add up, by totals mode ----
    // Mode 1 all records, 2 the marked ones, otherwise the running record (none: shown FALSE).
    struct ModeTotals {
        BOOL shown = FALSE;
        CTimeSpan elapsed;
        float charge = 0.0f;
        float expense = 0.0f;
    };
    ModeTotals CalcModeTotals();
    // The texts of the total time, charge and expense fields; " " when nothing is shown.
    CString FormatModeTotalTime();
    CString FormatModeTotalCharge();
    CString FormatModeTotalExpense();

    // ---- The document file (current format) ----
    void WriteHeaderBlock(CArchive& ar, BYTE* buffer);
    void WriteJobListBlocks(CArchive& ar, const CObArray& list);
    void WriteTimeRecordBlocks(CArchive& ar);
    void WriteExtraBlocks(CArchive& ar);
    void WriteAccountingBlock(CArchive& ar);
    // FALSE when the file is not in the current format (what was read so far stays).
    BOOL ReadCurrentFormat(CArchive& ar);
    // The older formats; answers TRUE when the file was one of them. A file of none shows "not a
    // Quillmark file" and fails with the archive's schema failure; a file cut short, or a
    // collection element of another class or referring back to an earlier object, fails with
    // the archive's failure.
    BOOL ReadLegacyFormat(CArchive& ar);
    // The settings groups of the older formats, each read as a unit.
    void ReadLegacyTimeDisplay(CArchive& ar);
    void ReadLegacyColumnWidths(CArchive& ar);
    void ReadLegacyListOptions(CArchive& ar);
    void ReadLegacyPlacement(CArchive& ar);
    void ReadLegacySortSettings(CArchive& ar);
    // Column, print and export settings, then job lists 0 to 2 and the records.
    void ReadLegacyColumnSettings(CArchive& ar);
    void ReadLegacyDefaults(CArchive& ar);
    void ReadLegacyBudget(CArchive& ar);
    void ReadLegacyPrintSettings(CArchive& ar);
    void SkipLegacyBlock(CArchive& ar);
    BOOL ApplyHeaderBlock(const qm::file::DocumentHeader& header);
    BOOL ReadJobListBlocks(qm::file::DocumentBlockReader& reader, CObArray& list, int count, BYTE byteOrder);
    BOOL ReadTimeRecordBlocks(qm::file::DocumentBlockReader& reader, ULONGLONG count, BYTE byteOrder);
    BOOL SkipExtraBlocks(qm::file::DocumentBlockReader& reader, ULONGLONG count, BYTE byteOrder);
    BOOL ReadAccountingBlock(qm::file::DocumentBlockReader& reader, int count, BYTE byteOrder);
    // Default entries, template indexes and budget filter entries that name no entry become 0.
    void ValidateJobReferences();
    // Before a save: the shown columns' widths and every column's grid position from the grid.
    void ReadGridColumnWidths();
    void ReadGridColumnOrder();
    // "Error reading/saving Quillmark data." and, when the failure has a text, " - " and it.
    static CString DataErrorReport(bool saving, const CException* failure);

    // ---- Members, in declaration order, with a new document's values ----
    float m_legacyRate = 0.0f;
    char m_reservedText[33] = {};
    BYTE m_reservedByte = 0;
    DWORD m_reservedWord = 0;
    CQBSettings* m_pQBSettings;
    int m_defaultMark = 0;
    int m_defaultsSource = 1;
    std::array<WORD, JOB_LIST_COUNT> m_defaultIndex{};
    CTimeRec m_template;
    POSITION m_lastActivePos = nullptr;
    CObList m_records;
    // m_jobLists are CJobLists'.
    WORD m_gridViewWord3 = 1;
    WORD m_gridViewWord2 = 1;
    LONG m_gridViewValue6 = 0;
    LONG m_gridViewValue2 = 0;
    WORD m_gridStateA = 0xFFFF;
    WORD m_gridStateB = 0xFFFF;
    // In the column order 0..10, 14..20, 11, 12, 13, 21 (ColumnWidthSlot maps a column to its slot).
    std::array<WORD, DOC_COLUMN_COUNT> m_columnWidth;
    WINDOWPLACEMENT m_placement;
    BOOL m_placementValid = FALSE;
    BOOL m_compact = FALSE;
    LONG m_compactX = 0;
    LONG m_compactY = 0;
    BOOL m_timerStopped = TRUE;
    BOOL m_timerPaused = FALSE;
    int m_totalsMode = 0;
    CTimeSpan m_totalElapsed;
    CTimeSpan m_markedElapsed;
    // m_roundingMode, m_elapsedDecimal, m_customStep, m_lastElapsedMinute, m_lastPausedMinute and
    // m_pausedDecimal are CTimeMoneyText's.
    // m_rateSourceList, m_ratesInMenu and m_alwaysSort are CJobLists'.
    int m_formatNumber = 10;
    POSITION m_activePos = nullptr;
    std::array<BOOL, DOC_COLUMN_COUNT> m_columnHidden{};
    std::array<WORD, DOC_COLUMN_COUNT> m_columnDataAlign{};
    std::array<WORD, DOC_COLUMN_COUNT> m_columnHeaderAlign{};
    std::array<CString, DOC_COLUMN_COUNT> m_columnTitle;
    std::array<BYTE, DOC_COLUMN_COUNT> m_columnPosition{};
    std::array<BOOL, DOC_COLUMN_COUNT> m_columnExport{};
    std::array<BOOL, 6> m_exportOption{TRUE, TRUE, TRUE, TRUE, FALSE, FALSE};
    std::array<BOOL, DOC_COLUMN_COUNT> m_columnPrint{};
    BOOL m_notesNextLine = TRUE;
    LOGFONT m_printFont;
    BOOL m_printTotals = TRUE;
    BOOL m_printBlankLine = FALSE;
    BOOL m_printColumnNames = TRUE;
    BOOL m_printPageHeader = TRUE;
    BOOL m_printAll = TRUE;
    CString m_headerText;
    BOOL m_customHeader = FALSE;
    std::array<LONG, DOC_COLUMN_COUNT> m_columnPrintWidth{};
    std::array<BOOL, 3> m_sortAscending{TRUE, TRUE, TRUE};
    std::array<BOOL, 3> m_sortNoCase{};
    std::array<BOOL, 3> m_sortUsed{};
    std::array<WORD, 3> m_sortKey{};
    BOOL m_headerClickSort = TRUE;
    BOOL m_chevron = FALSE;
    std::array<int, JOB_LIST_COUNT> m_budgetEntry{};
    int m_budgetFilter = 0;
    BOOL m_budgetRemaining = FALSE;
    BOOL m_budgetExpenses = FALSE;
    BOOL m_budgetShow = FALSE;
    COleDateTimeSpan m_timeBudget;
    COleCurrency m_chargeBudget;

protected:
    const qm::CommandTableBase* GetCommandTable() const override;

private:
    // The settings the file header holds, as this document holds them, and back.
    qm::file::DocumentHeader StoredSettingsAsHeader() const;
    void TakeHeaderSettings(const qm::file::DocumentHeader& header, const qm::file::HeaderLoadResult& result);
    void WriteWindowState(ILedgerlyView* view, qm::file::DocumentHeader& header) const;
    void WriteGridValues(ILedgerlyView* view, qm::file::DocumentHeader& header) const;
    // The first occupied slot, from slot 0, whose entry has that foreign number; -1 when none.
    int FindSlotByForeignNumber(int list, int number) const;
    // The record at pos as the list holds it, without a check of its class.
    CTimeRec* RecordAt(POSITION pos) const;
    // The timer operations with no active record: stopped, not paused, no active position; none.
    CTimeRec* NoActiveRecord();
    // The levels' use flags and keys while sorting is suspended, and the nesting depth.
    struct SortSuspension {
        int count = 0;
        std::array<BOOL, 3> used{};
        std::array<WORD, 3> key{};
    };
    SortSuspension m_sortSuspend;
    // The grid of the first view, or nullptr.
    CDataTable* GetViewGrid() const;
    // Mark All and Unmark All.
    void SetAllMarks(int mark);
    // In-cell edits: a start or stop date or time; what a commit refreshes after rewriting the row.
    void CommitMoment(POSITION pos, DWORD value, int row, bool stop, bool date);
    enum CommitRefresh : unsigned { kRefreshTime = 1, kRefreshCharge = 2, kRefreshExpense = 4, kRefreshTimer = 8 };
    void RefreshCommittedRow(POSITION pos, CTimeRec& record, int row, unsigned refresh);
    // Job lists 0 to 2 and the records of the older formats.
    void ReadLegacyJobLists(CArchive& ar);
    void ReadLegacyRecords(CArchive& ar);
    BOOL m_legacyFileKept = FALSE;
    mutable RecordTotalsCache m_totalsCache;
};
