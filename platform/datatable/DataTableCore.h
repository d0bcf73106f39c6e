// CDataTableCore: the grid control without a toolkit. It holds the columns, rows, selection,
// sort levels, focus, current and notification cells and the in-place edit, answers every DTBM
// message, and turns the user's actions (reported by the widget, or by tests) into changes and
// notifications to the owner.
//
// Column numbers are places in the current column order; internally every column keeps the slot
// it was defined in, so moving a column renumbers it without touching cells or sort levels.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/datatable/DataTableColumn.h"
#include "platform/datatable/DataTableEdit.h"
#include "platform/datatable/DataTableProtocol.h"
#include "platform/datatable/DataTableRowMaker.h"
#include "platform/datatable/DataTableRows.h"
#include "platform/datatable/DataTableView.h"
#include "platform/datatable/DataTableWindow.h"
#include "platform/datatable/DosDateTime.h"

namespace qm::datatable {

// Where a user action happened: a row number or DT_HEADER_ROW, a column number or
// kRowHeaderColumn / kNoCellColumn.
constexpr int kRowHeaderColumn = -5;
constexpr int kNoCellColumn = -6;

struct UserModifiers {
    bool shift = false;
    bool control = false;
};

struct MenuItem {
    UINT command = 0;
    std::string text;
};

class CDataTableCore : public IDataTableWindow {
public:
    explicit CDataTableCore(IDataTableOwner* owner = nullptr, UINT controlId = 0);
    ~CDataTableCore() override;

    void SetOwner(IDataTableOwner* owner, UINT controlId);
    void SetView(IDataTableView* view) { m_view = view; }
    void SetDesignators(Designators designators) { m_designators = std::move(designators); }
    const Designators& GetDesignators() const { return m_designators; }
    // The zero of the digits that date and time cells are shown in (typed digits of any script
    // are read).
    void SetZeroDigit(char32_t zero) { m_zeroDigit = zero; }
    char32_t GetZeroDigit() const { return m_zeroDigit; }

    // The window side: runs on the user-interface thread (see DataTableDispatcher.h).
    LONG SendMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Carries out a message on the calling thread.
    LONG Handle(UINT message, WPARAM wParam, LPARAM lParam);

    // ---- Reading, for the widget ------------------------------------------------------------
    int ColumnCount() const { return static_cast<int>(m_order.size()); }
    const DataTableColumn& Column(int number) const { return m_columns[SlotOf(number)]; }
    int RowHeaderWidth() const { return m_rowHeaderWidth; }
    int RowCount(); // brings the order up to date first
    // Display text of a cell ("" for key and check-box cells).
    std::string CellText(int row, int column);
    std::int64_t CellNumber(int row, int column);
    bool IsRowSelected(int row);
    const LOGFONT* RowFont(int row);
    int FocusRow(); // -3 when none
    int FocusColumn() const;
    // Sort level (1..3) of the column and its direction; 0 when the column is no key.
    int SortLevelOf(int column, bool* ascending = nullptr) const;
    bool ShowsChevrons() const { return m_chevrons; }
    bool HeaderSortEnabled() const { return m_headerSort; }
    const std::vector<MenuItem>& MenuItems() const { return m_menu; }
    int RowHeightValue() const { return m_rowHeightValue; }
    int CellHeightValue(int row);
    int DefaultCellHeight() const { return m_defaultCellHeight; }
    void SetDefaultCellHeight(int value) { m_defaultCellHeight = value; }
    // The open edit, or nullptr; its cell.
    DataTableEdit* Edit() { return m_edit.get(); }
    int EditRow() const;
    int EditColumn() const;
    const DataTableColumn* EditColumnInfo() const;
    // How many full sorts ran (benchmarks and tests check that small changes need none).
    int FullSortCount() const { return m_rows.FullSortCount(); }

    // The widget reports what it shows, for DTBM_GETVIEWVALUE 0 and DTBM_GETVISIBLEROWS.
    void SetViewport(int firstVisibleRow, int visibleRows);
    int FirstVisibleRow() const { return m_firstVisible; }
    int VisibleRows() const { return m_visibleRows; }

    // ---- Many rows at once ---------------------------------------------------------------
    // A maker of rows for the columns as they are now (see DataTableRowMaker.h).
    DataTableRowMaker RowMaker() const { return DataTableRowMaker(m_columns, m_order); }
    // Appends rows made by RowMaker() with the columns unchanged since, in their order, as
    // DTBM_ADDROW with each row's buffer would with no current row: under sort keys they take
    // their places, equal rows after the rows already there. The order is restored by one sort
    // on the next read, and the widget lays out once. The last row becomes the current row.
    void AppendRows(std::vector<std::unique_ptr<DataTableRow>> rows);

    // ---- The user's actions ---------------------------------------------------------------
    void UserClick(int row, int column, UserModifiers modifiers = {});
    void UserDoubleClick(int row, int column);
    // Moves the focus by keyboard; shift extends the selection from the anchor, control keeps it.
    void UserMoveFocus(int row, int column, UserModifiers modifiers = {});
    void UserSelectAll();
    // Toggles the selection of the focus row (control+space).
    void UserToggleFocusRowSelection();
    // Opens an in-place edit on the focus cell (F2, Enter, typing); with a first character, types
    // it over the selected text. Check-box cells toggle instead. Answers whether an edit opened.
    bool UserBeginEdit(char32_t firstCharacter = 0);
    // A character typed into the open edit; the owner may replace it (notification 25).
    void UserTypeCharacter(char32_t character);
    void UserEditChanged(std::string text, int selStart, int selEnd);
    void UserAcceptEdit();
    void UserCancelEdit();
    void UserToggleCheck(int row, int column);
    void UserMoveColumn(int from, int to);
    void UserResizeColumn(int column, int width);
    // Right button on a cell: focus and selection follow, then the widget shows MenuItems().
    void UserContextMenu(int row, int column);
    void UserChooseMenuCommand(UINT command);
    // The widget scrolls or loses focus while an edit is open: ask the owner to close it.
    void UserRequestCloseEdit();

private:
    struct Level {
        int slot = -1; // -1: not in use
        bool ascending = true;
        bool noCase = false;
    };
    enum class EditEnd { Accept, Cancel };

    // The handlers of Handle, one a group of messages; each answers nothing for a message of
    // another group.
    std::optional<LONG> HandleSetupMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LONG> HandleColumnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LONG> HandleRowMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LONG> HandleSelectionMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LONG> HandleFocusMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LONG> HandleSortMessage(UINT message, WPARAM wParam, LPARAM lParam);

    int SlotOf(int number) const { return m_order[static_cast<size_t>(number)]; }
    int NumberOfSlot(int slot) const;
    bool IsColumn(int number) const { return number >= 0 && number < ColumnCount(); }
    DataTableColumn* ColumnPtr(WPARAM number);
    void SetColumnCount(int count);

    void Notify(UINT code);
    void Invalidate();
    void LayoutChanged();
    void UpdateWantedKeys();

    LONG GetCellValue(void* buffer);
    LONG SetCellValue(const void* buffer);
    LONG AddRow(const void* buffer);
    LONG DeleteRow();
    void DeleteAllRows();
    void RowRemoved(DataTableRow* row);
    static LONG CopyText(const std::string& text, LPARAM buffer);

    bool SetSelected(DataTableRow* row, bool selected);
    void SelectionChanged();
    bool SelectOnly(DataTableRow* row);
    bool SelectRange(int from, int to);
    void ApplyClickSelection(DataTableRow* row, UserModifiers modifiers);

    bool OpenEdit();
    void CloseEdit(EditEnd how);
    void DestroyEdit();
    void SetClickCell(DataTableRow* row, int specialRow, int slotOrSpecial);
    void HeaderClick(int column, bool control);

    IDataTableOwner* m_owner = nullptr;
    UINT m_controlId = 0;
    IDataTableView* m_view = nullptr;
    Designators m_designators;
    char32_t m_zeroDigit = U'0';

    // Owners find every column by name, once per cell they write: an index keeps that cheap.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    int FindColumn(std::string_view name);
    void NamesChanged() { m_nameIndexValid = false; }
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> m_nameIndex; // name -> slot
    bool m_nameIndexValid = false;

    std::vector<DataTableColumn> m_columns; // by slot
    std::vector<int> m_order;               // column number -> slot
    int m_rowHeaderWidth = 10;
    DataTableRows m_rows;
    int m_selectedCount = 0;
    DataTableRow* m_anchor = nullptr;

    DataTableRow* m_currentRow = nullptr;
    int m_currentSlot = 0;
    DataTableRow* m_focusRow = nullptr;
    int m_focusSlot = 0;
    DataTableRow* m_clickRow = nullptr;
    int m_clickSpecialRow = DT_NONE;
    int m_clickColumn = kNoCellColumn; // a slot, or kRowHeaderColumn / kNoCellColumn

    Level m_levels[3];
    bool m_chevrons = false;
    bool m_headerSort = false;

    std::unique_ptr<DataTableEdit> m_edit;
    DataTableRow* m_editRow = nullptr;
    int m_editSlot = 0;
    bool m_inBeginEdit = false;
    bool m_cancelRequested = false;
    char32_t m_editChar = 0;

    std::vector<MenuItem> m_menu;
    UINT m_menuCommand = 0;

    // Option and saved-view values: kept and given back.
    DWORD m_style = 0;
    DWORD m_options = 0;
    LONG m_option209 = 0; // DTBM_SETOPTION209's wParam, not used by the grid
    std::string m_optionText;
    LONG m_flag256 = 0;
    LONG m_flag272 = 0;
    int m_rowHeightValue = 2;
    int m_defaultCellHeight = 20;
    WORD m_stateWordA = 0;
    WORD m_stateWordB = 0;
    LONG m_viewValue2 = 0;
    LONG m_viewValue6 = 0;
    WORD m_viewWord2 = 0;
    WORD m_viewWord3 = 0;
    int m_firstVisible = 0;
    int m_visibleRows = 20;
};

} // namespace qm::datatable
