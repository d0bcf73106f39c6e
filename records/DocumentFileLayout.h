// Sizes and markers of the current document file format: a 3072-byte header, then fixed-size
// blocks (job-list entries, time records, 384-byte blocks, accounting settings), each framed by
// a u16 length, a u8 version and a zero byte, and followed by its texts.
#pragma once

#include <cstddef>

#include "platform/base/Win32Types.h"

namespace qm::file {

constexpr size_t kHeaderSize = 3072;
constexpr size_t kJobEntryBlockSize = 128;
constexpr size_t kTimeRecordBlockSize = 256;
constexpr size_t kExtraBlockSize = 384;
constexpr size_t kAccountingBlockSize = 64;
// The u16 length, the version and the zero byte that open every block after the header.
constexpr size_t kBlockFramingSize = 4;

constexpr BYTE kBlockVersion = 1;
constexpr BYTE kFormatNumber = 1;
// Header byte 4 of a file in this system's own (little-endian) order.
constexpr BYTE kNativeByteOrder = 2;

// Per-column arrays of the header have room for 30 columns; the document has 22.
constexpr int kFileColumnSlots = 30;
constexpr int kDocumentColumns = 22;
constexpr int kJobLists = 10;
constexpr int kSortLevels = 3;
constexpr int kExportOptions = 6;

// Text field widths.
constexpr size_t kVersionTextWidth = 6;
constexpr size_t kReservedTextWidth = 32;
constexpr size_t kColumnTitleWidth = 32;
constexpr size_t kFontFaceWidth = 32;
constexpr size_t kHeaderTextWidth = 1024;
constexpr size_t kListIdWidth = 36;
constexpr size_t kRecordIdWidth = 36;
constexpr size_t kMessageSetIdWidth = 25;
// Each pending record ID: 36 bytes of text, NUL-padded, and a NUL.
constexpr size_t kPendingIdSize = 37;

} // namespace qm::file
