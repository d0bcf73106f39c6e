// The Mark Special and Sort dialogs as the document's commands run them (records/MarkSortDialogs.h).
#pragma once

#include "records/MarkSortDialogs.h"

namespace qm::dialogs {

// Runs CMarkSpecialDlg on the copies; on OK fills the choice by the dialog's members.
BOOL RunMarkSpecial(CLedgerlyDoc& doc, const CJobLists& jobListCopies, CTime today, MarkSpecialChoice& choice);
// Runs CSortDlg on the settings in choice and the grid; on OK leaves the user's settings in it.
BOOL RunSort(CLedgerlyDoc& doc, CDataTable& grid, SortChoice& choice);

// Makes both the runners of the document's commands.
void InstallMarkSortDialogs();

} // namespace qm::dialogs
