// What DTBM_SETCELLVALUE writes: the owner's value read as the column's type. A text is cut at
// the column's maximum length (terminator included) on a character boundary and never read past
// it; date and time cells take 16 bits, key cells 32, check-box cells 0 or 1.
#pragma once

#include "platform/datatable/DataTableCell.h"
#include "platform/datatable/DataTableColumn.h"

namespace qm::datatable {

// Answers whether the cell's value changed.
bool StoreCellValue(const DataTableColumn& column, DataTableCell& cell, const void* buffer);

} // namespace qm::datatable
