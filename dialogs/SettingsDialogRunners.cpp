#include "dialogs/SettingsDialogRunners.h"

#include "dialogs/CBudgetDlg.h"
#include "records/CLedgerlyDoc.h"

namespace qm::dialogs {

BOOL RunBudget(CLedgerlyDoc& doc, const CJobLists& jobListCopies, BudgetChoice& choice)
{
    CBudgetDlg dlg(&doc);
    dlg.m_jobLists.CopyAllJobLists(jobListCopies);
    dlg.m_chargeBudget = choice.chargeBudget;
    dlg.m_timeBudget = choice.timeBudget;
    dlg.m_calculateUsing = choice.filter;
    dlg.m_displayChoice = choice.remaining ? 1 : 0;
    dlg.m_includeExpenses = choice.expenses;
    dlg.m_showBudget = choice.show;
    for (int list = 0; list < JOB_LIST_COUNT; ++list)
        dlg.m_chosenEntry[list] = choice.entry[static_cast<size_t>(list)];
    if (dlg.DoModal() != IDOK)
        return FALSE;
    choice.chargeBudget = dlg.m_chargeBudget;
    choice.timeBudget = dlg.m_timeBudget;
    // No radio button checked keeps the filter the document had.
    if (dlg.m_calculateUsing >= 0)
        choice.filter = dlg.m_calculateUsing;
    if (dlg.m_displayChoice >= 0)
        choice.remaining = dlg.m_displayChoice == 1 ? TRUE : FALSE;
    choice.expenses = dlg.m_includeExpenses;
    choice.show = dlg.m_showBudget;
    for (int list = 0; list < JOB_LIST_COUNT; ++list)
        choice.entry[static_cast<size_t>(list)] = dlg.m_chosenEntry[list];
    return TRUE;
}

void InstallSettingsDialogs()
{
    SetBudgetDialogRunner(RunBudget);
}

} // namespace qm::dialogs
