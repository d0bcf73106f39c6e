// The session against a scripted server: connecting, the second server, opening and closing,
// the senders and what each failure reports.
#include "accounting/CQuillmarkQB.h"

#include <functional>

#include <gtest/gtest.h>

#include "FakeRPHost.h"
#include "RecordingProgress.h"
#include "TestFolder.h"
#include "platform/base/Clock.h"
#include "platform/base/ComputerName.h"
#include "records/CLedgerlyDoc.h"
#include "records/CQBSettings.h"

namespace {

// Failure codes are written in hex above 0x7FFFFFFF, which a signed HRESULT can't hold without a
// cast: 0x800706BA becomes -2147023174. Brace-initialised tables would reject the bare literal as
// a narrowing conversion.
constexpr HRESULT H(unsigned v) { return static_cast<HRESULT>(v); }

// The size test has to come first. The sizes are unsigned, so a text shorter than the tail would
// wrap the start position to a huge value and compare would throw.
bool EndsWith(const CString& text, const std::string& tail)
{
    return text.str().size() >= tail.size() &&
           text.str().compare(text.str().size() - tail.size(), tail.size(), tail) == 0;
}

CString ThisComputer() { return qm::ComputerName(); }

// Shared setup for sessions that talk to the scripted host. Tests program the host through script,
// then read back its activations, calls and requests, the lines shown through progress, and the
// two log files.
class QuillmarkQBTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Log stamps can be compared as text only with a fixed clock. This value is 19:07:09 UTC;
        // the export test expects it to be logged as 14:07:09, five hours behind.
        qm::SetClockForTesting([] { return std::int64_t(1772737629); });
    }
    // Runs before the fixture's members are destroyed, so a session held as a member is destroyed
    // after the fixed clock has been removed.
    void TearDown() override { qm::SetClockForTesting({}); }

    // The session gets plain addresses of the fixture's document, settings and progress, so it
    // must not outlive the fixture. A blank company file makes the session start without one.
    std::unique_ptr<CQuillmarkQB> MakeSession(const CString& companyFile = "C:\\Company\\Sample.qbw")
    {
        return std::make_unique<CQuillmarkQB>(companyFile, &doc, &settings, &progress);
    }
    std::string TextLog() const { return ReadWholeFile(home.InLogFolder("QKQBLOG.txt")); }
    std::string XmlLog() const { return ReadWholeFile(home.InLogFolder("QKQBXMLLOG.txt")); }

    // Declaration order matters from here on: members are built top to bottom and destroyed in
    // reverse. The activation needs the script, settings refers into doc, and the data home goes
    // last.
    ScopedDataHome home;
    std::shared_ptr<FakeHostScript> script = std::make_shared<FakeHostScript>();
    ScopedFakeActivation activation{script};
    CLedgerlyDoc doc;
    CQBSettings& settings = *doc.GetQBSettings();
    RecordingProgress progress;
};

// A blank setting and this computer's own name, in either case, must both give context 21; another
// name gives 16. The server name is passed in upper case, so "qbserver" arrives as "QBSERVER",
// while a blank one stays blank.
TEST_F(QuillmarkQBTest, ThisComputerIsActivatedWithTheLocalContextAnyOtherRemotely)
{
    struct Case {
        CString setting;
        CString serverName;
        DWORD context;
    } cases[] = {
        {"", "", 21},
        {ThisComputer(), CString(ThisComputer()).MakeUpper(), 21},
        {CString(ThisComputer()).MakeUpper(), CString(ThisComputer()).MakeUpper(), 21},
        {"qbserver", "QBSERVER", 16},
    };
    for (const Case& c : cases) {
        // The script is shared by all rounds, so the list is emptied to make entry 0 belong to
        // this round's session.
        script->activations.clear();
        settings.SetQBComputerName(c.setting);
        auto session = MakeSession();
        EXPECT_TRUE(session->IsInitialized());
        // A fatal check, because the lines below index entry 0 and would read past the end of an
        // empty list.
        ASSERT_EQ(script->activations.size(), 1u);
        EXPECT_EQ(script->activations[0].kind, RPHostKind::IU);
        EXPECT_EQ(script->activations[0].computer, c.serverName);
        EXPECT_EQ(script->activations[0].context, c.context) << c.setting;
    }
}

// When IU fails with the logon error, the session activates LU instead and sends the whole
// conversation there. The switch is not an error to the user, so no error line may appear.
TEST_F(QuillmarkQBTest, TheSecondServerServesEveryCallWhenTheFirstCannotLogOn)
{
    script->activateIU = CO_E_RUNAS_LOGON_FAILURE;
    {
        // The inner block destroys the session before the calls are compared, so anything its
        // destructor sends is part of the list too.
        auto session = MakeSession("");
        ASSERT_TRUE(session->IsInitialized());
        EXPECT_EQ(session->GetCompanyFileName(), 0);
    }
    ASSERT_EQ(script->activations.size(), 2u);
    EXPECT_EQ(script->activations[1].kind, RPHostKind::LU);
    // The LU prefix proves which server took each call. The order matters as well: the ticket used
    // by the query is the one that ends the session, and the connection closes last.
    const std::vector<std::string> expected = {"LU:OpenConnection(Quillmark)", "LU:BeginSession(,2)",
                                               "LU:GetCompanyFileName(ticket-1)", "LU:EndSession(ticket-1)",
                                               "LU:CloseConnection"};
    EXPECT_EQ(script->calls, expected);
    // The session was made with a blank name, so this value can only have been stored by the
    // query.
    EXPECT_EQ(settings.GetCompanyFile(), CString("C:\\Company\\Sample.qbw"));
    EXPECT_TRUE(progress.errorLines.empty());
}

// Only the logon failure leads to a second activation; access denied or 0x800706BA on the first
// server ends the attempt. The step tells which activation failed (325 or 355), while the hint
// follows the code: 0x800706BA gives 336 at either step.
TEST_F(QuillmarkQBTest, ActivationFailuresReportTheirStepAndHintAndLeaveTheSessionUnusable)
{
    struct Case {
        HRESULT iu;
        HRESULT lu;
        int step;
        UINT hint;
        size_t activations;
    } cases[] = {
        {E_ACCESSDENIED, S_OK, 325, 358, 1},
        {H(0x800706BA), S_OK, 325, 336, 1},
        {CO_E_RUNAS_LOGON_FAILURE, H(0x800706BA), 355, 336, 2},
        {CO_E_RUNAS_LOGON_FAILURE, CO_E_RUNAS_LOGON_FAILURE, 355, 374, 2},
    };
    for (const Case& c : cases) {
        script->activations.clear();
        progress.errorLines.clear();
        script->activateIU = c.iu;
        script->activateLU = c.lu;
        auto session = MakeSession();
        EXPECT_FALSE(session->IsInitialized());
        EXPECT_EQ(script->activations.size(), c.activations);
        ASSERT_EQ(progress.errorLines.size(), 1u);
        CString expected;
        // The report carries the code of the last activation tried. In the third case two were
        // made, so 0x800706BA from the second is expected, not the logon failure that led to it.
        const HRESULT hr = c.activations == 1 ? c.iu : c.lu;
        expected.Format("message number %u\r\n%s\r\nhr = 0x%x\r\n%s", c.hint, qm::FindStringResource(c.hint),
                        static_cast<unsigned>(hr), qm::FindStringResource(c.step));
        EXPECT_EQ(progress.errorLines[0], expected);
        EXPECT_EQ(session->GetCompanyFileName(), 1) << "an uninitialised session does nothing";
    }
    // GetCompanyFileName was called in each round, so an empty list shows that it returned 1
    // without reaching a server.
    EXPECT_TRUE(script->calls.empty());
}

TEST_F(QuillmarkQBTest, AnSdkThatCannotBeCreatedIsReportedWithItsReinstallHint)
{
    // This override is global rather than part of the fixture. It is put back straight after
    // construction so that later sessions and tests are not affected.
    qbsdk::SetSessionManagerFailureForTesting(REGDB_E_CLASSNOTREG);
    auto session = MakeSession();
    qbsdk::SetSessionManagerFailureForTesting(S_OK);
    EXPECT_FALSE(session->IsInitialized());
    ASSERT_EQ(progress.errorLines.size(), 1u);
    // "message number 212" is 18 characters and the line break two more, so 20 covers exactly the
    // hint's number and leaves its wording out of the test.
    EXPECT_EQ(progress.errorLines[0].Left(20), CString("message number 212\r\n"));
    // The session manager is created before any server is activated, so its failure must stop the
    // constructor from going further.
    EXPECT_TRUE(script->activations.empty());
}

// A session whose SDK could not be created has no request object. Each of the four calls must turn
// that into E_POINTER through RunReported instead of using a null pointer.
TEST_F(QuillmarkQBTest, SendingOrClearingWithoutARequestIsAPointerFailure)
{
    qbsdk::SetSessionManagerFailureForTesting(REGDB_E_CLASSNOTREG);
    auto session = MakeSession();
    qbsdk::SetSessionManagerFailureForTesting(S_OK);
    ASSERT_FALSE(session->IsInitialized());
    const std::function<void()> calls[] = {
        [&] {
            QBResponsePtr r;
            session->SendExportRequest(r);
        },
        [&] {
            QBResponsePtr r;
            session->SendListQueryRequest(r);
        },
        [&] {
            QBResponsePtr r;
            session->SendStatusRequest(r);
        },
        [&] { session->ClearStoredResponse(); },
    };
    for (const auto& call : calls)
        EXPECT_EQ(session->RunReported(call), E_POINTER);
    EXPECT_TRUE(XmlLog().empty()) << "nothing was sent";
}

// Each partner is checked before activation. These are the program's own failures, so the line is
// the bare message, with no message number or HRESULT.
TEST_F(QuillmarkQBTest, MissingPartnersAreReportedAsTheProgramsOwnFailures)
{
    {
        CQuillmarkQB session("", nullptr, &settings, &progress);
        EXPECT_FALSE(session.IsInitialized());
    }
    {
        CQuillmarkQB session("", &doc, nullptr, &progress);
        EXPECT_FALSE(session.IsInitialized());
    }
    {
        CQuillmarkQB session("", &doc, &settings, nullptr);
        EXPECT_FALSE(session.IsInitialized());
    }
    ASSERT_EQ(progress.errorLines.size(), 2u); // the third had nowhere to show its failure
    EXPECT_EQ(progress.errorLines[0], CString("The Quillmark Doc pointer is null. "));
    EXPECT_EQ(progress.errorLines[1], CString("Error, the QBIntegration pointer is null. "));
    // With no progress object the failure can't be displayed, but it must still reach the text
    // log.
    EXPECT_NE(TextLog().find("Error, The QBProgress pointer is null. \n"), std::string::npos);
    EXPECT_TRUE(script->activations.empty());
}

// A failed query returns the server's own code and leaves the stored company file as it was.
// "kept.qbw" is set beforehand so that an overwrite or a clearing would be noticed.
TEST_F(QuillmarkQBTest, CompanyFileQueryFailuresShowTheirHintAndNeverAnswerSuccess)
{
    // Failures are keyed by the bare method name, without the server prefix that appears in the
    // list of calls.
    script->failures["BeginSession"] = H(0x80040416);
    settings.SetCompanyFile("kept.qbw");
    {
        auto session = MakeSession("");
        EXPECT_EQ(session->GetCompanyFileName(), H(0x80040416));
    }
    EXPECT_EQ(settings.GetCompanyFile(), CString("kept.qbw"));
    ASSERT_EQ(progress.errorLines.size(), 1u);
    EXPECT_EQ(progress.errorLines[0].Left(20), CString("message number 192\r\n"));
    // The destructor closes the connection that the failed query left open.
    EXPECT_EQ(script->calls.back(), "IU:CloseConnection");
    EXPECT_NE(TextLog().find("Error Desc = scripted failure, Error Source = fake host, "), std::string::npos);
}

TEST_F(QuillmarkQBTest, TheFourHandlersReportEveryKindOfFailureAndNeverAnswerSuccess)
{
    // Lets the test choose the step in progress, which RunReported uses to word its report.
    struct SteppedSession : CQuillmarkQB {
        using CQuillmarkQB::CQuillmarkQB;
        void SetStepId(int step) { m_nStepId = step; }
    };
    SteppedSession session("", &doc, &settings, &progress);
    // One row for each kind of exception. A COM error returns its HRESULT, and a program failure
    // returns its step number, as 343 does. Step 0 would read as success, so it becomes 1. An
    // exception with its own step, such as 216, is worded by that step and not by 239. A file
    // error returns the current step, and an unknown type returns 1.
    struct Case {
        std::function<void()> body;
        int result;
        const char* shown;
    } cases[] = {
        {[] { throw _com_error(H(0x80040154)); }, H(0x80040154),
         "Error Message = Class not registered, HResult = 0x80040154 Error End Session. "},
        {[] { throw CQBException(343, QB_PROGRAM_FAILURE); }, 343, "User requested abort QuickBooks processing. "},
        {[] { throw CQBException(0, QB_PROGRAM_FAILURE); }, 1, "Error during Quickbooks integration function. "},
        {[] { throw CQBException(216, E_FAIL); }, E_FAIL,
         "Error Message = Unspecified error, HResult = 0x80004005 Error ProcessRequest. "},
        {[] { throw CFileException(CFileException::diskFull); }, 239, "Error End Session. "},
        {[] { throw 42; }, 1, "Error End Session. "},
    };
    for (const Case& c : cases) {
        progress.errorLines.clear();
        const int result = session.RunReported([&] {
            // Set inside the body, so it is the last step recorded before the throw.
            session.SetStepId(239); // the step in progress when the failure came
            c.body();
        });
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(progress.errorLines.size(), 1u);
        EXPECT_EQ(progress.errorLines[0], CString(c.shown));
    }
}

// CloseSession still returns the failure code, but shows nothing to the user. Both calls fail with
// the same code, so the result does not tell which of them supplied it.
TEST_F(QuillmarkQBTest, ClosingIgnoresFailuresOfTheServer)
{
    script->failures["EndSession"] = H(0x800706BE);
    script->failures["CloseConnection"] = H(0x800706BE);
    auto session = MakeSession();
    ASSERT_EQ(session->OpenSession(), S_OK);
    EXPECT_EQ(session->CloseSession(), H(0x800706BE));
    EXPECT_TRUE(progress.errorLines.empty());
    EXPECT_FALSE(qm::GetThreadErrorInfo()) << "an ignored failure must not colour the next report";
}

// No record has been added yet, so index 0 is already past the end; -1 covers the lower bound.
// Both must give null rather than an invalid access.
TEST_F(QuillmarkQBTest, RequestRecordsOutsideTheListAreNull)
{
    auto session = MakeSession();
    EXPECT_EQ(session->GetRequestRecord(-1), nullptr);
    EXPECT_EQ(session->GetRequestRecord(0), nullptr);
}

} // namespace

namespace {

// A successful reply holding one added record, which is why the export test expects a response
// list of one. The same text is searched for in the XML log.
const char* kOkReply =
    "<?xml version=\"1.0\"?><QBXML><QBXMLMsgsRs newMessageSetID=\"ID\" messageSetStatusCode=\"0\">"
    "<TimeTrackingAddRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\">"
    "<TimeTrackingRet><TxnID>1-2</TxnID></TimeTrackingRet></TimeTrackingAddRs></QBXMLMsgsRs></QBXML>";

// Starts each test with an open session, one time entry ready to send and a pending export that
// has no id yet.
class QuillmarkQBSendTest : public QuillmarkQBTest {
protected:
    void SetUp() override
    {
        // The base setup comes first so that the session is created and opened under the fixed
        // clock.
        QuillmarkQBTest::SetUp();
        session = MakeSession();
        // A fatal failure during setup makes the test framework skip the test body, so the tests
        // can use the session without checking it again.
        ASSERT_TRUE(session->IsInitialized());
        ASSERT_EQ(session->OpenSession(), S_OK);
        auto* add = session->GetRequest()->AppendTimeTrackingAddRq();
        add->EntityRef.ListID.SetValue("80000001-1");
        add->Duration.SetValue(1, 30, 0, FALSE);
        script->reply = kOkReply;
        // The id is left blank on purpose: sending has to fill it in, and tests can tell from a
        // blank id that none was stored.
        settings.SetPendingExport("", {"record-1"});
    }
    // Failures come back as the code RunReported makes of them, 0 meaning success, and the parsed
    // reply is left in response.
    int SendExport()
    {
        return session->RunReported([&] { session->SendExportRequest(response); });
    }
    // As a member of the derived class it is destroyed before the base fixture's document,
    // settings and progress, which it points to.
    std::unique_ptr<CQuillmarkQB> session;
    QBResponsePtr response;
};

TEST_F(QuillmarkQBSendTest, AnExportIsLoggedStoredAsPendingUnderANewIdAndParsed)
{
    ASSERT_EQ(SendExport(), 0);
    const CString id = session->GetMessageSetID();
    // Needed before the next comparison: the pending id starts blank, so two blank ids would
    // otherwise pass as equal.
    ASSERT_FALSE(id.IsEmpty());
    EXPECT_EQ(settings.GetPendingExportID(), id);
    ASSERT_EQ(script->requests.size(), 1u);
    const std::string sent = script->requests[0].str();
    EXPECT_NE(sent.find("onError=\"continueOnError\""), std::string::npos);
    EXPECT_NE(sent.find("newMessageSetID=\"" + id.str() + "\""), std::string::npos);
    // A new export refers to no earlier message set. The old id belongs to the status and clear
    // requests.
    EXPECT_EQ(sent.find("oldMessageSetID"), std::string::npos);
    const std::string xmlLog = XmlLog();
    EXPECT_NE(xmlLog.find("03/05/26 14:07:09 -- XML Request ******************\n" + sent + "\n"), std::string::npos);
    EXPECT_NE(xmlLog.find("03/05/26 14:07:09 -- XML Response ******************\n" + std::string(kOkReply) + "\n"),
              std::string::npos);
    ASSERT_TRUE(response && response->ResponseList());
    EXPECT_EQ(response->ResponseList()->GetCount(), 1);
    EXPECT_TRUE(progress.errorLines.empty());
}

// Pending state is dropped only for 0x800706BA, where the server was never reached. In the other
// cases the request may have arrived, and forgetting it could lead to the same records being
// exported twice.
TEST_F(QuillmarkQBSendTest, AnExportStaysPendingUnlessTheRequestNeverLeftThisComputer)
{
    struct Case {
        unsigned hr;
        bool pendingKept;
        const char* reportEnd;
    } cases[] = {
        // no reply in time: it may have been processed
        {0x800705B4, true, "HResult = 0x800705b4 Error ProcessRequest. "},
        // the connection broke during the call
        {0x800706BE, true, "HResult = 0x800706be Error ProcessRequest. "},
        // the server answered with a failure of the accounting program (its own report form)
        {0x80040400, true, "hr = 0x80040400\r\nscripted failure\r\nError ProcessRequest."},
        // the server could not be reached
        {0x800706BA, false, "HResult = 0x800706ba Error ProcessRequest. "},
        // the connection was closed, perhaps while the request was on its way
        {0x80010108, true, "HResult = 0x80010108 Error ProcessRequest. "},
    };
    for (const Case& c : cases) {
        // An earlier round may have dropped the pending export or stored an id in it, so each case
        // starts again from a blank one.
        settings.ClearPendingExport(nullptr);
        settings.SetPendingExport("", {"record-1"});
        progress.errorLines.clear();
        script->failures["ProcessRequest"] = H(c.hr);
        EXPECT_EQ(SendExport(), H(c.hr));
        EXPECT_EQ(settings.IsExportPending(nullptr), c.pendingKept ? TRUE : FALSE) << std::hex << c.hr;
        ASSERT_EQ(progress.errorLines.size(), 1u);
        // Only the end is compared, because other report text can come before the code and the
        // step.
        EXPECT_TRUE(EndsWith(progress.errorLines[0], c.reportEnd)) << progress.errorLines[0].GetString();
    }
}

// Sending marks the records In Progress. Only the code for an unreachable server puts them back;
// after a timeout they stay In Progress, since the outcome is unknown.
TEST_F(QuillmarkQBSendTest, RecordsGoBackToNotExportedOnlyWhenTheRequestNeverLeft)
{
    POSITION pos;
    CTimeRec* first = doc.AddNewRecord(pos);
    CTimeRec* second = doc.AddNewRecord(pos);
    session->AddRequestRecord(first);
    session->AddRequestRecord(second);
    // A record holds only an index into the list of export statuses, so the name has to be looked
    // up in the document.
    auto stateOf = [&](CTimeRec* record) {
        CString name;
        doc.GetJobName(JOB_EXPORTED, record->m_jobIndex[JOB_EXPORTED], name);
        return name;
    };
    struct Case {
        unsigned hr; // 0: the send succeeds
        const char* state;
    } cases[] = {{0, "In Progress"}, {0x800706BA, "Not Exported"}, {0x800705B4, "In Progress"}};
    for (const Case& c : cases) {
        // Both records are reset before each round, so a state left by the previous case can't
        // make this one pass.
        first->SetExportedIndex(0);
        second->SetExportedIndex(0);
        // Removes the failure set by the previous case. With code 0 none is added, and the send
        // succeeds.
        script->failures.clear();
        if (c.hr)
            script->failures["ProcessRequest"] = H(c.hr);
        SendExport();
        EXPECT_EQ(stateOf(first), CString(c.state)) << std::hex << c.hr;
        EXPECT_EQ(stateOf(second), CString(c.state)) << std::hex << c.hr;
    }
    EXPECT_TRUE(doc.IsModified());
    EXPECT_GT(progress.documentChanges, 0) << "the marks are made where the document lives";
    // The status entries were added once and found again afterwards.
    EXPECT_EQ(doc.FindJobByName("In Progress", JOB_EXPORTED), session->FindOrAddExportStatus(273));
    // Records keep the order in which they were added, counted from 0, so index 2 is one past the
    // end.
    EXPECT_EQ(session->GetRequestRecord(1), second);
    EXPECT_EQ(session->GetRequestRecord(2), nullptr);
}

// The stop comes too late to recall the request. The user sees an abort, result 343, but the
// export must stay pending because the server already has it.
TEST_F(QuillmarkQBSendTest, AStopAfterTheRequestWasSentKeepsItPending)
{
    progress.abortWhen = [](int n) { return n == 2; }; // the test after ProcessRequest
    EXPECT_EQ(SendExport(), 343);
    EXPECT_TRUE(settings.IsExportPending(nullptr));
    ASSERT_EQ(progress.errorLines.size(), 1u);
    EXPECT_EQ(progress.errorLines[0], CString("User requested abort QuickBooks processing. "));
}

// Here the stop comes at the first abort test, before the host is called, so no request is
// recorded and no id remains in the settings.
TEST_F(QuillmarkQBSendTest, AStopBeforeSendingSendsNothing)
{
    progress.abortWhen = [](int n) { return n == 1; };
    EXPECT_EQ(SendExport(), 343);
    EXPECT_TRUE(script->requests.empty());
    EXPECT_EQ(settings.GetPendingExportID(), CString(""));
}

TEST_F(QuillmarkQBSendTest, StatusAndClearCarryTheIdsTheRecoveryNeeds)
{
    // Drops the time entry added by the fixture, so that it is not sent along with the status
    // request.
    session->GetRequest()->ClearRequests();
    session->SetMessageSetID("abc123xxxxxxx");
    ASSERT_EQ(session->RunReported([&] { session->SendStatusRequest(response); }), 0);
    ASSERT_EQ(session->RunReported([&] { session->ClearStoredResponse(); }), 0);
    ASSERT_EQ(script->requests.size(), 2u);
    // The status request names the set under both ids. The clear request below carries the old id
    // alone, so it names a set to discard without starting a new one.
    EXPECT_NE(script->requests[0].str().find("newMessageSetID=\"abc123xxxxxxx\" oldMessageSetID=\"abc123xxxxxxx\""),
              std::string::npos);
    EXPECT_EQ(script->requests[1].str().find("newMessageSetID"), std::string::npos);
    EXPECT_NE(script->requests[1].str().find("oldMessageSetID=\"abc123xxxxxxx\""), std::string::npos);
    EXPECT_EQ(settings.GetPendingExportID(), CString("")) << "a status request touches no pending state";
}

// The server call itself succeeds and the failure comes from parsing the cut-off reply, so the
// report must name the parsing step and not ProcessRequest. The reply has to be logged before it
// is parsed, or the text that caused the failure would be lost.
TEST_F(QuillmarkQBSendTest, AMalformedReplyIsReportedAtItsStep)
{
    script->reply = "<QBXML><QBXMLMsgsRs";
    EXPECT_EQ(session->RunReported([&] { session->SendListQueryRequest(response); }), H(0x80040400));
    ASSERT_EQ(progress.errorLines.size(), 1u);
    EXPECT_TRUE(EndsWith(progress.errorLines[0], "HResult = 0x80040400 Error interjecting the XML response. "))
        << progress.errorLines[0].GetString();
    EXPECT_NE(XmlLog().find("<QBXML><QBXMLMsgsRs\n"), std::string::npos) << "the reply is logged as it came";
}

} // namespace
