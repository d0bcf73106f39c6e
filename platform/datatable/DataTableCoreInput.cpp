// CDataTableCore: the user's actions and the in-place edit, with their notifications.
#include <algorithm>

#include "platform/base/CString.h"
#include "platform/datatable/DataTableCore.h"

namespace qm::datatable {

namespace {

// Check-box columns are left out because their cells have no text to edit; UserBeginEdit sends
// them to UserToggleCheck instead.
bool CanEditInPlace(const DataTableColumn& column)
{
    return column.IsEditable() && !column.IsHidden() &&
           (column.IsText() || column.type == DT_TYPE_DATE || column.type == DT_TYPE_TIME);
}

} // namespace

// Records the place that the next notification is about, so it is called before Notify. A real row
// forces the special row to DT_NONE, so the two never both name a place. The column is kept as a
// slot, which stays right when columns are moved.
void CDataTableCore::SetClickCell(DataTableRow* row, int specialRow, int slotOrSpecial)
{
    m_clickRow = row;
    m_clickSpecialRow = row ? DT_NONE : specialRow;
    m_clickColumn = slotOrSpecial;
}

bool CDataTableCore::SelectOnly(DataTableRow* row)
{
    bool changed = false;
    // The count spares a scan of all rows when no other row can be selected. With one selected
    // row, clicking that row gives 1 > 1 and skips the loop; clicking a different one gives 1 > 0
    // and runs it.
    if (m_selectedCount > (row && row->selected ? 1 : 0))
        for (int i = 0; i < m_rows.Count(); ++i) {
            DataTableRow* other = m_rows.At(i);
            if (other != row)
                changed |= SetSelected(other, false);
        }
    changed |= SetSelected(row, true);
    return changed;
}

bool CDataTableCore::SelectRange(int from, int to)
{
    if (from > to)
        std::swap(from, to);
    bool changed = false;
    // Visits every row, not just the range, so rows outside it lose their selection. An anchor at
    // 7 and a click at 3 are swapped above and leave exactly rows 3 to 7 selected.
    for (int i = 0; i < m_rows.Count(); ++i)
        changed |= SetSelected(m_rows.At(i), i >= from && i <= to);
    return changed;
}

void CDataTableCore::ApplyClickSelection(DataTableRow* row, UserModifiers modifiers)
{
    bool changed;
    // Shift wins over control and leaves the anchor in place, so repeated shift clicks all extend
    // from the same row. Without an anchor, shift falls through to the branches below, which set
    // one.
    if (modifiers.shift && m_anchor) {
        changed = SelectRange(m_rows.IndexOf(m_anchor), m_rows.IndexOf(row));
    } else if (modifiers.control) {
        changed = SetSelected(row, !row->selected);
        m_anchor = row;
    } else {
        changed = SelectOnly(row);
        m_anchor = row;
    }
    if (changed)
        SelectionChanged();
}

void CDataTableCore::UserClick(int row, int column, UserModifiers modifiers)
{
    RowCount();
    // The row is held by pointer from here on, because the owner can add, delete or reorder rows
    // during any notification and a row number would then name a different row.
    DataTableRow* target = row >= 0 ? m_rows.At(row) : nullptr;
    const int slot = IsColumn(column) ? SlotOf(column) : -1;
    // A click anywhere but on the edited cell ends the edit, as leaving an editor does.
    if (m_edit && !(target && target == m_editRow && slot == m_editSlot))
        CloseEdit(EditEnd::Accept);
    if (row >= 0 && m_rows.At(row) != target)
        return; // the owner changed the rows while the edit closed
    const int clickColumn = slot >= 0 ? slot : (column == kRowHeaderColumn ? kRowHeaderColumn : kNoCellColumn);
    // A header click leaves focus and row selection alone. The owner is notified first, and only
    // then are the sort levels changed.
    if (row == DT_HEADER_ROW) {
        SetClickCell(nullptr, DT_HEADER_ROW, clickColumn);
        Notify(DTBN_CLICK);
        if (slot >= 0)
            HeaderClick(column, modifiers.control);
        return;
    }
    if (!target) {
        SetClickCell(nullptr, DT_NONE, kNoCellColumn);
        Notify(DTBN_CLICK);
        return;
    }
    // The owner hears of the click before the selection changes, so it sees the selection the
    // user clicked on.
    SetClickCell(target, DT_NONE, clickColumn);
    Notify(DTBN_CLICK);
    // The owner may have deleted the row while handling the click, so the pointer must not be used
    // until it is found among the rows again.
    if (!m_rows.Contains(target))
        return;
    if (slot >= 0) {
        m_focusRow = target;
        m_focusSlot = slot;
    } else if (column == kRowHeaderColumn) {
        // A click on the row header moves the focus to the row but keeps the focus column.
        m_focusRow = target;
    }
    ApplyClickSelection(target, modifiers);
    Invalidate();
    if (slot >= 0 && m_rows.Contains(target)) {
        SetClickCell(target, DT_NONE, slot);
        Notify(DTBN_CELLCLICK);
        const DataTableColumn& info = m_columns[static_cast<size_t>(slot)];
        // With shift or control held, a click on a check box only changes the selection. The
        // pointer and slot are turned back into present numbers here, since the handlers above may
        // have shifted them.
        if (info.type == DT_TYPE_CHECK && info.IsEditable() && !modifiers.shift && !modifiers.control &&
            m_rows.Contains(target))
            UserToggleCheck(m_rows.IndexOf(target), NumberOfSlot(slot));
    }
}

void CDataTableCore::UserDoubleClick(int row, int column)
{
    RowCount();
    DataTableRow* target = m_rows.At(row);
    if (!target || !IsColumn(column))
        return;
    if (m_edit)
        return; // the edit keeps the double click (word selection)
    SetClickCell(target, DT_NONE, SlotOf(column));
    Notify(DTBN_OPENCELL);
}

void CDataTableCore::UserMoveFocus(int row, int column, UserModifiers modifiers)
{
    RowCount();
    if (m_rows.Count() == 0 || ColumnCount() == 0)
        return;
    if (m_edit)
        CloseEdit(EditEnd::Accept);
    // Keyboard steps may run past either end: in a table of 10 rows, row -1 becomes 0 and row 14
    // becomes 9.
    row = std::clamp(row, 0, m_rows.Count() - 1);
    column = std::clamp(column, 0, ColumnCount() - 1);
    DataTableRow* target = m_rows.At(row);
    m_focusRow = target;
    m_focusSlot = SlotOf(column);
    // With control held only the focus moves; selection and anchor stay, so that
    // UserToggleFocusRowSelection can then pick single rows.
    if (!modifiers.control) {
        bool changed;
        if (modifiers.shift && m_anchor) {
            changed = SelectRange(m_rows.IndexOf(m_anchor), row);
        } else {
            changed = SelectOnly(target);
            m_anchor = target;
        }
        if (changed)
            SelectionChanged();
    }
    Invalidate();
    if (m_view && m_focusRow)
        m_view->EnsureVisible(m_rows.IndexOf(m_focusRow), FocusColumn());
}

void CDataTableCore::UserSelectAll()
{
    RowCount();
    bool changed = false;
    for (int i = 0; i < m_rows.Count(); ++i)
        changed |= SetSelected(m_rows.At(i), true);
    if (changed)
        SelectionChanged();
}

void CDataTableCore::UserToggleFocusRowSelection()
{
    if (!m_focusRow)
        return;
    // A toggle is always a change, so SelectionChanged is called without testing a result. The row
    // also becomes the anchor for a later shift action.
    SetSelected(m_focusRow, !m_focusRow->selected);
    m_anchor = m_focusRow;
    SelectionChanged();
}

bool CDataTableCore::OpenEdit()
{
    RowCount();
    // An edit that is already open counts as success, so a character passed to UserBeginEdit is
    // typed into it.
    if (m_edit)
        return true;
    DataTableRow* row = m_focusRow;
    const int slot = m_focusSlot;
    if (!row || slot >= static_cast<int>(m_columns.size()) || !CanEditInPlace(m_columns[static_cast<size_t>(slot)]))
        return false;
    // The owner may refuse with DTBM_CANCELEDIT while it handles this.
    m_inBeginEdit = true;
    // Cleared before each request so that an earlier refusal does not block this edit.
    m_cancelRequested = false;
    Notify(DTBN_BEGINEDIT);
    m_inBeginEdit = false;
    // While handling the notification the owner may refuse, open an edit itself, move the focus,
    // delete the row or remove columns. In each case the row and slot taken above no longer hold,
    // and nothing is opened.
    if (m_cancelRequested || m_edit || m_focusRow != row || m_focusSlot != slot || !m_rows.Contains(row) ||
        slot >= static_cast<int>(m_columns.size()))
        return false;
    const DataTableColumn& column = m_columns[static_cast<size_t>(slot)];
    m_edit = std::make_unique<DataTableEdit>();
    m_editRow = row;
    m_editSlot = slot;
    // The limit is in bytes and one below maxLength, as in CloseEdit: a maxLength of 20 allows 19.
    // Date and time text is parsed into a number on closing, so maxLength does not apply to it.
    m_edit->SetMaxLength(column.IsText() ? column.maxLength - 1 : 64);
    m_edit->SetFromView(CellText(m_rows.IndexOf(row), NumberOfSlot(slot)), 0, 0);
    // Selects the whole text, so a first typed character replaces the old content.
    m_edit->SetSel(0, -1);
    if (m_view)
        m_view->EditOpened();
    Notify(DTBN_EDITOPENED);
    // The owner may close the edit again while handling DTBN_EDITOPENED, so the answer is taken
    // from the present state.
    return m_edit != nullptr;
}

bool CDataTableCore::UserBeginEdit(char32_t firstCharacter)
{
    RowCount();
    if (!m_focusRow)
        return false;
    const DataTableColumn& column = m_columns[static_cast<size_t>(m_focusSlot)];
    if (column.type == DT_TYPE_CHECK) {
        // Only a space or a plain edit request toggles the box; other characters are ignored. The
        // answer is false either way, as no edit opens.
        if (firstCharacter == 0 || firstCharacter == U' ')
            UserToggleCheck(m_rows.IndexOf(m_focusRow), FocusColumn());
        return false;
    }
    if (!OpenEdit())
        return false;
    if (firstCharacter)
        UserTypeCharacter(firstCharacter);
    return m_edit != nullptr;
}

void CDataTableCore::UserTypeCharacter(char32_t character)
{
    if (!m_edit)
        return;
    // The character passes through m_editChar so that the owner can change it during the
    // notification; it is read back afterwards, once the edit is known to be still open.
    m_editChar = character;
    Notify(DTBN_EDITCHAR);
    if (!m_edit)
        return;
    const char32_t entered = m_editChar;
    if (entered == 0)
        return; // the owner swallowed it
    std::string text;
    qm::AppendUtf8(text, entered);
    m_edit->ReplaceSelection(text);
}

void CDataTableCore::UserEditChanged(std::string text, int selStart, int selEnd)
{
    if (!m_edit)
        return;
    // The limit counts UTF-8 bytes, and the cut never splits a character. With a limit of 19 and a
    // two-byte character in bytes 19 and 20, 18 bytes remain. A limit of 0 means none.
    if (m_edit->MaxLength() > 0 && static_cast<int>(text.size()) > m_edit->MaxLength())
        text.resize(qm::CharBoundaryAtOrBefore(text, static_cast<size_t>(m_edit->MaxLength())));
    m_edit->SetFromView(std::move(text), selStart, selEnd);
}

void CDataTableCore::UserAcceptEdit() { CloseEdit(EditEnd::Accept); }

void CDataTableCore::UserCancelEdit() { CloseEdit(EditEnd::Cancel); }

void CDataTableCore::DestroyEdit()
{
    if (!m_edit)
        return;
    m_edit.reset();
    m_editRow = nullptr;
    // The view is told last, when Edit() already answers nullptr.
    if (m_view)
        m_view->EditClosed();
}

void CDataTableCore::CloseEdit(EditEnd how)
{
    if (!m_edit)
        return;
    // Cancelling skips DTBN_ENDEDIT and stores nothing, but still ends with DTBN_EDITCLOSED.
    if (how == EditEnd::Accept) {
        // The owner sees the text while it is still in the edit and may complete it.
        DataTableEdit* edit = m_edit.get();
        Notify(DTBN_ENDEDIT);
        if (m_edit.get() != edit)
            return; // closed while the owner handled it
    }
    // Row, slot and text are copied first because DestroyEdit clears the row and frees the edit.
    // It runs before the cell is written, so the notifications below find no edit open.
    DataTableRow* row = m_editRow;
    const int slot = m_editSlot;
    const std::string text = m_edit->Text();
    DestroyEdit();
    bool stored = false;
    if (how == EditEnd::Accept && row && m_rows.Contains(row) && slot < static_cast<int>(m_columns.size())) {
        const DataTableColumn& column = m_columns[static_cast<size_t>(slot)];
        DataTableCell& cell = row->cells[static_cast<size_t>(slot)];
        if (column.type == DT_TYPE_DATE || column.type == DT_TYPE_TIME) {
            // A text that is no date or time leaves the cell as it was.
            const auto value = column.type == DT_TYPE_DATE ? ParseDosDate(text, column.format)
                                                           : ParseDosTime(text, column.format, m_designators);
            if (value) {
                cell.SetNumber(*value);
                stored = true;
            }
        } else {
            std::string value = text;
            const size_t limit = static_cast<size_t>(column.maxLength - 1);
            if (value.size() > limit)
                value.resize(qm::CharBoundaryAtOrBefore(value, limit));
            cell.SetText(value);
            stored = true;
        }
        if (stored) {
            m_rows.CellChanged(row, slot);
            SetClickCell(row, DT_NONE, slot);
        }
    }
    Invalidate();
    // DTBN_CELLEDITED comes before DTBN_EDITCLOSED and is sent only when a value was stored, so
    // unreadable date text produces just the second.
    if (stored)
        Notify(DTBN_CELLEDITED);
    Notify(DTBN_EDITCLOSED);
}

void CDataTableCore::UserToggleCheck(int row, int column)
{
    RowCount();
    DataTableRow* target = m_rows.At(row);
    if (!target || !IsColumn(column))
        return;
    const int slot = SlotOf(column);
    const DataTableColumn& info = m_columns[static_cast<size_t>(slot)];
    if (info.type != DT_TYPE_CHECK || !info.IsEditable() || info.IsHidden())
        return;
    // A check box is edited in one step, through the same gate as an in-place edit.
    m_focusRow = target;
    m_focusSlot = slot;
    m_inBeginEdit = true;
    m_cancelRequested = false;
    Notify(DTBN_BEGINEDIT);
    m_inBeginEdit = false;
    if (m_cancelRequested || !m_rows.Contains(target))
        return;
    DataTableCell& cell = target->cells[static_cast<size_t>(slot)];
    // Any number other than zero counts as checked and becomes 0.
    cell.SetNumber(cell.Number() ? 0 : 1);
    m_rows.CellChanged(target, slot);
    SetClickCell(target, DT_NONE, slot);
    Invalidate();
    Notify(DTBN_CELLEDITED);
}

void CDataTableCore::HeaderClick(int column, bool control)
{
    if (!m_headerSort || !IsColumn(column) || Column(column).IsHidden())
        return;
    const int slot = SlotOf(column);
    const Level fresh{slot, true, true};
    auto held =
        std::find_if(std::begin(m_levels), std::end(m_levels), [slot](const Level& l) { return l.slot == slot; });
    if (control) {
        // Ctrl: a sorted column turns its direction; another joins the levels in use (in place
        // of the last one when all three are).
        if (held != std::end(m_levels)) {
            held->ascending = !held->ascending;
        } else {
            // With slots 4, 2 and 7 in use, a control click on slot 5 leaves 4, 2 and 5; with only
            // slot 4 in use it gives 4, then 5.
            auto free =
                std::find_if(std::begin(m_levels), std::end(m_levels), [](const Level& l) { return l.slot < 0; });
            *(free != std::end(m_levels) ? free : std::end(m_levels) - 1) = fresh;
        }
    } else {
        // A plain click sorts by the clicked column alone; on the first sort column it also
        // turns the direction.
        Level only = fresh;
        // Copying the held level keeps its noCase setting. The copy must be taken before the fill
        // below resets all levels. A column held only as a second or third level starts afresh,
        // ascending.
        if (m_levels[0].slot == slot) {
            only = m_levels[0];
            only.ascending = !only.ascending;
        }
        std::fill(std::begin(m_levels), std::end(m_levels), Level{});
        m_levels[0] = only;
    }
    UpdateWantedKeys();
    m_rows.EnsureOrdered();
    Invalidate();
}

void CDataTableCore::UserMoveColumn(int from, int to)
{
    // Column 0 is the key column the owners address by number; it stays first.
    if (!IsColumn(from) || !IsColumn(to) || from == 0 || to == 0 || from == to)
        return;
    const int slot = m_order[static_cast<size_t>(from)];
    m_order.erase(m_order.begin() + from);
    // The target is the column's number after the move: with order 0 1 2 3, moving 1 to 3 first
    // leaves 0 2 3, then gives 0 2 3 1. Focus and sort levels hold slots and need no change.
    m_order.insert(m_order.begin() + to, slot);
    NamesChanged();
    LayoutChanged();
}

void CDataTableCore::UserResizeColumn(int column, int width)
{
    if (column == kRowHeaderColumn)
        m_rowHeaderWidth = std::max(width, 1);
    else if (IsColumn(column))
        m_columns[static_cast<size_t>(SlotOf(column))].width = std::max(width, 1);
    LayoutChanged();
}

void CDataTableCore::UserContextMenu(int row, int column)
{
    RowCount();
    DataTableRow* target = m_rows.At(row);
    if (!target)
        return;
    if (m_edit)
        CloseEdit(EditEnd::Accept);
    if (m_rows.At(row) != target)
        return;
    if (IsColumn(column)) {
        m_focusRow = target;
        m_focusSlot = SlotOf(column);
    }
    // A right click inside an existing selection keeps it, so a menu command can apply to all the
    // selected rows.
    if (!target->selected) {
        SelectOnly(target);
        m_anchor = target;
        SelectionChanged();
    }
    Invalidate();
}

void CDataTableCore::UserChooseMenuCommand(UINT command)
{
    // Stored before the notification so that the command is already in place when the owner
    // handles it.
    m_menuCommand = command;
    Notify(DTBN_MENUCOMMAND);
}

void CDataTableCore::UserRequestCloseEdit()
{
    // Only asks: the edit stays open unless the owner closes it.
    if (m_edit)
        Notify(DTBN_CLOSEEDIT);
}

} // namespace qm::datatable
