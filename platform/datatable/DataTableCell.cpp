#include "platform/datatable/DataTableCell.h"

#include <cstring>
#include <limits>

namespace qm::datatable {

namespace {

// The pointer is copied out bytewise because the byte array never holds a char* object that could
// be read directly.
char* HeapPointer(const unsigned char* bytes)
{
    char* pointer;
    std::memcpy(&pointer, bytes, sizeof pointer);
    return pointer;
}

std::uint32_t HeapSize(const unsigned char* bytes)
{
    std::uint32_t size;
    std::memcpy(&size, bytes + sizeof(char*), sizeof size);
    return size;
}

} // namespace

DataTableCell::DataTableCell(const DataTableCell& other) { *this = other; }

DataTableCell::DataTableCell(DataTableCell&& other) noexcept
{
    std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
    m_tag = other.m_tag;
    other.m_tag = 0; // the block, if any, now belongs here
}

DataTableCell& DataTableCell::operator=(const DataTableCell& other)
{
    if (this == &other)
        return *this;
    if (other.m_tag == kNumberTag)
        SetNumber(other.Number());
    else
        SetText(other.Text());
    return *this;
}

DataTableCell& DataTableCell::operator=(DataTableCell&& other) noexcept
{
    if (this == &other)
        return *this;
    Release();
    std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
    m_tag = other.m_tag;
    other.m_tag = 0;
    return *this;
}

void DataTableCell::Release()
{
    if (m_tag == kHeapTag)
        delete[] HeapPointer(m_bytes);
    m_tag = 0;
}

std::int64_t DataTableCell::Number() const
{
    if (m_tag != kNumberTag)
        return 0;
    std::int64_t value;
    std::memcpy(&value, m_bytes, sizeof value);
    return value;
}

void DataTableCell::SetNumber(std::int64_t value)
{
    Release();
    std::memcpy(m_bytes, &value, sizeof value);
    m_tag = kNumberTag;
}

std::string_view DataTableCell::Text() const
{
    // The tag doubles as the length here: 5 means five inline bytes, while 0x80 and 0x81 are above
    // 15 and fall through.
    if (m_tag <= kMaxInline)
        return {reinterpret_cast<const char*>(m_bytes), m_tag};
    if (m_tag == kHeapTag)
        return {HeapPointer(m_bytes), HeapSize(m_bytes)};
    return {};
}

void DataTableCell::SetText(std::string_view text)
{
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        text = text.substr(0, std::numeric_limits<std::uint32_t>::max());
    // The new text may be a view of this cell's own block: build the new value first.
    if (text.size() <= kMaxInline) {
        unsigned char bytes[sizeof m_bytes] = {};
        if (!text.empty())
            std::memcpy(bytes, text.data(), text.size());
        Release();
        std::memcpy(m_bytes, bytes, sizeof m_bytes);
        m_tag = static_cast<unsigned char>(text.size());
        return;
    }
    // Allocated before Release, so that a failed allocation leaves the old value in place.
    char* block = new char[text.size()];
    std::memcpy(block, text.data(), text.size());
    const auto size = static_cast<std::uint32_t>(text.size());
    Release();
    std::memcpy(m_bytes, &block, sizeof block);
    std::memcpy(m_bytes + sizeof block, &size, sizeof size);
    m_tag = kHeapTag;
}

} // namespace qm::datatable
