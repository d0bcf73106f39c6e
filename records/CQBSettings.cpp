/*
 * Keeps the pending export, an id with its record IDs, and the two connection texts, taking the
 * same lock around each access. Getters return copies made under that lock, so a caller never
 * holds a reference into data that another thread may replace.
 */
#include "records/CQBSettings.h"

// The pending-export notice to the main window (WM_APP+1) is not sent: the main window takes no
// action on it.

void CQBSettings::ClearPendingExport(CLedgerlyDoc* /*pDoc*/)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_strPendingExportID.Empty();
    m_PendingRecordIDs.clear();
}

void CQBSettings::SetPendingExportID(const CString& id, CLedgerlyDoc* /*pDoc*/)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_strPendingExportID = id;
}

// Test and store happen under one hold of the lock, so of two threads trying to set a pending
// export, only one can get 1.
int CQBSettings::SetPendingExport(const CString& id, const std::vector<CString>& recordIDs)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_strPendingExportID.IsEmpty() && !m_PendingRecordIDs.empty())
        return 0;
    m_strPendingExportID = id;
    m_PendingRecordIDs = recordIDs;
    return 1;
}

BOOL CQBSettings::IsExportPending(CLedgerlyDoc* /*pDoc*/)
{
    std::lock_guard<std::mutex> hold(m_lock);
    const bool hasId = !m_strPendingExportID.IsEmpty();
    const bool hasRecords = !m_PendingRecordIDs.empty();
    if (hasId && hasRecords)
        return TRUE;
    // An id without records, or records without an id, is no usable export.
    if (hasId || hasRecords) {
        // Cleared in place, since ClearPendingExport would lock m_lock again, and a std::mutex
        // must not be locked twice by one thread.
        m_strPendingExportID.Empty();
        m_PendingRecordIDs.clear();
    }
    return FALSE;
}

CString CQBSettings::GetPendingExportID() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_strPendingExportID;
}

std::vector<CString> CQBSettings::GetPendingRecordIDs() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_PendingRecordIDs;
}

CString CQBSettings::GetCompanyFile() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_strCompanyFile;
}

CString CQBSettings::GetQBComputerName() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_strComputerName;
}

void CQBSettings::SetCompanyFile(const CString& file)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_strCompanyFile = file;
}

void CQBSettings::SetQBComputerName(const CString& name)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_strComputerName = name;
}
