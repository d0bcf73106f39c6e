/*
 * Checks a parsed request document from the outside in and returns the first problem as text, with
 * an empty string for a valid one. ValidateDocument looks at the version instruction, the root and
 * the message set, then hands each request to ValidateRequestElement. The known requests are
 * described by tables of Child rows, which CheckSequence walks while CheckValue tests each element
 * and goes back to CheckSequence for nested ones. Nothing is changed in the document and no state
 * is kept between calls. The processor reads the values without testing them again, so a rule
 * loosened here reaches its code directly.
 */
#include "tools/ledgerhost/QbXmlValidation.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/NumberText.h"
#include "platform/qbsdk/OleDate.h"

namespace qm::ledgerhost {
namespace {

// Ref, NameFilter and NameRange hold further elements; the other kinds hold text only.
enum class Kind { Str, Id, Date, Interval, Bool, Int, ActiveStatus, MatchCriterion, Ref, NameFilter, NameRange };

// One row of a table that describes an element's children. The order of the rows is the order
// required in the document.
struct Child {
    const char* name;
    bool required;
    bool repeats;
    Kind kind;
    // For Str, 0 means no limit.
    int limit; // characters for Str/Ref FullName, minimum for Int
};

std::string At(const pugi::xml_node& node) { return std::string(" in ") + node.name(); }

// Whitespace between elements (kept when it is an element's only content) means nothing.
bool IsBlank(const pugi::xml_node& node)
{
    if (node.type() != pugi::node_pcdata)
        return false;
    for (const char* p = node.value(); *p; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
            return false;
    return true;
}

// An element without any content passes too; whether it may be empty is for the check of its kind
// to say.
bool HasOnlyText(const pugi::xml_node& node)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() != pugi::node_pcdata && c.type() != pugi::node_cdata)
            return false;
    return true;
}

bool HasOnlyElements(const pugi::xml_node& node)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() != pugi::node_element && c.type() != pugi::node_comment && !IsBlank(c))
            return false;
    return true;
}

// Looks at names only. Whether an attribute must be there, and what it may contain, is left to the
// caller.
std::string CheckAttributes(const pugi::xml_node& node, std::initializer_list<const char*> allowed)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        bool ok = false;
        for (const char* name : allowed)
            ok = ok || std::strcmp(a.name(), name) == 0;
        if (!ok)
            return std::string("unexpected attribute ") + a.name() + At(node);
    }
    return {};
}

// Declared ahead because CheckSequence and CheckValue call each other.
std::string CheckSequence(const pugi::xml_node& parent, const std::vector<Child>& children);

// Tests one element against its row. The kinds with nested elements return first, so the text
// checks after them see only elements that should hold plain text.
std::string CheckValue(const pugi::xml_node& node, const Child& rule)
{
    if (node.first_attribute())
        return std::string("unexpected attribute ") + node.first_attribute().name() + At(node);
    // Either child may be left out, so an element without content has to be refused separately.
    // The row's limit is passed on to FullName: 31 for PayrollItemWageRef, for example.
    if (rule.kind == Kind::Ref) {
        if (!node.first_child())
            return std::string("empty ") + node.name();
        return CheckSequence(
            node, {{"ListID", false, false, Kind::Id, 0}, {"FullName", false, false, Kind::Str, rule.limit}});
    }
    if (rule.kind == Kind::NameFilter)
        return CheckSequence(
            node, {{"MatchCriterion", true, false, Kind::MatchCriterion, 0}, {"Name", true, false, Kind::Str, 0}});
    if (rule.kind == Kind::NameRange)
        return CheckSequence(node, {{"FromName", false, false, Kind::Str, 0}, {"ToName", false, false, Kind::Str, 0}});

    if (!HasOnlyText(node))
        return std::string(node.name()) + " must hold text only";
    // An element without text gives "" here, not null. Empty text is therefore valid for Str but
    // not for Id.
    const char* v = node.child_value();
    switch (rule.kind) {
    case Kind::Str:
        // The limit is in characters rather than bytes: Notes of 4095 characters pass and 4096
        // fail.
        if (rule.limit > 0 && qm::CharacterCount(v) > static_cast<size_t>(rule.limit))
            return std::string(node.name()) + " is longer than " + std::to_string(rule.limit) + " characters";
        return {};
    case Kind::Id: return *v ? std::string() : std::string(node.name()) + " is empty";
    case Kind::Date: {
        qbsdk::DATE d = 0;
        return qbsdk::ParseQbDate(v, d) ? std::string() : std::string(node.name()) + " is not a date: " + v;
    }
    case Kind::Interval: {
        long long s = 0;
        return qbsdk::ParseQbDuration(v, s) ? std::string()
                                            : std::string(node.name()) + " is not a time interval: " + v;
    }
    case Kind::Bool:
        return std::strcmp(v, "true") == 0 || std::strcmp(v, "false") == 0
                   ? std::string()
                   : std::string(node.name()) + " is not true or false: " + v;
    case Kind::Int: {
        long long n = 0;
        // The lower bound comes from the row: with 1, as for MaxReturned, "0" is refused. The
        // upper bound lets the processor read the number as an int.
        if (!qm::ParseInteger(v, n) || n < rule.limit || n > INT32_MAX)
            return std::string(node.name()) + " is not an integer of at least " + std::to_string(rule.limit) + ": " + v;
        return {};
    }
    case Kind::ActiveStatus:
        for (const char* ok : {"ActiveOnly", "InactiveOnly", "All"})
            if (std::strcmp(v, ok) == 0)
                return {};
        return std::string("ActiveStatus has an unknown value: ") + v;
    case Kind::MatchCriterion:
        for (const char* ok : {"StartsWith", "Contains", "EndsWith"})
            if (std::strcmp(v, ok) == 0)
                return {};
        return std::string("MatchCriterion has an unknown value: ") + v;
    default: return {};
    }
}

// Children must appear in the order given; each at most once unless it repeats.
std::string CheckSequence(const pugi::xml_node& parent, const std::vector<Child>& children)
{
    if (!HasOnlyElements(parent))
        return std::string("text where elements belong") + At(parent);
    // Index of the row reached so far. It only moves forward, and that is what enforces the order.
    size_t next = 0;
    std::vector<int> seen(children.size(), 0);
    for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element)
            continue;
        // Skips rows until one has the element's name; passing a required row that was never
        // filled is an error. A Duration ahead of EntityRef skips TxnDate and then fails with
        // "missing EntityRef before Duration".
        while (next < children.size() && std::strcmp(children[next].name, node.name()) != 0) {
            if (children[next].required && seen[next] == 0)
                return std::string("missing ") + children[next].name + " before " + node.name() + At(parent);
            ++next;
        }
        // Reached by unknown names and by elements that come too late: a CustomerRef after
        // Duration finds no row from there to the end.
        if (next == children.size())
            return std::string("unexpected or misplaced element ") + node.name() + At(parent);
        // The index stays on the matched row, so a second element of the same name meets it again
        // and is counted there.
        if (seen[next] > 0 && !children[next].repeats)
            return std::string("repeated element ") + node.name() + At(parent);
        ++seen[next];
        if (std::string err = CheckValue(node, children[next]); !err.empty())
            return err;
    }
    // Rows not reached by any element can still be required: a time entry that ends after
    // EntityRef fails here for want of Duration.
    for (; next < children.size(); ++next)
        if (children[next].required && seen[next] == 0)
            return std::string("missing ") + children[next].name + At(parent);
    return {};
}

// Ensures there is exactly one TimeTrackingAdd, because the processor takes the first child of
// that name without looking for others.
std::string CheckTimeTrackingAdd(const pugi::xml_node& rq)
{
    pugi::xml_node add;
    for (pugi::xml_node c = rq.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_comment || IsBlank(c))
            continue;
        // The last condition is true once an entry has been found, so a second one is refused.
        if (c.type() != pugi::node_element || std::strcmp(c.name(), "TimeTrackingAdd") != 0 || add)
            return "TimeTrackingAddRq must hold one TimeTrackingAdd";
        add = c;
    }
    if (!add)
        return "TimeTrackingAddRq must hold one TimeTrackingAdd";
    if (add.first_attribute())
        return std::string("unexpected attribute ") + add.first_attribute().name() + At(add);
    // EntityRef and Duration are the required ones. A new element needs its row at the right place
    // in this order, and AnswerTimeTrackingAdd must be taught to read it.
    return CheckSequence(add, {
                                  {"TxnDate", false, false, Kind::Date, 0},
                                  {"EntityRef", true, false, Kind::Ref, 209},
                                  {"CustomerRef", false, false, Kind::Ref, 209},
                                  {"ItemServiceRef", false, false, Kind::Ref, 159},
                                  {"Duration", true, false, Kind::Interval, 0},
                                  {"ClassRef", false, false, Kind::Ref, 159},
                                  {"PayrollItemWageRef", false, false, Kind::Ref, 31},
                                  {"Notes", false, false, Kind::Str, 4095},
                                  {"IsBillable", false, false, Kind::Bool, 0},
                              });
}

// The first element decides which of three forms applies: a list of ListIDs, a list of FullNames,
// or filters. A query without children takes the last form and is valid, since all its rows are
// optional.
std::string CheckListQuery(const pugi::xml_node& rq)
{
    pugi::xml_node first;
    for (pugi::xml_node c = rq.first_child(); c && !first; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            first = c;
    // With a single row in the table, anything but another ListID is refused. AnswerListQuery
    // relies on this when it treats every child as a key.
    if (first && std::strcmp(first.name(), "ListID") == 0)
        return CheckSequence(rq, {{"ListID", true, true, Kind::Id, 0}});
    if (first && std::strcmp(first.name(), "FullName") == 0)
        return CheckSequence(rq, {{"FullName", true, true, Kind::Str, 209}});
    std::string err = CheckSequence(rq, {
                                            {"MaxReturned", false, false, Kind::Int, 1},
                                            {"ActiveStatus", false, false, Kind::ActiveStatus, 0},
                                            {"NameFilter", false, false, Kind::NameFilter, 0},
                                            {"NameRangeFilter", false, false, Kind::NameRange, 0},
                                        });
    // A table can state order and number but not that two elements exclude each other, hence the
    // separate test.
    if (err.empty() && rq.child("NameFilter") && rq.child("NameRangeFilter"))
        err = std::string("NameFilter and NameRangeFilter together") + At(rq);
    return err;
}

// The same seven names as in ListTypeOfQuery of the processor; the two lists must change together.
bool IsListQuery(const char* name)
{
    for (const char* q : {"ClassQueryRq", "CustomerQueryRq", "EmployeeQueryRq", "ItemServiceQueryRq",
                          "OtherNameQueryRq", "VendorQueryRq", "PayrollItemWageQueryRq"})
        if (std::strcmp(name, q) == 0)
            return true;
    return false;
}

} // namespace

bool IsRequestName(const char* name)
{
    const size_t length = std::strlen(name);
    // The length test keeps the pointer from moving before the start of the name. It also refuses
    // a bare "Rq", so ReplyName always has something left before the suffix.
    return length > 2 && std::strcmp(name + length - 2, "Rq") == 0;
}

// Only an optional requestID is allowed as attribute. The contents of a request this server does
// not know are not examined, since the processor answers it with 1030 without reading them.
std::string ValidateRequestElement(const pugi::xml_node& request)
{
    const char* name = request.name();
    for (pugi::xml_attribute a = request.first_attribute(); a; a = a.next_attribute())
        if (std::strcmp(a.name(), "requestID") != 0)
            return std::string("unexpected attribute ") + a.name() + At(request);
    if (std::strcmp(name, "TimeTrackingAddRq") == 0)
        return CheckTimeTrackingAdd(request);
    if (IsListQuery(name))
        return CheckListQuery(request);
    // Any other request is answered, item by item, as one this server does not support.
    if (IsRequestName(name))
        return {};
    return std::string("not a request: ") + name;
}

std::string ValidateDocument(const pugi::xml_document& doc)
{
    bool version = false;
    pugi::xml_node root;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        // The instruction counts only while no root has been seen; one that follows the root sets
        // version back to false. Its text is searched for the word alone, so no particular number
        // is demanded.
        if (n.type() == pugi::node_pi && std::strcmp(n.name(), "qbxml") == 0)
            version = root.empty() && std::strstr(n.value(), "version") != nullptr;
        else if (n.type() == pugi::node_element)
            root = n;
    }
    if (!version)
        return "the qbxml version instruction is missing before the root element";
    if (std::strcmp(root.name(), "QBXML") != 0)
        return "the root element is not QBXML";
    pugi::xml_node msgs;
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_comment || IsBlank(n))
            continue;
        if (n.type() != pugi::node_element || std::strcmp(n.name(), "QBXMLMsgsRq") != 0 || msgs)
            return "QBXML must hold one QBXMLMsgsRq";
        msgs = n;
    }
    // A message set must be there but may be empty: that is how a client asks for a stored reply
    // or has it cleared.
    if (!msgs)
        return "QBXML must hold one QBXMLMsgsRq";
    if (std::string err = CheckAttributes(msgs, {"onError", "newMessageSetID", "oldMessageSetID"}); !err.empty())
        return err;
    const char* onError = msgs.attribute("onError").value();
    // A missing attribute reads as "", so this test comes before those of the value to give the
    // more exact message.
    if (!msgs.attribute("onError"))
        return "QBXMLMsgsRq has no onError";
    // Refused because ProcessMessageSet changes the data request by request and has no way to take
    // a change back.
    if (std::strcmp(onError, "rollbackOnError") == 0)
        return "rollbackOnError is not supported by this server";
    if (std::strcmp(onError, "stopOnError") != 0 && std::strcmp(onError, "continueOnError") != 0)
        return std::string("onError has an unknown value: ") + onError;
    // All requests are checked before any is processed, so one malformed request at the end keeps
    // the whole set from having any effect.
    for (pugi::xml_node rq = msgs.first_child(); rq; rq = rq.next_sibling()) {
        if (rq.type() == pugi::node_comment || IsBlank(rq))
            continue;
        if (rq.type() != pugi::node_element)
            return "text where requests belong in QBXMLMsgsRq";
        if (std::string err = ValidateRequestElement(rq); !err.empty())
            return err;
    }
    return {};
}

} // namespace qm::ledgerhost
