// One grid cell in 16 bytes: a number (key, date, time and check-box cells) or a text (text
// cells). A table holds a cell for every column of every row, so the size of a cell is most of
// what a row costs: texts of up to 15 bytes (most of a time record's texts) stay inside the cell,
// longer ones take one block of their own, and an empty text takes nothing more.
#pragma once

#include <cstdint>
#include <string_view>

namespace qm::datatable {

class DataTableCell {
public:
    DataTableCell() = default;
    DataTableCell(const DataTableCell& other);
    DataTableCell(DataTableCell&& other) noexcept;
    DataTableCell& operator=(const DataTableCell& other);
    DataTableCell& operator=(DataTableCell&& other) noexcept;
    ~DataTableCell() { Release(); }

    // A cell holds what was last written to it; read as the other kind it is 0 or empty, as a
    // cell never written is.
    std::int64_t Number() const;
    void SetNumber(std::int64_t value);
    std::string_view Text() const;
    void SetText(std::string_view text);

private:
    static constexpr unsigned char kMaxInline = 15;
    static constexpr unsigned char kHeapTag = 0x80;
    static constexpr unsigned char kNumberTag = 0x81;

    void Release();

    // Inline text: m_bytes[0..14] with its length in m_tag (0..15). Long text: a pointer and a
    // 32-bit length at the start of m_bytes. Number: 8 bytes at the start of m_bytes.
    alignas(8) unsigned char m_bytes[15] = {};
    unsigned char m_tag = 0;
};

static_assert(sizeof(DataTableCell) == 16);

} // namespace qm::datatable
