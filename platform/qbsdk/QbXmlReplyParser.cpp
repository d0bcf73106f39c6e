// Reply text to response objects. The reply comes from another computer, so nothing in it is
// trusted: every number and flag is checked, and text that does not follow the qbXML reply shape
// fails as a whole with QB_E_XML_PARSE and a description.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

#include "platform/base/NumberText.h"
#include "platform/qbsdk/MsgSetResponse.h"
#include "platform/qbsdk/OleDate.h"

namespace qbsdk {
namespace {

// Never returns, so a caller may use the checked value right after the test. A null or empty
// detail leaves out the brackets; a long one is cut to 100 characters, so that reply text cannot
// swell the message.
[[noreturn]] void Malformed(const char* what, const char* detail = nullptr)
{
    CString text = "The reply is not a valid qbXML response: ";
    text += what;
    if (detail && *detail) {
        text += " (";
        text += CString(detail).Left(100);
        text += ")";
    }
    text += ".";
    qm::ThrowComError(QB_E_XML_PARSE, text, "QBFC");
}

// Reads into 64 bits first and then checks the 32-bit range, so 2147483648 is refused instead of
// wrapping to a negative number. On false, value keeps what it held.
bool ParseInt(const char* text, int& value)
{
    if (!text || !*text)
        return false;
    long long v = 0;
    if (!qm::ParseInteger(text, v) || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

struct ListKind {
    const char* rs;
    const char* ret;
    ENResponseType response;
    ENObjectType object;
};

// One row ties a reply element to its repeated child and to both codes, so ParseItem needs no
// branch for each list. A name that is neither here nor TimeTrackingAddRs becomes rtUnknown.
const ListKind kLists[] = {
    {"ClassQueryRs", "ClassRet", rtClassQueryRs, otClassRetList},
    {"CustomerQueryRs", "CustomerRet", rtCustomerQueryRs, otCustomerRetList},
    {"EmployeeQueryRs", "EmployeeRet", rtEmployeeQueryRs, otEmployeeRetList},
    {"ItemServiceQueryRs", "ItemServiceRet", rtItemServiceQueryRs, otItemServiceRetList},
    {"OtherNameQueryRs", "OtherNameRet", rtOtherNameQueryRs, otOtherNameRetList},
    {"VendorQueryRs", "VendorRet", rtVendorQueryRs, otVendorRetList},
    {"PayrollItemWageQueryRs", "PayrollItemWageRet", rtPayrollItemWageQueryRs, otPayrollItemWageRetList},
};

// A missing element leaves the field untouched, while an empty one sets it to "". If the name
// occurs twice, the first one counts.
void ReadText(const pugi::xml_node& parent, const char* name, QBStringField& field)
{
    pugi::xml_node node = parent.child(name);
    if (node)
        field.SetValue(node.child_value());
}

// A missing element is accepted, but a value that is present must match exactly: "TRUE" or an
// empty element fails the whole reply.
void ReadBool(const pugi::xml_node& parent, const char* name, QBBoolField& field)
{
    pugi::xml_node node = parent.child(name);
    if (!node)
        return;
    const char* v = node.child_value();
    if (std::strcmp(v, "true") == 0 || std::strcmp(v, "1") == 0)
        field.SetValue(true);
    else if (std::strcmp(v, "false") == 0 || std::strcmp(v, "0") == 0)
        field.SetValue(false);
    else
        Malformed("a boolean is neither true nor false", name);
}

std::unique_ptr<QBBase> ParseTimeTrackingRet(const pugi::xml_node& ret)
{
    auto detail = std::make_unique<TimeTrackingRet>();
    ReadText(ret, "TxnID", detail->TxnID);
    if (pugi::xml_node date = ret.child("TxnDate")) {
        DATE value = 0;
        if (!ParseQbDate(date.child_value(), value))
            Malformed("TxnDate is not a date", date.child_value());
        detail->TxnDate.SetValue(value);
    }
    if (pugi::xml_node entity = ret.child("EntityRef"))
        ReadText(entity, "ListID", detail->EntityRef.ListID);
    if (pugi::xml_node duration = ret.child("Duration")) {
        long long seconds = 0;
        // The upper limit, 235926000 seconds, keeps the hours within a WORD; 65536 hours would
        // wrap to 0. In the split below, 5430 seconds become 1 hour, 30 minutes and 30 seconds.
        if (!ParseQbDuration(duration.child_value(), seconds) || seconds < 0 || seconds > 65535LL * 3600)
            Malformed("Duration is not a time interval", duration.child_value());
        detail->Duration.SetValue(static_cast<WORD>(seconds / 3600), static_cast<WORD>((seconds / 60) % 60),
                                  static_cast<WORD>(seconds % 60), FALSE);
    }
    return detail;
}

std::unique_ptr<QBBase> ParseListRets(const pugi::xml_node& rs, const ListKind& kind)
{
    auto list = std::make_unique<ListRetList>(kind.object);
    // Steps by element name, so other elements among the entries are passed over and the entries
    // keep the order of the reply.
    for (pugi::xml_node ret = rs.child(kind.ret); ret; ret = ret.next_sibling(kind.ret)) {
        ListRet& entry = list->Append();
        ReadText(ret, "ListID", entry.ListID);
        ReadText(ret, "Name", entry.Name);
        ReadText(ret, "FullName", entry.FullName);
        ReadBool(ret, "IsActive", entry.IsActive);
    }
    return list;
}

void ParseItem(const pugi::xml_node& rs, QBResponse& item)
{
    const char* name = rs.name();
    const size_t len = std::strlen(name);
    // The length is tested first because name + len - 2 would point before the text for a name of
    // 0 or 1 characters. "Rs" alone is refused too; "XRs" would pass.
    if (len < 3 || std::strcmp(name + len - 2, "Rs") != 0)
        Malformed("an item of the message set is not a reply element", name);

    pugi::xml_attribute code = rs.attribute("statusCode");
    int status = 0;
    if (!code || !ParseInt(code.value(), status))
        Malformed("a reply item has no numeric statusCode", name);
    item.StatusCode.SetValue(status);
    pugi::xml_attribute severity = rs.attribute("statusSeverity");
    if (!severity)
        Malformed("a reply item has no statusSeverity", name);
    item.StatusSeverity.SetValue(severity.value());
    // pugixml answers "" for a missing attribute, so StatusMessage is set either way, while
    // RequestID stays unset without its attribute.
    item.StatusMessage.SetValue(rs.attribute("statusMessage").value());
    if (pugi::xml_attribute id = rs.attribute("requestID"))
        item.RequestID.SetValue(id.value());

    if (std::strcmp(name, "TimeTrackingAddRs") == 0) {
        item.Type.SetValue(rtTimeTrackingAddRs);
        if (pugi::xml_node ret = rs.child("TimeTrackingRet"))
            item.SetDetail(ParseTimeTrackingRet(ret));
        return;
    }
    for (const ListKind& kind : kLists) {
        if (std::strcmp(name, kind.rs) == 0) {
            item.Type.SetValue(kind.response);
            // With no entries the item gets no detail at all, not an empty list, so whoever reads
            // the item must allow for that.
            if (rs.child(kind.ret))
                item.SetDetail(ParseListRets(rs, kind));
            return;
        }
    }
    // A reply of another kind keeps its status and request ID and does not fail the rest of the
    // set.
    item.Type.SetValue(rtUnknown);
}

} // namespace

std::shared_ptr<MsgSetResponse> ParseMsgSetResponse(const CString& xml)
{
    pugi::xml_document doc;
    // The whitespace flag keeps blank text that is the sole content of an element, so a Name of
    // one space stays a space, while indentation between elements makes no nodes. Naming UTF-8
    // stops pugixml from guessing the encoding.
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.GetString(), static_cast<size_t>(xml.GetLength()),
                                                          pugi::parse_default | pugi::parse_ws_pcdata_single,
                                                          pugi::encoding_utf8);
    if (!parsed) {
        CString where;
        where.Format("%s at offset %lld", parsed.description(), static_cast<long long>(parsed.offset));
        Malformed("the text is not well-formed XML", where);
    }
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "QBXML") != 0)
        Malformed("the root element is not QBXML", root.name());
    pugi::xml_node msgs = root.child("QBXMLMsgsRs");
    if (!msgs)
        Malformed("there is no QBXMLMsgsRs element");

    auto response = std::make_shared<MsgSetResponse>();
    pugi::xml_attribute newId = msgs.attribute("newMessageSetID");
    pugi::xml_attribute status = msgs.attribute("messageSetStatusCode");
    // The attributes object is made only when one of the two is present. The set's status code
    // stays text, unlike the statusCode of an item.
    if (newId || status) {
        MsgSetResponseAttributes& attributes = response->MakeAttributes();
        if (newId)
            attributes.NewMessageSetID.SetValue(newId.value());
        if (status)
            attributes.MessageStatusCode.SetValue(status.value());
    }
    // Text between the items is skipped here, since ParseItem would refuse a node without a name.
    // A set with no elements makes no response list.
    for (pugi::xml_node rs = msgs.first_child(); rs; rs = rs.next_sibling()) {
        if (rs.type() != pugi::node_element)
            continue;
        ParseItem(rs, response->MakeResponseList().Append());
    }
    return response;
}

} // namespace qbsdk
