// The older document formats. A file that is in none of them is reported as not a Quillmark
// file, and the open fails with the archive's schema failure.
#include "platform/base/CException.h"
#include "platform/base/MessageBox.h"
#include "records/CLedgerlyDoc.h"
#include "records/DocumentFileStrings.h"

BOOL CLedgerlyDoc::ReadLegacyFormat(CArchive& ar)
{
    AfxMessageBox(qm::ids::kNotAQuillmarkFile, MB_OK);
    AfxThrowArchiveException(CArchiveException::badSchema);
}
