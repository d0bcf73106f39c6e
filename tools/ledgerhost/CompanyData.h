// A company's lists, time-tracking transactions and stored replies, kept in one data file.
//
// The data file is XML:
//   <LedgerHostCompany name="..." nextId="n">
//     <Class|Customer|Employee|ItemService|OtherName|Vendor|PayrollItemWage
//            ListID="..." Name="..." FullName="..." IsActive="true|false" TimeCreated="..." EditSequence="n"/>
//     <TimeTracking TxnID="..." TxnDate="YYYY-MM-DD" EntityRef="..." CustomerRef="..." ItemServiceRef="..."
//            Duration="PT1H0M0S" ClassRef="..." PayrollItemWageRef="..." Notes="..." IsBillable="true|false"
//            TimeCreated="..."/>
//     <StoredReply MessageSetID="..." Checksum="...">reply text</StoredReply>
//   </LedgerHostCompany>
// It is saved by writing a temporary file beside it and renaming it over the old one.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qm::ledgerhost {

enum class ListType { Class, Customer, Employee, ItemService, OtherName, Vendor, PayrollItemWage };
constexpr int kListTypeCount = 7;

// The element name of the list in the data file and in qbXML ("Class", "Customer", ...).
const char* ListTypeName(ListType type);
// Classes, customers and service items have a FullName (the name with its parents).
bool ListHasFullName(ListType type);

struct ListEntry {
    std::string listID;
    std::string name;
    std::string fullName; // equals name at the top level, or for lists without FullName
    bool active = true;
    std::string timeCreated;
    int editSequence = 1;
    // The name that orders the list and that a NameRangeFilter compares with.
    const std::string& SortName(ListType type) const { return ListHasFullName(type) ? fullName : name; }
};

struct TimeTrackingTxn {
    std::string txnID;
    std::string txnDate;
    std::string entityListID;
    std::string customerListID;
    std::string itemServiceListID;
    std::string duration;
    std::string classListID;
    std::string wageListID;
    std::string notes;
    std::string isBillable; // "", "true" or "false"
    std::string timeCreated;
};

struct StoredReply {
    std::string checksum;
    std::string reply;
};

class CompanyData {
public:
    std::string companyName = "Sample Company";

    std::vector<ListEntry>& List(ListType type) { return m_lists[static_cast<size_t>(type)]; }
    const std::vector<ListEntry>& List(ListType type) const { return m_lists[static_cast<size_t>(type)]; }

    // Adds an entry with a new ListID; parentFullName makes it a sub-entry (lists with FullName).
    ListEntry& AddEntry(ListType type, const std::string& name, bool active = true,
                        const std::string& parentFullName = {});
    const ListEntry* FindByListID(ListType type, const std::string& listID) const;
    const ListEntry* FindByFullName(ListType type, const std::string& fullName) const;

    std::vector<TimeTrackingTxn> transactions;
    std::map<std::string, StoredReply> storedReplies;

    // "XXXXXXXX-nnnnnnnnnn" identifiers in the accounting program's style, never repeated.
    std::string NewID();
    // The current time as qbXML DATETIMETYPE text.
    static std::string NowText();

    bool Load(const std::string& path, std::string& error);
    bool Save(const std::string& path, std::string& error) const;

private:
    std::array<std::vector<ListEntry>, kListTypeCount> m_lists;
    std::uint64_t m_nextId = 1;
};

} // namespace qm::ledgerhost
