// Operation 2: the active entries of the accounting program's lists, fetched in pages of 50 by
// name range and merged into the document's job lists by their list IDs.
//
// It runs on the worker thread; every merge goes to the document's thread.
#include <cstdarg>

#include "accounting/CQuillmarkQB.h"
#include "accounting/QBLogTexts.h"
#include "platform/base/StringResource.h"
#include "records/CLedgerlyDoc.h"
#include "records/CProjectCost.h"
#include "resources/ids/accounting.h"

namespace {

constexpr int kPageSize = 50;
constexpr const char* kFirstName = "!";

// One list of the accounting program and where its entries go.
struct ListKind {
    long bit;
    qbsdk::ENRqType request;
    int step;
    const char* label;
    qbsdk::ENResponseType reply;
    const char* typeName;
    int jobList;
    int entityType;
    bool hasFullName;
};

constexpr ListKind kLists[] = {
    {1, qbsdk::rqtClassQuery, 256, "Class", qbsdk::rtClassQueryRs, "Class", JOB_CLASS, 0, true},
    {2, qbsdk::rqtCustomerQuery, 255, "Customer", qbsdk::rtCustomerQueryRs, "Customer", JOB_CUSTOMER,
     CProjectCost::ENTITY_CUSTOMER, true},
    {4, qbsdk::rqtEmployeeQuery, 257, "Employee", qbsdk::rtEmployeeQueryRs, "Employee", JOB_EMPLOYEE,
     CProjectCost::ENTITY_EMPLOYEE, false},
    {8, qbsdk::rqtItemServiceQuery, 258, "Item", qbsdk::rtItemServiceQueryRs, "ItemService", JOB_ITEM, 0, true},
    {16, qbsdk::rqtOtherNameQuery, 259, "Other Name", qbsdk::rtOtherNameQueryRs, "OtherName", JOB_EMPLOYEE,
     CProjectCost::ENTITY_OTHER_NAME, false},
    {32, qbsdk::rqtVendorQuery, 260, "Vendor", qbsdk::rtVendorQueryRs, "Vendor", JOB_EMPLOYEE,
     CProjectCost::ENTITY_VENDOR, false},
    {64, qbsdk::rqtPayrollItemWageQuery, 261, "Wage", qbsdk::rtPayrollItemWageQueryRs, "PayrollItemWage", JOB_WAGE, 0,
     false},
};

const ListKind* FindByBit(long bit)
{
    for (const ListKind& kind : kLists)
        if (kind.bit == bit)
            return &kind;
    return nullptr;
}

const ListKind* FindByReply(int reply)
{
    for (const ListKind& kind : kLists)
        if (kind.reply == reply)
            return &kind;
    return nullptr;
}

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

bool IsUserAbort(const CQBException& e) { return e.m_nStepId == qm::ids::kStoppedByUser; }

} // namespace

int CQuillmarkQB::QueryLists(long listBits)
{
    if (!m_bInitialized)
        return 1;
    int result = 0;
    const int failure = RunReported([&] {
        OpenSession();
        for (const ListKind& kind : kLists) {
            if (!(listBits & kind.bit))
                continue;
            if (m_pProgress)
                m_pProgress->ShowQueryRow(static_cast<int>(kind.bit));
            QueryList(kind.bit);
        }
        result = CloseSession();
    });
    if (failure != 0) {
        CloseSession();
        result = failure;
    }
    SetProgressStep(QBSTEP_DONE);
    return result;
}

void CQuillmarkQB::QueryList(long listBit)
{
    try {
        AbortTest();
        SetProgressStep(QBSTEP_BUILDING_REQUEST);
        m_pLog->WriteLogLine(qm::qblog::kStartListQuery, TRUE);
        m_nStepId = qm::ids::kClearRequestsStep;
        m_pRequest->ClearRequests();
        m_nStepId = 0;

        const ListKind* kind = FindByBit(listBit);
        if (!kind)
            ThrowQBError(qm::ids::kBadQueryType, QB_PROGRAM_FAILURE);
        m_nStepId = kind->step;
        qbsdk::ListQuery* query = m_pRequest->AppendListQuery(kind->request);
        if (!query)
            throw _com_error(E_POINTER);
        m_nStepId = qm::ids::kPutActiveStatus;
        query->ListFilter.ActiveStatus.SetValue(qbsdk::asActiveOnly);
        m_nStepId = qm::ids::kPutNameRange;
        qbsdk::QBNameRangeFilter& filter = query->ListFilter.NameRangeFilter;
        m_nStepId = 0;

        const CString description = CString(kind->label) + qm::qblog::kListQueryDescription;
        CString fromName = kFirstName;
        BOOL firstPage = TRUE;
        for (;;) {
            SetProgressStep(QBSTEP_BUILDING_REQUEST);
            AbortTest();
            CString pageLine = description + qm::qblog::kListQueryFromName + fromName;
            m_nStepId = qm::ids::kPutFromName;
            filter.FromName.SetValue(fromName);
            pageLine += Format(qm::qblog::kListQueryMax, kPageSize);
            m_nStepId = qm::ids::kPutMaxReturned;
            query->ListFilter.MaxReturned.SetValue(kPageSize);
            m_nStepId = 0;
            m_pLog->WriteLogLine(pageLine, TRUE);

            SetProgressStep(QBSTEP_SENDING_REQUEST);
            AbortTest();
            QBResponsePtr response;
            SendListQueryRequest(response);

            SetProgressStep(QBSTEP_PROCESSING_RESPONSE);
            AbortTest();
            int count = 0;
            const CString previousName = fromName;
            ProcessListResponse(response, count, fromName, firstPage);
            firstPage = FALSE;
            if (count < kPageSize)
                break;
            // A page that merged nothing, or whose last name does not move on, would be asked
            // for again and again.
            if (fromName.IsEmpty() || fromName == previousName)
                break;
        }
        m_nStepId = qm::ids::kClearRequestsStep;
        m_pRequest->ClearRequests();
        m_nStepId = 0;
    } catch (const _com_error& error) {
        CQBException e(m_nStepId, error.Error(), error);
        ReportQBError(e, TRUE);
    } catch (CQBException& e) {
        if (IsUserAbort(e))
            throw;
        ReportQBError(e, TRUE);
    } catch (const CException&) {
        ReportOtherError(TRUE);
    } catch (...) {
        ReportOtherError(TRUE);
    }
}

void CQuillmarkQB::ProcessListResponse(const QBResponsePtr& response, int& count, CString& lastName, BOOL firstPage)
{
    lastName.Empty();
    m_pLog->WriteLogLine(qm::qblog::kStartListResponse, TRUE);
    m_nStepId = qm::ids::kGetResponseList;
    const qbsdk::QBResponseList* list = response ? response->ResponseList() : nullptr;
    if (!list)
        throw _com_error(E_POINTER);
    m_nStepId = qm::ids::kGetResponseCount;
    const int items = list->GetCount();
    m_nStepId = 0;

    bool itemErrorShown = false;
    bool mergeErrorShown = false;
    for (int i = 0; i < items; ++i) {
        AbortTest();
        try {
            const auto [item, code, message, severity] = ReadItemStatus(list, i);
            m_pLog->WriteLogLine(Format(qm::qblog::kListItemStatus, code, severity.GetString(), message.GetString()),
                                 TRUE);
            if (severity == "Error") {
                if (!itemErrorShown && m_pProgress)
                    m_pProgress->SendErrorLine(qm::ids::kListItemsFailed, CString());
                itemErrorShown = true;
                continue;
            }
            m_nStepId = qm::ids::kGetDetail;
            const auto* entries = dynamic_cast<const qbsdk::ListRetList*>(item->Detail());
            if (!item->Detail())
                continue;
            m_nStepId = qm::ids::kGetType;
            const ListKind* kind = item->Type.IsSet() ? FindByReply(item->Type.GetValue()) : nullptr;
            if (!kind || !entries) {
                m_pLog->WriteLogLine(qm::ids::kListItemsFailed);
                if (m_pProgress)
                    m_pProgress->SendErrorLine(qm::ids::kListItemsFailed, CString());
                continue;
            }
            m_nStepId = qm::ids::kGetListCount;
            const int m = entries->GetCount();
            m_nStepId = 0;
            if (m_pProgress) {
                // A later page repeats the entry that ended the page before.
                const int shown = firstPage ? m : (m > 0 ? m - 1 : 0);
                m_pProgress->SendListCount(static_cast<int>(kind->bit), static_cast<unsigned>(shown));
            }
            count = m;
            for (int j = 0; j < m; ++j) {
                AbortTest();
                m_nStepId = qm::ids::kGetType;
                const qbsdk::ListRet* entry = entries->GetAt(j);
                m_nStepId = qm::ids::kGetListId;
                const CString listID = entry->ListID.GetValue();
                m_nStepId = qm::ids::kGetName;
                const CString name = entry->Name.GetValue();
                CString shown = name;
                if (kind->hasFullName) {
                    m_nStepId = qm::ids::kGetFullName;
                    const CString fullName = entry->FullName.IsSet() ? entry->FullName.GetValue() : CString();
                    if (!fullName.IsEmpty())
                        shown = fullName;
                }
                m_nStepId = qm::ids::kGetIsActive;
                const qbsdk::VARIANT_BOOL active = entry->IsActive.GetValue();
                m_nStepId = 0;
                m_pLog->WriteLogLine(Format(qm::qblog::kListEntry, listID.GetString(), shown.GetString(),
                                            kind->typeName, active ? "active" : "inactive"),
                                     TRUE);
                CProjectCost cost(shown, 0.0f, active, listID, TRUE, kind->entityType, 0);
                BOOL merged = FALSE;
                OnDocumentThread([&] { merged = m_pDoc->MergeJobEntryByID(cost, kind->jobList); });
                if (!merged) {
                    m_pLog->WriteLogLine(qm::qblog::kMergeFailed, TRUE);
                    if (!mergeErrorShown && m_pProgress)
                        m_pProgress->SendErrorLine(qm::ids::kMergeFailed, CString());
                    mergeErrorShown = true;
                }
                // The next page starts from the name that ended this one.
                lastName = shown;
            }
        } catch (CQBException& e) {
            if (IsUserAbort(e))
                throw;
            ReportQBError(e, itemErrorShown ? FALSE : TRUE);
        } catch (const _com_error& error) {
            CQBException e(m_nStepId, error.Error(), error);
            ReportQBError(e, itemErrorShown ? FALSE : TRUE);
        } catch (...) {
            ReportOtherError(itemErrorShown ? FALSE : TRUE);
        }
    }
}
