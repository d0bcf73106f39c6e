// General Preferences (F8): what OK stores and writes to the profile, the auto-save timer it
// starts, restarts or stops, and that Cancel writes nothing.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolBar>

#include "AppFixture.h"
#include "app/AppIcon.h"
#include "app/CChildFrame.h"
#include "platform/base/Profile.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/DialogScript.h"
#include "records/CLedgerlyDoc.h"
#include "resources/ids/PrefAdjust.h"
#include "resources/ids/PrefAutoSave.h"
#include "resources/ids/PrefCompact.h"
#include "resources/ids/PrefStartup.h"
#include "resources/ids/PrefTimer.h"
#include "resources/ids/commands.h"
#include "support/ScopedClock.h"

namespace {

// The profile section that the entries in these tests are written to and read from.
const char* S = "Quillmark";
using GeneralPreferencesTest = AppFixture;
using namespace qm::ui;

// The default "(none)" tells an entry that was never written from an empty one. The text is copied
// into a std::string before the temporary that GetString() points into is gone.
std::string Stored(const char* entry) { return qm::GetProfileString(S, entry, "(none)").GetString(); }

// Fills the profile with values the load rules have to correct or ignore. Judged by the checks
// that follow, the minutes "abc" load as 0, a recent file count of 12 becomes 9, the lower-case
// "true" does not count as set, and the adjust values 2 and 0 end up stored as 1 and 2.
void WriteIssueProfile()
{
    qm::WriteProfileInt(S, "ElapsedAdjust", 2);
    qm::WriteProfileInt(S, "StartAdjust", 0);
    qm::WriteProfileInt(S, "GeneralAdjust", 7);
    qm::WriteProfileString(S, "hideToolbar", "true");
    qm::WriteProfileInt(S, "NumMRUFileList", 12);
    qm::WriteProfileString(S, "AutoSave", "TRUE");
    qm::WriteProfileString(S, "AutoSaveMinutes", "abc");
}

// Creates an empty file or truncates an existing one. A failed ASSERT leaves only this helper, not
// the test that called it.
void MakeDocumentFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST_F(GeneralPreferencesTest, F8TheMenuItemAndTheChildToolBarButtonOpenTheSheet)
{
    Start();
    EXPECT_TRUE(Main()->QueryCommandState(qm::cmd::kGeneralPreferences).m_enabled.value_or(true));
    m_app->OnFileNew();
    Settle();
    auto* child = dynamic_cast<CChildFrame*>(Main()->ChildFrames().front());
    ASSERT_NE(child, nullptr);
    QAction* button = nullptr;
    // The button is found by its command id, so the check does not depend on its text or position.
    for (QAction* a : child->ToolBar()->actions())
        if (qm::ActionCommand(a) == qm::cmd::kGeneralPreferences)
            button = a;
    ASSERT_NE(button, nullptr);
    // Brings the states up to date on request, so that isEnabled() below does not depend on when
    // the program would next do it.
    Main()->UpdateCommandStates();
    EXPECT_TRUE(button->isEnabled());

    DialogScript script;
    // Queues one handler for each opening: the first serves F8, the second the tool bar button.
    for (int i = 0; i < 2; ++i) {
        script.Then([](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Quillmark Preferences");
            auto* tabs = d.findChild<QTabWidget*>();
            ASSERT_NE(tabs, nullptr);
            QStringList captions;
            for (int t = 0; t < tabs->count(); ++t)
                captions << tabs->tabText(t);
            EXPECT_EQ(captions, (QStringList{"Misc", "Compact", "Startup", "Time Adjust", "Timer"}));
            EXPECT_EQ(tabs->currentIndex(), 0);
            EXPECT_EQ(DialogControl(d, 12321), nullptr); // no Apply button
            // The handler must close the sheet, since the call that opened it does not return
            // before that.
            ClickButton(d, IDCANCEL);
        });
    }
    QTest::keyClick(Main(), Qt::Key_F8);
    button->trigger();
    // Nothing remaining means that both ways opened a dialog; nothing unscripted means that no
    // further one came up.
    EXPECT_EQ(script.Remaining(), 0);
    EXPECT_EQ(script.Unscripted(), 0);
}

// Starting from an odd profile, the user edits every page and presses OK; the program then ends
// cleanly and starts again.
TEST_F(GeneralPreferencesTest, OkWritesWhatTheLoadAndWriteRulesGiveAndANewStartKeepsIt)
{
    WriteIssueProfile();
    CQuillmarkApp& app = Start();
    ASSERT_TRUE(app.m_autoSave);
    ASSERT_EQ(app.m_autoSaveMinutes, 0);
    // Auto-save is on, but at program start an interval of 0 leaves the timer off. Switching the
    // flag on in the sheet with 0 does start it, as the table test below expects.
    EXPECT_FALSE(m_timers->IsRunning(*Main(), 20));

    DialogScript script;
    script.Then([&](QDialog& d) {
        using namespace qm::idc::prefautosave;
        EXPECT_TRUE(IsChecked(d, kAutoSave));
        EXPECT_EQ(TextOf(d, kAutoSaveMinutes), "0");
        EXPECT_EQ(TextOf(d, kRecentFiles), "9");
        // One above the allowed maximum of 1440, so the refusal is tested right at the limit.
        TypeText(d, kAutoSaveMinutes, "1441");
        ClickButton(d, IDOK); // refused: the sheet stays open on the Misc page
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0], "Please enter an integer between 0 and 1440.");
        EXPECT_EQ(FocusedControlId(d), kAutoSaveMinutes);
        // The same handler goes on after the refused OK, because the sheet is still open and keeps
        // the focus on the faulty field.
        TypeText(d, kAutoSaveMinutes, "15");
        SetCheck(d, kDeleteConfirm, false);

        ChoosePage(d, 1);
        EXPECT_FALSE(IsChecked(d, qm::idc::prefcompact::kHideToolbar)); // "true" is not "TRUE"
        SetCheck(d, qm::idc::prefcompact::kHideStatusBar, true);

        ChoosePage(d, 2);
        // This choice is stored as FileOpenOption 2, which is checked after the stop and again
        // after the new start.
        ClickButton(d, qm::idc::prefstartup::kOpenLast);

        ChoosePage(d, 3);
        // The captions show the corrected values and not the stored ones. Neither list is touched
        // here, yet OK writes 1 for the elapsed entry and 2 for the start entry.
        EXPECT_EQ(TextOf(d, qm::idc::prefadjust::kElapsedAdjust), "Stop Date");
        EXPECT_EQ(TextOf(d, qm::idc::prefadjust::kStartAdjust), "Elapsed Time");
        ChooseItemText(d, qm::idc::prefadjust::kPausedAdjust, "Start Date");

        ChoosePage(d, 4);
        ClickButton(d, qm::idc::preftimer::kPauseOthers);
        ClickButton(d, IDOK);
    });
    // Returns only when the sheet has closed, so the results can be checked right after it without
    // waiting.
    QTest::keyClick(Main(), Qt::Key_F8);
    EXPECT_EQ(script.Remaining(), 0);
    // Still only the message about 1441: the second OK was accepted without another one.
    EXPECT_EQ(m_messages.size(), 1u);

    // In effect at once: the timer runs again with the new interval, the documents see the
    // adjust options and the auto-save flag.
    EXPECT_TRUE(m_timers->IsRunning(*Main(), 20));
    // The timer ticks once a minute (60000 ms) although the interval is 15 minutes. The interval
    // decides at a tick whether a save is due, not how often the timer fires.
    EXPECT_EQ(m_timers->Period(*Main(), 20), 60000u);
    EXPECT_EQ(app.m_autoSaveMinutes, 15);
    EXPECT_EQ(app.m_timerInteractOption, 1);
    EXPECT_FALSE(app.m_deleteConfirm);
    EXPECT_TRUE(app.m_hideStatusBar);
    EXPECT_EQ(CLedgerlyDoc::Application().pausedAdjust, 0);
    EXPECT_EQ(CLedgerlyDoc::Application().elapsedAdjust, 1);
    EXPECT_TRUE(CLedgerlyDoc::Application().autoSaveOn);

    // The entries are read after the program has ended, so they include what it writes on its way
    // out and show what the next start will find.
    Stop();
    EXPECT_EQ(Stored("ElapsedAdjust"), "1");
    EXPECT_EQ(Stored("PausedAdjust"), "0");
    EXPECT_EQ(Stored("StartAdjust"), "2");
    // This entry was not in the profile and was not changed in the sheet, yet it is stored too.
    EXPECT_EQ(Stored("StopAdjust"), "2");
    EXPECT_EQ(Stored("FileOpenOption"), "2");
    // The unrecognised "true" was loaded as off and is replaced here by the spelling the program
    // writes.
    EXPECT_EQ(Stored("hideToolbar"), "FALSE");
    EXPECT_EQ(Stored("hideStatusBar"), "TRUE");
    EXPECT_EQ(Stored("DisplayDeleteTimeRecConfirmDlg"), "FALSE");
    EXPECT_EQ(Stored("AutoSave"), "TRUE"); // the flag did not change: as it was
    EXPECT_EQ(Stored("AutoSaveMinutes"), "15");
    EXPECT_EQ(Stored("TimerInteractOption"), "1");
    EXPECT_EQ(Stored("NumMRUFileList"), "9");
    EXPECT_EQ(Stored("GeneralAdjust"), "7"); // the sheet never writes it
    // An entry that was missing before and is not written by the sheet stays missing.
    EXPECT_EQ(Stored("AutoAdjust"), "(none)");

    // Checks the members of a newly started program, so the values must have come through the
    // profile.
    CQuillmarkApp& again = Start();
    EXPECT_EQ(again.m_elapsedAdjust, 1);
    EXPECT_EQ(again.m_pausedAdjust, 0);
    EXPECT_EQ(again.m_fileOpenOption, 2);
    EXPECT_TRUE(again.m_hideStatusBar);
    EXPECT_FALSE(again.m_deleteConfirm);
    EXPECT_EQ(again.m_autoSaveMinutes, 15);
    EXPECT_EQ(again.m_timerInteractOption, 1);
    EXPECT_EQ(again.m_mruCount, 9);
    // With 15 minutes stored the timer runs from the start, unlike the first start with its
    // interval of 0.
    EXPECT_TRUE(m_timers->IsRunning(*Main(), 20));
}

// Each row gives the stored state, what is entered in the sheet, and the timer, profile and held
// values expected after OK.
TEST_F(GeneralPreferencesTest, AutoSaveFlagAndIntervalChangesStartRestartOrStopTheTimer)
{
    struct Case {
        const char* flag; // stored before the start
        const char* minutes;
        bool check;        // the sheet's auto-save flag
        const char* typed; // the sheet's interval
        bool runs;         // timer 20 afterwards
        const char* flagAfter;
        const char* minutesAfter;
        int held; // the interval the program holds
        // Whether the time of the last save moves to the present. Of these rows only the one that
        // turns auto-save on does so; a new interval alone counts on from the old time.
        bool resetsLastSave;
    };
    const Case cases[] = {
        {"FALSE", "10", true, "0", true, "TRUE", "0", 0, true},        // on, even with 0
        {"TRUE", "15", false, "20", false, "FALSE", "20", 20, false},  // off
        {"TRUE", "15", true, "5", true, "TRUE", "5", 5, false},        // interval only
        {"FALSE", "10", false, "20", false, "FALSE", "10", 10, false}, // off stays off: not stored
        {"TRUE", "15", true, "15", true, "TRUE", "15", 15, false},     // nothing changed
    };
    for (const Case& c : cases) {
        // Adds the row's values to a failure message, as the expectations below are the same lines
        // for each row.
        SCOPED_TRACE(std::string(c.flag) + " " + c.minutes + " -> " + c.typed);
        // Has to come before the two writes below, so that they go into the store from which this
        // row's Start() reads.
        qm::SetProfileStore(nullptr);
        qm::test::ScopedClock clock(1'000'000'000);
        qm::WriteProfileString(S, "AutoSave", c.flag);
        qm::WriteProfileString(S, "AutoSaveMinutes", c.minutes);
        CQuillmarkApp& app = Start();
        // A copy and not a reference, because the member may change when OK is pressed.
        const CTime lastSave = app.m_lastAutoSave;
        // Moves the clock away from the start time. Without these 120 seconds a reset would give
        // the same value as before, and the first row could not be told from the others.
        clock.Advance(120);
        DialogScript script;
        script.Then([&](QDialog& d) {
            SetCheck(d, qm::idc::prefautosave::kAutoSave, c.check);
            TypeText(d, qm::idc::prefautosave::kAutoSaveMinutes, c.typed);
            ClickButton(d, IDOK);
        });
        // Runs the sheet, including the script above, and returns after OK, so timer and profile
        // can be read at once.
        app.OnGeneralPreferences();
        EXPECT_EQ(m_timers->IsRunning(*Main(), 20), c.runs);
        EXPECT_EQ(Stored("AutoSave"), c.flagAfter);
        EXPECT_EQ(Stored("AutoSaveMinutes"), c.minutesAfter);
        EXPECT_EQ(app.m_autoSaveMinutes, c.held);
        EXPECT_EQ(app.m_lastAutoSave != lastSave, c.resetsLastSave);
        // Ends the program inside the loop, so that the next row starts a new one with its own
        // profile.
        Stop();
    }
}

TEST_F(GeneralPreferencesTest, AutoSaveTurnedOnWithIntervalZeroSavesAtTheFirstTickThenStops)
{
    qm::test::ScopedClock clock(1'000'000'000);
    MakeDocumentFile(Path("a.qk"));
    CQuillmarkApp& app = Start();
    CDocument* document = app.OpenDocumentFile(Path("a.qk").c_str());
    ASSERT_NE(document, nullptr);
    document->SetModifiedFlag(TRUE);
    DialogScript script;
    script.Then([](QDialog& d) {
        // Only the flag is changed. The interval field keeps what the sheet shows for a profile
        // without that entry.
        SetCheck(d, qm::idc::prefautosave::kAutoSave, true);
        ClickButton(d, IDOK);
    });
    app.OnGeneralPreferences();
    ASSERT_TRUE(m_timers->IsRunning(*Main(), 20));
    // Moves the time by one tick of the timer before it is fired by hand.
    clock.Advance(60);
    EXPECT_TRUE(m_timers->Fire(*Main(), 20));
    // The cleared flag shows that the tick saved the document. The timer stops after it, so an
    // interval of 0 gives one save and no repetition.
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(m_timers->IsRunning(*Main(), 20));
}

TEST_F(GeneralPreferencesTest, CancelWritesNothingEvenAfterPagesWereChanged)
{
    // One entry exists beforehand and must still read "7" afterwards, not the typed "30". The
    // others are missing and must stay missing, so writing mere defaults would fail as well.
    qm::WriteProfileString(S, "AutoSaveMinutes", "7");
    CQuillmarkApp& app = Start();
    DialogScript script;
    script.Then([](QDialog& d) {
        SetCheck(d, qm::idc::prefautosave::kAutoSave, true);
        TypeText(d, qm::idc::prefautosave::kAutoSaveMinutes, "30");
        ChoosePage(d, 1);
        SetCheck(d, qm::idc::prefcompact::kHideToolbar, true);
        ChoosePage(d, 3);
        // Restoring the defaults changes only what the page shows, and Cancel has to discard that
        // too.
        ClickButton(d, qm::idc::prefadjust::kRestoreDefaults);
        ClickButton(d, IDCANCEL);
    });
    app.OnGeneralPreferences();
    // The running program must be as untouched as the profile: neither the flags nor the timer may
    // follow the abandoned changes.
    EXPECT_FALSE(app.m_autoSave);
    EXPECT_FALSE(app.m_hideToolbar);
    EXPECT_FALSE(m_timers->IsRunning(*Main(), 20));
    for (const char* entry : {"AutoSave", "hideToolbar", "ElapsedAdjust", "FileOpenOption", "NumMRUFileList",
                              "TimerInteractOption", "DisplayDeleteTimeRecConfirmDlg"})
        EXPECT_EQ(Stored(entry), "(none)") << entry;
    EXPECT_EQ(Stored("AutoSaveMinutes"), "7");
}

TEST_F(GeneralPreferencesTest, ReopenOptionBringsBackTheDocumentsInTheirOrder)
{
    // The names are deliberately out of alphabetical order. A program that sorted them would bring
    // back a, b, c and fail the comparison at the end.
    for (const char* name : {"b.qk", "a.qk", "c.qk"})
        MakeDocumentFile(Path(name));
    CQuillmarkApp& app = Start();
    DialogScript script;
    script.Then([](QDialog& d) {
        ChoosePage(d, 2);
        ClickButton(d, qm::idc::prefstartup::kOpenLast);
        ClickButton(d, IDOK);
    });
    app.OnGeneralPreferences();
    for (const char* name : {"b.qk", "a.qk", "c.qk"})
        ASSERT_NE(app.OpenDocumentFile(Path(name).c_str()), nullptr);
    Settle();
    // The documents are still open when the program ends, so these are the ones the next start has
    // to bring back.
    Stop();

    CQuillmarkApp& again = Start();
    std::vector<std::string> titles;
    // Reads the titles straight after Start(), without opening a file here, so the windows can
    // only come from the stored option.
    for (CMDIChildWnd* frame : again.MainFrame()->ChildFrames())
        titles.emplace_back(frame->GetActiveDocument()->GetTitle().GetString());
    EXPECT_EQ(titles, (std::vector<std::string>{"b.qk", "a.qk", "c.qk"}));
}

} // namespace

namespace {

// The timer's state picture is the main window's and the document windows' icon; the sheet shows
// the program's own.
TEST_F(GeneralPreferencesTest, TheSheetShowsTheProgramsIconWhileATimerRuns)
{
    // The application icon is global to the process, so the old one is kept and put back at the
    // end for the tests that follow.
    const QIcon previousIcon = QApplication::windowIcon();
    QApplication::setWindowIcon(qm::app::ApplicationIcon());
    // The cache key identifies an icon's contents: copies of one icon share it, while a separately
    // built picture has another. That suffices here and saves drawing the icons.
    const qint64 programIcon = QApplication::windowIcon().cacheKey();
    Start();
    m_app->OnFileNew();
    Settle();
    QTest::keyClick(Main(), Qt::Key_F4);
    Settle();
    ASSERT_NE(Main()->windowIcon().cacheKey(), programIcon) << "the timer's picture shows on the main window";

    DialogScript script;
    qint64 sheetIcon = 0;
    script.Then([&](QDialog& d) {
        // A window without an icon of its own reports the application's in Qt, so the key matches
        // unless the timer's picture has reached the sheet.
        sheetIcon = d.windowIcon().cacheKey();
        ClickButton(d, IDCANCEL);
    });
    QTest::keyClick(Main(), Qt::Key_F8);
    EXPECT_EQ(script.Remaining(), 0);
    EXPECT_EQ(sheetIcon, programIcon);
    // The sheet must not have reset the main window either, whose timer is still running.
    EXPECT_NE(Main()->windowIcon().cacheKey(), programIcon);
    QApplication::setWindowIcon(previousIcon);
}

} // namespace
