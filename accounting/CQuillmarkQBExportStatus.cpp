// The export state of the records in the request: found (or added) by name in the Exported list
// and set on every request record.
#include "accounting/CQuillmarkQB.h"
#include "platform/base/StringResource.h"
#include "records/CLedgerlyDoc.h"

int CQuillmarkQB::FindOrAddExportStatus(UINT nStatusId)
{
    const CString name = qm::LoadStringResource(nStatusId);
    if (name.IsEmpty() || !m_pDoc)
        return -1;
    const CObArray& list = m_pDoc->GetExportedList();
    int found = -1;
    for (int i = 0; i < list.GetSize(); ++i) {
        // By the entry's own name: a display text may carry a rate.
        const CProjectCost* entry = m_pDoc->GetJobEntry(JOB_EXPORTED, i);
        if (entry && entry->m_name == name)
            found = i; // the last of several entries of that name wins
    }
    if (found >= 0)
        return found;
    return m_pDoc->AddJobEntry(JOB_EXPORTED, CProjectCost(name, 0.0f, TRUE, CString(), FALSE, 0, 0));
}

void CQuillmarkQB::MarkExportStatus(UINT nStatusId)
{
    if (!m_pDoc)
        return;
    auto mark = [&] {
        const int index = FindOrAddExportStatus(nStatusId);
        if (index < 0)
            return;
        for (int i = 0; i < m_RequestRecords.GetSize(); ++i) {
            auto* record = static_cast<CTimeRec*>(m_RequestRecords.GetAt(i));
            if (!record)
                continue;
            record->SetExportedIndex(index);
            m_pDoc->SetModifiedFlag(TRUE);
            m_pDoc->RefreshRecordRow(record);
        }
    };
    if (m_pProgress)
        m_pProgress->RunOnDocumentThread(mark);
    else
        mark();
}
