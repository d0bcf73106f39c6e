// The per-column settings of the document and their answers for columns outside 0..21.
#include "platform/base/StringResource.h"
#include "records/CLedgerlyDoc.h"

namespace {

// Both ends are tested because Slot makes the number unsigned, where -1 would become a huge index.
// Each accessor tests before it indexes.
bool IsDocColumn(int column) { return column >= 0 && column < DOC_COLUMN_COUNT; }

size_t Slot(int column) { return static_cast<size_t>(column); }

} // namespace

BOOL CLedgerlyDoc::IsColumnHidden(int column) const
{
    // Callers pass 16-bit column numbers; -1 is then 0xFFFF, outside.
    const int c = static_cast<WORD>(column);
    // The range test comes first and prevents the array access for a column outside. Only the low
    // 16 bits count, so 65539 is looked up as column 3.
    return IsDocColumn(c) && m_columnHidden[Slot(c)] ? TRUE : FALSE;
}

CString CLedgerlyDoc::GetColumnTitle(int column) const
{
    return IsDocColumn(column) ? m_columnTitle[Slot(column)] : CString();
}

WORD CLedgerlyDoc::GetColumnDataAlign(int column) const
{
    return IsDocColumn(column) ? m_columnDataAlign[Slot(column)] : WORD(0);
}

WORD CLedgerlyDoc::GetColumnHeaderAlign(int column) const
{
    return IsDocColumn(column) ? m_columnHeaderAlign[Slot(column)] : WORD(0);
}

WORD CLedgerlyDoc::GetColumnOrder(int column) const
{
    // Stored positions are bytes, at most 255, so 0xFFFC cannot be mistaken for one.
    return IsDocColumn(column) ? WORD(m_columnPosition[Slot(column)]) : WORD(0xFFFC);
}

CString CLedgerlyDoc::GetColumnTitleOrDefault(UINT defaultStringId, int column) const
{
    // An empty title counts as none; the string resource is loaded only then or for a column
    // outside.
    if (IsDocColumn(column) && !m_columnTitle[Slot(column)].IsEmpty())
        return m_columnTitle[Slot(column)];
    return qm::LoadStringResource(defaultStringId);
}

// There is no fallback here: a column without its own title gives an empty string, unlike in
// GetColumnTitleOrDefault.
CString CLedgerlyDoc::GetColumnHeaderText(int column) const { return GetColumnTitle(column); }

BOOL CLedgerlyDoc::GetColumnPrint(int column) const { return IsDocColumn(column) ? m_columnPrint[Slot(column)] : TRUE; }

void CLedgerlyDoc::SetColumnPrint(int column, BOOL print)
{
    if (IsDocColumn(column))
        m_columnPrint[Slot(column)] = print;
}

LONG CLedgerlyDoc::GetColumnPrintWidth(int column) const
{
    return IsDocColumn(column) ? m_columnPrintWidth[Slot(column)] : 1;
}

void CLedgerlyDoc::SetColumnPrintWidth(int column, LONG width)
{
    if (IsDocColumn(column))
        m_columnPrintWidth[Slot(column)] = width;
}
