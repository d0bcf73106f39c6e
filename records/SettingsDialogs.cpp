/*
 * Keeps one replaceable runner per dialog and forwards each Run call to it, passing its answer
 * back unchanged.
 */
#include "records/SettingsDialogs.h"

#include <utility>

namespace qm {
namespace {

BudgetDialogRunner& BudgetRunner()
{
    // Created on the first call, so a runner can be installed even during another file's static
    // initialisation.
    static BudgetDialogRunner runner;
    return runner;
}

DocumentPreferencesRunner& PreferencesRunner()
{
    static DocumentPreferencesRunner runner;
    return runner;
}

JobListsDialogRunner& JobListsRunner()
{
    static JobListsDialogRunner runner;
    return runner;
}

} // namespace

BudgetDialogRunner SetBudgetDialogRunner(BudgetDialogRunner runner)
{
    // The old runner is moved out to the caller, who can install it again later, as a test would.
    return std::exchange(BudgetRunner(), std::move(runner));
}

DocumentPreferencesRunner SetDocumentPreferencesRunner(DocumentPreferencesRunner runner)
{
    return std::exchange(PreferencesRunner(), std::move(runner));
}

JobListsDialogRunner SetJobListsDialogRunner(JobListsDialogRunner runner)
{
    return std::exchange(JobListsRunner(), std::move(runner));
}

BOOL RunBudgetDialog(CLedgerlyDoc& doc, const CJobLists& jobListCopies, BudgetChoice& choice)
{
    // Tested first because calling an empty std::function throws; choice is then left untouched.
    return BudgetRunner() ? BudgetRunner()(doc, jobListCopies, choice) : FALSE;
}

BOOL RunDocumentPreferences(CLedgerlyDoc& doc, const CString& caption, DocumentPreferencesChoice& choice)
{
    return PreferencesRunner() ? PreferencesRunner()(doc, caption, choice) : FALSE;
}

BOOL RunJobListsDialog(CLedgerlyDoc& doc, CJobLists& jobListCopies, int list)
{
    return JobListsRunner() ? JobListsRunner()(doc, jobListCopies, list) : FALSE;
}

} // namespace qm
