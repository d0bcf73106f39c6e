/*
 * Builds grid rows from its own copy of the column types and lengths; after construction its
 * methods only read that copy and write to nothing but the row at hand.
 */
#include "platform/datatable/DataTableRowMaker.h"

#include "platform/datatable/CellValue.h"

namespace qm::datatable {

DataTableRowMaker::DataTableRowMaker(std::vector<DataTableColumn> columnsBySlot, std::vector<int> slotsByNumber)
    : m_columns(std::move(columnsBySlot)), m_slots(std::move(slotsByNumber))
{
    // Only the cell conversions are needed here; the rest of a column may be large (choices).
    for (DataTableColumn& column : m_columns) {
        DataTableColumn kept;
        kept.type = column.type;
        kept.maxLength = column.maxLength;
        column = std::move(kept);
    }
}

std::unique_ptr<DataTableRow> DataTableRowMaker::NewRow() const
{
    auto row = std::make_unique<DataTableRow>();
    row->cells.resize(m_columns.size());
    return row;
}

bool DataTableRowMaker::SetCell(DataTableRow& row, int column, const void* value) const
{
    if (column < 0 || static_cast<size_t>(column) >= m_slots.size() || !value)
        return false;
    // A negative slot becomes a huge size_t and fails the next test. That test covers
    // m_columns[slot] too, because NewRow makes one cell per column; so pass rows from this
    // maker's NewRow.
    const auto slot = static_cast<size_t>(m_slots[static_cast<size_t>(column)]);
    if (slot >= row.cells.size())
        return false;
    StoreCellValue(m_columns[slot], row.cells[slot], value);
    return true;
}

} // namespace qm::datatable
