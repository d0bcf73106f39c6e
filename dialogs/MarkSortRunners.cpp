/*
 * Moves settings between the document's commands and the Mark Special and Sort dialogs. Each
 * runner fills a new dialog, runs it, and writes to the caller's choice only after OK, so a cancel
 * leaves the choice as it was. InstallMarkSortDialogs registers both runners.
 */
#include "dialogs/MarkSortRunners.h"

#include "dialogs/CMarkRecordsDlg.h"
#include "dialogs/CSortDlg.h"
#include "records/CLedgerlyDoc.h"

namespace qm::dialogs {

BOOL RunMarkSpecial(CLedgerlyDoc& doc, const CJobLists& jobListCopies, CTime today, MarkSpecialChoice& choice)
{
    CMarkSpecialDlg dlg(&doc, nullptr, today);
    // The dialog works on its own copy of the lists, as the caller's are const.
    dlg.m_jobLists.CopyAllJobLists(jobListCopies);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        choice.any[static_cast<size_t>(list)] = dlg.AnyFlag(list);
        choice.slot[static_cast<size_t>(list)] = dlg.m_chosenSlot[list];
    }
    choice.anyStartDate = dlg.m_anyStartDate;
    choice.startBegin = dlg.m_beginStart;
    choice.startEnd = dlg.m_endStart;
    choice.anyStopDate = dlg.m_anyStopDate;
    choice.stopBegin = dlg.m_beginStop;
    choice.stopEnd = dlg.m_endStop;
    choice.unmarkOthers = dlg.m_unmarkOthers;
    return TRUE;
}

BOOL RunSort(CLedgerlyDoc&, CDataTable& grid, SortChoice& choice)
{
    CSortDlg dlg;
    // Must be set before DoModal: OnInitDialog stops without a grid, as the column boxes are
    // filled from it.
    dlg.m_pGrid = &grid;
    dlg.m_ascending1 = choice.ascending[0];
    dlg.m_ascending2 = choice.ascending[1];
    dlg.m_ascending3 = choice.ascending[2];
    dlg.m_noCase1 = choice.noCase[0];
    dlg.m_noCase2 = choice.noCase[1];
    dlg.m_noCase3 = choice.noCase[2];
    dlg.m_use1 = choice.used[0];
    dlg.m_use2 = choice.used[1];
    dlg.m_use3 = choice.used[2];
    dlg.m_key1 = choice.key[0];
    dlg.m_key2 = choice.key[1];
    dlg.m_key3 = choice.key[2];
    dlg.m_headerClickSort = choice.headerClickSort;
    dlg.m_chevron = choice.chevron;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // By now OnOK has put the selected columns and directions into the members. Index 0 is level
    // 1, and a key of 0 means that no column was chosen.
    choice.ascending = {dlg.m_ascending1, dlg.m_ascending2, dlg.m_ascending3};
    choice.noCase = {dlg.m_noCase1, dlg.m_noCase2, dlg.m_noCase3};
    choice.used = {dlg.m_use1, dlg.m_use2, dlg.m_use3};
    choice.key = {dlg.m_key1, dlg.m_key2, dlg.m_key3};
    choice.headerClickSort = dlg.m_headerClickSort;
    choice.chevron = dlg.m_chevron;
    return TRUE;
}

void InstallMarkSortDialogs()
{
    SetMarkSpecialDialogRunner(RunMarkSpecial);
    SetSortDialogRunner(RunSort);
}

} // namespace qm::dialogs
