/*
 * Merges a file's header into the current settings, one field at a time. ApplyHeaderRules takes
 * the reserved values, sort levels, totals mode and budget values from either byte order, and
 * calls the two native helpers only when the byte order matches. A value that fails its check is
 * handled in one of two ways: some fields keep the current setting, others fall back to a fixed
 * value. Many fields are copied as they are.
 */
#include "records/DocumentHeaderRules.h"

namespace qm::file {

namespace {

constexpr std::uint16_t kAlignLeft = 0;
constexpr std::uint16_t kDataCentre = 0x40;
constexpr std::uint16_t kDataRight = 0x80;
constexpr std::uint16_t kHeaderCentre = 0x100;
constexpr std::uint16_t kHeaderRight = 0x200;

// Both bounds are inclusive, and a failing value yields the fallback instead of the current
// setting: a rounding mode of 7 becomes 0, a custom step of 3 becomes 5.
BYTE InRangeOr(BYTE value, BYTE low, BYTE high, BYTE otherwise)
{
    return value >= low && value <= high ? value : otherwise;
}

void ApplyNativeOnly(const DocumentHeader& f, DocumentHeader& s, HeaderLoadResult& result)
{
    s.headerClickSort = f.headerClickSort;
    s.chevron = f.chevron;
    // With a zero flag the stored placement is ignored and both placement results stay false.
    if (f.placementFromWindow != 0) {
        // A show state above 11 keeps the current one, while the positions and rectangle below are
        // still taken.
        if (f.showState <= 11)
            s.showState = f.showState;
        s.minPosition = f.minPosition;
        s.maxPosition = f.maxPosition;
        s.normalRect = f.normalRect;
        // Tests the merged show state, so after a rejected value the current state decides. Only
        // both coordinates at -1 mean no stored position; (-1, 0) counts as one.
        result.setMinPosition = s.showState == 2 && !(s.minPosition.x == -1 && s.minPosition.y == -1);
        result.placementTaken = true;
    }
    s.compact = f.compact;
    s.compactPosition = f.compactPosition;
    s.gridStateA = f.gridStateA;
    s.gridStateB = f.gridStateB;
    s.gridViewValue2 = f.gridViewValue2;
    s.gridViewValue6 = f.gridViewValue6;
    s.gridViewWord2 = f.gridViewWord2;
    s.gridViewWord3 = f.gridViewWord3;
}

void ApplyNativeSettings(const DocumentHeader& f, DocumentHeader& s)
{
    // Time display.
    s.roundingMode = InRangeOr(f.roundingMode, 1, 4, 0);
    s.elapsedDecimal = f.elapsedDecimal;
    s.customStep = InRangeOr(f.customStep, 5, 100, 5);
    s.pausedDecimal = f.pausedDecimal;
    // Lists.
    s.rateSourceList = InRangeOr(f.rateSourceList, 1, 9, 0);
    s.ratesInMenu = f.ratesInMenu;
    s.alwaysSort = f.alwaysSort;
    // Columns.
    for (int c = 0; c < kDocumentColumns; ++c) {
        // A negative width keeps the current one; zero passes.
        if (f.columnWidth[c] >= 0)
            s.columnWidth[c] = f.columnWidth[c];
        s.columnHidden[c] = f.columnHidden[c];
        const std::uint16_t data = f.columnDataAlign[c];
        // Data and header cells use different bits, so 0x100 is accepted for a header but keeps
        // the current alignment here.
        if (data == kAlignLeft || data == kDataCentre || data == kDataRight)
            s.columnDataAlign[c] = data;
        const std::uint16_t head = f.columnHeaderAlign[c];
        if (head == kAlignLeft || head == kHeaderCentre || head == kHeaderRight)
            s.columnHeaderAlign[c] = head;
        s.columnTitle[c] = f.columnTitle[c];
    }
    // Positions are taken as a whole or not at all, since replacing a single bad one could collide
    // with another column's.
    s.columnPosition = AreGridPositionsValid(f.columnPosition) ? f.columnPosition : DefaultGridPositions();
    s.columnExport = f.columnExport;
    s.exportOption = f.exportOption;
    // Printing.
    s.notesNextLine = f.notesNextLine;
    s.columnPrint = f.columnPrint;
    s.printTotals = f.printTotals;
    s.printBlankLine = f.printBlankLine;
    s.printColumnNames = f.printColumnNames;
    s.printPageHeader = f.printPageHeader;
    s.printAll = f.printAll;
    s.fontHeight = f.fontHeight;
    if (f.fontWeight >= 0 && f.fontWeight <= 900)
        s.fontWeight = f.fontWeight;
    s.fontItalic = f.fontItalic;
    s.fontFace = f.fontFace;
    s.customHeader = f.customHeader;
    s.headerText = f.headerText;
    for (int c = 0; c < kDocumentColumns; ++c)
        if (f.columnPrintWidth[c] >= 0 && f.columnPrintWidth[c] <= 999)
            s.columnPrintWidth[c] = f.columnPrintWidth[c];
    // New-record defaults and the template; their job indexes are checked after the lists load.
    s.defaultsSource = f.defaultsSource;
    s.defaultMark = f.defaultMark;
    s.defaultIndex = f.defaultIndex;
    s.templateMark = f.templateMark;
    s.templateIndex = f.templateIndex;
    // Budget filter.
    s.budgetEntry = f.budgetEntry;
    if (f.budgetFilter <= 11)
        s.budgetFilter = f.budgetFilter;
    if (f.budgetRemaining <= 1)
        s.budgetRemaining = f.budgetRemaining;
}

} // namespace

// Keys of unused levels are not looked at: used 1, 0, 0 with keys 5, 0, 99 passes, and so do three
// unused levels.
bool AreSortLevelsValid(const SortArray<BYTE>& used, const SortArray<std::uint16_t>& keys)
{
    for (int level = 0; level < kSortLevels; ++level)
        if (used[level] != 0 && (keys[level] < 1 || keys[level] > kDocumentColumns))
            return false;
    return true;
}

bool AreGridPositionsValid(const ColumnArray<BYTE>& positions)
{
    // One element more than there are columns lets a position index the array directly; element 0
    // stays unused.
    bool seen[kDocumentColumns + 1] = {};
    for (BYTE p : positions) {
        // The range tests must come before the lookup, which would otherwise read past the array
        // for a position such as 200.
        if (p < 1 || p > kDocumentColumns || seen[p])
            return false;
        seen[p] = true;
    }
    return true;
}

// Gives each position from 1 to 22 once, so the result passes AreGridPositionsValid: columns 0 to
// 10 take 1 to 11, columns 14 to 20 take 12 to 18, and the four set singly take 19 to 22.
ColumnArray<BYTE> DefaultGridPositions()
{
    ColumnArray<BYTE> p{};
    for (int c = 0; c <= 10; ++c)
        p[c] = static_cast<BYTE>(c + 1); // START_DATE to CLIENT
    p[11] = 19;                          // EXPENSE
    p[12] = 20;                          // MARK
    p[13] = 22;                          // NOTES
    for (int c = 14; c <= 20; ++c)
        p[c] = static_cast<BYTE>(c - 2); // EXPORTED to WAGE
    p[21] = 21;                          // ID
    return p;
}

HeaderLoadResult ApplyHeaderRules(const DocumentHeader& f, DocumentHeader& s)
{
    HeaderLoadResult result;
    const bool native = f.byteOrder == kNativeByteOrder;

    s.reservedWord = f.reservedWord;
    s.reservedByte = f.reservedByte;
    // The document holds the field as a terminated text: what follows its first NUL is dropped.
    s.reservedText.fill(0);
    for (size_t i = 0; i < f.reservedText.size() && f.reservedText[i] != 0; ++i)
        s.reservedText[i] = f.reservedText[i];

    // The four arrays describe the levels together, so one bad key in use keeps all the current
    // ones.
    if (AreSortLevelsValid(f.sortUsed, f.sortKey)) {
        s.sortAscending = f.sortAscending;
        s.sortNoCase = f.sortNoCase;
        s.sortUsed = f.sortUsed;
        s.sortKey = f.sortKey;
        result.sortTaken = true;
    }

    if (native)
        ApplyNativeOnly(f, s, result);

    // Anything but 1 or 2 becomes 0, even where the current mode was 1 or 2.
    s.totalsMode = f.totalsMode == 1 || f.totalsMode == 2 ? f.totalsMode : 0;

    if (native)
        ApplyNativeSettings(f, s);

    s.budgetExpenses = f.budgetExpenses;
    s.budgetShow = f.budgetShow;
    s.timeBudgetSeconds = f.timeBudgetSeconds;
    s.chargeBudget = f.chargeBudget;
    return result;
}

} // namespace qm::file
