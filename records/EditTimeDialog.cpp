/*
 * Holds two replaceable callbacks, the dialog runner and the job-list editor, in function-local
 * statics built on first use, so a setter works even during another file's static initialisation.
 */
#include "records/EditTimeDialog.h"

#include <utility>

#include "platform/base/MessageBox.h"

namespace qm {
namespace {

EditTimeDialogRunner& Runner()
{
    static EditTimeDialogRunner runner;
    return runner;
}

EditTimeJobListEditor& JobListEditor()
{
    static EditTimeJobListEditor editor;
    return editor;
}

} // namespace

EditTimeJobListEditor SetEditTimeJobListEditor(EditTimeJobListEditor editor)
{
    return std::exchange(JobListEditor(), std::move(editor));
}

bool HasEditTimeJobListEditor() { return static_cast<bool>(JobListEditor()); }

BOOL RunEditTimeJobListEditor(CLedgerlyDoc& doc, int list)
{
    return JobListEditor() ? JobListEditor()(doc, list) : FALSE;
}

EditTimeDialogRunner SetEditTimeDialogRunner(EditTimeDialogRunner runner)
{
    // Hands back the previous runner, so a caller can install one for a while and then restore it.
    return std::exchange(Runner(), std::move(runner));
}

int RunEditTimeDialog(CLedgerlyDoc& doc, CJobLists& jobListCopies, EditTimeValues& values)
{
    // Calling an empty std::function would throw, so a missing runner answers IDCANCEL and leaves
    // values untouched.
    return Runner() ? Runner()(doc, jobListCopies, values) : IDCANCEL;
}

} // namespace qm
