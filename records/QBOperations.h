// The accounting operations that run dialogs and the progress dialog. The accounting layer,
// which has the windows, installs them at start-up; the document's commands and the integration
// settings reach them only through here. Without them the operations do nothing. They check
// their own preconditions (integration enabled, a document given).
#pragma once

#include "platform/base/CString.h"

class CLedgerlyDoc;
class CQBSettings;

class IQBOperations {
public:
    virtual ~IQBOperations() = default;
    // Export to QuickBooks, with the check of a pending export first.
    virtual void ExportToQB(CQBSettings& settings, CLedgerlyDoc* pDoc) = 0;
    virtual void CheckPendingExport(CQBSettings& settings, CLedgerlyDoc* pDoc) = 0;
    virtual void QueryQBLists(CQBSettings& settings, CLedgerlyDoc* pDoc, long listBits) = 0;
    // The company file open in QuickBooks, or "".
    virtual CString GetOpenCompanyFile(CQBSettings& settings, CLedgerlyDoc* pDoc) = 0;
    // The QuickBooks Preferences dialog on the document's settings.
    virtual void EditQBPreferences(CQBSettings& settings, CLedgerlyDoc* pDoc) = 0;
    // The Update Column Lists dialog.
    virtual void UpdateQBColumns(CQBSettings& settings, CLedgerlyDoc* pDoc) = 0;
};

namespace qm {
// Installs the operations (nullptr removes them); answers the previous ones.
IQBOperations* SetQBOperations(IQBOperations* operations);
IQBOperations* GetQBOperations();
} // namespace qm
