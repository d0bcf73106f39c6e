// The 128-byte block of one job-list entry; the entry's name follows it in the file.
#pragma once

#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"
#include "records/DocumentFileLayout.h"

namespace qm::file {

struct JobEntryBlock {
    std::uint16_t blockLength = static_cast<std::uint16_t>(kJobEntryBlockSize); // 0
    BYTE version = kBlockVersion;                                               // 2
    std::uint32_t nameLength = 0;                                               // 4
    std::int64_t rate = 0;                                                      // 8, hourly rate times 10000
    std::uint16_t slot = 0;                                                     // 16, slot of the entry in its list
    std::int32_t foreignNumber = 0;                                             // 28
    BYTE active = 0;                                                            // 40
    BYTE inAccounting = 0;                                                      // 41
    BYTE entityType = 0;                                                        // 42
    CString listId;                                                             // 43, 36 bytes
};

void EncodeJobEntryBlock(const JobEntryBlock& block, BYTE* buffer); // kJobEntryBlockSize bytes
JobEntryBlock DecodeJobEntryBlock(const BYTE* buffer);
void SwapJobListBlock(BYTE* buffer);

} // namespace qm::file
