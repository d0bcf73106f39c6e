// The row buffer of DTBM_ADDROW and DTBM_SETROWDATA: every cell of a row in one block, in the
// order the columns were defined from column 0. Key and check-box cells take 4 bytes at the next
// multiple of 4; a text cell takes exactly its column's maximum length, unaligned; date and time
// cells take 2 bytes at the next even offset. The block ends after the last cell.
#pragma once

#include <vector>

#include "platform/datatable/DataTableColumn.h"
#include "platform/datatable/DataTableRow.h"

namespace qm::datatable {

// Offsets of each slot's cell and the block's size.
struct RowBufferLayout {
    std::vector<size_t> offsets;
    size_t size = 0;
};

RowBufferLayout ComputeRowBufferLayout(const std::vector<DataTableColumn>& columns);
// Reads every cell of the row from the block (never past a text cell's maximum length).
void ReadRowBuffer(const std::vector<DataTableColumn>& columns, const void* buffer, DataTableRow& row);
// Writes the row into a block of ComputeRowBufferLayout(columns).size bytes.
void WriteRowBuffer(const std::vector<DataTableColumn>& columns, const DataTableRow& row, void* buffer);

} // namespace qm::datatable
