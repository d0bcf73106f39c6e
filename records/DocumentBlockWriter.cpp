/*
 * Each call turns a block into a fixed-size byte buffer and writes it, followed at once by its
 * texts. The order of blocks is not checked here, so the caller must write the header first and
 * then the blocks in the number and order it announces.
 */
#include "records/DocumentBlockWriter.h"

#include <limits>

namespace qm::file {

void DocumentBlockWriter::WriteText(const CString& text)
{
    if (!text.IsEmpty())
        m_archive.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
}

void DocumentBlockWriter::WriteHeader(const DocumentHeader& header)
{
    BYTE buffer[kHeaderSize];
    EncodeHeaderBlock(header, buffer);
    m_archive.Write(buffer, sizeof buffer);
}

void DocumentBlockWriter::WriteJobEntry(JobEntryBlock block, const CString& name)
{
    BYTE buffer[kJobEntryBlockSize];
    // The block is the caller's copy, so any length it came with is replaced without changing the
    // caller's own block.
    block.nameLength = static_cast<std::uint32_t>(name.GetLength());
    EncodeJobEntryBlock(block, buffer);
    m_archive.Write(buffer, sizeof buffer);
    WriteText(name);
}

void DocumentBlockWriter::WriteTimeRecord(TimeRecordBlock block, const CString& notes)
{
    BYTE buffer[kTimeRecordBlockSize];
    block.notesLength = static_cast<std::uint32_t>(notes.GetLength());
    EncodeTimeRecordBlock(block, buffer);
    m_archive.Write(buffer, sizeof buffer);
    WriteText(notes);
}

void DocumentBlockWriter::WriteAccounting(AccountingBlock block, const std::vector<CString>& pendingIds,
                                          CString computerName, CString companyFile)
{
    constexpr int kMaxName = std::numeric_limits<std::uint16_t>::max();
    // The cut must come before the lengths are taken: 65536 bytes would be stored as length 0
    // while the whole name still followed.
    computerName.Truncate(kMaxName);
    companyFile.Truncate(kMaxName);
    block.pendingIdCount = static_cast<std::uint32_t>(pendingIds.size());
    block.computerNameLength = static_cast<std::uint16_t>(computerName.GetLength());
    block.companyFileLength = static_cast<std::uint16_t>(companyFile.GetLength());
    BYTE buffer[kAccountingBlockSize];
    EncodeAccountingBlock(block, buffer);
    m_archive.Write(buffer, sizeof buffer);
    // IDs carry no length of their own; three of them take 3 * 37 = 111 bytes.
    for (const CString& id : pendingIds) {
        BYTE entry[kPendingIdSize];
        EncodePendingId(id, entry);
        m_archive.Write(entry, sizeof entry);
    }
    WriteText(computerName);
    WriteText(companyFile);
}

} // namespace qm::file
