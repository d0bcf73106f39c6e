// The frames at work: command states with and without a document, keys, closing documents
// without losing changes, auto-save, dropped files and a second start's hand-over.
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <atomic>
#include <thread>

#include "AppFixture.h"
#include "app/AppIcon.h"
#include "platform/base/Clock.h"
#include "app/CChildFrame.h"
#include "app/CFormDlg.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/SingleInstance.h"
#include "records/CLedgerlyDoc.h"
#include "resources/ids/commands.h"

namespace {

using namespace qm::cmd;
using FramesTest = AppFixture;

// Leaves a zero-byte file at the path: WriteOnly truncates what was there, and the QFile
// destructor closes it. ASSERT_TRUE needs a void function and returns from this helper alone, so a
// test calling it carries on after a failure here.
void MakeDocumentFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

qint64 FileSize(const std::string& path) { return QFileInfo(QString::fromStdString(path)).size(); }

// Asks the file system anew on each call, so a test can remove a file and later see whether the
// program has written it again.
bool Exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

// A command state whose m_enabled holds no value counts as enabled. A false result therefore means
// that something set the state to disabled.
bool Enabled(CMainFrame* main, UINT id) { return main->QueryCommandState(id).m_enabled.value_or(true); }

// The states are read through the main frame by command id, so no menu has to be opened for them.
// The id streamed into each expectation tells which command of the list failed.
TEST_F(FramesTest, WithoutADocumentOnlyTheApplicationsCommandsAreEnabled)
{
    Start();
    // Help > Contents opens the manual with or without a document.
    for (UINT id : {kFileNew, kFileOpen, kFilePrintSetup, kAppExit, kAppAbout, kViewToolbar, kViewStatusBar,
                    kHelpContentsNoDocument})
        EXPECT_TRUE(Enabled(Main(), id)) << id;
    // Nobody maps these while no document is open.
    for (UINT id :
         {kExport, kExportToQuickBooks, kStartStopRestart, kEditTimeTableRow, kFileSave, kFileClose, kTimeStart})
        EXPECT_FALSE(Enabled(Main(), id)) << id;

    // The keys: Ctrl+N opens a new document; F4 and Ctrl+E do nothing.
    QTest::keyClick(Main(), Qt::Key_F4);
    QTest::keyClick(Main(), Qt::Key_E, Qt::ControlModifier);
    // Checked before Ctrl+N is sent, so that the single window found afterwards can only have come
    // from that key.
    EXPECT_TRUE(Main()->ChildFrames().empty());
    QTest::keyClick(Main(), Qt::Key_N, Qt::ControlModifier);
    Settle();
    // An ASSERT and not an EXPECT, because the next line indexes the first frame.
    ASSERT_EQ(Main()->ChildFrames().size(), 1u);
    EXPECT_EQ(std::string(Main()->ChildFrames()[0]->GetActiveDocument()->GetTitle().GetString()), "Quilm1");
}

TEST_F(FramesTest, MenuBarFollowsTheActiveDocumentAndMenusShowTheCommandStates)
{
    Start();
    // Collects the visible titles in menu bar order. Hidden menus are skipped, so comparing the
    // lists checks both which menus show and where they stand.
    auto titles = [this] {
        QStringList list;
        for (QAction* a : Main()->menuBar()->actions())
            if (a->isVisible())
                list << a->text();
        return list;
    };
    // With no document, Edit, Window and Documents are missing from the list; the same lambda
    // finds them after OnFileNew().
    EXPECT_EQ(titles(), (QStringList{"&File", "&Time", "&View", "&Help"}));
    m_app->OnFileNew();
    Settle();
    // The document's popup lives in the Documents menu, shown while a document is open.
    EXPECT_EQ(titles(), (QStringList{"&File", "&Edit", "&Time", "&View", "&Window", "&Documents", "&Help"}));

    // A stopped timer: Start enabled, Stop and Pause disabled, the Start/Stop button unchecked.
    QMenu* time = Main()->FindMenuWithCommand(kTimeStart);
    ASSERT_NE(time, nullptr);
    // QMenu emits this signal just before it opens. Emitting it by hand runs the slots connected
    // to it without putting a popup on the screen, and the action states below are read after
    // that.
    emit time->aboutToShow();
    // Finds an item by its command id, so the checks do not depend on its text. It gives nullptr
    // for an id the menu lacks, and the callers use the result directly: pass only ids that belong
    // to the menu.
    auto action = [](QMenu* menu, UINT id) -> QAction* {
        for (QAction* a : menu->actions())
            if (qm::ActionCommand(a) == id)
                return a;
        return nullptr;
    };
    EXPECT_TRUE(action(time, kTimeStart)->isEnabled());
    EXPECT_FALSE(action(time, kTimeStop)->isEnabled());
    EXPECT_FALSE(action(time, kTimePause)->isEnabled());
    EXPECT_FALSE(action(time, kTimeResume)->isEnabled());
    EXPECT_FALSE(action(time, kTimeRestart)->isEnabled()); // no row selected
    // The combined command is enabled because a stopped timer can be started, although Stop alone
    // is disabled. Pause/Resume has nothing to act on in this state.
    EXPECT_TRUE(Enabled(Main(), kStartStopRestart));
    EXPECT_FALSE(Enabled(Main(), kPauseResume));
    EXPECT_FALSE(Enabled(Main(), kExportToQuickBooks)); // integration off
    CCmdUI button = Main()->QueryCommandState(kStartStopRestart);
    EXPECT_EQ(button.m_check, 0);
    // The document's framework commands are there.
    EXPECT_TRUE(Enabled(Main(), kFileSave));
    EXPECT_TRUE(Enabled(Main(), kFileClose));
    // The View menu's Toolbar item shows the remembered visibility.
    EXPECT_EQ(Main()->QueryCommandState(kViewToolbar).m_check, 1);
    // Routing the command toggles the flag: m_check goes from 1 to 0 together with
    // IsToolBarVisibleFlag().
    Main()->RouteCommand(kViewToolbar);
    EXPECT_FALSE(Main()->IsToolBarVisibleFlag());
    EXPECT_EQ(Main()->QueryCommandState(kViewToolbar).m_check, 0);
}

TEST_F(FramesTest, RecentFileListOpensItsEntries)
{
    // The file has to exist before the program is asked to open it. After the close, the recent
    // list is the only way back to it that this test uses.
    MakeDocumentFile(Path("recent.qk"));
    CQuillmarkApp& app = Start();
    ASSERT_NE(app.OpenDocumentFile(Path("recent.qk").c_str()), nullptr);
    Main()->RouteCommand(kFileClose);
    Settle();
    EXPECT_TRUE(Main()->ChildFrames().empty());
    ASSERT_EQ(app.RecentFiles()->Entries().size(), 1u);
    QMenu* file = Main()->FindMenuWithCommand(kFileNew);
    // The entries are looked up after aboutToShow, as they would be when a user opens the File
    // menu.
    emit file->aboutToShow();
    // The loop keeps the last action with this object name. The list was just found to hold one
    // entry, so there is no choice to make between several.
    QAction* entry = nullptr;
    for (QAction* a : file->actions())
        if (a->objectName() == "recentFile")
            entry = a;
    ASSERT_NE(entry, nullptr);
    // The ampersand makes the digit the entry's access key in Qt, so the first entry answers to 1.
    EXPECT_TRUE(entry->text().startsWith("&1 "));
    entry->trigger();
    Settle();
    ASSERT_EQ(Main()->ChildFrames().size(), 1u);
    EXPECT_EQ(std::string(Main()->ChildFrames()[0]->GetActiveDocument()->GetPathName().GetString()), Path("recent.qk"));
}

TEST_F(FramesTest, OpeningAnOpenDocumentAgainBringsItsWindowForward)
{
    MakeDocumentFile(Path("once.qk"));
    CQuillmarkApp& app = Start();
    CDocument* first = app.OpenDocumentFile(Path("once.qk").c_str());
    // A new document comes in between, so the file's window is no longer the latest one when the
    // file is opened again.
    app.OnFileNew();
    Settle();
    // The same pointer must come back. Two windows then remain, the file's and the new document's;
    // a second copy of the file would make three.
    EXPECT_EQ(app.OpenDocumentFile(Path("once.qk").c_str()), first);
    EXPECT_EQ(Main()->ChildFrames().size(), 2u);
}

// The Time Table fills its window's view exactly: neither smaller than the frame nor spilling
// over it, for the first window of a run, for windows opened into a visible main window, and
// after the user resizes one.
TEST_F(FramesTest, TheTimeTableFillsEveryDocumentWindow)
{
    // Compares the form's minimum size with the viewport, the part of the view inside its scroll
    // bars. The label says at which stage a mismatch arose. The ASSERT leaves the lambda only.
    const auto expectFits = [](CChildFrame* frame, const char* when) {
        CFormDlg* view = frame->GetFormView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Form()->minimumSize(), view->viewport()->size()) << when;
    };
    CQuillmarkApp& app = Start();
    ASSERT_TRUE(Main()->isVisible());
    for (int window = 1; window <= 3; ++window) {
        app.OnFileNew();
        Settle();
        ASSERT_EQ(Main()->ChildFrames().size(), static_cast<std::size_t>(window));
        // Checks the windows opened earlier as well as the new one, since opening another window
        // must not upset their fit. Over the three rounds that makes 1 + 2 + 3 = 6 checks.
        for (CMDIChildWnd* child : Main()->ChildFrames())
            expectFits(static_cast<CChildFrame*>(child), "opened");
    }
    auto* frame = static_cast<CChildFrame*>(Main()->ChildFrames().back());
    // The steps cover growth in both directions, in height only, and shrinking. They add up to
    // zero (60 + 0 - 60 and 45 + 80 - 125), so the last one asks for the starting size again.
    const struct {
        int dx, dy;
    } changes[] = {{60, 45}, {0, 80}, {-60, -125}};
    for (const auto& change : changes) {
        frame->resize(frame->size() + QSize(change.dx, change.dy));
        Settle();
        expectFits(frame, "resized");
    }
    // A window opened into a small main window starts smaller than its form and scrolls; made
    // larger, its grid grows to fill it all the same.
    Main()->resize(640, 420);
    Settle();
    app.OnFileNew();
    Settle();
    // Fetched again because back() is now the window just opened, while the old pointer still
    // names the third one.
    frame = static_cast<CChildFrame*>(Main()->ChildFrames().back());
    frame->resize(1000, 560);
    Settle();
    expectFits(frame, "enlarged after opening small");
}

TEST_F(FramesTest, ClosingAModifiedDocumentAsksAndCancelKeepsIt)
{
    CQuillmarkApp& app = Start();
    app.OnFileNew();
    Settle();
    CMDIChildWnd* frame = Main()->ChildFrames().at(0);
    frame->GetActiveDocument()->SetModifiedFlag(TRUE);
    // Answers for the message boxes are set before the action that asks, since close() asks while
    // it runs. The texts shown are gathered in m_messages.
    m_answers = {IDCANCEL};
    frame->close();
    Settle();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], "Save changes to Quilm1?");
    EXPECT_EQ(Main()->ChildFrames().size(), 1u);

    // No: closed without saving.
    m_answers = {IDNO};
    // The same pointer can be used again because Cancel kept the window, as the count of one above
    // confirms.
    frame->close();
    Settle();
    EXPECT_TRUE(Main()->ChildFrames().empty());
}

// The main window's icon (and the tray's) is the active document's timer picture, and the
// program's own once no document window is left.
TEST_F(FramesTest, TheMainIconFollowsTheActiveDocumentsTimerAndIsTheProgramsWithoutOne)
{
    // QIcon has no comparison operator, so the icons are drawn at one fixed size and compared as
    // images, pixel by pixel.
    const auto picture = [](const QIcon& icon) { return icon.pixmap(32, 32).toImage(); };
    CQuillmarkApp& app = Start();
    const QImage programIcon = picture(qm::app::ApplicationIcon());
    app.OnFileNew();
    Settle();
    QTest::keyClick(Main(), Qt::Key_F4); // the timer runs
    Settle();
    const QImage runningIcon = picture(Main()->windowIcon());
    // If the running picture equalled the program's icon, the comparisons below would prove
    // nothing, so the test ends here in that case.
    ASSERT_NE(runningIcon, programIcon);

    app.OnFileNew(); // a stopped document becomes the active one
    Settle();
    // A stopped timer has a picture of its own: it must differ from the running one and from the
    // program's icon.
    EXPECT_NE(picture(Main()->windowIcon()), runningIcon);
    EXPECT_NE(picture(Main()->windowIcon()), programIcon);

    for (CMDIChildWnd* frame : Main()->ChildFrames()) {
        // With the flag cleared there are no changes to ask about, so the windows close without a
        // scripted answer.
        frame->GetActiveDocument()->SetModifiedFlag(FALSE);
        frame->close();
        Settle();
    }
    ASSERT_TRUE(Main()->ChildFrames().empty());
    EXPECT_EQ(picture(Main()->windowIcon()), programIcon) << "a timer picture stayed without a document";
}

TEST_F(FramesTest, WithAutoSaveOnAModifiedDocumentWithAFileIsSavedOnCloseWithoutAsking)
{
    const std::string path = Path("auto.qk");
    MakeDocumentFile(path);
    // The settings go into the profile before Start(), so that the program finds them when it
    // starts.
    qm::WriteProfileString("Quillmark", "AutoSave", "TRUE");
    qm::WriteProfileString("Quillmark", "AutoSaveMinutes", "5");
    CQuillmarkApp& app = Start();
    CDocument* document = app.OpenDocumentFile(path.c_str());
    ASSERT_NE(document, nullptr);
    // Removing the file after it was opened makes its later existence proof of a save. Had it
    // stayed, Exists() would be true with or without one.
    QFile::remove(QString::fromStdString(path));
    document->SetModifiedFlag(TRUE);
    Main()->ChildFrames().at(0)->close();
    Settle();
    // No answer was scripted either: the save on close has to happen without a message box.
    EXPECT_TRUE(m_messages.empty());
    EXPECT_TRUE(Exists(path)); // written again
    EXPECT_TRUE(Main()->ChildFrames().empty());
}

TEST_F(FramesTest, ClosingTheProgramNeverDropsAModifiedDocumentSilently)
{
    CQuillmarkApp& app = Start();
    app.OnFileNew();
    Settle();
    Main()->ChildFrames().at(0)->GetActiveDocument()->SetModifiedFlag(TRUE);
    m_answers = {IDCANCEL};
    // This closes the main window and not the document's own, so the question has to come up on
    // the way to ending the program.
    Main()->close();
    Settle();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_FALSE(Main()->IsDestroyed()); // cancelled: the program goes on
    EXPECT_EQ(Main()->ChildFrames().size(), 1u);
    // The document is still modified when the test body ends. This replaces Cancel as the answer
    // should closing it ask again.
    m_answers = {IDNO};
}

TEST_F(FramesTest, AutoSaveTickWritesEveryDocumentThatHasAFileModifiedOrNot)
{
    const std::string path = Path("tick.qk");
    MakeDocumentFile(path);
    qm::WriteProfileString("Quillmark", "AutoSave", "TRUE");
    qm::WriteProfileString("Quillmark", "AutoSaveMinutes", "1");
    std::int64_t now = 1'100'000'000;
    // The clock reads the local variable by reference, so adding to now moves the program's time
    // without waiting. It has to be taken out again before the variable goes out of scope.
    qm::SetClockForTesting([&now] { return now; });
    CQuillmarkApp& app = Start();
    ASSERT_NE(app.OpenDocumentFile(path.c_str()), nullptr);
    app.OnFileNew(); // never saved: skipped
    Settle();
    // The document was never marked as modified. With its file gone, a tick that writes it anyway
    // shows up as the file coming back.
    QFile::remove(QString::fromStdString(path));

    now += 30; // not due yet
    // Fires the auto-save timer by hand. With an interval of one minute, 30 seconds on the clock
    // are too few and the tick writes nothing; the second 30 make 60, and the next tick saves.
    ASSERT_TRUE(m_timers->Fire(*Main(), 20));
    EXPECT_FALSE(Exists(path));
    EXPECT_TRUE(m_timers->IsRunning(*Main(), 20));
    now += 30;
    ASSERT_TRUE(m_timers->Fire(*Main(), 20));
    EXPECT_TRUE(Exists(path));
    // The tick that saved must leave the timer running for the next interval.
    EXPECT_TRUE(m_timers->IsRunning(*Main(), 20));
    EXPECT_TRUE(m_messages.empty());
    // Puts the normal clock back before now is destroyed, as the lambda would otherwise refer to a
    // variable that no longer exists.
    qm::SetClockForTesting(nullptr);
    (void)FileSize;
}

// A stored file of an older format, copied into the test's folder.
std::string CopyLegacyFile(const std::string& path)
{
    // The macro is a string literal joined to the rest at compile time, and cleanPath then
    // resolves the ".." steps in it.
    const QString source =
        QDir::cleanPath(QStringLiteral(QM_TEST_DATA_DIR "/../../records/data/legacy/quillmark-windows-1.5.0.qk"));
    // QFile::copy does not overwrite, so the target must not exist yet. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(QFile::copy(source, QString::fromStdString(path)));
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are read back from the copy, giving the caller the exact contents to compare with
    // later.
    return file.readAll().toStdString();
}

// Gives an empty string when the file cannot be opened, so a deleted file also fails the
// comparison with the old contents.
std::string FileBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

TEST_F(FramesTest, AutoSaveLeavesAFileOfAnOlderFormatAloneAndClosingAsks)
{
    const std::string path = Path("old.qk");
    const std::string legacy = CopyLegacyFile(path);
    qm::WriteProfileString("Quillmark", "AutoSave", "TRUE");
    qm::WriteProfileString("Quillmark", "AutoSaveMinutes", "1");
    std::int64_t now = 1'100'000'000;
    qm::SetClockForTesting([&now] { return now; });
    CQuillmarkApp& app = Start();
    CDocument* document = app.OpenDocumentFile(path.c_str());
    ASSERT_NE(document, nullptr);
    Settle();
    // Opening the older format must not bring up a message by itself, so the one found at the end
    // belongs to closing.
    ASSERT_TRUE(m_messages.empty());
    document->SetModifiedFlag(TRUE);

    // A full interval passes, so a save is due at this tick. The unchanged bytes then come from
    // the file's format and not from the time.
    now += 60;
    ASSERT_TRUE(m_timers->Fire(*Main(), 20));
    EXPECT_EQ(FileBytes(path), legacy);
    EXPECT_TRUE(m_messages.empty());

    // Closing asks, as for a document without auto-save; No keeps the old file as it was.
    m_answers = {IDNO};
    Main()->ChildFrames().at(0)->close();
    Settle();
    // Comparing the whole vector checks the text and also that there was exactly one question.
    EXPECT_EQ(m_messages, std::vector<std::string>{"Save changes to old.qk?"});
    EXPECT_TRUE(Main()->ChildFrames().empty());
    EXPECT_EQ(FileBytes(path), legacy);
    qm::SetClockForTesting(nullptr);
}

TEST_F(FramesTest, DroppedFilesOpenAsFileOpenDoes)
{
    const std::string path = Path("dropped.qk");
    MakeDocumentFile(path);
    Start();
    // The events only hold a pointer to this object, so it has to outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    // Qt delivers a drop only to a widget that accepted the drag before. sendEvent() bypasses that
    // rule, so the acceptance is checked separately.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Main(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Main(), &drop);
    Settle();
    ASSERT_EQ(Main()->ChildFrames().size(), 1u);
    EXPECT_EQ(std::string(Main()->ChildFrames()[0]->GetActiveDocument()->GetTitle().GetString()), "dropped.qk");
}

TEST_F(FramesTest, ASecondStartHandsItsFileToTheRunningProgram)
{
    const std::string path = Path("handed.qk");
    MakeDocumentFile(path);
    CQuillmarkApp& app = Start();
    // Both sides meet under this name, so it is taken from the running program and not spelled out
    // here.
    qm::SingleInstance second(QString::fromUtf8(app.m_strShellOpenName.GetString()));
    bool handed = false;
    // The hand-over runs on its own thread, because the running program can only answer while this
    // thread processes events. Called from here directly, it would wait for a reply that nobody
    // could give.
    std::thread client([&] { handed = second.HandOver(QString::fromStdString(path)); });
    QElapsedTimer wait;
    wait.start();
    // Serves events until the document's window appears. The limit of 5000 ms keeps a failed
    // hand-over from holding this loop forever.
    while (Main()->ChildFrames().empty() && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The result is a plain bool written by the other thread, so it may be read only after the
    // join.
    client.join();
    EXPECT_TRUE(handed);
    ASSERT_EQ(Main()->ChildFrames().size(), 1u);
    EXPECT_EQ(std::string(Main()->ChildFrames()[0]->GetActiveDocument()->GetPathName().GetString()), path);
}

TEST_F(FramesTest, AStartWhileTheProgramEndsGoesOnAsTheFirstInsteadOfHandingOver)
{
    const std::string path = Path("late.qk");
    MakeDocumentFile(path);
    CQuillmarkApp& app = Start();
    const QString name = QString::fromUtf8(app.m_strShellOpenName.GetString());
    app.EndSessionUnattended();
    // The ending program keeps serving its event loop for a while; a hand-over must not be
    // answered there, or the new start would end and its document never show.
    qm::SingleInstance second(name);
    // Atomic because this thread polls it while the client thread sets it. The plain handed is
    // read only after the join.
    std::atomic<bool> done = false;
    // Starts as true, so that the expected false must come from HandOver() itself.
    bool handed = true;
    std::thread client([&] {
        handed = second.HandOver(QString::fromStdString(path), 1000);
        done = true;
    });
    // Events are processed during the whole attempt, which gives the ending program every chance
    // to answer. Without this the refusal would prove nothing.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    client.join();
    EXPECT_FALSE(handed);
    qm::SingleInstance next(name);
    // The name must be free for a new first instance although Stop() has not been called yet.
    EXPECT_TRUE(next.Listen());
    Settle();
    Stop();
}

TEST_F(FramesTest, PopupCommandBlocksAreHandedOutInTurnAndWrapPastTheSystemRange)
{
    Start();
    UINT base = 0;
    ASSERT_TRUE(Main()->AllocPopupCommandBase(base));
    // Blocks are 16 ids apart and the first starts at 16, so 0 is not handed out as a base.
    EXPECT_EQ(base, 16u);
    ASSERT_TRUE(Main()->AllocPopupCommandBase(base));
    EXPECT_EQ(base, 32u);
    // Two blocks are already taken. 0xEFF0 / 16 is 3839, so 3837 more calls lead from 32 to 32 +
    // 3837 * 16 = 61424, which is 0xEFF0.
    for (int i = 0; i < 0xEFF0 / 16 - 2; ++i)
        Main()->AllocPopupCommandBase(base);
    EXPECT_EQ(base, 0xEFF0u);
    // The next block would start at 0xF000, where the Windows system commands begin, so the count
    // returns to 16.
    ASSERT_TRUE(Main()->AllocPopupCommandBase(base));
    EXPECT_EQ(base, 16u);
}

TEST_F(FramesTest, CompactWindowsWithoutADocumentDoesNothing)
{
    CQuillmarkApp& app = Start();
    Main()->RouteCommand(kCompactRestoreMain);
    EXPECT_FALSE(app.m_compacted);
    app.OnFileNew();
    Settle();
    Main()->RouteCommand(kCompactRestoreMain);
    EXPECT_TRUE(app.m_compacted);
    EXPECT_TRUE(Main()->ChildFrames().at(0)->IsIconic());
    // The second call clears the flag but does not restore the document windows.
    Main()->RouteCommand(kCompactRestoreMain);
    EXPECT_FALSE(app.m_compacted);
    EXPECT_TRUE(Main()->ChildFrames().at(0)->IsIconic()); // the children stay minimised
}

} // namespace
