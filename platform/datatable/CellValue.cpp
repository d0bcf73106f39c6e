#include "platform/datatable/CellValue.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/base/CString.h"

namespace qm::datatable {

bool StoreCellValue(const DataTableColumn& column, DataTableCell& cell, const void* buffer)
{
    if (column.IsText()) {
        const auto* text = static_cast<const char*>(buffer);
        const size_t limit = static_cast<size_t>(column.maxLength - 1);
        const void* nul = std::memchr(text, 0, limit + 1);
        std::string_view value(text, nul ? static_cast<size_t>(static_cast<const char*>(nul) - text) : limit);
        if (value.size() > limit)
            value = value.substr(0, limit);
        value = value.substr(0, qm::CharBoundaryAtOrBefore(value, value.size()));
        if (cell.Text() == value)
            return false;
        cell.SetText(value);
        return true;
    }
    std::int64_t number;
    if (column.type == DT_TYPE_DATE || column.type == DT_TYPE_TIME) {
        std::uint16_t v;
        std::memcpy(&v, buffer, 2);
        number = v;
    } else {
        std::int32_t v;
        std::memcpy(&v, buffer, 4);
        number = column.type == DT_TYPE_CHECK ? (v != 0) : v;
    }
    const bool changed = cell.Number() != number;
    cell.SetNumber(number);
    return changed;
}

} // namespace qm::datatable
