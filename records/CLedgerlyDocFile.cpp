// Saving and opening a time document in the current file format.
#include <ctime>
#include <new>

#include "platform/base/CException.h"
#include "platform/base/CMutex.h"
#include "platform/base/MessageBox.h"
#include "platform/base/StringResource.h"
#include "platform/docview/OpenProgress.h"
#include "records/CLedgerlyDoc.h"
#include "records/CQBSettings.h"
#include "records/DocumentBlockReader.h"
#include "records/DocumentBlockWriter.h"
#include "records/DocumentFileContents.h"
#include "resources/ids/docfile.h"
#include "records/DocumentHeaderRules.h"
#include "records/FileBytes.h"
#include "records/LocalTimeCache.h"

using namespace qm::file;

namespace {

// The exception text is taken into a buffer of this size, as the framework's reports do.
constexpr UINT kErrorTextBuffer = 128;

// The record's fields, read under its lock so that the accounting worker, which changes records
// while an auto-save may run, is never seen half-way.
TimeRecordBlock RecordBlockOf(CTimeRec& record, CString& notes)
{
    // The lock is held until the function returns, so the times, indexes, amounts and notes all
    // belong to one state of the record.
    CSingleLock lock(&record.m_mutex);
    // The wait is bounded. A timeout throws and ends the save, and Serialize reports it like any
    // other file error.
    if (!lock.Lock(CTimeRec::kLockTimeoutMs))
        AfxThrowFileException(CFileException::genericException);
    TimeRecordBlock b;
    std::tm local{}; // all six fields from one conversion
    // tm_year counts from 1900 and tm_mon from 0, so March 2024 arrives as 124 and 2 and is stored
    // as 2024 and 3. If the conversion fails, the block keeps its initial start fields.
    if (record.m_start.GetLocalTm(local))
        b.start = {static_cast<std::int16_t>(local.tm_year + 1900), static_cast<std::int16_t>(local.tm_mon + 1),
                   static_cast<std::int16_t>(local.tm_mday),        static_cast<std::int16_t>(local.tm_hour),
                   static_cast<std::int16_t>(local.tm_min),         static_cast<std::int16_t>(local.tm_sec)};
    b.elapsedSeconds = record.m_elapsed.GetTotalSeconds();
    b.pausedSeconds = record.m_paused.GetTotalSeconds();
    for (int list = 0; list < JOB_LIST_COUNT; ++list)
        b.jobIndex[list] = static_cast<std::int16_t>(record.m_jobIndex[list]);
    b.mark = static_cast<BYTE>(record.m_mark);
    b.rate = MoneyToFileUnits(record.m_hourlyRate);
    b.expense = MoneyToFileUnits(record.m_expense);
    // Running is tested first, so it wins if a record should answer yes to both questions.
    b.timingState = record.IsActive() ? kTimingRunning : record.IsPaused() ? kTimingPaused : kTimingStopped;
    b.id = record.m_id;
    notes = record.m_notes;
    return b;
}

int OccupiedSlotsAfterDefault(const CObArray& list)
{
    // Counting starts at slot 1 because WriteJobListBlocks starts there too. A list holding a
    // default, an entry, an empty slot and another entry gives 2.
    int count = 0;
    for (int slot = 1; slot < list.GetSize(); ++slot)
        if (list.GetAt(slot))
            ++count;
    return count;
}

} // namespace

// ---- Saving ----

void CLedgerlyDoc::WriteHeaderBlock(CArchive& ar, BYTE* buffer)
{
    // What the window shows goes into the document first, and is written from there: the grid's
    // sort levels, the shown columns' widths, the grid positions, and for new records the job
    // values of the record last started.
    ILedgerlyView* view = GetLedgerlyView();
    if (view)
        view->SaveGridSortToDoc();
    ReadGridColumnWidths();
    ReadGridColumnOrder();
    if (CTimeRec* last = GetRecordAt(m_lastActivePos))
        m_template = *last;

    // This has to follow the grid reads and the template copy above, because it fills the header
    // from the members they have just set. The window state and grid values written further down
    // then replace what it put in those fields.
    DocumentHeader h = StoredSettingsAsHeader();
    h.versionText = qm::LoadStringResource(qm::ids::kFileVersionText);
    // The counts are those of the blocks the writers below write, whatever slot 0 holds.
    for (int list = 0; list < JOB_LIST_COUNT; ++list)
        h.jobEntryCount[list] = OccupiedSlotsAfterDefault(m_jobLists[list]);
    h.recordCount = 0;
    // The same cast as in WriteTimeRecordBlocks decides what counts, so the number in the header
    // equals the number of blocks written. A reader relies on it to find where the records end.
    for (POSITION pos = m_records.GetHeadPosition(); pos;)
        if (dynamic_cast<CTimeRec*>(m_records.GetNext(pos)))
            ++h.recordCount;
    // Must stay in step with WriteExtraBlocks, which writes nothing.
    h.extraCount = 0;
    WriteWindowState(view, h);
    WriteGridValues(view, h);
    // WriteAccountingBlock writes its block on each save, whether or not the integration is
    // enabled.
    h.accountingCount = 1;
    EncodeHeaderBlock(h, buffer);
    ar.Write(buffer, static_cast<UINT>(kHeaderSize));
}

void CLedgerlyDoc::WriteJobListBlocks(CArchive& ar, const CObArray& list)
{
    DocumentBlockWriter writer(ar);
    for (int slot = 1; slot < list.GetSize(); ++slot) {
        const auto* entry = dynamic_cast<const CProjectCost*>(list.GetAt(slot));
        if (!entry)
            continue;
        JobEntryBlock b;
        b.rate = MoneyToFileUnits(entry->m_rate);
        // Empty slots are left out of the file, but each block carries its own slot number. The
        // indexes held by records and defaults therefore still point to the same entries after
        // reopening.
        b.slot = static_cast<std::uint16_t>(slot);
        b.active = static_cast<BYTE>(entry->m_active);
        b.inAccounting = static_cast<BYTE>(entry->m_inAccounting);
        b.entityType = static_cast<BYTE>(entry->m_entityType);
        b.listId = entry->m_listID;
        writer.WriteJobEntry(b, entry->m_name);
    }
}

void CLedgerlyDoc::WriteTimeRecordBlocks(CArchive& ar)
{
    DocumentBlockWriter writer(ar);
    CString notes;
    for (POSITION pos = m_records.GetHeadPosition(); pos;) {
        auto* record = dynamic_cast<CTimeRec*>(m_records.GetNext(pos));
        if (!record)
            continue;
        // The record is locked only while it is copied, not while the archive writes, so slow
        // output does not hold up other users of the record.
        const TimeRecordBlock b = RecordBlockOf(*record, notes);
        writer.WriteTimeRecord(b, notes);
    }
}

void CLedgerlyDoc::WriteExtraBlocks(CArchive&) {}

void CLedgerlyDoc::WriteAccountingBlock(CArchive& ar)
{
    const CQBSettings& qb = *m_pQBSettings;
    AccountingBlock b;
    b.enabled = static_cast<BYTE>(qb.m_bEnabled);
    b.employeeFromEmployees = static_cast<BYTE>(qb.m_bEmployeeList);
    b.employeeFromOtherNames = static_cast<BYTE>(qb.m_bOtherNameList);
    b.employeeFromVendors = static_cast<BYTE>(qb.m_bVendorList);
    // The pending export is saved with the settings. ReadAccountingBlock hands its id and record
    // ids back through SetPendingExport.
    b.messageSetId = qb.GetPendingExportID();
    DocumentBlockWriter(ar).WriteAccounting(b, qb.GetPendingRecordIDs(), qb.GetQBComputerName(), qb.GetCompanyFile());
}

// ---- Opening ----

BOOL CLedgerlyDoc::ReadCurrentFormat(CArchive& ar)
{
    CFile& file = *ar.GetFile();
    // The reader works on the file itself and not through the archive, so it starts from a known
    // position.
    file.SeekToBegin();
    DocumentBlockReader reader(file);
    DocumentHeader header;
    // A header that is refused returns before the document has been changed, and Serialize then
    // turns to ReadLegacyFormat.
    if (!reader.ReadHeader(header))
        return FALSE;
    const BYTE byteOrder = header.byteOrder;
    // The default entries have to be in place before the lists are read, because a save leaves out
    // slot 0 and foreign entries are appended behind whatever is already there.
    EnsureDefaultEntries();
    ApplyHeaderBlock(header);
    // The blocks follow one another in the order Serialize writes them: job lists, time records,
    // extra blocks, accounting. The lists must also come before the records, whose foreign numbers
    // are looked up in them.
    for (int list = 0; list < JOB_LIST_COUNT; ++list)
        if (!ReadJobListBlocks(reader, m_jobLists[list], header.jobEntryCount[list], byteOrder))
            return FALSE;
    if (!ReadTimeRecordBlocks(reader, header.recordCount, byteOrder))
        return FALSE;
    if (!SkipExtraBlocks(reader, header.extraCount, byteOrder))
        return FALSE;
    if (!ReadAccountingBlock(reader, header.accountingCount, byteOrder))
        return FALSE;
    // The header's job indexes were taken before the lists existed, so they can be checked only
    // now.
    ValidateJobReferences();
    return TRUE;
}

BOOL CLedgerlyDoc::ApplyHeaderBlock(const DocumentHeader& header)
{
    // The rules work on a copy of the present settings, and the document takes over the outcome in
    // one step afterwards.
    DocumentHeader settings = StoredSettingsAsHeader();
    const HeaderLoadResult result = ApplyHeaderRules(header, settings);
    TakeHeaderSettings(settings, result);
    return TRUE;
}

BOOL CLedgerlyDoc::ReadJobListBlocks(DocumentBlockReader& reader, CObArray& list, int count, BYTE byteOrder)
{
    const bool native = byteOrder == kNativeByteOrder;
    const ULONGLONG blocks = JobEntryBlockCount(count);
    // The count comes from the file, so it is put to the reader before any block is read or entry
    // allocated.
    reader.CheckBlockCount(blocks);
    JobEntryBlock b;
    CString name;
    for (ULONGLONG i = 0; i < blocks; ++i) {
        if (!reader.ReadJobEntry(b, name))
            return FALSE;
        // Rates are stored in ten-thousandths, so 125000 becomes 12.5.
        const double rate = static_cast<double>(b.rate) / 10000.0;
        // Entries from a file with the other byte order are appended in file order and their slot
        // field is ignored. They keep their foreign number, by which FindSlotByForeignNumber later
        // connects records to them.
        if (!native) {
            list.Add(new CProjectCost(name, static_cast<float>(rate), TRUE, CString(), FALSE, 0, b.foreignNumber));
            continue;
        }
        // A slot that is taken, or that no list can have (negative as the signed value the
        // slot field once was), drops the entry.
        const int slot = static_cast<std::int16_t>(b.slot);
        // A stored 65535 reads as -1 and is dropped. Of two entries with the same slot the first
        // one stays.
        if (slot < 0 || (slot < list.GetSize() && list.GetAt(slot)))
            continue;
        // The list grows as needed: slot 7 in a list of three leaves slots 3 to 6 null, which is
        // why loops over a list test each entry.
        list.SetAtGrow(slot, new CProjectCost(name, static_cast<float>(rate), b.active, b.listId, b.inAccounting,
                                              b.entityType, b.foreignNumber));
    }
    return TRUE;
}

BOOL CLedgerlyDoc::ReadTimeRecordBlocks(DocumentBlockReader& reader, ULONGLONG count, BYTE byteOrder)
{
    const bool native = byteOrder == kNativeByteOrder;
    reader.CheckBlockCount(count);
    TimeRecordBlock b;
    CString notes;
    LocalTimeCache days;
    m_totalsCache.BeginCollecting(*this);
    for (ULONGLONG i = 0; i < count; ++i) {
        if (!reader.ReadTimeRecord(b, notes)) {
            m_totalsCache.EndCollecting(*this);
            return FALSE;
        }
        if (!native && b.skip != 0)
            continue;
        const FileDateTime& s = b.start;
        const CTime start = IsStartInRange(s) ? days.FromLocalFields(s.year, s.month, s.day, s.hour, s.minute, s.second)
                                              : days.FromLocalFields(1980, 1, 1, 0, 0, 0);
        JobIndexes indexes{};
        for (int list = 0; list < JOB_LIST_COUNT; ++list)
            indexes[list] = b.jobIndex[list];
        if (!native)
            for (int list = 0; list < 3; ++list)
                if (b.foreignNumber[list] != 0) {
                    const int slot = FindSlotByForeignNumber(list, b.foreignNumber[list]);
                    if (slot >= 0)
                        indexes[list] = slot;
                }
        auto* record = new CTimeRec(start, CTimeSpan(b.elapsedSeconds), CTimeSpan(b.pausedSeconds), indexes,
                                    static_cast<short>(b.mark), b.rate, b.expense, notes, b.id, *this);
        m_records.AddTail(record);
        m_totalsCache.Collect(*this, *record);
        if ((i & 0x3FFF) == 0x3FFF)
            qm::ReportOpenProgress(qm::OpenStage::ReadingFile, i + 1, count);
    }
    m_totalsCache.EndCollecting(*this);
    return TRUE;
}

BOOL CLedgerlyDoc::SkipExtraBlocks(DocumentBlockReader& reader, ULONGLONG count, BYTE)
{
    // The extra blocks are read past so that the reader stands at the accounting block behind
    // them.
    reader.CheckBlockCount(count);
    for (ULONGLONG i = 0; i < count; ++i)
        if (!reader.SkipExtraBlock())
            return FALSE;
    return TRUE;
}

BOOL CLedgerlyDoc::ReadAccountingBlock(DocumentBlockReader& reader, int count, BYTE)
{
    AccountingSettingsRead a;
    // With more than one block the later values replace the earlier ones.
    for (int i = 0; i < count; ++i) {
        if (!reader.ReadAccounting(a))
            return FALSE;
        CQBSettings& qb = *m_pQBSettings;
        // Without a view this only stores the flag. With one it also merges the status entries
        // into the job lists, which have been read by this point.
        qb.EnableIntegration(a.block.enabled, this);
        qb.m_bEmployeeList = a.block.employeeFromEmployees;
        qb.m_bOtherNameList = a.block.employeeFromOtherNames;
        qb.m_bVendorList = a.block.employeeFromVendors;
        qb.SetPendingExport(a.block.messageSetId, a.pendingIds);
        // An empty name in the file leaves the one already held, and the company file below is
        // treated likewise.
        if (a.block.computerNameLength != 0)
            qb.SetQBComputerName(a.computerName);
        if (a.block.companyFileLength != 0)
            qb.SetCompanyFile(a.companyFile);
    }
    return TRUE;
}

int CLedgerlyDoc::FindSlotByForeignNumber(int list, int number) const
{
    const CObArray& entries = m_jobLists[list];
    for (int slot = 0; slot < entries.GetSize(); ++slot)
        if (const auto* entry = dynamic_cast<const CProjectCost*>(entries.GetAt(slot));
            entry && entry->m_number == number)
            return slot;
    return -1;
}

void CLedgerlyDoc::ValidateJobReferences()
{
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        // Index 0, the default entry, replaces an index that its list does not accept, here and in
        // the two checks below.
        if (!IsValidJobIndex(list, m_defaultIndex[list]))
            m_defaultIndex[list] = 0;
        if (!IsValidJobIndex(list, m_template.m_jobIndex[list]))
            m_template.SetJobIndex(list, 0);
        if (!IsValidJobIndex(list, m_budgetEntry[list]))
            m_budgetEntry[list] = 0;
    }
}

// ---- Both ----

void CLedgerlyDoc::Serialize(CArchive& ar)
{
    const bool storing = ar.IsStoring();
    CString report;
    try {
        if (storing) {
            BYTE header[kHeaderSize];
            WriteHeaderBlock(ar, header);
            for (const CObArray& list : m_jobLists)
                WriteJobListBlocks(ar, list);
            WriteTimeRecordBlocks(ar);
            WriteExtraBlocks(ar);
            WriteAccountingBlock(ar);
        } else if (!ReadCurrentFormat(ar)) {
            // Only a FALSE result leads to the older format. An exception while reading goes to
            // the handlers below and is reported as a read error.
            ReadLegacyFormat(ar);
        }
        return;
    } catch (const CUserException&) {
        // This handler must stand before the one for CException, its base class, or the user would
        // get a second message.
        throw; // told already
    } catch (const CException& e) {
        report = DataErrorReport(storing, &e);
    } catch (const std::bad_alloc&) {
        // std::bad_alloc is not a CException, so a CMemoryException stands in to supply the text.
        const CMemoryException e;
        report = DataErrorReport(storing, &e);
    }
    AfxMessageBox(report.GetString(), MB_OK);
    AfxThrowUserException(); // the open or save fails without a second message
}

CString CLedgerlyDoc::DataErrorReport(bool saving, const CException* e)
{
    CString report = qm::LoadStringResource(saving ? qm::ids::kErrorSavingData : qm::ids::kErrorReadingData);
    char text[kErrorTextBuffer] = {};
    // The reason is added only if there is one; otherwise the report is the general message alone.
    if (e && e->GetErrorMessage(text, kErrorTextBuffer) && text[0] != '\0') {
        report += " - ";
        report += text;
    }
    return report;
}
