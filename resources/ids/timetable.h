// String ids of the Time Table's own texts (resources/strings/rows.inc): Delete's prompts and
// the items of the grid's context menu.
#pragma once

namespace qm::ids {

constexpr unsigned kConfirmDeleteRows = 126;     // "Are you sure that you want to DELETE the selected rows?"
constexpr unsigned kSelectRowsToDelete = 163;    // "Select one or more rows to delete."
constexpr unsigned kEditCellContextItem = 34020; // "Edit Time Table Cell"
constexpr unsigned kEditRowContextItem = 34021;  // "Edit Time Table Row..."

} // namespace qm::ids
