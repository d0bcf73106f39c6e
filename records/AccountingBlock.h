// The 64-byte block of a document's accounting-program settings; the pending record IDs (37
// bytes each), the computer name and the company file name follow it in the file.
#pragma once

#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"
#include "records/DocumentFileLayout.h"

namespace qm::file {

struct AccountingBlock {
    std::uint16_t blockLength = static_cast<std::uint16_t>(kAccountingBlockSize); // 0
    BYTE version = kBlockVersion;                                                 // 2
    BYTE enabled = 0;                                                             // 4
    BYTE employeeFromEmployees = 0;                                               // 5
    BYTE employeeFromOtherNames = 0;                                              // 6
    BYTE employeeFromVendors = 0;                                                 // 7
    CString messageSetId;                                                         // 8, 25 bytes
    std::uint32_t pendingIdCount = 0;                                             // 36
    std::uint16_t computerNameLength = 0;                                         // 40
    std::uint16_t companyFileLength = 0;                                          // 42
};

void EncodeAccountingBlock(const AccountingBlock& block, BYTE* buffer); // kAccountingBlockSize bytes
AccountingBlock DecodeAccountingBlock(const BYTE* buffer);
void SwapAccountingBlock(BYTE* buffer);

// One pending record ID as it follows the block: 36 bytes of text, NUL-padded, and a NUL.
void EncodePendingId(const CString& id, BYTE* buffer); // kPendingIdSize bytes
CString DecodePendingId(const BYTE* buffer);

} // namespace qm::file
