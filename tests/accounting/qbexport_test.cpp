// The export of time records and its status check against ledgerhost: what arrives on the server,
// how each record is marked, the checks that refuse a record, and recovery after the reply was
// lost, delayed or incomplete.
#include <algorithm>
#include <map>

#include "ExportFixture.h"
#include "FakeRPHost.h"

namespace {

using qm::test::ExportFixture;

constexpr int kHour = 3600;

class ExportTest : public ExportFixture {
protected:
    // timeoutMs is how long the program waits for a reply. The long default keeps slow runs from
    // looking like lost replies; the lost-reply test passes 700 to run past it on purpose.
    void Start(const qm::ledgerhost::Switches& switches = {}, int timeoutMs = 10000)
    {
        StartServer(company, {}, switches, timeoutMs);
    }
    const std::vector<qm::ledgerhost::TimeTrackingTxn>& Transactions()
    {
        // The returned reference points into this member, so the next call overwrites what an
        // earlier caller still holds. Tests that read data directly see the state of the last
        // call.
        data = m_server->Data();
        return data.transactions;
    }
    // Reads the whole log, including lines from earlier exports in the same test.
    std::string TextLog() const { return ReadWholeFile(home.InLogFolder("QKQBLOG.txt")); }
    qm::ledgerhost::CompanyData data;
};

TEST_F(ExportTest, ThreeRecordsArriveOnceAndAreMarkedWithTheirTransactionIDs)
{
    Start();
    // Durations are cut to whole minutes, not rounded: 1:30:59 goes out as PT1H30M0S and 59
    // seconds as PT0H0M0S. Exactly 24 hours is still accepted and stays in hours, PT24H0M0S.
    CTimeRec* a = AddRecord(CTimeSpan(kHour + 30 * 60 + 59), "a & b <c>");
    CTimeRec* b = AddRecord(CTimeSpan(24 * kHour));
    CTimeRec* c = AddRecord(CTimeSpan(59));
    c->SetBillableIndex(nonBillable);
    // Index 0 stands for no choice. A billable record without a customer is refused with 191, so
    // this record can pass only because it is not billable.
    c->SetCustomerIndex(0);
    c->SetItemIndex(0);
    // A successful export replaces the record's ID with the transaction's, so the old one is kept
    // here to find the log lines.
    const CString oldA = a->GetID();

    ASSERT_EQ(Export({a, b, c}), 0);

    const auto& txns = Transactions();
    ASSERT_EQ(txns.size(), 3u);
    EXPECT_EQ(txns[0].duration, "PT1H30M0S");
    EXPECT_EQ(txns[1].duration, "PT24H0M0S");
    EXPECT_EQ(txns[2].duration, "PT0H0M0S");
    EXPECT_EQ(txns[0].notes, "a & b <c>");
    EXPECT_EQ(txns[0].txnDate, "2026-03-05");
    EXPECT_EQ(txns[0].entityListID, employeeID);
    EXPECT_EQ(txns[0].customerListID, customerID);
    EXPECT_EQ(txns[0].itemServiceListID, itemID);
    EXPECT_EQ(txns[0].classListID, classID);
    EXPECT_EQ(txns[0].isBillable, "true");
    // Not billable: no customer or item reference goes.
    EXPECT_EQ(txns[2].isBillable, "false");
    EXPECT_EQ(txns[2].customerListID, "");
    EXPECT_EQ(txns[2].itemServiceListID, "");
    for (size_t i = 0; i < 3; ++i) {
        // Transactions are compared by position, so the server must have received the records in
        // the order they were passed.
        const CTimeRec* r = std::vector<CTimeRec*>{a, b, c}[i];
        EXPECT_EQ(StateOf(r), "Exported");
        EXPECT_EQ(r->GetID().str(), txns[i].txnID);
    }
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Settings()->GetPendingExportID(), "");
    EXPECT_TRUE(Settings()->GetPendingRecordIDs().empty());
    // Reads the copy taken by the Transactions call above, which was made after the export had
    // ended.
    EXPECT_TRUE(data.storedReplies.empty()) << "the stored reply is cleared";
    EXPECT_EQ(progress.steps.back(), QBSTEP_DONE);
    // The log shows the minutes that were sent.
    const std::string log = TextLog();
    EXPECT_NE(log.find("Constructing the QB Export line for Time Record with ID = " + oldA.str() +
                       ", Start Date = " + CTimeMoneyText::FormatDate(a->GetStart(), FALSE).str() +
                       ", Elapsed Time = 01:30, Employee = " + employeeID),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(", Notes = a & b <c>"), std::string::npos);
    EXPECT_NE(log.find("Exported Time Record to Quickbooks, Old ID=" + oldA.str() + ", New ID=" + txns[0].txnID),
              std::string::npos);
}

TEST_F(ExportTest, ARecordThatFailsItsCheckIsSelectedAloneAndNothingIsSent)
{
    Start();
    // logEnd is the last piece the log line must contain when the check stops the record, which
    // shows the order of the checks: elapsed time is written before the employee is looked at. The
    // limit is passed by one minute at 24:01, and hours do not wrap into days, so 50 days read as
    // 1200:00.
    struct Case {
        const char* what;
        std::function<void(CTimeRec*)> spoil;
        int result;
        const char* logEnd;
    } cases[] = {
        {"billable without a customer", [&](CTimeRec* r) { r->SetCustomerIndex(0); }, 191, ", Billable = true"},
        {"over 24 hours", [&](CTimeRec* r) { r->m_elapsed = CTimeSpan(24 * kHour + 60); }, 311,
         ", Elapsed Time = 24:01"},
        {"many days", [&](CTimeRec* r) { r->m_elapsed = CTimeSpan(50 * 24 * kHour); }, 311, ", Elapsed Time = 1200:00"},
        {"a wage item with a vendor",
         [&](CTimeRec* r) {
             // The wage item alone is not the fault; it is refused because the employee slot now
             // holds a vendor.
             r->SetEmployeeIndex(vendor);
             r->SetWageIndex(wage);
         },
         205, ", Wage = "},
        {"no employee", [&](CTimeRec* r) { r->SetEmployeeIndex(0); }, 185, ", Elapsed Time = 01:00"},
        {"an employee slot outside the list", [&](CTimeRec* r) { r->m_jobIndex[JOB_EMPLOYEE] = 99; }, 184,
         ", Elapsed Time = 01:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty document. The job lists have to be filled again before
        // AddRecord, since records refer to their entries by index.
        doc->DeleteContents();
        doc->EnsureDefaultEntries();
        FillJobLists(*doc);
        view.selection.clear();
        progress.errorLines.clear();
        // The good record goes first, so an export that sent records as it checked them would
        // leave a transaction on the server.
        CTimeRec* good = AddRecord(CTimeSpan(kHour));
        CTimeRec* bad = AddRecord(CTimeSpan(kHour));
        c.spoil(bad);

        EXPECT_EQ(Export({good, bad}), c.result);

        EXPECT_TRUE(Transactions().empty());
        EXPECT_EQ(StateOf(good), "Not Exported");
        EXPECT_EQ(StateOf(bad), "Not Exported");
        // The view notes its calls as text: "only" followed by the ID means that the bad record
        // became the whole selection.
        EXPECT_EQ(view.selection, std::vector<std::string>{"only " + bad->GetID().str()});
        ASSERT_FALSE(progress.errorLines.empty());
        EXPECT_EQ(progress.errorLines[0].str(), qm::LoadStringResource(281).str() + bad->GetID().str());
        EXPECT_EQ(Settings()->GetPendingExportID(), "");
        // The log shows how far the record got.
        const std::string log = TextLog();
        const std::string head = "Constructing the QB Export line for Time Record with ID = " + bad->GetID().str();
        // The log keeps growing over the cases, so the search runs from the end to reach the
        // latest line for this record.
        const size_t at = log.rfind(head);
        ASSERT_NE(at, std::string::npos);
        const std::string line = log.substr(at, log.find('\n', at) - at);
        EXPECT_NE(line.find(c.logEnd), std::string::npos) << line;
    }
}

TEST_F(ExportTest, AServerItemErrorLeavesOnlyThatRecordNotExported)
{
    qm::ledgerhost::Switches switches;
    switches.process.errorItem = 2;
    Start(switches);
    CTimeRec* a = AddRecord(CTimeSpan(kHour));
    CTimeRec* b = AddRecord(CTimeSpan(kHour));
    CTimeRec* c = AddRecord(CTimeSpan(kHour));
    const CString idB = b->GetID();

    // An item refused by the server does not fail the export: the result is 0, and the refusal
    // shows only in the record's state, the selection and the error lines.
    EXPECT_EQ(Export({a, b, c}), 0);

    EXPECT_EQ(Transactions().size(), 2u);
    EXPECT_EQ(StateOf(a), "Exported");
    EXPECT_EQ(StateOf(b), "Not Exported");
    // The refused record keeps its ID, unlike the exported ones, which take over their transaction
    // IDs.
    EXPECT_EQ(b->GetID(), idB);
    EXPECT_EQ(StateOf(c), "Exported");
    // The selection is emptied once and then grows by each refused record, so several refusals
    // could be selected together.
    EXPECT_EQ(view.selection, (std::vector<std::string>{"none", "add " + idB.str()}));
    ASSERT_GE(progress.errorLines.size(), 2u);
    EXPECT_EQ(progress.errorLines[0], qm::LoadStringResource(285));
    EXPECT_NE(progress.errorLines[1].Find("Export Time Record to QB Error, Status Message = "), -1);
    EXPECT_EQ(Settings()->GetPendingExportID(), "");
}

TEST_F(ExportTest, RecordsWithTheSameIDGetFreshIDsBeforeTheyAreSent)
{
    Start();
    // Two records share an ID and the third has none. Records are matched to the pending export by
    // ID, so each needs one of its own before it is sent.
    CTimeRec* a = AddRecord(CTimeSpan(kHour), "", "11111111-2222-3333-4444-555555555555");
    CTimeRec* b = AddRecord(CTimeSpan(kHour), "", "11111111-2222-3333-4444-555555555555");
    CTimeRec* c = AddRecord(CTimeSpan(kHour), "", "");

    qm::ledgerhost::Switches switches;
    // A completed export would clear the pending list and replace the record IDs, so the fresh IDs
    // can be examined only while the export hangs.
    switches.noReplyAt = 1; // processed, then no answer: the export stays pending
    m_server->SetSwitches(switches);
    EXPECT_NE(Export({a, b, c}), 0);

    const std::vector<CString> pending = Settings()->GetPendingRecordIDs();
    ASSERT_EQ(pending.size(), 3u);
    // The first holder of a shared ID keeps it; only the later one is given a new ID.
    EXPECT_EQ(pending[0], "11111111-2222-3333-4444-555555555555");
    EXPECT_NE(pending[1], pending[0]);
    EXPECT_FALSE(pending[2].IsEmpty());
    // The fresh IDs must be on the records as well as in the pending list, or the status check
    // could not find the records it has to settle.
    EXPECT_EQ(pending[1], b->GetID());
    EXPECT_EQ(pending[2], c->GetID());

    m_server->SetSwitches({});
    EXPECT_EQ(SettlePending(), 0);
    EXPECT_EQ(Transactions().size(), 3u);
    for (CTimeRec* r : {a, b, c})
        EXPECT_EQ(StateOf(r), "Exported");
}

TEST_F(ExportTest, ALostReplyKeepsTheRecordsInProgressAndTheStatusCheckSettlesThemOnce)
{
    // clang-format off
    struct Case {
        const char* what;
        // Tells whether the server stored the transactions before the reply was lost. The program
        // cannot see this: in every case it is left with the same In Progress records and a
        // pending export.
        bool processed;
        qm::ledgerhost::Switches switches;
    } cases[] = {
        {"closed after processing", true, [] { qm::ledgerhost::Switches s; s.noReplyAt = 1; return s; }()},
        {"closed before processing", false, [] { qm::ledgerhost::Switches s; s.dropReplyAt = 1; return s; }()},
        {"answered after the wait", true,
         [] {
             qm::ledgerhost::Switches s;
             // 1500 ms lies beyond the 700 ms wait, so the export gives up first. The wait and the
             // 1200 ms sleep below add up to about 1900 ms, so the answer has come by the time the
             // check runs.
             s.delayReplyMs = 1500;
             s.delayReplyAt = 1;
             return s;
         }()},
    };
    // clang-format on
    Start({}, 700);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The server keeps its transactions from case to case, so the count is compared with this
        // starting value.
        const size_t before = Transactions().size();
        CTimeRec* a = AddRecord(CTimeSpan(kHour));
        CTimeRec* b = AddRecord(CTimeSpan(2 * kHour));
        m_server->SetSwitches(c.switches);

        EXPECT_NE(Export({a, b}), 0);
        EXPECT_EQ(StateOf(a), "In Progress");
        EXPECT_EQ(StateOf(b), "In Progress");
        EXPECT_FALSE(Settings()->GetPendingExportID().IsEmpty());
        // Let a delayed answer land before the check.
        std::this_thread::sleep_for(std::chrono::milliseconds(c.switches.delayReplyMs ? 1200 : 0));

        // The fault is lifted before the check, which would otherwise meet it on its own request.
        m_server->SetSwitches({});
        const int settled = SettlePending();
        // 228 means that the server had not processed the request: the pending export is dropped
        // and the records become Not Exported, free to be sent again. With 0 the stored reply has
        // settled them and nothing is resent.
        EXPECT_EQ(settled, c.processed ? 0 : 228);
        EXPECT_EQ(Settings()->GetPendingExportID(), "");
        if (!c.processed) {
            EXPECT_EQ(StateOf(a), "Not Exported");
            ASSERT_EQ(Export(NotExportedRecords()), 0);
        }
        // Two more on either path: a resend after processing would give four, a record left behind
        // fewer than two.
        EXPECT_EQ(Transactions().size(), before + 2);
        EXPECT_EQ(StateOf(a), "Exported");
        EXPECT_EQ(StateOf(b), "Exported");
    }
}

// Replies the server would not give, through a scripted server.
class ExportReplyTest : public ExportFixture {
protected:
    void SetUp() override
    {
        ExportFixture::SetUp();
        // The script is shared with the activation, so a test can change the reply and read the
        // requests while the fake host is in place.
        script = std::make_shared<FakeHostScript>();
        activation = std::make_unique<ScopedFakeActivation>(script);
    }
    // Sends the records with that reply (its message-set id is filled in as the session makes it).
    int ExportWithReply(const std::vector<CTimeRec*>& records, const std::string& items)
    {
        CObArray array;
        Fill(array, records);
        CQuillmarkQB session("", doc.get(), Settings(), &progress);
        // The reply must carry the id the session is about to make: take it from the request.
        script->reply = "";
        replyItems = items;
        // The session makes its message-set ID during the export, so the reply cannot be written
        // beforehand. The hook copies the ID out of the request; 17 is the length of the attribute
        // name with its equals sign and opening quote.
        replyHook = [&](const CString& request) {
            const std::string text = request.str();
            const size_t at = text.find("newMessageSetID=\"") + 17;
            const std::string id = text.substr(at, text.find('"', at) - at);
            return CString(("<?xml version=\"1.0\"?><QBXML><QBXMLMsgsRs newMessageSetID=\"" + id +
                            "\" messageSetStatusCode=\"0\">" + replyItems + "</QBXMLMsgsRs></QBXML>")
                               .c_str());
        };
        script->replyFor = replyHook;
        return session.ExportTimeRecords(&array);
    }
    // The status code is 0 for every item, so a test varies only the severity and the detail. n
    // counts from 1 in the order of the records sent.
    static std::string Item(int n, const char* severity, const char* detail)
    {
        return "<TimeTrackingAddRs requestID=\"" + std::to_string(n) + "\" statusCode=\"0\" statusSeverity=\"" +
               severity + "\" statusMessage=\"Status OK\">" + detail + "</TimeTrackingAddRs>";
    }
    std::shared_ptr<FakeHostScript> script;
    std::unique_ptr<ScopedFakeActivation> activation;
    std::string replyItems;
    std::function<CString(const CString&)> replyHook;
};

TEST_F(ExportReplyTest, AReplyWithFewerItemsKeepsTheUnansweredRecordsPending)
{
    CTimeRec* a = AddRecord(CTimeSpan(kHour));
    CTimeRec* b = AddRecord(CTimeSpan(kHour));
    const CString idB = b->GetID();

    // One item answers two records, so the export ends with 390 rather than 0, while the record
    // that was answered is still marked as exported.
    EXPECT_EQ(ExportWithReply({a, b}, Item(1, "Info", "<TimeTrackingRet><TxnID>T-1</TxnID></TimeTrackingRet>")), 390);

    EXPECT_EQ(StateOf(a), "Exported");
    EXPECT_EQ(a->GetID(), "T-1");
    EXPECT_EQ(StateOf(b), "In Progress");
    EXPECT_FALSE(Settings()->GetPendingExportID().IsEmpty());
    const std::vector<CString> pending = Settings()->GetPendingRecordIDs();
    EXPECT_NE(std::find(pending.begin(), pending.end(), idB), pending.end());
    // The stored reply is kept for the next check.
    for (const CString& request : script->requests)
        EXPECT_EQ(request.Find("oldMessageSetID"), -1);
}

TEST_F(ExportReplyTest, ASuccessWhoseTransactionIDCannotBeReadStaysInProgress)
{
    CTimeRec* a = AddRecord(CTimeSpan(kHour));
    CTimeRec* b = AddRecord(CTimeSpan(kHour));
    CTimeRec* c = AddRecord(CTimeSpan(kHour));
    const CString oldC = c->GetID();

    // Three kinds of success: an empty transaction ID leaves the record In Progress and the export
    // pending, a warning counts like Info, and an item with no detail at all is accepted as
    // exported.
    const int result =
        ExportWithReply({a, b, c}, Item(1, "Info", "<TimeTrackingRet><TxnID></TxnID></TimeTrackingRet>") +
                                       Item(2, "Warning", "<TimeTrackingRet><TxnID>T-2</TxnID></TimeTrackingRet>") +
                                       Item(3, "Info", ""));

    EXPECT_EQ(result, 390);
    EXPECT_EQ(StateOf(a), "In Progress");
    EXPECT_EQ(StateOf(b), "Exported");
    EXPECT_EQ(b->GetID(), "T-2");
    // Without a detail: the old ID marked with a star.
    EXPECT_EQ(StateOf(c), "Exported");
    // The star takes the place of the first character, so the ID keeps its length.
    EXPECT_EQ(c->GetID(), "*" + CString(oldC.str().substr(1).c_str()));
    EXPECT_FALSE(Settings()->GetPendingExportID().IsEmpty());
    EXPECT_EQ(view.selection, std::vector<std::string>{"add " + a->GetID().str()});
}

TEST_F(ExportReplyTest, TheStatusEntriesAreFoundByTheirNamesWhenRatesAreShown)
{
    doc->m_rateSourceList = JOB_EXPORTED;
    doc->m_ratesInMenu = TRUE;
    // The entry carries a rate and exists before the export. If the export failed to match it by
    // name it would add a second one, and the list would grow by two instead of one.
    const int exported = doc->AddJobEntry(JOB_EXPORTED, CProjectCost("Exported", 5.0f, TRUE, "", FALSE, 0, 0));
    const int sizeBefore = doc->GetExportedList().GetSize();
    CTimeRec* a = AddRecord(CTimeSpan(kHour));

    EXPECT_EQ(ExportWithReply({a}, Item(1, "Info", "<TimeTrackingRet><TxnID>T-1</TxnID></TimeTrackingRet>")), 0);

    EXPECT_EQ(a->m_jobIndex[JOB_EXPORTED], exported);
    // "In Progress" was added; nothing else.
    EXPECT_EQ(doc->GetExportedList().GetSize(), sizeBefore + 1);
}

TEST_F(ExportReplyTest, NotesTooLongAreCutOnACharacterBoundaryAndCleaned)
{
    std::string notes(4094, 'x');
    // With the control character in front, the notes are 1 + 4094 + 2 = 4097 bytes. Only the 4094
    // letters may arrive: the control character is not allowed in XML, and half of the two-byte
    // character would be invalid UTF-8, so it is dropped whole.
    notes += "\xC3\xA9"; // one character of two bytes across the limit
    notes.insert(0, "\x01");
    CTimeRec* a = AddRecord(CTimeSpan(kHour));
    a->m_notes = notes.c_str();

    ExportWithReply({a}, Item(1, "Info", "<TimeTrackingRet><TxnID>T-1</TxnID></TimeTrackingRet>"));

    ASSERT_FALSE(script->requests.empty());
    const std::string sent = script->requests[0].str();
    const size_t at = sent.find("<Notes>") + 7;
    EXPECT_EQ(sent.substr(at, sent.find("</Notes>") - at), std::string(4094, 'x'));
}

} // namespace
