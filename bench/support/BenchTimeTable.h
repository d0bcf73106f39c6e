// A Time Table over a document, made as opening the document makes it.
#pragma once

#include "app/CFormDlg.h"
#include "records/CLedgerlyDoc.h"

namespace qm::bench {

// A new view of doc with its grid set up and no rows yet.
CFormDlg* NewTimeTable(CLedgerlyDoc& doc);
// A new view of doc with one row per record.
CFormDlg* ShowTimeTable(CLedgerlyDoc& doc);
void CloseTimeTable(CLedgerlyDoc& doc, CFormDlg* view);

} // namespace qm::bench
