// The QuickBooks Progress dialog with its worker thread, against the stand-in server running as its
// own program on this computer's socket: steps, error lines and list rows shown, the button's
// abort and close, Esc while the server sits on a reply, a failed thread start, and a modal loop
// ended from outside while the worker still runs.
#include <chrono>
#include <thread>

#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "RecordingProgress.h"
#include "TestFolder.h"
#include "accounting/CQBProgressDlg.h"
#include "accounting/CQuillmarkQB.h"
#include "platform/qbsdk/OleDate.h"
#include "platform/rphost/TransportSettings.h"
#include "platform/ui/DialogScript.h"
#include "records/CLedgerlyDoc.h"
#include "records/CQBSettings.h"
#include "resources/ids/QBProgressDlg.h"
#include "support/MessageBoxRecorder.h"
#include "tests/tools/LedgerHostProcess.h"
#include "tools/ledgerhost/CompanyData.h"

namespace {

namespace ids = qm::idc::qbprogress;
using qm::ledgerhost::CompanyData;
using qm::ledgerhost::ListType;
using Clock = std::chrono::steady_clock;

// Gives each test a saved company file for the server, a document with one record and the settings
// of that document. A test starts the server, optionally replaces the worker's operation with a
// runner of its own, then calls DoModal, while a DialogScript acts as the user from inside the
// modal loop.
class ProgressDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CompanyData data;
        // The id is kept because a time entry names its employee by list id, and the server learns
        // that id from the file saved below.
        employeeID = data.AddEntry(ListType::Employee, "Pat Worker").listID;
        dataFile = home.Root() + "/company.xml";
        std::string error;
        ASSERT_TRUE(data.Save(dataFile, error)) << error;
        POSITION pos;
        record = doc.AddNewRecord(pos);
        settings.EnableIntegration(TRUE, &doc);
    }
    void TearDown() override
    {
        // These hooks are static, so a value left in place would carry over into the dialogs of
        // the next test.
        CQBProgressDlg::SetOperationRunnerForTesting({});
        CQBProgressDlg::SetStopWaitForTesting(0);
        CQBProgressDlg::SetTimerIntervalForTesting(0);
        CQBProgressDlg::SetThreadStartFailureForTesting(false);
        qm::rphost::SetTransportSettings(std::nullopt);
    }

    std::unique_ptr<LedgerHostProcess> StartServer(const std::vector<std::string>& switches = {})
    {
        auto server = std::make_unique<LedgerHostProcess>(
            LedgerHostProcess::ServingArguments(dataFile, home.Root() + "/run", switches));
        // The transport is pointed at the server only after a successful start, so callers assert
        // Started() before opening a dialog. The caller owns the process object and keeps it for
        // as long as the dialog needs a server.
        if (server->Started()) {
            qm::rphost::TransportSettings t;
            t.socketFolder = server->SocketFolder();
            t.connectTimeoutMs = 2000;
            qm::rphost::SetTransportSettings(t);
        }
        return server;
    }

    // An export of the document's record, as far as sending it: the request holds one addition.
    static int SendOneRecord(CQuillmarkQB& session, CTimeRec* rec, const std::string& employee)
    {
        // RunReported hands back a result code for whatever happens inside the lambda, and that
        // code becomes the operation's result in the dialog.
        return session.RunReported([&] {
            session.OpenSession();
            qbsdk::TimeTrackingAdd* add = session.GetRequest()->AppendTimeTrackingAddRq();
            add->TxnDate.SetValue(qbsdk::CivilToOleDate(2026, 3, 5));
            add->Duration.SetValue(1, 0, 0, FALSE);
            add->EntityRef.ListID.SetValue(employee.c_str());
            // Ties the document's record to the request. The tests wait for this record to become
            // "In Progress" as the sign that sending has begun.
            session.AddRequestRecord(rec);
            QBResponsePtr response;
            session.SendExportRequest(response);
        });
    }

    CString StateOf(const CTimeRec* rec) const
    {
        CString name;
        doc.GetJobName(JOB_EXPORTED, rec->m_jobIndex[JOB_EXPORTED], name);
        return name;
    }

    static bool WaitFor(const std::function<bool()>& condition, int ms = 20000)
    {
        // qWaitFor keeps processing events while it waits. A plain sleep would stall the dialog's
        // timer and the calls the worker needs served on this thread, so the condition might never
        // come true.
        return QTest::qWaitFor(condition, ms);
    }
    static QString ButtonText(QDialog& d) { return qm::ui::TextOf(d, ids::kButton); }

    void Prepare(CQBProgressDlg& dlg, int operation)
    {
        dlg.m_nOperation = operation;
        dlg.m_pDoc = &doc;
        dlg.m_pSettings = &settings;
    }

    // Declaration order matters: the data home is set up before the document is built, and
    // settings is a reference into doc, so doc has to come first.
    ScopedDataHome home;
    std::string dataFile;
    std::string employeeID;
    CLedgerlyDoc doc;
    CQBSettings& settings = *doc.GetQBSettings();
    CTimeRec* record = nullptr;
    qm::test::MessageBoxRecorder boxes;
};

TEST_F(ProgressDialogTest, TheCompanyFileQueryShowsEveryStepAndEndsWithClose)
{
    auto server = StartServer();
    ASSERT_TRUE(server->Started());
    CQBProgressDlg dlg;
    Prepare(dlg, QBOP_GET_COMPANY_FILE);
    // A dialog that has not run must be distinguishable from one that succeeded, whose result is
    // 0.
    EXPECT_EQ(dlg.GetResult(), QB_RESULT_NOT_RUN) << "nothing ran yet, so nothing succeeded";
    qm::ui::DialogScript script;
    script.Then([&](QDialog& d) {
        EXPECT_EQ(qm::ui::TextOf(d, ids::kTitle), "Get Company FileName Currently Open in QuickBooks");
        // The button text is the signal that the operation has ended, so the labels are checked
        // only after it reads "Close".
        ASSERT_TRUE(WaitFor([&] { return ButtonText(d) == "Close"; }));
        for (unsigned id : ids::kStepLabels)
            EXPECT_TRUE(qm::ui::IsControlEnabled(d, id)) << id;
        EXPECT_FALSE(qm::ui::IsControlShown(d, ids::kQueryGroup));
        EXPECT_EQ(qm::ui::TextOf(d, ids::kErrorText), "");
        qm::ui::ClickButton(d, ids::kButton);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetResult(), 0);
    EXPECT_EQ(settings.GetCompanyFile(), CString("Sample Company"));
    EXPECT_TRUE(boxes.Shown().empty()) << "closing an ended operation asks nothing";
}

TEST_F(ProgressDialogTest, AFailedQueryShowsItsReportAndErrorLinesComeOnePerLineInOrder)
{
    auto server = StartServer({"--no-company-open"});
    ASSERT_TRUE(server->Started());
    CQBProgressDlg::SetOperationRunnerForTesting([](CQuillmarkQB& session, CQBProgressDlg& dlg) {
        const int result = session.GetCompanyFileName();
        // With number 0 the given text is shown as it is. With number 343 and an empty text, the
        // line shown is the message belonging to that number.
        dlg.SendErrorLine(0, "second line");
        dlg.SendErrorLine(343, "");
        return result;
    });
    CQBProgressDlg dlg;
    Prepare(dlg, QBOP_GET_COMPANY_FILE);
    // A name set beforehand, to prove that a failed query leaves the stored company file alone.
    settings.SetCompanyFile("Old Books");
    qm::ui::DialogScript script;
    script.Then([&](QDialog& d) {
        ASSERT_TRUE(WaitFor([&] { return ButtonText(d) == "Close"; }));
        const QStringList lines = qm::ui::TextOf(d, ids::kErrorText).split('\n');
        // At least four parts: one or more lines of the query's own report, the two lines sent by
        // the runner, and the empty part after the final line end. The runner's lines are
        // therefore counted from the back, whatever the length of the report.
        ASSERT_GE(lines.size(), 4);
        EXPECT_TRUE(lines[0].startsWith("message number 194")) << lines[0].toStdString();
        EXPECT_EQ(lines[lines.size() - 3], "second line");
        EXPECT_EQ(lines[lines.size() - 2], "User requested abort QuickBooks processing.");
        EXPECT_EQ(lines.back(), "");
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, ids::kStepLabels[QBSTEP_DONE])) << "a failure never reaches Done";
        qm::ui::ClickButton(d, ids::kButton);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_NE(dlg.GetResult(), 0);
    EXPECT_EQ(settings.GetCompanyFile(), CString("Old Books"));
}

TEST_F(ProgressDialogTest, AbortWithYesWhileAReplyIsDelayedKeepsTheRecordsInProgressAndTheExportPending)
{
    auto server = StartServer({"--delay-reply", "3000"});
    ASSERT_TRUE(server->Started());
    // Ticks often, so that the timer runs while the stop waits for the worker.
    CQBProgressDlg::SetTimerIntervalForTesting(5);
    CQBProgressDlg::SetOperationRunnerForTesting(
        [this](CQuillmarkQB& session, CQBProgressDlg&) { return SendOneRecord(session, record, employeeID); });
    // The export is marked pending before the dialog opens, as the abort must find it and leave it
    // so.
    settings.SetPendingExport("", {record->GetID()});
    CQBProgressDlg dlg;
    Prepare(dlg, QBOP_EXPORT_TIME_RECORDS);
    // Answers are used in order: the first click on Cancel meets No, the second meets Yes.
    boxes.ScriptAnswers({IDNO, IDYES});
    qm::ui::DialogScript script;
    script.Then([&](QDialog& d) {
        // From here the request is under way and its reply is held back for 3000 ms, which leaves
        // time for both clicks while the worker is still busy.
        ASSERT_TRUE(WaitFor([&] { return StateOf(record) == "In Progress"; }));
        EXPECT_EQ(ButtonText(d), "Cancel");
        qm::ui::ClickButton(d, ids::kButton); // No
        // Answering No changes nothing: the worker runs on and the button still offers Cancel.
        EXPECT_TRUE(dlg.IsWorkerRunning());
        EXPECT_EQ(ButtonText(d), "Cancel");
        qm::ui::ClickButton(d, ids::kButton); // Yes: returns once the worker has ended
        EXPECT_FALSE(dlg.IsWorkerRunning());
        EXPECT_EQ(ButtonText(d), "Close");
        EXPECT_TRUE(qm::ui::IsControlEnabled(d, ids::kButton));
        EXPECT_TRUE(qm::ui::TextOf(d, ids::kErrorText).contains("User requested abort QuickBooks processing."));
        qm::ui::ClickButton(d, ids::kButton);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Texts()[0], CString("Do you really want to abort the QuickBooks operation?  Better to let the "
                                        "operation complete if that is an option."));
    // The result is the number of the abort message, the same 343 that yields the "User requested
    // abort" line.
    EXPECT_EQ(dlg.GetResult(), 343);
    // The state is not rolled back, because the server may have carried out the request although
    // its reply was abandoned.
    EXPECT_EQ(StateOf(record), CString("In Progress"));
    EXPECT_TRUE(settings.IsExportPending(&doc));
    EXPECT_FALSE(settings.GetPendingExportID().IsEmpty());
}

TEST_F(ProgressDialogTest, EscWhileTheServerSitsOnTheReplyClosesOnceTheQuietWaitHasClosedTheTransport)
{
    // The 60 second delay is far longer than the dialog's own wait, so a return within 36 seconds
    // cannot be owed to the reply arriving.
    auto server = StartServer({"--delay-reply", "60000@1"});
    ASSERT_TRUE(server->Started());
    CQBProgressDlg::SetOperationRunnerForTesting(
        [this](CQuillmarkQB& session, CQBProgressDlg&) { return SendOneRecord(session, record, employeeID); });
    settings.SetPendingExport("", {record->GetID()});
    // Declared outside the script because it is set inside the modal loop and read after DoModal
    // returns.
    Clock::time_point pressed;
    {
        CQBProgressDlg dlg;
        Prepare(dlg, QBOP_EXPORT_TIME_RECORDS);
        qm::ui::DialogScript script;
        script.Then([&](QDialog& d) {
            ASSERT_TRUE(WaitFor([&] { return StateOf(record) == "In Progress"; }));
            QTest::qWait(300); // well inside the server's delay
            pressed = Clock::now();
            qm::ui::PressKey(d, Qt::Key_Escape);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        // Measured from the key press to the return of DoModal and cut to whole seconds, so 29.9
        // counts as 29 and the upper bound admits anything below 37.
        const auto waited = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - pressed).count();
        EXPECT_GE(waited, 29) << "the worker was given the quiet wait";
        EXPECT_LE(waited, 36) << "closing the transport ended the worker's wait for the reply";
        EXPECT_TRUE(boxes.Shown().empty()) << "Esc aborts without asking";
        EXPECT_FALSE(dlg.IsWorkerRunning());
        EXPECT_NE(dlg.GetResult(), 0);
    }
    // Nobody knows whether the server took the request: it stays pending for a later check.
    EXPECT_EQ(StateOf(record), CString("In Progress"));
    EXPECT_TRUE(settings.IsExportPending(&doc));

    // The program goes on: the next operation runs normally.
    CQBProgressDlg next;
    Prepare(next, QBOP_GET_COMPANY_FILE);
    qm::ui::DialogScript script;
    script.Then([&](QDialog& d) {
        // Waits for the worker as well as for the button, so the click meets an operation that has
        // wholly ended.
        ASSERT_TRUE(WaitFor([&] { return ButtonText(d) == "Close" && !next.IsWorkerRunning(); }));
        qm::ui::ClickButton(d, ids::kButton);
    });
    EXPECT_EQ(next.DoModal(), IDOK);
    EXPECT_EQ(next.GetResult(), 0);
}

TEST_F(ProgressDialogTest, AListQueryShowsOnlyTheRowsOfItsListsAndCountsEveryList)
{
    auto server = StartServer();
    ASSERT_TRUE(server->Started());
    CQBProgressDlg::SetOperationRunnerForTesting([](CQuillmarkQB&, CQBProgressDlg& dlg) {
        dlg.ShowQueryRow(1);
        dlg.ShowQueryRow(64);
        // 3 is 1 + 2, two list bits at once, so it matches no single row and must show none.
        dlg.ShowQueryRow(3); // no list
        dlg.SendListCount(1, 5);
        // Counts add up: 5 and then 2 for list 1 give the "7" expected below.
        dlg.SendListCount(1, 2);
        dlg.SendListCount(2, 9); // counted, though not shown
        dlg.SendListCount(64, 3);
        // The seven rows belong to the bits 1 to 64, so 128 lies just past the last one.
        dlg.SendListCount(128, 4); // no list: changes nothing
        dlg.SetStep(QBSTEP_DONE);
        return 0;
    });
    CQBProgressDlg dlg;
    Prepare(dlg, QBOP_QUERY_LISTS);
    // 65 is 1 + 64, the first and the last list bit, which are rows 0 and 6.
    dlg.m_nListBits = 65;
    qm::ui::DialogScript script;
    script.Then([&](QDialog& d) {
        ASSERT_TRUE(WaitFor([&] { return ButtonText(d) == "Close"; }));
        EXPECT_EQ(qm::ui::TextOf(d, ids::kTitle), "Query QuickBooks Lists");
        EXPECT_TRUE(qm::ui::IsControlShown(d, ids::kQueryGroup));
        for (int i = 0; i < 7; ++i) {
            const bool shown = i == 0 || i == 6;
            EXPECT_EQ(qm::ui::IsControlShown(d, ids::kListLabels[i]), shown) << i;
            EXPECT_EQ(qm::ui::IsControlShown(d, ids::kListCounters[i]), shown) << i;
        }
        EXPECT_EQ(qm::ui::TextOf(d, ids::kListCounters[0]), "7");
        // The counter of a hidden row is still kept up to date, so counting does not depend on
        // what is shown.
        EXPECT_EQ(qm::ui::TextOf(d, ids::kListCounters[1]), "9");
        EXPECT_EQ(qm::ui::TextOf(d, ids::kListCounters[6]), "3");
        EXPECT_EQ(qm::ui::TextOf(d, ids::kListCounters[2]), "0");
        qm::ui::ClickButton(d, ids::kButton);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetResult(), 0);
}

TEST_F(ProgressDialogTest, AThreadThatCannotStartIsReportedAndTheResultStaysNotRun)
{
    CQBProgressDlg::SetThreadStartFailureForTesting(true);
    CQBProgressDlg::SetTimerIntervalForTesting(10);
    CQBProgressDlg dlg;
    Prepare(dlg, QBOP_GET_COMPANY_FILE);
    qm::ui::DialogScript script;
    script.Then([&](QDialog& d) {
        // No worker will ever report an end here. The timer has to notice that none is running and
        // turn the button to "Close", otherwise the dialog could not be left this way.
        ASSERT_TRUE(WaitFor([&] { return ButtonText(d) == "Close"; })) << "the first tick finds no worker";
        qm::ui::ClickButton(d, ids::kButton);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // rfind with position 0 tests for a prefix only, since the error number that follows depends
    // on the system.
    EXPECT_TRUE(boxes.Texts()[0].str().rfind(
                    "Error.  Failed to create thread to handle the QuickBooks Request - ERROR = ", 0) == 0)
        << boxes.Texts()[0].GetString();
    EXPECT_EQ(dlg.GetResult(), QB_RESULT_NOT_RUN);
}

TEST_F(ProgressDialogTest, AModalLoopEndedFromOutsideStillWaitsForTheWorkerAndServesItsCalls)
{
    auto server = StartServer();
    ASSERT_TRUE(server->Started());
    // Atomic because the worker and the UI thread both touch these flags while the other is
    // running.
    std::atomic<bool> changedOnUiThread{false};
    std::atomic<bool> running{false};
    const std::thread::id uiThread = std::this_thread::get_id();
    CQBProgressDlg::SetOperationRunnerForTesting([&](CQuillmarkQB&, CQBProgressDlg& dlg) {
        running = true;
        // The test never asks for an abort itself. Ending the modal loop has to lead the dialog to
        // request it, or the worker would loop here for good.
        while (!dlg.IsAbortRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Still working after the loop has gone: the document change must run, and where it lives.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The worker waits for this call to run on the UI thread, which is itself waiting for the
        // worker. If that wait did not serve such calls, each would wait for the other.
        dlg.RunOnDocumentThread([&] {
            changedOnUiThread = std::this_thread::get_id() == uiThread;
            doc.SetModifiedFlag(TRUE);
        });
        return 343;
    });
    auto dlg = std::make_unique<CQBProgressDlg>();
    Prepare(*dlg, QBOP_QUERY_LISTS);
    qm::ui::DialogScript script;
    script.Then([&](QDialog& d) {
        // The loop is ended only once the worker is surely inside the runner, so there is
        // something left to wait for.
        ASSERT_TRUE(WaitFor([&] { return running.load(); }));
        d.done(IDCANCEL); // as when the program quits under the dialog
    });
    dlg->DoModal();
    EXPECT_FALSE(dlg->IsWorkerRunning());
    EXPECT_TRUE(changedOnUiThread);
    EXPECT_EQ(dlg->GetResult(), 343);
    // The change belongs to the document and not to the dialog, so it must still be there once the
    // dialog is gone.
    dlg.reset();
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
