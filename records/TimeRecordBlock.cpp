/*
 * Converts one time record between TimeRecordBlock and its fixed-size byte image, each field at a
 * named offset. Encoding and decoding share these offsets, and SwapTimeRecordBlock changes byte
 * order directly in the raw buffer, so a field added or resized has to be handled in all three.
 * Decoding takes values as stored; testing the start's range is a separate call, IsStartInRange.
 */
#include "records/TimeRecordBlock.h"

#include <cstring>

#include "records/FileBytes.h"

namespace qm::file {

namespace {
// Byte offsets from the start of the block. They are not contiguous: the six 16-bit start fields
// fill bytes 4 to 15, right up to kElapsed, but byte 3 belongs to no field.
constexpr size_t kLength = 0;
constexpr size_t kVersion = 2;
constexpr size_t kStart = 4;
constexpr size_t kElapsed = 16;
constexpr size_t kPaused = 20;
constexpr size_t kNotesLength = 24;
constexpr size_t kJobIndex = 28;
constexpr size_t kMark = 48;
constexpr size_t kRate = 52;
constexpr size_t kExpense = 60;
constexpr size_t kTimingState = 68;
constexpr size_t kForeignNumber = 76;
constexpr size_t kSkip = 88;
constexpr size_t kId = 194;
} // namespace

void EncodeTimeRecordBlock(const TimeRecordBlock& r, BYTE* b)
{
    // Clearing first makes the bytes between the fields zero instead of whatever the buffer held
    // before.
    std::memset(b, 0, kTimeRecordBlockSize);
    PutU16(b, kLength, r.blockLength);
    PutU8(b, kVersion, r.version);
    const std::int16_t fields[6] = {r.start.year, r.start.month,  r.start.day,
                                    r.start.hour, r.start.minute, r.start.second};
    for (size_t i = 0; i < 6; ++i)
        PutS16(b, kStart + 2 * i, fields[i]);
    PutS32(b, kElapsed, r.elapsedSeconds);
    PutS32(b, kPaused, r.pausedSeconds);
    PutU32(b, kNotesLength, r.notesLength);
    for (size_t i = 0; i < kJobLists; ++i)
        PutS16(b, kJobIndex + 2 * i, r.jobIndex[i]);
    PutU8(b, kMark, r.mark);
    PutS64(b, kRate, r.rate);
    PutS64(b, kExpense, r.expense);
    PutU16(b, kTimingState, r.timingState);
    for (size_t i = 0; i < 3; ++i)
        PutS32(b, kForeignNumber + 4 * i, r.foreignNumber[i]);
    PutU8(b, kSkip, r.skip);
    PutTextField(b, kId, kRecordIdWidth, r.id);
}

TimeRecordBlock DecodeTimeRecordBlock(const BYTE* b)
{
    TimeRecordBlock r;
    DecodeTimeRecordBlock(b, r);
    return r;
}

// Assigns every member, so nothing of the record r held before survives its reuse.
void DecodeTimeRecordBlock(const BYTE* b, TimeRecordBlock& r)
{
    r.blockLength = GetU16(b, kLength);
    r.version = GetU8(b, kVersion);
    r.start = {GetS16(b, kStart),     GetS16(b, kStart + 2), GetS16(b, kStart + 4),
               GetS16(b, kStart + 6), GetS16(b, kStart + 8), GetS16(b, kStart + 10)};
    r.elapsedSeconds = GetS32(b, kElapsed);
    r.pausedSeconds = GetS32(b, kPaused);
    r.notesLength = GetU32(b, kNotesLength);
    for (size_t i = 0; i < kJobLists; ++i)
        r.jobIndex[i] = GetS16(b, kJobIndex + 2 * i);
    r.mark = GetU8(b, kMark);
    r.rate = GetS64(b, kRate);
    r.expense = GetS64(b, kExpense);
    r.timingState = GetU16(b, kTimingState);
    for (size_t i = 0; i < 3; ++i)
        r.foreignNumber[i] = GetS32(b, kForeignNumber + 4 * i);
    r.skip = GetU8(b, kSkip);
    AssignTextField(r.id, b, kId, kRecordIdWidth);
}

// Single-byte fields and the id text have no byte order and stay as they are.
void SwapTimeRecordBlock(BYTE* b)
{
    Swap16(b, kLength);
    for (size_t i = 0; i < 6; ++i)
        Swap16(b, kStart + 2 * i);
    for (size_t i = 0; i < kJobLists; ++i)
        Swap16(b, kJobIndex + 2 * i);
    Swap16(b, kTimingState);
    // Offsets 72 and 156 have no member in TimeRecordBlock but are swapped with the rest. The
    // size_t{} keeps one element type, which the braced list needs.
    for (size_t offset : {kElapsed, kPaused, kNotesLength, size_t{72}, kForeignNumber, kForeignNumber + 4,
                          kForeignNumber + 8, size_t{156}})
        Swap32(b, offset);
    SwapMoneyDouble(b, kRate);
    SwapMoneyDouble(b, kExpense);
}

// Each field is tested alone, without regard to the month's length: 31 February 2024 passes.
bool IsStartInRange(const FileDateTime& s)
{
    return s.year >= 1980 && s.year <= 2038 && s.month >= 1 && s.month <= 12 && s.day >= 1 && s.day <= 31 &&
           s.hour >= 0 && s.hour <= 23 && s.minute >= 0 && s.minute <= 59 && s.second >= 0 && s.second <= 59;
}

} // namespace qm::file
