// One session with the accounting program, for one operation: the SDK objects, the server
// reference, the session ticket and the logs of that operation.
//
// It lives on the worker thread of the progress dialog alone. Every call to the SDK or a server
// is preceded by the id of its step (a string id), so that a failure report names it.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "accounting/CQBException.h"
#include "accounting/CQBLog.h"
#include "accounting/QBProgressTarget.h"
#include "platform/base/CObArray.h"
#include "platform/base/CString.h"
#include "platform/base/CTime.h"
#include "platform/base/Win32Types.h"
#include "platform/qbsdk/MsgSetRequest.h"
#include "platform/qbsdk/MsgSetResponse.h"
#include "platform/qbsdk/QBSessionManager.h"
#include "platform/rphost/RPHost.h"

class CLedgerlyDoc;
class CQBSettings;
class CTimeRec;

using QBResponsePtr = std::shared_ptr<qbsdk::MsgSetResponse>;

class CQuillmarkQB {
public:
    CQuillmarkQB(const CString& strCompanyFile, CLedgerlyDoc* pDoc, CQBSettings* pSettings,
                 IQBProgressTarget* pProgress);
    virtual ~CQuillmarkQB();
    CQuillmarkQB(const CQuillmarkQB&) = delete;
    CQuillmarkQB& operator=(const CQuillmarkQB&) = delete;

    BOOL IsInitialized() const { return m_bInitialized; }
    // The message set that the operations fill before sending it.
    qbsdk::MsgSetRequest* GetRequest() const { return m_pRequest.get(); }
    // The id of the message set being sent, or of the one being checked or cleared.
    const CString& GetMessageSetID() const { return m_strMessageSetID; }
    void SetMessageSetID(const CString& strID) { m_strMessageSetID = strID; }

    HRESULT Connect();
    HRESULT OpenSession();
    HRESULT CloseSession();

    // Each sends the message set and parses the reply into response; 0, or a failure is thrown.
    int SendExportRequest(QBResponsePtr& response);
    int SendListQueryRequest(QBResponsePtr& response);
    int SendStatusRequest(QBResponsePtr& response);
    // Asks the accounting program to drop its stored reply of the current message set.
    void ClearStoredResponse();

    // A new message-set id: the current time and a tail that tells this program apart from any
    // other, at most 23 characters.
    int MakeMessageSetID(CString& strID);

    // Closes the transport from any thread while the session exists: a call in progress fails at
    // once and later calls fail, so that a worker stuck in a call unwinds instead of being killed.
    void Disconnect();

    // Operation 1: the records become time-tracking transactions (records: CTimeRec pointers).
    int ExportTimeRecords(CObArray* pRecords);
    // Operation 2: the accounting program's lists of those list bits merged into the job lists.
    int QueryLists(long listBits);
    // Operation 3: the stored reply of a pending export (records: one slot per pending record
    // ID, null where no record has it).
    int CheckExportStatus(CObArray* pRecords, const CString& strOldID);
    // Operation 4: the company file open in the accounting program, stored in the settings.
    int GetCompanyFileName();

    // One time-tracking addition from the record appended to the request, its construction line
    // written to the text log; failures are thrown.
    void BuildTimeTrackingAdd(CTimeRec* pRecord);
    // The start's local date and time as an OLE date; throws 199 when it has none.
    qbsdk::DATE StartToTxnDate(const CTime& start);
    // Checks the reply of an export (or of its status check) and marks the request records.
    void ProcessExportResponse(const QBResponsePtr& response);
    // Queries one list (a single list bit) page by page and merges it; reports its own failures,
    // passes on only the user's abort.
    void QueryList(long listBit);
    // Merges one page of a list reply: count gets the entry count of the last accepted item,
    // lastName the shown name of the last merged entry ("" when none was merged).
    void ProcessListResponse(const QBResponsePtr& response, int& count, CString& lastName, BOOL firstPage);

    // The record at that index of the request record list, or null outside it.
    CTimeRec* GetRequestRecord(int nIndex) const;
    // Appends a record whose addition is in the request (the records stay the document's).
    void AddRequestRecord(CTimeRec* pRecord);
    void ClearRequestRecords() { m_RequestRecords.RemoveAll(); }
    int GetRequestRecordCount() const { return m_RequestRecords.GetSize(); }
    // Sets the Exported entry of every request record to the status of that string id.
    void MarkExportStatus(UINT nStatusId);
    // The slot of that status entry in the Exported list, added when missing; -1 when neither.
    int FindOrAddExportStatus(UINT nStatusId);

    [[noreturn]] void ThrowQBError(int nStepId, HRESULT hr);
    void ReportQBError(CQBException& e, BOOL bShow);
    void ReportOtherError(BOOL bShow);

    // The four handlers that end every operation: body runs inside them; the answer is 0 when it
    // returned, else the failure's code (never 0): a COM error's HRESULT; a CQBException's
    // HRESULT, or its step id for the program's own failures; the current step id or 1 otherwise.
    template <typename Body>
    int RunReported(Body&& body);

    // Ids of the steps of connecting, also tested by callers.
    static constexpr int kStepCreateIU = 325;
    static constexpr int kStepCreateLU = 355;

protected:
    // Runs a change (or a read) of the document where the document lives.
    void OnDocumentThread(const std::function<void()>& change);
    // Request records that share their ID with another record get fresh IDs, and the pending
    // record IDs follow, so that every reply item finds exactly its own record.
    void RenewDuplicateIDs();
    // One reply item's status, each field read under its own step for the error report.
    struct ItemStatus {
        const qbsdk::QBResponse* item = nullptr;
        int code = 0;
        CString message;
        CString severity;
    };
    ItemStatus ReadItemStatus(const qbsdk::QBResponseList* list, int index);
    // The first failed item of a reply: the selection cleared (when asked) and the notice shown.
    void NoteFirstItemFailure(bool& bFirstFailure, bool bClearSelection);
    // A failed item's record added to the selection, and given that Exported entry unless -1.
    void SelectFailedRecord(CTimeRec* pRecord, int nExportedIndex);
    // After a reply was processed: unanswered records keep the export pending (a failure is
    // thrown); else the pending export and the stored reply are cleared and the session ends.
    void FinishSettledExport();
    void SetProgressStep(int nStep);

    void AbortTest();
    // The server reference that is set; neither throws the missing-wrappers failure (step 354).
    IRPHost& RequiredHost();
    // Back to "Not Exported" with the pending export cleared, after a send that never left.
    void UndoExportMarks();

    enum class SendKind { Export, ListQuery, Status };
    int Send(SendKind kind, QBResponsePtr& response);
    void Shutdown();

    CQBLog* m_pLog = nullptr;
    CQBSettings* m_pSettings = nullptr;
    CLedgerlyDoc* m_pDoc = nullptr;
    std::shared_ptr<qbsdk::MsgSetRequest> m_pRequest;
    std::shared_ptr<qbsdk::QBSessionManager> m_pSessionManager;
    CString m_strMessageSetID;
    CObArray m_RequestRecords;
    int m_nStepId = 0;
    // Request records that the last processed reply left without a settled state.
    int m_nUnresolvedRecords = 0;
    CString m_strCompanyFile;
    // Set on the worker thread while connecting; Disconnect reads them from another thread.
    std::mutex m_hostLock;
    std::shared_ptr<IRPHostIU> m_pHostIU;
    std::shared_ptr<IRPHostLU> m_pHostLU;
    CString m_strTicket;
    BOOL m_bInitialized = FALSE;
    BOOL m_bConnectionOpen = FALSE;
    IQBProgressTarget* m_pProgress = nullptr;
    // The company-file query has hints of its own.
    bool m_bCompanyFileQuery = false;
};

template <typename Body>
int CQuillmarkQB::RunReported(Body&& body)
{
    try {
        body();
        return 0;
    } catch (const _com_error& error) {
        CQBException e(m_nStepId, error.Error(), error);
        ReportQBError(e, TRUE);
        return error.Error() != 0 ? error.Error() : 1;
    } catch (CQBException& e) {
        ReportQBError(e, TRUE);
        if (e.m_hr == QB_PROGRAM_FAILURE && e.m_nStepId != 0)
            return e.m_nStepId;
        return e.m_hr != 0 ? e.m_hr : 1;
    } catch (const CException&) {
        // Another framework exception: a failure of the program in the current step.
        const int step = m_nStepId;
        ReportOtherError(TRUE);
        return step != 0 ? step : 1;
    } catch (...) {
        ReportOtherError(TRUE);
        return 1;
    }
}
