/*
 * Holds one view, under an optional tool bar, as a sub-window of the main window's document area,
 * and keeps its placement and its closing in step with the document. A close request goes from
 * closeEvent to OnClose, which asks the document; the frame itself goes only through DestroyFrame,
 * which the view's CloseFrame also calls. m_destroying marks that point: from then on the geometry
 * is no longer remembered, OnMove and OnSize are not called, and further close events are
 * accepted. Move and resize events feed m_normalRect, which GetWindowPlacement reports while the
 * window is minimised or maximised.
 */
#include "platform/ui/CMDIChildWnd.h"

#include <algorithm>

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
    setAttribute(Qt::WA_DeleteOnClose, false); // the document decides when the frame goes
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setWidget(m_body);
}

// DestroyFrame clears m_mainFrame after reporting, so the main window is told here only when the
// frame is deleted without it.
CMDIChildWnd::~CMDIChildWnd()
{
    if (m_mainFrame)
        m_mainFrame->ChildFrameGone(this);
}

CDocument* CMDIChildWnd::GetActiveDocument() const { return m_view ? m_view->GetDocument() : nullptr; }

// Setting the view's m_frame is what lets its CloseFrame and title updates reach this window. view
// must not be null.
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
    // m_mainFrame is tested at each click, because DestroyFrame clears it while the buttons still
    // exist.
    qm::FillToolBar(m_toolBar, ids, [this](unsigned id) {
        if (m_mainFrame)
            m_mainFrame->RouteCommand(id, this);
    });
    // Index 0 puts the bar above the view, whichever of the two was added first.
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
        // Only shrinks: 640 wide at x 300 in an area of 800 becomes 500. The floor of 240 keeps a
        // window placed near the right edge usable, and one already narrower keeps its width.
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
    // Right and bottom are exclusive in a RECT, while QRect::right() is left + width - 1, hence
    // the sums.
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

RECT CMDIChildWnd::GetNormalRect() const
{
    // Falls back to the current geometry when no normal one has been remembered yet.
    const QRect r = (isMinimized() || isMaximized()) && m_normalRect.isValid() ? m_normalRect : geometry();
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CMDIChildWnd::RememberNormalRect()
{
    // Qt gives a minimised or maximised sub-window other geometry; only the normal one counts.
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) && !m_destroying)
        m_normalRect = geometry();
}

QRect CMDIChildWnd::FitToDocumentArea(const QRect& rect) const
{
    // Before the main window shows, the area has no size of its own yet; the main window fits
    // its document windows when it shows.
    if (!mdiArea() || !mdiArea()->isVisible())
        return rect;
    const QSize area = mdiArea()->viewport()->size();
    if (area.isEmpty())
        return rect;
    QRect fitted = rect;
    fitted.setWidth(std::min(rect.width(), area.width()));
    fitted.setHeight(std::min(rect.height(), area.height()));
    // The size is capped first, so the upper bound is never below 0, as std::clamp requires. A
    // window 300 wide at 700 in an area of 800 moves to 500.
    fitted.moveLeft(std::clamp(rect.left(), 0, area.width() - fitted.width()));
    fitted.moveTop(std::clamp(rect.top(), 0, area.height() - fitted.height()));
    return fitted;
}

void CMDIChildWnd::FitIntoDocumentArea()
{
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    const QRect fitted = FitToDocumentArea(geometry());
    if (fitted != geometry())
        setGeometry(fitted);
}

void CMDIChildWnd::MoveWindow(const RECT& rect) { setGeometry(rect.left, rect.top, RectWidth(rect), RectHeight(rect)); }

BOOL CMDIChildWnd::GetWindowPlacement(WINDOWPLACEMENT& placement) const
{
    placement = WINDOWPLACEMENT{};
    placement.showCmd = isMinimized() ? SW_SHOWMINIMIZED : isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement.rcNormalPosition = GetNormalRect();
    return TRUE;
}

BOOL CMDIChildWnd::SetWindowPlacement(const WINDOWPLACEMENT& placement)
{
    // An empty rectangle leaves the geometry alone; only the show state is applied.
    if (!IsRectEmpty(placement.rcNormalPosition)) {
        // Back to normal first, so that the rectangle is given to the normal window; ActivateFrame
        // then minimises or maximises it as asked.
        if (isMinimized() || isMaximized())
            showNormal();
        // Saved from a larger screen or main window, the rectangle is brought inside this one.
        const RECT& r = placement.rcNormalPosition;
        setGeometry(FitToDocumentArea(QRect(r.left, r.top, RectWidth(r), RectHeight(r))));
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
    // A false answer stops the close, and the window stays open with its document.
    if (!document->SaveModified())
        return;
    document->OnCloseDocument();
}

void CMDIChildWnd::DestroyFrame()
{
    // The steps below call into the document and the main window; a call that comes back here
    // finds the work already under way.
    if (m_destroying)
        return;
    m_destroying = true;
    // CFormView::CloseFrame detaches the view before it calls this; a frame destroyed directly
    // still has to do so.
    if (m_view && m_view->GetDocument())
        m_view->GetDocument()->RemoveView(m_view);
    if (m_mainFrame)
        m_mainFrame->ChildFrameGone(this);
    // From here the destructor, the tool bar and the title update no longer reach the main window.
    m_mainFrame = nullptr;
    // The document area stays maximised when its maximised window goes: the window that takes
    // its place is maximised too, as the other windows were shown behind it.
    const bool wasMaximized = isMaximized();
    // Fetched while the frame is still in the area, since mdiArea() answers null after
    // removeSubWindow.
    QMdiArea* area = mdiArea();
    hide();
    if (area) {
        area->removeSubWindow(this);
        if (wasMaximized) {
            QMdiSubWindow* next = area->activeSubWindow();
            // In this order the last window is the one activated most recently.
            const auto windows = area->subWindowList(QMdiArea::ActivationHistoryOrder);
            if (!next && !windows.isEmpty())
                next = windows.last();
            if (next) {
                area->setActiveSubWindow(next);
                next->showMaximized();
            }
        }
    }
    // Deletion waits for the event loop, because closeEvent may be further up the stack and still
    // reads m_destroying. removeSubWindow does not delete the window.
    deleteLater();
}

void CMDIChildWnd::closeEvent(QCloseEvent* event)
{
    // m_inClose keeps a close event that arrives while OnClose runs from asking the document a
    // second time.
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
    RememberNormalRect();
    if (!m_destroying)
        OnMove();
}

void CMDIChildWnd::resizeEvent(QResizeEvent* event)
{
    QMdiSubWindow::resizeEvent(event);
    RememberNormalRect();
    if (m_destroying)
        return;
    const UINT type = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    // The size reported is that of m_body, tool bar included, without the title bar and border of
    // the window.
    const QSize client = m_body->size();
    OnSize(type, client.width(), client.height());
}
