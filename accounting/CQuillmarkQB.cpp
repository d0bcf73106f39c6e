/*
 * Connects to the accounting program, opens a session on a company file and sends message sets in
 * it. An operation fills the shared request and passes it to Send, which stamps the ids, logs the
 * XML, hands it to whichever server reference is set and parses the reply. Connect has to succeed
 * before OpenSession, and a ticket has to exist before a message set is sent; CloseSession undoes
 * both halves of OpenSession. The current step id is shared state: it is set before a risky call
 * and reset to 0 after success, so RunReported can name the step that failed.
 */
#include "accounting/CQuillmarkQB.h"

#include "accounting/QBErrorText.h"
#include "accounting/QBMessageSetID.h"
#include "platform/base/ComputerName.h"
#include "records/CQBSettings.h"
#include "records/CTimeRec.h"
#include "resources/ids/document.h"
#include "resources/ids/accounting.h"

namespace {

constexpr int kFileModeMultiUser = 2;
constexpr DWORD kContextRemote = CLSCTX_REMOTE_SERVER;
constexpr DWORD kContextAny = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

// This computer's name as the activation compares it, in upper case.
CString ThisComputerName()
{
    CString name = qm::ComputerName();
    name.MakeUpper();
    return name;
}

// The one failure of a call after which the request is known never to have reached the server:
// the server could not be reached at all. A connection that broke or closed during the call, a
// time-out or a refused answer may all follow a request that was processed.
bool RequestNeverLeft(HRESULT hr) { return hr == HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE); }

} // namespace

// No failure of connecting leaves the constructor: RunReported reports it and m_bInitialized stays
// FALSE. The operations test that flag first and answer 1, so a caller can also ask IsInitialized
// before starting one.
CQuillmarkQB::CQuillmarkQB(const CString& strCompanyFile, CLedgerlyDoc* pDoc, CQBSettings* pSettings,
                           IQBProgressTarget* pProgress)
    : m_pSettings(pSettings), m_pDoc(pDoc), m_strCompanyFile(strCompanyFile), m_pProgress(pProgress)
{
    // The log comes first because a failure of Connect is written to it by ReportQBError.
    m_pLog = new CQBLog(pDoc);
    SetProgressStep(QBSTEP_INITIALIZING);
    RunReported([&] {
        if (HRESULT hr = Connect(); hr != S_OK)
            ThrowQBError(qm::ids::kNotInitialized, hr);
        m_nStepId = 0;
        m_bInitialized = TRUE;
    });
}

CQuillmarkQB::~CQuillmarkQB()
{
    Shutdown();
    delete m_pLog;
    m_pLog = nullptr;
}

void CQuillmarkQB::SetProgressStep(int nStep)
{
    if (m_pProgress)
        m_pProgress->SetStep(nStep);
}

// The stop travels as a CQBException whose step is kStoppedByUser, so RunReported answers with
// that id. ProcessExportResponse recognises the same id and passes it on instead of treating it as
// the failure of one item.
void CQuillmarkQB::AbortTest()
{
    if (m_pProgress && m_pProgress->IsAbortRequested())
        ThrowQBError(qm::ids::kStoppedByUser, QB_PROGRAM_FAILURE);
}

IRPHost& CQuillmarkQB::RequiredHost()
{
    if (m_pHostIU)
        return *m_pHostIU;
    if (!m_pHostLU)
        ThrowQBError(qm::ids::kNoRequestProcessor, QB_PROGRAM_FAILURE);
    return *m_pHostLU;
}

// The step is stored in the object as well as in the exception, and stays there after the throw
// until another step replaces it.
void CQuillmarkQB::ThrowQBError(int nStepId, HRESULT hr)
{
    m_nStepId = nStepId;
    throw CQBException(nStepId, hr);
}

// The log line is written even when bShow is FALSE; only the line for the progress dialog depends
// on it. A message that cannot be fetched becomes empty text, and the report still goes out.
void CQuillmarkQB::ReportQBError(CQBException& e, BOOL bShow)
{
    char buffer[1024];
    if (!e.GetErrorMessage(buffer, sizeof buffer))
        buffer[0] = '\0';
    const CString description = e.GetDescription();
    if (m_pLog)
        m_pLog->WriteLogLine(buffer, TRUE);
    if (!bShow || !m_pProgress)
        return;
    m_pProgress->SendErrorLine(0, ComposeQBReportText(buffer, e.m_nStepId, e.m_hr, description, m_bCompanyFileQuery));
}

// Reads the step left by the failing call, so nothing may change m_nStepId between the failure and
// this call.
void CQuillmarkQB::ReportOtherError(BOOL bShow)
{
    CQBException e(m_nStepId, QB_PROGRAM_FAILURE);
    ReportQBError(e, bShow);
}

// Answers S_OK or throws. What an earlier call already created is kept: the session manager and
// the first server are reused, and an existing request is only emptied.
HRESULT CQuillmarkQB::Connect()
{
    SetProgressStep(QBSTEP_INITIALIZING);
    if (!m_pDoc)
        ThrowQBError(qm::ids::kDocumentMissing, QB_PROGRAM_FAILURE);
    if (!m_pSettings)
        ThrowQBError(qm::ids::kSettingsMissing, QB_PROGRAM_FAILURE);
    if (!m_pProgress)
        ThrowQBError(qm::ids::kProgressMissing, QB_PROGRAM_FAILURE);

    if (!m_pSessionManager) {
        m_nStepId = qm::ids::kCreateSessionManagerStep;
        HRESULT hr = qbsdk::CreateQBSessionManager(&m_pSessionManager);
        if (FAILED(hr) || !m_pSessionManager)
            ThrowQBError(qm::ids::kCreateSessionManagerStep, FAILED(hr) ? hr : E_POINTER);
    }
    if (m_pRequest) {
        m_nStepId = qm::ids::kClearRequestsStep;
        m_pRequest->ClearRequests();
    } else {
        m_nStepId = qm::ids::kCreateMessageSetStep;
        m_pRequest = m_pSessionManager->CreateMsgSetRequest(1, 0);
        if (!m_pRequest)
            ThrowQBError(qm::ids::kCreateMessageSetStep, E_POINTER);
    }

    CString serverName = m_pSettings->GetQBComputerName();
    serverName.MakeUpper();
    // An unset name counts as this computer. On a computer called DESK1, the setting "desk1"
    // becomes "DESK1" and allows every activation context, while "SRV2" allows only the remote
    // one. Both sides must be in upper case for this comparison.
    const CString compared = serverName.IsEmpty() ? ThisComputerName() : serverName;
    const DWORD context = compared == ThisComputerName() ? kContextAny : kContextRemote;

    if (!m_pHostIU) {
        m_nStepId = kStepCreateIU;
        std::shared_ptr<IRPHostIU> hostIU;
        HRESULT hr = CreateLedgerHostIU(serverName, context, &hostIU);
        if (hr == CO_E_RUNAS_LOGON_FAILURE && !hostIU) {
            // Only this failure of the first server lets the second one serve.
            m_nStepId = kStepCreateLU;
            std::shared_ptr<IRPHostLU> hostLU;
            HRESULT hrLU = CreateLedgerHostLU(serverName, context, &hostLU);
            if (FAILED(hrLU) || !hostLU)
                ThrowQBError(kStepCreateLU, FAILED(hrLU) ? hrLU : E_POINTER);
            // The lock covers only the assignment, not the slow creation above, so Disconnect on
            // another thread does not wait for an activation.
            std::lock_guard<std::mutex> hold(m_hostLock);
            m_pHostLU = std::move(hostLU);
        } else if (FAILED(hr) || !hostIU) {
            ThrowQBError(kStepCreateIU, FAILED(hr) ? hr : E_POINTER);
        } else {
            std::lock_guard<std::mutex> hold(m_hostLock);
            m_pHostIU = std::move(hostIU);
        }
    }
    m_nStepId = 0;
    return S_OK;
}

// Calls of the worker do not hold this lock while they run, which is what lets a disconnect reach
// a call in progress. The ticket and the open flag are left alone, since they belong to the
// worker, whose CloseSession clears them.
void CQuillmarkQB::Disconnect()
{
    std::lock_guard<std::mutex> hold(m_hostLock);
    if (m_pHostIU)
        m_pHostIU->Disconnect();
    if (m_pHostLU)
        m_pHostLU->Disconnect();
}

HRESULT CQuillmarkQB::OpenSession()
{
    SetProgressStep(QBSTEP_CONNECTING);
    HRESULT hr = S_OK;
    if (m_pHostIU) {
        m_nStepId = qm::ids::kOpenConnectionIUStep;
        hr = m_pHostIU->OpenConnection("", "Quillmark");
    } else if (m_pHostLU) {
        m_nStepId = qm::ids::kOpenConnectionLUStep;
        hr = m_pHostLU->OpenConnection("", "Quillmark");
    } else {
        ThrowQBError(qm::ids::kNoRequestProcessor, QB_PROGRAM_FAILURE);
    }
    m_nStepId = 0;
    // Set before BeginSession: if that throws, there is no ticket but there is a connection, and
    // CloseSession then closes just the connection.
    m_bConnectionOpen = TRUE;

    if (m_pHostIU) {
        m_nStepId = qm::ids::kBeginSessionIUStep;
        m_strTicket = m_pHostIU->BeginSession(m_strCompanyFile, kFileModeMultiUser);
    } else if (m_pHostLU) {
        m_nStepId = qm::ids::kBeginSessionLUStep;
        m_strTicket = m_pHostLU->BeginSession(m_strCompanyFile, kFileModeMultiUser);
    } else {
        ThrowQBError(qm::ids::kNoRequestProcessor, QB_PROGRAM_FAILURE);
    }
    m_nStepId = 0;
    return hr;
}

HRESULT CQuillmarkQB::CloseSession()
{
    // Closing ignores every failure, so that a broken connection still lets the session end.
    HRESULT hrEnd = S_OK;
    // The session ends before its connection closes. Each state is cleared only after its call
    // succeeded, so a failed half is tried again by the next CloseSession, at the latest from the
    // destructor, and a completed one is skipped.
    if (!m_strTicket.IsEmpty()) {
        SetProgressStep(QBSTEP_DISCONNECTING);
        try {
            m_nStepId = qm::ids::kEndSessionStep;
            hrEnd = RequiredHost().EndSession(m_strTicket);
            m_nStepId = 0;
            m_strTicket.Empty();
        } catch (const _com_error& e) {
            hrEnd = e.Error();
            // Drops the error object COM keeps for this thread, so that a later failure does not
            // pick up the description of this ignored one.
            qm::SetThreadErrorInfo(nullptr);
        } catch (...) {
        }
    }
    if (m_bConnectionOpen) {
        SetProgressStep(QBSTEP_DISCONNECTING);
        try {
            m_nStepId = qm::ids::kCloseConnectionStep;
            RequiredHost().CloseConnection();
            m_nStepId = 0;
            m_bConnectionOpen = FALSE;
        } catch (const _com_error&) {
            qm::SetThreadErrorInfo(nullptr);
        } catch (...) {
        }
    }
    return hrEnd;
}

int CQuillmarkQB::SendExportRequest(QBResponsePtr& response) { return Send(SendKind::Export, response); }

int CQuillmarkQB::SendListQueryRequest(QBResponsePtr& response) { return Send(SendKind::ListQuery, response); }

int CQuillmarkQB::SendStatusRequest(QBResponsePtr& response) { return Send(SendKind::Status, response); }

// The caller must have filled or cleared m_pRequest and opened the session. An export gets a new
// id, a status check reuses the id already in m_strMessageSetID, and a list query leaves both id
// attributes untouched.
int CQuillmarkQB::Send(SendKind kind, QBResponsePtr& response)
{
    if (!m_pRequest)
        throw _com_error(E_POINTER);
    m_nStepId = qm::ids::kAttributesInitStep;
    // With roeContinue one refused addition does not stop those after it, so the reply carries a
    // status for each item.
    m_pRequest->Attributes.OnError.SetValue(qbsdk::roeContinue);
    m_nStepId = 0;

    if (kind == SendKind::Export) {
        MakeMessageSetID(m_strMessageSetID);
        m_nStepId = qm::ids::kPutNewMessageSetIdStep;
        m_pRequest->Attributes.NewMessageSetID.SetValue(m_strMessageSetID);
        m_nStepId = 0;
    } else if (kind == SendKind::Status) {
        m_nStepId = qm::ids::kPutNewMessageSetIdStep;
        m_pRequest->Attributes.NewMessageSetID.SetValue(m_strMessageSetID);
        m_nStepId = qm::ids::kPutOldMessageSetIdStep;
        m_pRequest->Attributes.OldMessageSetID.SetValue(m_strMessageSetID);
        m_nStepId = 0;
    }

    const CString requestXml = m_pRequest->ToXMLString();
    m_pLog->WriteLogXmlRequest(requestXml);
    // The last chance to stop before any record is marked "In Progress".
    AbortTest();

    CString replyXml;
    if (kind == SendKind::Export) {
        bool handedToServer = false;
        try {
            // One change of the document: an auto-save never stores the marks without the id
            // that settles them, or the id without the marks.
            auto markAndStore = [&] {
                MarkExportStatus(qm::ids::kInProgress);
                m_pSettings->SetPendingExportID(m_strMessageSetID, m_pDoc);
            };
            if (m_pProgress)
                m_pProgress->RunOnDocumentThread(markAndStore);
            else
                markAndStore();
            m_nStepId = qm::ids::kProcessRequestStep;
            IRPHost& host = RequiredHost();
            // Raised only after RequiredHost has answered, so a missing server reference still
            // counts as not sent and the marks are undone.
            handedToServer = true;
            replyXml = host.ProcessRequest(m_strTicket, requestXml);
        } catch (const _com_error& e) {
            // A request that may have reached the server stays pending with its records
            // "In Progress": the next export asks for its stored reply instead of sending the
            // records a second time.
            if (!handedToServer || RequestNeverLeft(e.Error()))
                UndoExportMarks();
            throw;
        } catch (...) {
            // Without an HRESULT there is no proof that the request stayed here, so once it was
            // handed over the marks remain.
            if (!handedToServer)
                UndoExportMarks();
            throw;
        }
    } else {
        m_nStepId = qm::ids::kProcessRequestStep;
        replyXml = RequiredHost().ProcessRequest(m_strTicket, requestXml);
    }

    m_nStepId = 0;
    // A stop from here on leaves the marks and the pending id in place, and a later status check
    // can still settle the records.
    AbortTest();
    m_pLog->WriteLogXmlResponse(replyXml);
    AbortTest();

    m_nStepId = qm::ids::kParseResponseStep;
    response = m_pSessionManager->ToMsgSetResponse(replyXml, 1, 0);
    m_nStepId = 0;
    return 0;
}

void CQuillmarkQB::UndoExportMarks()
{
    // Undoing the marks must not hide the failure that made it necessary; marks and pending id go
    // back together, as they were set.
    auto undo = [&] {
        // The inner handler lets the pending export be cleared even when the marks could not be
        // set back.
        try {
            MarkExportStatus(qm::ids::kNotExported);
        } catch (...) {
        }
        m_pSettings->ClearPendingExport(m_pDoc);
    };
    try {
        if (m_pProgress)
            m_pProgress->RunOnDocumentThread(undo);
        else
            undo();
    } catch (...) {
    }
}

// Needs the session still open and m_strMessageSetID still naming the settled export. The reply is
// logged but not parsed.
void CQuillmarkQB::ClearStoredResponse()
{
    if (!m_pRequest)
        throw _com_error(E_POINTER);
    m_nStepId = qm::ids::kClearRequestsStep;
    m_pRequest->ClearRequests();
    m_nStepId = qm::ids::kAttributesInitStep;
    m_pRequest->Attributes.OnError.SetValue(qbsdk::roeContinue);
    m_nStepId = qm::ids::kPutNewMessageSetIdStep;
    m_pRequest->Attributes.NewMessageSetID.SetValue("");
    m_nStepId = qm::ids::kPutOldMessageSetIdStep;
    m_pRequest->Attributes.OldMessageSetID.SetValue(m_strMessageSetID);
    m_nStepId = 0;
    const CString requestXml = m_pRequest->ToXMLString();
    m_pLog->WriteLogXmlRequest(requestXml);
    m_nStepId = qm::ids::kProcessRequestStep;
    const CString replyXml = RequiredHost().ProcessRequest(m_strTicket, requestXml);
    m_nStepId = 0;
    m_pLog->WriteLogXmlResponse(replyXml);
}

int CQuillmarkQB::MakeMessageSetID(CString& strID)
{
    strID = qm::MakeMessageSetID();
    return 0;
}

int CQuillmarkQB::GetCompanyFileName()
{
    if (!m_bInitialized)
        return 1;
    // Switches ReportQBError to the hints of this query, so it must be on while RunReported runs
    // and off again afterwards.
    m_bCompanyFileQuery = true;
    int result = RunReported([&] {
        OpenSession();
        SetProgressStep(QBSTEP_BUILDING_REQUEST);
        SetProgressStep(QBSTEP_SENDING_REQUEST);
        m_nStepId = qm::ids::kGetCompanyFileStep;
        const CString name = RequiredHost().GetCompanyFileName(m_strTicket);
        SetProgressStep(QBSTEP_PROCESSING_RESPONSE);
        m_nStepId = 0;
        m_pSettings->SetCompanyFile(name);
    });
    m_bCompanyFileQuery = false;
    // The session may still be open here; Shutdown closes it when the object is destroyed.
    if (result != 0)
        return result; // a failed query never answers success
    result = CloseSession();
    SetProgressStep(QBSTEP_DONE);
    return result;
}

CTimeRec* CQuillmarkQB::GetRequestRecord(int nIndex) const
{
    // Null also comes back for an empty slot inside the range, which a status check can store, so
    // callers that process replies test for it.
    if (nIndex < 0 || nIndex >= m_RequestRecords.GetSize())
        return nullptr;
    return static_cast<CTimeRec*>(m_RequestRecords.GetAt(nIndex));
}

void CQuillmarkQB::AddRequestRecord(CTimeRec* pRecord) { m_RequestRecords.Add(pRecord); }

void CQuillmarkQB::Shutdown()
{
    CloseSession();
    try {
        // The request is null when connecting failed early. The throw lands in the handler below,
        // and the record list is emptied either way.
        if (!m_pRequest)
            throw _com_error(E_POINTER);
        m_pRequest->ClearRequests();
    } catch (...) {
    }
    m_RequestRecords.RemoveAll();
}
