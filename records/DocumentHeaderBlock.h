// The 3072-byte header of a document file, as plain values in the file's own units and document
// column order, and its conversion to and from bytes.
//
// EncodeHeaderBlock writes exactly what the struct holds (zeros where the layout has none);
// DecodeHeaderBlock reads a header already in native byte order (SwapHeaderBlock converts one
// of the byte-swapped variant in place first).
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"
#include "records/DocumentFileLayout.h"

namespace qm::file {

struct FilePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const FilePoint&, const FilePoint&) = default;
};

struct FileRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const FileRect&, const FileRect&) = default;
};

template <typename T>
using ColumnArray = std::array<T, kDocumentColumns>;
template <typename T>
using JobListArray = std::array<T, kJobLists>;
template <typename T>
using SortArray = std::array<T, kSortLevels>;

// clang-format off
struct DocumentHeader {
    // Identification and framing (offsets 0 to 15).
    char magic[2] = {'Q', 'K'};
    BYTE byteOrder = kNativeByteOrder;
    CString versionText;                // 6-byte field; written, never read back
    std::uint16_t headerLength = static_cast<std::uint16_t>(kHeaderSize);
    BYTE formatNumber = kFormatNumber;

    // Reserved values the document keeps as read.
    std::uint32_t reservedWord = 0;     // 16
    BYTE reservedByte = 0;              // 20
    std::array<BYTE, kReservedTextWidth> reservedText{}; // 21

    // Block counts.
    JobListArray<std::int32_t> jobEntryCount{}; // 56
    std::uint32_t recordCount = 0;      // 96
    std::uint32_t extraCount = 0;       // 100
    BYTE accountingCount = 1;           // 2682

    // Sorting.
    SortArray<BYTE> sortAscending{};    // 104
    SortArray<BYTE> sortNoCase{};       // 107
    SortArray<BYTE> sortUsed{};         // 110
    SortArray<std::uint16_t> sortKey{}; // 114
    BYTE headerClickSort = 0;           // 120
    BYTE chevron = 0;                   // 121

    // Window placement and compact view.
    BYTE placementFromWindow = 0;       // 124
    BYTE showState = 1;                 // 125
    FilePoint minPosition;              // 128
    FilePoint maxPosition;              // 136
    FileRect normalRect;                // 144
    BYTE compact = 0;                   // 160
    FilePoint compactPosition;          // 164

    // Grid state handed back to the grid as read.
    std::uint16_t gridStateB = 0;       // 172
    std::uint16_t gridStateA = 0;       // 174
    std::int32_t gridViewValue2 = 0;    // 176
    std::int32_t gridViewValue6 = 0;    // 180
    std::uint16_t gridViewWord2 = 0;    // 184
    std::uint16_t gridViewWord3 = 0;    // 186

    BYTE totalsMode = 0;                // 188

    // Budget.
    JobListArray<std::int16_t> budgetEntry{}; // 190
    BYTE budgetFilter = 0;              // 210
    BYTE budgetRemaining = 0;           // 211
    BYTE budgetExpenses = 0;            // 212
    BYTE budgetShow = 0;                // 213
    std::int32_t timeBudgetSeconds = 0; // 216
    std::int64_t chargeBudget = 0;      // 220, amount times 10000
    BYTE timeBudgetSet = 0;             // 228
    BYTE chargeBudgetSet = 0;           // 229

    // Time display and list settings.
    BYTE roundingMode = 0;              // 230
    BYTE elapsedDecimal = 0;            // 231
    BYTE customStep = 0;                // 232
    BYTE pausedDecimal = 0;             // 233
    BYTE rateSourceList = 0;            // 234
    BYTE ratesInMenu = 0;               // 235
    BYTE alwaysSort = 0;                // 236

    // Columns, in document column order.
    ColumnArray<std::int16_t> columnWidth{};        // 238
    ColumnArray<BYTE> columnHidden{};               // 298
    ColumnArray<std::uint16_t> columnDataAlign{};   // 328
    ColumnArray<std::uint16_t> columnHeaderAlign{}; // 388
    ColumnArray<CString> columnTitle;               // 448, 32 bytes each
    ColumnArray<BYTE> columnPosition{};             // 1408
    ColumnArray<BYTE> columnExport{};               // 1438
    std::array<BYTE, kExportOptions> exportOption{}; // 1468

    // Printing.
    BYTE notesNextLine = 0;             // 1474
    ColumnArray<BYTE> columnPrint{};    // 1475
    BYTE printTotals = 0;               // 1505
    BYTE printBlankLine = 0;            // 1506
    BYTE printColumnNames = 0;          // 1507
    BYTE printPageHeader = 0;           // 1508
    BYTE printAll = 0;                  // 1509
    std::int32_t fontHeight = 0;        // 1512
    std::int32_t fontWeight = 0;        // 1516
    BYTE fontItalic = 0;                // 1520
    CString fontFace;                   // 1521, 32 bytes
    BYTE customHeader = 0;              // 1553
    CString headerText;                 // 1554, 1024 bytes
    ColumnArray<std::int16_t> columnPrintWidth{}; // 2578

    // New-record defaults and the previous-active template.
    BYTE defaultsSource = 0;            // 2638
    BYTE defaultMark = 0;               // 2639
    JobListArray<std::uint16_t> defaultIndex{}; // 2640
    BYTE templateMark = 0;              // 2660
    JobListArray<std::int16_t> templateIndex{}; // 2662
};
// clang-format on

// Writes the header into a buffer of kHeaderSize bytes (every byte is set).
void EncodeHeaderBlock(const DocumentHeader& header, BYTE* buffer);
// Reads a header in native byte order from a buffer of kHeaderSize bytes.
DocumentHeader DecodeHeaderBlock(const BYTE* buffer);
// Converts a header of the byte-swapped variant to native order in place.
void SwapHeaderBlock(BYTE* buffer);

// Whether a header, after conversion, is of this format at all (magic "QK", format number 1).
bool IsCurrentFormatHeader(const DocumentHeader& header);

} // namespace qm::file
