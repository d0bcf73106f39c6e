// The Edit Time dialog as the document's Edit Time command runs it (records/EditTimeDialog.h).
#pragma once

#include "records/EditTimeDialog.h"

namespace qm::dialogs {

// Runs CEditTimeDlg on the values and the command's job-list copies; on OK takes the values back.
int RunEditTime(CLedgerlyDoc& doc, CJobLists& jobListCopies, EditTimeValues& values);

// Makes it the runner of the document's Edit Time command, its job-list buttons opening the
// document's Edit Job Lists command.
void InstallEditTimeDialog();

} // namespace qm::dialogs
