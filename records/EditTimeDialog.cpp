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

} // namespace

EditTimeDialogRunner SetEditTimeDialogRunner(EditTimeDialogRunner runner)
{
    return std::exchange(Runner(), std::move(runner));
}

int RunEditTimeDialog(CLedgerlyDoc& doc, CJobLists& jobListCopies, EditTimeValues& values)
{
    return Runner() ? Runner()(doc, jobListCopies, values) : IDCANCEL;
}

} // namespace qm
