// CDataTableCore: the answers to the DTBM messages.
#include "platform/datatable/DataTableCore.h"

#include <algorithm>
#include <cstring>

#include "platform/base/CString.h"
#include "platform/datatable/CellValue.h"
#include "platform/datatable/DataTableDispatcher.h"
#include "platform/datatable/RowBuffer.h"

namespace qm::datatable {

namespace {

constexpr int kMaxColumns = 1024;
// A column width past any screen; wider widths are taken as this one.
constexpr int kMaxColumnWidth = 10000;

bool IsSortMessage(UINT message)
{
    switch (message) {
    case DTBM_SETSORTKEY:
    case DTBM_GETSORTKEY:
    case DTBM_SETSORTASC:
    case DTBM_GETSORTASC:
    case DTBM_SETSORTNOCASE:
    case DTBM_GETSORTNOCASE:
    case DTBM_SETSORTCHEVRON:
    case DTBM_SETHEADERSORT: return true;
    default: return false;
    }
}

// A null text argument counts as the empty text, so the set-text messages clear their value with
// it.
const char* TextArg(LPARAM lParam) { return lParam ? reinterpret_cast<const char*>(lParam) : ""; }

// Splits at tabs and keeps empty parts: "a\tb\t" gives "a", "b" and "". An empty text gives no
// choices at all, not one empty choice.
std::vector<std::string> SplitChoices(const char* text)
{
    std::vector<std::string> choices;
    std::string_view rest(text);
    if (rest.empty())
        return choices;
    while (true) {
        const size_t tab = rest.find('\t');
        choices.emplace_back(rest.substr(0, tab));
        if (tab == std::string_view::npos)
            break;
        rest.remove_prefix(tab + 1);
    }
    return choices;
}

} // namespace

CDataTableCore::CDataTableCore(IDataTableOwner* owner, UINT controlId) : m_owner(owner), m_controlId(controlId) {}

CDataTableCore::~CDataTableCore() = default;

void CDataTableCore::SetOwner(IDataTableOwner* owner, UINT controlId)
{
    m_owner = owner;
    m_controlId = controlId;
}

// On the user-interface thread, or without a dispatcher, the message is handled directly. From
// another thread it is handed to the dispatcher; the lambda writes into this stack frame and
// lParam may point into the caller's memory, so this relies on RunBlocking not returning before
// the lambda has run.
LONG CDataTableCore::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    IUiDispatcher* dispatcher = GetUiDispatcher();
    if (!dispatcher || dispatcher->IsUiThread())
        return Handle(message, wParam, lParam);
    LONG answer = 0;
    dispatcher->RunBlocking([&] { answer = Handle(message, wParam, lParam); });
    return answer;
}

// The owner's code runs inside this call and may send messages back, so state must be consistent
// before notifying.
void CDataTableCore::Notify(UINT code)
{
    if (m_owner)
        m_owner->OnTableNotify(code, m_controlId);
}

void CDataTableCore::Invalidate()
{
    if (m_view)
        m_view->Invalidate();
}

void CDataTableCore::LayoutChanged()
{
    if (m_view)
        m_view->LayoutChanged();
}

// Turns a slot into its current column number by searching m_order, the reverse of SlotOf. With
// m_order {2, 0, 1}, column 0 is slot 2, and slot 0 answers 1. A slot not in the order answers -1.
int CDataTableCore::NumberOfSlot(int slot) const
{
    for (size_t i = 0; i < m_order.size(); ++i)
        if (m_order[i] == slot)
            return static_cast<int>(i);
    return -1;
}

// Column numbers travel in the low 16 bits. A -1 therefore arrives as 65535, beyond the 1024
// columns the table can have, and gives null like other unknown numbers.
DataTableColumn* CDataTableCore::ColumnPtr(WPARAM number)
{
    const int n = static_cast<WORD>(number);
    return IsColumn(n) ? &m_columns[static_cast<size_t>(SlotOf(n))] : nullptr;
}

void CDataTableCore::UpdateWantedKeys()
{
    std::vector<SortKey> keys;
    auto has = [&keys](int slot) {
        return std::any_of(keys.begin(), keys.end(), [slot](const SortKey& k) { return k.slot == slot; });
    };
    for (const Level& level : m_levels)
        if (level.slot >= 0 && level.slot < static_cast<int>(m_columns.size()) && !has(level.slot))
            keys.push_back(
                {level.slot, m_columns[static_cast<size_t>(level.slot)].type, level.ascending, level.noCase});
    // Columns kept sorted come after the levels, ascending and without regard to case.
    for (int slot : m_order)
        if ((m_columns[static_cast<size_t>(slot)].attributes & DT_ATTR_KEEP_SORTED) && !has(slot))
            keys.push_back({slot, m_columns[static_cast<size_t>(slot)].type, true, true});
    if (keys != m_rows.WantedKeys()) {
        m_rows.SetWantedKeys(std::move(keys));
        Invalidate();
    }
}

void CDataTableCore::SetColumnCount(int count)
{
    count = std::clamp(count, 0, kMaxColumns);
    if (m_edit)
        DestroyEdit();
    const int old = ColumnCount();
    if (count > old) {
        for (int i = old; i < count; ++i) {
            m_order.push_back(static_cast<int>(m_columns.size()));
            m_columns.emplace_back();
        }
        for (int i = 0; i < m_rows.Count(); ++i)
            m_rows.At(i)->cells.resize(m_columns.size());
    } else if (count < old) {
        // Drop the columns numbered from count on; every slot reference is remapped.
        std::vector<int> remap(m_columns.size(), 0);
        std::vector<bool> dropped(m_columns.size(), false);
        for (int n = count; n < old; ++n)
            dropped[static_cast<size_t>(SlotOf(n))] = true;
        std::vector<DataTableColumn> columns;
        for (size_t s = 0; s < m_columns.size(); ++s) {
            remap[s] = dropped[s] ? -1 : static_cast<int>(columns.size());
            if (!dropped[s])
                columns.push_back(std::move(m_columns[s]));
        }
        m_columns = std::move(columns);
        m_order.resize(static_cast<size_t>(count));
        for (int& slot : m_order)
            slot = remap[static_cast<size_t>(slot)];
        for (int i = 0; i < m_rows.Count(); ++i) {
            auto& cells = m_rows.At(i)->cells;
            std::vector<DataTableCell> kept;
            kept.reserve(m_columns.size());
            for (size_t s = 0; s < cells.size() && s < remap.size(); ++s)
                if (remap[s] >= 0)
                    kept.push_back(std::move(cells[s]));
            kept.resize(m_columns.size());
            cells = std::move(kept);
        }
        auto fix = [&remap](int& slot) {
            slot = slot >= 0 && slot < static_cast<int>(remap.size()) ? std::max(remap[static_cast<size_t>(slot)], 0)
                                                                      : slot;
        };
        for (Level& level : m_levels)
            if (level.slot >= 0)
                level.slot = remap[static_cast<size_t>(level.slot)];
        fix(m_currentSlot);
        fix(m_focusSlot);
        if (m_clickColumn >= 0)
            fix(m_clickColumn);
        m_rows.InvalidateOrder();
    }
    NamesChanged();
    UpdateWantedKeys();
    LayoutChanged();
}

// The index is rebuilt on the first search after it became invalid. It holds slots, not column
// numbers, and the number is worked out on each search from the present order.
int CDataTableCore::FindColumn(std::string_view name)
{
    if (!m_nameIndexValid) {
        // The lowest column number wins when names repeat.
        m_nameIndex.clear();
        // Columns are visited by rising number and emplace keeps an existing entry, which is what
        // makes the lowest number win.
        for (int n = 0; n < ColumnCount(); ++n)
            m_nameIndex.emplace(m_columns[static_cast<size_t>(SlotOf(n))].name, SlotOf(n));
        m_nameIndexValid = true;
    }
    const auto it = m_nameIndex.find(name);
    return it == m_nameIndex.end() ? DT_NO_COLUMN : NumberOfSlot(it->second);
}

// Copies at most DT_NAME_BUFFER - 1 bytes plus the terminator, so the caller's buffer must hold
// DT_NAME_BUFFER bytes. A longer text is cut back to a character boundary, so no character is
// split. Answers 1 without a buffer.
LONG CDataTableCore::CopyText(const std::string& text, LPARAM buffer)
{
    if (!buffer)
        return 1;
    char* out = reinterpret_cast<char*>(buffer);
    size_t n = std::min(text.size(), static_cast<size_t>(DT_NAME_BUFFER - 1));
    n = qm::CharBoundaryAtOrBefore(text, n);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return 0;
}

LONG CDataTableCore::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsSortMessage(message) && m_rows.OrderPending()) {
        m_rows.EnsureOrdered();
        Invalidate();
    }
    // Each group of messages has its handler; a message none of them knows answers 0.
    for (auto handler : {&CDataTableCore::HandleSetupMessage, &CDataTableCore::HandleColumnMessage,
                         &CDataTableCore::HandleRowMessage, &CDataTableCore::HandleSelectionMessage,
                         &CDataTableCore::HandleFocusMessage, &CDataTableCore::HandleSortMessage})
        if (const std::optional<LONG> answer = (this->*handler)(message, wParam, lParam))
            return *answer;
    return 0;
}

// Set-up, options and saved view state; nothing for any other message.
std::optional<LONG> CDataTableCore::HandleSetupMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case DTBM_GETSTYLE: return static_cast<LONG>(m_style);
    case DTBM_SETSTYLE: m_style = static_cast<DWORD>(lParam); return 0;
    case DTBM_SETOPTIONS: m_options = static_cast<DWORD>(lParam); return 0;
    case DTBM_SETOPTION209: m_option209 = static_cast<LONG>(wParam); return 0;
    case DTBM_SETOPTIONTEXT: m_optionText = TextArg(lParam); return 0;
    case DTBM_SETFLAG272: m_flag272 = static_cast<LONG>(wParam); return 0;
    case DTBM_SETFLAG256: m_flag256 = static_cast<LONG>(wParam); return 0;
    case DTBM_ADDMENUITEM: m_menu.push_back({static_cast<UINT>(wParam), TextArg(lParam)}); return 0;
    case DTBM_GETMENUCMD: return static_cast<LONG>(m_menuCommand);
    case DTBM_GETROWHEIGHTVALUE: return m_rowHeightValue;
    case DTBM_SETROWHEIGHTVALUE:
        m_rowHeightValue = std::clamp(static_cast<int>(static_cast<LONG>(wParam)), 0, 64);
        LayoutChanged();
        return 0;
    case DTBM_GETSTATEWORDA: return m_stateWordA;
    case DTBM_GETSTATEWORDB: return m_stateWordB;
    case DTBM_SETSTATEWORDA: m_stateWordA = static_cast<WORD>(wParam); return 0;
    case DTBM_SETSTATEWORDB: m_stateWordB = static_cast<WORD>(wParam); return 0;
    case DTBM_GETVIEWVALUE:
        switch (wParam) {
        case 0: return m_firstVisible;
        case 2: return m_viewValue2;
        case 6: return m_viewValue6;
        default: return 0;
        }
    case DTBM_SETVIEWVALUE:
        if (wParam == 2)
            m_viewValue2 = static_cast<LONG>(lParam);
        else if (wParam == 6)
            m_viewValue6 = static_cast<LONG>(lParam);
        return 0;
    case DTBM_GETVIEWWORD: return lParam == 2 ? m_viewWord2 : (lParam == 3 ? m_viewWord3 : 0);
    case DTBM_SETVIEWWORD:
        if (lParam == 2)
            m_viewWord2 = static_cast<WORD>(wParam);
        else if (lParam == 3)
            m_viewWord3 = static_cast<WORD>(wParam);
        return 0;
    case DTBM_GETVISIBLEROWS: return m_visibleRows;
    default: return std::nullopt;
    }
}

// Columns; nothing for any other message.
std::optional<LONG> CDataTableCore::HandleColumnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case DTBM_GETCOLCOUNT: return ColumnCount();
    case DTBM_SETCOLCOUNT: SetColumnCount(static_cast<int>(wParam)); return 0;
    case DTBM_GETCOLATTR: {
        const DataTableColumn* column = ColumnPtr(wParam);
        return column ? column->attributes : 0;
    }
    case DTBM_SETCOLATTR: {
        DataTableColumn* column = ColumnPtr(wParam);
        if (!column)
            return 1;
        const WORD old = column->attributes;
        column->attributes = static_cast<WORD>(lParam);
        if ((old ^ column->attributes) & DT_ATTR_KEEP_SORTED) {
            UpdateWantedKeys();
            // Setting the bit sorts at once: owners set and clear it to sort a single time.
            m_rows.EnsureOrdered();
        }
        LayoutChanged();
        return 0;
    }
    case DTBM_SETCOLTYPE: {
        DataTableColumn* column = ColumnPtr(wParam);
        if (!column)
            return 1;
        column->type = static_cast<int>(lParam);
        UpdateWantedKeys();
        Invalidate();
        return 0;
    }
    case DTBM_SETCOLMAXLEN: {
        DataTableColumn* column = ColumnPtr(wParam);
        if (!column)
            return 1;
        column->maxLength = std::clamp(static_cast<int>(lParam), 1, kMaxTextLength);
        return 0;
    }
    case DTBM_GETCOLWIDTH: {
        if (static_cast<WORD>(wParam) == DT_ROW_HEADER_COL)
            return m_rowHeaderWidth;
        const DataTableColumn* column = ColumnPtr(wParam);
        return column ? column->width : 0;
    }
    case DTBM_SETCOLWIDTH: {
        const int width = std::clamp(static_cast<int>(lParam), 0, kMaxColumnWidth);
        if (static_cast<WORD>(wParam) == DT_ROW_HEADER_COL) {
            m_rowHeaderWidth = width;
        } else {
            DataTableColumn* column = ColumnPtr(wParam);
            if (!column)
                return 1;
            column->width = width;
        }
        LayoutChanged();
        return 0;
    }
    case DTBM_SETCOLFORMAT: {
        DataTableColumn* column = ColumnPtr(wParam);
        if (!column)
            return 1;
        column->format = TextArg(lParam);
        Invalidate();
        return 0;
    }
    case DTBM_GETCOLTITLE:
    case DTBM_GETCOLNAME: {
        const DataTableColumn* column = ColumnPtr(wParam);
        if (!column) {
            CopyText("", lParam);
            return 1;
        }
        return CopyText(message == DTBM_GETCOLTITLE ? column->title : column->name, lParam);
    }
    case DTBM_SETCOLTITLE: {
        DataTableColumn* column = ColumnPtr(wParam);
        if (!column)
            return 1;
        column->title = TextArg(lParam);
        Invalidate();
        return 0;
    }
    case DTBM_SETCOLNAME: {
        DataTableColumn* column = ColumnPtr(wParam);
        if (!column)
            return 1;
        column->name = TextArg(lParam);
        NamesChanged();
        return 0;
    }
    case DTBM_FINDCOLUMN: return FindColumn(TextArg(lParam));
    case DTBM_SETCOLEDITSTYLE: {
        DataTableColumn* column = ColumnPtr(wParam);
        if (!column)
            return 1;
        column->editStyle = static_cast<DWORD>(lParam);
        return 0;
    }
    case DTBM_SETCOLCHOICES: {
        DataTableColumn* column = ColumnPtr(wParam);
        if (!column)
            return 1;
        column->choices = SplitChoices(TextArg(lParam));
        return 0;
    }
    default: return std::nullopt;
    }
}

// Rows and cells; nothing for any other message.
std::optional<LONG> CDataTableCore::HandleRowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int row = static_cast<LONG>(lParam);
    switch (message) {
    case DTBM_DELETEALLROWS: DeleteAllRows(); return 0;
    case DTBM_GETROWCOUNT: return m_rows.Count();
    case DTBM_SETCURCELL: {
        // A cell that does not exist leaves no current row, so that a following DTBM_ADDROW
        // appends.
        const int number = static_cast<WORD>(wParam);
        DataTableRow* target = IsColumn(number) ? m_rows.At(row) : nullptr;
        m_currentRow = target;
        if (!target)
            return 1;
        m_currentSlot = SlotOf(number);
        return 0;
    }
    case DTBM_GETCURROW: return m_currentRow ? m_rows.IndexOf(m_currentRow) : DT_NO_WINDOW;
    case DTBM_GETCELLVALUE: return GetCellValue(reinterpret_cast<void*>(lParam));
    case DTBM_SETCELLVALUE: return SetCellValue(reinterpret_cast<const void*>(lParam));
    case DTBM_ADDROW: return AddRow(reinterpret_cast<const void*>(lParam));
    case DTBM_PRESETROWDATA: return m_currentRow ? 0 : 1;
    case DTBM_SETROWDATA: {
        if (!m_currentRow || !lParam)
            return 1;
        ReadRowBuffer(m_columns, reinterpret_cast<const void*>(lParam), *m_currentRow);
        m_rows.RowChanged(m_currentRow);
        Invalidate();
        return 0;
    }
    case DTBM_DELETEROW: return DeleteRow();
    case DTBM_SETROWFONT:
        if (!m_currentRow || !lParam)
            return 1;
        m_currentRow->font = std::make_unique<LOGFONT>(*reinterpret_cast<const LOGFONT*>(lParam));
        Invalidate();
        return 0;
    case DTBM_RESETROWFONT:
        if (!m_currentRow)
            return 1;
        m_currentRow->font.reset();
        Invalidate();
        return 0;
    case DTBM_REDRAWROW: Invalidate(); return 0;
    case DTBM_ENSUREVISIBLE: {
        if (!m_rows.At(row))
            return 1;
        if (row < m_firstVisible)
            m_firstVisible = row;
        else if (m_visibleRows > 0 && row >= m_firstVisible + m_visibleRows)
            m_firstVisible = row - m_visibleRows + 1;
        const int number = static_cast<WORD>(wParam);
        if (m_view)
            m_view->EnsureVisible(row, IsColumn(number) ? number : -1);
        return 0;
    }
    default: return std::nullopt;
    }
}

// Selection; nothing for any other message.
std::optional<LONG> CDataTableCore::HandleSelectionMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int row = static_cast<LONG>(lParam);
    switch (message) {
    case DTBM_GETSELCOUNT: return m_selectedCount;
    case DTBM_GETSELROWS: {
        if (!lParam)
            return 1;
        auto* out = reinterpret_cast<LONG*>(lParam);
        int k = 0;
        for (int i = 0; i < m_rows.Count() && k < m_selectedCount; ++i)
            if (m_rows.At(i)->selected)
                out[k++] = i;
        return 0;
    }
    case DTBM_GETFIRSTSEL:
    case DTBM_GETNEXTSEL: {
        if (m_selectedCount == 0)
            return DT_NONE;
        const int from = message == DTBM_GETFIRSTSEL ? 0 : std::max(row + 1, 0);
        for (int i = from; i < m_rows.Count(); ++i)
            if (m_rows.At(i)->selected)
                return i;
        return DT_NONE;
    }
    case DTBM_GETROWSELECT: {
        const DataTableRow* target = m_rows.At(row);
        return target && target->selected ? 1 : 0;
    }
    case DTBM_SELECTROW: {
        DataTableRow* target = m_rows.At(row);
        if (!target)
            return 1;
        if (SetSelected(target, wParam != 0))
            SelectionChanged();
        return 0;
    }
    case DTBM_SELECTALL: {
        bool changed = false;
        for (int i = 0; i < m_rows.Count(); ++i)
            changed |= SetSelected(m_rows.At(i), wParam != 0);
        if (changed)
            SelectionChanged();
        return 0;
    }
    default: return std::nullopt;
    }
}

// Focus cell, in-place edit and notification cell; nothing for any other message.
std::optional<LONG> CDataTableCore::HandleFocusMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int row = static_cast<LONG>(lParam);
    switch (message) {
    case DTBM_GETFOCUSROW: return m_focusRow ? m_rows.IndexOf(m_focusRow) : DT_NONE;
    case DTBM_GETFOCUSCOL: return FocusColumn();
    case DTBM_SETFOCUSCELL: {
        const int number = static_cast<WORD>(wParam);
        DataTableRow* target = m_rows.At(row);
        if (!target || !IsColumn(number))
            return 1;
        if (m_edit && (m_editRow != target || m_editSlot != SlotOf(number)))
            CloseEdit(EditEnd::Accept);
        // The owner may have changed the rows while the edit closed.
        if (m_rows.At(row) != target || !IsColumn(number))
            return 1;
        m_focusRow = target;
        m_focusSlot = SlotOf(number);
        Invalidate();
        return 0;
    }
    case DTBM_EDITCELL:
        if (wParam == DT_EDIT_QUERY)
            return m_edit ? 1 : 0;
        if (wParam == DT_EDIT_OPEN) {
            // A check box has no edit: opening one toggles it, as the user's key does.
            if (m_focusRow && m_focusSlot < static_cast<int>(m_columns.size()) &&
                m_columns[static_cast<size_t>(m_focusSlot)].type == DT_TYPE_CHECK) {
                UserToggleCheck(m_rows.IndexOf(m_focusRow), FocusColumn());
                return 0;
            }
            return OpenEdit() ? 1 : 0;
        }
        if (wParam == DT_EDIT_CLOSE && m_edit)
            CloseEdit(EditEnd::Accept);
        return 0;
    case DTBM_CANCELEDIT:
        if (m_inBeginEdit && lParam)
            m_cancelRequested = true;
        return 0;
    case DTBM_GETEDITWND: return m_edit ? m_edit->Handle() : 0;
    case DTBM_SETEDITSEL:
        if (!m_edit)
            return 1;
        m_edit->SetSel(0, static_cast<int>(lParam));
        return 0;
    case DTBM_GETEDITCHAR: return static_cast<LONG>(m_editChar);
    case DTBM_SETEDITCHAR: m_editChar = static_cast<char32_t>(wParam); return 0;
    case DTBM_GETCELLHEIGHT:
        return static_cast<WORD>(m_currentRow && m_currentRow->cellHeight ? m_currentRow->cellHeight
                                                                          : m_defaultCellHeight);
    case DTBM_SETCELLHEIGHT:
        if (!m_currentRow)
            return 1;
        m_currentRow->cellHeight = static_cast<WORD>(lParam) == m_defaultCellHeight ? 0 : static_cast<WORD>(lParam);
        Invalidate();
        return 0;
    case DTBM_GETCLICKROW: return m_clickRow ? m_rows.IndexOf(m_clickRow) : m_clickSpecialRow;
    case DTBM_GETCLICKCOL:
        if (m_clickColumn >= 0) {
            const int number = NumberOfSlot(m_clickColumn);
            return number >= 0 ? number : DT_NO_CELL_COL;
        }
        return static_cast<WORD>(m_clickColumn);
    default: return std::nullopt;
    }
}

// Sorting; nothing for any other message.
std::optional<LONG> CDataTableCore::HandleSortMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case DTBM_SETSORTKEY:
    case DTBM_SETSORTASC:
    case DTBM_SETSORTNOCASE: {
        if (lParam < 1 || lParam > 3)
            return 1;
        Level& level = m_levels[lParam - 1];
        if (message == DTBM_SETSORTKEY) {
            const int key = static_cast<WORD>(wParam);
            if (key == DT_NO_SORT_KEY)
                level.slot = -1;
            else if (IsColumn(key))
                level.slot = SlotOf(key);
            else
                return 1;
        } else if (message == DTBM_SETSORTASC) {
            level.ascending = wParam != 0;
        } else {
            level.noCase = wParam != 0;
        }
        UpdateWantedKeys();
        return 0;
    }
    case DTBM_GETSORTKEY: {
        if (lParam < 1 || lParam > 3 || m_levels[lParam - 1].slot < 0)
            return DT_NO_SORT_KEY;
        const int number = NumberOfSlot(m_levels[lParam - 1].slot);
        return number >= 0 ? number : DT_NO_SORT_KEY;
    }
    case DTBM_GETSORTASC: return lParam >= 1 && lParam <= 3 && m_levels[lParam - 1].ascending ? 1 : 0;
    case DTBM_GETSORTNOCASE: return lParam >= 1 && lParam <= 3 && m_levels[lParam - 1].noCase ? 1 : 0;
    case DTBM_SETSORTCHEVRON:
        m_chevrons = lParam != 0;
        Invalidate();
        return 0;
    case DTBM_SETHEADERSORT: m_headerSort = lParam != 0; return 0;
    default: return std::nullopt;
    }
}

// Writes the current cell in its column's form. The buffer must hold maxLength bytes for a text
// column and 4 bytes for the others.
LONG CDataTableCore::GetCellValue(void* buffer)
{
    if (!m_currentRow || !buffer || m_currentSlot >= static_cast<int>(m_columns.size()))
        return 1;
    const DataTableColumn& column = m_columns[static_cast<size_t>(m_currentSlot)];
    const DataTableCell& cell = m_currentRow->cells[static_cast<size_t>(m_currentSlot)];
    if (column.IsText()) {
        // maxLength counts the terminator: the default of 256 allows 255 bytes of text. A longer
        // text is cut at a character boundary.
        const size_t limit = static_cast<size_t>(column.maxLength - 1);
        const std::string_view text = cell.Text();
        const size_t n = qm::CharBoundaryAtOrBefore(text, std::min(text.size(), limit));
        if (n)
            std::memcpy(buffer, text.data(), n);
        static_cast<char*>(buffer)[n] = '\0';
    } else if (column.type == DT_TYPE_DATE || column.type == DT_TYPE_TIME) {
        // Dates and times are 16-bit values but fill 4 bytes with the upper half zero, whereas
        // SetCellValue reads only 2 bytes for them.
        const std::uint32_t v = static_cast<std::uint16_t>(cell.Number());
        std::memcpy(buffer, &v, 4);
    } else {
        // Key and check-box cells are 32 bits wide.
        const auto v = static_cast<std::int32_t>(cell.Number());
        std::memcpy(buffer, &v, 4);
    }
    return 0;
}

LONG CDataTableCore::SetCellValue(const void* buffer)
{
    if (!m_currentRow || !buffer || m_currentSlot >= static_cast<int>(m_columns.size()))
        return -1;
    const DataTableColumn& column = m_columns[static_cast<size_t>(m_currentSlot)];
    DataTableCell& cell = m_currentRow->cells[static_cast<size_t>(m_currentSlot)];
    const bool changed = StoreCellValue(column, cell, buffer);
    // Rewriting a row with the values it holds (refreshes do) leaves its place alone.
    if (changed) {
        m_rows.CellChanged(m_currentRow, m_currentSlot);
        Invalidate();
    }
    return m_rows.IndexOf(m_currentRow);
}

// Inserts before the current row, or at the end without one. A null buffer adds a row of cells
// never written. The current row stays as it was; the new one does not become current.
LONG CDataTableCore::AddRow(const void* buffer)
{
    auto fresh = std::make_unique<DataTableRow>();
    fresh->cells.resize(m_columns.size());
    if (buffer)
        ReadRowBuffer(m_columns, buffer, *fresh);
    const int at = m_currentRow ? m_rows.IndexOf(m_currentRow) : m_rows.Count();
    DataTableRow* added = m_rows.Insert(at, std::move(fresh));
    // Under sort levels the row goes to its place at once (an empty row too), and the answer
    // tells the owner where that is.
    m_rows.RowChanged(added);
    LayoutChanged();
    return m_rows.IndexOf(added);
}

void CDataTableCore::AppendRows(std::vector<std::unique_ptr<DataTableRow>> rows)
{
    if (rows.empty())
        return;
    // As a message would: the rows already there come into order first.
    m_rows.EnsureOrdered();
    for (auto& row : rows)
        row->cells.resize(m_columns.size());
    m_currentRow = m_rows.Append(std::move(rows));
    LayoutChanged();
    Invalidate();
}

LONG CDataTableCore::DeleteRow()
{
    DataTableRow* target = m_currentRow;
    if (!target)
        return 1;
    if (m_edit && m_editRow == target) {
        CloseEdit(EditEnd::Cancel);
        // Closing the edit can run the owner's code, which may have deleted the row or chosen
        // another, so target is used further only if it is still the current row.
        if (m_currentRow != target)
            return 1;
    }
    const bool wasSelected = target->selected;
    // RowRemoved must come before Erase, since it looks up the row's neighbours and reads its
    // flags. It also clears the selected flag, so that was saved above.
    RowRemoved(target);
    m_rows.Erase(target);
    m_firstVisible = std::clamp(m_firstVisible, 0, std::max(m_rows.Count() - 1, 0));
    LayoutChanged();
    // Told last, when the row is gone and the counts agree, because the owner may ask about the
    // table from within the notification.
    if (wasSelected)
        SelectionChanged();
    return 0;
}

void CDataTableCore::DeleteAllRows()
{
    if (m_edit)
        CloseEdit(EditEnd::Cancel);
    const bool hadSelection = m_selectedCount > 0;
    // These point at rows that Clear is about to destroy, so they are dropped first.
    m_currentRow = m_focusRow = m_clickRow = m_anchor = m_editRow = nullptr;
    m_clickSpecialRow = DT_NONE;
    m_rows.Clear();
    m_selectedCount = 0;
    m_firstVisible = 0;
    LayoutChanged();
    if (hadSelection)
        SelectionChanged();
}

// Takes a row that is still in the table out of every member that points at it, and keeps
// m_selectedCount right. The caller erases it afterwards.
void CDataTableCore::RowRemoved(DataTableRow* row)
{
    if (row->selected) {
        row->selected = false;
        --m_selectedCount;
    }
    if (m_anchor == row)
        m_anchor = nullptr;
    if (m_currentRow == row)
        m_currentRow = nullptr;
    if (m_focusRow == row) {
        // The focus stays at the same place: the next row, or the previous one at the end.
        DataTableRow* next = m_rows.At(m_rows.IndexOf(row) + 1);
        // For the only row both neighbours are missing, and no row has the focus.
        m_focusRow = next ? next : m_rows.At(m_rows.IndexOf(row) - 1);
    }
    if (m_clickRow == row) {
        m_clickRow = nullptr;
        m_clickSpecialRow = DT_NONE;
    }
    if (m_editRow == row)
        DestroyEdit();
}

// Answers whether the flag really changed, so callers notify only then. The count moves together
// with the flag, which keeps m_selectedCount equal to the number of selected rows.
bool CDataTableCore::SetSelected(DataTableRow* row, bool selected)
{
    if (!row || row->selected == selected)
        return false;
    row->selected = selected;
    m_selectedCount += selected ? 1 : -1;
    return true;
}

void CDataTableCore::SelectionChanged()
{
    Invalidate();
    Notify(DTBN_SELCHANGE);
    Notify(DTBN_SELCHANGE2);
}

// ---- Reading, for the widget ----

int CDataTableCore::RowCount()
{
    // The widget calls this directly and not through Handle, so a pending sort has to be carried
    // out here before it reads rows by number.
    if (m_rows.OrderPending())
        m_rows.EnsureOrdered();
    return m_rows.Count();
}

std::string CDataTableCore::CellText(int row, int column)
{
    const DataTableRow* target = m_rows.At(row);
    if (!target || !IsColumn(column))
        return {};
    const int slot = SlotOf(column);
    const DataTableColumn& info = m_columns[static_cast<size_t>(slot)];
    const DataTableCell& cell = target->cells[static_cast<size_t>(slot)];
    switch (info.type) {
    case DT_TYPE_KEY:
    case DT_TYPE_CHECK: return {};
    case DT_TYPE_DATE:
        return cell.Number() ? FormatDosDate(static_cast<std::uint16_t>(cell.Number()), info.format, m_zeroDigit)
                             : std::string();
    case DT_TYPE_TIME:
        return FormatDosTime(static_cast<std::uint16_t>(cell.Number()), info.format, m_designators, m_zeroDigit);
    default: return std::string(cell.Text());
    }
}

std::int64_t CDataTableCore::CellNumber(int row, int column)
{
    const DataTableRow* target = m_rows.At(row);
    if (!target || !IsColumn(column))
        return 0;
    return target->cells[static_cast<size_t>(SlotOf(column))].Number();
}

bool CDataTableCore::IsRowSelected(int row)
{
    const DataTableRow* target = m_rows.At(row);
    return target && target->selected;
}

const LOGFONT* CDataTableCore::RowFont(int row)
{
    const DataTableRow* target = m_rows.At(row);
    return target ? target->font.get() : nullptr;
}

int CDataTableCore::FocusRow() { return m_focusRow ? m_rows.IndexOf(m_focusRow) : DT_NONE; }

// Falls back to column 0 when the focus slot has no place in the order.
int CDataTableCore::FocusColumn() const
{
    const int number = NumberOfSlot(m_focusSlot);
    return number >= 0 ? number : 0;
}

// Answers the level, 1 to 3, at which a column sorts, or 0 for none, in which case *ascending is
// left untouched. Columns sorted only by their keep-sorted attribute answer 0, as they use no
// level.
int CDataTableCore::SortLevelOf(int column, bool* ascending) const
{
    if (!IsColumn(column))
        return 0;
    const int slot = SlotOf(column);
    for (int i = 0; i < 3; ++i)
        if (m_levels[i].slot == slot) {
            if (ascending)
                *ascending = m_levels[i].ascending;
            return i + 1;
        }
    return 0;
}

int CDataTableCore::CellHeightValue(int row)
{
    const DataTableRow* target = m_rows.At(row);
    return target && target->cellHeight ? target->cellHeight : m_defaultCellHeight;
}

int CDataTableCore::EditRow() const { return m_edit && m_editRow ? m_rows.IndexOf(m_editRow) : -1; }

int CDataTableCore::EditColumn() const { return m_edit ? NumberOfSlot(m_editSlot) : -1; }

// The pointer leads into m_columns and must not be kept across a change of the column count.
const DataTableColumn* CDataTableCore::EditColumnInfo() const
{
    return m_edit ? &m_columns[static_cast<size_t>(m_editSlot)] : nullptr;
}

// Takes over what the widget shows, which DTBM_ENSUREVISIBLE then counts from. Negative values
// become 0; the first row is not checked against the row count.
void CDataTableCore::SetViewport(int firstVisibleRow, int visibleRows)
{
    m_firstVisible = std::max(firstVisibleRow, 0);
    m_visibleRows = std::max(visibleRows, 0);
}

} // namespace qm::datatable
