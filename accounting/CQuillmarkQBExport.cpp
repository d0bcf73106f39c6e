// Operations 1 and 3: time records become time-tracking transactions, and a pending export is
// settled from the reply the accounting program stored for it.
//
// Both run on the worker thread; every read and change of records, job lists, the grid and the
// document goes to the document's thread. An export never loses or duplicates a record: a record
// goes back to "Not Exported" only when its request never left or its reply item refused it, and
// a record the reply leaves unanswered stays "In Progress" with the export pending.
#include <cstdarg>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "accounting/CQuillmarkQB.h"
#include "accounting/QBLogTexts.h"
#include "platform/base/StringResource.h"
#include "platform/qbsdk/OleDate.h"
#include "platform/qbsdk/QbXmlText.h"
#include "records/CLedgerlyDoc.h"
#include "records/CQBSettings.h"
#include "records/CTimeRec.h"
#include "resources/ids/document.h"
#include "resources/ids/accounting.h"

namespace {

// 1440 minutes. A record of exactly 24 hours passes, one of 1441 minutes is refused.
constexpr int kMaxMinutes = 24 * 60;
// Counted in bytes, not characters, so text with multi-byte characters reaches the limit sooner.
constexpr size_t kMaxNotesBytes = 4095;

// The notes as they can travel: what XML cannot carry dropped, cut on a character boundary.
CString NotesToSend(const CString& notes)
{
    // Cleaning comes before measuring because it can change the length. If 4096 bytes remain and
    // the last character fills offsets 4094 and 4095, a cut at 4095 would split it, so the text is
    // cut to 4094 bytes.
    std::string text = qbsdk::SanitizeXmlText(notes.str());
    if (text.size() > kMaxNotesBytes)
        text.resize(qm::CharBoundaryAtOrBefore(text, kMaxNotesBytes));
    return CString(text.c_str());
}

// The attribute makes the compiler check the arguments against the format, which is why callers
// pass GetString() and not a CString.
CString Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
CString Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    CString text;
    text.FormatV(format, args);
    va_end(args);
    return text;
}

} // namespace

// Callers here capture locals by reference and use the results on the next line, so the change
// must have finished when this returns. ExportTimeRecords also relies on exceptions of the change
// arriving in the calling thread.
void CQuillmarkQB::OnDocumentThread(const std::function<void()>& change)
{
    if (m_pProgress)
        m_pProgress->RunOnDocumentThread(change);
    else
        change();
}

qbsdk::DATE CQuillmarkQB::StartToTxnDate(const CTime& start)
{
    std::tm local{};
    if (!start.GetLocalTm(local))
        ThrowQBError(qm::ids::kBadStartDate, QB_PROGRAM_FAILURE);
    const int year = local.tm_year + 1900;
    // The range an OLE date can express.
    if (year < 100 || year > 9999)
        ThrowQBError(qm::ids::kBadStartDate, QB_PROGRAM_FAILURE);
    const qbsdk::DATE day = qbsdk::CivilToOleDate(year, local.tm_mon + 1, local.tm_mday);
    // The whole part is the day and the fraction is the time of day. A start on 1 January 2024 at
    // 18:00 gives 45292 + 64800 / 86400 = 45292.75.
    return day + (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec) / 86400.0;
}

// Reads the document, so it has to run on the document's thread; ExportTimeRecords sees to that.
// The addition is appended to the request before its fields are filled, so a failure leaves an
// incomplete one there and the caller must give up the whole request.
void CQuillmarkQB::BuildTimeTrackingAdd(CTimeRec* pRecord)
{
    if (!pRecord)
        ThrowQBError(qm::ids::kRecordNull, QB_PROGRAM_FAILURE);
    // The line grows just ahead of each check or put, so after a failure the log ends near the
    // value that caused it.
    CString line = qm::qblog::kConstructingLine + pRecord->GetID();
    try {
        m_nStepId = qm::ids::kCreateTimeAdd;
        qbsdk::TimeTrackingAdd* add = m_pRequest ? m_pRequest->AppendTimeTrackingAddRq() : nullptr;
        if (!add)
            throw _com_error(E_POINTER);
        m_nStepId = 0;
        const CLedgerlyDoc& doc = *m_pDoc;
        const auto& index = pRecord->m_jobIndex;
        // The list ID of the record's entry in one job list; no entry is that step's failure.
        const auto listID = [&](int list, UINT noEntry) {
            CString id;
            // A missing entry throws, while an entry with a blank list ID returns empty text. Each
            // caller below decides whether blank is allowed.
            if (!doc.GetJobListID(list, index[list], id))
                ThrowQBError(noEntry, QB_PROGRAM_FAILURE);
            return id;
        };
        // One value put into the request under its own step, which a failure reports.
        const auto put = [&](UINT step, const auto& setValue) {
            m_nStepId = step;
            setValue();
            m_nStepId = 0;
        };

        line += ", Start Date = " + CTimeMoneyText::FormatDate(pRecord->GetStart(), FALSE);
        const qbsdk::DATE date = StartToTxnDate(pRecord->GetStart());
        put(qm::ids::kPutTxnDate, [&] { add->TxnDate.SetValue(date); });

        // Whole minutes, cut toward zero; the log shows exactly what is sent.
        const std::int64_t minutes = pRecord->GetElapsed().GetTotalSeconds() / 60;
        line += ", Elapsed Time = " + doc.FormatElapsed(CTimeSpan(minutes * 60), FALSE, TRUE, TRUE);
        // The range is tested on whole minutes. 3719 seconds become 61 minutes and are sent as 1
        // hour and 1 minute; -30 seconds become 0 and pass.
        if (minutes < 0 || minutes > kMaxMinutes)
            ThrowQBError(qm::ids::kBadDuration, QB_PROGRAM_FAILURE);
        put(qm::ids::kPutDuration, [&] {
            add->Duration.SetValue(static_cast<WORD>(minutes / 60), static_cast<WORD>(minutes % 60), 0, FALSE);
        });

        const CString employee = listID(JOB_EMPLOYEE, qm::ids::kNoEmployeeEntry);
        // The employee is required for every record, unlike the customer and item, which are
        // required only for billable time.
        if (employee.IsEmpty())
            ThrowQBError(qm::ids::kEmployeeIdBlank, QB_PROGRAM_FAILURE);
        line += ", Employee = " + employee;
        put(qm::ids::kPutEntity, [&] { add->EntityRef.ListID.SetValue(employee); });

        CString billableName;
        if (!doc.GetJobName(JOB_BILLABLE, index[JOB_BILLABLE], billableName))
            ThrowQBError(qm::ids::kNoBillableEntry, QB_PROGRAM_FAILURE);
        // Billable is decided by the entry's name: it must equal the resource text exactly, and
        // any other name means not billable.
        const bool billable = billableName == qm::LoadStringResource(qm::ids::kBillable);
        line += CString(", Billable = ") + (billable ? "true" : "false");
        put(qm::ids::kPutBillable, [&] { add->IsBillable.SetValue(billable); });

        const CString customer = listID(JOB_CUSTOMER, qm::ids::kNoCustomerEntry);
        // A blank customer on time that is not billable is left out of the request instead of
        // being sent as an empty reference. The item below follows the same rule.
        if (customer.IsEmpty() && billable)
            ThrowQBError(qm::ids::kCustomerIdBlank, QB_PROGRAM_FAILURE);
        if (!customer.IsEmpty()) {
            line += ", Customer = " + customer;
            put(qm::ids::kPutCustomer, [&] { add->CustomerRef.ListID.SetValue(customer); });
        }

        const CString item = listID(JOB_ITEM, qm::ids::kNoItemEntry);
        if (item.IsEmpty() && billable)
            ThrowQBError(qm::ids::kItemIdBlank, QB_PROGRAM_FAILURE);
        if (!item.IsEmpty()) {
            line += ", Item = " + item;
            put(qm::ids::kPutItem, [&] { add->ItemServiceRef.ListID.SetValue(item); });
        }

        const CString itemClass = listID(JOB_CLASS, qm::ids::kNoClassEntry);
        // Class, notes and wage may be blank whether or not the time is billable, and are then
        // left out.
        if (!itemClass.IsEmpty()) {
            line += ", Class = " + itemClass;
            put(qm::ids::kPutClass, [&] { add->ClassRef.ListID.SetValue(itemClass); });
        }

        const CString notes = NotesToSend(pRecord->GetNotes());
        if (!notes.IsEmpty()) {
            line += ", Notes = " + notes;
            put(qm::ids::kPutNotes, [&] { add->Notes.SetValue(notes); });
        }

        const CString wage = listID(JOB_WAGE, qm::ids::kNoWageEntry);
        if (!wage.IsEmpty()) {
            line += ", Wage = " + wage;
            // A wage is accepted only when the record's employee entry is of the employee type.
            if (!doc.IsEmployeeTypeEntry(index[JOB_EMPLOYEE]))
                ThrowQBError(qm::ids::kWageNeedsEmployee, QB_PROGRAM_FAILURE);
            put(qm::ids::kPutWage, [&] { add->PayrollItemWageRef.ListID.SetValue(wage); });
        }
    } catch (...) {
        // The partial line is logged before the failure travels on, because it shows how far the
        // record got.
        m_pLog->WriteLogLine(line, TRUE);
        throw;
    }
    m_pLog->WriteLogLine(line, TRUE);
}

// Works on m_RequestRecords, so the caller must have filled that list first. It also has to run
// before the IDs are stored as pending, or the stored ones would be out of date.
void CQuillmarkQB::RenewDuplicateIDs()
{
    OnDocumentThread([&] {
        // The first record of the document with an ID keeps it.
        std::map<CString, const CTimeRec*> owner;
        for (POSITION pos = m_pDoc->GetFirstRecordPosition(); pos;) {
            const auto* record = static_cast<const CTimeRec*>(m_pDoc->GetRecords().GetNext(pos));
            // emplace does not replace an existing key, which is what lets the first record win.
            if (record)
                owner.emplace(record->GetID(), record);
        }
        // Holds every ID in the document, not only those of the request, so a fresh ID cannot
        // collide with a record that is not being exported.
        std::set<CString> taken;
        for (const auto& [id, record] : owner)
            taken.insert(id);
        for (int i = 0; i < m_RequestRecords.GetSize(); ++i) {
            auto* record = static_cast<CTimeRec*>(m_RequestRecords.GetAt(i));
            if (!record)
                continue;
            const CString id = record->GetID();
            const auto found = owner.find(id);
            // If records A and B both carry the ID "X" and A comes first in the document, A is
            // skipped here and B gets a fresh ID. A record with an empty ID gets one too.
            if (!id.IsEmpty() && found != owner.end() && found->second == record)
                continue;
            CString fresh;
            do
                fresh = CTimeRec::CreateGuidString();
            while (!fresh.IsEmpty() && taken.count(fresh));
            if (fresh.IsEmpty())
                continue;
            if (record->SetID(fresh) != 0)
                continue;
            // Both collections are updated so that the following records are checked against the
            // new ID too.
            taken.insert(fresh);
            owner[fresh] = record;
            m_pDoc->SetModifiedFlag(TRUE);
            m_pDoc->RefreshRecordRow(record);
        }
    });
}

// Goes through the records twice: first to check them and renew duplicate IDs, then to build the
// additions. Nothing is sent unless every record could be built. Failures inside the body are
// reported by RunReported and become the answer.
int CQuillmarkQB::ExportTimeRecords(CObArray* pRecords)
{
    if (m_pLog)
        m_pLog->WriteLogLine(qm::qblog::kStartExport, TRUE);
    if (!m_bInitialized)
        return 1;
    return RunReported([&] {
        AbortTest();
        SetProgressStep(QBSTEP_BUILDING_REQUEST);
        m_nStepId = qm::ids::kClearRequestsStep;
        m_pRequest->ClearRequests();
        m_nStepId = 0;
        ClearRequestRecords();

        const int count = pRecords ? pRecords->GetSize() : 0;
        std::vector<CTimeRec*> records;
        for (int i = 0; i < count; ++i) {
            AbortTest();
            auto* record = static_cast<CTimeRec*>(pRecords->GetAt(i));
            if (!record)
                ThrowQBError(qm::ids::kRecordNull, QB_PROGRAM_FAILURE);
            // Fills the list only for RenewDuplicateIDs. It is emptied again and refilled below as
            // each addition succeeds, so that a record's index equals the index of its addition
            // and of its reply item.
            AddRequestRecord(record);
        }
        RenewDuplicateIDs();
        ClearRequestRecords();

        for (int i = 0; i < count; ++i) {
            AbortTest();
            auto* record = static_cast<CTimeRec*>(pRecords->GetAt(i));
            try {
                // One record that cannot be built ends the export. The handler selects that record
                // in the view and names it in the dialog, then rethrows to RunReported.
                OnDocumentThread([&] { BuildTimeTrackingAdd(record); });
            } catch (...) {
                CString id;
                OnDocumentThread([&] {
                    id = record->GetID();
                    if (ILedgerlyView* view = m_pDoc->GetLedgerlyView())
                        view->SelectRecordByID(record, TRUE);
                });
                if (m_pProgress)
                    m_pProgress->SendErrorLine(0, qm::LoadStringResource(qm::ids::kBuildFailed) + id);
                throw;
            }
            AddRequestRecord(record);
        }
        // Reached with no records when the array is null or empty.
        if (GetRequestRecordCount() == 0)
            ThrowQBError(qm::ids::kNothingToExport, QB_PROGRAM_FAILURE);

        // The records of the request are pending from here; the id joins them when it is sent.
        std::vector<CString> ids;
        OnDocumentThread([&] {
            for (int i = 0; i < GetRequestRecordCount(); ++i)
                ids.push_back(GetRequestRecord(i)->GetID());
            m_pSettings->SetPendingExport(CString(), ids);
        });

        // Opened only now, so a record that cannot be built costs no session.
        OpenSession();
        AbortTest();
        SetProgressStep(QBSTEP_SENDING_REQUEST);
        QBResponsePtr response;
        SendExportRequest(response);

        AbortTest();
        SetProgressStep(QBSTEP_PROCESSING_RESPONSE);
        ProcessExportResponse(response);
        // Runs only when ProcessExportResponse returned. If that threw, the pending export and the
        // stored reply are both kept.
        FinishSettledExport();
    });
}

// Sends no additions: the request is emptied and carries only the old id, and the stored reply
// goes through the same processing as that of a fresh export. The records must be in the order in
// which they were exported.
int CQuillmarkQB::CheckExportStatus(CObArray* pRecords, const CString& strOldID)
{
    if (m_pLog)
        m_pLog->WriteLogLine(qm::qblog::kStartCheckStatus, TRUE);
    if (!m_bInitialized)
        return 1;
    return RunReported([&] {
        if (strOldID.IsEmpty())
            ThrowQBError(qm::ids::kMessageIdEmpty, QB_PROGRAM_FAILURE);
        OpenSession();
        AbortTest();
        SetProgressStep(QBSTEP_BUILDING_REQUEST);
        m_nStepId = qm::ids::kClearRequestsStep;
        m_pRequest->ClearRequests();
        m_nStepId = 0;
        ClearRequestRecords();
        const int count = pRecords ? pRecords->GetSize() : 0;
        for (int i = 0; i < count; ++i) {
            // Null slots too: each record keeps the position of its reply item.
            AddRequestRecord(static_cast<CTimeRec*>(pRecords->GetAt(i)));
            AbortTest();
        }

        AbortTest();
        SetProgressStep(QBSTEP_SENDING_REQUEST);
        // Must be set before sending: Send puts this id into the request, ProcessExportResponse
        // compares the reply with it, and ClearStoredResponse names the reply to drop by it.
        m_strMessageSetID = strOldID;
        QBResponsePtr response;
        SendStatusRequest(response);

        AbortTest();
        SetProgressStep(QBSTEP_PROCESSING_RESPONSE);
        ProcessExportResponse(response);
        FinishSettledExport();
    });
}

// Expects m_nUnresolvedRecords from the ProcessExportResponse call just before, and a session that
// is still open.
void CQuillmarkQB::FinishSettledExport()
{
    if (m_nUnresolvedRecords > 0) {
        // Unanswered records stay "In Progress" and pending; the stored reply stays with them.
        m_nStepId = 0;
        ThrowQBError(qm::ids::kRecordsUnanswered, QB_PROGRAM_FAILURE);
    }
    // The pending export goes before the stored reply. In the other order, a failure in between
    // would leave an export pending whose reply no longer exists.
    OnDocumentThread([&] { m_pSettings->ClearPendingExport(m_pDoc); });
    ClearStoredResponse();
    CloseSession();
    m_nStepId = qm::ids::kClearRequestsStep;
    m_pRequest->ClearRequests();
    m_nStepId = 0;
    ClearRequestRecords();
    SetProgressStep(QBSTEP_DONE);
}

CQuillmarkQB::ItemStatus CQuillmarkQB::ReadItemStatus(const qbsdk::QBResponseList* list, int index)
{
    ItemStatus status;
    m_nStepId = qm::ids::kGetResponseItem;
    status.item = list->GetAt(index);
    m_nStepId = qm::ids::kGetStatusCode;
    status.code = status.item->StatusCode.GetValue();
    m_nStepId = qm::ids::kGetStatusMessage;
    // The message is optional and becomes empty text; the code and the severity are read without
    // such a test.
    status.message = status.item->StatusMessage.IsSet() ? status.item->StatusMessage.GetValue() : CString();
    m_nStepId = qm::ids::kGetStatusSeverity;
    status.severity = status.item->StatusSeverity.GetValue();
    m_nStepId = 0;
    return status;
}

// The caller keeps one flag for the whole reply, so the notice appears once however many items
// fail.
void CQuillmarkQB::NoteFirstItemFailure(bool& bFirstFailure, bool bClearSelection)
{
    if (!bFirstFailure)
        return;
    bFirstFailure = false;
    if (bClearSelection)
        OnDocumentThread([&] {
            if (ILedgerlyView* view = m_pDoc->GetLedgerlyView())
                view->SelectNone();
        });
    if (m_pProgress)
        m_pProgress->SendErrorLine(qm::ids::kItemsFailed, CString());
}

// The record must not be null. With -1 its Exported entry stays as it is, and the document is not
// marked as modified.
void CQuillmarkQB::SelectFailedRecord(CTimeRec* pRecord, int nExportedIndex)
{
    OnDocumentThread([&] {
        if (ILedgerlyView* view = m_pDoc->GetLedgerlyView())
            view->SelectRecordByID(pRecord, FALSE);
        if (nExportedIndex >= 0) {
            pRecord->SetExportedIndex(nExportedIndex);
            m_pDoc->SetModifiedFlag(TRUE);
        }
        m_pDoc->RefreshRecordRow(pRecord);
    });
}

// Matches reply items to request records by position and settles each one on its own. A failure of
// the reply as a whole throws before any record is changed; a failure of one item is reported and
// the loop goes on. What remains in m_nUnresolvedRecords tells FinishSettledExport whether the
// export is complete.
void CQuillmarkQB::ProcessExportResponse(const QBResponsePtr& response)
{
    m_pLog->WriteLogLine(qm::qblog::kStartExportResponse, TRUE);
    // Until its reply item settles it, every record of the request is unresolved.
    m_nUnresolvedRecords = 0;
    // Counted before the reply is looked at. Null slots of a status check have no record to settle
    // and are left out.
    for (int i = 0; i < GetRequestRecordCount(); ++i)
        if (GetRequestRecord(i))
            ++m_nUnresolvedRecords;
    if (!response)
        throw _com_error(E_POINTER);

    m_nStepId = qm::ids::kGetAttributes;
    if (const qbsdk::MsgSetResponseAttributes* attributes = response->Attributes()) {
        m_nStepId = qm::ids::kGetStatusCodeText;
        CString codeText;
        // A status code that cannot be read is treated like an absent one, and the check of the
        // message-set id below still applies.
        try {
            codeText = attributes->MessageStatusCode.GetValue();
        } catch (const _com_error&) {
            codeText.Empty();
        }
        if (!codeText.IsEmpty()) {
            // atoi gives 0 for text that does not begin with a number, and 0 passes as no error.
            const int code = std::atoi(codeText);
            if (code == 9001)
                ThrowQBError(qm::ids::kStatus9001, QB_PROGRAM_FAILURE);
            if (code == 9002)
                ThrowQBError(qm::ids::kNoStoredReply, QB_PROGRAM_FAILURE);
            if (code == 9004)
                ThrowQBError(qm::ids::kStatus9004, QB_PROGRAM_FAILURE);
            if (code != 0) {
                m_pLog->WriteLogLine(Format(qm::qblog::kStatusCodeReturned, code), TRUE);
                ThrowQBError(qm::ids::kStatusUnknown, QB_PROGRAM_FAILURE);
            }
        }
        m_nStepId = qm::ids::kGetNewMessageSetId;
        const CString replyID = attributes->NewMessageSetID.IsSet() ? attributes->NewMessageSetID.GetValue()
                                                                    : CString();
        // Guards against settling these records from the reply to another message set. A reply
        // without an id compares as empty text.
        if (replyID != m_strMessageSetID)
            ThrowQBError(qm::ids::kWrongMessageSetId, QB_PROGRAM_FAILURE);
        m_nStepId = 0;
    }

    int exported = -1;
    int notExported = -1;
    OnDocumentThread([&] {
        // Either index can be -1 when the entry can be neither found nor added; the records then
        // keep their Exported entry.
        exported = FindOrAddExportStatus(qm::ids::kExported);
        notExported = FindOrAddExportStatus(qm::ids::kNotExported);
    });

    m_nStepId = qm::ids::kGetResponseList;
    const qbsdk::QBResponseList* list = response->ResponseList();
    m_nStepId = qm::ids::kGetResponseCount;
    const int count = list ? list->GetCount() : 0;
    m_nStepId = 0;

    bool firstFailure = true;
    // Three records and a reply with two items leave the third record unresolved, so the count
    // ends at 1 or more. Items past the last record find null and are skipped.
    for (int i = 0; i < count; ++i) {
        AbortTest();
        CTimeRec* record = GetRequestRecord(i);
        if (!record)
            continue;
        CString oldID;
        OnDocumentThread([&] { oldID = record->GetID(); });
        // A failure before the item is known to be refused leaves the record "In Progress": it
        // may be on the server already.
        bool refused = false;
        try {
            const auto [item, code, message, severity] = ReadItemStatus(list, i);
            m_pLog->WriteLogLine(Format(qm::qblog::kExportItemStatus, code, severity.GetString(), message.GetString(),
                                        oldID.GetString()),
                                 TRUE);
            // Only this severity refuses an item. Any other, a warning included, goes on to be
            // recorded as exported.
            if (severity == "Error") {
                refused = true;
                NoteFirstItemFailure(firstFailure, true);
                if (m_pProgress)
                    m_pProgress->SendErrorLine(
                        0, Format(qm::qblog::kExportItemError, message.GetString(), oldID.GetString()));
                SelectFailedRecord(record, notExported);
                // Counted down last, so a failure while updating the record leaves it unresolved.
                --m_nUnresolvedRecords;
                continue;
            }
            m_nStepId = qm::ids::kGetDetail;
            const qbsdk::QBBase* detail = item->Detail();
            CString newID;
            if (detail) {
                m_nStepId = qm::ids::kGetType;
                const auto* txn = dynamic_cast<const qbsdk::TimeTrackingRet*>(detail);
                // The declared type and the actual class must both match before the transaction's
                // ID is taken.
                if (detail->Type() != qbsdk::otTimeTracking || !txn)
                    ThrowQBError(qm::ids::kOtherTransaction, QB_PROGRAM_FAILURE);
                newID = txn->TxnID.GetValue();
                if (newID.IsEmpty())
                    ThrowQBError(qm::ids::kTxnIdEmpty, QB_PROGRAM_FAILURE);
            } else if (!oldID.IsEmpty()) {
                // Without a detail there is no transaction ID, so the old ID is marked by putting
                // an asterisk in place of its first character: "A17" becomes "*17". The whole
                // character is removed, even when it takes several bytes.
                newID = "*" + CString(oldID.str().substr(qm::FirstCharacter(oldID.str()).size()).c_str());
            }
            m_nStepId = 0;
            // The new ID, the status and the modified flag change in one visit to the document's
            // thread. From here on the record is known by the server's transaction ID, so the log
            // line below keeps both IDs.
            OnDocumentThread([&] {
                record->SetID(newID);
                if (exported >= 0)
                    record->SetExportedIndex(exported);
                m_pDoc->RefreshRecordRow(record);
                m_pDoc->SetModifiedFlag(TRUE);
            });
            --m_nUnresolvedRecords;
            m_pLog->WriteLogLine(Format(qm::qblog::kExportedRecord, oldID.GetString(), newID.GetString()), TRUE);
        } catch (CQBException& e) {
            // Only the user's stop ends the loop; after any other failure the next item is still
            // processed.
            if (e.m_nStepId == qm::ids::kStoppedByUser)
                throw;
            // Accepted by the server but not readable here: the record stays "In Progress" and
            // pending, so that it is neither lost nor sent twice.
            if (!refused) {
                NoteFirstItemFailure(firstFailure, false);
                SelectFailedRecord(record, -1);
            }
            ReportQBError(e, TRUE);
        } catch (const _com_error& error) {
            if (!refused) {
                NoteFirstItemFailure(firstFailure, false);
                SelectFailedRecord(record, -1);
            }
            // m_nStepId still holds the step that failed, because neither of the two calls above
            // changes it. With FALSE the details go to the log only, and the dialog shows just the
            // general notice.
            CQBException e(m_nStepId, error.Error(), error);
            ReportQBError(e, FALSE);
        } catch (...) {
            if (!refused) {
                NoteFirstItemFailure(firstFailure, false);
                SelectFailedRecord(record, -1);
            }
            ReportOtherError(FALSE);
        }
    }
}
