/*
 * Runs a ledger host server inside the test process and talks to it through the client interfaces.
 * A typical test fills a CompanyData, hands it to StartServer, gets a host and a ticket from
 * OpenSession, sends a message set, and then checks both the parsed reply and the data the server
 * now holds. An empty computer name goes over the local socket, while kOtherComputer goes over TLS
 * and needs the shared secret. Switches make the server fail on purpose, and m_adjustOptions
 * tightens its limits; both are set up before StartServer. A few tests skip the session and call
 * the validator, the server class or the data file loader directly.
 */
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include <cstring>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "LedgerHostFixture.h"
#include "platform/qbsdk/OleDate.h"
#include "platform/rphost/Frame.h"
#include "platform/rphost/LocalSocket.h"
#include "tools/ledgerhost/QbXmlProcessor.h"
#include "support/ComErrorOf.h"

using namespace qbsdk;
using qm::ledgerhost::CompanyData;
using qm::ledgerhost::ListType;
using qm::ledgerhost::Switches;

using qm::rphost::EncodeFields;
using qm::test::ComErrorOf;

namespace {

// What the client reports when the connection ends before a reply has come. It says nothing about
// whether the server did the work: the dropped-reply test gets this same code once with no
// transaction recorded and once with one.
constexpr HRESULT kCallFailed = static_cast<HRESULT>(0x800706BEu);
// Kept apart from kCallFailed: here the connection is still there, but the reply took longer than
// the client was willing to wait.
constexpr HRESULT kTimedOut = static_cast<HRESULT>(0x800705B4u);

// The company most tests share. Several of them depend on its exact content, such as three
// customers of which one is inactive and one is a sub-entry, so an entry added here can change
// expected lists and counts elsewhere.
CompanyData SmallCompany()
{
    CompanyData c;
    c.companyName = "C:\\Books\\Kelworth.QBW";
    c.AddEntry(ListType::Employee, "Ann Archer");
    c.AddEntry(ListType::Vendor, "Bob's Builders");
    c.AddEntry(ListType::OtherName, "Cleo");
    c.AddEntry(ListType::Customer, "Acme");
    // The third argument is the active flag and the fourth the parent. This entry's Name stays
    // "Site 1", while replies and full-name references use "Acme:Site 1".
    c.AddEntry(ListType::Customer, "Site 1", true, "Acme");
    c.AddEntry(ListType::Customer, "Gone Ltd", false);
    c.AddEntry(ListType::ItemService, "Consulting");
    c.AddEntry(ListType::Class, "Remote");
    c.AddEntry(ListType::PayrollItemWage, "Regular Pay");
    return c;
}

// Compares the plain Name, so a sub-entry is found as "Site 1" and not as "Acme:Site 1". The first
// match wins. An unknown name gives an empty string rather than a failure, so a misspelt name in a
// test shows up later as a bad reference.
std::string IdOf(const CompanyData& c, ListType t, const std::string& name)
{
    for (const auto& e : c.List(t))
        if (e.name == name)
            return e.listID;
    return {};
}

// Prefers the full name and falls back to Name for lists whose entries carry no full name. A
// response without detail, or with detail of another kind, gives an empty vector, so check the
// status code where that difference matters. The item itself must not be null.
std::vector<std::string> Names(const QBResponse* item)
{
    std::vector<std::string> names;
    if (auto* rets = dynamic_cast<const ListRetList*>(item->Detail()))
        for (int i = 0; i < rets->GetCount(); ++i)
            names.push_back(rets->GetAt(i)->FullName.IsSet() ? rets->GetAt(i)->FullName.GetValue().str()
                                                             : rets->GetAt(i)->Name.GetValue().str());
    return names;
}

} // namespace

class LedgerHost : public qm::test::LedgerHostFixture {
protected:
    // Appends a time entry that is complete enough to be accepted and returns it so that the
    // caller can add more, such as Notes. The ListIDs are read from c, so c has to be the company
    // the server was started with.
    TimeTrackingAdd* AddTime(MsgSetRequest& request, const CompanyData& c, const std::string& customer = "Acme")
    {
        TimeTrackingAdd* add = request.AppendTimeTrackingAddRq();
        add->TxnDate.SetValue(CivilToOleDate(2026, 12, 18));
        add->EntityRef.ListID.SetValue(IdOf(c, ListType::Employee, "Ann Archer"));
        // An empty customer name stands for a reference that matches no entry. The same literal ID
        // is looked for in the status message by the test of references, so the two must change
        // together.
        add->CustomerRef.ListID.SetValue(customer.empty() ? "80000099-0000000000"
                                                          : IdOf(c, ListType::Customer, customer));
        add->Duration.SetValue(1, 30, 0, FALSE);
        add->IsBillable.SetValue(true);
        return add;
    }
};

// The start of a name range is inclusive, so each later page begins with the name that ended the
// page before. With 120 names and pages of 50, the pages are 000 to 049, 049 to 098 and 098 to
// 119, which makes 50, 50 and 22 entries.
TEST_F(LedgerHost, PagesThroughAListByNameRangeWithTheBoundaryRepeated)
{
    CompanyData c;
    for (int i = 0; i < 120; ++i) {
        char name[16];
        // The first entry stored is "Customer 119" and the last "Customer 000", so the ascending
        // order checked at the end has to come from the server's sorting and not from the order of
        // storage.
        std::snprintf(name, sizeof name, "Customer %03d", 119 - i); // stored out of order
        c.AddEntry(ListType::Customer, name);
    }
    StartServer(c);
    CString ticket;
    auto host = OpenSession(ticket);
    ASSERT_TRUE(host);
    auto request = NewRequest();
    ListQuery* query = request->AppendCustomerQueryRq();
    // Set before MaxReturned, although the server refuses XML with ActiveStatus in front of
    // MaxReturned. That works because the SDK writes the elements in the schema's order, whatever
    // order they were set in.
    query->ListFilter.ActiveStatus.SetValue(asActiveOnly);
    query->ListFilter.MaxReturned.SetValue(50);
    // An exclamation mark sorts before letters and digits, so the first page starts at the
    // beginning of the list.
    std::string from = "!";
    std::vector<size_t> pages;
    std::vector<std::string> all;
    // Bounds the loop in case the server keeps answering full pages, for instance by ignoring
    // FromName. Three rounds are enough when paging works.
    for (int guard = 0; guard < 10; ++guard) {
        query->ListFilter.NameRangeFilter.FromName.SetValue(from);
        auto reply = Send(*host, ticket, *request);
        const QBResponse* item = reply->ResponseList()->GetAt(0);
        EXPECT_EQ(item->Type.GetValue(), rtCustomerQueryRs);
        const std::vector<std::string> names = Names(item);
        pages.push_back(names.size());
        // Drops the repeated boundary by comparing with the last name kept. "Customer 049" closes
        // the first page and opens the second, but is added once, so the pages contribute 50, 49
        // and 21 names.
        for (const auto& n : names)
            if (all.empty() || all.back() != n)
                all.push_back(n);
        // A page that isn't full is the last one. A full page doesn't tell whether more follows,
        // so it leads to another request.
        if (names.size() < 50)
            break;
        from = names.back();
    }
    EXPECT_EQ(pages, (std::vector<size_t>{50, 50, 22}));
    ASSERT_EQ(all.size(), 120u);
    EXPECT_EQ(all.front(), "Customer 000");
    EXPECT_EQ(all.back(), "Customer 119");
}

// Sends five queries in one message set; the answers are then told apart by their position, which
// follows the order of the requests.
TEST_F(LedgerHost, ActiveStatusFiltersAndFullNamesOfSubEntries)
{
    StartServer(SmallCompany());
    CString ticket;
    auto host = OpenSession(ticket);
    ASSERT_TRUE(host);
    auto request = NewRequest();
    request->AppendCustomerQueryRq()->ListFilter.ActiveStatus.SetValue(asActiveOnly);
    request->AppendCustomerQueryRq()->ListFilter.ActiveStatus.SetValue(asAll);
    request->AppendCustomerQueryRq()->ListFilter.ActiveStatus.SetValue(asInactiveOnly);
    request->AppendOtherNameQueryRq();
    // The one employee is "Ann Archer", which sorts before "Zed", so this range is empty and gives
    // the "nothing found" answer checked at the end.
    request->AppendEmployeeQueryRq()->ListFilter.NameRangeFilter.FromName.SetValue("Zed");
    auto reply = Send(*host, ticket, *request);
    const QBResponseList* list = reply->ResponseList();
    ASSERT_EQ(list->GetCount(), 5);
    // Sub-entries come back under the parent's name and a colon. The inactive "Gone Ltd" is
    // missing here and joins in the next answer, which asked for all.
    EXPECT_EQ(Names(list->GetAt(0)), (std::vector<std::string>{"Acme", "Acme:Site 1"}));
    EXPECT_EQ(Names(list->GetAt(1)), (std::vector<std::string>{"Acme", "Acme:Site 1", "Gone Ltd"}));
    EXPECT_EQ(Names(list->GetAt(2)), (std::vector<std::string>{"Gone Ltd"}));
    auto* inactive = dynamic_cast<const ListRetList*>(list->GetAt(2)->Detail());
    EXPECT_EQ(inactive->GetAt(0)->IsActive.GetValue(), VARIANT_FALSE);
    EXPECT_EQ(Names(list->GetAt(3)), (std::vector<std::string>{"Cleo"}));
    // Other names have no parents and so no FullName; this is the case in which Names falls back
    // to Name.
    EXPECT_FALSE(dynamic_cast<const ListRetList*>(list->GetAt(3)->Detail())->GetAt(0)->FullName.IsSet());
    // Nothing found: status 1 and no entries.
    EXPECT_EQ(list->GetAt(4)->StatusCode.GetValue(), 1);
    EXPECT_STREQ(list->GetAt(4)->StatusSeverity.GetValue(), "Info");
    // An empty result has a null detail, not an empty list, so callers must test the pointer
    // before reading entries.
    EXPECT_EQ(list->GetAt(4)->Detail(), nullptr);
}

// Follows one stored reply through its life: stored under its new ID, answered again for a resend
// and for a status request, and gone after the clear. The steps build on each other, so their
// order matters.
TEST_F(LedgerHost, StoredReplyIsAnsweredUntilCleared)
{
    const CompanyData c = SmallCompany();
    StartServer(c);
    CString ticket;
    auto host = OpenSession(ticket);
    ASSERT_TRUE(host);
    auto request = NewRequest();
    request->Attributes.NewMessageSetID.SetValue("set-1");
    // The line break and the ampersand have to survive escaping on the way out and parsing on the
    // server, which the stored notes confirm below.
    AddTime(*request, c)->Notes.SetValue("line 1\r\nline 2 & more");
    // Keeps the raw reply text instead of using Send, because the later answers from the store are
    // compared with it character for character.
    const CString first = host->ProcessRequest(ticket, request->ToXMLString());
    auto reply = m_manager.ToMsgSetResponse(first, 1, 0);
    EXPECT_STREQ(reply->Attributes()->NewMessageSetID.GetValue(), "set-1");
    EXPECT_STREQ(reply->Attributes()->MessageStatusCode.GetValue(), "0");
    auto* txn = dynamic_cast<const TimeTrackingRet*>(reply->ResponseList()->GetAt(0)->Detail());
    ASSERT_TRUE(txn);
    ASSERT_EQ(m_server->Data().transactions.size(), 1u);
    EXPECT_EQ(m_server->Data().transactions[0].txnID, txn->TxnID.GetValue().str());
    EXPECT_EQ(m_server->Data().transactions[0].notes, "line 1\r\nline 2 & more");

    // Resending the same message set under its old id answers from the store: no second txn.
    request->Attributes.OldMessageSetID.SetValue("set-1");
    // The resent text differs from the first one, since it now carries the old ID as well. The
    // server must therefore compare the message sets without regard to that attribute, or it would
    // refuse this with 9001.
    EXPECT_STREQ(host->ProcessRequest(ticket, request->ToXMLString()), first);
    EXPECT_EQ(m_server->Data().transactions.size(), 1u);
    // A different message set under that id is refused with 9001.
    request->ClearRequests();
    AddTime(*request, c)->Notes.SetValue("other");
    EXPECT_STREQ(Send(*host, ticket, *request)->Attributes()->MessageStatusCode.GetValue(), "9001");

    // The status request: an empty message set with both ids.
    auto status = NewRequest();
    status->Attributes.NewMessageSetID.SetValue("set-1");
    status->Attributes.OldMessageSetID.SetValue("set-1");
    EXPECT_STREQ(host->ProcessRequest(ticket, status->ToXMLString()), first);

    // The clear: only the old id. Afterwards the status request answers 9002 without items.
    auto clear = NewRequest();
    clear->Attributes.OldMessageSetID.SetValue("set-1");
    Send(*host, ticket, *clear);
    auto missing = Send(*host, ticket, *status);
    EXPECT_STREQ(missing->Attributes()->MessageStatusCode.GetValue(), "9002");
    EXPECT_STREQ(missing->Attributes()->NewMessageSetID.GetValue(), "set-1");
    // With 9002 there is no response list at all, so a client must look at the message status code
    // before it reads items.
    EXPECT_EQ(missing->ResponseList(), nullptr);
    EXPECT_TRUE(m_server->Data().storedReplies.empty());
}

// An ID of 24 characters is one over the limit. Nothing was ever stored under it, so a lookup
// would answer 9002; getting 9004 shows that the length is checked first.
TEST_F(LedgerHost, MessageSetIdsOver23CharactersAre9004)
{
    StartServer(SmallCompany());
    CString ticket;
    auto host = OpenSession(ticket);
    auto status = NewRequest();
    status->Attributes.NewMessageSetID.SetValue(std::string(24, 'a'));
    status->Attributes.OldMessageSetID.SetValue(std::string(24, 'a'));
    EXPECT_STREQ(Send(*host, ticket, *status)->Attributes()->MessageStatusCode.GetValue(), "9004");
}

TEST_F(LedgerHost, ReferencesAreCheckedAndOnErrorIsHonoured)
{
    const CompanyData c = SmallCompany();
    StartServer(c);
    CString ticket;
    auto host = OpenSession(ticket);
    // Both rounds use the same session and server, so their transactions add up. The bad reference
    // sits in the middle, which lets the third item show whether processing went on.
    for (ENRqOnError mode : {roeContinue, roeStop}) {
        auto request = NewRequest();
        request->Attributes.OnError.SetValue(mode);
        AddTime(*request, c);
        AddTime(*request, c, ""); // an unknown customer
        AddTime(*request, c, "Site 1");
        auto reply = Send(*host, ticket, *request);
        const QBResponseList* list = reply->ResponseList();
        // When processing stops, the failed item still gets its answer but the items after it get
        // none. The reply can thus be shorter than the request: here two answers for three items.
        ASSERT_EQ(list->GetCount(), mode == roeContinue ? 3 : 2);
        EXPECT_EQ(list->GetAt(0)->StatusCode.GetValue(), 0);
        EXPECT_EQ(list->GetAt(1)->StatusCode.GetValue(), 3120);
        EXPECT_STREQ(list->GetAt(1)->StatusSeverity.GetValue(), "Error");
        // The message names the ID that could not be resolved, so that a user can find the faulty
        // reference.
        EXPECT_NE(list->GetAt(1)->StatusMessage.GetValue().Find("80000099-0000000000"), -1);
        EXPECT_EQ(list->GetAt(1)->Detail(), nullptr);
    }
    EXPECT_EQ(m_server->Data().transactions.size(), 3u); // 2 + 1
}

// A text that breaks the schema raises an error for the call as a whole, unlike a bad reference,
// which is reported in the status of its own item.
TEST_F(LedgerHost, InvalidRequestTextFailsTheWholeRequest)
{
    StartServer(SmallCompany());
    CString ticket;
    auto host = OpenSession(ticket);
    // Of the two cases without a remark, one has a MaxReturned of 0, which is below the smallest
    // value accepted, and the last never closes its elements. The ListID "x" in the first case
    // exists nowhere, but the parse error comes before any lookup. The session has to outlive each
    // refusal, because the same host is used for the whole table.
    const char* bad[] = {
        "<?qbxml version=\"1.0\"?><QBXML><QBXMLMsgsRq onError=\"continueOnError\"><TimeTrackingAddRq><TimeTrackingAdd>"
        "<Duration>PT1H0M0S</Duration><EntityRef><ListID>x</ListID></EntityRef></TimeTrackingAdd></TimeTrackingAddRq>"
        "</QBXMLMsgsRq></QBXML>", // Duration before EntityRef
        "<?qbxml version=\"1.0\"?><QBXML><QBXMLMsgsRq><ClassQueryRq/></QBXMLMsgsRq></QBXML>", // no onError
        "<?qbxml version=\"1.0\"?><QBXML><QBXMLMsgsRq onError=\"stopOnError\"><ClassQueryRq><ActiveStatus>ActiveOnly"
        "</ActiveStatus><MaxReturned>5</MaxReturned></ClassQueryRq></QBXMLMsgsRq></QBXML>", // wrong order
        "<?qbxml version=\"1.0\"?><QBXML><QBXMLMsgsRq onError=\"stopOnError\"><ClassQueryRq><MaxReturned>0</MaxReturned>"
        "</ClassQueryRq></QBXMLMsgsRq></QBXML>",
        "<QBXML><QBXMLMsgsRq onError=\"stopOnError\"/></QBXML>", // no qbxml version
        "<?qbxml version=\"1.0\"?><QBXML><QBXMLMsgsRq onError=\"stopOnError\">",
    };
    for (const char* xml : bad) {
        CString description;
        try {
            host->ProcessRequest(ticket, xml);
            // Reached when the call returns without throwing, that is, when the server accepted a
            // text it should refuse.
            ADD_FAILURE() << xml;
        } catch (const _com_error& e) {
            EXPECT_EQ(e.Error(), QB_E_XML_PARSE) << xml;
            EXPECT_NE(e.Description().Find("parsing"), -1);
        }
    }
    // A long note is refused by the server too, whatever the client allowed.
    std::string notes(4096, 'n');
    const std::string xml = "<?qbxml version=\"1.0\"?><QBXML><QBXMLMsgsRq onError=\"stopOnError\"><TimeTrackingAddRq>"
                            "<TimeTrackingAdd><EntityRef><ListID>x</ListID></EntityRef><Duration>PT1H0M0S</Duration>"
                            "<Notes>" +
                            notes + "</Notes></TimeTrackingAdd></TimeTrackingAddRq></QBXMLMsgsRq></QBXML>";
    // ValidateMessageSet returns the reason as text, or an empty string for a valid message set.
    // The 4096 characters are one more than the limit named in that reason.
    EXPECT_NE(qm::ledgerhost::ValidateMessageSet(xml).find("4095"), std::string::npos);
}

// Checks the SDK's output against the server's validator without starting a server, so the two
// ends can't drift apart unnoticed.
TEST_F(LedgerHost, RequestsBuiltByTheSdkAreValid)
{
    const CompanyData c = SmallCompany();
    auto request = NewRequest();
    request->Attributes.NewMessageSetID.SetValue("abc");
    TimeTrackingAdd* add = AddTime(*request, c);
    // These three IDs exist in no list. The validator looks at the form of a message set, not at
    // what its references point to.
    add->ItemServiceRef.ListID.SetValue("I");
    add->ClassRef.ListID.SetValue("C");
    add->PayrollItemWageRef.ListID.SetValue("W");
    // Exactly the longest note allowed; one more character is refused in the test above.
    add->Notes.SetValue(std::string(4095, 'x'));
    // Pointers to the append methods, so that the seven list queries get the same filters and a
    // new kind of query needs just one more entry here.
    for (auto append : {&MsgSetRequest::AppendClassQueryRq, &MsgSetRequest::AppendCustomerQueryRq,
                        &MsgSetRequest::AppendEmployeeQueryRq, &MsgSetRequest::AppendItemServiceQueryRq,
                        &MsgSetRequest::AppendOtherNameQueryRq, &MsgSetRequest::AppendVendorQueryRq,
                        &MsgSetRequest::AppendPayrollItemWageQueryRq}) {
        ListQuery* q = ((*request).*append)();
        q->ListFilter.MaxReturned.SetValue(50);
        q->ListFilter.ActiveStatus.SetValue(asActiveOnly);
        q->ListFilter.NameRangeFilter.FromName.SetValue("!");
    }
    EXPECT_EQ(qm::ledgerhost::ValidateMessageSet(request->ToXMLString().str()), "");
    // Another client's layout: whitespace between elements, even inside an empty element.
    EXPECT_EQ(qm::ledgerhost::ValidateMessageSet("<?xml version=\"1.0\"?>\n<?qbxml version=\"1.0\"?>\n<QBXML>\n"
                                                 "  <QBXMLMsgsRq onError=\"stopOnError\">\n    <ClassQueryRq>\n"
                                                 "    </ClassQueryRq>\n  </QBXMLMsgsRq>\n</QBXML>\n"),
              "");
    // The message set that clears a stored reply has no requests in it, so the validator must
    // accept an empty one.
    auto empty = NewRequest();
    empty->Attributes.OldMessageSetID.SetValue("abc");
    EXPECT_EQ(qm::ledgerhost::ValidateMessageSet(empty->ToXMLString().str()), "");
}

TEST_F(LedgerHost, ErrorItemSwitch)
{
    const CompanyData c = SmallCompany();
    Switches s;
    // Items are counted from 1, so 2 means the response at index 1. The item is refused instead of
    // being carried out, which leaves one transaction from the two sent.
    s.process.errorItem = 2;
    s.process.errorStatusCode = 3020;
    StartServer(c, {}, s);
    CString ticket;
    auto host = OpenSession(ticket);
    auto request = NewRequest();
    AddTime(*request, c);
    AddTime(*request, c);
    auto reply = Send(*host, ticket, *request);
    EXPECT_EQ(reply->ResponseList()->GetAt(0)->StatusCode.GetValue(), 0);
    EXPECT_EQ(reply->ResponseList()->GetAt(1)->StatusCode.GetValue(), 3020);
    EXPECT_STREQ(reply->ResponseList()->GetAt(1)->StatusSeverity.GetValue(), "Error");
    EXPECT_EQ(m_server->Data().transactions.size(), 1u);
}

// The switch affects the creation of the IU host and leaves the LU host usable, so a client can
// fall back from one to the other.
TEST_F(LedgerHost, RunAsSwitchRefusesOnlyTheFirstServer)
{
    Switches s;
    s.refuseIURunAs = true;
    StartServer(SmallCompany(), {}, s);
    std::shared_ptr<IRPHostIU> iu;
    EXPECT_EQ(CreateLedgerHostIU("", 21, &iu), CO_E_RUNAS_LOGON_FAILURE);
    std::shared_ptr<IRPHostLU> lu;
    ASSERT_EQ(CreateLedgerHostLU("", 21, &lu), S_OK);
    lu->OpenConnection("", "Quillmark");
    // An empty file name asks for the company that is already open; the ticket then gives access
    // to its name.
    const CString ticket = lu->BeginSession("", 2);
    EXPECT_STREQ(lu->GetCompanyFileName(ticket), "C:\\Books\\Kelworth.QBW");
    EXPECT_EQ(lu->EndSession(ticket), S_OK);
    EXPECT_EQ(lu->CloseConnection(), S_OK);
}

TEST_F(LedgerHost, AnotherComputerNeedsTheSharedSecretWhichIsNeverLogged)
{
    const std::string secret = "correct-horse-battery";
    StartServer(SmallCompany(), secret);
    CString ticket;
    // The host returned here is a temporary and its connection ends with this statement. The next
    // line overwrites the ticket, so the one used further down belongs to the local session.
    ASSERT_TRUE(OpenSession(ticket, qm::test::kOtherComputer)); // the fixture's settings carry the right secret
    auto local = OpenSession(ticket);                           // this computer's user needs none
    ASSERT_TRUE(local);

    qm::rphost::TransportSettings wrong = qm::rphost::GetTransportSettings();
    // Differs from the right secret in the last letter alone, so a comparison that stopped early
    // would let it through. It is also distinct enough to be searched for in the log.
    wrong.secret = "correct-horse-battera";
    qm::rphost::SetTransportSettings(wrong);
    std::shared_ptr<IRPHostIU> host;
    EXPECT_EQ(CreateLedgerHostIU(qm::test::kOtherComputer, 16, &host), E_ACCESSDENIED);
    wrong.secret = "";
    qm::rphost::SetTransportSettings(wrong);
    EXPECT_EQ(CreateLedgerHostIU(qm::test::kOtherComputer, 16, &host), E_ACCESSDENIED);
    // A session opened earlier keeps working after other connections have been refused.
    EXPECT_STREQ(local->GetCompanyFileName(ticket), "C:\\Books\\Kelworth.QBW");

    // Waits for the refusal to be in the log. Without that, the searches below for the two secrets
    // could pass on a log that had not been written yet.
    const std::string log = LogOnceItHas("shared secret does not match");
    EXPECT_NE(log.find("shared secret does not match"), std::string::npos) << log;
    EXPECT_EQ(log.find(secret), std::string::npos);
    EXPECT_EQ(log.find("correct-horse-battera"), std::string::npos);
}

// Here the client must explain the refusal itself: the caller gets E_ACCESSDENIED, no host, and a
// thread error description that says the secrets differ.
TEST_F(LedgerHost, AServerThatDoesNotKnowTheSecretIsRefusedByTheClient)
{
    StartServer(SmallCompany(), "the-servers-secret");
    qm::rphost::TransportSettings client = qm::rphost::GetTransportSettings();
    client.secret = "the-clients-secret";
    qm::rphost::SetTransportSettings(client);
    std::shared_ptr<IRPHostLU> host;
    EXPECT_EQ(CreateLedgerHostLU(qm::test::kOtherComputer, 16, &host), E_ACCESSDENIED);
    EXPECT_FALSE(host);
    ASSERT_TRUE(qm::GetThreadErrorInfo());
    EXPECT_NE(qm::GetThreadErrorInfo()->GetDescription().Find("do not share the same secret"), -1);
}

TEST_F(LedgerHost, OnlyTheServersOwnUserGetsInOnThisComputer)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as a second user; the credential check is tested in the transport's tests";
    StartServer(SmallCompany());
    const std::string path = qm::rphost::LocalSocketPath(SocketFolder(), true);
    const std::string hello = qm::rphost::EncodeFields({"Hello", qm::rphost::kProtocolVersion, "IU"});
    // The other user's attempt: connect, introduce itself, pass back what came.
    auto attempt = [&]() -> std::string {
        // The child runs as another user in its own process, so what it receives from the server
        // comes back to the test through this pipe.
        int out[2];
        if (pipe(out) != 0)
            return "no pipe";
        const pid_t child = fork();
        if (child == 0) {
            close(out[0]);
            // The group has to change first, because after setuid the process no longer has the
            // right to change its group.
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(100);
            sockaddr_un a{};
            a.sun_family = AF_UNIX;
            // No terminator is copied; the zeroed structure supplies it, provided that the path is
            // shorter than sun_path.
            std::memcpy(a.sun_path, path.c_str(), path.size());
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
                _exit(1);
            // Builds the frame by hand: a four-byte length with the high byte first, then the
            // fields. The upper two bytes stay zero for a hello below 64 KiB; one of 300 bytes
            // would start with 0, 0, 1, 44. The explicit count of 2 is needed because a plain
            // literal would end at its first null byte.
            const std::string frame =
                std::string("\0\0", 2) + static_cast<char>(hello.size() >> 8) + static_cast<char>(hello.size()) + hello;
            [[maybe_unused]] ssize_t n = send(fd, frame.data(), frame.size(), MSG_NOSIGNAL);
            char buffer[512];
            ssize_t got;
            while ((got = read(fd, buffer, sizeof buffer)) > 0)
                n = write(out[1], buffer, static_cast<size_t>(got));
            // Leaves through _exit so that the child doesn't run the test program's exit handlers
            // or flush its copied output buffers a second time.
            _exit(0);
        }
        // The parent must give up its own write end, or the read loop below would never see the
        // end of the data after the child has gone.
        close(out[1]);
        std::string received;
        char buffer[512];
        ssize_t got;
        // Reads before waiting for the child. The other way round, a child blocked on a full pipe
        // and a parent waiting for its exit would hold each other up.
        while ((got = read(out[0], buffer, sizeof buffer)) > 0)
            received.append(buffer, static_cast<size_t>(got));
        close(out[0]);
        int status = 0;
        waitpid(child, &status, 0);
        // Exit code 1 means that connect failed. In the other cases the caller gets the bytes
        // received, which may be none.
        return WIFEXITED(status) && WEXITSTATUS(status) == 1 ? "could not connect" : received;
    };
    // The folder keeps the other user out before anything else...
    EXPECT_EQ(attempt(), "could not connect");
    // ...and where it has been opened by mistake, the kernel's word on the peer still does.
    chmod(m_dir.Path().c_str(), 0755);
    chmod(SocketFolder().c_str(), 0755);
    // Connecting needs search permission on the folders above the socket and write permission on
    // the socket itself, so the modes of the two folders and of the socket are opened up.
    chmod(path.c_str(), 0666);
    const std::string answer = attempt();
    std::vector<std::string> fields;
    ASSERT_GT(answer.size(), 4u);
    // Skips the four-byte length in front of the fields. The first field is the result code as
    // decimal text, the second the message for the user.
    ASSERT_TRUE(qm::rphost::DecodeFields(std::string_view(answer).substr(4), fields)) << answer;
    ASSERT_GE(fields.size(), 2u);
    EXPECT_EQ(fields[0], std::to_string(E_ACCESSDENIED));
    EXPECT_NE(fields[1].find("serves only the user it runs as"), std::string::npos) << fields[1];
    EXPECT_NE(LogOnceItHas("local user 65534").find("local user 65534"), std::string::npos) << AllLog();
    EXPECT_EQ(m_server->Data().transactions.size(), 0u);
    // This computer's own user is still served.
    CString ticket;
    EXPECT_TRUE(OpenSession(ticket));
}

// Runs once over the local socket and once over TLS, because the cap has to hold for both ways in.
TEST_F(LedgerHost, ConnectionsOverTheCapAreToldTheServerIsBusy)
{
    m_adjustOptions = [](qm::ledgerhost::ServerOptions& o) { o.maxConnections = 2; };
    for (const CString& computer : {CString(""), CString(qm::test::kOtherComputer)}) {
        StartServer(SmallCompany(), "s-cap"); // a fresh server, with no connection of the last round left
        CString ticket;
        // Both hosts are kept alive to fill the two places. The shared ticket ends up being the
        // second session's, but it isn't used here.
        auto first = OpenSession(ticket, computer);
        auto second = OpenSession(ticket, computer);
        ASSERT_TRUE(first && second);
        std::shared_ptr<IRPHostIU> third;
        EXPECT_EQ(CreateLedgerHostIU(computer, 21, &third), static_cast<HRESULT>(0x800706BBu)) << computer.GetString();
        ASSERT_TRUE(qm::GetThreadErrorInfo());
        EXPECT_NE(qm::GetThreadErrorInfo()->GetDescription().Find("at most 2 connections"), -1)
            << qm::GetThreadErrorInfo()->GetDescription().GetString();
        // Once one has closed, the next is served (the server notices the close soon, not at once).
        first.reset();
        std::shared_ptr<IRPHostIU> next;
        // Tries up to 100 times with pauses of 20 ms, so about two seconds at most, and ends at
        // the first success. If no attempt succeeds, next stays empty and the check below fails.
        for (int i = 0; i < 100 && CreateLedgerHostIU(computer, 21, &next) != S_OK; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(next) << computer.GetString();
        EXPECT_NE(LogOnceItHas("connections are being served").find("connections are being served"), std::string::npos);
    }
}

// Walks through the session calls out of order and then in order. After EndSession the ticket is
// no longer accepted, even though the connection is still open.
TEST_F(LedgerHost, SessionCallsCheckTheirOrderAndTicket)
{
    StartServer(SmallCompany());
    std::shared_ptr<IRPHostIU> host;
    ASSERT_EQ(CreateLedgerHostIU("", 21, &host), S_OK);
    EXPECT_NE(ComErrorOf([&] { host->BeginSession("", 2); }), S_OK); // before OpenConnection
    host->OpenConnection("", "Quillmark");
    EXPECT_EQ(ComErrorOf([&] { host->BeginSession("C:\\Other.QBW", 2); }), static_cast<HRESULT>(0x8004040Au));
    const CString ticket = host->BeginSession("c:\\books\\kelworth.qbw", 2); // names compare without case
    // The text would also be refused as invalid, since it has no qbxml version. Getting the
    // ticket's error instead shows that the ticket is checked before the text is parsed.
    EXPECT_EQ(ComErrorOf([&] { host->ProcessRequest("not-the-ticket", "<QBXML/>"); }),
              static_cast<HRESULT>(0x8004040Du));
    EXPECT_EQ(host->EndSession(ticket), S_OK);
    EXPECT_NE(ComErrorOf([&] { host->GetCompanyFileName(ticket); }), S_OK);
}

TEST_F(LedgerHost, BeginSessionSwitches)
{
    Switches s;
    s.noCompanyOpen = true;
    StartServer(SmallCompany(), {}, s);
    std::shared_ptr<IRPHostIU> host;
    ASSERT_EQ(CreateLedgerHostIU("", 21, &host), S_OK);
    host->OpenConnection("", "Quillmark");
    EXPECT_EQ(ComErrorOf([&] { host->BeginSession("", 2); }), static_cast<HRESULT>(0x80040417u));
    // Turned off again so that the second failure can't be masked by the first. SetSwitches acts
    // on the running server, and the same connection is used to try again.
    s.noCompanyOpen = false;
    s.beginSessionFailure = static_cast<HRESULT>(0x80040422u);
    m_server->SetSwitches(s);
    EXPECT_EQ(ComErrorOf([&] { host->BeginSession("", 2); }), static_cast<HRESULT>(0x80040422u));
}

// Shows the two ways to lose a reply. The first call is dropped before the work is done, the
// second after the transaction and the reply have been stored. The client sees the same error both
// times, so it must ask with a status request to learn which one it was.
TEST_F(LedgerHost, DroppedReplyLosesTheRequestButNoReplyKeepsItStored)
{
    const CompanyData c = SmallCompany();
    Switches s;
    s.dropReplyAt = 1;
    // Requests are counted over the life of the server, not per connection: the second one arrives
    // on a new connection and still triggers this switch.
    s.noReplyAt = 2;
    StartServer(c, {}, s);
    auto request = NewRequest();
    request->Attributes.NewMessageSetID.SetValue("lost");
    AddTime(*request, c);

    CString ticket;
    auto host = OpenSession(ticket);
    EXPECT_EQ(ComErrorOf([&] { host->ProcessRequest(ticket, request->ToXMLString()); }), kCallFailed);
    EXPECT_TRUE(m_server->Data().transactions.empty());

    // The failed call took its connection with it, so a new session is needed before anything else
    // can be sent.
    host = OpenSession(ticket);
    EXPECT_EQ(ComErrorOf([&] { host->ProcessRequest(ticket, request->ToXMLString()); }), kCallFailed);
    EXPECT_EQ(m_server->Data().transactions.size(), 1u);

    // The reply that never arrived can be fetched by its message-set ID.
    host = OpenSession(ticket);
    auto status = NewRequest();
    status->Attributes.NewMessageSetID.SetValue("lost");
    status->Attributes.OldMessageSetID.SetValue("lost");
    auto stored = Send(*host, ticket, *status);
    ASSERT_TRUE(stored->ResponseList());
    EXPECT_EQ(stored->ResponseList()->GetAt(0)->StatusCode.GetValue(), 0);
}

TEST_F(LedgerHost, DelayedReplyTimesOut)
{
    Switches s;
    s.delayReplyMs = 3000;
    // The last argument is the client's timeout in milliseconds, a tenth of the server's delay.
    // Opening the session has to succeed within it, so the delay must not apply to the session
    // calls.
    StartServer(SmallCompany(), {}, s, 300);
    CString ticket;
    auto host = OpenSession(ticket);
    auto request = NewRequest();
    request->AppendClassQueryRq();
    EXPECT_EQ(ComErrorOf([&] { host->ProcessRequest(ticket, request->ToXMLString()); }), kTimedOut);
}

TEST_F(LedgerHost, OversizedFrameClosesTheConnection)
{
    // The client allows more than the server does.
    m_adjustOptions = [](qm::ledgerhost::ServerOptions& o) { o.maxFrameBytes = 4096; };
    StartServer(SmallCompany());
    CString ticket;
    auto host = OpenSession(ticket);
    ASSERT_TRUE(host);
    // The spaces would give a parse error if the server read them. Getting kCallFailed shows that
    // the frame was turned away for its size and its content never looked at.
    EXPECT_EQ(ComErrorOf([&] { host->ProcessRequest(ticket, std::string(8192, ' ')); }), kCallFailed);
    EXPECT_NE(LogOnceItHas("over the size limit").find("over the size limit"), std::string::npos);
}

// Connects with bare sockets, because the client library would introduce itself at once. Each case
// has to end with the server closing the connection.
TEST_F(LedgerHost, StrangersMustIntroduceThemselvesSoonAndBriefly)
{
    m_adjustOptions = [](qm::ledgerhost::ServerOptions& o) { o.introductionTimeoutMs = 200; };
    StartServer(SmallCompany(), "s-intro");
    // The bytes to send are a std::string because frames contain null bytes. The length header 00
    // 10 00 00 in the second case announces 1,048,576 bytes, and no body follows: the announced
    // length alone is enough for the refusal.
    struct Case {
        const char* what;
        bool tcp;
        std::string send;
        const char* logged;
    } cases[] = {
        {"silence on the socket", false, "", "did not introduce itself in time"},
        {"a first frame of a mebibyte", false, std::string("\x00\x10\x00\x00", 4), "over the size limit"},
        {"silence on TCP", true, "", "did not introduce itself in time"},
        // A client of the old clear-text protocol is not served a single frame.
        {"a client without TLS", true, EncodeFields({"Hello", "1", "IU", "proof"}), "not a TLS 1.3 client"},
    };
    for (const Case& c : cases) {
        int fd = -1;
        if (c.tcp) {
            fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(static_cast<uint16_t>(m_server->IUPort()));
            ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0) << c.what;
        } else {
            std::string why;
            bool otherUser = false;
            fd = qm::rphost::ConnectLocal(qm::rphost::LocalSocketPath(SocketFolder(), true), 2000, why, otherUser);
            ASSERT_GE(fd, 0) << why;
        }
        if (!c.send.empty()) {
            // For TCP the payload gets its length header here: three zero bytes and one for the
            // size, which suits payloads of up to 255 bytes. The local case already consists of a
            // header and is sent as it is.
            const std::string frame = c.tcp ? std::string("\0\0\0", 3) + static_cast<char>(c.send.size()) + c.send
                                            : c.send;
            // MSG_NOSIGNAL matters because the server may already have closed its end, and a
            // SIGPIPE would kill the whole test program.
            EXPECT_EQ(send(fd, frame.data(), frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(frame.size()));
        }
        // The server closes the connection; at most a TLS alert comes before that, never a frame.
        std::string received;
        char buffer[256];
        ssize_t got;
        // Waits for the server to close, which is also how the silent cases sit out the
        // introduction timeout without a sleep of their own.
        while ((got = recv(fd, buffer, sizeof buffer, 0)) > 0)
            received.append(buffer, static_cast<size_t>(got));
        close(fd);
        // A TLS record starts with its content type, and 0x15 is the one for alerts.
        EXPECT_TRUE(received.empty() || (c.tcp && received[0] == '\x15')) << c.what << ": " << received.size();
        EXPECT_NE(AllLog().find(c.logged), std::string::npos) << c.what << "\n" << AllLog();
    }
    // A client that has introduced itself may stay quiet for as long as it likes.
    for (const CString& computer : {CString(""), CString(qm::test::kOtherComputer)}) {
        CString ticket;
        auto host = OpenSession(ticket, computer);
        ASSERT_TRUE(host);
        // Twice the introduction timeout, so a limit that wrongly went on after the introduction
        // would have ended the session by now.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        EXPECT_EQ(host->EndSession(ticket), S_OK);
    }
}

TEST(LedgerHostListening, OtherComputersOnlyWithASharedSecret)
{
    qm::test::TempDir dir;
    // clang-format off
    struct Case {
        const char* address;
        const char* secret;
        bool starts;
        bool tcp;
    } cases[] = {
        {"", "", true, false}, // this computer's user only
        {"", "s", true, true}, // and loopback over TLS
        {"127.0.0.1", "", false, false},
        {"0.0.0.0", "", false, false},
        {"::", "", false, false},
        {"0.0.0.0", "s", true, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        qm::ledgerhost::ServerOptions options;
        options.dataFile = dir.File("company.xml");
        options.socketFolder = dir.File("run");
        options.listenAddress = c.address;
        options.secret = c.secret;
        // Lives for one round of the loop, so the socket folder and data file are free again
        // before the next server uses them.
        qm::ledgerhost::LedgerHostServer server(options);
        std::string error;
        EXPECT_EQ(server.Start(error), c.starts) << c.address << ": " << error;
        // A port of 0 means that there is no TCP listener. This holds both for a server on the
        // local socket alone and for one that refused to start.
        EXPECT_EQ(server.IUPort() != 0 && server.LUPort() != 0, c.tcp) << c.address;
        if (!c.starts) {
            EXPECT_NE(error.find("shared secret"), std::string::npos) << error;
        }
    }
}

TEST_F(LedgerHost, DataAndStoredRepliesSurviveARestart)
{
    const CompanyData c = SmallCompany();
    StartServer(c);
    {
        CString ticket;
        auto host = OpenSession(ticket);
        auto request = NewRequest();
        request->Attributes.NewMessageSetID.SetValue("keep");
        AddTime(*request, c);
        Send(*host, ticket, *request);
    }
    // The inner block has closed the session by now. Stopping the server before the file is read
    // makes sure that nothing is still being written to it.
    m_server->Stop();
    CompanyData reloaded;
    std::string error;
    ASSERT_TRUE(reloaded.Load(m_dataFile, error)) << error;
    EXPECT_EQ(reloaded.transactions.size(), 1u);
    EXPECT_EQ(reloaded.storedReplies.count("keep"), 1u);
    EXPECT_EQ(reloaded.List(ListType::Customer).size(), 3u);
    // New IDs after a reload never repeat old ones.
    const std::string fresh = reloaded.NewID();
    for (int t = 0; t < qm::ledgerhost::kListTypeCount; ++t)
        for (const auto& e : reloaded.List(static_cast<ListType>(t)))
            EXPECT_NE(e.listID, fresh);
    EXPECT_NE(reloaded.transactions[0].txnID, fresh);
}

// A customer without a ListID makes Start fail with a message naming the missing attribute. The
// file must stay as it was, so that its owner can repair it instead of finding an empty company in
// its place.
TEST(LedgerHostData, MalformedDataFileIsRefusedAndLeftAlone)
{
    qm::test::TempDir dir;
    const std::string path = dir.File("bad.xml");
    qm::test::WriteWholeFile(path, "<LedgerHostCompany><Customer Name=\"no id\"/></LedgerHostCompany>");
    qm::ledgerhost::ServerOptions options;
    options.dataFile = path;
    qm::ledgerhost::LedgerHostServer server(options);
    std::string error;
    EXPECT_FALSE(server.Start(error));
    EXPECT_NE(error.find("ListID"), std::string::npos);
    EXPECT_EQ(qm::test::ReadWholeFile(path), "<LedgerHostCompany><Customer Name=\"no id\"/></LedgerHostCompany>");
}

TEST_F(LedgerHost, AnyEntityKindAndFullNameReferencesAreAccepted)
{
    const CompanyData c = SmallCompany();
    StartServer(c);
    CString ticket;
    auto host = OpenSession(ticket);
    // Written by hand to cover forms that the other tests don't send: a requestID, references by
    // full name, a vendor and an other name as the entity, and the short duration "PT1H".
    const std::string xml = std::string("<?xml version=\"1.0\"?><?qbxml version=\"1.0\"?><QBXML>"
                                        "<QBXMLMsgsRq onError=\"continueOnError\">"
                                        "<TimeTrackingAddRq requestID=\"7\"><TimeTrackingAdd><EntityRef><ListID>") +
                            IdOf(c, ListType::Vendor, "Bob's Builders") +
                            "</ListID></EntityRef><CustomerRef><FullName>Acme:Site 1</FullName></CustomerRef>"
                            "<Duration>PT0H45M0S</Duration><PayrollItemWageRef><FullName>Regular Pay</FullName>"
                            "</PayrollItemWageRef></TimeTrackingAdd></TimeTrackingAddRq>"
                            "<TimeTrackingAddRq><TimeTrackingAdd><EntityRef><FullName>Cleo</FullName></EntityRef>"
                            "<Duration>PT1H</Duration></TimeTrackingAdd></TimeTrackingAddRq>"
                            "</QBXMLMsgsRq></QBXML>";
    auto reply = m_manager.ToMsgSetResponse(host->ProcessRequest(ticket, xml), 1, 0);
    const QBResponseList* list = reply->ResponseList();
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_STREQ(list->GetAt(0)->RequestID.GetValue(), "7");
    // The requestID is echoed when one was sent and left unset otherwise; it is not filled with a
    // default.
    EXPECT_FALSE(list->GetAt(1)->RequestID.IsSet());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(list->GetAt(i)->StatusCode.GetValue(), 0) << list->GetAt(i)->StatusMessage.GetValue().GetString();
    auto* txn = dynamic_cast<const TimeTrackingRet*>(list->GetAt(0)->Detail());
    ASSERT_TRUE(txn);
    EXPECT_EQ(txn->Duration.GetSeconds(), 45 * 60);
    const auto& stored = m_server->Data().transactions;
    ASSERT_EQ(stored.size(), 2u);
    // The transaction keeps the ListID and not the name it was given: "Acme:Site 1" has been
    // resolved to the entry that IdOf finds as "Site 1".
    EXPECT_EQ(stored[0].customerListID, IdOf(c, ListType::Customer, "Site 1"));
    EXPECT_EQ(stored[0].wageListID, IdOf(c, ListType::PayrollItemWage, "Regular Pay"));
    EXPECT_EQ(stored[1].entityListID, IdOf(c, ListType::OtherName, "Cleo"));
    // The first ten characters of the time text are the date, the same form in which the
    // transaction stores it.
    EXPECT_EQ(stored[1].txnDate, CompanyData::NowText().substr(0, 10)); // no TxnDate: today
}
