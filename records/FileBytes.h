// Reading and writing fixed-layout values inside a block buffer of a document file.
//
// Files written by this system are little-endian; the byte-swapped variant stores the same
// layout big-endian, and its blocks are turned into the native form in place, right after they
// are read, so every decoder below reads little-endian only.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

namespace qm::file {

inline std::uint8_t GetU8(const BYTE* block, size_t offset) { return block[offset]; }
inline std::uint16_t GetU16(const BYTE* block, size_t offset)
{
    return static_cast<std::uint16_t>(block[offset] | (block[offset + 1] << 8));
}
inline std::int16_t GetS16(const BYTE* block, size_t offset)
{
    return static_cast<std::int16_t>(GetU16(block, offset));
}
inline std::uint32_t GetU32(const BYTE* block, size_t offset)
{
    return static_cast<std::uint32_t>(block[offset]) | (static_cast<std::uint32_t>(block[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(block[offset + 2]) << 16) |
           (static_cast<std::uint32_t>(block[offset + 3]) << 24);
}
inline std::int32_t GetS32(const BYTE* block, size_t offset)
{
    return static_cast<std::int32_t>(GetU32(block, offset));
}
inline std::int64_t GetS64(const BYTE* block, size_t offset)
{
    const std::uint64_t low = GetU32(block, offset);
    const std::uint64_t high = GetU32(block, offset + 4);
    return static_cast<std::int64_t>(low | (high << 32));
}

inline void PutU8(BYTE* block, size_t offset, std::uint8_t value) { block[offset] = value; }
inline void PutU16(BYTE* block, size_t offset, std::uint16_t value)
{
    block[offset] = static_cast<BYTE>(value);
    block[offset + 1] = static_cast<BYTE>(value >> 8);
}
inline void PutS16(BYTE* block, size_t offset, std::int16_t value)
{
    PutU16(block, offset, static_cast<std::uint16_t>(value));
}
inline void PutU32(BYTE* block, size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        block[offset + static_cast<size_t>(i)] = static_cast<BYTE>(value >> (8 * i));
}
inline void PutS32(BYTE* block, size_t offset, std::int32_t value)
{
    PutU32(block, offset, static_cast<std::uint32_t>(value));
}
inline void PutS64(BYTE* block, size_t offset, std::int64_t value)
{
    const auto bits = static_cast<std::uint64_t>(value);
    PutU32(block, offset, static_cast<std::uint32_t>(bits));
    PutU32(block, offset + 4, static_cast<std::uint32_t>(bits >> 32));
}

// Byte-swapped blocks: reverse a value of the given width in place.
void Swap16(BYTE* block, size_t offset);
void Swap32(BYTE* block, size_t offset);
// Replaces the big-endian IEEE double at offset with the little-endian s64 of the amount times
// 10000, rounded to the nearest unit (a truncated 12.34 would come back as 12.3399).
void SwapMoneyDouble(BYTE* block, size_t offset);

// Money as a file holds it: the amount times 10000, rounded to the nearest unit so that a float
// such as 1.13 (held as 1.12999999...) does not lose a unit on every save. Non-finite amounts
// give 0; amounts beyond the s64 range saturate.
std::int64_t MoneyToFileUnits(double amount);

// A NUL-padded text field of width bytes: the bytes up to the first NUL, or all of them when the
// field is full (a text written at full width comes back whole).
CString GetTextField(const BYTE* block, size_t offset, size_t width);
// The same into an existing text, reusing its room (readers call it once per block).
void AssignTextField(CString& text, const BYTE* block, size_t offset, size_t width);
// Writes text into a field of width bytes, NUL-padded; a longer text is cut at the last whole
// character that fits, so a cut never leaves half a character in the file.
void PutTextField(BYTE* block, size_t offset, size_t width, const CString& text);

} // namespace qm::file
