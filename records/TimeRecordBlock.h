// The 256-byte block of one time record; the record's notes follow it in the file.
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"
#include "records/DocumentFileLayout.h"

namespace qm::file {

// A record's start as local calendar fields.
struct FileDateTime {
    std::int16_t year = 0;
    std::int16_t month = 0;
    std::int16_t day = 0;
    std::int16_t hour = 0;
    std::int16_t minute = 0;
    std::int16_t second = 0;
    friend bool operator==(const FileDateTime&, const FileDateTime&) = default;
};

struct TimeRecordBlock {
    std::uint16_t blockLength = static_cast<std::uint16_t>(kTimeRecordBlockSize); // 0
    BYTE version = kBlockVersion;                                                 // 2
    FileDateTime start;                                                           // 4
    std::int32_t elapsedSeconds = 0;                                              // 16
    std::int32_t pausedSeconds = 0;                                               // 20
    std::uint32_t notesLength = 0;                                                // 24
    std::array<std::int16_t, kJobLists> jobIndex{};                               // 28
    BYTE mark = 0;                                                                // 48
    std::int64_t rate = 0;                       // 52, times 10000; -10000 for a record without a rate of its own
    std::int64_t expense = 0;                    // 60, times 10000
    std::uint16_t timingState = 0;               // 68: 1 running, 2 paused, else 0
    std::array<std::int32_t, 3> foreignNumber{}; // 76: Project, Category, Client entries
    BYTE skip = 0;                               // 88
    CString id;                                  // 194, 36 bytes
};

// Timing state values at offset 68.
constexpr std::uint16_t kTimingStopped = 0;
constexpr std::uint16_t kTimingRunning = 1;
constexpr std::uint16_t kTimingPaused = 2;

void EncodeTimeRecordBlock(const TimeRecordBlock& block, BYTE* buffer); // kTimeRecordBlockSize bytes
TimeRecordBlock DecodeTimeRecordBlock(const BYTE* buffer);
// The same into an existing block, reusing the room of its text.
void DecodeTimeRecordBlock(const BYTE* buffer, TimeRecordBlock& block);
void SwapTimeRecordBlock(BYTE* buffer);

// Whether the start fields name a moment this format accepts (year 1980 to 2038, month 1 to 12,
// day 1 to 31, hour 0 to 23, minute and second 0 to 59); others load as 1980-01-01 00:00:00.
bool IsStartInRange(const FileDateTime& start);

} // namespace qm::file
