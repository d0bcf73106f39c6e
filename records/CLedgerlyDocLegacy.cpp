// Opening documents of the older formats: the files of "Ravenmarker", "Quillmark Lite" and
// "Quillmark Windows" up to 1.5.0. They are sequential archives without counts in a header; two
// texts name the format, and each format holds the settings groups, job lists and records of its
// row below, in that order. What a format does not hold keeps a new document's value.
//
// Everything is read through the archive, which checks each value, text and collection count
// against the bytes that remain; a collection holds no reference back to an object read before
// it, and only objects of its own class.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "platform/base/ArchiveCollections.h"
#include "platform/base/ArchiveOleValues.h"
#include "platform/base/CException.h"
#include "platform/base/MessageBox.h"
#include "records/CLedgerlyDoc.h"
#include "resources/ids/docfile.h"
#include "records/LegacyFormats.h"

using namespace qm::file;

namespace {

// The document columns START_DATE .. NOTES that these files describe.
constexpr int kLegacyColumns = 14;
// The extra block of "Quillmark Windows" 1.4.1.
constexpr UINT kLegacyExtraBlockSize = 120;
// A placement group whose flag is 0 still holds its show state and eight positions.
constexpr UINT kDroppedPlacementSize = 34;

WORD ReadU16(CArchive& ar)
{
    WORD value = 0;
    ar >> value;
    return value;
}

LONG ReadS32(CArchive& ar)
{
    std::int32_t value = 0;
    ar >> value;
    return value;
}

// The archive's document is the loading one while its records read themselves.
class LoadingDocument {
public:
    LoadingDocument(CArchive& ar, CDocument* document) : m_ar(ar), m_previous(ar.m_pDocument)
    {
        ar.m_pDocument = document;
    }
    ~LoadingDocument() { m_ar.m_pDocument = m_previous; }
    LoadingDocument(const LoadingDocument&) = delete;
    LoadingDocument& operator=(const LoadingDocument&) = delete;

private:
    CArchive& m_ar;
    CDocument* m_previous;
};

} // namespace

BOOL CLedgerlyDoc::ReadLegacyFormat(CArchive& ar)
{
    ar.GetFile()->SeekToBegin(); // the current-format reader has read from it
    CString product;
    CString version;
    ar >> product >> version;
    const int format = FindLegacyFormatNumber(product, version);
    if (format < 0) {
        AfxMessageBox(qm::ids::kNotAQuillmarkFile, MB_OK);
        AfxThrowArchiveException(CArchiveException::badSchema);
    }
    m_formatNumber = format; // the records take their layout from it
    LoadingDocument loading(ar, this);

    if (format <= kLastLiteFormat) {
        // The one setting of the oldest formats: the hourly rate of all their records.
        ar >> m_legacyRate;
        if (format >= kFirstTimeDisplayFormat)
            ReadLegacyTimeDisplay(ar);
        if (format > kLastRavenmarkerFormat)
            m_notesNextLine = ReadU16(ar);
        EnsureDefaultEntries();
        ReadLegacyRecords(ar);
    } else if (format <= kLastEarlyWindowsFormat) {
        ReadLegacyTimeDisplay(ar);
        m_notesNextLine = ReadU16(ar);
        ReadLegacyListOptions(ar);
        ReadLegacyColumnWidths(ar);
        ReadLegacyPlacement(ar);
        m_compact = ReadU16(ar);
        ReadLegacySortSettings(ar);
        ReadLegacyJobLists(ar);
        ReadLegacyRecords(ar);
        EnsureDefaultEntries();
    } else {
        ReadLegacyColumnSettings(ar);
        if (format >= kFirstDefaultsFormat)
            ReadLegacyDefaults(ar);
        if (format >= kFirstBudgetFormat)
            ReadLegacyBudget(ar);
        if (format >= kFirstPrintSettingsFormat)
            ReadLegacyPrintSettings(ar);
        if (format == kFormatWithExtraBlock)
            SkipLegacyBlock(ar);
    }
    m_legacyFileKept = TRUE;
    return TRUE;
}

void CLedgerlyDoc::ReadLegacyTimeDisplay(CArchive& ar)
{
    const WORD rounding = ReadU16(ar);
    m_elapsedDecimal = ReadU16(ar);
    const WORD step = ReadU16(ar);
    m_roundingMode = rounding == 0 || (rounding >= 2 && rounding <= 4) ? rounding : 1;
    m_customStep = step < 5 ? 5 : step > 100 ? 100 : step;
}

void CLedgerlyDoc::ReadLegacyColumnWidths(CArchive& ar)
{
    // START_DATE .. CLIENT, then MARK and NOTES: these files have no EXPENSE column.
    for (int column = START_DATE; column <= CLIENT; ++column)
        SetColumnWidth(column, ReadU16(ar));
    SetColumnWidth(MARK, ReadU16(ar));
    SetColumnWidth(NOTES, ReadU16(ar));
}

void CLedgerlyDoc::ReadLegacyListOptions(CArchive& ar)
{
    m_rateSourceList = ReadU16(ar);
    m_ratesInMenu = ReadU16(ar);
    m_alwaysSort = ReadU16(ar);
}

void CLedgerlyDoc::ReadLegacyPlacement(CArchive& ar)
{
    if (ReadU16(ar) == 0) {
        BYTE dropped[kDroppedPlacementSize];
        ar.ReadExact(dropped, kDroppedPlacementSize);
        return;
    }
    m_placement.showCmd = ReadU16(ar);
    m_placement.ptMinPosition.x = ReadS32(ar);
    m_placement.ptMinPosition.y = ReadS32(ar);
    m_placement.ptMaxPosition.x = ReadS32(ar);
    m_placement.ptMaxPosition.y = ReadS32(ar);
    RECT& normal = m_placement.rcNormalPosition;
    normal.left = ReadS32(ar);
    normal.top = ReadS32(ar);
    normal.right = ReadS32(ar);
    normal.bottom = ReadS32(ar);
    if (m_placement.showCmd == SW_SHOWMINIMIZED &&
        (m_placement.ptMinPosition.x != -1 || m_placement.ptMinPosition.y != -1))
        m_placement.flags = WPF_SETMINPOSITION;
    m_placementValid = TRUE;
}

void CLedgerlyDoc::ReadLegacySortSettings(CArchive& ar)
{
    // As stored: the key check of SetSortSettings is not made for these files.
    for (BOOL& ascending : m_sortAscending)
        ascending = ReadU16(ar);
    for (BOOL& noCase : m_sortNoCase)
        noCase = ReadU16(ar);
    for (BOOL& used : m_sortUsed)
        used = ReadU16(ar);
    for (WORD& key : m_sortKey)
        key = ReadU16(ar);
}

void CLedgerlyDoc::ReadLegacyColumnSettings(CArchive& ar)
{
    ReadLegacyTimeDisplay(ar);
    m_notesNextLine = ReadU16(ar);
    ReadLegacyListOptions(ar);
    for (int column = 0; column < kLegacyColumns; ++column)
        SetColumnWidth(column, ReadU16(ar));
    ReadLegacyPlacement(ar);
    m_compact = ReadU16(ar);
    m_compactX = ReadS32(ar);
    m_compactY = ReadS32(ar);
    ReadLegacySortSettings(ar);
    // The grid's own values, in the order the current file header keeps them.
    m_gridStateB = ReadU16(ar);
    m_gridStateA = ReadU16(ar);
    m_gridViewValue2 = ReadS32(ar);
    m_gridViewValue6 = ReadS32(ar);
    m_gridViewWord2 = ReadU16(ar);
    m_gridViewWord3 = ReadU16(ar);

    const auto columns = static_cast<size_t>(kLegacyColumns);
    for (size_t c = 0; c < columns; ++c)
        m_columnHidden[c] = ReadU16(ar);
    for (size_t c = 0; c < columns; ++c)
        m_columnDataAlign[c] = ReadU16(ar);
    for (size_t c = 0; c < columns; ++c)
        m_columnHeaderAlign[c] = ReadU16(ar);
    for (size_t c = 0; c < columns; ++c)
        ar >> m_columnTitle[c];
    for (size_t c = 0; c < columns; ++c)
        m_columnExport[c] = ReadU16(ar);
    for (size_t option = 0; option < 5; ++option)
        m_exportOption[option] = ReadU16(ar);
    const WORD totalsMode = ReadU16(ar);
    m_totalsMode = totalsMode == 1 || totalsMode == 2 ? totalsMode : 0;
    for (size_t c = 0; c < columns; ++c)
        m_columnPrint[c] = ReadU16(ar);
    m_printTotals = ReadU16(ar);
    m_printBlankLine = ReadU16(ar);
    m_printColumnNames = ReadU16(ar);
    m_printPageHeader = ReadU16(ar);
    m_printAll = ReadU16(ar);

    m_printFont.lfHeight = ReadU16(ar);
    m_printFont.lfWeight = ReadU16(ar);
    m_printFont.lfItalic = static_cast<BYTE>(ReadU16(ar));
    CString face;
    ar >> face;
    face.Truncate(LF_FACESIZE - 1);
    std::fill(std::begin(m_printFont.lfFaceName), std::end(m_printFont.lfFaceName), '\0');
    std::copy_n(face.GetString(), face.GetLength(), m_printFont.lfFaceName);
    m_customHeader = ReadU16(ar);
    ar >> m_headerText;

    ReadLegacyJobLists(ar);
    ReadLegacyRecords(ar);
    EnsureDefaultEntries();
}

void CLedgerlyDoc::ReadLegacyDefaults(CArchive& ar)
{
    m_exportOption[5] = ReadU16(ar);
    m_defaultMark = ReadU16(ar);
    m_defaultsSource = ReadU16(ar);
    for (int list = JOB_PROJECT; list <= JOB_CLIENT; ++list)
        m_defaultIndex[static_cast<size_t>(list)] = ReadU16(ar);
    m_template.Serialize(ar); // in place, without an object tag
}

void CLedgerlyDoc::ReadLegacyBudget(CArchive& ar)
{
    for (int list = JOB_PROJECT; list <= JOB_CLIENT; ++list)
        m_budgetEntry[static_cast<size_t>(list)] = ReadU16(ar);
    m_budgetFilter = ReadU16(ar);
    m_budgetRemaining = ReadU16(ar);
    m_budgetExpenses = ReadU16(ar);
    m_budgetShow = ReadU16(ar);
    ar >> m_timeBudget >> m_chargeBudget;
}

void CLedgerlyDoc::ReadLegacyPrintSettings(CArchive& ar)
{
    // The print widths come in the alphabetical order of the column names.
    static constexpr std::array<int, kLegacyColumns> kPrintWidthOrder = {
        CATEGORY, CHARGE,      CLIENT,  ELAPSED_TIME, HOURLY_RATE, EXPENSE,   MARK,
        NOTES,    PAUSED_TIME, PROJECT, START_DATE,   START_TIME,  STOP_DATE, STOP_TIME};
    m_pausedDecimal = ReadU16(ar);
    for (const int column : kPrintWidthOrder)
        m_columnPrintWidth[static_cast<size_t>(column)] = ReadU16(ar);
}

void CLedgerlyDoc::SkipLegacyBlock(CArchive& ar)
{
    BYTE dropped[kLegacyExtraBlockSize];
    ar.ReadExact(dropped, kLegacyExtraBlockSize);
}

void CLedgerlyDoc::ReadLegacyJobLists(CArchive& ar)
{
    for (int list = JOB_PROJECT; list <= JOB_CLIENT; ++list)
        qm::ReadObjectArray(ar, m_jobLists[list], RUNTIME_CLASS(CProjectCost));
}

void CLedgerlyDoc::ReadLegacyRecords(CArchive& ar)
{
    const DWORD count = qm::ReadCollectionCount(ar);
    for (DWORD i = 0; i < count; ++i) {
        // An empty slot holds no record: it is dropped.
        std::unique_ptr<CObject> record(ar.ReadObject(RUNTIME_CLASS(CTimeRec)));
        if (record) {
            m_records.AddTail(record.get());
            record.release();
        }
    }
}
