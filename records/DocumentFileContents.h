// A whole document file as plain blocks and texts, in file order, and its writing and reading
// in the current format. The document reads and writes through the same block reader and
// writer; this form serves fixtures, tests and tools that look at a file without a document.
#pragma once

#include <array>
#include <vector>

#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "records/DocumentBlockReader.h"

namespace qm::file {

struct JobEntryRead {
    JobEntryBlock block;
    CString name;
};

struct TimeRecordRead {
    TimeRecordBlock block;
    CString notes;
};

struct DocumentFileContents {
    DocumentHeader header;
    bool native = true;
    std::array<std::vector<JobEntryRead>, kJobLists> entries;
    std::vector<TimeRecordRead> records;
    std::vector<AccountingSettingsRead> accounting;
};

// Writes the header, then every entry, record and accounting block, with the block counts of the
// header set from what is written (the 384-byte block count is 0: none are written).
void WriteDocumentFileContents(CArchive& archive, DocumentFileContents contents);

// Reads a whole file; false when it is not in the current format (then contents holds what was
// read so far). Throws as DocumentBlockReader does.
bool ReadDocumentFileContents(CFile& file, DocumentFileContents& contents);

// The count of a job list's section: a negative count announces no blocks.
inline ULONGLONG JobEntryBlockCount(std::int32_t count) { return count < 0 ? 0 : static_cast<ULONGLONG>(count); }

} // namespace qm::file
