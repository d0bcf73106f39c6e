// Dialogs that pick an item of each job list hold two boxes a list, one that sorts its items and
// one that keeps the list's own order; the document's sort setting says which one the user sees.
#pragma once

#include "platform/ui/CDialog.h"
#include "platform/ui/DialogControls.h"
#include "records/JobListNumbers.h"

class CJobLists;

namespace qm::dialogs {

// Shows the sorted box of each list when sorted is set, else the unsorted one, hides the other
// and attaches the shown one to boxes[list]. FALSE when the dialog lacks a box.
BOOL ShowJobListBoxes(CDialog& dialog, BOOL sorted, const unsigned (&sortedIds)[JOB_LIST_COUNT],
                      const unsigned (&unsortedIds)[JOB_LIST_COUNT], CComboBox (&boxes)[JOB_LIST_COUNT]);

// Fills box with the entries of one job list, each item carrying its slot; empty slots are left
// out. Answers 0, or the box's failure: CB_ERRSPACE when it ran out of room, else CB_ERR.
int FillJobListBox(CComboBox& box, const CJobLists& lists, int list);
// The index of the item that carries slot; CB_ERR when none does.
int FindJobSlotItem(const CComboBox& box, int slot);

} // namespace qm::dialogs
