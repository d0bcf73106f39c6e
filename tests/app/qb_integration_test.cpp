// The integration's commands in the program: QuickBooks Preferences switching the integration on
// and off, Auto Fill of the company file through the progress dialog against the stand-in
// server, and a pending export settled before a new one.
#include <atomic>
#include <chrono>
#include <thread>

#include <QTest>
#include <QTimer>

#include "TimeTableFixture.h"
#include "accounting/CQBProgressDlg.h"
#include "accounting/QBOperationsInstall.h"
#include "platform/rphost/TransportSettings.h"
#include "platform/ui/ComputerPicker.h"
#include "platform/ui/DialogScript.h"
#include "records/CQBSettings.h"
#include "records/QBOperations.h"
#include "resources/ids/QBExportDlg.h"
#include "resources/ids/QBPrefsDlg.h"
#include "resources/ids/QBProgressDlg.h"
#include "resources/ids/commands.h"
#include "tests/tools/LedgerHostProcess.h"
#include "tools/ledgerhost/CompanyData.h"

namespace {

namespace prefs = qm::idc::qbprefs;
namespace progress = qm::idc::qbprogress;

// Expected to be read-only while the integration is on and editable again once it is off. NOTES is
// checked apart from these, as a column that stays editable.
const char* const kAccountingColumns[] = {"EXPORTED", "BILLABLE", "CLASS", "CUSTOMER", "EMPLOYEE", "ITEM", "WAGE"};

// Tests queue DialogScript steps and then route a command, which opens the dialogs those steps
// serve. The operation behind the progress dialog either runs for real against the process from
// StartServer, or is replaced through SetOperationRunnerForTesting by a function whose return
// value is taken as its result. SetUp leaves the integration off, because some tests check that
// state; the others enable it themselves. The runner, the transport settings and the installed
// operations outlive the fixture object, so TearDown resets them.
class QBIntegrationTest : public TimeTableFixture {
protected:
    void SetUp() override
    {
        TimeTableFixture::SetUp();
        // Kept before the installation below overwrites it.
        m_previousOperations = qm::GetQBOperations();
        qm::accounting::InstallQBOperations();
        view = NewDocument();
        ASSERT_NE(view, nullptr);
        doc = view->GetTimeDocument();
        settings = doc->GetQBSettings();
    }
    void TearDown() override
    {
        // The runners capture locals of the test by reference, and those are gone by now, so the
        // runner must not stay installed.
        CQBProgressDlg::SetOperationRunnerForTesting({});
        qm::rphost::SetTransportSettings(std::nullopt);
        qm::SetQBOperations(m_previousOperations);
        TimeTableFixture::TearDown();
    }

    // The caller owns the process and has to keep the pointer until its queries are done. This
    // function returns a value and so cannot ASSERT; the transport is left alone if the start
    // failed, and the caller checks Started itself.
    std::unique_ptr<LedgerHostProcess> StartServer()
    {
        qm::ledgerhost::CompanyData data;
        // The name that Auto Fill is expected to bring back.
        data.companyName = "Kelworth Consulting.qbw";
        const std::string file = Path("company.xml");
        std::string error;
        EXPECT_TRUE(data.Save(file, error)) << error;
        auto server = std::make_unique<LedgerHostProcess>(LedgerHostProcess::ServingArguments(file, Path("run"), {}));
        if (server->Started()) {
            qm::rphost::TransportSettings t;
            t.socketFolder = server->SocketFolder();
            t.connectTimeoutMs = 2000;
            qm::rphost::SetTransportSettings(t);
        }
        return server;
    }

    // Opens QuickBooks Preferences with the command's key and runs step in it.
    void WithPreferences(const std::function<void(QDialog&)>& step)
    {
        // The step has to close the dialog itself with OK or Cancel, or the command would not
        // return.
        qm::ui::DialogScript script;
        script.Then(step);
        Main()->RouteCommand(qm::cmd::kQuickBooksPreferences);
        EXPECT_EQ(script.Remaining(), 0);
        // Fails if a dialog without a step appeared, which also proves that a step ending in a
        // message box started no progress dialog.
        EXPECT_EQ(script.Unscripted(), 0);
    }

    int CountNamed(int list, const char* name) const
    {
        // Counts instead of looking up, because a lookup by name would be satisfied with one entry
        // and miss a duplicate.
        int count = 0;
        CString text;
        for (int i = 0; i < doc->m_jobLists[list].GetSize(); ++i)
            if (doc->GetJobName(list, i, text) && text == name)
                ++count;
        return count;
    }
    bool Editable(const char* column) const { return Core(view).Column(ColumnOf(view, column)).IsEditable(); }
    // A command whose state says nothing about being enabled counts as disabled.
    bool CommandEnabled(UINT id) const { return Main()->QueryCommandState(id).m_enabled.value_or(false); }
    CString StateOf(const CTimeRec* record) const
    {
        CString name;
        doc->GetJobName(JOB_EXPORTED, record->m_jobIndex[JOB_EXPORTED], name);
        return name;
    }

    CFormDlg* view = nullptr;
    CLedgerlyDoc* doc = nullptr;
    CQBSettings* settings = nullptr;

private:
    IQBOperations* m_previousOperations = nullptr;
};

TEST_F(QBIntegrationTest, EnablingTwiceAddsEachStatusOnceAndLocksTheAccountingColumns)
{
    EXPECT_FALSE(CommandEnabled(qm::cmd::kExportToQuickBooks));
    EXPECT_FALSE(CommandEnabled(qm::cmd::kUpdateQBColumns));
    // The second round confirms the dialog with the integration already on. If enabling added its
    // status entries again, the counts below would be 2.
    for (int round = 0; round < 2; ++round) {
        WithPreferences([](QDialog& d) {
            qm::ui::SetCheck(d, prefs::kEnable, true);
            qm::ui::ClickButton(d, IDOK);
        });
    }
    EXPECT_TRUE(settings->IsIntegrationEnabled());
    for (const char* name : {"Exported", "Not Exported", "In Progress"})
        EXPECT_EQ(CountNamed(JOB_EXPORTED, name), 1) << name;
    for (const char* name : {"Billable", "Non Billable"})
        EXPECT_EQ(CountNamed(JOB_BILLABLE, name), 1) << name;
    for (const char* column : kAccountingColumns)
        EXPECT_FALSE(Editable(column)) << column;
    EXPECT_TRUE(Editable("NOTES"));
    EXPECT_TRUE(CommandEnabled(qm::cmd::kExportToQuickBooks));
    EXPECT_TRUE(CommandEnabled(qm::cmd::kUpdateQBColumns));
    // New records start "Not Exported".
    CString name;
    // New records take their status from this default index, so it has to point at the entry that
    // enabling added.
    doc->GetJobName(JOB_EXPORTED, doc->m_defaultIndex[JOB_EXPORTED], name);
    EXPECT_EQ(name, CString("Not Exported"));

    // Off again: the columns are the user's, the status entries stay.
    doc->SetModifiedFlag(FALSE);
    WithPreferences([](QDialog& d) {
        // The dialog opens with the stored setting, not with the box's initial state.
        EXPECT_TRUE(qm::ui::IsChecked(d, prefs::kEnable));
        qm::ui::SetCheck(d, prefs::kEnable, false);
        qm::ui::ClickButton(d, IDOK);
    });
    for (const char* column : kAccountingColumns)
        EXPECT_TRUE(Editable(column)) << column;
    // Records may still refer to the entry by its index, and switching off leaves it in the list.
    EXPECT_EQ(CountNamed(JOB_EXPORTED, "Not Exported"), 1);
    // The flag was cleared just before, so switching off must have set it.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(CommandEnabled(qm::cmd::kExportToQuickBooks));
}

TEST_F(QBIntegrationTest, AutoFillFillsTheCompanyFileFromTheOneQuickBooksHasOpen)
{
    auto server = StartServer();
    ASSERT_TRUE(server->Started());
    settings->EnableIntegration(TRUE, doc);
    // Enabling changes the document too. Clearing the flag here leaves the query as the cause of
    // the change checked at the end.
    doc->SetModifiedFlag(FALSE);
    qm::ui::DialogScript script;
    QString shownInPreferences;
    script.Then([&](QDialog& d) {
        // The progress dialog opens from within this click and is served by the second step. The
        // click returns once that dialog has closed, so the next line reads the finished result.
        qm::ui::ClickButton(d, prefs::kAutoFill);
        shownInPreferences = qm::ui::TextOf(d, prefs::kCompanyFile);
        qm::ui::ClickButton(d, IDCANCEL);
    });
    script.Then([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "QuickBooks Progress");
        EXPECT_TRUE(QTest::qWaitFor([&] { return qm::ui::TextOf(d, progress::kButton) == "Close"; }, 20000));
        QTest::qWait(50);
        qm::ui::ClickButton(d, progress::kButton);
    });
    Main()->RouteCommand(qm::cmd::kQuickBooksPreferences);
    EXPECT_EQ(script.Remaining(), 0);
    // Both dialogs were closed by their own steps, the inner one before the outer one.
    EXPECT_EQ(script.LeftOpen(), 0);
    EXPECT_EQ(shownInPreferences, "Kelworth Consulting.qbw");
    // Stored by the query itself, so Cancel keeps it; the document has changed.
    EXPECT_EQ(settings->GetCompanyFile(), CString("Kelworth Consulting.qbw"));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(QBIntegrationTest, AutoFillAfterAChangeInTheDialogAsksToSaveFirstAndQueriesNothing)
{
    settings->EnableIntegration(TRUE, doc);
    settings->SetCompanyFile("Old.qbw");
    WithPreferences([](QDialog& d) {
        // Makes the dialog differ from the stored settings. Auto Fill then shows a message and
        // leaves the company file as it was; no server is started in this test.
        qm::ui::TypeText(d, prefs::kComputerName, "ACCOUNTS");
        qm::ui::ClickButton(d, prefs::kAutoFill);
        EXPECT_EQ(qm::ui::TextOf(d, prefs::kCompanyFile), "Old.qbw");
        qm::ui::ClickButton(d, IDCANCEL);
    });
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].rfind("The QuickBooks Preferences have been changed in this dialog box.", 0), 0u);
}

TEST_F(QBIntegrationTest, AFailedAutoFillNeverShowsTheOldNameAsFound)
{
    // Nothing answers on this computer: the query fails.
    qm::rphost::TransportSettings t;
    t.socketFolder = Path("nobody");
    // Short, so that the expected failure does not hold up the test.
    t.connectTimeoutMs = 500;
    qm::rphost::SetTransportSettings(t);
    settings->EnableIntegration(TRUE, doc);
    settings->SetCompanyFile("Old.qbw");
    qm::ui::DialogScript script;
    // A value the dialog would not show, so the empty string checked below must have been read
    // from it.
    QString shown = "unset";
    script.Then([&](QDialog& d) {
        qm::ui::ClickButton(d, prefs::kAutoFill);
        shown = qm::ui::TextOf(d, prefs::kCompanyFile);
        qm::ui::ClickButton(d, IDCANCEL);
    });
    script.Then([&](QDialog& d) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return qm::ui::TextOf(d, progress::kButton) == "Close"; }, 20000));
        // The failure is reported in the progress dialog itself, before the preferences show their
        // result.
        EXPECT_FALSE(qm::ui::TextOf(d, progress::kErrorText).isEmpty());
        qm::ui::ClickButton(d, progress::kButton);
    });
    Main()->RouteCommand(qm::cmd::kQuickBooksPreferences);
    // The field is emptied, while the stored name stays: Cancel saves nothing, and the failed
    // query did not overwrite it.
    EXPECT_EQ(shown, "");
    EXPECT_EQ(settings->GetCompanyFile(), CString("Old.qbw"));
}

TEST_F(QBIntegrationTest, APendingExportIsSettledBeforeANewExport)
{
    settings->EnableIntegration(TRUE, doc);
    POSITION pos;
    CTimeRec* sent = doc->AddNewRecord(pos);
    // Shown in row 0, which the checks in the loop read.
    static_cast<ILedgerlyView*>(view)->UpdateTableRow(sent, FALSE, pos, 0, FALSE);
    // checkResult is what the replaced check returns, answers are given to the message boxes in
    // turn, and asked holds how each message must begin, in order.
    struct Case {
        int checkResult;
        std::vector<int> answers;
        std::vector<std::string> asked;
    } cases[] = {
        // QuickBooks holds no reply: the export never arrived, its records can go again.
        {228, {IDYES}, {"There is a pending export", "The previous export to Quickbooks has been completed."}},
        // Still open: the user may give it up, and sets the records back himself.
        {343,
         {IDYES, IDYES},
         {"There is a pending export", "The previous export time records to Quickbooks may or may not"}},
    };
    for (const Case& c : cases) {
        // Two IDs are pending, but only the first belongs to a record in the document. The second
        // makes sure that a missing record leaves an empty slot and does not shift the others.
        settings->SetPendingExport("msg-1", {sent->GetID(), "gone-since"});
        // Set again in each round, because settling the export puts the record back to "Not
        // Exported".
        sent->SetExportedIndex(doc->FindJobByName("In Progress", JOB_EXPORTED));
        doc->RefreshRecordRow(sent);
        ASSERT_EQ(Cell(view, 0, "EXPORTED"), "In Progress");
        m_messages.clear();
        m_answers.assign(c.answers.begin(), c.answers.end());
        std::vector<CTimeRec*> checked;
        // Takes the place of the real check, so no server is needed. It also verifies what the
        // dialog was given: the kind of operation, the pending message's ID and the records.
        CQBProgressDlg::SetOperationRunnerForTesting([&](CQuillmarkQB&, CQBProgressDlg& dlg) {
            EXPECT_EQ(dlg.m_nOperation, QBOP_CHECK_EXPORT);
            EXPECT_EQ(dlg.m_strPendingID, CString("msg-1"));
            // Copied out here and compared after the command, when the dialog has closed. A null
            // slot stays null through the cast.
            for (int i = 0; i < dlg.m_pRecords->GetSize(); ++i)
                checked.push_back(static_cast<CTimeRec*>(dlg.m_pRecords->GetAt(i)));
            dlg.SetStep(QBSTEP_DONE);
            // The result decides the path: 228 leads straight to the "completed" message, while
            // 343 brings a second question that has to be answered with Yes. Both end with nothing
            // pending.
            return c.checkResult;
        });
        qm::ui::DialogScript script;
        script.Then([&](QDialog& d) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return qm::ui::TextOf(d, progress::kButton) == "Close"; }, 20000));
            QTest::qWait(50);
            qm::ui::ClickButton(d, progress::kButton);
        });
        // Once the old export is settled, the command goes on to the normal export dialog. Cancel
        // stops there, so the record's state comes from the settling alone.
        script.Then([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Export to QuickBooks");
            EXPECT_TRUE(qm::ui::IsChecked(d, qm::idc::qbexport::kExportMarked));
            qm::ui::ClickButton(d, IDCANCEL);
        });
        Main()->RouteCommand(qm::cmd::kExportToQuickBooks);
        EXPECT_EQ(script.Remaining(), 0) << c.checkResult;
        EXPECT_EQ(checked, (std::vector<CTimeRec*>{sent, nullptr}))
            << "one slot per pending ID, empty where the record went";
        // ASSERT, because the loop below indexes both lists by the same number.
        ASSERT_EQ(m_messages.size(), c.asked.size()) << c.checkResult;
        for (size_t i = 0; i < c.asked.size(); ++i)
            EXPECT_EQ(m_messages[i].rfind(c.asked[i], 0), 0u) << m_messages[i];
        EXPECT_FALSE(settings->IsExportPending(doc)) << c.checkResult;
        EXPECT_EQ(StateOf(sent), CString("Not Exported")) << c.checkResult;
        EXPECT_EQ(Cell(view, 0, "EXPORTED"), "Not Exported") << "the row shows it";
    }
}

} // namespace

namespace {

TEST_F(QBIntegrationTest, AnUnattendedEndWaitsForTheRunningOperationBeforeTheDocumentsGo)
{
    settings->EnableIntegration(TRUE, doc);
    // Atomic because the worker sets the flag while the test's own thread polls it.
    std::atomic<bool> running{false};
    std::atomic<bool> changed{false};
    CQBProgressDlg::SetOperationRunnerForTesting([&](CQuillmarkQB&, CQBProgressDlg& dlg) {
        running = true;
        // Holds the operation open until the user's abort arrives, so that the end of the session
        // meets a dialog still waiting for its worker.
        while (!dlg.IsAbortRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Longer than the end gives a dialog that does not close; then it still uses the document.
        std::this_thread::sleep_for(std::chrono::milliseconds(2600));
        // The document is changed on its own thread, not on the worker. That thread therefore has
        // to keep serving such calls while it waits for the worker to finish.
        dlg.RunOnDocumentThread([&] {
            doc->SetModifiedFlag(TRUE);
            changed = true;
        });
        return 343;
    });
    qm::ui::DialogScript script;
    script.Then([&](QDialog& d) {
        // Without this wait the abort could come before the worker had started, and there would be
        // no running operation to wait for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return running.load(); }, 20000));
        // The user aborts; while the dialog waits for the worker, a SIGTERM arrives.
        QTimer::singleShot(100, [this] { m_app->EndSessionUnattended(); });
        m_answers = {IDYES};
        qm::ui::ClickButton(d, progress::kButton);
    });
    // Called directly instead of through a command. It returns after the dialog has ended, and the
    // runner's captured locals have to live until then.
    settings->QueryQBLists(doc, 1);
    // Already true at this point, before the events that finish the shutdown are handled below.
    EXPECT_TRUE(changed) << "the worker ran to its end while the documents were still there";
    Settle();
    QTest::qWait(200);
    Settle();
    EXPECT_TRUE(Main()->IsDestroyed()) << "then the program ended";
}

} // namespace

namespace {

TEST_F(QBIntegrationTest, BrowseWritesTheChosenComputerAndACancelKeepsTheName)
{
    // One answer for each Browse click. The picker removes the one it gives, so another click in
    // the script needs another entry here.
    std::vector<CString> answers = {"ACCOUNTS-PC", ""};
    std::vector<CString> titles;
    // Returns the picker that was installed before. It is put back as soon as the dialog is
    // closed, since this one refers to locals of the test.
    auto previous = qm::ui::SetComputerPicker([&](QWidget*, const CString& title) {
        titles.push_back(title);
        CString answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    WithPreferences([](QDialog& d) {
        qm::ui::TypeText(d, prefs::kComputerName, "OLD");
        qm::ui::ClickButton(d, prefs::kBrowse);
        EXPECT_EQ(qm::ui::TextOf(d, prefs::kComputerName), "ACCOUNTS-PC");
        qm::ui::ClickButton(d, prefs::kBrowse); // cancelled
        // The cancelled Browse keeps the name from the first one; it neither empties the field nor
        // returns to "OLD".
        EXPECT_EQ(qm::ui::TextOf(d, prefs::kComputerName), "ACCOUNTS-PC");
        qm::ui::ClickButton(d, IDOK);
    });
    qm::ui::SetComputerPicker(previous);
    // Two titles show that the picker opened for both clicks, including the cancelled one.
    EXPECT_EQ(titles, (std::vector<CString>{"Select QuickBooks Computer", "Select QuickBooks Computer"}));
    EXPECT_EQ(settings->GetQBComputerName(), CString("ACCOUNTS-PC"));
}

TEST_F(QBIntegrationTest, OperationsReachedAnotherWayCheckTheirPreconditions)
{
    // Calls the operations directly, past the commands that are disabled while the integration is
    // off, so each operation has to make its own check.
    IQBOperations* ops = qm::GetQBOperations();
    ops->ExportToQB(*settings, doc);
    ops->QueryQBLists(*settings, doc, 1);
    EXPECT_EQ(ops->GetOpenCompanyFile(*settings, doc), CString());
    // From here the integration is no longer the obstacle, and the next checks show: first that
    // nothing is pending, then that the document pointer is null.
    settings->EnableIntegration(TRUE, doc);
    ops->CheckPendingExport(*settings, doc);
    ops->ExportToQB(*settings, nullptr);
    const std::string off =
        "The QuickBooks functions cannot be executed without enabling QuickBooks integration in the QuickBooks "
        "preferences first.";
    // One message per call, in the order of the calls. The first three, made with the integration
    // off, give the same text.
    EXPECT_EQ(m_messages, (std::vector<std::string>{
                              off, off, off, "There are no pending exports to Quickbooks to check the status on.",
                              "The Quillmark Doc pointer is null."}));
}

} // namespace
