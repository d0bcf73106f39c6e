/*
 * Turns the text of one message set into the text of its reply, reading and changing the
 * CompanyData it is given. ProcessMessageSet parses and validates the text, settles anything that
 * concerns stored replies, and only then walks the requests in order. Each request yields a Status
 * and, through a QbXmlWriter, an optional body; both are joined into one reply element, and
 * Envelope wraps the sum. The Answer functions read elements without checking them again, so they
 * depend on ValidateDocument having passed first. This code itself takes no lock and saves
 * nothing: the caller learns from ProcessResult::changed that the data has to be saved.
 */
#include "tools/ledgerhost/QbXmlProcessor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <vector>

#include <pugixml.hpp>

#include "platform/base/CString.h"
#include "platform/qbsdk/QBTypes.h"
#include "platform/qbsdk/QbXmlText.h"
#include "tools/ledgerhost/QbXmlValidation.h"

namespace qm::ledgerhost {
namespace {

using qbsdk::QbXmlWriter;

// Compared with std::string::size(), so it counts bytes: an ID of 23 bytes passes and one of 24 is
// answered with 9004.
constexpr size_t kMaxMessageSetID = 23;

// The outcome of one request. The defaults mean success, so an Answer function that finds nothing
// wrong can return it untouched.
struct Status {
    int code = 0;
    std::string message = "Status OK";
};

// Severity follows from the code's range alone: 0 and 1 give Info, 500 gives Warn, 1030 and 3120
// give Error. The 1000 boundary is also the one at which stopOnError ends the message set, so the
// two must stay equal.
const char* Severity(int code)
{
    if (code >= 1000)
        return "Error";
    if (code >= 500)
        return "Warn";
    return "Info";
}

// The requestID is echoed when the request has one, even an empty one, so that the client can pair
// replies with requests; without it the attribute is left out.
std::string StatusAttributes(const pugi::xml_node& rq, const Status& status)
{
    std::string a;
    if (pugi::xml_attribute id = rq.attribute("requestID"))
        a += QbXmlWriter::Attribute("requestID", id.value());
    a += QbXmlWriter::Attribute("statusCode", std::to_string(status.code));
    a += QbXmlWriter::Attribute("statusSeverity", Severity(status.code));
    a += QbXmlWriter::Attribute("statusMessage", status.message);
    return a;
}

// ...Rq -> ...Rs (only requests reach here).
std::string ReplyName(const char* requestName)
{
    std::string n = requestName;
    // Cutting two characters needs a name at least that long. IsRequestName has ensured this
    // during validation: TimeTrackingAddRq becomes TimeTrackingAddRs.
    return n.substr(0, n.size() - 2) + "Rs";
}

// The status of a request this server does not know.
Status UnsupportedRequest()
{
    Status s;
    s.code = 1030;
    s.message = "This request is not supported by this implementation.";
    return s;
}

// A 64-bit hash, taken byte by byte with xor and then multiply. The multiplication overflows by
// design, which for an unsigned type wraps around. Checksums are kept in the stored replies, so
// changing a constant here makes a resent message set fail to match its earlier self.
std::uint64_t Fnv1a(const std::string& text)
{
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Fingerprint of the requests inside the message set, used to tell a true resend from a different
// set under the same ID. The attributes of the message set element are not part of it, so a resend
// may carry other IDs and still match; each request's own requestID does count.
std::string Checksum(const pugi::xml_node& msgs)
{
    std::ostringstream raw;
    // Printed from the parsed tree in raw form, so line breaks and indentation between elements,
    // which the parser dropped, make no difference.
    for (pugi::xml_node rq = msgs.first_child(); rq; rq = rq.next_sibling())
        rq.print(raw, "", pugi::format_raw);
    // Sixteen hex digits and the terminator need 17 characters.
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Fnv1a(raw.str())));
    return text;
}

// Sets type only when it returns true. The names must agree with IsListQuery in the validation: a
// query listed only here would arrive with its contents unchecked, and one listed only there would
// be answered with 1030.
bool ListTypeOfQuery(const char* name, ListType& type)
{
    // clang-format off
    static const struct {
        const char* rq;
        ListType type;
    } kQueries[] = {
        {"ClassQueryRq", ListType::Class},         {"CustomerQueryRq", ListType::Customer},
        {"EmployeeQueryRq", ListType::Employee},   {"ItemServiceQueryRq", ListType::ItemService},
        {"OtherNameQueryRq", ListType::OtherName}, {"VendorQueryRq", ListType::Vendor},
        {"PayrollItemWageQueryRq", ListType::PayrollItemWage},
    };
    // clang-format on
    for (const auto& q : kQueries) {
        if (std::strcmp(name, q.rq) == 0) {
            type = q.type;
            return true;
        }
    }
    return false;
}

std::string Lower(const std::string& s)
{
    CString c(s);
    c.MakeLower();
    return c.str();
}

// Compares without regard to case. Any criterion other than the first two is taken as Contains,
// which validation has made the sole remaining value. An empty pattern matches every name.
bool Matches(const std::string& name, const char* criterion, const std::string& pattern)
{
    const std::string n = Lower(name), p = Lower(pattern);
    if (std::strcmp(criterion, "StartsWith") == 0)
        return n.compare(0, p.size(), p) == 0;
    // The size test must come first, because the subtraction is unsigned and would wrap for a
    // pattern longer than the name. With "Smith" and "TH" the comparison starts at 5 - 2 = 3 and
    // finds "th".
    if (std::strcmp(criterion, "EndsWith") == 0)
        return n.size() >= p.size() && n.compare(n.size() - p.size(), p.size(), p) == 0;
    return n.find(p) != std::string::npos;
}

// Writes one entry in the element order of the reply. No separate modification time is written:
// TimeModified repeats the creation time.
void WriteListRet(QbXmlWriter& out, ListType type, const ListEntry& e)
{
    const std::string ret = std::string(ListTypeName(type)) + "Ret";
    out.Open(ret);
    out.Element("ListID", e.listID);
    out.Element("TimeCreated", e.timeCreated);
    out.Element("TimeModified", e.timeCreated);
    out.Element("EditSequence", std::to_string(e.editSequence));
    out.Element("Name", e.name);
    if (ListHasFullName(type))
        out.Element("FullName", e.fullName);
    out.Element("IsActive", e.active ? "true" : "false");
    // The depth is the number of colons in the full name: "A:B:C" has sublevel 2, a top entry 0.
    if (ListHasFullName(type))
        out.Element("Sublevel", std::to_string(std::count(e.fullName.begin(), e.fullName.end(), ':')));
    if (type == ListType::PayrollItemWage)
        out.Element("WageType", "HourlyRegular");
    out.Close(ret);
}

// Works in two ways: a query by ListID or FullName looks up each key given, and any other one
// filters the whole list. Entries are gathered as pointers into data and written only at the end,
// so a failing query leaves body empty.
Status AnswerListQuery(const CompanyData& data, const pugi::xml_node& rq, ListType type, QbXmlWriter& body)
{
    std::vector<const ListEntry*> found;
    if (rq.child("ListID") || rq.child("FullName")) {
        // Validation admits only one kind of key per query, so every child here is a key. Entries
        // come back in the order asked for, repeats included and whether active or not.
        for (pugi::xml_node n = rq.first_child(); n; n = n.next_sibling()) {
            const ListEntry* e = std::strcmp(n.name(), "ListID") == 0 ? data.FindByListID(type, n.child_value())
                                                                      : data.FindByFullName(type, n.child_value());
            // One unknown key ends the whole query with a warning, and entries already found are
            // not returned.
            if (!e) {
                Status s;
                s.code = 500;
                s.message =
                    std::string("The query request has not been fully completed. There was a required element (\"") +
                    n.child_value() + "\") that could not be found in QuickBooks.";
                return s;
            }
            found.push_back(e);
        }
    } else {
        const std::string active = rq.child("ActiveStatus") ? rq.child_value("ActiveStatus") : "ActiveOnly";
        pugi::xml_node range = rq.child("NameRangeFilter");
        pugi::xml_node filter = rq.child("NameFilter");
        // Presence is kept apart from the text, since a missing element also reads as "". A bound
        // that is absent leaves its end of the range open.
        const bool hasFrom = range.child("FromName");
        const bool hasTo = range.child("ToName");
        const std::string from = range.child_value("FromName");
        const std::string to = range.child_value("ToName");
        for (const ListEntry& e : data.List(type)) {
            if ((active == "ActiveOnly" && !e.active) || (active == "InactiveOnly" && e.active))
                continue;
            const std::string& key = e.SortName(type);
            // Both bounds are inclusive: a name equal to FromName or ToName stays.
            if (hasFrom && qm::CompareNoCase(key, from) < 0)
                continue;
            if (hasTo && qm::CompareNoCase(key, to) > 0)
                continue;
            if (filter && !Matches(key, filter.child_value("MatchCriterion"), filter.child_value("Name")))
                continue;
            found.push_back(&e);
        }
        // Sorting has to precede the cut below, so that MaxReturned keeps the first entries by
        // name. The sort is stable, so names that differ only in case keep their list order.
        std::stable_sort(found.begin(), found.end(), [type](const ListEntry* a, const ListEntry* b) {
            return qm::CompareNoCase(a->SortName(type), b->SortName(type)) < 0;
        });
        if (pugi::xml_node max = rq.child("MaxReturned")) {
            // Validation has limited the number to 1 through INT32_MAX, so the cast never sees a
            // negative value. With 5 matches and a limit of 2, the first two names remain.
            const size_t limit = static_cast<size_t>(max.text().as_int());
            if (found.size() > limit)
                found.resize(limit);
        }
    }
    if (found.empty()) {
        Status s;
        s.code = 1;
        s.message = "A query request did not find a matching object in QuickBooks";
        return s;
    }
    for (const ListEntry* e : found)
        WriteListRet(body, type, *e);
    return {};
}

// A reference of the request resolved to the list entry it names; null with the status set.
const ListEntry* Resolve(const CompanyData& data, const pugi::xml_node& ref, std::initializer_list<ListType> lists,
                         ListType& foundIn, Status& status)
{
    // When a reference holds both, the ListID decides and the FullName is not looked at.
    const bool byID = ref.child("ListID");
    const std::string key = byID ? ref.child_value("ListID") : ref.child_value("FullName");
    // The order of the lists is the order of preference: a name found in the first is not sought
    // in the next.
    for (ListType t : lists) {
        const ListEntry* e = byID ? data.FindByListID(t, key) : data.FindByFullName(t, key);
        if (e) {
            foundIn = t;
            return e;
        }
    }
    status.code = 3120;
    status.message = "Object \"" + key + "\" specified in the request cannot be found.";
    return nullptr;
}

// A null entry writes nothing, so an optional reference that was not given leaves no empty element
// in the reply.
void WriteRef(QbXmlWriter& out, const char* element, const ListEntry* e)
{
    if (!e)
        return;
    out.Open(element);
    out.Element("ListID", e->listID);
    out.Element("FullName", e->fullName);
    out.Close(element);
}

// Resolves every reference before it touches the data, so a request refused with 3120 stores
// nothing and uses up no ID. The flag changed is only ever set here, never cleared, because an
// earlier request of the same set may have set it.
Status AnswerTimeTrackingAdd(CompanyData& data, const pugi::xml_node& rq, QbXmlWriter& body, bool& changed)
{
    const pugi::xml_node add = rq.child("TimeTrackingAdd");
    Status status;
    ListType t = ListType::Employee;
    const ListEntry* entity =
        Resolve(data, add.child("EntityRef"), {ListType::Employee, ListType::Vendor, ListType::OtherName}, t, status);
    if (!entity)
        return status;
    // The optional references, addressed below by position: 0 customer, 1 service item, 2 class, 3
    // wage item. A new one belongs at the end, or those indexes shift.
    struct Optional {
        const char* element;
        ListType list;
        const ListEntry* entry = nullptr;
    } refs[] = {{"CustomerRef", ListType::Customer},
                {"ItemServiceRef", ListType::ItemService},
                {"ClassRef", ListType::Class},
                {"PayrollItemWageRef", ListType::PayrollItemWage}};
    for (Optional& r : refs) {
        if (pugi::xml_node ref = add.child(r.element)) {
            r.entry = Resolve(data, ref, {r.list}, t, status);
            if (!r.entry)
                return status;
        }
    }

    TimeTrackingTxn txn;
    txn.txnID = data.NewID();
    txn.timeCreated = CompanyData::NowText();
    // Without a TxnDate the entry is dated by its creation: the first ten characters, the length
    // of a yyyy-mm-dd date.
    txn.txnDate = add.child("TxnDate") ? add.child_value("TxnDate") : txn.timeCreated.substr(0, 10);
    txn.entityListID = entity->listID;
    txn.customerListID = refs[0].entry ? refs[0].entry->listID : "";
    txn.itemServiceListID = refs[1].entry ? refs[1].entry->listID : "";
    txn.classListID = refs[2].entry ? refs[2].entry->listID : "";
    txn.wageListID = refs[3].entry ? refs[3].entry->listID : "";
    txn.duration = add.child_value("Duration");
    txn.notes = add.child_value("Notes");
    txn.isBillable = add.child_value("IsBillable");
    // Appending touches the transactions alone, so the list entries found above are still valid
    // for the reply.
    data.transactions.push_back(txn);
    changed = true;

    body.Open("TimeTrackingRet");
    body.Element("TxnID", txn.txnID);
    body.Element("TimeCreated", txn.timeCreated);
    body.Element("TimeModified", txn.timeCreated);
    body.Element("EditSequence", "1");
    // Counted after the append, so the first transaction gets number 1.
    body.Element("TxnNumber", std::to_string(data.transactions.size()));
    body.Element("TxnDate", txn.txnDate);
    WriteRef(body, "EntityRef", entity);
    WriteRef(body, "CustomerRef", refs[0].entry);
    WriteRef(body, "ItemServiceRef", refs[1].entry);
    body.Element("Duration", txn.duration);
    WriteRef(body, "ClassRef", refs[2].entry);
    WriteRef(body, "PayrollItemWageRef", refs[3].entry);
    // Tests the request, not the stored text: empty Notes that were sent are echoed, absent ones
    // are not, though both are stored as "".
    if (add.child("Notes"))
        body.Element("Notes", txn.notes);
    if (add.child("IsBillable"))
        body.Element("IsBillable", txn.isBillable);
    body.Close("TimeTrackingRet");
    return status;
}

// Puts attributes directly after the element name, so the text must bring its own leading space.
// Without items the element closes itself.
std::string Envelope(const std::string& attributes, const std::string& items)
{
    std::string out = "<?xml version=\"1.0\" ?>\n<QBXML>\n";
    if (items.empty()) {
        out += "<QBXMLMsgsRs" + attributes + "/>\n";
    } else {
        out += "<QBXMLMsgsRs" + attributes + ">\n";
        out += items;
        out += "</QBXMLMsgsRs>\n";
    }
    out += "</QBXML>\n";
    return out;
}

std::string SetAttributes(const std::string& newID, const char* statusCode)
{
    std::string a;
    if (!newID.empty())
        a += QbXmlWriter::Attribute("newMessageSetID", newID);
    a += QbXmlWriter::Attribute("messageSetStatusCode", statusCode);
    return a;
}

} // namespace

// Parses with the same flags as ProcessMessageSet, and has to, so that both judge a text alike.
// Processing instructions must be kept for the version check, and whitespace is kept where it is
// an element's only content, as in Notes made of blanks.
std::string ValidateMessageSet(const std::string& requestXml)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(requestXml.data(), requestXml.size(),
                        pugi::parse_default | pugi::parse_pi | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!parsed)
        return std::string("not well-formed XML: ") + parsed.description() + " at offset " +
               std::to_string(parsed.offset);
    return ValidateDocument(doc);
}

// The steps depend on their order: validation, ID length, message sets without requests, resends,
// then processing. Every return before the request loop leaves the transactions as they were.
ProcessResult ProcessMessageSet(CompanyData& data, const std::string& requestXml, const ProcessOptions& options)
{
    ProcessResult result;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(requestXml.data(), requestXml.size(),
                        pugi::parse_default | pugi::parse_pi | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    std::string invalid = parsed ? ValidateDocument(doc)
                                 : std::string("not well-formed XML: ") + parsed.description() + " at offset " +
                                       std::to_string(parsed.offset);
    if (!invalid.empty()) {
        result.hr = qbsdk::QB_E_XML_PARSE;
        result.description = "QuickBooks found an error when parsing the provided XML text stream: " + invalid + ".";
        return result;
    }

    const pugi::xml_node msgs = doc.child("QBXML").child("QBXMLMsgsRq");
    const std::string newID = msgs.attribute("newMessageSetID").value();
    const std::string oldID = msgs.attribute("oldMessageSetID").value();
    const bool stopOnError = std::strcmp(msgs.attribute("onError").value(), "stopOnError") == 0;
    const bool hasRequests =
        static_cast<bool>(msgs.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }));

    if (newID.size() > kMaxMessageSetID || oldID.size() > kMaxMessageSetID) {
        result.reply = Envelope(SetAttributes(newID, "9004"), {});
        return result;
    }

    // Without requests the set concerns the store only. No old ID: an empty reply. Equal IDs: the
    // stored reply is read and kept, so asking again gives the same. Otherwise the old reply is
    // deleted, and changed is set only if there was one.
    if (!hasRequests) {
        if (oldID.empty()) {
            result.reply = Envelope(newID.empty() ? std::string() : SetAttributes(newID, "0"), {});
            return result;
        }
        if (newID == oldID) {
            // The status request: the stored reply as it was stored, or 9002.
            auto stored = data.storedReplies.find(oldID);
            result.reply = stored != data.storedReplies.end() ? stored->second.reply
                                                              : Envelope(SetAttributes(newID, "9002"), {});
            return result;
        }
        // Only oldMessageSetID (or a different new one): drop what is stored under the old id.
        result.changed = data.storedReplies.erase(oldID) > 0;
        result.reply = Envelope(SetAttributes(newID, "0"), {});
        return result;
    }

    const std::string checksum = Checksum(msgs);
    // An old ID that is not in the store is no error: the requests are then processed as new ones.
    if (!oldID.empty()) {
        auto stored = data.storedReplies.find(oldID);
        if (stored != data.storedReplies.end()) {
            // A resent message set is answered from the store, never processed twice.
            result.reply = stored->second.checksum == checksum ? stored->second.reply
                                                               : Envelope(SetAttributes(newID, "9001"), {});
            return result;
        }
    }

    std::string items;
    int position = 0;
    for (pugi::xml_node rq = msgs.first_child(); rq; rq = rq.next_sibling()) {
        if (rq.type() != pugi::node_element)
            continue;
        ++position;
        QbXmlWriter body;
        Status status;
        ListType type;
        // Positions start at 1, so an errorItem of 0 matches no request. The request picked is not
        // carried out, only answered with the configured error.
        if (options.errorItem == position) {
            status.code = options.errorStatusCode;
            status.message = options.errorMessage;
        } else if (std::strcmp(rq.name(), "TimeTrackingAddRq") == 0) {
            status = AnswerTimeTrackingAdd(data, rq, body, result.changed);
        } else if (ListTypeOfQuery(rq.name(), type)) {
            status = AnswerListQuery(data, rq, type, body);
        } else {
            status = UnsupportedRequest();
        }
        // The body is kept byte for byte: re-indenting it would change multi-line notes.
        const std::string rs = ReplyName(rq.name());
        if (body.Text().empty())
            items += "<" + rs + StatusAttributes(rq, status) + "/>\n";
        else
            items += "<" + rs + StatusAttributes(rq, status) + ">\n" + body.Text() + "</" + rs + ">\n";
        // Requests after the failing one get no reply element, while changes made by earlier ones
        // remain. If the second of three fails with 3120, the reply holds two elements. Codes such
        // as 1 and 500 do not stop the set.
        if (status.code >= 1000 && stopOnError)
            break;
    }
    result.reply = Envelope(newID.empty() ? std::string() : SetAttributes(newID, "0"), items);
    // Without a new ID nothing is stored, and sending the same set again processes it again. With
    // one, even a set of mere queries counts as a change, because its reply must be saved; a reply
    // already held under that ID is replaced.
    if (!newID.empty()) {
        data.storedReplies[newID] = StoredReply{checksum, result.reply};
        result.changed = true;
    }
    return result;
}

} // namespace qm::ledgerhost
