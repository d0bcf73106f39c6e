// The document's settings in the form of the file header, and back.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "records/CLedgerlyDoc.h"
#include "records/DocumentHeaderRules.h"

using qm::file::DocumentHeader;

namespace {

// No range check is made, only the high bits dropped: an int of 300 narrowed to BYTE becomes 44.
// It suits flags and small codes; a value that may exceed its field needs clamping first, as
// TimeBudgetSeconds does.
template <typename To, typename From>
To Narrow(From value)
{
    return static_cast<To>(value);
}

// A time budget in whole seconds, rounded to the nearest second (a span of exactly two hours
// whose day count comes out a hair below 2/24 still gives 7200), saturated at 32 bits.
std::int32_t TimeBudgetSeconds(const COleDateTimeSpan& span)
{
    const double seconds = std::round(span.m_span * 86400.0);
    // This must come before the clamp: a NaN passes through std::clamp unchanged, and converting
    // it to an integer is undefined. An infinite span also gives 0 here instead of being
    // saturated.
    if (!std::isfinite(seconds))
        return 0;
    // The clamp works on doubles because an out-of-range conversion is undefined. Both limits are
    // exact as doubles. A span of 30000 days is 2592000000 seconds and comes out as 2147483647.
    return static_cast<std::int32_t>(std::clamp(seconds, double(std::numeric_limits<std::int32_t>::min()),
                                                double(std::numeric_limits<std::int32_t>::max())));
}

} // namespace

// Works from the members alone and asks no window for anything. TakeHeaderSettings is the way
// back, so a setting added here needs its counterpart there. WriteWindowState and WriteGridValues
// fill some of the same header fields from the live window.
DocumentHeader CLedgerlyDoc::StoredSettingsAsHeader() const
{
    DocumentHeader h;
    h.reservedWord = m_reservedWord;
    h.reservedByte = m_reservedByte;
    // The header's array sets the length, so the member must hold at least that many bytes.
    std::memcpy(h.reservedText.data(), m_reservedText, h.reservedText.size());

    for (int level = 0; level < 3; ++level) {
        h.sortAscending[level] = Narrow<BYTE>(m_sortAscending[level]);
        h.sortNoCase[level] = Narrow<BYTE>(m_sortNoCase[level]);
        h.sortUsed[level] = Narrow<BYTE>(m_sortUsed[level]);
        h.sortKey[level] = m_sortKey[level];
    }
    h.headerClickSort = Narrow<BYTE>(m_headerClickSort);
    h.chevron = Narrow<BYTE>(m_chevron);

    // The show command goes in as it is stored, whereas WriteWindowState first reduces it to 1, 2
    // or 3 through ShowStateOf.
    h.showState = Narrow<BYTE>(m_placement.showCmd);
    h.minPosition = {m_placement.ptMinPosition.x, m_placement.ptMinPosition.y};
    h.maxPosition = {m_placement.ptMaxPosition.x, m_placement.ptMaxPosition.y};
    const RECT& normal = m_placement.rcNormalPosition;
    h.normalRect = {normal.left, normal.top, normal.right, normal.bottom};
    h.compact = Narrow<BYTE>(m_compact);
    h.compactPosition = {m_compactX, m_compactY};

    // These are the document's stored copies. WriteGridValues puts the grid's current values into
    // the same fields, or fixed ones when there is no grid.
    h.gridStateA = m_gridStateA;
    h.gridStateB = m_gridStateB;
    h.gridViewValue2 = m_gridViewValue2;
    h.gridViewValue6 = m_gridViewValue6;
    h.gridViewWord2 = m_gridViewWord2;
    h.gridViewWord3 = m_gridViewWord3;

    h.totalsMode = Narrow<BYTE>(m_totalsMode);

    // The header keeps these indices as signed 16-bit values, so 65535 is stored as -1.
    for (int list = 0; list < JOB_LIST_COUNT; ++list)
        h.budgetEntry[list] = Narrow<std::int16_t>(m_budgetEntry[list]);
    h.budgetFilter = Narrow<BYTE>(m_budgetFilter);
    h.budgetRemaining = Narrow<BYTE>(m_budgetRemaining);
    h.budgetExpenses = Narrow<BYTE>(m_budgetExpenses);
    h.budgetShow = Narrow<BYTE>(m_budgetShow);
    h.timeBudgetSeconds = TimeBudgetSeconds(m_timeBudget);
    // The raw currency integer counts ten-thousandths, so an amount of 12.50 is stored as 125000
    // without any rounding.
    h.chargeBudget = m_chargeBudget.m_cur.int64;
    // Needs timeBudgetSeconds from above. A valid span that rounds to zero, such as 0.3 seconds,
    // counts as no budget; a span whose status is not valid counts as set even with zero seconds.
    // The charge budget follows the same rule.
    h.timeBudgetSet = h.timeBudgetSeconds != 0 || m_timeBudget.GetStatus() != COleDateTimeSpan::valid;
    h.chargeBudgetSet = h.chargeBudget != 0 || m_chargeBudget.GetStatus() != COleCurrency::valid;

    h.roundingMode = Narrow<BYTE>(m_roundingMode);
    h.elapsedDecimal = Narrow<BYTE>(m_elapsedDecimal);
    h.customStep = Narrow<BYTE>(m_customStep);
    h.pausedDecimal = Narrow<BYTE>(m_pausedDecimal);
    h.rateSourceList = Narrow<BYTE>(m_rateSourceList);
    h.ratesInMenu = Narrow<BYTE>(m_ratesInMenu);
    h.alwaysSort = Narrow<BYTE>(m_alwaysSort);

    for (int c = 0; c < DOC_COLUMN_COUNT; ++c) {
        const auto i = static_cast<size_t>(c);
        // The bits survive the signed field: a width of 40000 is stored as -25536, and the WORD
        // cast in TakeHeaderSettings turns it back into 40000.
        h.columnWidth[i] = Narrow<std::int16_t>(GetColumnWidth(c));
        h.columnHidden[i] = Narrow<BYTE>(m_columnHidden[i]);
        h.columnDataAlign[i] = m_columnDataAlign[i];
        h.columnHeaderAlign[i] = m_columnHeaderAlign[i];
        h.columnTitle[i] = m_columnTitle[i];
        h.columnPosition[i] = m_columnPosition[i];
        h.columnExport[i] = Narrow<BYTE>(m_columnExport[i]);
        h.columnPrint[i] = Narrow<BYTE>(m_columnPrint[i]);
        h.columnPrintWidth[i] = Narrow<std::int16_t>(m_columnPrintWidth[i]);
    }
    // Bounded by the header's array, so m_exportOption must have at least as many elements.
    for (size_t i = 0; i < h.exportOption.size(); ++i)
        h.exportOption[i] = Narrow<BYTE>(m_exportOption[i]);

    h.notesNextLine = Narrow<BYTE>(m_notesNextLine);
    h.printTotals = Narrow<BYTE>(m_printTotals);
    h.printBlankLine = Narrow<BYTE>(m_printBlankLine);
    h.printColumnNames = Narrow<BYTE>(m_printColumnNames);
    h.printPageHeader = Narrow<BYTE>(m_printPageHeader);
    h.printAll = Narrow<BYTE>(m_printAll);
    h.fontHeight = m_printFont.lfHeight;
    h.fontWeight = m_printFont.lfWeight;
    h.fontItalic = m_printFont.lfItalic;
    // The length is limited to LF_FACESIZE, so a face name that fills its field without a
    // terminator is not read past the end.
    h.fontFace = CString(m_printFont.lfFaceName, static_cast<int>(strnlen(m_printFont.lfFaceName, LF_FACESIZE)));
    h.customHeader = Narrow<BYTE>(m_customHeader);
    h.headerText = m_headerText;

    h.defaultsSource = Narrow<BYTE>(m_defaultsSource);
    h.defaultMark = Narrow<BYTE>(m_defaultMark);
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        h.defaultIndex[list] = m_defaultIndex[list];
        h.templateIndex[list] = Narrow<std::int16_t>(m_template.m_jobIndex[list]);
    }
    h.templateMark = Narrow<BYTE>(m_template.m_mark);
    return h;
}

// The load result decides whether the sort and placement groups are applied; the other settings
// are taken unconditionally. A group that was not taken leaves the document's present values in
// place.
void CLedgerlyDoc::TakeHeaderSettings(const DocumentHeader& h, const qm::file::HeaderLoadResult& result)
{
    m_reservedWord = h.reservedWord;
    m_reservedByte = h.reservedByte;
    // Clears the whole member first, so bytes beyond the header's shorter or equal text are zero
    // and nothing of the previous content remains.
    std::memset(m_reservedText, 0, sizeof m_reservedText);
    std::memcpy(m_reservedText, h.reservedText.data(), h.reservedText.size());

    if (result.sortTaken) {
        SortLevels levels;
        for (size_t level = 0; level < levels.key.size(); ++level) {
            levels.ascending[level] = h.sortAscending[level];
            levels.noCase[level] = h.sortNoCase[level];
            levels.used[level] = h.sortUsed[level];
            levels.key[level] = h.sortKey[level];
        }
        // The levels are handed over together because SetSortSettings checks the keys.
        // ReadLegacySortSettings writes the members directly and so goes without that check.
        SetSortSettings(levels);
    }
    m_headerClickSort = h.headerClickSort;
    m_chevron = h.chevron;

    if (result.placementTaken) {
        m_placement.showCmd = h.showState;
        m_placement.ptMinPosition = {h.minPosition.x, h.minPosition.y};
        m_placement.ptMaxPosition = {h.maxPosition.x, h.maxPosition.y};
        m_placement.rcNormalPosition = {h.normalRect.left, h.normalRect.top, h.normalRect.right, h.normalRect.bottom};
        // Windows uses the minimized position of a placement only when this flag is set. Otherwise
        // the flags stay as they were.
        if (result.setMinPosition)
            m_placement.flags = WPF_SETMINPOSITION;
        // Set only after the placement is filled in, as ReadLegacyPlacement does too.
        m_placementValid = TRUE;
    }
    m_compact = h.compact;
    m_compactX = h.compactPosition.x;
    m_compactY = h.compactPosition.y;
    m_gridStateA = h.gridStateA;
    m_gridStateB = h.gridStateB;
    m_gridViewValue2 = h.gridViewValue2;
    m_gridViewValue6 = h.gridViewValue6;
    m_gridViewWord2 = h.gridViewWord2;
    m_gridViewWord3 = h.gridViewWord3;

    m_totalsMode = h.totalsMode;

    m_roundingMode = h.roundingMode;
    m_elapsedDecimal = h.elapsedDecimal;
    m_customStep = h.customStep;
    m_pausedDecimal = h.pausedDecimal;
    m_rateSourceList = h.rateSourceList;
    m_ratesInMenu = h.ratesInMenu;
    m_alwaysSort = h.alwaysSort;
    for (int c = 0; c < DOC_COLUMN_COUNT; ++c) {
        const auto i = static_cast<size_t>(c);
        SetColumnWidth(c, static_cast<WORD>(h.columnWidth[i]));
        m_columnHidden[i] = h.columnHidden[i];
        m_columnDataAlign[i] = h.columnDataAlign[i];
        m_columnHeaderAlign[i] = h.columnHeaderAlign[i];
        m_columnTitle[i] = h.columnTitle[i];
        m_columnPosition[i] = h.columnPosition[i];
        m_columnExport[i] = h.columnExport[i];
        m_columnPrint[i] = h.columnPrint[i];
        m_columnPrintWidth[i] = h.columnPrintWidth[i];
    }
    for (size_t i = 0; i < h.exportOption.size(); ++i)
        m_exportOption[i] = h.exportOption[i];
    m_notesNextLine = h.notesNextLine;
    m_printTotals = h.printTotals;
    m_printBlankLine = h.printBlankLine;
    m_printColumnNames = h.printColumnNames;
    m_printPageHeader = h.printPageHeader;
    m_printAll = h.printAll;
    m_printFont.lfHeight = h.fontHeight;
    m_printFont.lfWeight = h.fontWeight;
    m_printFont.lfItalic = h.fontItalic;
    // The face name field holds at most LF_FACESIZE - 1 bytes and its terminator.
    CString face = h.fontFace;
    // LF_FACESIZE is 32, so at most 31 bytes remain. The copy below leaves out the terminator; the
    // zeroed field supplies it.
    face.Truncate(LF_FACESIZE - 1);
    std::memset(m_printFont.lfFaceName, 0, sizeof m_printFont.lfFaceName);
    std::memcpy(m_printFont.lfFaceName, face.GetString(), static_cast<size_t>(face.GetLength()));
    m_customHeader = h.customHeader;
    m_headerText = h.headerText;

    m_defaultsSource = h.defaultsSource;
    m_defaultMark = h.defaultMark;
    m_defaultIndex = h.defaultIndex;
    m_template.SetMark(h.templateMark);
    for (int list = 0; list < JOB_LIST_COUNT; ++list)
        m_template.SetJobIndex(list, h.templateIndex[list]);

    for (int list = 0; list < JOB_LIST_COUNT; ++list)
        m_budgetEntry[list] = h.budgetEntry[list];
    m_budgetFilter = h.budgetFilter;
    m_budgetRemaining = h.budgetRemaining;
    m_budgetExpenses = h.budgetExpenses;
    m_budgetShow = h.budgetShow;
    // The span counts in days: 7200 seconds become 0.08333 days, and the rounding in
    // TimeBudgetSeconds gives 7200 again at the next save.
    m_timeBudget = COleDateTimeSpan(static_cast<double>(h.timeBudgetSeconds) / 86400.0);
    // A span that the class rejects is replaced by an empty one of zero length.
    if (m_timeBudget.GetStatus() != COleDateTimeSpan::valid)
        m_timeBudget = COleDateTimeSpan();
    // Writing the raw integer bypasses the currency class and leaves its status alone, so the
    // status has to be set separately.
    m_chargeBudget.m_cur.int64 = h.chargeBudget;
    m_chargeBudget.SetStatus(COleCurrency::valid);
}
