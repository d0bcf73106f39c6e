/*
 * Converts the document header between a struct and its 3072-byte image, with every field at a
 * fixed offset. Encoding and decoding mirror each other field by field, while the swap works on
 * the raw bytes and must run before decoding when the file has the other byte order. A new field
 * therefore needs an offset, a line in both conversions and, if it is wider than one byte, a line
 * in the swap as well. The format check comes last, on the decoded struct.
 */
#include "records/DocumentHeaderBlock.h"

#include <cstring>

#include "records/FileBytes.h"

namespace qm::file {

namespace {

// Offsets of the header fields.
constexpr size_t kMagic = 0;
constexpr size_t kByteOrder = 4;
// Six bytes, 5 to 10. Byte 11 belongs to no field and stays zero.
constexpr size_t kVersionText = 5;
constexpr size_t kHeaderLength = 12;
constexpr size_t kFormat = 14;
constexpr size_t kReservedWord = 16;
constexpr size_t kReservedByte = 20;
constexpr size_t kReservedText = 21;
// The reserved text ends at byte 52, so 53 to 55 are a gap. Ten 4-byte counts then fill 56 to 95,
// right up to the record count.
constexpr size_t kJobEntryCounts = 56;
constexpr size_t kRecordCount = 96;
constexpr size_t kExtraCount = 100;
constexpr size_t kSortAscending = 104;
constexpr size_t kSortNoCase = 107;
constexpr size_t kSortUsed = 110;
// The three sort flag arrays take three bytes each and end at 112; byte 113 is a gap before the
// 2-byte keys.
constexpr size_t kSortKey = 114;
constexpr size_t kHeaderClickSort = 120;
constexpr size_t kChevron = 121;
constexpr size_t kPlacementFromWindow = 124;
constexpr size_t kShowState = 125;
constexpr size_t kMinPosition = 128;
constexpr size_t kMaxPosition = 136;
constexpr size_t kNormalRect = 144;
constexpr size_t kCompact = 160;
constexpr size_t kCompactPosition = 164;
// B lies before A in the file, so these two must not be put in letter order.
constexpr size_t kGridStateB = 172;
constexpr size_t kGridStateA = 174;
constexpr size_t kGridViewValue2 = 176;
constexpr size_t kGridViewValue6 = 180;
constexpr size_t kGridViewWord2 = 184;
constexpr size_t kGridViewWord3 = 186;
constexpr size_t kTotalsMode = 188;
constexpr size_t kBudgetEntry = 190;
constexpr size_t kBudgetFilter = 210;
constexpr size_t kBudgetRemaining = 211;
constexpr size_t kBudgetExpenses = 212;
constexpr size_t kBudgetShow = 213;
constexpr size_t kTimeBudget = 216;
// An 8-byte field at an offset that is not a multiple of 8, one reason why the struct cannot
// simply be laid over the buffer.
constexpr size_t kChargeBudget = 220;
constexpr size_t kTimeBudgetSet = 228;
constexpr size_t kChargeBudgetSet = 229;
constexpr size_t kRoundingMode = 230;
constexpr size_t kElapsedDecimal = 231;
constexpr size_t kCustomStep = 232;
constexpr size_t kPausedDecimal = 233;
constexpr size_t kRateSourceList = 234;
constexpr size_t kRatesInMenu = 235;
constexpr size_t kAlwaysSort = 236;
// Column arrays are spaced for 30 slots, not for the 22 columns in use: 30 widths of 2 bytes take
// 60 bytes, so the next array starts at 238 + 60 = 298. The 22 values end at byte 281 and the rest
// of the array stays zero when written.
constexpr size_t kColumnWidth = 238;
constexpr size_t kColumnHidden = 298;
constexpr size_t kColumnDataAlign = 328;
constexpr size_t kColumnHeaderAlign = 388;
// Thirty titles of 32 bytes take 960 bytes, which leads to the positions at 1408.
constexpr size_t kColumnTitle = 448;
constexpr size_t kColumnPosition = 1408;
constexpr size_t kColumnExport = 1438;
constexpr size_t kExportOption = 1468;
constexpr size_t kNotesNextLine = 1474;
constexpr size_t kColumnPrint = 1475;
constexpr size_t kPrintTotals = 1505;
constexpr size_t kPrintBlankLine = 1506;
constexpr size_t kPrintColumnNames = 1507;
constexpr size_t kPrintPageHeader = 1508;
constexpr size_t kPrintAll = 1509;
constexpr size_t kFontHeight = 1512;
constexpr size_t kFontWeight = 1516;
constexpr size_t kFontItalic = 1520;
constexpr size_t kFontFace = 1521;
constexpr size_t kCustomHeader = 1553;
constexpr size_t kHeaderText = 1554;
constexpr size_t kColumnPrintWidth = 2578;
constexpr size_t kDefaultsSource = 2638;
constexpr size_t kDefaultMark = 2639;
constexpr size_t kDefaultIndex = 2640;
constexpr size_t kTemplateMark = 2660;
constexpr size_t kTemplateIndex = 2662;
// The last field of the layout, far from the other block counts. Bytes 2683 to 3071 hold nothing
// and are written as zero.
constexpr size_t kAccountingCount = 2682;

void PutPoint(BYTE* b, size_t offset, const FilePoint& p)
{
    PutS32(b, offset, p.x);
    PutS32(b, offset + 4, p.y);
}

FilePoint GetPoint(const BYTE* b, size_t offset) { return {GetS32(b, offset), GetS32(b, offset + 4)}; }

// The element type of the struct's array sets the spacing in the file, so changing a field from 16
// to 32 bits would move every element after the first. The function passed as put has to write
// that same width.
template <typename T, size_t N, typename Put>
void PutArray(BYTE* b, size_t offset, const std::array<T, N>& values, Put put)
{
    for (size_t i = 0; i < N; ++i)
        put(b, offset + i * sizeof(T), values[i]);
}

// The number of elements comes from the struct's array, so for a column array the slots 22 to 29
// in the file are not read.
template <typename T, size_t N, typename Get>
void GetArray(const BYTE* b, size_t offset, std::array<T, N>& values, Get get)
{
    for (size_t i = 0; i < N; ++i)
        values[i] = static_cast<T>(get(b, offset + i * sizeof(T)));
}

// The count is in elements, not bytes, and nothing ties it to the struct, so it has to follow the
// layout by hand.
void SwapRun16(BYTE* b, size_t offset, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        Swap16(b, offset + 2 * i);
}

void SwapRun32(BYTE* b, size_t offset, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        Swap32(b, offset + 4 * i);
}

} // namespace

void EncodeHeaderBlock(const DocumentHeader& h, BYTE* b)
{
    // Clears the gaps, the unused column slots and the tail of the header, which no line below
    // writes. The block writer passes an uninitialised stack buffer, so without this stray memory
    // would end up in the file.
    std::memset(b, 0, kHeaderSize);
    b[kMagic] = static_cast<BYTE>(h.magic[0]);
    b[kMagic + 1] = static_cast<BYTE>(h.magic[1]);
    PutU8(b, kByteOrder, h.byteOrder);
    PutTextField(b, kVersionText, kVersionTextWidth, h.versionText);
    PutU16(b, kHeaderLength, h.headerLength);
    PutU8(b, kFormat, h.formatNumber);
    PutU32(b, kReservedWord, h.reservedWord);
    PutU8(b, kReservedByte, h.reservedByte);
    // Copied as raw bytes rather than as a text field, so zeros and whatever follows them survive
    // a read and a write unchanged.
    std::memcpy(b + kReservedText, h.reservedText.data(), kReservedTextWidth);

    PutArray(b, kJobEntryCounts, h.jobEntryCount, PutS32);
    PutU32(b, kRecordCount, h.recordCount);
    PutU32(b, kExtraCount, h.extraCount);
    PutU8(b, kAccountingCount, h.accountingCount);

    PutArray(b, kSortAscending, h.sortAscending, PutU8);
    PutArray(b, kSortNoCase, h.sortNoCase, PutU8);
    PutArray(b, kSortUsed, h.sortUsed, PutU8);
    PutArray(b, kSortKey, h.sortKey, PutU16);
    PutU8(b, kHeaderClickSort, h.headerClickSort);
    PutU8(b, kChevron, h.chevron);

    PutU8(b, kPlacementFromWindow, h.placementFromWindow);
    PutU8(b, kShowState, h.showState);
    PutPoint(b, kMinPosition, h.minPosition);
    PutPoint(b, kMaxPosition, h.maxPosition);
    // The order left, top, right, bottom is part of the format and must match the decoder and the
    // swap.
    PutS32(b, kNormalRect, h.normalRect.left);
    PutS32(b, kNormalRect + 4, h.normalRect.top);
    PutS32(b, kNormalRect + 8, h.normalRect.right);
    PutS32(b, kNormalRect + 12, h.normalRect.bottom);
    PutU8(b, kCompact, h.compact);
    PutPoint(b, kCompactPosition, h.compactPosition);

    PutU16(b, kGridStateB, h.gridStateB);
    PutU16(b, kGridStateA, h.gridStateA);
    PutS32(b, kGridViewValue2, h.gridViewValue2);
    PutS32(b, kGridViewValue6, h.gridViewValue6);
    PutU16(b, kGridViewWord2, h.gridViewWord2);
    PutU16(b, kGridViewWord3, h.gridViewWord3);

    PutU8(b, kTotalsMode, h.totalsMode);

    PutArray(b, kBudgetEntry, h.budgetEntry, PutS16);
    PutU8(b, kBudgetFilter, h.budgetFilter);
    PutU8(b, kBudgetRemaining, h.budgetRemaining);
    PutU8(b, kBudgetExpenses, h.budgetExpenses);
    PutU8(b, kBudgetShow, h.budgetShow);
    PutS32(b, kTimeBudget, h.timeBudgetSeconds);
    // Stored as a whole number of ten-thousandths: an amount of 12.50 is written as 125000.
    PutS64(b, kChargeBudget, h.chargeBudget);
    PutU8(b, kTimeBudgetSet, h.timeBudgetSet);
    PutU8(b, kChargeBudgetSet, h.chargeBudgetSet);

    PutU8(b, kRoundingMode, h.roundingMode);
    PutU8(b, kElapsedDecimal, h.elapsedDecimal);
    PutU8(b, kCustomStep, h.customStep);
    PutU8(b, kPausedDecimal, h.pausedDecimal);
    PutU8(b, kRateSourceList, h.rateSourceList);
    PutU8(b, kRatesInMenu, h.ratesInMenu);
    PutU8(b, kAlwaysSort, h.alwaysSort);

    PutArray(b, kColumnWidth, h.columnWidth, PutS16);
    PutArray(b, kColumnHidden, h.columnHidden, PutU8);
    PutArray(b, kColumnDataAlign, h.columnDataAlign, PutU16);
    PutArray(b, kColumnHeaderAlign, h.columnHeaderAlign, PutU16);
    // Titles are texts, so they need their own loop. The last one, column 21, starts at 448 + 21 *
    // 32 = 1120.
    for (size_t i = 0; i < kDocumentColumns; ++i)
        PutTextField(b, kColumnTitle + i * kColumnTitleWidth, kColumnTitleWidth, h.columnTitle[i]);
    PutArray(b, kColumnPosition, h.columnPosition, PutU8);
    PutArray(b, kColumnExport, h.columnExport, PutU8);
    PutArray(b, kExportOption, h.exportOption, PutU8);

    PutU8(b, kNotesNextLine, h.notesNextLine);
    PutArray(b, kColumnPrint, h.columnPrint, PutU8);
    PutU8(b, kPrintTotals, h.printTotals);
    PutU8(b, kPrintBlankLine, h.printBlankLine);
    PutU8(b, kPrintColumnNames, h.printColumnNames);
    PutU8(b, kPrintPageHeader, h.printPageHeader);
    PutU8(b, kPrintAll, h.printAll);
    PutS32(b, kFontHeight, h.fontHeight);
    PutS32(b, kFontWeight, h.fontWeight);
    PutU8(b, kFontItalic, h.fontItalic);
    PutTextField(b, kFontFace, kFontFaceWidth, h.fontFace);
    PutU8(b, kCustomHeader, h.customHeader);
    PutTextField(b, kHeaderText, kHeaderTextWidth, h.headerText);
    PutArray(b, kColumnPrintWidth, h.columnPrintWidth, PutS16);

    PutU8(b, kDefaultsSource, h.defaultsSource);
    PutU8(b, kDefaultMark, h.defaultMark);
    PutArray(b, kDefaultIndex, h.defaultIndex, PutU16);
    PutU8(b, kTemplateMark, h.templateMark);
    PutArray(b, kTemplateIndex, h.templateIndex, PutS16);
}

// Decodes whatever bytes it is given without judging them, so counts, indexes and flags come out
// exactly as stored. The caller has to test the result with IsCurrentFormatHeader before relying
// on it.
DocumentHeader DecodeHeaderBlock(const BYTE* b)
{
    DocumentHeader h;
    h.magic[0] = static_cast<char>(b[kMagic]);
    h.magic[1] = static_cast<char>(b[kMagic + 1]);
    h.byteOrder = GetU8(b, kByteOrder);
    h.versionText = GetTextField(b, kVersionText, kVersionTextWidth);
    h.headerLength = GetU16(b, kHeaderLength);
    h.formatNumber = GetU8(b, kFormat);
    h.reservedWord = GetU32(b, kReservedWord);
    h.reservedByte = GetU8(b, kReservedByte);
    std::memcpy(h.reservedText.data(), b + kReservedText, kReservedTextWidth);

    // The counts are signed and a negative one is kept as it is; JobEntryBlockCount later turns it
    // into no blocks.
    GetArray(b, kJobEntryCounts, h.jobEntryCount, GetS32);
    h.recordCount = GetU32(b, kRecordCount);
    h.extraCount = GetU32(b, kExtraCount);
    h.accountingCount = GetU8(b, kAccountingCount);

    GetArray(b, kSortAscending, h.sortAscending, GetU8);
    GetArray(b, kSortNoCase, h.sortNoCase, GetU8);
    GetArray(b, kSortUsed, h.sortUsed, GetU8);
    GetArray(b, kSortKey, h.sortKey, GetU16);
    h.headerClickSort = GetU8(b, kHeaderClickSort);
    h.chevron = GetU8(b, kChevron);

    h.placementFromWindow = GetU8(b, kPlacementFromWindow);
    h.showState = GetU8(b, kShowState);
    h.minPosition = GetPoint(b, kMinPosition);
    h.maxPosition = GetPoint(b, kMaxPosition);
    // The values fill the rectangle by position, so they must stay in the order in which FileRect
    // declares its members.
    h.normalRect = {GetS32(b, kNormalRect), GetS32(b, kNormalRect + 4), GetS32(b, kNormalRect + 8),
                    GetS32(b, kNormalRect + 12)};
    h.compact = GetU8(b, kCompact);
    h.compactPosition = GetPoint(b, kCompactPosition);

    h.gridStateB = GetU16(b, kGridStateB);
    h.gridStateA = GetU16(b, kGridStateA);
    h.gridViewValue2 = GetS32(b, kGridViewValue2);
    h.gridViewValue6 = GetS32(b, kGridViewValue6);
    h.gridViewWord2 = GetU16(b, kGridViewWord2);
    h.gridViewWord3 = GetU16(b, kGridViewWord3);

    h.totalsMode = GetU8(b, kTotalsMode);

    GetArray(b, kBudgetEntry, h.budgetEntry, GetS16);
    h.budgetFilter = GetU8(b, kBudgetFilter);
    h.budgetRemaining = GetU8(b, kBudgetRemaining);
    h.budgetExpenses = GetU8(b, kBudgetExpenses);
    h.budgetShow = GetU8(b, kBudgetShow);
    h.timeBudgetSeconds = GetS32(b, kTimeBudget);
    h.chargeBudget = GetS64(b, kChargeBudget);
    h.timeBudgetSet = GetU8(b, kTimeBudgetSet);
    h.chargeBudgetSet = GetU8(b, kChargeBudgetSet);

    h.roundingMode = GetU8(b, kRoundingMode);
    h.elapsedDecimal = GetU8(b, kElapsedDecimal);
    h.customStep = GetU8(b, kCustomStep);
    h.pausedDecimal = GetU8(b, kPausedDecimal);
    h.rateSourceList = GetU8(b, kRateSourceList);
    h.ratesInMenu = GetU8(b, kRatesInMenu);
    h.alwaysSort = GetU8(b, kAlwaysSort);

    GetArray(b, kColumnWidth, h.columnWidth, GetS16);
    GetArray(b, kColumnHidden, h.columnHidden, GetU8);
    GetArray(b, kColumnDataAlign, h.columnDataAlign, GetU16);
    GetArray(b, kColumnHeaderAlign, h.columnHeaderAlign, GetU16);
    // Only the 22 titles in use are read; slots 22 to 29, bytes 1152 to 1407, are passed over.
    for (size_t i = 0; i < kDocumentColumns; ++i)
        h.columnTitle[i] = GetTextField(b, kColumnTitle + i * kColumnTitleWidth, kColumnTitleWidth);
    GetArray(b, kColumnPosition, h.columnPosition, GetU8);
    GetArray(b, kColumnExport, h.columnExport, GetU8);
    GetArray(b, kExportOption, h.exportOption, GetU8);

    h.notesNextLine = GetU8(b, kNotesNextLine);
    GetArray(b, kColumnPrint, h.columnPrint, GetU8);
    h.printTotals = GetU8(b, kPrintTotals);
    h.printBlankLine = GetU8(b, kPrintBlankLine);
    h.printColumnNames = GetU8(b, kPrintColumnNames);
    h.printPageHeader = GetU8(b, kPrintPageHeader);
    h.printAll = GetU8(b, kPrintAll);
    h.fontHeight = GetS32(b, kFontHeight);
    h.fontWeight = GetS32(b, kFontWeight);
    h.fontItalic = GetU8(b, kFontItalic);
    h.fontFace = GetTextField(b, kFontFace, kFontFaceWidth);
    h.customHeader = GetU8(b, kCustomHeader);
    h.headerText = GetTextField(b, kHeaderText, kHeaderTextWidth);
    GetArray(b, kColumnPrintWidth, h.columnPrintWidth, GetS16);

    h.defaultsSource = GetU8(b, kDefaultsSource);
    h.defaultMark = GetU8(b, kDefaultMark);
    // These indexes are unsigned while the template indexes below are signed: the stored bytes FF
    // FF give 65535 here and -1 there.
    GetArray(b, kDefaultIndex, h.defaultIndex, GetU16);
    h.templateMark = GetU8(b, kTemplateMark);
    GetArray(b, kTemplateIndex, h.templateIndex, GetS16);
    return h;
}

// Works in place and must run exactly once, since a second run would turn the 16-bit and 32-bit
// fields back again. Single bytes and texts read the same in either byte order and so do not
// appear here. A wider field left out of this list would decode wrongly only for files in the
// other byte order, which is easy to miss.
void SwapHeaderBlock(BYTE* b)
{
    Swap16(b, kHeaderLength);
    SwapRun16(b, kSortKey, kSortLevels);
    Swap16(b, kGridStateB);
    Swap16(b, kGridStateA);
    Swap16(b, kGridViewWord2);
    Swap16(b, kGridViewWord3);
    SwapRun16(b, kBudgetEntry, kJobLists);
    // The column runs cover all 30 slots of the file, not just the 22 that are decoded, so the
    // whole array ends up in one byte order.
    SwapRun16(b, kColumnWidth, kFileColumnSlots);
    SwapRun16(b, kColumnDataAlign, kFileColumnSlots);
    SwapRun16(b, kColumnHeaderAlign, kFileColumnSlots);
    SwapRun16(b, kColumnPrintWidth, kFileColumnSlots);
    SwapRun16(b, kDefaultIndex, kJobLists);
    // Kept apart from the default indexes because the template mark at 2660 and a gap byte lie
    // between the two arrays.
    SwapRun16(b, kTemplateIndex, kJobLists);

    Swap32(b, kReservedWord);
    SwapRun32(b, kJobEntryCounts, kJobLists);
    Swap32(b, kRecordCount);
    Swap32(b, kExtraCount);
    // Eight values of 4 bytes cover 128 to 159 in one run, which works only while the three fields
    // stay adjacent.
    SwapRun32(b, kMinPosition, 8); // both positions and the normal rectangle
    // Cannot join the run above: the compact flag at 160 and three gap bytes come in between.
    SwapRun32(b, kCompactPosition, 2);
    Swap32(b, kGridViewValue2);
    Swap32(b, kGridViewValue6);
    Swap32(b, kTimeBudget);
    Swap32(b, kFontHeight);
    Swap32(b, kFontWeight);

    // The charge budget goes through its own money conversion instead of a plain swap, and the
    // decoder then reads the result as a 64-bit amount times 10000.
    SwapMoneyDouble(b, kChargeBudget);
}

// The three values tested are single bytes, so the byte order cannot change the answer. The header
// length, version text and byte-order mark play no part in it.
bool IsCurrentFormatHeader(const DocumentHeader& header)
{
    return header.magic[0] == 'Q' && header.magic[1] == 'K' && header.formatNumber == kFormatNumber;
}

} // namespace qm::file
