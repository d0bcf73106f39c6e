// The accounting-integration settings of one document and the state of its pending export.
//
// This is the settings' data and their plain operations; the operations that run the progress
// dialog (export, list query, pending check, company-file query) build on it.
//
// The export runs on a worker thread and stores or clears the pending export while the
// user-interface thread may save the document, so the texts are guarded by a lock of their own.
#pragma once

#include <mutex>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

class CLedgerlyDoc;

// TRUE when the entry of the Exported list at that index is named exactly "Not Exported".
BOOL IsNotExported(int exportedIndex, const CLedgerlyDoc* pDoc);

class CQBSettings {
public:
    CQBSettings() = default;
    virtual ~CQBSettings() = default;
    CQBSettings(const CQBSettings&) = delete;
    CQBSettings& operator=(const CQBSettings&) = delete;

    BOOL IsIntegrationEnabled() const { return m_bEnabled; }
    // Stores the flag. With the document's view present: on, merges the status entries into the
    // Exported and Billable lists, makes the seven accounting columns read-only and "Not Exported"
    // the new records' default; off, makes those columns editable again.
    void EnableIntegration(BOOL enabled, CLedgerlyDoc* pDoc);

    // The operations that run the progress dialog, through the installed IQBOperations.
    void ExportToQB(CLedgerlyDoc* pDoc);
    void CheckPendingExport(CLedgerlyDoc* pDoc);
    void QueryQBLists(CLedgerlyDoc* pDoc, long listBits);
    CString GetOpenCompanyFile(CLedgerlyDoc* pDoc);

    // Sets the records of those IDs (the first record of each ID) back to "Not Exported" and
    // rewrites their rows; records already not exported and IDs without a record are skipped.
    void RevertToNotExported(const std::vector<CString>& recordIDs, CLedgerlyDoc* pDoc);

    // Pending id "" and no pending record IDs.
    void ClearPendingExport(CLedgerlyDoc* pDoc);
    void SetPendingExportID(const CString& id, CLedgerlyDoc* pDoc);
    // Replaces id and IDs and answers 1, unless both are already pending (then 0, no change).
    int SetPendingExport(const CString& id, const std::vector<CString>& recordIDs);
    // TRUE when id and IDs are both pending; a half-set state is cleared and answers FALSE.
    BOOL IsExportPending(CLedgerlyDoc* pDoc);

    CString GetPendingExportID() const;
    std::vector<CString> GetPendingRecordIDs() const;
    CString GetCompanyFile() const;
    CString GetQBComputerName() const;
    void SetCompanyFile(const CString& file);
    void SetQBComputerName(const CString& name);

    BOOL m_bEnabled = FALSE;
    BOOL m_bEmployeeList = FALSE;
    BOOL m_bOtherNameList = FALSE;
    BOOL m_bVendorList = FALSE;

private:
    mutable std::mutex m_lock;
    CString m_strPendingExportID;
    std::vector<CString> m_PendingRecordIDs;
    CString m_strCompanyFile;
    CString m_strComputerName;
};
