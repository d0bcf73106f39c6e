/*
 * Converts table rows to and from one packed memory block. ComputeRowBufferLayout walks the
 * columns once and gives each cell its offset. ReadRowBuffer and WriteRowBuffer both recompute
 * that layout from the columns they are given, so a block must be read with the same column types,
 * order and maximum lengths it was written with.
 */
#include "platform/datatable/RowBuffer.h"

#include <cstdint>
#include <cstring>

#include "platform/base/CString.h"

namespace qm::datatable {

namespace {

// Rounds up to a multiple of a nonzero step: 9 with step 4 gives 12, while 8 stays 8.
size_t AlignUp(size_t at, size_t to) { return (at + to - 1) / to * to; }

} // namespace

RowBufferLayout ComputeRowBufferLayout(const std::vector<DataTableColumn>& columns)
{
    RowBufferLayout layout;
    size_t at = 0;
    // A key, a text of length 5, a date and a check box land at 0, 4, 10 and 12: the text ends at
    // 9, so the date skips a byte. The size is then 16.
    for (const DataTableColumn& column : columns) {
        if (column.type == DT_TYPE_KEY || column.type == DT_TYPE_CHECK) {
            at = AlignUp(at, 4);
            layout.offsets.push_back(at);
            at += 4;
        } else if (column.type == DT_TYPE_DATE || column.type == DT_TYPE_TIME) {
            at = AlignUp(at, 2);
            layout.offsets.push_back(at);
            at += 2;
        } else {
            layout.offsets.push_back(at);
            at += static_cast<size_t>(column.maxLength);
        }
    }
    layout.size = at;
    return layout;
}

void ReadRowBuffer(const std::vector<DataTableColumn>& columns, const void* buffer, DataTableRow& row)
{
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    const RowBufferLayout layout = ComputeRowBufferLayout(columns);
    row.cells.resize(columns.size());
    for (size_t slot = 0; slot < columns.size(); ++slot) {
        const DataTableColumn& column = columns[slot];
        const unsigned char* at = bytes + layout.offsets[slot];
        DataTableCell& cell = row.cells[slot];
        if (column.type == DT_TYPE_KEY || column.type == DT_TYPE_CHECK) {
            std::int32_t v;
            // Copied bytewise because the caller's block itself need not be aligned for an
            // integer.
            std::memcpy(&v, at, 4);
            cell.SetNumber(column.type == DT_TYPE_CHECK ? (v != 0) : v);
        } else if (column.type == DT_TYPE_DATE || column.type == DT_TYPE_TIME) {
            std::uint16_t v;
            std::memcpy(&v, at, 2);
            cell.SetNumber(v);
        } else {
            const size_t limit = static_cast<size_t>(column.maxLength);
            // The search stops at the column's length, so a text filling its whole field without a
            // terminator is still read within bounds.
            const void* nul = std::memchr(at, 0, limit);
            size_t n = nul ? static_cast<size_t>(static_cast<const unsigned char*>(nul) - at) : limit;
            std::string text(reinterpret_cast<const char*>(at), n);
            // At most maximum length minus one bytes, cut on a character boundary.
            if (limit > 0 && text.size() > limit - 1)
                text.resize(qm::CharBoundaryAtOrBefore(text, limit - 1));
            cell.SetText(text);
        }
    }
}

void WriteRowBuffer(const std::vector<DataTableColumn>& columns, const DataTableRow& row, void* buffer)
{
    auto* bytes = static_cast<unsigned char*>(buffer);
    const RowBufferLayout layout = ComputeRowBufferLayout(columns);
    // Zeroing first clears the alignment gaps, supplies every text's terminator and leaves zeros
    // for columns the row has no cell for.
    std::memset(bytes, 0, layout.size);
    for (size_t slot = 0; slot < columns.size() && slot < row.cells.size(); ++slot) {
        const DataTableColumn& column = columns[slot];
        unsigned char* at = bytes + layout.offsets[slot];
        const DataTableCell& cell = row.cells[slot];
        if (column.type == DT_TYPE_KEY || column.type == DT_TYPE_CHECK) {
            const auto v = static_cast<std::int32_t>(cell.Number());
            std::memcpy(at, &v, 4);
        } else if (column.type == DT_TYPE_DATE || column.type == DT_TYPE_TIME) {
            const auto v = static_cast<std::uint16_t>(cell.Number());
            std::memcpy(at, &v, 2);
        } else if (column.maxLength > 0) {
            const std::string_view text = cell.Text();
            // One byte stays free for the terminator: length 5 stores at most 4 bytes.
            const size_t n = std::min(text.size(), static_cast<size_t>(column.maxLength - 1));
            if (n)
                std::memcpy(at, text.data(), n);
        }
    }
}

} // namespace qm::datatable
