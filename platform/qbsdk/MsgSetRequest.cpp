/*
 * Builds a message set in memory and turns it into qbXML text. The Append functions create
 * requests owned by the set and hand back raw pointers through which the caller fills the fields.
 * ToXMLString then walks the list and has each request write itself into one shared QbXmlWriter.
 * Required fields of a TimeTrackingAdd are checked at that point, so a gap surfaces as a
 * `_com_error` from ToXMLString and not when the request is appended.
 */
#include "platform/qbsdk/MsgSetRequest.h"

#include <string>

#include "platform/qbsdk/QbXmlText.h"

namespace qbsdk {
namespace {

[[noreturn]] void ThrowMissing(const char* request, const char* field)
{
    CString text;
    text.Format("%s: the required element %s is not set.", request, field);
    qm::ThrowComError(E_FAIL, text, "QBFC");
}

// A reference without a ListID leaves out the whole element, so optional references can be passed
// here unchecked; a required one must be tested by the caller first.
void WriteRef(QbXmlWriter& out, const QBRef& ref)
{
    if (!ref.ListID.IsSet())
        return;
    out.Open(ref.element);
    out.Element("ListID", ref.ListID.GetValue().str());
    out.Close(ref.element);
}

std::string RequestIdAttribute(int requestID) { return QbXmlWriter::Attribute("requestID", std::to_string(requestID)); }

// roeStop and any value without a case of its own both end in the final return.
const char* OnErrorText(ENRqOnError value)
{
    switch (value) {
    case roeContinue: return "continueOnError";
    case roeRollback: return "rollbackOnError";
    case roeStop: break;
    }
    return "stopOnError";
}

const char* ActiveStatusText(ENActiveStatus value)
{
    switch (value) {
    case asInactiveOnly: return "InactiveOnly";
    case asAll: return "All";
    case asActiveOnly: break;
    }
    return "ActiveOnly";
}

} // namespace

void TimeTrackingAdd::WriteXml(QbXmlWriter& out, int requestID) const
{
    // Both checks come before the first Open, so a missing field throws before any of this request
    // has been written.
    if (!EntityRef.ListID.IsSet())
        ThrowMissing("TimeTrackingAdd", "EntityRef");
    if (!Duration.IsSet())
        ThrowMissing("TimeTrackingAdd", "Duration");
    // The order of the calls below is the order of the elements in the text. A new field belongs
    // at its qbXML position, not simply at the end.
    out.Open("TimeTrackingAddRq", RequestIdAttribute(requestID));
    out.Open("TimeTrackingAdd");
    if (TxnDate.IsSet())
        out.Element("TxnDate", TxnDate.GetText().str());
    WriteRef(out, EntityRef);
    WriteRef(out, CustomerRef);
    WriteRef(out, ItemServiceRef);
    out.Element("Duration", Duration.GetText().str());
    WriteRef(out, ClassRef);
    WriteRef(out, PayrollItemWageRef);
    if (Notes.IsSet())
        out.Element("Notes", Notes.GetValue().str());
    // Unset and false differ: an unset flag writes no element, while false is written out.
    if (IsBillable.IsSet())
        out.Element("IsBillable", IsBillable.GetValue() ? "true" : "false");
    out.Close("TimeTrackingAdd");
    out.Close("TimeTrackingAddRq");
}

ListQuery::ListQuery(ENRqType type) : m_type(type) {}

const char* ListQuery::RequestName() const
{
    switch (m_type) {
    case rqtClassQuery: return "ClassQueryRq";
    case rqtCustomerQuery: return "CustomerQueryRq";
    case rqtEmployeeQuery: return "EmployeeQueryRq";
    case rqtItemServiceQuery: return "ItemServiceQueryRq";
    case rqtOtherNameQuery: return "OtherNameQueryRq";
    case rqtVendorQuery: return "VendorQueryRq";
    case rqtPayrollItemWageQuery: return "PayrollItemWageQueryRq";
    case rqtTimeTrackingAdd: break;
    }
    return "";
}

void ListQuery::WriteXml(QbXmlWriter& out, int requestID) const
{
    const char* name = RequestName();
    out.Open(name, RequestIdAttribute(requestID));
    if (ListFilter.MaxReturned.IsSet())
        out.Element("MaxReturned", std::to_string(ListFilter.MaxReturned.GetValue()));
    if (ListFilter.ActiveStatus.IsSet())
        out.Element("ActiveStatus", ActiveStatusText(ListFilter.ActiveStatus.GetValue()));
    const QBNameRangeFilter& range = ListFilter.NameRangeFilter;
    // One bound is enough. With only FromName set to "M", the filter element holds FromName alone;
    // with neither set, the wrapper is left out too.
    if (range.FromName.IsSet() || range.ToName.IsSet()) {
        out.Open("NameRangeFilter");
        if (range.FromName.IsSet())
            out.Element("FromName", range.FromName.GetValue().str());
        if (range.ToName.IsSet())
            out.Element("ToName", range.ToName.GetValue().str());
        out.Close("NameRangeFilter");
    }
    out.Close(name);
}

QBRequest* QBRequestList::GetAt(int index) const
{
    // Answers null here, where the GetAt functions of the response lists throw.
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

MsgSetRequest::MsgSetRequest(short majorVersion, short minorVersion) : m_major(majorVersion), m_minor(minorVersion) {}

void MsgSetRequest::ClearRequests() { m_requests.m_items.clear(); }

TimeTrackingAdd* MsgSetRequest::AppendTimeTrackingAddRq()
{
    auto request = std::make_unique<TimeTrackingAdd>();
    // The pointer is taken before the move, which leaves request null. The object itself stays
    // where it is on the heap, so the pointer survives later growth of the vector.
    TimeTrackingAdd* raw = request.get();
    m_requests.m_items.push_back(std::move(request));
    return raw;
}

ListQuery* MsgSetRequest::AppendListQuery(ENRqType type)
{
    // This is a range test, so it relies on ENRqType keeping the list queries together between
    // these two values. Another kind of request numbered between them would be accepted.
    if (type < rqtClassQuery || type > rqtPayrollItemWageQuery)
        qm::ThrowComError(E_INVALIDARG, "Not a list query type.", "QBFC");
    auto request = std::make_unique<ListQuery>(type);
    ListQuery* raw = request.get();
    m_requests.m_items.push_back(std::move(request));
    return raw;
}

CString MsgSetRequest::ToXMLString() const
{
    // The writer is local: when a request throws below, the partial text is dropped and the caller
    // gets none of it.
    QbXmlWriter out;
    out.Line("<?xml version=\"1.0\"?>");
    out.Line("<?qbxml version=\"" + std::to_string(m_major) + "." + std::to_string(m_minor) + "\"?>");
    out.Open("QBXML");
    // onError is written even when unset, as stopOnError; the two message-set IDs appear only when
    // set and not empty.
    std::string attributes = QbXmlWriter::Attribute(
        "onError", OnErrorText(Attributes.OnError.IsSet() ? Attributes.OnError.GetValue() : roeStop));
    if (Attributes.NewMessageSetID.IsSet() && !Attributes.NewMessageSetID.GetValue().IsEmpty())
        attributes += QbXmlWriter::Attribute("newMessageSetID", Attributes.NewMessageSetID.GetValue().str());
    if (Attributes.OldMessageSetID.IsSet() && !Attributes.OldMessageSetID.GetValue().IsEmpty())
        attributes += QbXmlWriter::Attribute("oldMessageSetID", Attributes.OldMessageSetID.GetValue().str());
    if (m_requests.GetCount() == 0) {
        out.Line("<QBXMLMsgsRq" + attributes + "/>");
    } else {
        out.Open("QBXMLMsgsRq", attributes);
        // The ID is the position plus one and is not stored in the request, so after ClearRequests
        // the next request appended is number 1 again.
        for (int i = 0; i < m_requests.GetCount(); ++i)
            m_requests.GetAt(i)->WriteXml(out, i + 1);
        out.Close("QBXMLMsgsRq");
    }
    out.Close("QBXML");
    return CString(out.Text());
}

} // namespace qbsdk
