/*
 * Hosts a document's view and tool bar in a sub-window and ties closing the window to closing the
 * document. A user's close runs from closeEvent through OnClose to the document, which may refuse;
 * DestroyFrame is the step that really takes the window away. m_inClose and m_destroying keep
 * these steps from running twice when they lead back into each other.
 */
#include "platform/ui/CMDIChildWnd.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/docview/CDocument.h"
#include "platform/ui/CFormView.h"
#include "platform/ui/CMDIFrameWnd.h"
#include "platform/ui/CommandActions.h"

CMDIChildWnd::CMDIChildWnd() : m_body(new QWidget), m_layout(new QVBoxLayout(m_body))
{
    setAttribute(Qt::WA_DeleteOnClose, false);  // the document decides when the frame goes
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setWidget(m_body);
}

// DestroyFrame has already cleared m_mainFrame, so this reports only a frame that is deleted
// without it.
CMDIChildWnd::~CMDIChildWnd()
{
    if (m_mainFrame)
        m_mainFrame->ChildFrameGone(this);
}

CDocument* CMDIChildWnd::GetActiveDocument() const
{
    return m_view ? m_view->GetDocument() : nullptr;
}

// Links both ways, since the view reaches its frame through m_frame. The stretch of 1 gives the
// view the height the tool bar leaves.
void CMDIChildWnd::SetView(CFormView* view)
{
    m_view = view;
    view->m_frame = this;
    m_layout->addWidget(view, 1);
}

QToolBar* CMDIChildWnd::CreateToolBar(const std::vector<unsigned>& ids)
{
    m_toolBar = new QToolBar(m_body);
    m_toolBar->setObjectName(QStringLiteral("childToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(22, 22));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The main frame is looked up at each click, because the buttons exist before it is set and
    // after DestroyFrame clears it.
    qm::FillToolBar(m_toolBar, ids, [this](unsigned id) {
        if (m_mainFrame)
            m_mainFrame->RouteCommand(id, this);
    });
    // Index 0 keeps the bar on top even if the view was added first.
    m_layout->insertWidget(0, m_toolBar);
    return m_toolBar;
}

void CMDIChildWnd::OnUpdateFrameTitle()
{
    if (CDocument* document = GetActiveDocument())
        setWindowTitle(QString::fromUtf8(document->GetTitle().GetString()));
    if (m_mainFrame && m_mainFrame->MDIGetActive() == this)
        m_mainFrame->OnUpdateFrameTitle();
}

void CMDIChildWnd::ActivateFrame(UINT showCmd)
{
    // A window opened into a visible main window fits its document area.
    if (m_mainFrame && m_mainFrame->isVisible() && !isVisible() && mdiArea()) {
        const QSize area = mdiArea()->viewport()->size();
        const QPoint at = pos();
        // Shrinks but never enlarges. In an area 1000 wide, a 900 wide window at x 300 becomes
        // 700; at x 900 only 100 would be left, so the minimum of 240 applies.
        const int width = std::min(this->width(), std::max(area.width() - at.x(), 240));
        const int height = std::min(this->height(), std::max(area.height() - at.y(), 160));
        if (width != this->width() || height != this->height())
            resize(width, height);
    }
    if (showCmd == SW_SHOWMAXIMIZED)
        showMaximized();
    else if (showCmd == SW_SHOWMINIMIZED)
        showMinimized();
    else
        show();
    if (m_mainFrame)
        m_mainFrame->MdiClient()->setActiveSubWindow(this);
}

RECT CMDIChildWnd::GetWindowRect() const
{
    const QRect r = geometry();
    // Right and bottom lie one past the last pixel, unlike QRect::right(): left 10 and width 100
    // give 110, not 109.
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CMDIChildWnd::MoveWindow(const RECT& rect)
{
    setGeometry(rect.left, rect.top, RectWidth(rect), RectHeight(rect));
}

BOOL CMDIChildWnd::GetWindowPlacement(WINDOWPLACEMENT& placement) const
{
    placement = WINDOWPLACEMENT{};
    placement.showCmd = isMinimized() ? SW_SHOWMINIMIZED : isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement.rcNormalPosition = GetWindowRect();
    return TRUE;
}

BOOL CMDIChildWnd::SetWindowPlacement(const WINDOWPLACEMENT& placement)
{
    // An empty rectangle leaves the position alone. A minimized or maximized window is restored
    // first, so that the rectangle applies to its normal state; ActivateFrame then sets the wanted
    // state.
    if (!IsRectEmpty(placement.rcNormalPosition)) {
        if (isMinimized() || isMaximized())
            showNormal();
        MoveWindow(placement.rcNormalPosition);
    }
    ActivateFrame(placement.showCmd);
    return TRUE;
}

void CMDIChildWnd::OnClose()
{
    CDocument* document = GetActiveDocument();
    if (!document) {
        DestroyFrame();
        return;
    }
    // The user can cancel here, and the window then stays open with its document.
    if (!document->SaveModified())
        return;
    document->OnCloseDocument();
}

void CMDIChildWnd::DestroyFrame()
{
    // The calls below can lead back here, so the flag is set before any of them.
    if (m_destroying)
        return;
    m_destroying = true;
    if (m_view && m_view->GetDocument())
        m_view->GetDocument()->RemoveView(m_view);
    if (m_mainFrame)
        m_mainFrame->ChildFrameGone(this);
    // Cleared so that the destructor does not report the frame a second time.
    m_mainFrame = nullptr;
    hide();
    if (mdiArea())
        mdiArea()->removeSubWindow(this);
    // Deletion waits for the event loop, because closeEvent of this same object may still be on
    // the stack.
    deleteLater();
}

void CMDIChildWnd::closeEvent(QCloseEvent* event)
{
    // A close that arrives while one is being handled is accepted without asking the document
    // again.
    if (m_destroying || m_inClose) {
        event->accept();
        return;
    }
    m_inClose = true;
    OnClose();
    m_inClose = false;
    // The frame stays unless the document's close took it away.
    if (m_destroying)
        event->accept();
    else
        event->ignore();
}

void CMDIChildWnd::moveEvent(QMoveEvent* event)
{
    QMdiSubWindow::moveEvent(event);
    // Moves caused by taking the frame down are not passed on to derived classes.
    if (!m_destroying)
        OnMove();
}

void CMDIChildWnd::resizeEvent(QResizeEvent* event)
{
    QMdiSubWindow::resizeEvent(event);
    if (m_destroying)
        return;
    const UINT type = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    // Reports the size of the content area, without the window's title bar and borders.
    const QSize client = m_body->size();
    OnSize(type, client.width(), client.height());
}
