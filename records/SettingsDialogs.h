// The Budget, Document Preferences and Edit Job Lists dialogs as the document's commands see
// them: the values each is given and hands back on OK, and a seam through which the dialogs
// layer (or a test) runs them. Without a runner installed a dialog counts as cancelled.
#pragma once

#include <array>
#include <functional>

#include "platform/base/COleCurrency.h"
#include "platform/base/COleDateTimeSpan.h"
#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"
#include "records/DocumentColumns.h"
#include "records/JobListNumbers.h"

class CJobLists;
class CLedgerlyDoc;

// The document's budget settings.
struct BudgetChoice {
    COleCurrency chargeBudget;
    COleDateTimeSpan timeBudget;
    int filter = 0; // 0 all records, 1 marked, 2..11 the chosen entry of job list (filter - 2)
    BOOL remaining = FALSE;
    BOOL expenses = FALSE;
    BOOL show = FALSE;
    std::array<int, JOB_LIST_COUNT> entry{}; // the chosen slot of each list
};

// What the three pages of Document Preferences edit.
struct DocumentPreferencesChoice {
    // Time display: the rounding mode, the elapsed and paused decimal notations and the custom
    // step in hundredths of an hour.
    LONG roundingMode = 1;
    BOOL elapsedDecimal = FALSE;
    UINT customStep = 5;
    BOOL pausedDecimal = FALSE;
    // Columns, by document column.
    std::array<BOOL, DOC_COLUMN_COUNT> hidden{};
    std::array<WORD, DOC_COLUMN_COUNT> dataAlign{};
    std::array<WORD, DOC_COLUMN_COUNT> headerAlign{};
    std::array<CString, DOC_COLUMN_COUNT> title;
    // New-record defaults: 1 the entries below, 0 those of the previous active record.
    int defaultsSource = 1;
    int defaultMark = 0;
    std::array<int, JOB_LIST_COUNT> defaultEntry{};
    std::array<int, JOB_LIST_COUNT> listSize{}; // given only
};

namespace qm {

// Runs Budget on copies of the document's job lists; on OK leaves the user's settings in choice
// and answers TRUE.
using BudgetDialogRunner = std::function<BOOL(CLedgerlyDoc& doc, const CJobLists& jobListCopies, BudgetChoice& choice)>;
// Runs the Document Preferences sheet under the caption; on OK leaves the pages' values in
// choice and answers TRUE.
using DocumentPreferencesRunner =
    std::function<BOOL(CLedgerlyDoc& doc, const CString& caption, DocumentPreferencesChoice& choice)>;
// Runs Edit Job Lists on the copies (the ten lists and their three options) showing list first;
// on OK leaves the edited lists in the copies and answers TRUE.
using JobListsDialogRunner = std::function<BOOL(CLedgerlyDoc& doc, CJobLists& jobListCopies, int list)>;

// Each answers the runner it replaces.
BudgetDialogRunner SetBudgetDialogRunner(BudgetDialogRunner runner);
DocumentPreferencesRunner SetDocumentPreferencesRunner(DocumentPreferencesRunner runner);
JobListsDialogRunner SetJobListsDialogRunner(JobListsDialogRunner runner);

BOOL RunBudgetDialog(CLedgerlyDoc& doc, const CJobLists& jobListCopies, BudgetChoice& choice);
BOOL RunDocumentPreferences(CLedgerlyDoc& doc, const CString& caption, DocumentPreferencesChoice& choice);
BOOL RunJobListsDialog(CLedgerlyDoc& doc, CJobLists& jobListCopies, int list);

} // namespace qm
