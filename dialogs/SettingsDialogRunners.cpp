/*
 * Runs the Budget, Document Preferences and Edit Job Lists dialogs on data the document's commands
 * pass in. Each runner loads the dialog's members, shows it modally and answers FALSE on anything
 * but OK, before it copies any member back. Budget gets its own copy of the job lists, while Edit
 * Job Lists is pointed at the caller's copies. InstallSettingsDialogs registers the three runners.
 */
#include "dialogs/SettingsDialogRunners.h"

#include "dialogs/CBudgetDlg.h"
#include "dialogs/CDocPrefColSetting.h"
#include "dialogs/CDocPrefDefault.h"
#include "dialogs/CDocPrefTimeDisplay.h"
#include "dialogs/CEditJobListsDlg.h"
#include "platform/ui/CPropertySheet.h"
#include "records/CLedgerlyDoc.h"

namespace qm::dialogs {

BOOL RunBudget(CLedgerlyDoc& doc, const CJobLists& jobListCopies, BudgetChoice& choice)
{
    CBudgetDlg dlg(&doc);
    dlg.m_jobLists.CopyAllJobLists(jobListCopies);
    dlg.m_chargeBudget = choice.chargeBudget;
    dlg.m_timeBudget = choice.timeBudget;
    dlg.m_calculateUsing = choice.filter;
    // The display choice is a button index: 1 stands for the remaining budget, 0 for the other
    // display.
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
    // A negative index means no button is checked and leaves choice.remaining alone, so only 0 and
    // 1 are turned back into the flag.
    if (dlg.m_displayChoice >= 0)
        choice.remaining = dlg.m_displayChoice == 1 ? TRUE : FALSE;
    choice.expenses = dlg.m_includeExpenses;
    choice.show = dlg.m_showBudget;
    for (int list = 0; list < JOB_LIST_COUNT; ++list)
        choice.entry[static_cast<size_t>(list)] = dlg.m_chosenEntry[list];
    return TRUE;
}

BOOL RunDocumentPreferencesSheet(CLedgerlyDoc& doc, const CString& caption, DocumentPreferencesChoice& choice)
{
    // The three pages are locals declared before the sheet, which is given their addresses; they
    // must outlive DoModal, and their members are still read after it.
    CDocPrefTimeDisplay timeDisplay;
    timeDisplay.m_roundingMode = static_cast<int>(choice.roundingMode);
    timeDisplay.m_decimalNotation = choice.elapsedDecimal;
    timeDisplay.m_customValue = static_cast<int>(choice.customStep);
    timeDisplay.m_pausedNotation = choice.pausedDecimal ? 1 : 0;

    CDocPrefColSetting columns;
    for (int column = 0; column < DOC_COLUMN_COUNT; ++column) {
        const auto i = static_cast<size_t>(column);
        columns.m_hidden[column] = choice.hidden[i];
        columns.m_dataAlign[column] = choice.dataAlign[i];
        columns.m_headerAlign[column] = choice.headerAlign[i];
        columns.m_title[column] = choice.title[i];
    }

    CDocPrefDefault defaults;
    defaults.m_pDoc = &doc;
    defaults.m_defaultsSource = choice.defaultsSource;
    defaults.m_defaultMark = choice.defaultMark;
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        // The list sizes only inform the page and are not copied back, unlike the default entries.
        defaults.m_listSize[list] = choice.listSize[static_cast<size_t>(list)];
        defaults.m_defaultEntry[list] = choice.defaultEntry[static_cast<size_t>(list)];
    }

    CPropertySheet sheet(caption.GetString());
    // Removes the Apply button, so OK is the one way for edits to reach choice. The flag has to be
    // set before DoModal creates the sheet.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&timeDisplay);
    sheet.AddPage(&columns);
    sheet.AddPage(&defaults);
    if (sheet.DoModal() != IDOK)
        return FALSE;

    choice.roundingMode = timeDisplay.m_roundingMode;
    choice.elapsedDecimal = timeDisplay.m_decimalNotation;
    choice.customStep = static_cast<UINT>(timeDisplay.m_customValue);
    // The notation is a button index here, a flag in choice: TRUE goes in as 1, and any index but
    // 1 comes back as FALSE.
    choice.pausedDecimal = timeDisplay.m_pausedNotation == 1 ? TRUE : FALSE;
    for (int column = 0; column < DOC_COLUMN_COUNT; ++column) {
        const auto i = static_cast<size_t>(column);
        choice.hidden[i] = columns.m_hidden[column];
        choice.dataAlign[i] = columns.m_dataAlign[column];
        choice.headerAlign[i] = columns.m_headerAlign[column];
        choice.title[i] = columns.m_title[column];
    }
    choice.defaultsSource = defaults.m_defaultsSource;
    choice.defaultMark = defaults.m_defaultMark;
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        // A list with no entry to choose keeps its default.
        if (defaults.m_defaultEntry[list] >= 0)
            choice.defaultEntry[static_cast<size_t>(list)] = defaults.m_defaultEntry[list];
    }
    return TRUE;
}

BOOL RunEditJobLists(CLedgerlyDoc& doc, CJobLists& jobListCopies, int list)
{
    CEditJobListsDlg dlg;
    dlg.m_pDoc = &doc;
    // The dialog gets the address of the caller's lists, not a copy, so they must stay alive until
    // DoModal returns.
    dlg.m_pLists = &jobListCopies;
    dlg.m_currentList = list;
    dlg.m_rateSource = static_cast<int>(jobListCopies.m_rateSourceList);
    dlg.m_ratesInMenu = jobListCopies.m_ratesInMenu;
    dlg.m_alwaysSort = jobListCopies.m_alwaysSort;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // These three settings travel through dialog members rather than the pointer, so they reach
    // the copies only here, after OK.
    jobListCopies.m_rateSourceList = dlg.m_rateSource;
    jobListCopies.m_ratesInMenu = dlg.m_ratesInMenu;
    jobListCopies.m_alwaysSort = dlg.m_alwaysSort;
    return TRUE;
}

void InstallSettingsDialogs()
{
    SetJobListsDialogRunner(RunEditJobLists);
    SetBudgetDialogRunner(RunBudget);
    SetDocumentPreferencesRunner(RunDocumentPreferencesSheet);
}

} // namespace qm::dialogs
