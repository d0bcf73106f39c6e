/*
 * Maps one job-list entry between its struct and its 128-byte block, with both directions sharing
 * the offsets below. A byte-swapped block must go through SwapJobListBlock before JobEntryBlock is
 * decoded from it.
 */
#include "records/JobEntryBlock.h"

#include <cstring>

#include "records/FileBytes.h"

namespace qm::file {

namespace {
constexpr size_t kLength = 0;
constexpr size_t kVersion = 2;
constexpr size_t kNameLength = 4;
constexpr size_t kRate = 8;
constexpr size_t kSlot = 16;
constexpr size_t kForeignNumber = 28;
constexpr size_t kActive = 40;
constexpr size_t kInAccounting = 41;
constexpr size_t kEntityType = 42;
constexpr size_t kListId = 43;
} // namespace

void EncodeJobEntryBlock(const JobEntryBlock& e, BYTE* b)
{
    // Clears the gaps no field covers, such as bytes 18 to 27, so no leftover buffer content
    // reaches the file.
    std::memset(b, 0, kJobEntryBlockSize);
    PutU16(b, kLength, e.blockLength);
    PutU8(b, kVersion, e.version);
    PutU32(b, kNameLength, e.nameLength);
    PutS64(b, kRate, e.rate);
    PutU16(b, kSlot, e.slot);
    PutS32(b, kForeignNumber, e.foreignNumber);
    PutU8(b, kActive, e.active);
    PutU8(b, kInAccounting, e.inAccounting);
    PutU8(b, kEntityType, e.entityType);
    PutTextField(b, kListId, kListIdWidth, e.listId);
}

// Block length, version and name length are returned as stored; judging them is left to the
// caller.
JobEntryBlock DecodeJobEntryBlock(const BYTE* b)
{
    JobEntryBlock e;
    e.blockLength = GetU16(b, kLength);
    e.version = GetU8(b, kVersion);
    e.nameLength = GetU32(b, kNameLength);
    e.rate = GetS64(b, kRate);
    e.slot = GetU16(b, kSlot);
    e.foreignNumber = GetS32(b, kForeignNumber);
    e.active = GetU8(b, kActive);
    e.inAccounting = GetU8(b, kInAccounting);
    e.entityType = GetU8(b, kEntityType);
    e.listId = GetTextField(b, kListId, kListIdWidth);
    return e;
}

// Single bytes and the list id's text have no byte order and stay as they are. Running this twice
// would spoil the block, as the rate is converted and not merely reversed.
void SwapJobListBlock(BYTE* b)
{
    Swap16(b, kLength);
    Swap16(b, kSlot);
    Swap32(b, kNameLength);
    Swap32(b, kForeignNumber);
    Swap32(b, 32);
    Swap32(b, 36);
    Swap16(b, 20); // three values the reader does not use
    Swap16(b, 22);
    Swap16(b, 24);
    SwapMoneyDouble(b, kRate);
}

} // namespace qm::file
