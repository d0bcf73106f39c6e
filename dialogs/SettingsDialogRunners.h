// The Budget, Document Preferences and Edit Job Lists dialogs as the document's commands run them
// (records/SettingsDialogs.h).
#pragma once

#include "records/SettingsDialogs.h"

namespace qm::dialogs {

// Runs CBudgetDlg on the copies and the settings in choice; on OK leaves the user's in it.
BOOL RunBudget(CLedgerlyDoc& doc, const CJobLists& jobListCopies, BudgetChoice& choice);
// Runs the Document Preferences sheet (time display, columns, defaults) on the values in choice.
BOOL RunDocumentPreferencesSheet(CLedgerlyDoc& doc, const CString& caption, DocumentPreferencesChoice& choice);
// Runs CEditJobListsDlg on the copies, showing list first; on OK the copies hold the edit.
BOOL RunEditJobLists(CLedgerlyDoc& doc, CJobLists& jobListCopies, int list);

// Makes all three the runners of the document's commands.
void InstallSettingsDialogs();

} // namespace qm::dialogs
