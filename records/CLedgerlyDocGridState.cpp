// What a save takes from the document's window: the grid's column widths and order, its saved
// view values, and the child frame's placement.
#include "platform/base/StringResource.h"
#include "platform/datatable/CDataTable.h"
#include "records/CLedgerlyDoc.h"
#include "resources/ids/columns.h"
#include "records/DocumentHeaderBlock.h"

using qm::file::DocumentHeader;

namespace {

// Answers of DTBM_FINDCOLUMN and DTBM_GETCOLWIDTH that leave a stored width as it was.
constexpr LONG kNoSuchColumn = -4;
constexpr LONG kInvalidAnswer = -22;

// The grid of the document's first view, when it has a window.
CDataTable* ViewGrid(ILedgerlyView* view)
{
    CDataTable* grid = view ? view->GetDataTable() : nullptr;
    return grid && grid->GetSafeHwnd() ? grid : nullptr;
}

LONG FindColumn(const CDataTable& grid, int column)
{
    const CString name = qm::LoadStringResource(qm::ids::kColumnNames[static_cast<size_t>(column)]);
    return grid.SendTableMessage(DTBM_FINDCOLUMN, 0, reinterpret_cast<LPARAM>(name.GetString()));
}

BYTE ShowStateOf(UINT showCmd)
{
    if (showCmd == SW_SHOWMAXIMIZED)
        return 3;
    if (showCmd == SW_SHOWMINIMIZED || showCmd == SW_MINIMIZE || showCmd == 7 /* SW_SHOWMINNOACTIVE */)
        return 2;
    return 1;
}

} // namespace

void CLedgerlyDoc::ReadGridColumnWidths()
{
    CDataTable* grid = ViewGrid(GetLedgerlyView());
    if (!grid)
        return;
    for (int c = 0; c < DOC_COLUMN_COUNT; ++c) {
        if (m_columnHidden[static_cast<size_t>(c)])
            continue; // a hidden column keeps the width it had when it was shown
        const LONG index = FindColumn(*grid, c);
        if (index == kNoSuchColumn || index == kInvalidAnswer)
            continue;
        const LONG width = grid->SendTableMessage(DTBM_GETCOLWIDTH, static_cast<WPARAM>(index), 0);
        if (width == kNoSuchColumn || width == kInvalidAnswer)
            continue;
        SetColumnWidth(c, static_cast<WORD>(width));
    }
}

void CLedgerlyDoc::ReadGridColumnOrder()
{
    CDataTable* grid = ViewGrid(GetLedgerlyView());
    if (!grid)
        return;
    const LONG count = static_cast<WORD>(grid->SendTableMessage(DTBM_GETCOLCOUNT, 0, 0));
    for (int c = 0; c < DOC_COLUMN_COUNT; ++c) {
        const LONG index = FindColumn(*grid, c);
        // Grid column 0 is the hidden key column.
        m_columnPosition[static_cast<size_t>(c)] = index >= 1 && index <= count - 1 ? static_cast<BYTE>(index) : 0;
    }
}

void CLedgerlyDoc::WriteWindowState(ILedgerlyView* view, DocumentHeader& h) const
{
    WINDOWPLACEMENT placement;
    BOOL compact = FALSE;
    RECT compactRestore;
    if (view && view->GetFramePlacement(placement, compact, compactRestore)) {
        h.placementFromWindow = 1;
        h.showState = ShowStateOf(placement.showCmd);
        h.minPosition = {placement.ptMinPosition.x, placement.ptMinPosition.y};
        h.maxPosition = {placement.ptMaxPosition.x, placement.ptMaxPosition.y};
        // While compact, the rectangle the window returns to when compact mode ends.
        const RECT& normal = compact ? compactRestore : placement.rcNormalPosition;
        h.normalRect = {normal.left, normal.top, normal.right, normal.bottom};
        h.compactPosition = {placement.rcNormalPosition.left, placement.rcNormalPosition.top};
        h.compact = compact ? 1 : 0;
        return;
    }
    h.placementFromWindow = 0;
    h.showState = ShowStateOf(m_placement.showCmd);
    h.compactPosition = {m_placement.rcNormalPosition.left, m_placement.rcNormalPosition.top};
    h.compact = 0;
}

void CLedgerlyDoc::WriteGridValues(ILedgerlyView* view, DocumentHeader& h) const
{
    CDataTable* grid = ViewGrid(view);
    if (!grid) {
        h.gridStateA = h.gridStateB = 0;
        h.gridViewValue2 = h.gridViewValue6 = 0;
        h.gridViewWord2 = h.gridViewWord3 = 1;
        return;
    }
    h.gridStateB = static_cast<WORD>(grid->SendTableMessage(DTBM_GETSTATEWORDB, 0, 0));
    h.gridStateA = static_cast<WORD>(grid->SendTableMessage(DTBM_GETSTATEWORDA, 0, 0));
    h.gridViewValue2 = grid->SendTableMessage(DTBM_GETVIEWVALUE, 2, 0);
    h.gridViewValue6 = grid->SendTableMessage(DTBM_GETVIEWVALUE, 6, 0);
    h.gridViewWord2 = static_cast<WORD>(grid->SendTableMessage(DTBM_GETVIEWWORD, 0, 2));
    h.gridViewWord3 = static_cast<WORD>(grid->SendTableMessage(DTBM_GETVIEWWORD, 0, 3));
}
