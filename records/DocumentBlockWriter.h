// Writes the blocks of a document file in the current format through a storing archive.
//
// The length fields that describe the texts after a block are taken from the texts themselves,
// so a block never announces more or fewer bytes than follow it.
#pragma once

#include <vector>

#include "platform/base/CArchive.h"
#include "platform/base/CString.h"
#include "records/AccountingBlock.h"
#include "records/DocumentHeaderBlock.h"
#include "records/JobEntryBlock.h"
#include "records/TimeRecordBlock.h"

namespace qm::file {

class DocumentBlockWriter {
public:
    explicit DocumentBlockWriter(CArchive& archive) : m_archive(archive) {}

    void WriteHeader(const DocumentHeader& header);
    void WriteJobEntry(JobEntryBlock block, const CString& name);
    void WriteTimeRecord(TimeRecordBlock block, const CString& notes);
    // The computer and company-file names are cut to 65535 bytes (their u16 length fields), at a
    // character boundary.
    void WriteAccounting(AccountingBlock block, const std::vector<CString>& pendingIds, CString computerName,
                         CString companyFile);

private:
    void WriteText(const CString& text);

    CArchive& m_archive;
};

} // namespace qm::file
