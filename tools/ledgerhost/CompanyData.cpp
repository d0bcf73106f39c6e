/*
 * Keeps a company's lists, transactions and stored replies in memory and moves them as a whole to
 * and from one XML file. Load builds a separate object and replaces this one at the end, while
 * Save writes out what memory holds, so a change lasts only once the caller has saved it.
 * kListNames ties ListType values to element names in both directions. New entries take their
 * ListID from a counter that travels with the file. Nothing here locks, so callers that share an
 * object between threads must do so themselves.
 */
#include "tools/ledgerhost/CompanyData.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sstream>
#include <unistd.h>

#include <pugixml.hpp>

#include "platform/base/Clock.h"

namespace qm::ledgerhost {
namespace {

// Indexed by the value of ListType, so the order must match the enum: index 3 is ItemService.
// Renaming an entry makes Load reject existing files that use the old element name.
const char* const kListNames[kListTypeCount] = {"Class",     "Customer", "Employee",       "ItemService",
                                                "OtherName", "Vendor",   "PayrollItemWage"};

// The comparison respects case. On false, type is left untouched, so the caller must not read it.
bool ParseListType(const char* name, ListType& type)
{
    for (int i = 0; i < kListTypeCount; ++i) {
        if (std::strcmp(name, kListNames[i]) == 0) {
            type = static_cast<ListType>(i);
            return true;
        }
    }
    return false;
}

} // namespace

const char* ListTypeName(ListType type) { return kListNames[static_cast<int>(type)]; }

// AddEntry and SortName both ask here, so a list that gets parent paths is also ordered by them.
bool ListHasFullName(ListType type)
{
    return type == ListType::Class || type == ListType::Customer || type == ListType::ItemService;
}

std::string CompanyData::NowText()
{
    const std::time_t now = static_cast<std::time_t>(qm::CurrentUnixTime());
    std::tm local{};
    // localtime_r fills the caller's own structure, so several threads can ask for the time at
    // once. The text is local time and carries no offset.
    localtime_r(&now, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// Joins the counter in hexadecimal and the Unix time in at least ten digits: counter 26 at time
// 1234567890 gives 1A-1234567890. Two IDs made in the same second still differ, because the
// counter moves on with each call and is saved as nextId.
std::string CompanyData::NewID()
{
    char text[32];
    std::snprintf(text, sizeof text, "%llX-%010lld", static_cast<unsigned long long>(m_nextId++),
                  static_cast<long long>(qm::CurrentUnixTime()));
    return text;
}

// With parent "A:B" and name "C" the full name becomes "A:B:C"; for a list without full names the
// parent is ignored. Neither the parent's existence nor a duplicate name is checked. The returned
// reference points into the list's vector, so a later addition to that list can invalidate it.
ListEntry& CompanyData::AddEntry(ListType type, const std::string& name, bool active, const std::string& parentFullName)
{
    ListEntry entry;
    entry.listID = NewID();
    entry.name = name;
    entry.fullName = ListHasFullName(type) && !parentFullName.empty() ? parentFullName + ":" + name : name;
    entry.active = active;
    entry.timeCreated = NowText();
    List(type).push_back(entry);
    return List(type).back();
}

// Searches from the front. The pointer is into the list itself and holds only until that list
// changes; nullptr means no match.
const ListEntry* CompanyData::FindByListID(ListType type, const std::string& listID) const
{
    for (const ListEntry& e : List(type))
        if (e.listID == listID)
            return &e;
    return nullptr;
}

// Compares the whole path, respecting case: a sub-entry B of A is found as "A:B", not as "B".
// Among duplicates the one added first wins.
const ListEntry* CompanyData::FindByFullName(ListType type, const std::string& fullName) const
{
    for (const ListEntry& e : List(type))
        if (e.fullName == fullName)
            return &e;
    return nullptr;
}

// Everything is read into a local object first, so on failure this object keeps its former
// contents.
bool CompanyData::Load(const std::string& path, std::string& error)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) {
        error = "cannot read the data file " + path + ": " + parsed.description();
        return false;
    }
    pugi::xml_node root = doc.child("LedgerHostCompany");
    if (!root) {
        error = "the data file " + path + " is not a ledgerhost company file";
        return false;
    }
    CompanyData data;
    data.companyName = root.attribute("name").as_string("Sample Company");
    data.m_nextId = root.attribute("nextId").as_ullong(1);
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element)
            continue;
        ListType type;
        if (ParseListType(node.name(), type)) {
            ListEntry e;
            e.listID = node.attribute("ListID").as_string();
            e.name = node.attribute("Name").as_string();
            // An entry without a FullName is taken as top level and gets its Name.
            e.fullName = node.attribute("FullName").as_string(e.name.c_str());
            e.active = node.attribute("IsActive").as_bool(true);
            e.timeCreated = node.attribute("TimeCreated").as_string();
            e.editSequence = node.attribute("EditSequence").as_int(1);
            if (e.listID.empty() || e.name.empty()) {
                error = std::string("a ") + node.name() + " entry of " + path + " has no ListID or Name";
                return false;
            }
            data.List(type).push_back(e);
        } else if (std::strcmp(node.name(), "TimeTracking") == 0) {
            // Missing attributes become empty strings, and the references are not checked against
            // the lists.
            TimeTrackingTxn t;
            t.txnID = node.attribute("TxnID").as_string();
            t.txnDate = node.attribute("TxnDate").as_string();
            t.entityListID = node.attribute("EntityRef").as_string();
            t.customerListID = node.attribute("CustomerRef").as_string();
            t.itemServiceListID = node.attribute("ItemServiceRef").as_string();
            t.duration = node.attribute("Duration").as_string();
            t.classListID = node.attribute("ClassRef").as_string();
            t.wageListID = node.attribute("PayrollItemWageRef").as_string();
            t.notes = node.attribute("Notes").as_string();
            t.isBillable = node.attribute("IsBillable").as_string();
            t.timeCreated = node.attribute("TimeCreated").as_string();
            data.transactions.push_back(t);
        } else if (std::strcmp(node.name(), "StoredReply") == 0) {
            // When a MessageSetID occurs twice, the later element wins.
            data.storedReplies[node.attribute("MessageSetID").as_string()] =
                StoredReply{node.attribute("Checksum").as_string(), node.child_value()};
        } else {
            // Refused instead of skipped, because the next Save writes from memory alone and would
            // drop the element.
            error = std::string("unknown element ") + node.name() + " in " + path;
            return false;
        }
    }
    *this = std::move(data);
    return true;
}

bool CompanyData::Save(const std::string& path, std::string& error) const
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("LedgerHostCompany");
    root.append_attribute("name") = companyName.c_str();
    root.append_attribute("nextId") = static_cast<unsigned long long>(m_nextId);
    for (int i = 0; i < kListTypeCount; ++i) {
        for (const ListEntry& e : m_lists[static_cast<size_t>(i)]) {
            pugi::xml_node n = root.append_child(kListNames[i]);
            n.append_attribute("ListID") = e.listID.c_str();
            n.append_attribute("Name") = e.name.c_str();
            n.append_attribute("FullName") = e.fullName.c_str();
            n.append_attribute("IsActive") = e.active;
            n.append_attribute("TimeCreated") = e.timeCreated.c_str();
            n.append_attribute("EditSequence") = e.editSequence;
        }
    }
    for (const TimeTrackingTxn& t : transactions) {
        pugi::xml_node n = root.append_child("TimeTracking");
        n.append_attribute("TxnID") = t.txnID.c_str();
        n.append_attribute("TxnDate") = t.txnDate.c_str();
        n.append_attribute("EntityRef") = t.entityListID.c_str();
        n.append_attribute("CustomerRef") = t.customerListID.c_str();
        n.append_attribute("ItemServiceRef") = t.itemServiceListID.c_str();
        n.append_attribute("Duration") = t.duration.c_str();
        n.append_attribute("ClassRef") = t.classListID.c_str();
        n.append_attribute("PayrollItemWageRef") = t.wageListID.c_str();
        n.append_attribute("Notes") = t.notes.c_str();
        n.append_attribute("IsBillable") = t.isBillable.c_str();
        n.append_attribute("TimeCreated") = t.timeCreated.c_str();
    }
    for (const auto& [id, stored] : storedReplies) {
        pugi::xml_node n = root.append_child("StoredReply");
        n.append_attribute("MessageSetID") = id.c_str();
        n.append_attribute("Checksum") = stored.checksum.c_str();
        // CDATA lets the reply's own markup stand in the file without escaping.
        n.append_child(pugi::node_cdata).set_value(stored.reply.c_str());
    }

    std::ostringstream text;
    doc.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    const std::string bytes = text.str();
    const std::string temp = path + ".tmp";
    // O_TRUNC clears what an interrupted save may have left behind, and a newly created file is
    // open to its owner alone.
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write " + temp + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than offered, so the loop goes on from done; an interrupted
        // call is simply repeated.
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The error text is built first because close and unlink can change errno.
            error = "cannot write " + temp + ": " + std::strerror(errno);
            close(fd);
            unlink(temp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // The order matters: the bytes must be on disk before the new file takes the old one's name,
    // and rename runs only if both earlier steps succeeded. Until then the old file stays whole.
    if (fsync(fd) != 0 || close(fd) != 0 || rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace qm::ledgerhost
