// The Edit Time dialog as the document's Edit Time command sees it: the values of one record it
// is given and takes back on OK, what it answers, and a seam through which the dialogs layer (or
// a test) runs it. Without a runner installed the dialog counts as cancelled.
#pragma once

#include <functional>

#include "platform/base/CString.h"
#include "platform/base/CTime.h"
#include "platform/base/Win32Types.h"
#include "records/JobListNumbers.h"

class CJobLists;
class CLedgerlyDoc;

// The answer of the dialog when the user chose "Cancel Remaining": the remaining records of
// the command are not edited.
constexpr int kEditTimeCancelRemaining = 3;

// One record's values as the dialog edits them, plus the dialog's own options.
struct EditTimeValues {
    int focusColumn = 13; // the document column the user came from
    CString notes;
    CTime start;
    CTime stop;
    CTimeSpan elapsed;
    CTimeSpan paused;
    JobIndexes jobIndex{};
    int mark = 0;
    float hourlyRate = -1.0f; // -1: the list rate applies
    float expense = 0.0f;
    BOOL active = FALSE;
    BOOL pausedFlag = FALSE;
    CTime pauseStart;
    CTimeSpan pausedBefore;
    CString id;
    int adjustOption = 2; // CTimeRec::AdjustOption
    BOOL autoAdjust = FALSE;
};

namespace qm {

// Runs the dialog for the document on the command's job-list copies (which the dialog may
// replace by fresh copies of the document's lists); answers IDOK with the values updated,
// IDCANCEL, or kEditTimeCancelRemaining.
using EditTimeDialogRunner = std::function<int(CLedgerlyDoc& doc, CJobLists& jobListCopies, EditTimeValues& values)>;

// Answers the runner it replaces.
EditTimeDialogRunner SetEditTimeDialogRunner(EditTimeDialogRunner runner);
int RunEditTimeDialog(CLedgerlyDoc& doc, CJobLists& jobListCopies, EditTimeValues& values);

// The job-list editor that the dialog's job-list buttons open on the document, at one list;
// answers TRUE after OK (the document's lists may have changed). Until one is installed the
// buttons are disabled.
using EditTimeJobListEditor = std::function<BOOL(CLedgerlyDoc& doc, int list)>;
EditTimeJobListEditor SetEditTimeJobListEditor(EditTimeJobListEditor editor);
bool HasEditTimeJobListEditor();
BOOL RunEditTimeJobListEditor(CLedgerlyDoc& doc, int list);

} // namespace qm
