/*
 * Converts the accounting settings between a struct and their fixed 64-byte file image. Encoding
 * and decoding share one set of offsets, so a field moved there moves in both directions.
 * SwapAccountingBlock reverses the byte order of a raw image in place; a second call undoes the
 * first.
 */
#include "records/AccountingBlock.h"

#include <cstring>

#include "records/FileBytes.h"

namespace qm::file {

namespace {
constexpr size_t kLength = 0;
constexpr size_t kVersion = 2;
constexpr size_t kEnabled = 4;
constexpr size_t kFromEmployees = 5;
constexpr size_t kFromOtherNames = 6;
constexpr size_t kFromVendors = 7;
// This text takes 25 bytes, 8 to 32, and the next field starts at 36. Bytes 3, 33 to 35 and 44 to
// 63 belong to no field.
constexpr size_t kMessageSetId = 8;
constexpr size_t kPendingCount = 36;
constexpr size_t kComputerNameLength = 40;
constexpr size_t kCompanyFileLength = 42;
} // namespace

void EncodeAccountingBlock(const AccountingBlock& a, BYTE* b)
{
    // Clears the bytes between and after the fields, so equal settings give equal images.
    std::memset(b, 0, kAccountingBlockSize);
    PutU16(b, kLength, a.blockLength);
    PutU8(b, kVersion, a.version);
    PutU8(b, kEnabled, a.enabled);
    PutU8(b, kFromEmployees, a.employeeFromEmployees);
    PutU8(b, kFromOtherNames, a.employeeFromOtherNames);
    PutU8(b, kFromVendors, a.employeeFromVendors);
    PutTextField(b, kMessageSetId, kMessageSetIdWidth, a.messageSetId);
    PutU32(b, kPendingCount, a.pendingIdCount);
    PutU16(b, kComputerNameLength, a.computerNameLength);
    PutU16(b, kCompanyFileLength, a.companyFileLength);
}

AccountingBlock DecodeAccountingBlock(const BYTE* b)
{
    AccountingBlock a;
    a.blockLength = GetU16(b, kLength);
    a.version = GetU8(b, kVersion);
    a.enabled = GetU8(b, kEnabled);
    a.employeeFromEmployees = GetU8(b, kFromEmployees);
    a.employeeFromOtherNames = GetU8(b, kFromOtherNames);
    a.employeeFromVendors = GetU8(b, kFromVendors);
    a.messageSetId = GetTextField(b, kMessageSetId, kMessageSetIdWidth);
    a.pendingIdCount = GetU32(b, kPendingCount);
    a.computerNameLength = GetU16(b, kComputerNameLength);
    a.companyFileLength = GetU16(b, kCompanyFileLength);
    return a;
}

void SwapAccountingBlock(BYTE* b)
{
    // Only the multi-byte integers are listed; single bytes and text have no byte order.
    Swap16(b, kLength);
    Swap16(b, kComputerNameLength);
    Swap16(b, kCompanyFileLength);
    Swap32(b, kPendingCount);
}

void EncodePendingId(const CString& id, BYTE* b)
{
    PutTextField(b, 0, kRecordIdWidth, id);
    // Ends the text even when the ID fills all 36 bytes.
    b[kRecordIdWidth] = 0;
}

CString DecodePendingId(const BYTE* b) { return GetTextField(b, 0, kRecordIdWidth); }

} // namespace qm::file
