/*
 * Keeps one replaceable runner per dialog and forwards each request to it. Installing a runner
 * hands back the previous one, so a test can restore it afterwards.
 */
#include "records/MarkSortDialogs.h"

#include <utility>

namespace qm {
namespace {

MarkSpecialDialogRunner& MarkSpecialRunner()
{
    // Created on first use, so installing a runner during static initialisation works too.
    static MarkSpecialDialogRunner runner;
    return runner;
}

SortDialogRunner& SortRunner()
{
    static SortDialogRunner runner;
    return runner;
}

} // namespace

MarkSpecialDialogRunner SetMarkSpecialDialogRunner(MarkSpecialDialogRunner runner)
{
    return std::exchange(MarkSpecialRunner(), std::move(runner));
}

SortDialogRunner SetSortDialogRunner(SortDialogRunner runner) { return std::exchange(SortRunner(), std::move(runner)); }

BOOL RunMarkSpecialDialog(CLedgerlyDoc& doc, const CJobLists& jobListCopies, CTime today, MarkSpecialChoice& choice)
{
    // An empty runner must be tested first, since calling an empty std::function throws; choice is
    // then left untouched.
    return MarkSpecialRunner() ? MarkSpecialRunner()(doc, jobListCopies, today, choice) : FALSE;
}

BOOL RunSortDialog(CLedgerlyDoc& doc, CDataTable& grid, SortChoice& choice)
{
    return SortRunner() ? SortRunner()(doc, grid, choice) : FALSE;
}

} // namespace qm
