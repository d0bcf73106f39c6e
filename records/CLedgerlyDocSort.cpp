// The document's sort settings and how they reach the Time Table grid. The grid orders its rows;
// the document never reorders its record list.
//
// Suspensions nest: only the outermost one lifts the levels (so rows stay where they are written)
// and brings them back. Every suspension runs on the user-interface thread: the accounting worker
// reaches the document only through calls carried out there, so two suspensions never interleave.
#include "platform/base/WaitCursor.h"
#include "platform/datatable/CDataTable.h"
#include "records/CLedgerlyDoc.h"

namespace {

constexpr WORD kFirstSortKey = 1;
constexpr WORD kLastSortKey = DOC_COLUMN_COUNT;

// The levels the grid sorts by; false when it sorts by none or by a column that is no data column.
bool ReadGridSortLevels(CDataTable& grid, SortLevels& levels)
{
    bool any = false;
    for (size_t i = 0; i < 3; ++i) {
        const LPARAM level = static_cast<LPARAM>(i + 1);
        levels.key[i] = static_cast<WORD>(grid.SendTableMessage(DTBM_GETSORTKEY, 0, level));
        levels.ascending[i] = grid.SendTableMessage(DTBM_GETSORTASC, 0, level) ? TRUE : FALSE;
        levels.noCase[i] = grid.SendTableMessage(DTBM_GETSORTNOCASE, 0, level) ? TRUE : FALSE;
        levels.used[i] = levels.key[i] != DT_NO_SORT_KEY;
        if (levels.used[i] && (levels.key[i] < kFirstSortKey || levels.key[i] > kLastSortKey))
            return false;
        any = any || levels.used[i];
    }
    return any;
}

} // namespace

BOOL CLedgerlyDoc::SetSortSettings(BOOL ascending1, BOOL ascending2, BOOL ascending3, BOOL noCase1, BOOL noCase2,
                                   BOOL noCase3, BOOL used1, BOOL used2, BOOL used3, WORD key1, WORD key2, WORD key3)
{
    SortLevels levels;
    levels.ascending = {ascending1, ascending2, ascending3};
    levels.noCase = {noCase1, noCase2, noCase3};
    levels.used = {used1, used2, used3};
    levels.key = {key1, key2, key3};
    return SetSortSettings(levels);
}

BOOL CLedgerlyDoc::SetSortSettings(const SortLevels& levels)
{
    for (size_t level = 0; level < 3; ++level)
        if (levels.used[level] && (levels.key[level] < kFirstSortKey || levels.key[level] > kLastSortKey))
            return FALSE;
    m_sortAscending = levels.ascending;
    m_sortNoCase = levels.noCase;
    m_sortUsed = levels.used;
    m_sortKey = levels.key;
    SetModifiedFlag(TRUE);
    return TRUE;
}

SortChoice CLedgerlyDoc::GetSortChoice() const
{
    SortChoice choice;
    choice.ascending = m_sortAscending;
    choice.noCase = m_sortNoCase;
    choice.used = m_sortUsed;
    choice.key = m_sortKey;
    choice.headerClickSort = m_headerClickSort;
    choice.chevron = m_chevron;
    return choice;
}

void CLedgerlyDoc::ApplySortToGrid(CDataTable* grid)
{
    if (!grid)
        return;
    CWaitCursor wait;
    grid->SendTableMessage(DTBM_SETHEADERSORT, 1, m_headerClickSort);
    grid->SendTableMessage(DTBM_SETSORTCHEVRON, 1, m_chevron);

    // A level counts only when every lower level counts too.
    std::array<bool, 3> effective{};
    for (size_t i = 0; i < 3; ++i) {
        if (i > 0 && !effective[i - 1])
            break;
        if (!m_sortUsed[i] || m_sortKey[i] == 0)
            break;
        const LPARAM level = static_cast<LPARAM>(i + 1);
        effective[i] = grid->SendTableMessage(DTBM_SETSORTKEY, m_sortKey[i], level) == 0 &&
                       grid->SendTableMessage(DTBM_SETSORTASC, m_sortAscending[i], level) == 0 &&
                       grid->SendTableMessage(DTBM_SETSORTNOCASE, m_sortNoCase[i], level) == 0;
    }
    for (size_t i = 3; i-- > 0;) {
        if (effective[i])
            continue;
        grid->SendTableMessage(DTBM_SETSORTKEY, DT_NO_SORT_KEY, static_cast<LPARAM>(i + 1));
        m_sortUsed[i] = FALSE;
        m_sortKey[i] = 0;
    }
    grid->SendTableMessage(DTBM_REDRAWROW, 0, DT_HEADER_ROW);
}

void CLedgerlyDoc::SuspendSorting(BOOL suspend)
{
    if (suspend) {
        CDataTable* grid = GetViewGrid();
        if (!grid)
            return;
        if (m_sortSuspend.count++ > 0)
            return;
        // Header clicks change the grid's levels alone: those are the levels that come back. (They
        // reach the saved settings when the document is saved.)
        if (SortLevels shown; ReadGridSortLevels(*grid, shown)) {
            for (size_t i = 0; i < 3; ++i) {
                m_sortUsed[i] = shown.used[i];
                m_sortKey[i] = shown.used[i] ? shown.key[i] : WORD{0};
                if (shown.used[i]) {
                    m_sortAscending[i] = shown.ascending[i];
                    m_sortNoCase[i] = shown.noCase[i];
                }
            }
        }
        m_sortSuspend.used = m_sortUsed;
        m_sortSuspend.key = m_sortKey;
        m_sortUsed = {};
        m_sortKey = {};
        ApplySortToGrid(grid);
        return;
    }
    if (m_sortSuspend.count == 0)
        return; // a resumption without its suspension
    if (--m_sortSuspend.count > 0)
        return;
    // The saved levels come back even when the grid went meanwhile: they belong to the document
    // and are saved with it.
    m_sortUsed = m_sortSuspend.used;
    m_sortKey = m_sortSuspend.key;
    ApplySortToGrid(GetViewGrid());
}

void CLedgerlyDoc::OnSort()
{
    ILedgerlyView* view = GetLedgerlyView();
    CDataTable* grid = view ? view->GetDataTable() : nullptr;
    if (!grid)
        return;
    // The user may have changed the levels by clicking headers.
    view->SaveGridSortToDoc();
    SortChoice choice = GetSortChoice();
    if (!qm::RunSortDialog(*this, *grid, choice))
        return;
    m_sortAscending = choice.ascending;
    m_sortNoCase = choice.noCase;
    m_sortUsed = choice.used;
    m_sortKey = choice.key;
    m_headerClickSort = choice.headerClickSort;
    m_chevron = choice.chevron;
    ApplySortToGrid(grid);
    SetModifiedFlag(TRUE);
}
