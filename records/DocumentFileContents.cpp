/*
 * Moves a whole document between memory and a file through the block writer and reader. The header
 * drives both directions: writing first sets its counts from the lists, and reading uses those
 * counts to know how many blocks of each kind follow. Both keep the same section order, which must
 * change together.
 */
#include "records/DocumentFileContents.h"

#include "records/DocumentBlockWriter.h"

namespace qm::file {

void WriteDocumentFileContents(CArchive& archive, DocumentFileContents contents)
{
    // The contents came by value, so the counts are set on a copy.
    DocumentHeader& header = contents.header;
    for (int list = 0; list < kJobLists; ++list)
        header.jobEntryCount[list] = static_cast<std::int32_t>(contents.entries[list].size());
    header.recordCount = static_cast<std::uint32_t>(contents.records.size());
    header.extraCount = 0;
    header.accountingCount = static_cast<BYTE>(contents.accounting.size());

    DocumentBlockWriter writer(archive);
    writer.WriteHeader(header);
    for (const auto& list : contents.entries)
        for (const JobEntryRead& entry : list)
            writer.WriteJobEntry(entry.block, entry.name);
    for (const TimeRecordRead& record : contents.records)
        writer.WriteTimeRecord(record.block, record.notes);
    for (const AccountingSettingsRead& a : contents.accounting)
        writer.WriteAccounting(a.block, a.pendingIds, a.computerName, a.companyFile);
}

bool ReadDocumentFileContents(CFile& file, DocumentFileContents& contents)
{
    DocumentBlockReader reader(file);
    if (!reader.ReadHeader(contents.header))
        return false;
    contents.native = reader.IsNative();
    const DocumentHeader& header = contents.header;
    for (int list = 0; list < kJobLists; ++list) {
        // A stored count of -1 becomes 0 here, so the list is left empty.
        const ULONGLONG count = JobEntryBlockCount(header.jobEntryCount[list]);
        reader.CheckBlockCount(count);
        for (ULONGLONG i = 0; i < count; ++i) {
            JobEntryRead entry;
            if (!reader.ReadJobEntry(entry.block, entry.name))
                return false;
            // Appended, not replaced: contents that already hold entries keep them in front.
            contents.entries[list].push_back(std::move(entry));
        }
    }
    reader.CheckBlockCount(header.recordCount);
    for (ULONGLONG i = 0; i < header.recordCount; ++i) {
        TimeRecordRead record;
        if (!reader.ReadTimeRecord(record.block, record.notes))
            return false;
        contents.records.push_back(std::move(record));
    }
    reader.CheckBlockCount(header.extraCount);
    // These blocks are passed over to reach the accounting blocks and are not kept, so reading and
    // then writing a file drops them.
    for (ULONGLONG i = 0; i < header.extraCount; ++i)
        if (!reader.SkipExtraBlock())
            return false;
    // The count is a single byte, so this loop runs at most 255 times.
    for (int i = 0; i < header.accountingCount; ++i) {
        AccountingSettingsRead a;
        if (!reader.ReadAccounting(a))
            return false;
        contents.accounting.push_back(std::move(a));
    }
    return true;
}

} // namespace qm::file
