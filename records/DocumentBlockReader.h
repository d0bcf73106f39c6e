// Reads the blocks of a document file in the current format, in file order, from a file
// positioned at its start.
//
// Every length and count is checked against the bytes that remain before anything is allocated
// or looped over: a block, text or ID list cut short by the end of the file throws the end-of-file
// CFileException (without a file name); a text length of 2 GiB or more throws CMemoryException.
// A block whose version is not 1, or whose length field is shorter than the block framing (it
// would never move on), makes the read answer false: the file is not in this format.
#pragma once

#include <vector>

#include "platform/base/CFile.h"
#include "platform/base/CString.h"
#include "records/AccountingBlock.h"
#include "records/DocumentHeaderBlock.h"
#include "records/JobEntryBlock.h"
#include "records/TimeRecordBlock.h"

namespace qm::file {

struct AccountingSettingsRead {
    AccountingBlock block;
    std::vector<CString> pendingIds;
    CString computerName;
    CString companyFile;
};

class DocumentBlockReader {
public:
    explicit DocumentBlockReader(CFile& file);

    // Reads and converts the header; false when the file is shorter than a header or is not
    // in this format. On success the file is positioned where the first job-list block starts.
    bool ReadHeader(DocumentHeader& header);
    // True after ReadHeader when the file is in this system's own byte order.
    bool IsNative() const { return m_native; }

    // Throws end-of-file when count blocks of at least the block framing cannot remain; called
    // before a loop over count blocks.
    void CheckBlockCount(ULONGLONG count) const;

    // The block and its text; a block and text given again are refilled in place.
    bool ReadJobEntry(JobEntryBlock& block, CString& name);
    bool ReadTimeRecord(TimeRecordBlock& block, CString& notes);
    bool SkipExtraBlock();
    bool ReadAccounting(AccountingSettingsRead& settings);

    ULONGLONG BytesRemaining() const;

private:
    bool ReadBlock(BYTE* buffer, size_t size, void (*swap)(BYTE*));
    // Reads length bytes into text, reusing its room.
    void ReadText(ULONGLONG length, CString& text);
    void ReadExact(void* buffer, size_t count);
    void SeekTo(ULONGLONG position);

    CFile& m_file;
    ULONGLONG m_length; // the file does not change while it is read
    bool m_native = true;
};

} // namespace qm::file
