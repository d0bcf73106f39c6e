/*
 * Converts values inside block buffers: byte reversal, money and padded text. Callers supply
 * offsets and widths that lie within the block, as nothing here checks them. SwapMoneyDouble
 * leaves the same form that native files hold, so one decoder serves both.
 */
#include "records/FileBytes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace qm::file {

void Swap16(BYTE* block, size_t offset) { std::swap(block[offset], block[offset + 1]); }

void Swap32(BYTE* block, size_t offset)
{
    std::swap(block[offset], block[offset + 3]);
    std::swap(block[offset + 1], block[offset + 2]);
}

void SwapMoneyDouble(BYTE* block, size_t offset)
{
    std::uint64_t bits = 0;
    // Shifting in the first byte first builds the value correctly whatever the host's byte order.
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | block[offset + static_cast<size_t>(i)];
    double amount = 0;
    std::memcpy(&amount, &bits, sizeof amount);
    PutS64(block, offset, MoneyToFileUnits(amount));
}

std::int64_t MoneyToFileUnits(double amount)
{
    if (!std::isfinite(amount))
        return 0;
    const double units = std::round(amount * 10000.0);
    // 2^63 is exactly representable; anything at or past it would overflow the conversion.
    constexpr double limit = 9223372036854775808.0;
    if (units >= limit)
        return std::numeric_limits<std::int64_t>::max();
    // Strictly less, because -2^63 itself fits the type.
    if (units < -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(units);
}

CString GetTextField(const BYTE* block, size_t offset, size_t width)
{
    CString text;
    AssignTextField(text, block, offset, width);
    return text;
}

void AssignTextField(CString& text, const BYTE* block, size_t offset, size_t width)
{
    const char* start = reinterpret_cast<const char*>(block + offset);
    // Without a NUL, find returns the field's end and the length is the full width.
    const size_t length = static_cast<size_t>(std::find(start, start + width, '\0') - start);
    text.str().assign(start, length);
}

void PutTextField(BYTE* block, size_t offset, size_t width, const CString& text)
{
    // With no NUL, find gives npos, the largest size_t, so the minimum below is the text's size.
    const std::string& bytes = text.str();
    // An embedded NUL would end the text early on reading anyway; stop there.
    size_t length = std::min(bytes.find('\0'), bytes.size());
    if (length > width)
        length = qm::CharBoundaryAtOrBefore(bytes, width);
    std::memcpy(block + offset, bytes.data(), length);
    std::memset(block + offset + length, 0, width - length);
}

} // namespace qm::file
