/*
 * Runs the main window around an area of document windows: it carries out commands, swaps two sets
 * of menus, and keeps tool bars, status panes and titles in step with the active document. Menu
 * commands, accelerator keys and the main tool bar's buttons end in RouteCommand, which builds a
 * fresh route from view to document, frame, main window and application. The same kind of route,
 * asked for states instead of actions, sets menu items just before a menu opens and tool-bar
 * buttons on a timer. LoadFrame has to succeed before that timer runs. Once m_destroyed is set,
 * delayed calls find it and do nothing, because the object outlives its closing.
 */
#include "platform/ui/CMDIFrameWnd.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QActionGroup>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include "platform/base/StringResource.h"
#include "platform/docview/CDocument.h"
#include "platform/ui/CFormView.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/KeyLockState.h"
#include "resources/ids/commands.h"

namespace {

// The framework's commands of a document that its class does not map itself.
class DocumentCommands final : public CCmdTarget {
public:
    // Keeps a plain pointer and does not own the document, so an instance is made for one route
    // and goes with it.
    explicit DocumentCommands(CDocument* document) : m_document(document) {}
    void OnFileClose() { m_document->OnFileClose(); }
    void OnFileSave() { m_document->OnFileSave(); }
    void OnFileSaveAs() { m_document->OnFileSaveAs(); }

protected:
    const qm::CommandTableBase* GetCommandTable() const override
    {
        // Built on the first call and shared by all instances; it holds member function pointers,
        // not a particular document.
        static const auto table = qm::CommandTable<DocumentCommands>()
                                      .On(qm::cmd::kFileClose, &DocumentCommands::OnFileClose)
                                      .On(qm::cmd::kFileSave, &DocumentCommands::OnFileSave)
                                      .On(qm::cmd::kFileSaveAs, &DocumentCommands::OnFileSaveAs);
        return &table;
    }

private:
    CDocument* m_document;
};

// A route that also owns the document's framework commands for as long as it is used.
struct OwnedRoute {
    qm::CommandRoute route;
    // The route holds only a plain pointer to this object. Because it lives on the heap, its
    // address stays the same when the struct is returned or moved; the route must not be copied
    // out and used after the struct is gone.
    std::unique_ptr<DocumentCommands> documentCommands;
};

// Lists the targets from the most specific to the most general. Without a child the view and
// document are null as well, and Append is still called with them.
OwnedRoute MakeRoute(const CMDIFrameWnd& main, CMDIChildWnd* child)
{
    OwnedRoute owned;
    CFormView* view = child ? child->GetActiveView() : nullptr;
    CDocument* document = view ? view->GetDocument() : nullptr;
    owned.route.Append(view);
    owned.route.Append(document);
    if (document) {
        // Comes after the document itself, so a document class that maps close or save on its own
        // is asked before these standard handlers.
        owned.documentCommands = std::make_unique<DocumentCommands>(document);
        owned.route.Append(owned.documentCommands.get());
    }
    owned.route.Append(child);
    // The route takes targets it may change, while callers such as QueryCommandState are const and
    // only ask for states.
    owned.route.Append(const_cast<CMDIFrameWnd*>(&main));
    owned.route.Append(AfxGetApp());
    return owned;
}

} // namespace

CMDIFrameWnd::CMDIFrameWnd() : m_mdiArea(new QMdiArea(this)), m_idleUpdate(new QTimer(this))
{
    m_mdiArea->setObjectName(QStringLiteral("documentArea"));
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setActivationOrder(QMdiArea::CreationOrder);
    setCentralWidget(m_mdiArea);
    // Qt also sends this signal with a null window when the last active one is deactivated, so the
    // slot asks MDIGetActive instead of using its argument.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &CMDIFrameWnd::OnSubWindowActivated);
    // Tool-bar buttons follow the command states while the program is idle.
    m_idleUpdate->setInterval(250);
    // Only connected here; LoadFrame starts the timer as its last step, so no tick comes before
    // the menus and bars are set up.
    connect(m_idleUpdate, &QTimer::timeout, this, &CMDIFrameWnd::UpdateCommandStates);
}

CMDIFrameWnd::~CMDIFrameWnd()
{
    // The document area and the frames go after this object's own part: they must not call back.
    m_destroyed = true;
    // The child widgets are deleted by the base class, after this class's members are gone; an
    // activation signal sent then would run a slot on a half-destroyed object.
    m_mdiArea->disconnect(this);
    // Searches all child objects instead of calling ChildFrames, which would leave out frames that
    // are closing but not yet deleted.
    for (CMDIChildWnd* frame : findChildren<CMDIChildWnd*>())
        frame->m_mainFrame = nullptr;
}

// Builds both menu sets once; ShowMenuBar later only swaps them. FALSE means that OnCreate
// refused, and the idle timer is then not started.
BOOL CMDIFrameWnd::LoadFrame(UINT resourceId)
{
    setWindowTitle(QString::fromUtf8(qm::LoadStringResource(resourceId).GetString()));
    // The null frame is resolved when the command fires, so one sink serves whichever document
    // window is active at that moment.
    const qm::CommandSink sink = [this](unsigned id) { RouteCommand(id, nullptr); };
    m_noDocumentMenus = qm::BuildMenus(qm::res::NoDocumentMenu(), this, sink);
    if (m_documentMenuResource)
        m_documentMenus = qm::BuildMenus(*m_documentMenuResource, this, sink);
    for (QMenu* menu : m_noDocumentMenus)
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { OnMenuAboutToShow(menu); });
    for (QMenu* menu : m_documentMenus)
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { OnMenuAboutToShow(menu); });
    qm::AddAccelerators(this, qm::res::Accelerators(), sink);
    // The bar is still empty, so this call fills it even though the requested set may equal the
    // remembered one. It runs before OnCreate so that menus added there are seen as the program's
    // own and survive later swaps.
    ShowMenuBar(false);
    if (!OnCreate())
        return FALSE;
    m_idleUpdate->start();
    return TRUE;
}

// Uses currentSubWindow, which keeps its answer while another program has the focus;
// activeSubWindow would give null then, and menus and title would fall back. A frame that is
// closing still exists until the event loop deletes it, so it is counted as no window.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    auto* frame = qobject_cast<CMDIChildWnd*>(m_mdiArea->currentSubWindow());
    return frame && !frame->IsBeingDestroyed() ? frame : nullptr;
}

// Creation order keeps the numbers in the window list and the tiling order steady when another
// window is activated.
std::vector<CMDIChildWnd*> CMDIFrameWnd::ChildFrames() const
{
    std::vector<CMDIChildWnd*> frames;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        auto* frame = qobject_cast<CMDIChildWnd*>(window);
        if (frame && !frame->IsBeingDestroyed())
            frames.push_back(frame);
    }
    return frames;
}

void CMDIFrameWnd::AddChildFrame(CMDIChildWnd* frame)
{
    // Read before the new frame joins the area, so that the position is taken from the window that
    // was active until now.
    CMDIChildWnd* previous = MDIGetActive();
    // Set before addSubWindow, because joining the area can already send the frame events whose
    // handlers may ask for the main window.
    frame->m_mainFrame = this;
    m_mdiArea->addSubWindow(frame);
    // New windows cascade from the active one, and start over at the corner when the area has
    // no room left; a document that keeps its own placement moves there afterwards.
    QPoint at(0, 0);
    if (previous && !previous->isMinimized() && !previous->isMaximized())
        at = previous->pos() + QPoint(24, 24);
    const QSize area = m_mdiArea->viewport()->size();
    // Wants at least 240 by 160 pixels left. In an area of 800 by 600, (432, 432) still fits as
    // 432 + 160 = 592, but the next step (456, 456) gives 616 and returns to the corner. Before
    // the main window shows, the area has no final size, so the test is skipped.
    if (isVisible() && (at.x() + 240 > area.width() || at.y() + 160 > area.height()))
        at = QPoint(0, 0);
    frame->move(at);
}

// A bare route cannot own a DocumentCommands object, so one added here would be gone before the
// caller used the route.
qm::CommandRoute CMDIFrameWnd::BuildRoute(CMDIChildWnd* frame) const
{
    // Without the document's framework commands: for looking at the route only.
    CFormView* view = frame ? frame->GetActiveView() : nullptr;
    return qm::CommandRoute{view, view ? view->GetDocument() : nullptr, frame, const_cast<CMDIFrameWnd*>(this),
                            AfxGetApp()};
}

// Returns TRUE only if a target carried the command out; a disabled command gives FALSE without
// being run. A null frame means the active one.
BOOL CMDIFrameWnd::RouteCommand(UINT id, CMDIChildWnd* frame)
{
    if (!frame)
        frame = MDIGetActive();
    // One route serves both the question and the execution, and this local keeps its
    // DocumentCommands object alive until both are done.
    const OwnedRoute owned = MakeRoute(*this, frame);
    // A disabled command is not carried out, even when a key sends it.
    if (!owned.route.IsEnabled(id))
        return FALSE;
    const bool ran = owned.route.Execute(id);
    // The command may have closed the main window. Otherwise the buttons are refreshed once
    // control is back in the event loop, without waiting for the next 250 ms tick.
    if (!m_destroyed)
        QTimer::singleShot(0, this, &CMDIFrameWnd::UpdateCommandStates);
    return ran ? TRUE : FALSE;
}

CCmdUI CMDIFrameWnd::QueryCommandState(UINT id) const
{
    CCmdUI ui(id);
    // The temporary lasts to the end of the statement, so the document's command object still
    // exists while Update runs.
    MakeRoute(*this, MDIGetActive()).route.Update(ui);
    return ui;
}

void CMDIFrameWnd::UpdateCommandStates()
{
    if (m_destroyed)
        return;
    // Each bar is asked through the route of its own frame: a button in an inactive document
    // window shows the state of that window's document, while the main bar follows the active one.
    // Hidden bars cost nothing.
    auto updateBar = [this](QToolBar* bar, CMDIChildWnd* frame) {
        if (!bar || !bar->isVisible())
            return;
        const OwnedRoute owned = MakeRoute(*this, frame);
        for (QAction* action : bar->actions()) {
            if (const unsigned id = qm::ActionCommand(action)) {
                CCmdUI ui(id);
                owned.route.Update(ui);
                qm::ApplyCommandState(action, ui);
            }
        }
    };
    updateBar(m_toolBar, MDIGetActive());
    for (CMDIChildWnd* frame : ChildFrames())
        updateBar(frame->ToolBar(), frame);
    if (statusBar()->isVisible())
        UpdateKeyIndicators();
}

void CMDIFrameWnd::OnMenuAboutToShow(QMenu* menu)
{
    // The lists are filled before the states are asked, so the loop below runs over the entries
    // that will be shown.
    FillRecentFiles(menu);
    FillWindowList(menu);
    const OwnedRoute owned = MakeRoute(*this, MDIGetActive());
    for (QAction* action : menu->actions()) {
        const unsigned id = qm::ActionCommand(action);
        // Id 0 marks actions without a command, such as separators and window entries. The recent
        // files are left as FillRecentFiles set them; asking the route here could enable the
        // placeholder again.
        if (id == 0 || (id >= qm::cmd::kFileMruFirst && id <= qm::cmd::kFileMruLast))
            continue;
        CCmdUI ui(id);
        owned.route.Update(ui);
        qm::ApplyCommandState(action, ui);
    }
}

void CMDIFrameWnd::FillWindowList(QMenu* menu)
{
    // The menu that arranges the windows (found by its Cascade command) lists them after a
    // separator, the active one checked; choosing one brings it forward.
    bool arranges = false;
    // actions() returns a copy of the list, so deleting the entries of the previous opening does
    // not disturb the loop.
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("windowList"))
            delete action;
        else if (qm::ActionCommand(action) == qm::cmd::kWindowCascade)
            arranges = true;
    }
    if (!arranges)
        return;
    const std::vector<CMDIChildWnd*> frames = ChildFrames();
    if (frames.empty())
        return;
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QStringLiteral("windowList"));
    // One of them is the active one: the entries show as a choice, and go with the separator.
    auto* group = new QActionGroup(separator);
    group->setExclusive(true);
    CMDIChildWnd* active = MDIGetActive();
    const int shown = std::min<int>(static_cast<int>(frames.size()), kWindowListEntries);
    for (int i = 0; i < shown; ++i) {
        CMDIChildWnd* frame = frames[static_cast<std::size_t>(i)];
        QString title = frame->windowTitle();
        // A single ampersand would turn the next letter into a shortcut: the title "A&B" is passed
        // as "A&&B" and shows as "A&B".
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The title is put in last, so a "%1" or "%2" inside it stays as text. The first entry
        // reads "&1" and the title, which makes the digit its shortcut.
        QAction* entry = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title));
        entry->setObjectName(QStringLiteral("windowList"));
        entry->setCheckable(true);
        entry->setChecked(frame == active);
        group->addAction(entry);
        // The entry stays in the menu until the next opening and the window may be deleted before
        // that; the pointer then becomes null.
        QPointer<CMDIChildWnd> target(frame);
        connect(entry, &QAction::triggered, this, [this, target] {
            if (target && !target->IsBeingDestroyed())
                m_mdiArea->setActiveSubWindow(target);
        });
    }
}

void CMDIFrameWnd::FillRecentFiles(QMenu* menu)
{
    // The entry "Recent File" stands for the list: it shows, disabled, while the list is empty.
    QAction* placeholder = nullptr;
    for (QAction* action : menu->actions()) {
        const unsigned id = qm::ActionCommand(action);
        // The placeholder and the first real entry share the same id; only the object name tells
        // them apart. Entries from the previous opening are deleted, the placeholder is kept.
        if (id == qm::cmd::kFileMruFirst && action->objectName() != QLatin1String("recentFile"))
            placeholder = action;
        else if (id > qm::cmd::kFileMruFirst - 1 && id <= qm::cmd::kFileMruLast &&
                 action->objectName() == QLatin1String("recentFile"))
            delete action;
    }
    if (!placeholder)
        return;
    CWinApp* app = AfxGetApp();
    const CRecentFileList* list = app ? app->RecentFiles() : nullptr;
    const int count = list ? static_cast<int>(list->Entries().size()) : 0;
    // Hidden, not removed, because it marks the place in the menu where the entries are inserted.
    placeholder->setVisible(count == 0);
    placeholder->setEnabled(false);
    // Stops at the end of the reserved id range even if the list is longer, as further ids would
    // belong to other commands.
    for (int i = 0; i < count && i <= static_cast<int>(qm::cmd::kFileMruLast - qm::cmd::kFileMruFirst); ++i) {
        const unsigned id = qm::cmd::kFileMruFirst + static_cast<unsigned>(i);
        QAction* entry = qm::MakeCommandAction(id, QString::fromUtf8(list->GetMenuText(i).GetString()), menu,
                                               [this](unsigned chosen) { RouteCommand(chosen, nullptr); });
        entry->setObjectName(QStringLiteral("recentFile"));
        entry->setStatusTip(QString::fromUtf8(list->Entries()[static_cast<std::size_t>(i)].GetString()));
        // Inserting each entry before the placeholder keeps the list's order: three files get
        // kFileMruFirst, + 1 and + 2 from top to bottom.
        menu->insertAction(placeholder, entry);
    }
}

QToolBar* CMDIFrameWnd::CreateToolBar(const std::vector<unsigned>& ids)
{
    m_toolBar = addToolBar(QStringLiteral("Standard"));
    m_toolBar->setObjectName(QStringLiteral("mainToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(22, 22));
    qm::FillToolBar(m_toolBar, ids, [this](unsigned id) { RouteCommand(id, nullptr); });
    return m_toolBar;
}

void CMDIFrameWnd::CreateStatusBar(const std::vector<unsigned>& indicators)
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    for (unsigned id : indicators) {
        auto* label = new QLabel(bar);
        const QString text = QString::fromUtf8(qm::LoadStringResource(id).GetString());
        // Reserves room for the full text plus 12 pixels, so the panes do not shift when a text is
        // blanked.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 12);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setObjectName(text);
        // The id ties the pane to its lock key and to its text; UpdateKeyIndicators reads it back.
        label->setProperty("qmIndicator", id);
        bar->addPermanentWidget(label);
        m_indicators.push_back(label);
    }
    UpdateKeyIndicators();
    SetMessageText(QString());
}

void CMDIFrameWnd::UpdateKeyIndicators()
{
    // A pane shows its text while its lock is on, and stays blank while it is off or while the
    // desktop does not tell.
    const std::optional<qm::KeyLockState> state = qm::ReadKeyLockState();
    for (QLabel* label : m_indicators) {
        const unsigned id = label->property("qmIndicator").toUInt();
        bool on = false;
        if (state) {
            on = (id == qm::cmd::kIndicatorCaps && state->caps) || (id == qm::cmd::kIndicatorNum && state->num) ||
                 (id == qm::cmd::kIndicatorScroll && state->scroll);
        }
        const QString text = on ? QString::fromUtf8(qm::LoadStringResource(id).GetString()) : QString();
        // This runs on every idle tick while the status bar shows, so an unchanged label is left
        // alone.
        if (label->text() != text)
            label->setText(text);
    }
}

void CMDIFrameWnd::SetMessageText(const QString& text)
{
    // The idle prompt when there is nothing to say.
    statusBar()->showMessage(text.isEmpty() ? QString::fromUtf8(qm::LoadStringResource(57345).GetString()) : text);
}

void CMDIFrameWnd::ShowControlBar(QWidget* bar, BOOL show)
{
    if (bar)
        bar->setVisible(show != FALSE);
}

void CMDIFrameWnd::RecalcLayout()
{
    // Lays the window out at once instead of when the pending layout request is handled.
    if (layout())
        layout()->activate();
}

// Looks at the direct entries of the menus now in the bar, not at submenus; the answer therefore
// depends on which menu set is showing. Null if none has the command.
QMenu* CMDIFrameWnd::FindMenuWithCommand(UINT id) const
{
    for (QAction* bar : menuBar()->actions()) {
        QMenu* menu = bar->menu();
        if (!menu)
            continue;
        for (QAction* action : menu->actions()) {
            if (qm::ActionCommand(action) == id)
                return menu;
        }
    }
    return nullptr;
}

void CMDIFrameWnd::ShowMenuBar(bool document)
{
    // A program without document menus keeps the plain set; correcting the flag first also lets
    // the next test see that nothing changes.
    if (document && m_documentMenus.empty())
        document = false;
    if (!menuBar()->actions().isEmpty() && document == m_showingDocumentMenu)
        return;
    m_showingDocumentMenu = document;
    // Menus added by the program itself (after the resource's popups) stay.
    QList<QAction*> extra;
    for (QAction* action : menuBar()->actions()) {
        bool fromResource = false;
        // Both sets are checked, because the bar may hold either one at this point.
        for (QMenu* menu : m_noDocumentMenus)
            fromResource = fromResource || action == menu->menuAction();
        for (QMenu* menu : m_documentMenus)
            fromResource = fromResource || action == menu->menuAction();
        if (!fromResource)
            extra << action;
    }
    // Takes all actions out of the bar but deletes none, so both menu sets and the extra menus can
    // be put back.
    menuBar()->clear();
    for (QMenu* menu : document ? m_documentMenus : m_noDocumentMenus)
        menuBar()->addMenu(menu);
    // The program's own menus go before Help, as a Window-like menu would.
    QAction* help = menuBar()->actions().isEmpty() ? nullptr : menuBar()->actions().last();
    // Each goes directly before the last resource menu, which keeps their order: File, Window,
    // Help with an extra Tools becomes File, Window, Tools, Help. With an empty bar the null
    // position appends them.
    for (QAction* action : extra)
        menuBar()->insertAction(help, action);
}

void CMDIFrameWnd::OnSubWindowActivated(QMdiSubWindow*)
{
    ShowMenuBar(MDIGetActive() != nullptr);
    OnUpdateFrameTitle();
    UpdateCommandStates();
}

void CMDIFrameWnd::ChildFrameGone(CMDIChildWnd* frame)
{
    if (m_destroyed)
        return;
    // Waits for the event loop, since the call can come from inside the frame's closing. The frame
    // is not captured, as it may be deleted by then.
    QTimer::singleShot(0, this, [this] {
        if (!m_destroyed)
            OnSubWindowActivated(nullptr);
    });
    (void)frame;
}

void CMDIFrameWnd::OnUpdateFrameTitle()
{
    CMDIChildWnd* active = MDIGetActive();
    CDocument* document = active ? active->GetActiveDocument() : nullptr;
    UpdateFrameTitleForDocument(document ? QString::fromUtf8(document->GetTitle().GetString()) : QString());
}

void CMDIFrameWnd::UpdateFrameTitleForDocument(const QString& name)
{
    const QString app = QString::fromUtf8(qm::LoadStringResource(qm::res::kMainFrame).GetString());
    // A maximised document window has no title bar of its own: its name goes in brackets after
    // the program's, as desktop programs show it (and Qt, finding it there, adds it no second
    // time). What comes before the name (the running total) stays in front.
    CMDIChildWnd* active = MDIGetActive();
    if (!name.isEmpty() && active && active->isMaximized()) {
        const QString child = active->windowTitle();
        QString prefix;
        // With the name "12.50 - Ledger", a child title "Ledger" and the program title "App", the
        // prefix is "12.50 - " and the window shows "12.50 - App - [Ledger]". Not maximised, it
        // would show "12.50 - Ledger - App".
        if (name.endsWith(child) && name.size() > child.size())
            prefix = name.left(name.size() - child.size());
        setWindowTitle(prefix + app + QStringLiteral(" - [") + child + QStringLiteral("]"));
        return;
    }
    setWindowTitle(name.isEmpty() ? app : name + QStringLiteral(" - ") + app);
}

BOOL CMDIFrameWnd::GetWindowPlacement(WINDOWPLACEMENT& placement) const
{
    placement = WINDOWPLACEMENT{};
    // Minimised is tested first, so a window that is both minimised and maximised is recorded as
    // minimised.
    placement.showCmd = isMinimized() ? SW_SHOWMINIMIZED : isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    // While the window is minimised, maximised or full screen, geometry() does not give the
    // rectangle it returns to; normalGeometry() does.
    const QRect normal = (isMinimized() || isMaximized() || isFullScreen()) ? normalGeometry() : geometry();
    // The right and bottom edges lie one past the last pixel: left 10 and width 100 give 110,
    // where QRect::right() would give 109.
    placement.rcNormalPosition =
        RECT{normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height()};
    return TRUE;
}

BOOL CMDIFrameWnd::SetWindowPlacement(const WINDOWPLACEMENT& placement)
{
    const RECT& r = placement.rcNormalPosition;
    // Set before the show state, so that a maximised window has this rectangle to return to. An
    // empty rectangle leaves the present one in place.
    if (!IsRectEmpty(r))
        setGeometry(r.left, r.top, RectWidth(r), RectHeight(r));
    switch (placement.showCmd) {
    case SW_SHOWMAXIMIZED: showMaximized(); break;
    case SW_SHOWMINIMIZED: showMinimized(); break;
    case SW_HIDE: hide(); break;
    default: showNormal(); break;
    }
    return TRUE;
}

// Leaves out the window system's border, as MoveWindow does, so a rectangle read here can be
// passed back unchanged.
RECT CMDIFrameWnd::GetWindowRect() const
{
    const QRect r = geometry();
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CMDIFrameWnd::MoveWindow(const RECT& rect) { setGeometry(rect.left, rect.top, RectWidth(rect), RectHeight(rect)); }

// An empty function ends the early phase. If the window was shown early, its show event came
// before later document windows were placed, so they are fitted into the area now.
void CMDIFrameWnd::SetEarlyShow(std::function<bool()> show)
{
    m_earlyShow = std::move(show);
    if (!m_earlyShow && m_shownEarly && !m_destroyed)
        FitChildrenIntoAreaLater();
    m_shownEarly = false;
}

// Shows the main window while a document is still being opened, and waits until it is on the
// screen. TRUE means it is visible, also if it already was; FALSE means that no early show is set,
// it declined, or the window is gone.
BOOL CMDIFrameWnd::ShowEarly(CMDIChildWnd* opening)
{
    if (isVisible())
        return TRUE;
    if (!m_earlyShow || m_destroyed)
        return FALSE;
    // Keeps the unfinished document window out of sight; after a successful early show it is still
    // hidden when this returns.
    if (opening)
        opening->hide();
    if (!m_earlyShow()) {
        // As it was: it shows with the main window.
        if (opening)
            opening->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
        return FALSE;
    }
    m_shownEarly = true;
    // Nothing paints in the window before the window system has mapped it. Only the window
    // system's own events are handled meanwhile: no input, timers or sockets reach the document
    // being opened, and a request to close is refused (nothing closes half-opened).
    const bool wasClosing = m_closing;
    // closeEvent ignores requests while this is set. The old value is put back afterwards, so a
    // close already under way keeps its guard.
    m_closing = true;
    QElapsedTimer waited;
    waited.start();
    constexpr auto kFlags = QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                            QEventLoop::X11ExcludeTimers;
    // Ends when the window is exposed, is hidden again, or after one second, as a window system
    // may not report exposure at all.
    while (isVisible() && !(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < 1000) {
        QCoreApplication::processEvents(kFlags);
        // Half a millisecond of sleep per round keeps the wait from using a full processor core.
        QThread::usleep(500);
    }
    // One more round handles what the exposure itself queued, such as painting.
    QCoreApplication::processEvents(kFlags);
    m_closing = wasClosing;
    return isVisible() ? TRUE : FALSE;
}

void CMDIFrameWnd::DragAcceptFiles(BOOL accept) { setAcceptDrops(accept != FALSE); }

void CMDIFrameWnd::dragEnterEvent(QDragEnterEvent* event)
{
    // Any URL is welcomed at this point; dropEvent sorts out those that are not local files.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMDIFrameWnd::dropEvent(QDropEvent* event)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    bool any = false;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (!url.isLocalFile())
            continue;
        // Tells that a local file was dropped, not that it opened, so the drop is accepted even if
        // opening fails.
        any = true;
        app->OpenDocumentFile(url.toLocalFile().toUtf8().constData());
    }
    if (any)
        event->acceptProposedAction();
}

void CMDIFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    // All questions about unsaved changes come before the first document closes; a refusal here
    // leaves every document and the window as they were.
    if (app && !app->SaveAllModified())
        return;
    if (app)
        app->CloseAllDocuments(FALSE);
    DestroyWindow();
}

void CMDIFrameWnd::DestroyWindow()
{
    if (m_destroyed)
        return;
    // Runs before m_destroyed is set, so an override can still use commands and updates. A second
    // call to DestroyWindow returns above, and OnDestroy is not repeated.
    OnDestroy();
    m_destroyed = true;
    m_idleUpdate->stop();
    hide();
    if (CWinApp* app = AfxGetApp())
        app->OnMainWindowDestroyed(this);
}

bool CMDIFrameWnd::event(QEvent* event)
{
    // A menu item or tool-bar button the pointer leaves sends an empty prompt: the pane goes back
    // to the idle prompt rather than blank.
    if (event->type() == QEvent::StatusTip) {
        // Not passed on, because QMainWindow would show the tip as it is, empty ones included.
        SetMessageText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void CMDIFrameWnd::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    FitChildrenIntoAreaLater();
}

void CMDIFrameWnd::FitChildrenIntoAreaLater()
{
    // Windows placed before the main window showed are brought inside its document area once
    // that area is laid out.
    QTimer::singleShot(0, this, [this] {
        // DestroyWindow hides the window without deleting it, so the timer can still fire after
        // the closing.
        if (m_destroyed)
            return;
        for (CMDIChildWnd* child : ChildFrames())
            child->FitIntoDocumentArea();
    });
}

void CMDIFrameWnd::closeEvent(QCloseEvent* event)
{
    if (m_destroyed) {
        event->accept();
        return;
    }
    // A second request can arrive while OnClose is still waiting for an answer about unsaved
    // changes, or during the wait in ShowEarly; it is refused, not nested.
    if (m_closing) {
        event->ignore();
        return;
    }
    m_closing = true;
    OnClose();
    m_closing = false;
    // Only DestroyWindow sets the flag, so a close the user cancels leaves the window open.
    event->setAccepted(m_destroyed);
}

void CMDIFrameWnd::OnWindowCascade() { m_mdiArea->cascadeSubWindows(); }

void CMDIFrameWnd::OnWindowTileHorz() { TileWindows(true); }

void CMDIFrameWnd::OnWindowTileVert() { TileWindows(false); }

void CMDIFrameWnd::TileWindows(bool rows)
{
    // One row (or column) per window that is not minimized, each across the whole area.
    std::vector<CMDIChildWnd*> shown;
    for (CMDIChildWnd* frame : ChildFrames())
        if (!frame->isMinimized())
            shown.push_back(frame);
    if (shown.empty())
        return;
    const QRect area = m_mdiArea->viewport()->rect();
    const int count = static_cast<int>(shown.size());
    // Whole pixels only: three rows in a height of 610 get 203 each, at 0, 203 and 406, and one
    // pixel stays free at the bottom.
    const int step = rows ? area.height() / count : area.width() / count;
    int at = 0;
    for (CMDIChildWnd* frame : shown) {
        // A maximised window has to leave that state first, or it would not take up its share of
        // the area.
        frame->showNormal();
        if (rows)
            frame->setGeometry(0, at, area.width(), step);
        else
            frame->setGeometry(at, 0, step, area.height());
        at += step;
    }
}

void CMDIFrameWnd::OnWindowArrange()
{
    // Minimised windows line up along the bottom of the area.
    const QRect area = m_mdiArea->viewport()->rect();
    int x = 0;
    for (CMDIChildWnd* frame : ChildFrames()) {
        if (!frame->isMinimized())
            continue;
        const QSize size = frame->size();
        frame->move(x, area.height() - size.height());
        // Each window starts where the one before ends: three of width 160 stand at 0, 160 and
        // 320.
        x += size.width();
    }
}

void CMDIFrameWnd::OnBarCheck(UINT id)
{
    QWidget* bar = id == qm::cmd::kViewToolbar ? static_cast<QWidget*>(m_toolBar) : static_cast<QWidget*>(statusBar());
    // Only the tool bar can be null, before CreateToolBar has run; Qt's statusBar() creates a bar
    // when there is none.
    if (bar)
        bar->setVisible(!bar->isVisible());
}

void CMDIFrameWnd::OnUpdateControlBarMenu(CCmdUI* ui)
{
    QWidget* bar = ui->m_nID == qm::cmd::kViewToolbar ? static_cast<QWidget*>(m_toolBar)
                                                      : static_cast<QWidget*>(statusBar());
    ui->Enable(bar != nullptr);
    // Asks whether the bar would show within this window, so the check mark is right even while
    // the main window itself is hidden.
    ui->SetCheck(bar && bar->isVisibleTo(this) ? 1 : 0);
}

const qm::CommandTableBase* CMDIFrameWnd::GetCommandTable() const
{
    using namespace qm::cmd;
    // Shared by all instances and built once. The two bar commands share one handler, which gets
    // the id and picks the bar by it.
    static const auto table = qm::CommandTable<CMDIFrameWnd>()
                                  .On(kWindowCascade, &CMDIFrameWnd::OnWindowCascade)
                                  .On(kWindowTileHorz, &CMDIFrameWnd::OnWindowTileHorz)
                                  .On(kWindowTileVert, &CMDIFrameWnd::OnWindowTileVert)
                                  .On(kWindowArrange, &CMDIFrameWnd::OnWindowArrange)
                                  .OnRange(kViewToolbar, kViewStatusBar, &CMDIFrameWnd::OnBarCheck)
                                  .OnUpdateRange(kViewToolbar, kViewStatusBar, &CMDIFrameWnd::OnUpdateControlBarMenu);
    return &table;
}
