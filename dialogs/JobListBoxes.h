// Dialogs that pick an item of each job list hold two boxes a list, one that sorts its items and
// one that keeps the list's own order; the document's sort setting says which one the user sees.
#pragma once

#include "platform/ui/CDialog.h"
#include "platform/ui/DialogControls.h"
#include "records/JobListNumbers.h"

namespace qm::dialogs {

// Shows the sorted box of each list when sorted is set, else the unsorted one, hides the other
// and attaches the shown one to boxes[list]. FALSE when the dialog lacks a box.
BOOL ShowJobListBoxes(CDialog& dialog, BOOL sorted, const unsigned (&sortedIds)[JOB_LIST_COUNT],
                      const unsigned (&unsortedIds)[JOB_LIST_COUNT], CComboBox (&boxes)[JOB_LIST_COUNT]);

} // namespace qm::dialogs
