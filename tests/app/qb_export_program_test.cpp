// The export and the list queries through the program's own commands, against the stand-in
// server as a program of its own: Update Column Lists, Export to QuickBooks with its record
// checks, a refused item, and an export aborted while its reply was delayed, saved, reopened and
// exported again.
#include <QTest>

#include "TimeTableFixture.h"
#include "accounting/CQBProgressDlg.h"
#include "accounting/QBOperationsInstall.h"
#include "platform/base/StringResource.h"
#include "platform/rphost/TransportSettings.h"
#include "platform/ui/DialogScript.h"
#include "records/CQBSettings.h"
#include "records/QBOperations.h"
#include "resources/ids/QBExportDlg.h"
#include "resources/ids/QBProgressDlg.h"
#include "resources/ids/UpdateQBColumnsDlg.h"
#include "resources/ids/commands.h"
#include "tests/tools/LedgerHostProcess.h"
#include "tools/ledgerhost/CompanyData.h"

namespace {

namespace progress = qm::idc::qbprogress;
using qm::ledgerhost::CompanyData;
using qm::ledgerhost::ListType;

// Each test follows the same path. SetUp fills company in memory, StartServer writes it to disk
// and starts the server on that file, and UpdateAllLists brings the entries into the document,
// where AddRecord looks them up by name. ExportCommand then sends the records, and ServerData
// reads back what the server saved. Entries added to company after StartServer do not reach the
// server. The pointers view, doc and settings belong to one open document and have to be fetched
// again together when it is reopened.
class QBExportProgramTest : public TimeTableFixture {
protected:
    void SetUp() override
    {
        TimeTableFixture::SetUp();
        // Taken before InstallQBOperations replaces it, so that TearDown can put it back for the
        // tests that follow.
        m_previousOperations = qm::GetQBOperations();
        qm::accounting::InstallQBOperations();
        // A static setting that outlives the fixture object, hence the reset to 0 in TearDown.
        CQBProgressDlg::SetStopWaitForTesting(500);
        OpenNew();
        settings->EnableIntegration(TRUE, doc);
        settings->m_bEmployeeList = TRUE;
        settings->m_bVendorList = TRUE;

        employeeID = company.AddEntry(ListType::Employee, "Pat Worker").listID;
        vendorID = company.AddEntry(ListType::Vendor, "Sub Contractor").listID;
        company.AddEntry(ListType::Customer, "Acme");
        // Counts from 1 because Acme is already the first customer: 1 + 119 gives the 120 that the
        // list test expects, both in the dialog's counter and in the document.
        for (int i = 1; i < 120; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Customer %03d", i);
            company.AddEntry(ListType::Customer, name);
        }
        // Added with false as the last argument. The list test expects these five to stay out: the
        // count remains 120 and "Closed 1" is not found in the document.
        for (int i = 1; i <= 5; ++i)
            company.AddEntry(ListType::Customer, "Closed " + std::to_string(i), false);
        company.AddEntry(ListType::ItemService, "Consulting");
        company.AddEntry(ListType::Class, "Office");
        company.AddEntry(ListType::PayrollItemWage, "Hourly");
    }
    void TearDown() override
    {
        CQBProgressDlg::SetStopWaitForTesting(0);
        qm::rphost::SetTransportSettings(std::nullopt);
        qm::SetQBOperations(m_previousOperations);
        TimeTableFixture::TearDown();
    }

    void OpenNew()
    {
        // The order is fixed, since doc comes from view and settings from doc.
        view = NewDocument();
        ASSERT_NE(view, nullptr);
        doc = view->GetTimeDocument();
        settings = doc->GetQBSettings();
    }

    // Returns void because the ASSERT macros leave the function with a plain return. The switches
    // go to the server's command line, which is how a test asks for a refused item or a delayed
    // reply.
    void StartServer(const std::vector<std::string>& switches = {})
    {
        dataFile = Path("company.xml");
        std::string error;
        // Saved before the process is created, which gets the file's path as an argument.
        ASSERT_TRUE(company.Save(dataFile, error)) << error;
        server =
            std::make_unique<LedgerHostProcess>(LedgerHostProcess::ServingArguments(dataFile, Path("run"), switches));
        ASSERT_TRUE(server->Started());
        qm::rphost::TransportSettings t;
        t.socketFolder = server->SocketFolder();
        t.connectTimeoutMs = 2000;
        // Shorter than the 30 seconds CloseWhenDone waits, so a call that gets no answer times out
        // while the test is still watching the dialog.
        t.callTimeoutMs = 20000;
        t.requestTimeoutMs = 20000;
        qm::rphost::SetTransportSettings(t);
    }
    // The company as the server saved it.
    CompanyData ServerData() const
    {
        CompanyData data;
        std::string error;
        // EXPECT rather than ASSERT, since a function that returns a value cannot use ASSERT. A
        // failed load is recorded as a test failure and the caller still gets data.
        EXPECT_TRUE(data.Load(dataFile, error)) << error;
        return data;
    }

    // Waits for the progress dialog's end and answers its text; Close shuts it.
    static QString CloseWhenDone(QDialog& d)
    {
        EXPECT_EQ(d.windowTitle(), "QuickBooks Progress");
        // The button's caption is the sign that the operation has ended; until then the same
        // button aborts it. qWaitFor keeps handling events, so the dialog goes on working during
        // the wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return qm::ui::TextOf(d, progress::kButton) == "Close"; }, 30000));
        // Handles events still queued when the caption changed, before the text is read.
        QTest::qWait(50);
        // Read before the click, because the click shuts the dialog.
        const QString text = qm::ui::TextOf(d, progress::kErrorText);
        qm::ui::ClickButton(d, progress::kButton);
        return text;
    }

    // Update Column Lists, all lists; answers the progress dialog's Customer counter.
    QString UpdateAllLists()
    {
        QString customers;
        // The steps are queued before the command is routed: the command opens its dialogs one
        // after the other, and each step serves the next one. They capture locals by reference,
        // which works because they have run by the time RouteCommand returns.
        qm::ui::DialogScript script;
        script.Then([&](QDialog& d) {
            qm::ui::ClickButton(d, qm::idc::updateqbcolumns::kUpdateAll);
            qm::ui::ClickButton(d, IDOK);
        });
        script.Then([&](QDialog& d) {
            // Waits here as well as in CloseWhenDone, since the counter has to be final when it is
            // read and the dialog is gone after CloseWhenDone.
            EXPECT_TRUE(QTest::qWaitFor([&] { return qm::ui::TextOf(d, progress::kButton) == "Close"; }, 30000));
            customers = qm::ui::TextOf(d, progress::kListCounters[1]);
            CloseWhenDone(d);
        });
        Main()->RouteCommand(qm::cmd::kUpdateQBColumns);
        EXPECT_EQ(script.Remaining(), 0);
        return customers;
    }

    // Export to QuickBooks of all "Not Exported" records (or only the marked ones); answers the
    // progress dialog's text. Message boxes on the way take m_answers.
    QString ExportCommand(bool all = true, const std::function<void(QDialog&)>& whileRunning = {})
    {
        QString text;
        qm::ui::DialogScript script;
        script.Then([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Export to QuickBooks");
            // kExportMarked goes with records whose m_mark the test has set.
            qm::ui::ClickButton(d, all ? qm::idc::qbexport::kExportAll : qm::idc::qbexport::kExportMarked);
            qm::ui::ClickButton(d, IDOK);
        });
        script.Then([&](QDialog& d) {
            // Runs before CloseWhenDone, while the operation is still going, so a test can watch
            // the records and press the button to abort.
            if (whileRunning)
                whileRunning(d);
            text = CloseWhenDone(d);
        });
        Main()->RouteCommand(qm::cmd::kExportToQuickBooks);
        // Without this check, an export that never reached the progress dialog would return an
        // empty text and look like a success.
        EXPECT_EQ(script.Remaining(), 0);
        return text;
    }

    // Gives -1 for a name the list does not hold. Names from the company file are found only after
    // UpdateAllLists.
    int Slot(int list, const char* name) const { return doc->FindJobByName(CString(name), list); }

    // A billable record of the employee for Acme, shown in the Time Table.
    CTimeRec* AddRecord(std::int64_t seconds, const char* notes = "")
    {
        POSITION pos;
        CTimeRec* r = doc->AddNewRecord(pos);
        // Elapsed time and stop time are set from the same number of seconds, so the record agrees
        // with itself.
        r->m_elapsed = CTimeSpan(seconds);
        r->m_stop = r->m_start + CTimeSpan(seconds);
        r->m_notes = notes;
        r->m_jobIndex[JOB_EMPLOYEE] = Slot(JOB_EMPLOYEE, "Pat Worker");
        r->m_jobIndex[JOB_CUSTOMER] = Slot(JOB_CUSTOMER, "Acme");
        r->m_jobIndex[JOB_ITEM] = Slot(JOB_ITEM, "Consulting");
        r->m_jobIndex[JOB_CLASS] = Slot(JOB_CLASS, "Office");
        r->m_jobIndex[JOB_BILLABLE] = Slot(JOB_BILLABLE, "Billable");
        // The row count is the index just past the last row, so the new record is shown below the
        // existing ones.
        static_cast<ILedgerlyView*>(view)->UpdateTableRow(r, FALSE, pos, Core(view).RowCount(), FALSE);
        return r;
    }
    int RowOf(const CTimeRec* record) const
    {
        for (POSITION pos = doc->GetFirstRecordPosition(); pos;) {
            // GetNext moves pos on to the following record, so the position of the current one is
            // kept first; FindRecordRow needs it.
            const POSITION at = pos;
            if (doc->GetRecords().GetNext(pos) == record)
                return static_cast<ILedgerlyView*>(view)->FindRecordRow(at);
        }
        return -1;
    }
    std::vector<int> SelectedRows() const
    {
        // Rows come in ascending order and unselected ones are left out, so comparing with a
        // one-element vector proves that this row and no other is selected.
        std::vector<int> rows;
        for (int row = 0; row < Core(view).RowCount(); ++row)
            if (Core(view).IsRowSelected(row))
                rows.push_back(row);
        return rows;
    }
    std::string StateOf(const CTimeRec* record) const
    {
        CString name;
        doc->GetJobName(JOB_EXPORTED, record->m_jobIndex[JOB_EXPORTED], name);
        return name.str();
    }

    // What the server starts from. Exported transactions appear in the file it saves, which
    // ServerData loads, and not in this object.
    CompanyData company;
    std::string employeeID, vendorID;
    std::string dataFile;
    std::unique_ptr<LedgerHostProcess> server;
    CFormDlg* view = nullptr;
    CLedgerlyDoc* doc = nullptr;
    CQBSettings* settings = nullptr;

private:
    IQBOperations* m_previousOperations = nullptr;
};

TEST_F(QBExportProgramTest, ListsArriveThenThreeRecordsAreExportedWithTheirTransactionIDs)
{
    StartServer();
    EXPECT_EQ(UpdateAllLists(), "120");
    int customers = 0;
    // The list can also hold empty slots and entries without a list ID; neither counts as a
    // customer from the server.
    for (int i = 0; i < doc->m_jobLists[JOB_CUSTOMER].GetSize(); ++i)
        if (const CProjectCost* e = doc->GetJobEntry(JOB_CUSTOMER, i); e && !e->m_listID.IsEmpty())
            ++customers;
    EXPECT_EQ(customers, 120);
    EXPECT_EQ(Slot(JOB_CUSTOMER, "Closed 1"), -1);
    // Vendors share the employee list and are told apart by their entity type.
    ASSERT_GE(Slot(JOB_EMPLOYEE, "Sub Contractor"), 0);
    EXPECT_EQ(doc->GetJobEntry(JOB_EMPLOYEE, Slot(JOB_EMPLOYEE, "Sub Contractor"))->m_entityType,
              CProjectCost::ENTITY_VENDOR);

    // 3600 + 1800 + 59 = 5459 seconds. The export drops the 59 seconds instead of rounding up,
    // giving PT1H30M0S. The notes hold characters that are special in XML and must come back
    // unchanged.
    CTimeRec* a = AddRecord(1 * 3600 + 30 * 60 + 59, "a & b <c>");
    // Exactly 24 hours is still accepted and is written as hours, PT24H0M0S, not as a day. One
    // minute more is refused in the next test.
    CTimeRec* b = AddRecord(24 * 3600);
    CTimeRec* c = AddRecord(45 * 60);

    const QString text = ExportCommand();

    EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    const CompanyData data = ServerData();
    // ASSERT, because the lines below index the transactions.
    ASSERT_EQ(data.transactions.size(), 3u);
    EXPECT_EQ(data.transactions[0].duration, "PT1H30M0S");
    EXPECT_EQ(data.transactions[1].duration, "PT24H0M0S");
    EXPECT_EQ(data.transactions[0].notes, "a & b <c>");
    EXPECT_EQ(data.transactions[0].entityListID, employeeID);
    const std::vector<CTimeRec*> records = {a, b, c};
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(StateOf(records[i]), "Exported");
        // The record takes over the transaction's ID, and the transactions are in the order in
        // which the records were added.
        EXPECT_EQ(records[i]->GetID().str(), data.transactions[i].txnID);
        EXPECT_EQ(Cell(view, RowOf(records[i]), "EXPORTED"), "Exported") << "the row shows it";
    }
    EXPECT_FALSE(settings->IsExportPending(doc));
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(QBExportProgramTest, ARecordThatFailsItsCheckIsSelectedWithItsMessage)
{
    StartServer();
    UpdateAllLists();
    // spoil breaks one thing in a record that is otherwise valid; message is the string resource
    // that the progress dialog must then show.
    struct Case {
        const char* what;
        std::function<void(CTimeRec*)> spoil;
        UINT message;
    } cases[] = {
        {"billable without a customer", [](CTimeRec* r) { r->m_jobIndex[JOB_CUSTOMER] = 0; }, 191},
        {"over 24 hours", [](CTimeRec* r) { r->m_elapsed = CTimeSpan(24 * 3600 + 60); }, 311},
        {"a wage item with a vendor",
         [&](CTimeRec* r) {
             r->m_jobIndex[JOB_EMPLOYEE] = Slot(JOB_EMPLOYEE, "Sub Contractor");
             r->m_jobIndex[JOB_WAGE] = Slot(JOB_WAGE, "Hourly");
         },
         205},
        {"no employee", [](CTimeRec* r) { r->m_jobIndex[JOB_EMPLOYEE] = 0; }, 185},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTimeRec* good = AddRecord(3600);
        CTimeRec* bad = AddRecord(3600);
        c.spoil(bad);
        // Records of earlier cases stay in the document as "Not Exported", so exporting all would
        // check them again. Marking limits the export to this pair, and the marks are cleared at
        // the end of the round.
        good->m_mark = bad->m_mark = 1;

        const QString text = ExportCommand(false);

        EXPECT_NE(text.indexOf((qm::LoadStringResource(281) + bad->GetID()).GetString()), -1) << text.toStdString();
        EXPECT_NE(text.indexOf(qm::LoadStringResource(c.message).GetString()), -1) << text.toStdString();
        EXPECT_EQ(SelectedRows(), std::vector<int>{RowOf(bad)});
        // One bad record holds back the whole export: the good one is not sent either.
        EXPECT_EQ(StateOf(good), "Not Exported");
        EXPECT_EQ(StateOf(bad), "Not Exported");
        EXPECT_TRUE(ServerData().transactions.empty());
        good->m_mark = bad->m_mark = 0;
    }
}

TEST_F(QBExportProgramTest, AServerItemErrorLeavesOnlyThatRecordNotExportedAndSelected)
{
    // The second record sent is refused. Unlike a failed check before sending, this does not stop
    // the others, so a and c give the two transactions.
    StartServer({"--error-item", "2"});
    UpdateAllLists();
    CTimeRec* a = AddRecord(3600);
    CTimeRec* b = AddRecord(3600);
    CTimeRec* c = AddRecord(3600);

    const QString text = ExportCommand();

    EXPECT_NE(text.indexOf(qm::LoadStringResource(285).GetString()), -1) << text.toStdString();
    EXPECT_EQ(StateOf(a), "Exported");
    EXPECT_EQ(StateOf(b), "Not Exported");
    EXPECT_EQ(StateOf(c), "Exported");
    EXPECT_EQ(SelectedRows(), std::vector<int>{RowOf(b)});
    EXPECT_EQ(ServerData().transactions.size(), 2u);
}

TEST_F(QBExportProgramTest, AnExportAbortedWhileItsReplyIsDelayedEndsWithOneTransactionPerRecord)
{
    // The list query takes the first requests; the export's is delayed.
    StartServer({"--delay-reply", "3000@9"});
    // Part of the set-up for the delay as well: its requests are counted before the export's, so a
    // change in how many it makes would move the delay to another request.
    UpdateAllLists();
    CTimeRec* a = AddRecord(3600);
    CTimeRec* b = AddRecord(2 * 3600);
    const CString idA = a->GetID();

    m_answers = {IDYES}; // really abort
    ExportCommand(true, [&](QDialog& d) {
        // Aborting before the records are "In Progress" could leave no pending export, and the
        // rest of the test depends on one.
        EXPECT_TRUE(QTest::qWaitFor([&] { return StateOf(a) == "In Progress"; }, 10000));
        qm::ui::ClickButton(d, progress::kButton);
    });
    // After the abort the program cannot tell whether the server took the records, so they are
    // neither "Exported" nor back at "Not Exported".
    EXPECT_EQ(StateOf(a), "In Progress");
    EXPECT_EQ(StateOf(b), "In Progress");
    EXPECT_TRUE(settings->IsExportPending(doc));

    // Saved, closed and opened again.
    const std::string path = Path("hours.qk");
    doc->SetPathName(path.c_str(), FALSE);
    Main()->RouteCommand(qm::cmd::kFileSave);
    Main()->RouteCommand(qm::cmd::kFileClose);
    Settle();
    ASSERT_NE(m_app->OpenDocumentFile(path.c_str()), nullptr);
    Settle();
    // The old pointers belonged to the closed document. That includes a and b, which is why the
    // final check walks the reopened document's records.
    view = ActiveView();
    ASSERT_NE(view, nullptr);
    doc = view->GetTimeDocument();
    settings = doc->GetQBSettings();
    ASSERT_TRUE(settings->IsExportPending(doc));
    // Let the delayed request finish on the server.
    QTest::qWait(2500);

    // Drops the question asked at the abort, so the count below covers the second export alone.
    m_messages.clear();
    m_answers = {IDYES, IDOK}; // settle the pending export first; it has completed
    // Three dialogs in this order: the progress of the check on the pending export, the export
    // dialog, and the progress of the new export.
    qm::ui::DialogScript script;
    QString checkText, exportText;
    script.Then([&](QDialog& d) { checkText = CloseWhenDone(d); });
    script.Then([&](QDialog& d) {
        qm::ui::ClickButton(d, qm::idc::qbexport::kExportAll);
        qm::ui::ClickButton(d, IDOK);
    });
    script.Then([&](QDialog& d) { exportText = CloseWhenDone(d); });
    Main()->RouteCommand(qm::cmd::kExportToQuickBooks);
    EXPECT_EQ(script.Remaining(), 0);

    EXPECT_TRUE(checkText.isEmpty()) << checkText.toStdString();
    ASSERT_EQ(m_messages.size(), 2u);
    // rfind with position 0 matches only at the start of the message, so 0 means that it begins
    // with this text.
    EXPECT_EQ(m_messages[1].rfind("The previous export to Quickbooks has been completed.", 0), 0u);
    // Nothing was left to send.
    EXPECT_NE(exportText.indexOf(qm::LoadStringResource(293).GetString()), -1) << exportText.toStdString();
    const CompanyData data = ServerData();
    // Two, not four: the records were not sent a second time.
    ASSERT_EQ(data.transactions.size(), 2u);
    int exported = 0;
    for (POSITION pos = doc->GetFirstRecordPosition(); pos;) {
        const auto* r = static_cast<const CTimeRec*>(doc->GetRecords().GetNext(pos));
        EXPECT_EQ(StateOf(r), "Exported");
        EXPECT_TRUE(r->GetID().str() == data.transactions[0].txnID || r->GetID().str() == data.transactions[1].txnID);
        ++exported;
    }
    // Keeps the loop from passing on a document that came back without its records.
    EXPECT_EQ(exported, 2);
    EXPECT_FALSE(settings->IsExportPending(doc));
}

} // namespace
