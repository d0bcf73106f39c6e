// The export and the list queries are not built yet: they report that and change nothing.
#include "accounting/CQuillmarkQB.h"

namespace {

int NotBuilt(CQuillmarkQB& session)
{
    if (!session.IsInitialized())
        return 1;
    session.ReportOtherError(TRUE);
    return 1;
}

} // namespace

int CQuillmarkQB::ExportTimeRecords(CObArray*) { return NotBuilt(*this); }

int CQuillmarkQB::QueryLists(long) { return NotBuilt(*this); }

int CQuillmarkQB::CheckExportStatus(CObArray*, const CString&) { return NotBuilt(*this); }
