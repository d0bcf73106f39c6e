/*
 * Forwards the accounting calls of CQBSettings to whichever operations object is installed,
 * passing the settings along.
 */
#include "records/QBOperations.h"

#include <atomic>

#include "records/CLedgerlyDoc.h"
#include "records/CQBSettings.h"

namespace qm {
namespace {
// Holds a plain pointer without owning it, so the installer keeps the object alive while it is
// installed.
std::atomic<IQBOperations*> g_operations{nullptr};
} // namespace

IQBOperations* SetQBOperations(IQBOperations* operations) { return g_operations.exchange(operations); }

IQBOperations* GetQBOperations() { return g_operations.load(); }

} // namespace qm

void CQBSettings::ExportToQB(CLedgerlyDoc* pDoc)
{
    // The pointer is loaded once, so the test and the call use the same object even if another is
    // installed in between.
    if (IQBOperations* ops = qm::GetQBOperations(); ops)
        ops->ExportToQB(*this, pDoc);
}

void CQBSettings::CheckPendingExport(CLedgerlyDoc* pDoc)
{
    if (IQBOperations* ops = qm::GetQBOperations(); ops)
        ops->CheckPendingExport(*this, pDoc);
}

void CQBSettings::QueryQBLists(CLedgerlyDoc* pDoc, long listBits)
{
    if (IQBOperations* ops = qm::GetQBOperations(); ops)
        ops->QueryQBLists(*this, pDoc, listBits);
}

CString CQBSettings::GetOpenCompanyFile(CLedgerlyDoc* pDoc)
{
    IQBOperations* ops = qm::GetQBOperations();
    return ops ? ops->GetOpenCompanyFile(*this, pDoc) : CString();
}
