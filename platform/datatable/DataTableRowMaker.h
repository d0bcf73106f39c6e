// Rows made away from the grid, for CDataTableCore::AppendRows: an owner that fills many rows at
// once makes them on worker threads. A maker holds a copy of the columns taken on the
// user-interface thread, so it may be used from any number of threads while the grid goes on;
// its cells are what DTBM_SETCURCELL and DTBM_SETCELLVALUE would write (CellValue.h).
#pragma once

#include <memory>
#include <vector>

#include "platform/datatable/DataTableColumn.h"
#include "platform/datatable/DataTableRow.h"

namespace qm::datatable {

class DataTableRowMaker {
public:
    DataTableRowMaker(std::vector<DataTableColumn> columnsBySlot, std::vector<int> slotsByNumber);

    // A row with every cell empty.
    std::unique_ptr<DataTableRow> NewRow() const;
    // Writes the cell of column number `column` (the numbers of DTBM_SETCURCELL); false when the
    // column does not exist.
    bool SetCell(DataTableRow& row, int column, const void* value) const;

private:
    std::vector<DataTableColumn> m_columns;
    std::vector<int> m_slots;
};

} // namespace qm::datatable
