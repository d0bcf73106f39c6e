#include "app/CFormDlg.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include <QScrollBar>
#include <QVBoxLayout>

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CQuillmarkApp.h"
#include "app/TimeTableColumns.h"
#include "platform/base/LocaleFormatValues.h"
#include "platform/base/StringResource.h"
#include "platform/datatable/DataTableProtocol.h"
#include "platform/datatable/DosDateTime.h"
#include "platform/datatable/RowBuffer.h"
#include "platform/datatable/widget/CDataTableWidget.h"
#include "records/CLedgerlyDoc.h"
#include "records/DocumentColumnNames.h"

namespace {

using qm::app::Editable;
using qm::app::TimeTableColumnOf;

constexpr int kGridColumnCount = 23;
constexpr LPARAM kGridOptions = 0x01300033;
constexpr LPARAM kGridStyle = 0x50B122F8;
constexpr WORD kNoStoredState = 0xFFFF;
constexpr LONG kNoColumn = -4;
constexpr int kMaxJobText = 254;

// The internal names, loaded once: every cell of every row is found by one.
const std::array<CString, DOC_COLUMN_COUNT + 1>& ColumnNames()
{
    static const std::array<CString, DOC_COLUMN_COUNT + 1> names = [] {
        std::array<CString, DOC_COLUMN_COUNT + 1> all;
        for (int c = 0; c < DOC_COLUMN_COUNT; ++c)
            all[static_cast<size_t>(c)] = qm::LoadStringResource(qm::ids::kColumnNames[static_cast<size_t>(c)]);
        all[DOC_COLUMN_COUNT] = qm::LoadStringResource(qm::ids::kKeyColumnName);
        return all;
    }();
    return names;
}

constexpr size_t kKeySlot = DOC_COLUMN_COUNT;

const CString& NameOf(int column) { return ColumnNames()[static_cast<size_t>(column)]; }

// The MS-DOS date and time cells of a moment in local time.
struct DosStamp {
    WORD date = 0;
    WORD time = 0;
};

DosStamp DosOf(CTime t)
{
    std::tm tm{};
    if (!t.GetLocalTm(tm))
        return {};
    return {qm::datatable::PackDosDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
            qm::datatable::PackDosTime(tm.tm_hour, tm.tm_min, tm.tm_sec)};
}

} // namespace

CFormDlg::CFormDlg()
{
    setObjectName(QStringLiteral("CFormDlg"));
    Form()->setObjectName(QStringLiteral("timeTableForm"));
    auto* layout = new QVBoxLayout(Form());
    layout->setContentsMargins(0, 0, 0, 0);
    m_gridWidget = new qm::datatable::CDataTableWidget(Form(), this, kGridControlId);
    m_gridWidget->setObjectName(QStringLiteral("timeTable"));
    layout->addWidget(m_gridWidget, 1);
    m_table.Attach(m_gridWidget->TableWindow());
    m_grid = &m_table;
}

CFormDlg::~CFormDlg()
{
    // The document may still ask for its grid while the window goes.
    m_grid = nullptr;
    m_table.Detach();
}

LONG CFormDlg::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return m_grid ? m_grid->SendTableMessage(message, wParam, lParam) : DT_NO_WINDOW;
}

CLedgerlyDoc* CFormDlg::GetTimeDocument() const
{
    return dynamic_cast<CLedgerlyDoc*>(GetDocument());
}

CChildFrame* CFormDlg::GetChildFrame() const
{
    return dynamic_cast<CChildFrame*>(GetParentFrame());
}

LONG CFormDlg::FindColumnByNameId(UINT nameId) const
{
    const CString name = qm::LoadStringResource(nameId);
    return Send(DTBM_FINDCOLUMN, 0, reinterpret_cast<LPARAM>(name.GetString()));
}

LONG CFormDlg::FindDocColumn(int column) const
{
    if (column < 0 || column >= DOC_COLUMN_COUNT)
        return kNoColumn;
    return Send(DTBM_FINDCOLUMN, 0, reinterpret_cast<LPARAM>(NameOf(column).GetString()));
}

CFormDlg::ColumnMap CFormDlg::FindColumns() const
{
    ColumnMap columns;
    for (size_t c = 0; c <= kKeySlot; ++c)
        columns[c] = Send(DTBM_FINDCOLUMN, 0, reinterpret_cast<LPARAM>(ColumnNames()[c].GetString()));
    return columns;
}

void CFormDlg::SetupTimeTable()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!m_grid || !document)
        return;
    // The common set-up of the grid.
    const LONG style = Send(DTBM_GETSTYLE);
    Send(DTBM_SETSTYLE, 0, style | kGridStyle);
    Send(DTBM_SETOPTIONS, 0, kGridOptions);
    Send(DTBM_SETCOLCOUNT, kGridColumnCount, 0);
    Send(DTBM_SETCOLWIDTH, DT_ROW_HEADER_COL, 10);

    // Column 0: the hidden key column that finds each row's record.
    const CString keyTitle = qm::LoadStringResource(qm::ids::kKeyColumnTitle);
    const CString keyName = qm::LoadStringResource(qm::ids::kKeyColumnName);
    Send(DTBM_SETCOLTYPE, 0, DT_TYPE_KEY);
    Send(DTBM_SETCOLATTR, 0, DT_ATTR_HIDDEN);
    Send(DTBM_SETOPTIONTEXT, 0, reinterpret_cast<LPARAM>("-1"));
    Send(DTBM_SETCOLTITLE, 0, reinterpret_cast<LPARAM>(keyTitle.GetString()));
    Send(DTBM_SETCOLNAME, 0, reinterpret_cast<LPARAM>(keyName.GetString()));

    const CLocaleFormatValues& formats = qm::LocaleFormats();
    const CString datePattern = formats.GetShortDatePattern();
    const CString timePattern = formats.GetTimePattern();
    const BOOL integration = document->IsQBIntegrationEnabled();
    for (int column : qm::app::kDefaultGridOrder) {
        const auto c = static_cast<size_t>(column);
        const qm::app::TimeTableColumn& spec = TimeTableColumnOf(column);
        const WPARAM g = document->m_columnPosition[c];
        Send(DTBM_SETCOLTYPE, g, spec.type);
        if (spec.type == DT_TYPE_DATE)
            Send(DTBM_SETCOLFORMAT, g, reinterpret_cast<LPARAM>(datePattern.GetString()));
        else if (spec.type == DT_TYPE_TIME)
            Send(DTBM_SETCOLFORMAT, g, reinterpret_cast<LPARAM>(timePattern.GetString()));
        WORD attr = static_cast<WORD>(document->m_columnDataAlign[c] | document->m_columnHeaderAlign[c]);
        if (spec.editable == Editable::Always || (spec.editable == Editable::WhileIntegrationOff && !integration))
            attr |= DT_ATTR_EDITABLE;
        if (document->m_columnHidden[c])
            attr |= DT_ATTR_HIDDEN;
        Send(DTBM_SETCOLATTR, g, attr);
        if (column == NOTES)
            Send(DTBM_SETCOLEDITSTYLE, g, ES_MULTILINE | ES_AUTOVSCROLL);
        if (spec.maxLength > 0)
            Send(DTBM_SETCOLMAXLEN, g, spec.maxLength);
        Send(DTBM_SETCOLWIDTH, g, document->GetColumnWidth(column));
        const CString title = document->m_columnTitle[c].IsEmpty()
                                  ? qm::LoadStringResource(qm::ids::kColumnTitles[c])
                                  : document->m_columnTitle[c];
        Send(DTBM_SETCOLTITLE, g, reinterpret_cast<LPARAM>(title.GetString()));
        const CString name = NameOf(column);
        Send(DTBM_SETCOLNAME, g, reinterpret_cast<LPARAM>(name.GetString()));
    }

    UpdateDropDownLists();

    if (document->m_gridStateB != kNoStoredState)
        Send(DTBM_SETSTATEWORDB, document->m_gridStateB, 0);
    if (document->m_gridStateA != kNoStoredState)
        Send(DTBM_SETSTATEWORDA, document->m_gridStateA, 0);
    Send(DTBM_SETVIEWWORD, document->m_gridViewWord2, 2);
    Send(DTBM_SETVIEWWORD, document->m_gridViewWord3, 3);

    const LONG rowHeight = Send(DTBM_GETROWHEIGHTVALUE);
    Send(DTBM_SETROWHEIGHTVALUE, static_cast<WPARAM>(2 * rowHeight), 0);

    Send(DTBM_SETFLAG272, 1, 0);
    Send(DTBM_ADDMENUITEM, 32785, reinterpret_cast<LPARAM>("Edit Time Table Cell"));
    Send(DTBM_ADDMENUITEM, 32770, reinterpret_cast<LPARAM>("Edit Time Table Row..."));
    Send(DTBM_SETFLAG256, 1, 0);
}

LONG CFormDlg::SetCurCellByName(UINT nameId)
{
    Send(DTBM_GETCOLCOUNT);
    const LONG row = Send(DTBM_GETCURROW);
    const LONG column = FindColumnByNameId(nameId);
    if (column == kNoColumn)
        return kNoColumn;
    return Send(DTBM_SETCURCELL, static_cast<WPARAM>(column), row);
}

LONG CFormDlg::FillTableRow(CTimeRec* record, POSITION pos)
{
    if (!m_grid)
        return -1;
    return FillTableRow(record, pos, FindColumns());
}

void CFormDlg::ComputeRowValues(const CTimeRec& record, RowValues& values) const
{
    const CLedgerlyDoc* document = GetTimeDocument();
    if (!document)
        return;
    const DosStamp start = DosOf(record.GetStart());
    const DosStamp stop = DosOf(record.GetStop());
    values.number[START_DATE] = start.date;
    values.number[START_TIME] = start.time;
    values.number[STOP_DATE] = stop.date;
    values.number[STOP_TIME] = stop.time;
    values.number[MARK] = record.m_mark ? 1 : 0;
    const float rate = document->GetEffectiveRate(record);
    values.text[ELAPSED_TIME] = document->FormatElapsed(record.GetElapsed(), document->m_elapsedDecimal, 0, 0);
    values.text[PAUSED_TIME] = document->FormatElapsed(record.GetPaused(), document->m_pausedDecimal, 0, 0);
    values.text[HOURLY_RATE] = CLedgerlyDoc::FormatCurrency(rate);
    values.text[CHARGE] = document->FormatCharge(record.GetElapsed(), rate);
    values.text[EXPENSE] = CLedgerlyDoc::FormatCurrency(record.m_expense);
    values.text[ID] = record.GetID();
    values.text[NOTES] = record.GetNotes();
    // A job column shows its entry's display text; an empty slot leaves the cell empty.
    for (int list = 0; list < 10; ++list) {
        CString job;
        CString& cell = values.text[static_cast<size_t>(qm::app::kJobColumns[list])];
        if (document->GetJobDisplayText(list, record.m_jobIndex[static_cast<size_t>(list)], job))
            cell = job.Left(kMaxJobText);
        else
            cell.Empty();
    }
}

LONG CFormDlg::FillTableRow(CTimeRec* record, POSITION pos, const ColumnMap& columns)
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!m_grid || !document || !record)
        return -1;
    // Every cell addresses the current row; a column the grid lacks ends the row there.
    const LONG row = Send(DTBM_GETCURROW);
    auto toCell = [&](size_t slot) -> LONG {
        if (columns[slot] == kNoColumn)
            return kNoColumn;
        return Send(DTBM_SETCURCELL, static_cast<WPARAM>(columns[slot]), row);
    };
    LONG answer = toCell(kKeySlot);
    if (answer != 0)
        return answer;
    const DWORD key = pos.ToKey();
    answer = Send(DTBM_SETCELLVALUE, 0, reinterpret_cast<LPARAM>(&key));
    if (answer < 0)
        return answer;
    RowValues values;
    ComputeRowValues(*record, values);
    for (int column : qm::app::kDefaultGridOrder) {
        const auto c = static_cast<size_t>(column);
        answer = toCell(c);
        if (answer != 0)
            return answer;
        const int type = TimeTableColumnOf(column).type;
        const WORD word = static_cast<WORD>(values.number[c]);
        const void* value = type == DT_TYPE_TEXT ? static_cast<const void*>(values.text[c].GetString())
                            : (type == DT_TYPE_DATE || type == DT_TYPE_TIME) ? static_cast<const void*>(&word)
                                                                             : static_cast<const void*>(&values.number[c]);
        answer = Send(DTBM_SETCELLVALUE, 0, reinterpret_cast<LPARAM>(value));
        if (answer < 0)
            return answer;
    }
    return answer;
}

bool CFormDlg::AddRowsFromBuffers(const ColumnMap& columns)
{
    CLedgerlyDoc* document = GetTimeDocument();
    const LONG count = Send(DTBM_GETCOLCOUNT);
    if (!document || count != DOC_COLUMN_COUNT + 1 || columns[kKeySlot] != 0)
        return false;
    // Right after the set-up the column numbers are the gridColumns the buffer follows; each document
    // column must have a column of its own.
    std::vector<qm::datatable::DataTableColumn> gridColumns(static_cast<size_t>(count));
    std::vector<int> columnOfSlot(static_cast<size_t>(count), -1);
    gridColumns[0].type = DT_TYPE_KEY;
    for (int c = 0; c < DOC_COLUMN_COUNT; ++c) {
        const LONG g = columns[static_cast<size_t>(c)];
        if (g < 1 || g >= count || columnOfSlot[static_cast<size_t>(g)] != -1)
            return false;
        columnOfSlot[static_cast<size_t>(g)] = c;
        gridColumns[static_cast<size_t>(g)].type = TimeTableColumnOf(c).type;
        gridColumns[static_cast<size_t>(g)].maxLength = TimeTableColumnOf(c).maxLength;
    }
    const qm::datatable::RowBufferLayout layout = qm::datatable::ComputeRowBufferLayout(gridColumns);
    std::vector<unsigned char> buffer(layout.size);
    RowValues values;
    const CObList& records = document->GetRecords();
    for (POSITION pos = records.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        auto* record = dynamic_cast<CTimeRec*>(records.GetNext(pos));
        if (!record)
            continue;
        ComputeRowValues(*record, values);
        const DWORD key = at.ToKey();
        std::memcpy(buffer.data() + layout.offsets[0], &key, 4);
        for (size_t g = 1; g < gridColumns.size(); ++g) {
            const auto c = static_cast<size_t>(columnOfSlot[g]);
            unsigned char* cell = buffer.data() + layout.offsets[g];
            switch (gridColumns[g].type) {
            case DT_TYPE_DATE:
            case DT_TYPE_TIME: {
                const WORD word = static_cast<WORD>(values.number[c]);
                std::memcpy(cell, &word, 2);
                break;
            }
            case DT_TYPE_CHECK:
                std::memcpy(cell, &values.number[c], 4);
                break;
            default: {
                // Cut to the column's length on a character boundary, as a cell write would.
                const size_t limit = static_cast<size_t>(gridColumns[g].maxLength - 1);
                const std::string& text = values.text[c].str();
                size_t n = std::min(text.size(), limit);
                n = qm::CharBoundaryAtOrBefore(text, n);
                std::memcpy(cell, text.data(), n);
                cell[n] = 0;
                break;
            }
            }
        }
        Send(DTBM_SETCURCELL, 0, -2);
        if (Send(DTBM_ADDROW, 0, reinterpret_cast<LPARAM>(buffer.data())) < 0) {
            ClearTable();
            return false;
        }
    }
    return true;
}

BOOL CFormDlg::UpdateTableRow(CTimeRec* record, BOOL rewrite, POSITION pos, int row, BOOL show)
{
    if (!m_grid)
        return FALSE;
    return UpdateTableRow(record, rewrite, pos, row, show, FindColumns());
}

BOOL CFormDlg::UpdateTableRow(CTimeRec* record, BOOL rewrite, POSITION pos, int row, BOOL show, const ColumnMap& columns)
{
    if (!m_grid)
        return FALSE;
    if (rewrite) {
        Send(DTBM_SETCURCELL, 0, row);
        const LONG r = FillTableRow(record, pos, columns);
        if (show) {
            CLedgerlyDoc* document = GetTimeDocument();
            if (!document)
                return FALSE;
            if (document->m_sortUsed[0] && r >= 0)
                Send(DTBM_ENSUREVISIBLE, static_cast<WPARAM>(Send(DTBM_GETFOCUSCOL)), r);
        }
        return TRUE;
    }
    Send(DTBM_SETCURCELL, 0, row);
    const LONG n = Send(DTBM_ADDROW, 0, 0);
    Send(DTBM_SETCURCELL, 0, n);
    FillTableRow(record, pos, columns);
    if (show) {
        Send(DTBM_ENSUREVISIBLE, static_cast<WPARAM>(Send(DTBM_GETFOCUSCOL)), n);
        const LONG first = Send(DTBM_GETVIEWVALUE, 0);
        const LONG visible = Send(DTBM_GETVISIBLEROWS);
        for (LONG r = first; r <= first + visible - 2; ++r)
            Send(DTBM_REDRAWROW, static_cast<WPARAM>(r), 0);
        if (m_gridWidget)
            m_gridWidget->viewport()->repaint();
    }
    return TRUE;
}

POSITION CFormDlg::GetRowRecordPos(int row)
{
    if (!m_grid)
        return POSITION();
    Send(DTBM_SETCURCELL, 0, row);
    DWORD key = 0;
    if (Send(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(&key)) != 0)
        return POSITION();
    return POSITION::FromKey(key);
}

int CFormDlg::FindRecordRow(POSITION pos)
{
    if (!m_grid)
        return -1;
    const int count = GetRowCount();
    for (int row = 0; row < count; ++row) {
        if (GetRowRecordPos(row) == pos)
            return row;
    }
    return -1;
}

int CFormDlg::GetRowCount()
{
    const LONG count = Send(DTBM_GETROWCOUNT);
    return count < 0 ? 0 : static_cast<int>(count);
}

int CFormDlg::GetSelectedRowCount() const
{
    const LONG count = Send(DTBM_GETSELCOUNT);
    return count < 0 ? 0 : static_cast<int>(count);
}

void CFormDlg::ClearTable()
{
    Send(DTBM_DELETEALLROWS);
}

BOOL CFormDlg::LoadTimeTable()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document)
        return FALSE;
    const ColumnMap columns = FindColumns();
    if (m_grid && AddRowsFromBuffers(columns)) {
        if (!document->IsTimerStopped())
            HighlightActiveRow();
        return TRUE;
    }
    if (m_grid)
        ClearTable();
    const CObList& records = document->GetRecords();
    for (POSITION pos = records.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        auto* record = dynamic_cast<CTimeRec*>(records.GetNext(pos));
        if (!record)
            continue;
        if (!UpdateTableRow(record, FALSE, at, -2, FALSE, columns)) {
            ClearTable();
            return FALSE;
        }
    }
    if (!document->IsTimerStopped())
        HighlightActiveRow();
    return TRUE;
}

BOOL CFormDlg::RefreshAllRows()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document)
        return FALSE;
    CQuillmarkApp* app = QuillmarkApp();
    if (app)
        app->BeginWaitCursor();
    const ColumnMap columns = FindColumns();
    const CObList& records = document->GetRecords();
    for (POSITION pos = records.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        auto* record = dynamic_cast<CTimeRec*>(records.GetNext(pos));
        const int row = record ? FindRecordRow(at) : -1;
        if (row >= 0)
            UpdateTableRow(record, TRUE, at, row, FALSE, columns);
    }
    if (app)
        app->EndWaitCursor();
    return TRUE;
}

void CFormDlg::HighlightActiveRow()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document || document->IsTimerStopped() || !document->GetActivePos())
        return;
    const int row = FindRecordRow(document->GetActivePos());
    CQuillmarkApp* app = QuillmarkApp();
    if (app && row >= 0 && Send(DTBM_SETCURCELL, 0, row) == 0)
        Send(DTBM_SETROWFONT, 0, reinterpret_cast<LPARAM>(&app->m_rowFont));
}

void CFormDlg::UpdateDropDownLists()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!m_grid || !document)
        return;
    for (int list = 0; list < 10; ++list) {
        const LONG column = FindDocColumn(qm::app::kJobColumns[list]);
        if (column == kNoColumn)
            continue;
        const CString choices = document->BuildJobChoiceList(list, &m_sortedList);
        Send(DTBM_SETCOLCHOICES, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(choices.GetString()));
    }
}

void CFormDlg::SetColumnHidden(int column, BOOL hidden)
{
    const LONG g = FindDocColumn(column);
    if (!m_grid || g == kNoColumn)
        return;
    const WORD attr = static_cast<WORD>(Send(DTBM_GETCOLATTR, static_cast<WPARAM>(g)));
    if (hidden && !(attr & DT_ATTR_HIDDEN))
        Send(DTBM_SETCOLATTR, static_cast<WPARAM>(g), attr | DT_ATTR_HIDDEN);
    else if (!hidden && (attr & DT_ATTR_HIDDEN))
        Send(DTBM_SETCOLATTR, static_cast<WPARAM>(g), attr & ~DT_ATTR_HIDDEN);
}

namespace {

// Sets one of two alignment bits (or neither) of a column's attribute word.
void SetAlignBits(CFormDlg& view, LONG g, UINT align, WORD center, WORD right,
                  LONG (*send)(const CFormDlg&, UINT, WPARAM, LPARAM))
{
    if (align != 0 && align != center && align != right)
        return;
    WORD attr = static_cast<WORD>(send(view, DTBM_GETCOLATTR, static_cast<WPARAM>(g), 0));
    attr = static_cast<WORD>((attr & ~(center | right)) | align);
    send(view, DTBM_SETCOLATTR, static_cast<WPARAM>(g), attr);
}

} // namespace

void CFormDlg::SetColumnDataAlign(int column, UINT align)
{
    const LONG g = FindDocColumn(column);
    if (!m_grid || g == kNoColumn)
        return;
    SetAlignBits(*this, g, align, DT_ATTR_DATA_CENTER, DT_ATTR_DATA_RIGHT,
                 [](const CFormDlg& v, UINT m, WPARAM w, LPARAM l) { return v.Send(m, w, l); });
}

void CFormDlg::SetColumnHeaderAlign(int column, UINT align)
{
    const LONG g = FindDocColumn(column);
    if (!m_grid || g == kNoColumn)
        return;
    SetAlignBits(*this, g, align, DT_ATTR_HEADER_CENTER, DT_ATTR_HEADER_RIGHT,
                 [](const CFormDlg& v, UINT m, WPARAM w, LPARAM l) { return v.Send(m, w, l); });
}

void CFormDlg::SetColumnTitle(int column, const CString& title)
{
    const LONG g = FindDocColumn(column);
    if (!m_grid || g == kNoColumn)
        return;
    const CString shown = title.IsEmpty() ? qm::LoadStringResource(qm::ids::kColumnTitles[static_cast<size_t>(column)]) : title;
    Send(DTBM_SETCOLTITLE, static_cast<WPARAM>(g), reinterpret_cast<LPARAM>(shown.GetString()));
}

void CFormDlg::SetColumnEditable(BOOL editable, int column)
{
    const LONG count = Send(DTBM_GETCOLCOUNT);
    const LONG g = FindDocColumn(column);
    if (!m_grid || g == 0 || g < 0 || g >= count)
        return;
    const WORD attr = static_cast<WORD>(Send(DTBM_GETCOLATTR, static_cast<WPARAM>(g)));
    Send(DTBM_SETCOLATTR, static_cast<WPARAM>(g), editable ? (attr | DT_ATTR_EDITABLE) : (attr & ~DT_ATTR_EDITABLE));
}

void CFormDlg::SelectNone()
{
    Send(DTBM_SELECTALL, 0, 0);
}

void CFormDlg::SelectRecordByID(const CTimeRec* record, BOOL clear)
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!record || !m_grid || !document)
        return;
    if (clear)
        SelectNone();
    const CString id = record->GetID();
    const CObList& records = document->GetRecords();
    for (POSITION pos = records.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        auto* candidate = dynamic_cast<CTimeRec*>(records.GetNext(pos));
        if (!candidate || candidate->GetID() != id)
            continue;
        const int row = FindRecordRow(at);
        if (row >= 0) {
            const WPARAM focusColumn = static_cast<WPARAM>(Send(DTBM_GETFOCUSCOL));
            Send(DTBM_SELECTROW, 1, row);
            Send(DTBM_SETFOCUSCELL, focusColumn, row);
            Send(DTBM_ENSUREVISIBLE, focusColumn, row);
        }
        return;
    }
}

void CFormDlg::SaveGridSortToDoc()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!m_grid || !document)
        return;
    std::array<BOOL, 3> ascending{}, noCase{}, used{};
    std::array<WORD, 3> key{};
    for (int level = 1; level <= 3; ++level) {
        const auto i = static_cast<size_t>(level - 1);
        key[i] = static_cast<WORD>(Send(DTBM_GETSORTKEY, 0, level));
        ascending[i] = Send(DTBM_GETSORTASC, 0, level) != 0;
        noCase[i] = Send(DTBM_GETSORTNOCASE, 0, level) != 0;
        used[i] = key[i] != DT_NO_SORT_KEY;
    }
    // A level in use must sort by one of the 22 shown columns; otherwise the whole set is refused.
    for (size_t i = 0; i < 3; ++i) {
        if (used[i] && (key[i] < 1 || key[i] > 22))
            return;
    }
    document->m_sortAscending = ascending;
    document->m_sortNoCase = noCase;
    document->m_sortUsed = used;
    for (size_t i = 0; i < 3; ++i)
        document->m_sortKey[i] = used[i] ? key[i] : 0;
}

void CFormDlg::ResizeTable(int, int)
{
    // The grid fills the form; the form's layout gives it the frame's growth.
}

void CFormDlg::OnInitialUpdate()
{
    CChildFrame* frame = GetChildFrame();
    if (!frame)
        return;
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document) {
        frame->close();
        return;
    }
    SetupTimeTable();
    if (!LoadTimeTable())
        QMetaObject::invokeMethod(frame, [frame] { frame->close(); }, Qt::QueuedConnection);
    Send(DTBM_SETVIEWVALUE, 2, document->m_gridViewValue2);
    Send(DTBM_SETVIEWVALUE, 6, document->m_gridViewValue6);

    // A new window shows every column it can, up to a comfortable size.
    if (!document->m_placementValid && m_gridWidget) {
        double units = 0;
        for (int column = 0; column < DOC_COLUMN_COUNT; ++column)
            if (!document->m_columnHidden[static_cast<size_t>(column)])
                units += document->GetColumnWidth(column);
        const int chrome = frame->height() - height();
        const int width = static_cast<int>(units * m_gridWidget->PixelsPerUnit()) + 48;
        frame->resize(std::clamp(width, 480, 1180), std::max(chrome, 0) + 420);
    }
    frame->EnsureSavedRect();
    ResizeTable(0, 0);
    CQuillmarkApp* app = QuillmarkApp();
    if (app && !app->m_placementApplied) {
        app->m_placementApplied = TRUE;
        if (CMainFrame* main = frame->GetMainFrame())
            main->FitAroundChild(frame);
    }
    if (document->m_placementValid && !IsRectEmpty(document->m_placement.rcNormalPosition))
        frame->SetWindowPlacement(document->m_placement);
}

void CFormDlg::OnTableNotify(UINT code, UINT)
{
    // The context menu's items are commands of the Time menu.
    if (code == DTBN_MENUCOMMAND) {
        const UINT id = static_cast<UINT>(Send(DTBM_GETMENUCMD));
        if (CChildFrame* frame = GetChildFrame(); frame && frame->GetMainFrame() && id != 0)
            frame->GetMainFrame()->RouteCommand(id, frame);
    }
}

void CFormDlg::StartStop() {}
void CFormDlg::PauseResume() {}

void CFormDlg::UpdateTitles()
{
    if (CChildFrame* frame = GetChildFrame())
        frame->OnUpdateFrameTitle();
}

void CFormDlg::UpdateStateIcon() {}

void CFormDlg::ScrollToOrigin()
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

bool CFormDlg::EditInCellCommand(int)
{
    // Only while a cell editor is open; the grid's editor answers the Edit commands itself.
    return Send(DTBM_EDITCELL, DT_EDIT_QUERY, 0) != 0;
}

void CFormDlg::CutRows() {}
void CFormDlg::CopyRowsToClipboard() {}
void CFormDlg::PasteRows() {}
void CFormDlg::OnDeleteRows() {}
void CFormDlg::OnPopupCommand(UINT) {}

void CFormDlg::UpdateTotalTime() {}
void CFormDlg::UpdateTotalCharge() {}
void CFormDlg::UpdateTotalExpense() {}
void CFormDlg::UpdateTotalsLabels(int) {}
void CFormDlg::UpdateBudgetDisplay() {}
void CFormDlg::SetBudgetCaptions(const CString&, const CString&) {}
void CFormDlg::ShowBudgetArea(BOOL) {}
void CFormDlg::UpdateFormFields() {}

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
