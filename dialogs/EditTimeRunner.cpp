/*
 * Carries one record's values through the Edit Time dialog: they are copied into a new dialog's
 * members, edited there, and copied back only on OK. InstallEditTimeDialog registers this runner,
 * and the opener of the job list editor, with the document's command.
 */
#include "dialogs/EditTimeRunner.h"

#include "dialogs/CEditTimeDlg.h"
#include "platform/base/MessageBox.h"
#include "records/CLedgerlyDoc.h"

namespace qm::dialogs {

int RunEditTime(CLedgerlyDoc& doc, CJobLists& jobListCopies, EditTimeValues& values)
{
    CEditTimeDlg dlg(&doc);
    dlg.m_jobLists.CopyAllJobLists(jobListCopies);
    dlg.m_focusColumn = values.focusColumn;
    dlg.m_notes = values.notes;
    dlg.m_start = values.start;
    dlg.m_stop = values.stop;
    dlg.m_paused = values.paused;
    dlg.m_elapsed = values.elapsed;
    dlg.m_jobIndex = values.jobIndex;
    // The check box knows only on and off, so a mark of 5 goes in as TRUE and comes back from OK
    // as 1.
    dlg.m_markCheck = values.mark != 0 ? TRUE : FALSE;
    dlg.m_hourlyRate = values.hourlyRate;
    dlg.m_expense = values.expense;
    dlg.m_active = values.active;
    dlg.m_pausedFlag = values.pausedFlag;
    dlg.m_pausedBefore = values.pausedBefore;
    dlg.m_pauseStart = values.pauseStart;
    dlg.m_id = values.id;
    dlg.m_adjustOption = values.adjustOption;
    dlg.m_autoAdjust = values.autoAdjust;
    const int answer = static_cast<int>(dlg.DoModal());
    // The dialog may have taken fresh copies of the document's lists: the next record gets them.
    jobListCopies.CopyAllJobLists(dlg.m_jobLists);
    // The caller can tell apart only OK, cancel and cancel remaining; any other answer becomes
    // IDCANCEL. The values are untouched here, though the job-list copies are already updated.
    if (answer != IDOK)
        return answer == kEditTimeCancelRemaining ? answer : IDCANCEL;
    // The focus column, active flag, paused flag and id only go in; they are not taken back.
    values.notes = dlg.m_notes;
    values.start = dlg.m_start;
    values.stop = dlg.m_stop;
    values.paused = dlg.m_paused;
    values.elapsed = dlg.m_elapsed;
    values.jobIndex = dlg.m_jobIndex;
    values.mark = dlg.m_markCheck ? 1 : 0;
    values.hourlyRate = dlg.m_hourlyRate;
    values.expense = dlg.m_expense;
    values.pausedBefore = dlg.m_pausedBefore;
    values.pauseStart = dlg.m_pauseStart;
    values.adjustOption = dlg.m_adjustOption;
    values.autoAdjust = dlg.m_autoAdjust;
    return IDOK;
}

void InstallEditTimeDialog()
{
    SetEditTimeDialogRunner(RunEditTime);
    // Its job-list buttons open the document's Edit Job Lists command.
    SetEditTimeJobListEditor([](CLedgerlyDoc& doc, int list) { return doc.EditJobLists(list); });
}

} // namespace qm::dialogs
