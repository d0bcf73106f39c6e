/*
 * Runs the main window around the document windows: builds the bars, the documents' menu and the
 * tray icon, saves documents on a timer, and compacts or restores the window. Popup commands find
 * their document by number: a view holds a base, and the block of ids from that base up tells
 * whose command arrived. Bar visibility is read from the profile in OnCreate, kept in two flags
 * and written in OnClose; OnDestroy writes the window placement for the next start. OnCreate has
 * to come before popups are added, since it makes their menu.
 */
#include "app/CMainFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>

#include "app/AppIcon.h"
#include "app/CChildFrame.h"
#include "app/CFormDlg.h"
#include "app/CQuillmarkApp.h"
#include "app/PopupCommandBlocks.h"
#include "platform/base/Profile.h"
#include "platform/base/StringResource.h"
#include "platform/ui/CommandActions.h"
#include "records/CLedgerlyDoc.h"
#include "resources/ids/commands.h"
#include "resources/ids/app.h"

namespace {

using qm::app::kFirstSystemCommand;
using qm::app::kPopupBlock;

const char* S() { return CQuillmarkApp::kSection; }

} // namespace

CMainFrame::CMainFrame() { setObjectName(QStringLiteral("CMainFrame")); }

CMainFrame::~CMainFrame() = default;

// The list is a copy made at the call, so callers can save or minimise windows while they walk it.
// Document windows of another class fail the cast and are left out.
std::vector<CChildFrame*> CMainFrame::TimeFrames() const
{
    std::vector<CChildFrame*> frames;
    for (CMDIChildWnd* frame : ChildFrames()) {
        if (auto* child = dynamic_cast<CChildFrame*>(frame))
            frames.push_back(child);
    }
    return frames;
}

BOOL CMainFrame::OnCreate()
{
    CreateToolBar(qm::res::MainToolBar());
    using namespace qm::cmd;
    CreateStatusBar({kIndicatorCaps, kIndicatorNum, kIndicatorScroll});
    m_savedRectFlag = FALSE;
    m_autoSaveGuard = FALSE;

    // The bar hides only when the stored text is exactly "FALSE"; a missing entry or other text
    // leaves it shown. The flag changes together with the bar, because the toggles and the profile
    // go by the flag.
    if (qm::GetProfileString(S(), "StatusBarVisible", "TRUE") == CString("FALSE")) {
        ShowControlBar(statusBar(), FALSE);
        m_statusBarVisible = FALSE;
        RecalcLayout();
    }
    if (qm::GetProfileString(S(), "ToolBarVisible", "TRUE") == CString("FALSE")) {
        ShowControlBar(ToolBar(), FALSE);
        m_toolBarVisible = FALSE;
        RecalcLayout();
    }

    m_documentsMenu =
        new QMenu(QString::fromUtf8(qm::LoadStringResource(qm::ids::kDocumentsMenuText).GetString()), this);
    m_documentsMenu->setObjectName(QStringLiteral("documentsMenu"));
    QMenuBar* bar = menuBar();
    // The new menu goes before the last one of the bar. An empty bar gives a null action, and
    // insertMenu then appends.
    QAction* help = bar->actions().isEmpty() ? nullptr : bar->actions().last();
    bar->insertMenu(help, m_documentsMenu);
    CreateTrayIcon();
    // No document has a popup yet, so this hides both the menu and the tray icon until the first
    // AddDocumentPopup.
    UpdateDocumentsMenuVisibility();
    // Once the last document window has gone, no timer picture may stay behind.
    if (auto* area = qobject_cast<QMdiArea*>(centralWidget()))
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
            // A null window means that no document window is active any more. The update waits for
            // the next turn of the event loop, so it looks up the active window after the current
            // change has finished.
            if (!window)
                QTimer::singleShot(0, this, [this] { UpdateStateIcon(); });
        });
    return TRUE;
}

// The document's own picture needs an active time-table window, its form view and a time document;
// when one of them is missing the program's icon is set. Each change also reaches the tray icon
// through windowIconChanged.
void CMainFrame::UpdateStateIcon()
{
    auto* child = dynamic_cast<CChildFrame*>(MDIGetActive());
    CFormDlg* view = child ? child->GetFormView() : nullptr;
    if (view && view->GetTimeDocument())
        view->UpdateStateIcon();
    else
        setWindowIcon(qm::app::ApplicationIcon());
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    CMDIFrameWnd::resizeEvent(event);
    UpdateStateIcon();
}

void CMainFrame::moveEvent(QMoveEvent* event)
{
    CMDIFrameWnd::moveEvent(event);
    UpdateStateIcon();
}

// Without a tray both m_trayMenu and m_trayIcon stay null, which is why the popup methods test
// them. Both objects are children of this window and go with it.
void CMainFrame::CreateTrayIcon()
{
    // Where the desktop has a tray, the documents' popups are in its icon's menu too.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_trayMenu = new QMenu(this);
    m_trayMenu->setObjectName(QStringLiteral("trayMenu"));
    // The icon starts with the window's current picture and title; the two connections below keep
    // it in step from then on.
    m_trayIcon = new QSystemTrayIcon(windowIcon(), this);
    m_trayIcon->setToolTip(windowTitle());
    m_trayIcon->setContextMenu(m_trayMenu);
    connect(this, &QWidget::windowIconChanged, m_trayIcon, &QSystemTrayIcon::setIcon);
    connect(this, &QWidget::windowTitleChanged, m_trayIcon, &QSystemTrayIcon::setToolTip);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Only a click or double click brings the window forward. Other reasons, such as the
        // context request that opens the menu, must not raise it.
        if (reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::DoubleClick)
            return;
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
    });
}

// Both follow the documents' menu alone, as the tray menu gets the same popups. Call this after
// each change to the menu's actions.
void CMainFrame::UpdateDocumentsMenuVisibility()
{
    const bool any = m_documentsMenu && !m_documentsMenu->actions().isEmpty();
    if (m_documentsMenu)
        m_documentsMenu->menuAction()->setVisible(any);
    if (m_trayIcon)
        m_trayIcon->setVisible(any);
}

// One popup serves both menus through its single menu action, so enabling an item shows in both.
// Neither menu takes ownership of the popup.
void CMainFrame::AddDocumentPopup(QMenu* popup)
{
    if (!m_documentsMenu || !popup)
        return;
    m_documentsMenu->addMenu(popup);
    if (m_trayMenu)
        m_trayMenu->addMenu(popup);
    // The item states are worked out each time the popup opens, so a timer change needs no update
    // of the menus.
    connect(popup, &QMenu::aboutToShow, this, [this, popup] { OnInitMenuPopup(popup); });
    UpdateDocumentsMenuVisibility();
}

// Takes the popup out of both menus without deleting it; the last one to go hides the menu and the
// tray icon.
void CMainFrame::RemoveDocumentPopup(QMenu* popup)
{
    if (!m_documentsMenu || !popup)
        return;
    m_documentsMenu->removeAction(popup->menuAction());
    if (m_trayMenu)
        m_trayMenu->removeAction(popup->menuAction());
    UpdateDocumentsMenuVisibility();
}

namespace {
constexpr int kChildMargin = 12;
} // namespace

// Tests isHidden() and not isVisible(): before the main window is shown no bar counts as visible,
// yet one that was not hidden on purpose will take up room.
int CMainFrame::ChromeHeight() const
{
    // Measured from the bars' own sizes: the window may not be laid out yet.
    int chrome = menuBar()->sizeHint().height();
    if (ToolBar() && !ToolBar()->isHidden())
        chrome += ToolBar()->sizeHint().height();
    if (!statusBar()->isHidden())
        chrome += statusBar()->sizeHint().height();
    return chrome;
}

QSize CMainFrame::SizeAroundChild(const QSize& child) const
{
    // The bars and the menu around the document window, within the screen's free area; at least
    // three quarters of the screen, so the Time Table shows more than a few rows.
    const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    // With a free area of 1280 by 800, bars of 70 in all and a child of 1000 by 500, the width is
    // max(1012, 960) = 1012 and the height max(582, 600) = 600. The outer minimum keeps a larger
    // child from pushing the window past the screen.
    const int width = std::min(std::max(child.width() + kChildMargin, area.width() * 3 / 4), area.width());
    const int height =
        std::min(std::max(child.height() + ChromeHeight() + kChildMargin, area.height() * 3 / 4), area.height());
    return {width, height};
}

// A maximised window keeps its size. The child is measured before the resize, because the layout
// that follows may change it, and it never ends smaller than it was.
void CMainFrame::FitAroundChild(CChildFrame* frame)
{
    if (!frame || isMaximized())
        return;
    const QSize child = frame->size();
    const QSize size = SizeAroundChild(child);
    resize(size);
    // The document window then fills the document area it was fitted to.
    frame->resize(std::max(child.width(), size.width() - kChildMargin),
                  std::max(child.height(), size.height() - ChromeHeight() - kChildMargin));
}

void CMainFrame::OnTimer(UINT id)
{
    if (id != kAutoSaveTimer)
        return;
    CQuillmarkApp* app = QuillmarkApp();
    // The timer stops while documents are saved and is set again at the end, so a slow save is not
    // overtaken by the next tick. If auto-save was switched off meanwhile, it stays stopped.
    KillTimer(kAutoSaveTimer);
    if (app->IsAutoSaveDue()) {
        if (MDIGetActive()) {
            // Every document that has a file name, modified or not, but for one still in its file
            // of an older format; a failed save is reported by the document and the others still go.
            for (CChildFrame* frame : TimeFrames()) {
                auto* document = dynamic_cast<CLedgerlyDoc*>(frame->GetActiveDocument());
                if (!document || !document->MaySaveWithoutAsking() || m_autoSaveGuard)
                    continue;
                // The guard covers one save at a time: if this loop is entered again while
                // OnSaveDocument runs, it skips its documents and does not start a save inside a
                // save.
                m_autoSaveGuard = TRUE;
                const CString path = document->GetPathName();
                document->OnSaveDocument(path.GetString());
                m_autoSaveGuard = FALSE;
            }
        }
        // The interval starts again once it was due, even with no document open, and counts from
        // the end of the saves.
        app->ResetAutoSaveTime();
    }
    if (app->m_autoSave && app->m_autoSaveMinutes != 0)
        SetTimer(kAutoSaveTimer, kAutoSavePeriod);
}

// Without an active document window nothing changes, m_compacted included. Otherwise the order
// matters: the state is recorded and the windows minimised first, then the bars hide, and only
// then is the remaining height measured.
void CMainFrame::OnCompactWindows()
{
    if (!MDIGetActive())
        return;
    CQuillmarkApp* app = QuillmarkApp();
    const auto frames = TimeFrames();
    int lastChildHeight = 0;
    for (CChildFrame* frame : frames) {
        // The rectangle is kept only from the normal state; a maximised or minimised one would be
        // a useless size to restore.
        if (!isMinimized() && !isMaximized()) {
            m_savedRect = GetWindowRect();
            m_savedRectFlag = TRUE;
        }
        // The bars' visibility is recorded only when a window really gets minimised. Compacting
        // again with all of them minimised thus keeps the earlier record and does not note the
        // bars as hidden.
        if (!frame->IsIconic()) {
            frame->showMinimized();
            m_toolBarWasVisible = ToolBar() && ToolBar()->isVisible();
            m_statusBarWasVisible = statusBar()->isVisible();
        }
        lastChildHeight = frame->height();
    }
    if (!frames.empty()) {
        // The bars hide through ShowControlBar without a change to m_toolBarVisible or
        // m_statusBarVisible, so closing a compacted window still stores the user's choice.
        if (app->m_hideToolbar && ToolBar() && ToolBar()->isVisible())
            ShowControlBar(ToolBar(), FALSE);
        if (app->m_hideStatusBar && statusBar()->isVisible())
            ShowControlBar(statusBar(), FALSE);
        RecalcLayout();
        if (!isMinimized() && !isMaximized()) {
            // The menu and the remaining bars, plus one row of minimised document windows.
            const int chrome = height() - MdiClient()->height();
            RECT r = GetWindowRect();
            // With 90 for menu and bars and a minimised window 30 high, the bottom edge lies 122
            // below the top.
            r.bottom = r.top + chrome + lastChildHeight + 2;
            MoveWindow(r);
        }
        OnWindowArrange();
    }
    app->m_compacted = TRUE;
}

// The compacted state ends even when no rectangle was ever recorded; then nothing else is done.
void CMainFrame::OnRestoreWindows()
{
    CQuillmarkApp* app = QuillmarkApp();
    app->m_compacted = FALSE;
    if (!m_savedRectFlag)
        return;
    if (!isMinimized() && !isMaximized())
        MoveWindow(m_savedRect);
    // A bar comes back only if the option to hide it is on, it was visible when the windows were
    // compacted and it is hidden now. One the user had switched off stays off.
    if (app->m_hideToolbar && m_toolBarWasVisible && ToolBar() && !ToolBar()->isVisible())
        ShowControlBar(ToolBar(), TRUE);
    if (app->m_hideStatusBar && m_statusBarWasVisible && !statusBar()->isVisible())
        ShowControlBar(statusBar(), TRUE);
    RecalcLayout();
    OnWindowArrange();
}

void CMainFrame::OnCompactRestore()
{
    if (QuillmarkApp()->m_compacted)
        OnRestoreWindows();
    else
        OnCompactWindows();
}

void CMainFrame::ToggleToolBar()
{
    ShowControlBar(ToolBar(), m_toolBarVisible ? FALSE : TRUE);
    m_toolBarVisible = !m_toolBarVisible;
    RecalcLayout();
}

void CMainFrame::ToggleStatusBar()
{
    ShowControlBar(statusBar(), m_statusBarVisible ? FALSE : TRUE);
    m_statusBarVisible = !m_statusBarVisible;
    RecalcLayout();
}

void CMainFrame::UpdateToolBarCheck(CCmdUI* ui) { ui->SetCheck(m_toolBarVisible ? 1 : 0); }

// Asks the views themselves and keeps no list of bases, so a block is free again as soon as its
// window has gone.
bool CMainFrame::IsPopupBaseInUse(UINT base) const
{
    if (!MDIGetActive())
        return false;
    for (CChildFrame* frame : TimeFrames()) {
        CFormDlg* view = frame->GetFormView();
        if (view && view->GetPopupCommandBase() == base)
            return true;
    }
    return false;
}

BOOL CMainFrame::AllocPopupCommandBase(UINT& base)
{
    return qm::app::NextFreePopupBase(
        m_nextPopupBase, [this](UINT candidate) { return IsPopupBaseInUse(candidate); }, base);
}

void CMainFrame::OnSysCommand(UINT id)
{
    if (id >= kFirstSystemCommand || !MDIGetActive())
        return;
    for (CChildFrame* frame : TimeFrames()) {
        CFormDlg* view = frame->GetFormView();
        if (!view)
            continue;
        const UINT base = view->GetPopupCommandBase();
        // A base of 0 means the view has no block. With a base of 32 and blocks of 16, ids 32 to
        // 47 belong to this view and 48 starts the next block. Blocks do not overlap, so the first
        // match ends the search.
        if (base != 0 && base <= id && id < base + kPopupBlock) {
            view->OnPopupCommand(id);
            return;
        }
    }
}

CFormDlg* CMainFrame::FindPopupOwner(const QMenu* popup) const
{
    // By the command ids the popup carries, never by its caption: two documents may share a
    // title, and a title changes with Save As.
    if (!popup)
        return nullptr;
    for (const QAction* action : popup->actions()) {
        const UINT id = qm::ActionCommand(action);
        // Id 0 counts as no command, as for a separator; a single item with an id inside a block
        // is enough to name the owner.
        if (id == 0)
            continue;
        for (CChildFrame* frame : TimeFrames()) {
            CFormDlg* view = frame->GetFormView();
            const UINT base = view ? view->GetPopupCommandBase() : 0;
            if (base != 0 && base <= id && id < base + kPopupBlock)
                return view;
        }
    }
    return nullptr;
}

void CMainFrame::OnInitMenuPopup(QMenu* popup)
{
    CFormDlg* view = FindPopupOwner(popup);
    auto* document = view ? dynamic_cast<CLedgerlyDoc*>(view->GetDocument()) : nullptr;
    if (!document)
        return;
    const UINT base = view->GetPopupCommandBase();
    // Running here means not stopped. For a base of 32 the two items that follow it are 34 and 35;
    // the others keep their state.
    const bool running = !document->IsTimerStopped();
    for (QAction* action : popup->actions()) {
        const UINT id = qm::ActionCommand(action);
        if (id == base + 2 || id == base + 3)
            action->setEnabled(running);
    }
}

void CMainFrame::OnClose()
{
    CQuillmarkApp* app = QuillmarkApp();
    app->m_closing = TRUE;
    app->m_pathCounter = 0;
    // The documents read their own copy of the closing flag and the counter, so the values have to
    // be published before the base class closes them.
    app->PublishDocumentState();
    qm::WriteProfileFlag(S(), "StatusBarVisible", m_statusBarVisible);
    qm::WriteProfileFlag(S(), "ToolBarVisible", m_toolBarVisible);
    CMDIFrameWnd::OnClose();
    // The documents counted the paths they wrote; a close that was cancelled leaves them open.
    app->m_closing = FALSE;
    app->m_pathCounter = 0;
    app->PublishDocumentState();
}

void CMainFrame::OnDestroy()
{
    CQuillmarkApp* app = QuillmarkApp();
    // The count comes from the documents' copy, where they added to it. It is written before the
    // placement is asked for, so a failure there does not lose the list of documents to reopen.
    app->m_pathCounter = CLedgerlyDoc::Application().counter;
    qm::WriteProfileInt(S(), "numDocPaths", app->m_pathCounter);
    WINDOWPLACEMENT placement;
    if (!GetWindowPlacement(placement))
        return;
    // States other than maximised and minimised are stored as normal, so that a window hidden at
    // its end does not start hidden.
    const UINT show = placement.showCmd == SW_SHOWMAXIMIZED || placement.showCmd == SW_SHOWMINIMIZED ? placement.showCmd
                                                                                                     : SW_SHOWNORMAL;
    qm::WriteProfileInt(S(), "showCmd", static_cast<int>(show));
    qm::WriteProfileInt(S(), "ptMinPositionX", placement.ptMinPosition.x);
    qm::WriteProfileInt(S(), "ptMinPositionY", placement.ptMinPosition.y);
    qm::WriteProfileInt(S(), "ptMaxPositionX", placement.ptMaxPosition.x);
    qm::WriteProfileInt(S(), "ptMaxPositionY", placement.ptMaxPosition.y);
    qm::WriteProfileInt(S(), "rcNormalPositionLeft", placement.rcNormalPosition.left);
    qm::WriteProfileInt(S(), "rcNormalPositionTop", placement.rcNormalPosition.top);
    qm::WriteProfileInt(S(), "rcNormalPositionRight", placement.rcNormalPosition.right);
    qm::WriteProfileInt(S(), "rcNormalPositionBottom", placement.rcNormalPosition.bottom);
}

const qm::CommandTableBase* CMainFrame::GetCommandTable() const
{
    using namespace qm::cmd;
    // The table is built at the first call and lives on as a static, so the returned pointer stays
    // valid.
    static const auto table = qm::CommandTable<CMainFrame>(CMDIFrameWnd::GetCommandTable())
                                  .On(kCompactWindows, &CMainFrame::OnCompactWindows)
                                  .On(kRestoreWindows, &CMainFrame::OnRestoreWindows)
                                  .On(kCompactRestoreMain, &CMainFrame::OnCompactRestore);
    return &table;
}
