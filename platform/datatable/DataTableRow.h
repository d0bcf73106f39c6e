// One grid row: its cells by column slot, its place in the table, its selection and its font.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/LogFont.h"
#include "platform/datatable/DataTableCell.h"

namespace qm::datatable {

struct DataTableRow {
    std::vector<DataTableCell> cells; // by column slot
    // The row's number as last seen, valid while the store's generation is unchanged (see
    // DataTableRows::IndexOf); only the row store touches these.
    mutable int index = 0;
    mutable std::uint64_t generation = 0;
    bool selected = false;
    std::unique_ptr<LOGFONT> font; // none: the table's normal font
    int cellHeight = 0;            // 0: the table's normal height value
};

} // namespace qm::datatable
