// The session against the stand-in server running as its own program, over both transports (this
// computer's socket, and TLS as to another computer): a list paged through, time added, the stored
// reply checked and cleared, the second server, the failures a user meets, and what the path
// between two computers sees of it.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "FakeRPHost.h"
#include "RecordingProgress.h"
#include "TestFolder.h"
#include "accounting/CQuillmarkQB.h"
#include "platform/base/Clock.h"
#include "platform/qbsdk/OleDate.h"
#include "platform/rphost/Frame.h"
#include "platform/rphost/LocalSocket.h"
#include "platform/rphost/Tls.h"
#include "platform/rphost/TransportSettings.h"
#include "records/CLedgerlyDoc.h"
#include "records/CQBSettings.h"
#include "support/LoopbackPort.h"
#include "tests/tools/LedgerHostProcess.h"
#include "tools/ledgerhost/CompanyData.h"
#include "tools/ledgerhost/QbXmlProcessor.h"

namespace {

using qm::ledgerhost::CompanyData;
using qm::ledgerhost::ListType;

// Shared by both ends: the fixture writes it to the server's secret file and puts it into the
// client's transport settings.
constexpr const char* kSecret = "e2e-shared-secret-7f3a";
// Not this computer's name, so the session takes TCP with TLS, yet it reaches loopback.
constexpr const char* kOtherComputer = "127.0.0.1";

// Selects the transport indirectly: the fixture only sets a computer name, and the session picks
// the socket or TLS from it.
enum class Way { ThisComputer, OtherComputer };

std::string WayName(const ::testing::TestParamInfo<Way>& info)
{
    return info.param == Way::ThisComputer ? "OverThisComputersSocket" : "OverTlsToAnotherComputer";
}

bool EndsWith(const CString& text, const std::string& tail)
{
    // The size test must come first. With a text shorter than the tail the subtraction would wrap
    // around, and compare would throw for a start position past the end.
    return text.str().size() >= tail.size() &&
           text.str().compare(text.str().size() - tail.size(), tail.size(), tail) == 0;
}

// The request blocks of the XML log, each as it was sent.
std::vector<std::string> LoggedRequests(const std::string& log)
{
    std::vector<std::string> blocks;
    const std::string head = " -- XML Request ******************\n";
    size_t pos = 0;
    while ((pos = log.find(head, pos)) != std::string::npos) {
        pos += head.size();
        // " -- XML Re" matches the heading of a request as well as of a response. That match lies
        // behind the stamp of its line, so the block is cut at the line end before it. From
        // "<A/>", a line end and a stamped response heading, just "<A/>" is kept. A last block
        // without a following heading runs to the end of the log.
        size_t end = log.find(" -- XML Re", pos);
        end = end == std::string::npos ? log.size() : log.rfind('\n', end);
        blocks.push_back(log.substr(pos, end - pos));
    }
    return blocks;
}

// Prepares a company file, a secret file, a document and a recorder for progress calls; derived
// fixtures only choose the transport. A test starts a server, which also directs the transport to
// it, then makes a session and runs its steps through RunReported. Stored results are checked by
// stopping the server and loading the company file again.
class EndToEnd : public ::testing::Test {
protected:
    virtual Way TheWay() const = 0;
    bool OverTls() const { return TheWay() == Way::OtherComputer; }

    void SetUp() override
    {
        socketFolder = home.Root() + "/run";
        // Left unset for this computer. It has to be set before a session is made, because the
        // connection is attempted when the session is constructed.
        if (OverTls())
            settings.SetQBComputerName(kOtherComputer);
        qm::SetClockForTesting([] { return std::int64_t(1772737629); });
        CompanyData data;
        for (int i = 1; i <= 120; ++i) {
            char name[32];
            // Padding to three digits makes the order by name equal to the order by number, which
            // the paging below relies on.
            std::snprintf(name, sizeof name, "Customer %03d", i);
            data.AddEntry(ListType::Customer, name);
        }
        // Both inactive names sort into the range the paging reads: "Customer 050 (closed)" right
        // after the last entry of the first page, "Aardvark Former" before all the customers. If
        // either were returned, the page contents would shift.
        data.AddEntry(ListType::Customer, "Customer 050 (closed)", false);
        data.AddEntry(ListType::Customer, "Aardvark Former", false);
        employeeID = data.AddEntry(ListType::Employee, "Pat Worker").listID;
        itemID = data.AddEntry(ListType::ItemService, "Consulting").listID;
        classID = data.AddEntry(ListType::Class, "Office").listID;
        customerID = data.List(ListType::Customer).front().listID;
        dataFile = home.Root() + "/company.xml";
        secretFile = home.Root() + "/secret";
        std::string error;
        ASSERT_TRUE(data.Save(dataFile, error)) << error;
        // The line end is part of the file but not of the secret the client uses, so the server
        // has to leave it out when it reads the file.
        WriteWholeFile(secretFile, std::string(kSecret) + "\n");
        chmod(secretFile.c_str(), 0600);
    }
    void TearDown() override
    {
        // Transport settings and clock are global to the process, so both are reset before the
        // next test.
        qm::rphost::SetTransportSettings(std::nullopt);
        qm::SetClockForTesting({});
    }

    // Points the transport at the server's socket folder and ports.
    void UseServer(const std::string& folder, int iu, int lu)
    {
        // Socket folder and ports are always given together. The session uses the folder or the
        // ports according to the computer name, so the same call serves both transports.
        qm::rphost::TransportSettings t;
        t.socketFolder = folder;
        t.iuPort = iu;
        t.luPort = lu;
        t.secret = kSecret;
        t.connectTimeoutMs = 2000;
        // Longer than the 8000 ms delay used further down, so a held-back reply would still arrive
        // before the client gives up.
        t.callTimeoutMs = 10000;
        t.requestTimeoutMs = 10000;
        qm::rphost::SetTransportSettings(t);
    }
    std::unique_ptr<LedgerHostProcess> StartServer(std::vector<std::string> switches = {})
    {
        // The list was taken by value, so adding the secret's switch does not touch the caller's
        // switches.
        switches.insert(switches.end(), {"--secret-file", secretFile});
        auto server =
            std::make_unique<LedgerHostProcess>(LedgerHostProcess::ServingArguments(dataFile, socketFolder, switches));
        // The ports are those the running process reports, so they can be read only after a
        // successful start.
        if (server->Started())
            UseServer(server->SocketFolder(), server->IUPort(), server->LUPort());
        return server;
    }
    std::unique_ptr<CQuillmarkQB> MakeSession()
    {
        // The session gets pointers to fixture members. Sessions are locals of the tests and are
        // gone before the fixture is.
        return std::make_unique<CQuillmarkQB>("", &doc, &settings, &progress);
    }

    // Pages through the active customers 50 at a time; answers each page's entry count.
    std::vector<int> PageCustomers(CQuillmarkQB& session, std::set<std::string>& listIDs)
    {
        std::vector<int> pages;
        const int rc = session.RunReported([&] {
            session.GetRequest()->ClearRequests();
            qbsdk::ListQuery* query = session.GetRequest()->AppendCustomerQueryRq();
            query->ListFilter.ActiveStatus.SetValue(qbsdk::asActiveOnly);
            // "!" sorts before letters and digits, so the first page starts at the beginning of
            // the list.
            CString fromName = "!";
            for (;;) {
                // The range includes its first name, so each later page repeats the last entry of
                // the page before. 120 active customers come as 001 to 050, 050 to 099 and 099 to
                // 120, which is 50, 50 and 22 rows for 120 distinct ids.
                query->ListFilter.NameRangeFilter.FromName.SetValue(fromName);
                query->ListFilter.MaxReturned.SetValue(50);
                QBResponsePtr response;
                session.SendListQueryRequest(response);
                const auto* item = response->ResponseList()->GetAt(0);
                // A failed ASSERT leaves only this lambda, not the test. The caller notices
                // because the list of pages it compares comes out short.
                ASSERT_EQ(item->StatusCode.GetValue(), 0);
                const auto* entries = dynamic_cast<const qbsdk::ListRetList*>(item->Detail());
                ASSERT_NE(entries, nullptr);
                pages.push_back(entries->GetCount());
                for (int j = 0; j < entries->GetCount(); ++j) {
                    listIDs.insert(entries->GetAt(j)->ListID.GetValue().str());
                    // Overwritten for each entry, so after the loop it holds the last name of the
                    // page, where the next one begins.
                    fromName = entries->GetAt(j)->FullName.GetValue();
                }
                // A page that is not full is the last. A list ending exactly on a full page costs
                // one more query, which returns just the repeated entry.
                if (entries->GetCount() < 50)
                    break;
            }
            // The request object is shared by all steps of a session, so the query must go before
            // the next step appends its own request.
            session.GetRequest()->ClearRequests();
        });
        EXPECT_EQ(rc, 0);
        return pages;
    }

    void AppendTime(CQuillmarkQB& session, const char* notes, WORD hours)
    {
        // Appends without clearing, so two calls before a send put two additions into one message
        // set.
        qbsdk::TimeTrackingAdd* add = session.GetRequest()->AppendTimeTrackingAddRq();
        add->TxnDate.SetValue(qbsdk::CivilToOleDate(2026, 3, 5));
        // The minutes are fixed at 15, so hours = 1 is stored by the server as PT1H15M0S.
        add->Duration.SetValue(hours, 15, 0, FALSE);
        add->EntityRef.ListID.SetValue(employeeID.c_str());
        add->IsBillable.SetValue(true);
        add->CustomerRef.ListID.SetValue(customerID.c_str());
        add->ItemServiceRef.ListID.SetValue(itemID.c_str());
        add->ClassRef.ListID.SetValue(classID.c_str());
        add->Notes.SetValue(notes);
    }

    std::string TextLog() const { return ReadWholeFile(home.InLogFolder("QKQBLOG.txt")); }
    std::string XmlLog() const { return ReadWholeFile(home.InLogFolder("QKQBXMLLOG.txt")); }

    ScopedDataHome home;
    std::string socketFolder;
    std::string dataFile;
    std::string secretFile;
    std::string employeeID, itemID, classID, customerID;
    CLedgerlyDoc doc;
    CQBSettings& settings = *doc.GetQBSettings();
    RecordingProgress progress;
};

class QBSessionEndToEndTest : public EndToEnd, public ::testing::WithParamInterface<Way> {
protected:
    Way TheWay() const override { return GetParam(); }
};

// Runs each TEST_P of the suite once per transport, with WayName supplying the readable end of the
// test's name.
INSTANTIATE_TEST_SUITE_P(BothTransports, QBSessionEndToEndTest,
                         ::testing::Values(Way::ThisComputer, Way::OtherComputer), WayName);

TEST_P(QBSessionEndToEndTest, PagesAListAddsTimeAndChecksAndClearsTheStoredReply)
{
    auto server = StartServer();
    ASSERT_TRUE(server->Started());
    // Declared outside the session's block because the checks of the log after the server has
    // stopped still need the id.
    CString exportID;
    std::vector<CString> txnIDs;
    {
        auto session = MakeSession();
        ASSERT_TRUE(session->IsInitialized());
        ASSERT_EQ(session->RunReported([&] { session->OpenSession(); }), 0);

        std::set<std::string> customers;
        EXPECT_EQ(PageCustomers(*session, customers), (std::vector<int>{50, 50, 22}));
        EXPECT_EQ(customers.size(), 120u) << "inactive customers are left out, the page boundaries counted once";

        // Marked pending with an empty id. Sending the export fills in the message-set id, which
        // is compared with the session's own id below.
        settings.SetPendingExport("", {"rec-1", "rec-2"});
        ASSERT_EQ(session->RunReported([&] {
            // The characters &, <, > and the quotes have special meaning in XML, so this note
            // survives only if it is escaped on sending and read back correctly by the server.
            AppendTime(*session, "Design & review of <draft> \"v2\"", 1);
            AppendTime(*session, "Follow-up call", 0);
            QBResponsePtr response;
            session->SendExportRequest(response);
            exportID = session->GetMessageSetID();
            EXPECT_EQ(response->Attributes()->NewMessageSetID.GetValue(), exportID);
            const qbsdk::QBResponseList* list = response->ResponseList();
            ASSERT_EQ(list->GetCount(), 2);
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(list->GetAt(i)->StatusCode.GetValue(), 0);
                const auto* ret = dynamic_cast<const qbsdk::TimeTrackingRet*>(list->GetAt(i)->Detail());
                ASSERT_NE(ret, nullptr);
                txnIDs.push_back(ret->TxnID.GetValue());
            }
        }),
                  0);
        EXPECT_EQ(settings.GetPendingExportID(), exportID);

        // The stored reply, asked for by its message-set id, is the reply that was sent.
        ASSERT_EQ(session->RunReported([&] {
            // The two additions are still in the request at this point. Without clearing, the
            // status request would carry them along.
            session->GetRequest()->ClearRequests();
            QBResponsePtr stored;
            session->SendStatusRequest(stored);
            ASSERT_EQ(stored->ResponseList()->GetCount(), 2);
            for (int i = 0; i < 2; ++i) {
                const auto* ret =
                    dynamic_cast<const qbsdk::TimeTrackingRet*>(stored->ResponseList()->GetAt(i)->Detail());
                ASSERT_NE(ret, nullptr);
                // Equal transaction ids show that the server returned its stored reply and did not
                // add the time again.
                EXPECT_EQ(ret->TxnID.GetValue(), txnIDs[static_cast<size_t>(i)]);
            }
            session->ClearStoredResponse();
            // Once cleared, nothing is stored under that id.
            session->GetRequest()->ClearRequests();
            QBResponsePtr none;
            session->SendStatusRequest(none);
            EXPECT_EQ(none->Attributes()->MessageStatusCode.GetValue(), CString("9002"));
        }),
                  0);
        EXPECT_EQ(session->CloseSession(), S_OK);
    }
    // The streamed part is evaluated only when the check fails, and then the list is not empty, so
    // front() is valid.
    EXPECT_TRUE(progress.errorLines.empty()) << progress.errorLines.front().GetString();

    // The company file is read only after the server has ended, so nothing can still be writing to
    // it.
    server->Stop();
    CompanyData after;
    std::string error;
    ASSERT_TRUE(after.Load(dataFile, error)) << error;
    ASSERT_EQ(after.transactions.size(), 2u);
    EXPECT_EQ(after.transactions[0].notes, "Design & review of <draft> \"v2\"");
    EXPECT_EQ(after.transactions[0].duration, "PT1H15M0S");
    EXPECT_EQ(after.transactions[1].entityListID, employeeID);
    EXPECT_TRUE(after.storedReplies.empty());

    // Every request that was sent is valid qbXML as the accounting program reads it.
    const std::vector<std::string> requests = LoggedRequests(XmlLog());
    ASSERT_EQ(requests.size(), 7u); // three pages, the export, two status requests, the clear
    for (const std::string& request : requests) {
        EXPECT_EQ(qm::ledgerhost::ValidateMessageSet(request), "") << request;
        // The name is also found inside newMessageSetID, so either spelling is checked. The search
        // text is 14 characters long, so id + 14 is the first character of the value, and the
        // distance to the next quote is its length, at most 23.
        const size_t id = request.find("MessageSetID=\"");
        if (id != std::string::npos) {
            EXPECT_LE(request.find('"', id + 14) - (id + 14), 23u) << request;
        }
    }
    // Index 3 is the export, as the three page queries come before it.
    EXPECT_NE(requests[3].find("newMessageSetID=\"" + exportID.str() + "\""), std::string::npos);
    EXPECT_EQ(exportID.GetLength(), 23);

    // The shared secret stays out of both logs.
    EXPECT_EQ(TextLog().find(kSecret), std::string::npos);
    EXPECT_EQ(XmlLog().find(kSecret), std::string::npos);
}

TEST_P(QBSessionEndToEndTest, TheSecondServerServesEveryCallWhenTheFirstCannotLogOn)
{
    // The first server is running but refuses to log on, so the calls below succeed only if the
    // session moves over to the second one.
    auto server = StartServer({"--refuse-iu-runas"});
    ASSERT_TRUE(server->Started());
    {
        auto session = MakeSession();
        ASSERT_TRUE(session->IsInitialized());
        // Called without RunReported around it, since it returns a result code of its own.
        EXPECT_EQ(session->GetCompanyFileName(), 0);
    }
    EXPECT_FALSE(settings.GetCompanyFile().IsEmpty());
    {
        auto session = MakeSession();
        ASSERT_EQ(session->RunReported([&] { session->OpenSession(); }), 0);
        std::set<std::string> customers;
        EXPECT_EQ(PageCustomers(*session, customers).size(), 3u);
        ASSERT_EQ(session->RunReported([&] {
            AppendTime(*session, "Through the second server", 2);
            QBResponsePtr response;
            session->SendExportRequest(response);
            EXPECT_EQ(response->ResponseList()->GetAt(0)->StatusCode.GetValue(), 0);
            session->ClearStoredResponse();
        }),
                  0);
    }
    EXPECT_TRUE(progress.errorLines.empty()) << progress.errorLines.front().GetString();
    // The first server was refused; had it been reachable for anything, no call would have
    // needed the second.
    qm::test::RefusingLoopbackPort noSecond;
    const std::string firstOnly = home.Root() + "/first-only";
    mkdir(firstOnly.c_str(), 0700);
    ASSERT_EQ(symlink(qm::rphost::LocalSocketPath(server->SocketFolder(), true).c_str(),
                      qm::rphost::LocalSocketPath(firstOnly, true).c_str()),
              0);
    UseServer(firstOnly, server->IUPort(), noSecond.Port());
    auto withoutSecond = MakeSession();
    EXPECT_FALSE(withoutSecond->IsInitialized());
}

TEST_P(QBSessionEndToEndTest, ARefusedConnectionReportsTheActivationStepWithItsHint)
{
    // Both objects stay alive to the end of the test, and the folder passed along does not exist,
    // so neither transport finds a server.
    qm::test::RefusingLoopbackPort noFirst, noSecond;
    UseServer(home.Root() + "/no-server", noFirst.Port(), noSecond.Port());
    auto session = MakeSession();
    EXPECT_FALSE(session->IsInitialized());
    // Two servers are out of reach, yet the user gets a single report and not one for each
    // attempt.
    ASSERT_EQ(progress.errorLines.size(), 1u);
    CString expected;
    expected.Format("message number 336\r\n%s\r\nhr = 0x800706ba\r\nError, Could not create instance of IRPHostIU.",
                    qm::FindStringResource(336));
    EXPECT_EQ(progress.errorLines[0], expected);
    EXPECT_NE(TextLog().find("Error Message = The RPC server is unavailable., HResult = 0x800706ba "
                             "Error, Could not create instance of IRPHostIU. \n"),
              std::string::npos);
}

TEST_P(QBSessionEndToEndTest, ADroppedReplyReportsTheSendStepAndKeepsTheExportPending)
{
    auto server = StartServer({"--drop-reply", "1"});
    ASSERT_TRUE(server->Started());
    auto session = MakeSession();
    ASSERT_EQ(session->RunReported([&] { session->OpenSession(); }), 0);
    settings.SetPendingExport("", {"rec-1"});
    const int rc = session->RunReported([&] {
        AppendTime(*session, "Lost on the way back", 1);
        QBResponsePtr response;
        session->SendExportRequest(response);
    });
    // The code is an unsigned HRESULT with its top bit set, so it is cast to compare with the int
    // that RunReported returns.
    EXPECT_EQ(rc, static_cast<int>(0x800706BEu));
    ASSERT_EQ(progress.errorLines.size(), 1u);
    EXPECT_TRUE(
        EndsWith(progress.errorLines[0],
                 "Error Message = The remote procedure call failed., HResult = 0x800706be Error ProcessRequest. "))
        << progress.errorLines[0].GetString();
    // The request may have been processed: it stays pending for the status check.
    EXPECT_TRUE(settings.IsExportPending(nullptr));
}

TEST_P(QBSessionEndToEndTest, ClosingTheTransportFromAnotherThreadEndsACallThatHangs)
{
    // The reply is held for 8 seconds, less than the client's 10 second limits. If closing the
    // transport had no effect, the call would therefore return normally with 0.
    auto server = StartServer({"--delay-reply", "8000@1"});
    ASSERT_TRUE(server->Started());
    auto session = MakeSession();
    ASSERT_EQ(session->RunReported([&] { session->OpenSession(); }), 0);
    settings.SetPendingExport("", {"rec-1"});
    std::thread stopper([&] {
        // Once the request is on its way (it is logged just before it is sent).
        while (XmlLog().find("XML Request") == std::string::npos)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The log entry comes slightly before the sending, so this pause lets the request get out
        // and the main thread settle into its wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Called from the second thread while the main thread is inside the export, so this is the
        // one call that has to work during another.
        session->Disconnect();
    });
    const int rc = session->RunReported([&] {
        AppendTime(*session, "Stuck in the call", 1);
        QBResponsePtr response;
        session->SendExportRequest(response);
    });
    // Joined before the session can go out of scope, because the stopper still uses it.
    stopper.join();
    EXPECT_EQ(rc, RPC_E_DISCONNECTED) << "the call ended before the server's delayed answer";
    EXPECT_TRUE(settings.IsExportPending(nullptr)) << "the request reached the server";
}

// A server that speaks the transport but answers every request with text that is not qbXML: on a
// socket of the folder, or over TLS on a loopback port.
class MalformedReplyServer {
public:
    MalformedReplyServer(const std::string& folder, bool tls)
    {
        std::string why;
        if (tls) {
            // Uses the same secret as the client, so the handshake succeeds and the failure
            // appears only when the reply is parsed.
            m_tls = std::make_unique<qm::rphost::TlsServer>(qm::rphost::KeyFromSecret(kSecret));
            m_listen = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            // The port in the address is 0, so the system picks a free one, and getsockname then
            // tells which.
            bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
            socklen_t len = sizeof a;
            getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
            m_port = ntohs(a.sin_port);
            listen(m_listen, 4);
        } else {
            m_listen = qm::rphost::ListenLocal(qm::rphost::LocalSocketPath(folder, true), why);
        }
        // Started last, when the socket is already listening, so a client may connect as soon as
        // the constructor returns.
        m_thread = std::thread([this] { Serve(); });
    }
    ~MalformedReplyServer()
    {
        // Wakes the thread if it is still blocked in accept, without which the join would never
        // finish when no client came.
        shutdown(m_listen, SHUT_RDWR);
        close(m_listen);
        m_thread.join();
    }
    int Port() const { return m_port; }

private:
    void Serve()
    {
        // Takes one connection and serves it until reading fails, which is all that a single
        // session needs here.
        const int fd = accept(m_listen, nullptr, nullptr);
        if (fd < 0)
            return;
        std::unique_ptr<qm::rphost::Channel> channel;
        if (m_tls) {
            qm::rphost::TlsFailure failure;
            std::string why;
            channel = m_tls->Accept(fd, qm::rphost::Deadline::In(10000), failure, why);
        } else {
            channel = std::make_unique<qm::rphost::SocketChannel>(fd, false);
        }
        std::string payload;
        // The channel is null when the TLS handshake failed, and then no call is served.
        while (channel && qm::rphost::ReadFrame(*channel, payload, 10000, 1 << 20) == qm::rphost::IoResult::Ok) {
            std::vector<std::string> call;
            qm::rphost::DecodeFields(payload, call);
            // The same two leading fields begin each answer. BeginSession gets a ticket on top, so
            // the session opens normally and the trouble starts with ProcessRequest.
            std::vector<std::string> answer = {"0", ""};
            if (!call.empty() && call[0] == "BeginSession")
                answer.push_back("ticket");
            if (!call.empty() && call[0] == "ProcessRequest")
                answer.push_back("<QBXML><QBXMLMsgsRs><CustomerQueryRs");
            qm::rphost::WriteFrame(*channel, qm::rphost::EncodeFields(answer), 10000, 1 << 20);
        }
        // The channel works on fd, so it is released before the descriptor is closed.
        channel.reset();
        close(fd);
    }
    std::unique_ptr<qm::rphost::TlsServer> m_tls;
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
};

TEST_P(QBSessionEndToEndTest, AMalformedReplyReportsTheParsingStep)
{
    // Declared before the session, so the session is destroyed first and the server's thread is
    // not left waiting on a live client.
    MalformedReplyServer server(socketFolder, OverTls());
    qm::test::RefusingLoopbackPort noSecond;
    UseServer(socketFolder, server.Port(), noSecond.Port());
    auto session = MakeSession();
    ASSERT_TRUE(session->IsInitialized());
    const int rc = session->RunReported([&] {
        session->OpenSession();
        session->GetRequest()->AppendCustomerQueryRq()->ListFilter.MaxReturned.SetValue(50);
        QBResponsePtr response;
        session->SendListQueryRequest(response);
    });
    EXPECT_EQ(rc, static_cast<int>(qbsdk::QB_E_XML_PARSE));
    ASSERT_EQ(progress.errorLines.size(), 1u);
    EXPECT_TRUE(EndsWith(progress.errorLines[0], "HResult = 0x80040400 Error interjecting the XML response. "))
        << progress.errorLines[0].GetString();
    // The reply is logged as received even though it cannot be parsed, so the log shows what the
    // server really sent.
    EXPECT_NE(XmlLog().find("<QBXML><QBXMLMsgsRs><CustomerQueryRs\n"), std::string::npos);
}

// A relay between the client and a server's TCP port that keeps every byte passing through, as a
// capture of the wire between two computers would; it can also change what the client sends.
class RecordingRelay {
public:
    // tamper: flips a byte of every sizeable chunk the client sends after its first.
    RecordingRelay(int targetPort, bool tamper) : m_target(targetPort), m_tamper(tamper)
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = Loopback(0);
        bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        listen(m_listen, 4);
        // Clients are served one after another: the next one is accepted only when Pump has
        // finished with the last.
        m_thread = std::thread([this] {
            int client;
            while ((client = accept(m_listen, nullptr, nullptr)) >= 0) {
                Pump(client);
                close(client);
            }
        });
    }
    ~RecordingRelay()
    {
        // Shutting down ends a blocked accept, and the descriptor is closed only after the join,
        // so the thread never uses a number that has been closed.
        shutdown(m_listen, SHUT_RDWR);
        m_thread.join();
        close(m_listen);
    }
    int Port() const { return m_port; }
    std::string Seen()
    {
        // Returns a copy made under the lock, because the relay's thread may be appending at the
        // same moment.
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    static sockaddr_in Loopback(int port)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        return a;
    }
    void Pump(int client)
    {
        const int server = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = Loopback(m_target);
        if (connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            close(server);
            return;
        }
        int chunksFromClient = 0;
        pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        char buffer[65536];
        for (;;) {
            // Gives up after 20 seconds without traffic, which is longer than the client's own 10
            // second limits.
            if (poll(ends, 2, 20000) <= 0)
                break;
            // One direction is handled per pass and the client goes first. Data waiting on the
            // server's side is not lost, since the next poll reports it again.
            const int from = (ends[0].revents & (POLLIN | POLLHUP | POLLERR)) ? 0 : 1;
            const ssize_t n = recv(ends[from].fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            // The client's first chunk passes unchanged so that the handshake can begin, and
            // chunks of up to 300 bytes pass too, which lets the session open. The export request
            // is larger, so one bit of its last byte is flipped.
            if (from == 0 && m_tamper && ++chunksFromClient > 1 && n > 300)
                buffer[n - 1] ^= 0x01;
            {
                // Recorded after any change and before sending on, so the capture equals what the
                // server is given. The lock is not held during the send, so Seen() is not held up
                // by a slow peer.
                std::lock_guard lock(m_mutex);
                m_seen.append(buffer, static_cast<size_t>(n));
            }
            // MSG_NOSIGNAL turns a write to a closed peer into an error return, where SIGPIPE
            // would end the whole test program.
            if (send(ends[1 - from].fd, buffer, static_cast<size_t>(n), MSG_NOSIGNAL) != n)
                break;
        }
        // When one side ends, both are shut down, so the other does not wait for its timeout. The
        // client's descriptor is closed by the accept loop.
        shutdown(server, SHUT_RDWR);
        shutdown(client, SHUT_RDWR);
        close(server);
    }

    int m_target;
    bool m_tamper;
    int m_listen = -1;
    int m_port = 0;
    // Declared before the mutex and the text it uses, which works because the thread starts in the
    // constructor's body and is joined in the destructor's body.
    std::thread m_thread;
    std::mutex m_mutex;
    std::string m_seen;
};

// Fixed to TLS and not parameterised, because the relay stands in front of a TCP port and the
// local socket would bypass it.
class QBSessionOnTheWireTest : public EndToEnd {
protected:
    Way TheWay() const override { return Way::OtherComputer; }
};

TEST_F(QBSessionOnTheWireTest, ACaptureOfAnExportBetweenComputersHoldsNothingReadable)
{
    constexpr const char* kNote = "Hartwell merger: strictly confidential review";
    auto server = StartServer();
    ASSERT_TRUE(server->Started());
    RecordingRelay relay(server->IUPort(), false);
    // Only the first server's port is replaced by the relay; the second server keeps its direct
    // one.
    UseServer(server->SocketFolder(), relay.Port(), server->LUPort());
    {
        auto session = MakeSession();
        ASSERT_TRUE(session->IsInitialized());
        ASSERT_EQ(session->RunReported([&] { session->OpenSession(); }), 0);
        std::set<std::string> customers;
        EXPECT_EQ(PageCustomers(*session, customers).size(), 3u);
        ASSERT_EQ(session->RunReported([&] {
            AppendTime(*session, kNote, 3);
            QBResponsePtr response;
            session->SendExportRequest(response);
            EXPECT_EQ(response->ResponseList()->GetAt(0)->StatusCode.GetValue(), 0);
            session->ClearStoredResponse();
        }),
                  0);
        EXPECT_EQ(session->CloseSession(), S_OK);
    }
    server->Stop();
    CompanyData after;
    std::string error;
    ASSERT_TRUE(after.Load(dataFile, error)) << error;
    ASSERT_EQ(after.transactions.size(), 1u);
    EXPECT_EQ(after.transactions[0].notes, kNote); // it did travel through the relay

    const std::string seen = relay.Seen();
    // Guards the searches below, which would also succeed on an empty or nearly empty capture.
    ASSERT_GT(seen.size(), 4000u);
    EXPECT_EQ(seen[0], '\x16') << "the conversation opens with a TLS handshake";
    // Covers the note, the list entries, the names of the protocol's elements, the program's name,
    // ids from the company file and the shared secret.
    for (const std::string& text :
         {std::string("Hartwell"), std::string("confidential"), std::string("Customer 0"), std::string("QBXML"),
          std::string("TimeTracking"), std::string("Quillmark"), employeeID, customerID, std::string(kSecret)})
        EXPECT_EQ(seen.find(text), std::string::npos) << text;
}

TEST_F(QBSessionOnTheWireTest, ARequestChangedOnTheWayIsNeverProcessed)
{
    auto server = StartServer();
    ASSERT_TRUE(server->Started());
    RecordingRelay relay(server->IUPort(), true);
    UseServer(server->SocketFolder(), relay.Port(), server->LUPort());
    auto session = MakeSession();
    // The session still opens through the tampering relay, so the failure below belongs to the
    // export and not to the connection.
    ASSERT_TRUE(session->IsInitialized());
    ASSERT_EQ(session->RunReported([&] { session->OpenSession(); }), 0);
    settings.SetPendingExport("", {"rec-1"});
    const int rc = session->RunReported([&] {
        AppendTime(*session, "Changed on the way", 1);
        QBResponsePtr response;
        session->SendExportRequest(response);
    });
    // The same code as for a lost reply, although nothing was processed here. The caller cannot
    // tell the two cases apart by the code alone.
    EXPECT_EQ(rc, static_cast<int>(0x800706BEu)) << "the server drops a connection whose records do not verify";
    // Ends the client's connection before the server is stopped and before the relay's destructor
    // waits for its thread.
    session.reset();
    server->Stop();
    CompanyData after;
    std::string error;
    ASSERT_TRUE(after.Load(dataFile, error)) << error;
    EXPECT_TRUE(after.transactions.empty());
}

} // namespace
