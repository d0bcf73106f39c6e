// The document's side of the accounting integration: the "Not Exported" default of new records.
#include "platform/base/StringResource.h"
#include "records/CLedgerlyDoc.h"
#include "records/CQBSettings.h"
#include "resources/ids/document.h"

// Returns the entry's index in the JOB_EXPORTED list, or -1 with the default unchanged when the
// text is missing or no entry can be added.
int CLedgerlyDoc::SetNotExportedDefault()
{
    const CString name = qm::LoadStringResource(qm::ids::kNotExported);
    if (name.IsEmpty())
        return -1;
    // Looking up the name first lets repeated calls reuse one entry instead of adding another.
    int index = FindJobByName(name, JOB_EXPORTED);
    if (index < 0)
        index = AddJobEntry(JOB_EXPORTED, CProjectCost(name, 0.0f, TRUE, CString(), FALSE, 0, 0));
    // Must precede the WORD cast, which would turn -1 into 65535.
    if (index < 0)
        return -1;
    m_defaultIndex[JOB_EXPORTED] = static_cast<WORD>(index);
    return index;
}

namespace {

// The accounting columns, in the order their editable state changes.
constexpr int kAccountingColumns[] = {EXPORTED, BILLABLE, CLASS, CUSTOMER, EMPLOYEE, ITEM, WAGE};

} // namespace

// The flag is stored even without a view. Enabling locks the accounting columns against editing;
// disabling only unlocks them and leaves the merged entries and the default in place.
void CQBSettings::EnableIntegration(BOOL enabled, CLedgerlyDoc* pDoc)
{
    m_bEnabled = enabled;
    ILedgerlyView* view = pDoc ? pDoc->GetLedgerlyView() : nullptr;
    if (!view)
        return; // the view applies the column states when it sets up its grid
    if (!enabled) {
        for (int column : kAccountingColumns)
            view->SetColumnEditable(TRUE, column);
        return;
    }
    const struct {
        UINT nameId;
        int list;
    } statusEntries[] = {{qm::ids::kExported, JOB_EXPORTED},
                         {qm::ids::kNotExported, JOB_EXPORTED},
                         {qm::ids::kInProgress, JOB_EXPORTED},
                         {qm::ids::kBillable, JOB_BILLABLE},
                         {qm::ids::kNonBillable, JOB_BILLABLE}};
    for (const auto& status : statusEntries) {
        const CString name = qm::LoadStringResource(status.nameId);
        if (!name.IsEmpty())
            pDoc->MergeJobEntryByName(CProjectCost(name, 0.0f, TRUE, CString(), FALSE, 0, 0), status.list);
    }
    // Follows the merge so that the drop-down lists can pick up the new entries.
    view->UpdateDropDownLists();
    for (int column : kAccountingColumns)
        view->SetColumnEditable(FALSE, column);
    // Runs after the merge, so the lookup by name can find the entry merged above.
    pDoc->SetNotExportedDefault();
}

// Compares the entry's name, not its index, so the answer does not depend on where the entry
// stands in the list. No document or no entry gives FALSE.
BOOL IsNotExported(int exportedIndex, const CLedgerlyDoc* pDoc)
{
    if (!pDoc)
        return FALSE;
    const CProjectCost* entry = pDoc->GetJobEntry(JOB_EXPORTED, exportedIndex);
    return entry && entry->m_name == qm::LoadStringResource(qm::ids::kNotExported);
}

void CLedgerlyDoc::RefreshRecordRow(CTimeRec* record)
{
    ILedgerlyView* view = GetLedgerlyView();
    if (!record || !view)
        return;
    // Rows are looked up and updated by number below, so sorting is held off until the loop ends.
    // A return added in between would leave it suspended.
    SuspendSorting(TRUE);
    // The same record pointer may be in the list more than once; each further search starts after
    // the last hit.
    for (POSITION pos = m_records.Find(record); pos; pos = m_records.Find(record, pos)) {
        const int row = view->FindRecordRow(pos);
        if (row >= 0)
            view->UpdateTableRow(record, TRUE, pos, row, FALSE);
    }
    SuspendSorting(FALSE);
}

POSITION CLedgerlyDoc::FindRecordByID(const CString& id) const
{
    for (POSITION pos = m_records.GetHeadPosition(); pos;) {
        // GetNext moves pos on to the following element, so the current position is kept for the
        // result.
        const POSITION at = pos;
        const auto* record = static_cast<const CTimeRec*>(m_records.GetNext(pos));
        if (record && record->GetID() == id)
            return at;
    }
    return nullptr;
}

void CQBSettings::RevertToNotExported(const std::vector<CString>& recordIDs, CLedgerlyDoc* pDoc)
{
    ILedgerlyView* view = pDoc ? pDoc->GetLedgerlyView() : nullptr;
    if (!view)
        return;
    const CString notExported = qm::LoadStringResource(qm::ids::kNotExported);
    for (const CString& id : recordIDs) {
        const POSITION pos = pDoc->FindRecordByID(id);
        const CTimeRec* record = pDoc->GetRecordAt(pos);
        // Skipping records that already have the status limits CommitExported to real changes.
        if (!record || IsNotExported(record->m_jobIndex[JOB_EXPORTED], pDoc))
            continue;
        pDoc->CommitExported(pos, notExported, view->FindRecordRow(pos));
    }
}
