// The Mark Special and Sort dialogs as the document's commands see them: what each returns on OK,
// and a seam through which the dialogs layer (or a test) runs them. Without a runner installed a
// dialog counts as cancelled.
#pragma once

#include <array>
#include <functional>

#include "platform/base/CTime.h"
#include "platform/base/Win32Types.h"
#include "records/JobListNumbers.h"

class CDataTable;
class CJobLists;
class CLedgerlyDoc;

// What Mark Special returns on OK. The job lists are in list order 0 Project ... 9 Wage.
struct MarkSpecialChoice {
    std::array<BOOL, JOB_LIST_COUNT> any{}; // any entry of the list matches
    std::array<int, JOB_LIST_COUNT> slot{}; // else the chosen slot
    BOOL anyStartDate = FALSE;
    CTime startBegin;
    CTime startEnd;
    BOOL anyStopDate = FALSE;
    CTime stopBegin;
    CTime stopEnd;
    BOOL unmarkOthers = FALSE;
};

// The twelve values of the three sort levels. Levels 1 to 3 are elements 0 to 2; keys are grid
// column numbers 1..22, 0 for none.
struct SortLevels {
    std::array<BOOL, 3> ascending{};
    std::array<BOOL, 3> noCase{};
    std::array<BOOL, 3> used{};
    std::array<WORD, 3> key{};
};

// The fourteen sort settings, given to the Sort dialog and taken back on OK: the levels, and
// header-click sorting and the chevron.
struct SortChoice : SortLevels {
    BOOL headerClickSort = FALSE;
    BOOL chevron = FALSE;
};

namespace qm {

// Runs Mark Special for the document on copies of its job lists; today is the current time, whose
// day gives the dialog's initial ranges. Fills the choice and answers TRUE on OK.
using MarkSpecialDialogRunner =
    std::function<BOOL(CLedgerlyDoc& doc, const CJobLists& jobListCopies, CTime today, MarkSpecialChoice& choice)>;
// Runs Sort on the settings in choice, offering the grid's columns; on OK leaves the user's
// settings in choice and answers TRUE.
using SortDialogRunner = std::function<BOOL(CLedgerlyDoc& doc, CDataTable& grid, SortChoice& choice)>;

// Each answers the runner it replaces.
MarkSpecialDialogRunner SetMarkSpecialDialogRunner(MarkSpecialDialogRunner runner);
SortDialogRunner SetSortDialogRunner(SortDialogRunner runner);

BOOL RunMarkSpecialDialog(CLedgerlyDoc& doc, const CJobLists& jobListCopies, CTime today, MarkSpecialChoice& choice);
BOOL RunSortDialog(CLedgerlyDoc& doc, CDataTable& grid, SortChoice& choice);

} // namespace qm
