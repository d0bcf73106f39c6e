// Document windows keep their own size and place through compact and restore, maximise and
// close, and a stored placement that no longer fits the document area.
#include <QMdiArea>
#include <QProgressBar>
#include <QStatusBar>

#include "AppFixture.h"
#include "app/CChildFrame.h"
#include "app/CFormDlg.h"
#include "platform/ui/OpenProgressBar.h"
#include "records/CLedgerlyDoc.h"
#include "resources/ids/commands.h"

namespace {

using namespace qm::cmd;
using WindowPlacementTest = AppFixture;

// The cast is unchecked, so it holds only while the main window's child at that index is a
// CChildFrame. Index 0 is the first document window opened, as long as none has been closed.
CChildFrame* Frame(CMainFrame* main, std::size_t index)
{
    return static_cast<CChildFrame*>(main->ChildFrames().at(index));
}

// Takes the rectangle from the window's placement and not from geometry(), so it gives the normal
// size and place even while the window is minimised. Edges become a width and height: left 10 and
// right 710 give a width of 700.
QRect NormalRect(CChildFrame* frame)
{
    WINDOWPLACEMENT placement{};
    EXPECT_TRUE(frame->GetWindowPlacement(placement));
    const RECT& r = placement.rcNormalPosition;
    return QRect(r.left, r.top, RectWidth(r), RectHeight(r));
}

TEST_F(WindowPlacementTest, CompactAndRestoreGiveEachWindowItsOwnSizeBack)
{
    CQuillmarkApp& app = Start();
    app.OnFileNew();
    app.OnFileNew();
    Settle();
    // The two windows differ in both place and size, so a mix-up of one window's rectangle with
    // the other's would show.
    Frame(Main(), 0)->setGeometry(10, 10, 700, 380);
    Frame(Main(), 1)->setGeometry(40, 50, 640, 420);
    Settle();
    // Read back after settling, so the later comparisons are with what the windows really took,
    // not with what was asked for.
    const QRect before[] = {Frame(Main(), 0)->geometry(), Frame(Main(), 1)->geometry()};

    Main()->RouteCommand(kCompactWindows);
    Settle();
    ASSERT_TRUE(Frame(Main(), 0)->IsIconic());
    // Saved while minimised, the window's own rectangle is what its file keeps.
    EXPECT_EQ(NormalRect(Frame(Main(), 0)), before[0]);
    EXPECT_EQ(NormalRect(Frame(Main(), 1)), before[1]);
    Main()->RouteCommand(kRestoreWindows);
    Settle();
    // Each window is put in its normal state before it is measured, since the restore command may
    // leave it in another state. Only the size is compared here, not the position.
    for (std::size_t i = 0; i < 2; ++i) {
        Frame(Main(), i)->showNormal();
        Settle();
        EXPECT_EQ(Frame(Main(), i)->geometry().size(), before[i].size()) << "window " << i;
    }
}

TEST_F(WindowPlacementTest, ClosingAMaximisedWindowLeavesTheNextOneMaximisedAndTitlesNameItOnce)
{
    CQuillmarkApp& app = Start();
    app.OnFileNew();
    app.OnFileNew();
    Settle();
    CChildFrame* second = Frame(Main(), 1);
    second->showMaximized();
    Settle();
    const QString title = Main()->windowTitle();
    // The main title carries the maximised document's name. Counting it, and not just looking for
    // it, catches a title that names the document twice.
    EXPECT_EQ(title.count(QStringLiteral("Quilm2")), 1) << title.toStdString();
    EXPECT_TRUE(title.contains(QStringLiteral("Quillmark"))) << title.toStdString();

    // With no unsaved changes, the close has nothing to ask about and can go through.
    second->GetActiveDocument()->SetModifiedFlag(FALSE);
    second->close();
    Settle();
    ASSERT_EQ(Main()->ChildFrames().size(), 1u);
    CChildFrame* first = Frame(Main(), 0);
    EXPECT_TRUE(first->IsZoomed());
    // Being in the zoomed state is not enough: the window that takes over must also fill the
    // document area exactly.
    EXPECT_EQ(first->geometry().size(), Main()->MdiClient()->viewport()->size());
    const QString after = Main()->windowTitle();
    EXPECT_EQ(after.count(QStringLiteral("Quilm1")), 1) << after.toStdString();

    // Back to normal, the main title is the document's name and the program's, once each.
    first->showNormal();
    Settle();
    EXPECT_EQ(Main()->windowTitle(), QStringLiteral("Quilm1 - Quillmark"));
    // Guards against a window that comes back from the maximised state collapsed to little more
    // than its title bar.
    EXPECT_GT(first->height(), 200);
}

TEST_F(WindowPlacementTest, AStoredPlacementIsFittedIntoTheDocumentArea)
{
    CQuillmarkApp& app = Start();
    Main()->resize(900, 640);
    Settle();
    app.OnFileNew();
    Settle();
    CChildFrame* frame = Frame(Main(), 0);
    // Measured after the main window has its new size and has settled, because the limits checked
    // below come from this area.
    const QSize area = Main()->MdiClient()->viewport()->size();
    // Rectangles are left, top, right, bottom, each far edge written as origin plus size. The
    // second case spans -900 to -400 across, so it lies wholly outside the area.
    const struct {
        RECT stored;
        const char* what;
    } cases[] = {
        {{100, 80, 100 + 3000, 80 + 2000}, "wider and taller than the area"},
        {{-900, -700, -900 + 500, -700 + 300}, "off to the top left"},
        {{5000, 4000, 5000 + 500, 4000 + 300}, "off to the bottom right"},
    };
    for (const auto& c : cases) {
        WINDOWPLACEMENT placement{};
        placement.showCmd = SW_SHOWNORMAL;
        placement.rcNormalPosition = c.stored;
        frame->SetWindowPlacement(placement);
        Settle();
        const QRect r = frame->geometry();
        EXPECT_GE(r.left(), 0) << c.what;
        EXPECT_GE(r.top(), 0) << c.what;
        // QRect::right() is left + width - 1, so a window that fills an area 800 wide has its
        // right edge at 799. The bottom edge works the same way.
        EXPECT_LE(r.right(), area.width() - 1) << c.what;
        EXPECT_LE(r.bottom(), area.height() - 1) << c.what;
    }
    // One that fits stays where it was put.
    WINDOWPLACEMENT placement{};
    placement.showCmd = SW_SHOWNORMAL;
    // A RECT's right and bottom lie one past the last pixel, so 520 - 20 gives the width of 500
    // expected below.
    placement.rcNormalPosition = RECT{20, 30, 20 + 500, 30 + 300};
    frame->SetWindowPlacement(placement);
    Settle();
    EXPECT_EQ(frame->geometry(), QRect(20, 30, 500, 300));
}

// A document opened at start-up, before the main window shows, takes its stored size; one stored
// from a wider window is brought inside the document area once the main window shows.
TEST_F(WindowPlacementTest, DocumentsOpenedAtStartUpKeepTheirSizeAndFitTheArea)
{
    const std::string normal = Path("normal.qk");
    const std::string wide = Path("wide.qk");
    {
        CQuillmarkApp& app = Start();
        app.OnFileNew();
        Settle();
        CChildFrame* frame = Frame(Main(), 0);
        frame->setGeometry(20, 30, 520, 330);
        Settle();
        auto* doc = static_cast<CLedgerlyDoc*>(frame->GetActiveDocument());
        ASSERT_TRUE(doc->OnSaveDocument(normal.c_str()));
        // The same document is saved a second time with only its window changed, so the two files
        // differ in the stored placement.
        frame->setGeometry(10, 10, 3000, 2000);
        Settle();
        ASSERT_TRUE(doc->OnSaveDocument(wide.c_str()));
        doc->SetModifiedFlag(FALSE);
        // The first run must end here, so that each file is then opened by a start-up of its own.
        Stop();
    }
    for (const auto& [path, wideFile] : {std::pair{normal, false}, std::pair{wide, true}}) {
        Start({CString(path.c_str())});
        Settle();
        ASSERT_EQ(Main()->ChildFrames().size(), 1u) << path;
        const QRect r = Frame(Main(), 0)->geometry();
        const QSize area = Main()->MdiClient()->viewport()->size();
        if (wideFile) {
            EXPECT_LE(r.right(), area.width() - 1);
            EXPECT_LE(r.bottom(), area.height() - 1);
            // Fitting must not squeeze the window to a sliver: one stored wider than the area
            // still has to take more than half of it.
            EXPECT_GT(r.width(), area.width() / 2);
        } else {
            EXPECT_EQ(r, QRect(20, 30, 520, 330));
        }
        Frame(Main(), 0)->GetActiveDocument()->SetModifiedFlag(FALSE);
        Stop();
    }
}

// A document that takes long to open at start-up shows the main window before it is open, so the
// opening's progress can show; the windows end as a quick start leaves them, the bar gone.
TEST_F(WindowPlacementTest, ALongOpeningAtStartUpShowsTheMainWindowFirstWhereAQuickStartPutsIt)
{
    const std::string path = Path("long.qk");
    {
        CQuillmarkApp& app = Start();
        app.OnFileNew();
        auto* doc = static_cast<CLedgerlyDoc*>(Frame(Main(), 0)->GetActiveDocument());
        for (int i = 0; i < 20000; ++i) { // enough that the file's reading reports its progress
            POSITION pos;
            doc->AddNewRecord(pos);
        }
        ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
        doc->SetModifiedFlag(FALSE);
        Stop();
    }
    // What the document windows were when the main window first showed.
    struct ShownWith : QObject {
        // One entry for each document window, taken when the main window shows. It stays empty if
        // there was none at that moment.
        std::vector<bool> hidden;
        bool eventFilter(QObject* object, QEvent* event) override
        {
            // Installed on the application, the filter sees the events of all its objects, so the
            // cast picks out the main window. Once there are entries, later shows are ignored.
            if (event->type() == QEvent::Show)
                if (auto* main = qobject_cast<CMainFrame*>(object); main && hidden.empty())
                    for (CMDIChildWnd* child : main->ChildFrames())
                        hidden.push_back(child->isHidden());
            // Returning false lets the event go on to its object, so watching does not change the
            // start-up.
            return false;
        }
    };
    struct Run {
        std::vector<bool> childrenHiddenAtShow;
        QRect main, child;
    };
    // Starts the program on the long file with the given progress delay and collects the windows'
    // state. The filter and the delay must be in place before Start, since the main window shows
    // during it; both are undone afterwards so they do not reach the next run.
    auto run = [&](int delay) {
        qm::ui::OpenProgressBar::SetDelayForTesting(delay);
        ShownWith shown;
        QCoreApplication::instance()->installEventFilter(&shown);
        Start({CString(path.c_str())});
        QCoreApplication::instance()->removeEventFilter(&shown);
        qm::ui::OpenProgressBar::SetDelayForTesting(-1);
        Settle();
        // The child rectangle stays empty unless exactly one document window is open.
        Run result{shown.hidden, Main()->geometry(), {}};
        if (Main()->ChildFrames().size() == 1u)
            result.child = Frame(Main(), 0)->geometry();
        EXPECT_TRUE(Main()->statusBar()->findChildren<QProgressBar*>().empty());
        Stop();
        return result;
    };
    // With 60000 the opening is over before the delay runs out; with 0 the delay is over at once.
    // The file is the same, so differences between the runs come from the delay.
    const Run quick = run(60000);
    const Run slow = run(0);
    EXPECT_EQ(quick.childrenHiddenAtShow, std::vector<bool>{false}) << "shown with its document";
    // One entry that is true means the document window already existed but was still hidden when
    // the main window showed.
    EXPECT_EQ(slow.childrenHiddenAtShow, std::vector<bool>{true}) << "shown while it opened, its window not yet";
    EXPECT_EQ(slow.main, quick.main);
    EXPECT_EQ(slow.child, quick.child);
    // Two runs that both failed to open the document would have equal, empty rectangles, so this
    // keeps the comparison above from passing on nothing.
    EXPECT_FALSE(quick.child.isEmpty());
}

} // namespace
