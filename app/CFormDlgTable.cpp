// CFormDlg: the binding between the document's records and the Time Table's rows: the grid's
// set-up, the row writer, loading and refreshing rows, finding a record's row, the drop-down
// lists, the column settings and reading the sort levels back.
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <unordered_map>

#include <QApplication>

#include "app/CFormDlg.h"
#include "app/CQuillmarkApp.h"
#include "app/LocaleFormats.h"
#include "app/TimeTableColumns.h"
#include "app/TimeTableRowBuilder.h"
#include "app/TimeTableRowCells.h"
#include "platform/base/LocaleFormatValues.h"
#include "platform/base/StringResource.h"
#include "platform/docview/OpenProgress.h"
#include "platform/datatable/DosDateTime.h"
#include "platform/datatable/widget/CDataTableWidget.h"
#include "records/CLedgerlyDoc.h"
#include "resources/ids/columns.h"
#include "resources/ids/commands.h"
#include "resources/ids/timetable.h"

namespace {

using qm::app::Editable;
using qm::app::TimeTableColumns;

// The hidden key column sits at 0 and the 22 document columns at 1 to 22, which makes 23.
constexpr int kGridColumnCount = 23;
constexpr LONG kRowHeaderWidth = 10;

// Loaded once and kept until the program ends, so the reference and the text pointer taken from it
// stay valid.
const CString& KeyColumnName()
{
    static const CString name = qm::LoadStringResource(qm::ids::kKeyColumnName);
    return name;
}

// The result points into the string's own buffer. The string must live until the message returns:
// a temporary inside the same call does, one from an earlier statement does not.
LPARAM Text(const CString& text) { return reinterpret_cast<LPARAM>(text.GetString()); }

// The grid positions of the document columns: the stored ones when they place every column once
// in 1..22, else the defaults (a damaged file must not leave columns undefined).
std::array<int, DOC_COLUMN_COUNT> GridPositions(const CLedgerlyDoc& document)
{
    std::array<int, DOC_COLUMN_COUNT> positions{};
    // Indexed by grid position, which starts at 1, so it has one element more than there are
    // columns; element 0 stays unused.
    std::array<bool, DOC_COLUMN_COUNT + 1> taken{};
    bool valid = true;
    for (int k = 0; k < DOC_COLUMN_COUNT; ++k) {
        const int g = document.GetColumnOrder(k);
        // The range is tested first because the position then serves as an index. If column 0 is
        // stored at 3 and column 5 also says 3, the second hit makes the set invalid. No test for
        // gaps is needed: 22 different positions within 1 to 22 fill every place.
        if (g < 1 || g > DOC_COLUMN_COUNT || taken[static_cast<size_t>(g)]) {
            valid = false;
            break;
        }
        taken[static_cast<size_t>(g)] = true;
        positions[static_cast<size_t>(k)] = g;
    }
    if (!valid) {
        // All positions are replaced, also those accepted before the bad one. A mix of stored and
        // default positions could put two columns in the same place.
        for (int k = 0; k < DOC_COLUMN_COUNT; ++k)
            positions[static_cast<size_t>(k)] = CLedgerlyDoc::DefaultColumnPosition(k);
    }
    return positions;
}

} // namespace

// Resolves every column once and holds the grid's repaint until the rows are written.
class CFormDlg::BulkRowScope {
public:
    // m_bulkColumnsValid also marks that a scope is open. A scope opened inside another one finds
    // it set, does nothing and undoes nothing, so the batch ends with the outermost scope.
    explicit BulkRowScope(CFormDlg& view) : m_view(view), m_outer(!view.m_bulkColumnsValid)
    {
        if (!m_outer || !view.m_grid)
            return;
        m_document = view.GetTimeDocument();
        // Rows must keep their numbers while the batch runs: WriteRowCells reads the current row
        // once per record, and RefreshAllRows works from a list of row numbers.
        if (m_document)
            m_document->SuspendSorting(TRUE);
        // The earlier state is remembered, so a grid whose updates were already off is not
        // switched on at the end.
        m_updates = view.m_gridWidget->updatesEnabled();
        view.m_gridWidget->setUpdatesEnabled(false);
        const LONG count = static_cast<WORD>(view.m_grid->SendTableMessage(DTBM_GETCOLCOUNT, 0, 0));
        auto find = [&](const CString& name) {
            const LONG column = view.m_grid->SendTableMessage(DTBM_FINDCOLUMN, 0, Text(name));
            // An answer whose low word is not below the column count means that no column has this
            // name; it is stored as DT_NO_COLUMN so that later code has one value to test.
            return static_cast<WORD>(column) >= count ? int(DT_NO_COLUMN) : int(static_cast<WORD>(column));
        };
        // Slot 0 is the key and slot k + 1 is document column k, the same numbering WriteRowCells
        // uses. Document column 4, for example, is found in slot 5.
        view.m_bulkColumns[0] = find(KeyColumnName());
        for (int k = 0; k < DOC_COLUMN_COUNT; ++k)
            view.m_bulkColumns[static_cast<size_t>(k + 1)] = find(qm::app::TimeTableColumnName(k));
        // Set only after every slot is filled, since it tells the row writer to use them. Until
        // the scope closes, columns must not be moved or renamed, or the cached numbers would lead
        // to the wrong cells.
        view.m_bulkColumnsValid = true;
    }
    // Runs on early returns and exceptions too. Sorting resumes before the repaint is allowed
    // again, so the rows are not painted in their unsorted order. The money texts are dropped
    // because they hold only for the formats in force during this batch.
    ~BulkRowScope()
    {
        if (!m_outer || !m_view.m_grid)
            return;
        m_view.m_bulkColumnsValid = false;
        m_view.m_moneyTexts.clear();
        if (m_document)
            m_document->SuspendSorting(FALSE);
        m_view.m_gridWidget->setUpdatesEnabled(m_updates);
    }
    BulkRowScope(const BulkRowScope&) = delete;
    BulkRowScope& operator=(const BulkRowScope&) = delete;

private:
    CFormDlg& m_view;
    CLedgerlyDoc* m_document = nullptr;
    bool m_outer;
    bool m_updates = true;
};

const LOGFONT& CFormDlg::ActiveRowFont()
{
    // The application's font, made at start-up for the screen's resolution.
    if (CQuillmarkApp* app = QuillmarkApp())
        return app->m_rowFont;
    static const LOGFONT font = [] {
        LOGFONT f;
        // A negative height asks for the character height: 8 * 96 / 72 = 10.67, rounded to 11.
        f.lfHeight = -11; // 8 points at 96 dots per inch
        f.lfWeight = FW_BOLD;
        return f;
    }();
    return font;
}

// Looks the column up by its internal name on every call, so the number is right wherever the
// document places the column. The title is not used, and a title changed by SetColumnTitle does
// not disturb the search.
int CFormDlg::FindColumn(UINT nameId) const
{
    if (!m_grid)
        return DT_NO_COLUMN;
    const CString name = qm::LoadStringResource(nameId);
    const LONG count = static_cast<WORD>(m_grid->SendTableMessage(DTBM_GETCOLCOUNT, 0, 0));
    const LONG column = m_grid->SendTableMessage(DTBM_FINDCOLUMN, 0, Text(name));
    if (static_cast<WORD>(column) >= count)
        return DT_NO_COLUMN;
    return static_cast<WORD>(column);
}

// Column 0 is described first, then the document columns at their grid positions. The drop-down
// lists follow, because they find their columns by the names set here. Without a grid or a
// document nothing is done.
void CFormDlg::SetupTimeTable()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!m_grid || !document)
        return;
    CDataTable& grid = *m_grid;
    const LONG style = grid.SendTableMessage(DTBM_GETSTYLE, 0, 0);
    // The set-up bits are added to the style the grid already has; bits set before stay.
    grid.SendTableMessage(DTBM_SETSTYLE, 0, static_cast<LPARAM>(static_cast<DWORD>(style) | DT_SETUP_STYLE));
    grid.SendTableMessage(DTBM_SETOPTIONS, 0, DT_TIME_TABLE_OPTIONS);
    const QRect at = m_gridWidget->geometry();
    // The right and bottom edges are exclusive. They are computed from the width and height
    // because QRect::right() is one less: left 10 and width 100 give 110 here, where right() would
    // say 109.
    m_gridRect = RECT{at.left(), at.top(), at.left() + at.width(), at.top() + at.height()};
    grid.SendTableMessage(DTBM_SETCOLCOUNT, kGridColumnCount, 0);
    grid.SendTableMessage(DTBM_SETCOLWIDTH, DT_ROW_HEADER_COL, kRowHeaderWidth);

    // The designators the time columns show and accept are the locale's.
    const CLocaleFormatValues& formats = qm::LocaleFormats();
    m_gridWidget->Core().SetDesignators(qm::TimeTableDesignators());
    m_gridWidget->Core().SetZeroDigit(formats.m_zeroDigit);

    // The key cell holds the key of the record's position. GetRowRecordPos reads it back, and that
    // is how a row is tied to its record, so the column has to stay at 0.
    grid.SendTableMessage(DTBM_SETCOLTYPE, 0, DT_TYPE_KEY);
    grid.SendTableMessage(DTBM_SETCOLATTR, 0, DT_ATTR_HIDDEN);
    grid.SendTableMessage(DTBM_SETOPTIONTEXT, 0, reinterpret_cast<LPARAM>("-1"));
    const CString keyTitle = qm::LoadStringResource(qm::ids::kKeyColumnTitle);
    grid.SendTableMessage(DTBM_SETCOLTITLE, 0, Text(keyTitle));
    grid.SendTableMessage(DTBM_SETCOLNAME, 0, Text(KeyColumnName()));

    const std::array<int, DOC_COLUMN_COUNT> positions = GridPositions(*document);
    const BOOL integration = document->IsQBIntegrationEnabled();
    const CString datePattern = formats.GetShortDatePattern();
    const CString timePattern = formats.GetTimePattern();
    for (int k : qm::app::kSetupOrder) {
        const qm::app::TimeTableColumn& info = TimeTableColumns()[static_cast<size_t>(k)];
        // From here on k addresses the document's settings and g the grid's column. If
        // positions[0] is 5, document column 0 is set up as grid column 5; mixing the two would
        // give a column another one's settings.
        const WPARAM g = static_cast<WPARAM>(positions[static_cast<size_t>(k)]);
        grid.SendTableMessage(DTBM_SETCOLTYPE, g, info.type);
        if (info.type == DT_TYPE_DATE)
            grid.SendTableMessage(DTBM_SETCOLFORMAT, g, Text(datePattern));
        else if (info.type == DT_TYPE_TIME)
            grid.SendTableMessage(DTBM_SETCOLFORMAT, g, Text(timePattern));
        // The stored alignments are already grid attribute bits and can be combined as they are.
        // The whole word is built before it is sent, so editable and hidden go in with them.
        WORD attributes = static_cast<WORD>(document->GetColumnDataAlign(k) | document->GetColumnHeaderAlign(k));
        // Columns of the second kind can be edited only while the integration is off at set-up;
        // SetColumnEditable changes the flag on a single column later.
        if (info.editable == Editable::Always || (info.editable == Editable::WhileIntegrationOff && !integration))
            attributes |= DT_ATTR_EDITABLE;
        if (document->IsColumnHidden(k))
            attributes |= DT_ATTR_HIDDEN;
        grid.SendTableMessage(DTBM_SETCOLATTR, g, attributes);
        if (k == NOTES)
            grid.SendTableMessage(DTBM_SETCOLEDITSTYLE, g, ES_MULTILINE | ES_AUTOVSCROLL);
        if (info.maxLength > 0)
            grid.SendTableMessage(DTBM_SETCOLMAXLEN, g, info.maxLength);
        grid.SendTableMessage(DTBM_SETCOLWIDTH, g, document->GetColumnWidth(k));
        const CString title = document->GetColumnTitleOrDefault(info.titleId, k);
        grid.SendTableMessage(DTBM_SETCOLTITLE, g, Text(title));
        // The name is separate from the title: every later lookup by name depends on it, while the
        // title is only the heading.
        grid.SendTableMessage(DTBM_SETCOLNAME, g, Text(qm::app::TimeTableColumnName(k)));
    }

    UpdateDropDownLists();

    // 0xFFFF stands for no stored value, and the grid then keeps its own state word. The two view
    // words below have no such value and are always sent.
    if (document->m_gridStateB != 0xFFFF)
        grid.SendTableMessage(DTBM_SETSTATEWORDB, document->m_gridStateB, 0);
    if (document->m_gridStateA != 0xFFFF)
        grid.SendTableMessage(DTBM_SETSTATEWORDA, document->m_gridStateA, 0);
    grid.SendTableMessage(DTBM_SETVIEWWORD, document->m_gridViewWord2, 2);
    grid.SendTableMessage(DTBM_SETVIEWWORD, document->m_gridViewWord3, 3);

    const LONG height = grid.SendTableMessage(DTBM_GETROWHEIGHTVALUE, 0, 0);
    // Twice the height the grid reports at this moment, 20 becoming 40 for example, instead of a
    // fixed number.
    grid.SendTableMessage(DTBM_SETROWHEIGHTVALUE, static_cast<WPARAM>(2 * height), 0);

    grid.SendTableMessage(DTBM_SETFLAG272, 1, 0);
    const CString editCell = qm::LoadStringResource(qm::ids::kEditCellContextItem);
    const CString editRow = qm::LoadStringResource(qm::ids::kEditRowContextItem);
    grid.SendTableMessage(DTBM_ADDMENUITEM, qm::cmd::kEditTimeTableCell,
                          reinterpret_cast<LPARAM>(editCell.GetString()));
    grid.SendTableMessage(DTBM_ADDMENUITEM, qm::cmd::kEditTimeTableRow, reinterpret_cast<LPARAM>(editRow.GetString()));
    grid.SendTableMessage(DTBM_SETFLAG256, 1, 0);
}

// Moves to the named column within the current row. 0 means the cell was reached; WriteRowCells
// takes any other answer as a failure and stops the row.
LONG CFormDlg::SetCurCellByName(UINT nameId)
{
    if (!m_grid)
        return DT_NO_WINDOW;
    // The row writer asks for the same names on every row: those are cached.
    if (nameId == qm::ids::kKeyColumnName)
        return SetCurCellByText(KeyColumnName());
    // The ids are compared, not the texts, so a known column costs no resource lookup. Any other
    // id falls through to the string resource.
    for (int k = 0; k < DOC_COLUMN_COUNT; ++k) {
        if (qm::ids::kColumnNames[static_cast<size_t>(k)] == nameId)
            return SetCurCellByText(qm::app::TimeTableColumnName(k));
    }
    return SetCurCellByText(qm::LoadStringResource(nameId));
}

// Expects m_grid to be set; SetCurCellByName has tested it. The current row is read and passed
// back, so only the column changes.
LONG CFormDlg::SetCurCellByText(const CString& name)
{
    const LONG count = static_cast<WORD>(m_grid->SendTableMessage(DTBM_GETCOLCOUNT, 0, 0));
    const LONG row = m_grid->SendTableMessage(DTBM_GETCURROW, 0, 0);
    const LONG column = m_grid->SendTableMessage(DTBM_FINDCOLUMN, 0, Text(name));
    if (static_cast<WORD>(column) >= count)
        return DT_NO_COLUMN;
    return m_grid->SendTableMessage(DTBM_SETCURCELL, static_cast<WORD>(column), row);
}

CString CFormDlg::MoneyText(float amount)
{
    // Rates and expenses repeat from row to row: in bulk each amount is formatted once.
    if (!m_bulkColumnsValid)
        return CLedgerlyDoc::FormatCurrency(amount);
    // The key is the amount's bit pattern, which matches exactly the same value and nothing close
    // to it. Even a NaN is found again, which comparing floats would never do.
    std::uint32_t bits;
    std::memcpy(&bits, &amount, sizeof bits);
    if (auto found = m_moneyTexts.find(bits); found != m_moneyTexts.end())
        return found->second;
    CString text = CLedgerlyDoc::FormatCurrency(amount);
    // A full cache stops growing but goes on serving what it has; further amounts are formatted
    // each time.
    if (m_moneyTexts.size() < 4096)
        m_moneyTexts.emplace(bits, text);
    return text;
}

LONG CFormDlg::FillTableRow(const CTimeRec& record, POSITION pos)
{
    bool complete = false;
    return FillTableRow(record, pos, complete);
}

// Writes into the grid's current row, which the caller has to set first. The answer is -1 without
// a grid or document, otherwise that of the last grid call made; whether the whole row was written
// is told by complete alone.
LONG CFormDlg::FillTableRow(const CTimeRec& record, POSITION pos, bool& complete)
{
    complete = false;
    CLedgerlyDoc* document = GetTimeDocument();
    if (!m_grid || !document)
        return -1;
    // The grid sorts once, after the whole row is written (after all rows, in bulk).
    if (m_bulkColumnsValid)
        return WriteRowCells(*document, record, pos, complete);
    document->SuspendSorting(TRUE);
    const LONG answer = WriteRowCells(*document, record, pos, complete);
    document->SuspendSorting(FALSE);
    return answer;
}

// WriteTimeTableRowCells decides on the values and their order and hands each one to the callback
// with its slot; the callback moves to the cell and stores it. Returning false there ends the row
// early and leaves complete false. The grid is not tested here, as FillTableRow has done so.
LONG CFormDlg::WriteRowCells(CLedgerlyDoc& document, const CTimeRec& record, POSITION pos, bool& complete)
{
    complete = false;
    CDataTable& grid = *m_grid;
    // The texts come from the document as it is now.
    struct DocumentTexts {
        CFormDlg& view;
        CLedgerlyDoc& document;
        CString job;
        float Rate(const CTimeRec& r) const { return document.GetEffectiveRate(r); }
        CString Elapsed(CTimeSpan span, bool paused) const
        {
            return document.FormatElapsed(span, paused ? document.m_pausedDecimal : document.m_elapsedDecimal, 0, 0);
        }
        CString Money(float amount) { return view.MoneyText(amount); }
        CString Charge(CTimeSpan elapsed, float rate) const { return document.FormatCharge(elapsed, rate); }
        bool Clock(const CTime& moment, qm::LocalClock& clock) const
        {
            return qm::ReadLocalClock(moment.GetTime(), clock);
        }
        // The pointer leads into the job member, which the next call overwrites. Each text must be
        // stored in the grid before the next one is asked for. A job without a display text gives
        // an empty string.
        const char* JobText(int list, int index)
        {
            CString display;
            job = document.GetJobDisplayText(list, index, display) ? display.Left(qm::app::kJobTextLimit) : CString();
            return job.GetString();
        }
    } texts{*this, document, {}};
    LONG answer = 0;
    // In bulk one read serves the whole row, because sorting is suspended and the row cannot move.
    // Outside a batch this stays 0 and is not used: SetCurCellByText reads the row for each cell.
    const LONG currentRow = m_bulkColumnsValid ? grid.SendTableMessage(DTBM_GETCURROW, 0, 0) : 0;
    auto moveTo = [&](size_t slot) -> LONG {
        if (!m_bulkColumnsValid)
            return slot == 0 ? SetCurCellByName(qm::ids::kKeyColumnName)
                             : SetCurCellByName(qm::ids::kColumnNames[slot - 1]);
        const int column = m_bulkColumns[slot];
        return column == DT_NO_COLUMN ? DT_NO_COLUMN
                                      : grid.SendTableMessage(DTBM_SETCURCELL, static_cast<WPARAM>(column), currentRow);
    };
    complete = qm::app::WriteTimeTableRowCells(record, pos.ToKey(), texts, [&](size_t slot, const void* value) {
        if (const LONG moved = moveTo(slot); moved != 0) {
            // The failed move's code becomes the answer, and the value is not written: the current
            // cell would still be the previous one and would be overwritten.
            answer = moved;
            return false;
        }
        answer = grid.SendTableMessage(DTBM_SETCELLVALUE, 0, reinterpret_cast<LPARAM>(value));
        return answer >= 0;
    });
    return answer;
}

// With rewrite set, the record is written over the given row. Otherwise a row is added: row is the
// place to insert at, or -2 for the end. On FALSE no new row remains, and the callers that had
// just added the record remove it from the document again. A null record writes no cells; when
// adding, it leaves an empty row that counts as success.
BOOL CFormDlg::UpdateTableRow(CTimeRec* record, BOOL rewrite, POSITION pos, int row, BOOL show)
{
    if (!m_grid)
        return FALSE;
    CDataTable& grid = *m_grid;
    // A row whose writing stopped early would show another record's cells or none: the write
    // counts as failed, and an added row that holds only part of its record is taken out again.
    bool complete = true;
    if (rewrite) {
        grid.SendTableMessage(DTBM_SETCURCELL, 0, row);
        const LONG r = record ? FillTableRow(*record, pos, complete) : -1;
        if (show) {
            CLedgerlyDoc* document = GetTimeDocument();
            if (!document)
                return FALSE;
            // Without a first sort level a rewritten row stays where it was, so there is no need
            // to scroll after it.
            if (document->m_sortUsed[0] && r >= 0 && complete) {
                const LONG focus = grid.SendTableMessage(DTBM_GETFOCUSCOL, 0, 0);
                grid.SendTableMessage(DTBM_ENSUREVISIBLE, static_cast<WORD>(focus), r);
            }
        }
        return complete ? TRUE : FALSE;
    }
    grid.SendTableMessage(DTBM_SETCURCELL, 0, row);
    const LONG added = grid.SendTableMessage(DTBM_ADDROW, 0, 0);
    if (added < 0)
        return FALSE;
    // FillTableRow writes to the current row, so the new row has to become current first.
    grid.SendTableMessage(DTBM_SETCURCELL, 0, added);
    if (record)
        FillTableRow(*record, pos, complete);
    if (!complete) {
        // The written cells may have moved the row under sort levels: it is found by its key, or
        // (no key written yet) it is still the row it was added as.
        const int written = FindRecordRow(pos);
        grid.SendTableMessage(DTBM_SETCURCELL, 0, written >= 0 ? written : added);
        grid.SendTableMessage(DTBM_DELETEROW, 0, 0);
        // The deletion moves the rows after it up, so the remembered row may now belong to another
        // record.
        m_rowHint = -1;
        return FALSE;
    }
    // Only a guess, since sorting may have moved the row; FindRecordRow compares the key before it
    // relies on it.
    m_rowHint = added;
    if (show) {
        const LONG focus = grid.SendTableMessage(DTBM_GETFOCUSCOL, 0, 0);
        grid.SendTableMessage(DTBM_ENSUREVISIBLE, static_cast<WORD>(focus), added);
        const LONG first = grid.SendTableMessage(DTBM_GETVIEWVALUE, 0, 0);
        const LONG visible = grid.SendTableMessage(DTBM_GETVISIBLEROWS, 0, 0);
        // With first 10 and 8 visible rows this redraws rows 10 to 16.
        for (LONG r = first; r <= first + visible - 2; ++r)
            grid.SendTableMessage(DTBM_REDRAWROW, 0, r);
        // Paints at once instead of waiting for the event loop, so the new row shows even if the
        // caller keeps working.
        m_gridWidget->viewport()->repaint();
    }
    return TRUE;
}

int CFormDlg::GetRowCount() { return m_grid ? m_grid->SendTableMessage(DTBM_GETROWCOUNT, 0, 0) : 0; }

int CFormDlg::GetSelectedRowCount() const { return m_grid ? m_grid->SendTableMessage(DTBM_GETSELCOUNT, 0, 0) : 0; }

// Moves the grid's current cell to the row's key. Code that writes to a row after calling this, or
// after FindRecordRow, which uses it, must set its current cell again. An empty position means the
// key could not be read.
POSITION CFormDlg::GetRowRecordPos(int row)
{
    if (!m_grid)
        return POSITION();
    m_grid->SendTableMessage(DTBM_SETCURCELL, 0, row);
    // A pointer-sized buffer; the key cell fills its first four bytes.
    std::uint64_t buffer = 0;
    if (m_grid->SendTableMessage(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(&buffer)) != 0)
        return POSITION();
    return POSITION::FromKey(static_cast<DWORD>(buffer));
}

int CFormDlg::FindRecordRow(POSITION pos)
{
    if (!m_grid)
        return -1;
    const int count = GetRowCount();
    if (count <= 0 || !pos)
        return -1;
    // The row found last and the one after it are tried first: the timer asks for the same row
    // every second, and a refresh walks the records in the order they were loaded.
    const int hint = m_rowHint.load();
    // With a hint of 4, rows 4 and 5 are tried; with -1, only row 0. The key is compared each
    // time, so an outdated hint costs at most two extra reads and never gives a wrong row.
    for (const int guess : {hint, hint + 1}) {
        if (guess >= 0 && guess < count && GetRowRecordPos(guess) == pos) {
            m_rowHint = guess;
            return guess;
        }
    }
    // Reads the key of every row until one matches, which is slow in a long table; RefreshAllRows
    // builds a map instead of coming here for each record.
    for (int row = 0; row < count; ++row) {
        if (GetRowRecordPos(row) == pos) {
            m_rowHint = row;
            return row;
        }
    }
    return -1;
}

// Adds rows to whatever the grid holds, so a reload needs ClearTable first. If a row cannot be
// made, the table is emptied, never left half loaded.
BOOL CFormDlg::LoadTimeTable()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document)
        return FALSE;
    BulkRowScope bulk(*this);
    // Without a grid the scope resolves nothing and the flag stays false. The slower path is then
    // taken, where the first record fails; a document without records still succeeds.
    const bool allColumns = m_bulkColumnsValid && std::find(m_bulkColumns.begin(), m_bulkColumns.end(),
                                                            int(DT_NO_COLUMN)) == m_bulkColumns.end();
    if (allColumns) {
        if (!AppendRecordRows(*document)) {
            ClearTable();
            return FALSE;
        }
    } else {
        // A column missing: the rows are written one by one, and the first that cannot be fails.
        const CObList& records = document->GetRecords();
        for (POSITION pos = records.GetHeadPosition(); pos;) {
            // GetNext moves pos on to the following record, so this record's own position has to
            // be kept before the call.
            const POSITION at = pos;
            auto* record = static_cast<CTimeRec*>(records.GetNext(pos));
            if (!UpdateTableRow(record, FALSE, at, -2, FALSE)) {
                ClearTable();
                return FALSE;
            }
        }
    }
    if (document->GetActiveRecord())
        HighlightActiveRow();
    return TRUE;
}

// Needs all columns resolved by an open BulkRowScope. The rows are built outside the grid, so when
// Build fails the grid has not been touched.
bool CFormDlg::AppendRecordRows(const CLedgerlyDoc& document)
{
    // Every record's row is made first (on worker threads when there are many), then all go into
    // the grid at once, as many DTBM_ADDROW would put them.
    const CObList& list = document.GetRecords();
    std::vector<qm::app::RecordAt> records;
    records.reserve(static_cast<size_t>(list.GetCount()));
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        records.push_back({static_cast<const CTimeRec*>(list.GetNext(pos)), at});
    }
    qm::datatable::CDataTableCore& core = m_gridWidget->Core();
    const qm::app::TimeTableRowBuilder builder(document, m_bulkColumns, core.RowMaker());
    std::vector<std::unique_ptr<qm::datatable::DataTableRow>> rows;
    const auto progress = [total = records.size()](size_t made) {
        qm::ReportOpenProgress(qm::OpenStage::MakingRows, made, total);
    };
    if (!builder.Build(records, rows, progress))
        return false;
    core.AppendRows(std::move(rows));
    // Points at the last row just added; an empty document leaves the hint alone.
    if (!records.empty())
        m_rowHint = GetRowCount() - 1;
    return true;
}

// Empties the grid only; the document keeps its records.
void CFormDlg::ClearTable()
{
    if (m_grid)
        m_grid->SendTableMessage(DTBM_DELETEALLROWS, 0, 0);
    m_rowHint = -1;
}

// Rewrites rows that exist: a record without a row is passed over, and no row is added or removed.
// FALSE means only that there is no document.
BOOL CFormDlg::RefreshAllRows()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document)
        return FALSE;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BulkRowScope bulk(*this);
    // Sorting is suspended, so no row moves while the rows are rewritten: each record's row is
    // found in one pass over the rows (in a sorted table the rows are not in the records' order,
    // and a search per record would read every row for each).
    std::unordered_map<DWORD, int> rowOfKey;
    const int count = GetRowCount();
    rowOfKey.reserve(static_cast<size_t>(std::max(count, 0)));
    // If two rows gave the same key, emplace would keep the first, the same row a search from the
    // top would find.
    for (int row = 0; row < count; ++row)
        rowOfKey.emplace(GetRowRecordPos(row).ToKey(), row);
    const CObList& records = document->GetRecords();
    for (POSITION pos = records.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        auto* record = static_cast<CTimeRec*>(records.GetNext(pos));
        if (const auto found = rowOfKey.find(at.ToKey()); found != rowOfKey.end()) {
            m_rowHint = found->second;
            UpdateTableRow(record, TRUE, at, found->second, FALSE);
        }
    }
    QApplication::restoreOverrideCursor();
    return TRUE;
}

void CFormDlg::HighlightActiveRow()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!m_grid || !document || document->IsTimerStopped() || !document->GetActiveRecord())
        return;
    const int row = FindRecordRow(document->GetActivePos());
    // The font goes to the current row, so it is set only if the move succeeded; otherwise another
    // row would turn bold. The pointer leads to a font that outlives the call.
    if (row >= 0 && m_grid->SendTableMessage(DTBM_SETCURCELL, 0, row) == 0)
        m_grid->SendTableMessage(DTBM_SETROWFONT, 0, reinterpret_cast<LPARAM>(&ActiveRowFont()));
}

// Fills the choices of the ten job columns, found by name, so the names must be set before. It can
// be called again whenever the job lists have changed.
void CFormDlg::UpdateDropDownLists()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!m_grid || !document)
        return;
    for (int list = 0; list < 10; ++list) {
        const int k = qm::app::kJobColumns[static_cast<size_t>(list)];
        const LONG column = m_grid->SendTableMessage(DTBM_FINDCOLUMN, 0, Text(qm::app::TimeTableColumnName(k)));
        if (column == DT_NO_COLUMN)
            continue;
        const CString choices = document->BuildJobChoiceList(list, &m_sortedList);
        m_grid->SendTableMessage(DTBM_SETCOLCHOICES, static_cast<WORD>(column), Text(choices));
    }
}

void CFormDlg::ChangeColumnAttr(int column, WORD clear, WORD set)
{
    if (!m_grid || column < 0 || column >= DOC_COLUMN_COUNT)
        return;
    const int number = FindColumn(qm::ids::kColumnNames[static_cast<size_t>(column)]);
    if (number == DT_NO_COLUMN)
        return;
    const WORD old = static_cast<WORD>(m_grid->SendTableMessage(DTBM_GETCOLATTR, static_cast<WPARAM>(number), 0));
    // Bits are cleared first, then set, so a bit given in both ends up set. Hiding a column that
    // is already hidden gives the old word again, and no message is sent.
    const WORD changed = static_cast<WORD>((old & ~clear) | set);
    if (changed != old)
        m_grid->SendTableMessage(DTBM_SETCOLATTR, static_cast<WPARAM>(number), changed);
}

void CFormDlg::SetColumnHidden(int column, BOOL hidden)
{
    if (hidden)
        ChangeColumnAttr(column, 0, DT_ATTR_HIDDEN);
    else
        ChangeColumnAttr(column, DT_ATTR_HIDDEN, 0);
}

// Each choice also clears the opposite flag, so centre and right are never left on together: going
// from centre to right removes the centre bit and adds the right one in a single change.
void CFormDlg::SetColumnAlign(int column, UINT align, WORD center, WORD right)
{
    // 0 is left; any other value than the two flags changes nothing.
    if (align == 0)
        ChangeColumnAttr(column, center | right, 0);
    else if (align == right)
        ChangeColumnAttr(column, center, right);
    else if (align == center)
        ChangeColumnAttr(column, right, center);
}

void CFormDlg::SetColumnDataAlign(int column, UINT align)
{
    SetColumnAlign(column, align, DT_ATTR_DATA_CENTER, DT_ATTR_DATA_RIGHT);
}

void CFormDlg::SetColumnHeaderAlign(int column, UINT align)
{
    SetColumnAlign(column, align, DT_ATTR_HEADER_CENTER, DT_ATTR_HEADER_RIGHT);
}

void CFormDlg::SetColumnTitle(int column, const CString& title)
{
    if (!m_grid || column < 0 || column >= DOC_COLUMN_COUNT)
        return;
    const int number = FindColumn(qm::ids::kColumnNames[static_cast<size_t>(column)]);
    if (number == DT_NO_COLUMN)
        return;
    // An empty title brings back the column's default heading. Only the grid changes here, not the
    // document.
    const CString text =
        title.IsEmpty() ? qm::LoadStringResource(TimeTableColumns()[static_cast<size_t>(column)].titleId) : title;
    m_grid->SendTableMessage(DTBM_SETCOLTITLE, static_cast<WPARAM>(number), Text(text));
}

// The flag comes first here, while SetColumnHidden takes the column first. Both arguments are
// integers, so a swapped call would still compile.
void CFormDlg::SetColumnEditable(BOOL editable, int column)
{
    if (!m_grid || column < 0 || column >= DOC_COLUMN_COUNT)
        return;
    const int number = FindColumn(qm::ids::kColumnNames[static_cast<size_t>(column)]);
    // The key column is never editable.
    if (number == DT_NO_COLUMN || number == 0)
        return;
    if (editable)
        ChangeColumnAttr(column, 0, DT_ATTR_EDITABLE);
    else
        ChangeColumnAttr(column, DT_ATTR_EDITABLE, 0);
}

void CFormDlg::SelectNone()
{
    if (!m_grid)
        return;
    m_grid->SendTableMessage(DTBM_SELECTALL, 0, 0);
    // Kept in step with the grid: OnSelectAll sets this flag, and clearing the selection has to
    // reset it.
    m_allSelected = FALSE;
}

// Compares ids, not addresses, so a copy of the record will do. With clear FALSE the row is added
// to the present selection.
void CFormDlg::SelectRecordByID(const CTimeRec* record, BOOL clear)
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!record || !m_grid || !document)
        return;
    if (clear)
        SelectNone();
    const CObList& records = document->GetRecords();
    for (POSITION pos = records.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        const auto* candidate = static_cast<const CTimeRec*>(records.GetNext(pos));
        if (candidate->m_id != record->m_id)
            continue;
        const int row = FindRecordRow(at);
        if (row >= 0) {
            const LONG focus = m_grid->SendTableMessage(DTBM_GETFOCUSCOL, 0, 0);
            m_grid->SendTableMessage(DTBM_SELECTROW, 1, row);
            // The focus moves to the row but stays in its column, so the table does not scroll
            // sideways.
            m_grid->SendTableMessage(DTBM_SETFOCUSCELL, static_cast<WORD>(focus), row);
            m_grid->SendTableMessage(DTBM_ENSUREVISIBLE, static_cast<WORD>(focus), row);
        }
        // The first record with the id ends the search, even if it has no row.
        return;
    }
}

void CFormDlg::SaveGridSortToDoc()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!m_grid || !document)
        return;
    SortLevels levels;
    for (int level = 1; level <= 3; ++level) {
        // The grid counts its levels from 1 and the arrays from 0: level 2 goes to index 1.
        const auto i = static_cast<size_t>(level - 1);
        levels.key[i] = static_cast<WORD>(m_grid->SendTableMessage(DTBM_GETSORTKEY, 0, level));
        levels.ascending[i] = m_grid->SendTableMessage(DTBM_GETSORTASC, 0, level) ? TRUE : FALSE;
        levels.noCase[i] = m_grid->SendTableMessage(DTBM_GETSORTNOCASE, 0, level) ? TRUE : FALSE;
        levels.used[i] = levels.key[i] != DT_NO_SORT_KEY;
    }
    // The document refuses the whole set when a level in use names no data column.
    document->SetSortSettings(levels);
}

// For callers outside this file's own batches. The scope closes when work returns or throws, and
// only then do sorting and painting resume, so row numbers do not change through sorting while
// work runs.
void CFormDlg::WithBulkRows(const std::function<void()>& work)
{
    BulkRowScope bulk(*this);
    work();
}
