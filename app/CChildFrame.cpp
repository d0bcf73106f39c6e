/*
 * Connects a document window's tool bar, menus and geometry to its form view and document.
 * Commands arrive through the table at the end and are passed to the view or the main frame, while
 * the update handlers read the document's timer state to enable and check the buttons. Sizing
 * depends on an order: the view calls EnsureSavedRect to fix the base size, the first show
 * measures the title bar and borders, and from then on moves and sizes mark the document as
 * modified.
 */
#include "app/CChildFrame.h"

#include <QMenu>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include "app/CFormDlg.h"
#include "app/CMainFrame.h"
#include "app/CQuillmarkApp.h"
#include "platform/base/StringResource.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/CommandIcons.h"
#include "records/CLedgerlyDoc.h"
#include "resources/ids/commands.h"
#include "resources/ids/timer.h"

namespace {

// Passed as plain ints to RouteEditCommand and on to the view's EditInCellCommand, so the order of
// the names is part of the agreement with the view.
enum EditCommand { kUndo, kCut, kCopy, kPaste, kDelete };

} // namespace

CChildFrame::CChildFrame() { setObjectName(QStringLiteral("CChildFrame")); }

CChildFrame::~CChildFrame() = default;

// Null when there is no active view or it is of another class; the same holds for the two lookups
// below, so callers test the result.
CFormDlg* CChildFrame::GetFormView() const { return dynamic_cast<CFormDlg*>(GetActiveView()); }

CLedgerlyDoc* CChildFrame::GetTimeDocument() const { return dynamic_cast<CLedgerlyDoc*>(GetActiveDocument()); }

CMainFrame* CChildFrame::GetMainFrame() const { return dynamic_cast<CMainFrame*>(GetMDIFrame()); }

BOOL CChildFrame::OnCreate()
{
    QToolBar* bar = CreateToolBar(qm::res::ChildToolBar());
    for (QAction* action : bar->actions()) {
        const unsigned id = qm::ActionCommand(action);
        // Checkable, so that the update handlers can show these buttons pressed. Pause starts
        // disabled and is enabled by OnUpdatePauseResumeButton once a timer runs.
        if (id == qm::cmd::kCompactRestoreChild || id == qm::cmd::kStartStopRestart || id == qm::cmd::kPauseResume)
            action->setCheckable(true);
        if (id == qm::cmd::kPauseResume)
            action->setEnabled(false);
    }
    // Start and Pause in the window's own menu.
    QMenu* menu = systemMenu();
    if (menu) {
        menu->addSeparator();
        // These two actions call OnSysCommand directly and do not pass through the command table,
        // which is why OnSystemMenuAboutToShow has to set the state of Pause itself.
        const qm::CommandSink sink = [this](unsigned id) { OnSysCommand(id); };
        menu->addAction(qm::MakeCommandAction(
            qm::cmd::kSysStart, QString::fromUtf8(qm::LoadStringResource(qm::ids::kStartText).GetString()), menu,
            sink));
        menu->addAction(qm::MakeCommandAction(
            qm::cmd::kSysPause, QString::fromUtf8(qm::LoadStringResource(qm::ids::kPauseText).GetString()), menu,
            sink));
        connect(menu, &QMenu::aboutToShow, this, &CChildFrame::OnSystemMenuAboutToShow);
    }
    return TRUE;
}

void CChildFrame::OnSystemMenuAboutToShow()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document || !systemMenu())
        return;
    for (QAction* action : systemMenu()->actions()) {
        if (qm::ActionCommand(action) == qm::cmd::kSysPause)
            action->setEnabled(!document->IsTimerStopped());
    }
}

void CChildFrame::OnSysCommand(UINT id)
{
    CFormDlg* view = GetFormView();
    if (view && id == qm::cmd::kSysStart)
        view->StartStop();
    else if (view && id == qm::cmd::kSysPause)
        view->PauseResume();
    // The view is looked up again instead of reusing the pointer from before the command. Titles
    // and icon are refreshed for any id, even one that matched neither command.
    if (CFormDlg* v = GetFormView()) {
        v->UpdateTitles();
        v->UpdateStateIcon();
    }
}

void CChildFrame::showEvent(QShowEvent* event)
{
    CMDIChildWnd::showEvent(event);
    // Once shown and laid out, the frame's own parts (title bar, borders) are measured instead of
    // estimated; from then on moves and sizes count as changes of the document.
    if (!m_trackGeometry) {
        // A zero delay runs this after the current event has been handled, when the layout has its
        // sizes. With the frame as context object, Qt drops the call if the frame is destroyed
        // first.
        QTimer::singleShot(0, this, [this] {
            if (IsBeingDestroyed())
                return;
            // For example, a frame of 808 x 634 around a widget of 800 x 600 gives 8 x 34. An
            // empty widget is not measured, and Chrome then keeps to its estimate.
            if (widget() && widget()->width() > 0 && widget()->height() > 0)
                m_chrome = size() - widget()->size();
            const QSize client = ClientSize();
            OnSize(0, client.width(), client.height());
            // Set after OnSize, so that this first fitting of the table does not mark a newly
            // opened document as modified.
            m_trackGeometry = true;
        });
    }
}

void CChildFrame::OnMove()
{
    // The document's file keeps its window's placement.
    if (!m_trackGeometry || IsBeingDestroyed())
        return;
    if (CDocument* document = GetActiveDocument())
        document->SetModifiedFlag(TRUE);
}

// Does nothing until EnsureSavedRect has stored the base size, as there is nothing to measure
// growth from.
void CChildFrame::OnSize(UINT, int cx, int cy)
{
    CFormDlg* view = GetFormView();
    if (!view || IsRectEmpty(m_initialClientRect))
        return;
    // The client area follows the frame, which has its size even before its contents are laid
    // out: the frame less its title bar and borders.
    const QSize chrome = Chrome();
    // The sizes passed in are replaced by ones worked out from the frame itself.
    cx = std::max(width() - chrome.width(), 0);
    cy = std::max(height() - chrome.height(), 0);
    const int w = RectWidth(m_initialClientRect);
    const int h = RectHeight(m_initialClientRect);
    int dx = 0;
    int dy = 0;
    // The growth is measured from the base size, not from the last size, so repeated calls do not
    // add up. With a base of 800 x 500, a client area of 900 x 450 gives dx 100 and dy 0; at or
    // below the base both are 0 and the table returns to its base size.
    if (cx > w || cy > h) {
        dx = std::max(0, cx - w);
        dy = std::max(0, cy - h);
    }
    view->ResizeTable(dx, dy);
    if (m_trackGeometry && view->GetDocument())
        view->GetDocument()->SetModifiedFlag(TRUE);
}

QSize CChildFrame::Chrome() const
{
    // A default-made QSize is invalid, which marks the frame as not yet measured.
    if (m_chrome.isValid())
        return m_chrome;
    // Until the frame has been laid out: the style's frame and title bar.
    const int frameWidth = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int titleHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    // Borders left and right, the title bar above and one border below: a border of 4 and a title
    // bar of 30 give 8 x 34.
    return QSize(2 * frameWidth, titleHeight + frameWidth);
}

QSize CChildFrame::ClientSize() const
{
    const QSize chrome = Chrome();
    return QSize(std::max(width() - chrome.width(), 0), std::max(height() - chrome.height(), 0));
}

// Stores the rectangle once; later calls find it filled and leave it alone, so the base for OnSize
// does not drift as the user resizes the window.
BOOL CChildFrame::EnsureSavedRect()
{
    // The view has just fitted the frame's body around its form: that body is the size the
    // grid's base size belongs to, whatever size the frame itself has at this moment.
    if (IsRectEmpty(m_initialClientRect)) {
        const QSize client = widget() ? widget()->size() : ClientSize();
        m_initialClientRect = RECT{0, 0, client.width(), client.height()};
    }
    return TRUE;
}

void CChildFrame::SetTimerButtonImage(int code)
{
    if (!ToolBar())
        return;
    // A code selects both the button and its picture: 0 and 4 belong to the start button, 5 and 6
    // to the pause button. Any other code leaves both as they are.
    for (QAction* action : ToolBar()->actions()) {
        const unsigned id = qm::ActionCommand(action);
        if (id == qm::cmd::kStartStopRestart && code == 0)
            action->setIcon(qm::CommandIcon(qm::cmd::kStartStopRestart));
        else if (id == qm::cmd::kStartStopRestart && code == 4)
            action->setIcon(qm::StopIcon());
        else if (id == qm::cmd::kPauseResume && code == 5)
            action->setIcon(qm::ResumeIcon());
        else if (id == qm::cmd::kPauseResume && code == 6)
            action->setIcon(qm::CommandIcon(qm::cmd::kPauseResume));
    }
}

void CChildFrame::ToggleCompact(int left, int top, int right, int bottom)
{
    if (m_compacted) {
        m_compacted = FALSE;
        // The title bar takes its buttons from the flags when the window is sized: flags first.
        setWindowFlag(Qt::WindowMaximizeButtonHint, true);
        // setFixedSize below sets the minimum and the maximum alike, so both limits must be lifted
        // before MoveWindow, or the window would be held at its compact size.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        MoveWindow(m_restoreRect);
        show();
        return;
    }
    if (CFormDlg* view = GetFormView())
        view->ScrollToOrigin();
    // Taken before anything is resized, since leaving compact mode moves the window back to
    // exactly this rectangle.
    m_restoreRect = GetWindowRect();
    const int toolBarHeight = ToolBar() && ToolBar()->isVisible() ? ToolBar()->sizeHint().height() : 0;
    // What the frame adds around its widget, or 0 when there is no widget.
    const int frameWidth = width() - (widget() ? widget()->width() : width());
    const int frameHeight = height() - (widget() ? widget()->height() : height());
    // For a view rectangle 300 wide and 120 high, a frame adding 8 x 34 and a tool bar 30 high,
    // the compact window is 308 x 184. A hidden tool bar adds nothing.
    m_compactWidth = right - left + frameWidth;
    m_compactHeight = bottom - top + frameHeight + toolBarHeight;
    m_compacted = TRUE;
    // A fixed size, without maximize box, while compacted.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setGeometry(m_restoreRect.left, m_restoreRect.top, m_compactWidth, m_compactHeight);
    setFixedSize(m_compactWidth, m_compactHeight);
    show();
}

void CChildFrame::OnClose()
{
    // With auto-save running, closing the window saves a modified document that has a file
    // name first (one still in its file of an older format is asked about instead).
    CQuillmarkApp* app = QuillmarkApp();
    auto* document = dynamic_cast<CLedgerlyDoc*>(GetActiveDocument());
    // When any of these conditions fails, nothing is saved here and the base class handles the
    // close alone.
    if (app && document && app->m_autoSave && app->m_autoSaveMinutes != 0 && document->IsModified() &&
        document->MaySaveWithoutAsking()) {
        const CString path = document->GetPathName();
        // A failed save has been reported; the window stays open rather than try again and
        // report it twice.
        if (!document->OnSaveDocument(path.GetString()))
            return;
    }
    CMDIChildWnd::OnClose();
}

// Serves Start, Stop and Restart alike; the update handlers decide which of the three is offered.
void CChildFrame::OnTimeStartStop()
{
    if (CFormDlg* view = GetFormView())
        view->StartStop();
}

void CChildFrame::OnTimePauseResume()
{
    if (CFormDlg* view = GetFormView())
        view->PauseResume();
}

void CChildFrame::OnViewToolbar()
{
    if (CMainFrame* main = GetMainFrame())
        main->ToggleToolBar();
}

void CChildFrame::OnViewStatusBar()
{
    if (CMainFrame* main = GetMainFrame())
        main->ToggleStatusBar();
}

void CChildFrame::OnEditCommand(UINT id)
{
    using namespace qm::cmd;
    switch (id) {
    case kEditUndo: RouteEditCommand(kUndo); break;
    case kEditCut: RouteEditCommand(kCut); break;
    case kEditCopy: RouteEditCommand(kCopy); break;
    case kEditPaste: RouteEditCommand(kPaste); break;
    case kEditClear: RouteEditCommand(kDelete); break;
    default: break;
    }
}

void CChildFrame::RouteEditCommand(int which)
{
    CFormDlg* view = GetFormView();
    if (!view || !view->HasGrid())
        return;
    // An open cell editor gets the command first, and the rows are touched only if it was not
    // taken there. Without this order, Delete pressed while editing a cell would remove whole
    // rows.
    if (view->EditInCellCommand(which))
        return;
    switch (which) {
    case kCut: view->CutRows(); break;
    case kCopy: view->CopyRowsToClipboard(); break;
    case kPaste: view->PasteRows(); break;
    case kDelete: view->OnDeleteRows(); break;
    default: break; // Undo acts only inside an open cell editor
    }
}

void CChildFrame::OnUpdateStart(CCmdUI* ui)
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document)
        return;
    CFormDlg* view = GetFormView();
    // Start and Restart divide the stopped state between them by the selection: exactly one
    // selected row offers Restart, while none or several offer Start. Without a view, Start is
    // still offered.
    ui->Enable(document->IsTimerStopped() && (!view || view->GetSelectedRowCount() != 1));
}

void CChildFrame::OnUpdateRestart(CCmdUI* ui)
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document)
        return;
    CFormDlg* view = GetFormView();
    ui->Enable(document->IsTimerStopped() && view && view->GetSelectedRowCount() == 1);
}

void CChildFrame::OnUpdateStop(CCmdUI* ui)
{
    if (CLedgerlyDoc* document = GetTimeDocument())
        ui->Enable(!document->IsTimerStopped());
}

void CChildFrame::OnUpdatePause(CCmdUI* ui)
{
    // A paused timer does not count as stopped, so this second test is what keeps Pause and Resume
    // from being offered together.
    if (CLedgerlyDoc* document = GetTimeDocument())
        ui->Enable(!document->IsTimerStopped() && !document->IsTimerPaused());
}

void CChildFrame::OnUpdateResume(CCmdUI* ui)
{
    if (CLedgerlyDoc* document = GetTimeDocument())
        ui->Enable(document->IsTimerPaused());
}

void CChildFrame::OnUpdatePauseResumeButton(CCmdUI* ui)
{
    // One button stands for both Pause and Resume: it is enabled while the timer is not stopped
    // and shows pressed while it is paused.
    if (CLedgerlyDoc* document = GetTimeDocument()) {
        ui->Enable(!document->IsTimerStopped());
        ui->SetCheck(document->IsTimerPaused() ? 1 : 0);
    }
}

void CChildFrame::OnUpdateStartStopButton(CCmdUI* ui)
{
    if (CLedgerlyDoc* document = GetTimeDocument()) {
        ui->Enable(TRUE);
        // Pressed while the timer is not stopped, which includes a paused one.
        ui->SetCheck(document->IsTimerStopped() ? 0 : 1);
    }
}

void CChildFrame::OnUpdateCompactButton(CCmdUI* ui)
{
    // A maximized window cannot enter compact mode.
    ui->Enable(!IsZoomed());
    ui->SetRadio(m_compacted);
}

void CChildFrame::OnUpdateIntegrationCommand(CCmdUI* ui)
{
    if (CLedgerlyDoc* document = GetTimeDocument())
        ui->Enable(document->IsQBIntegrationEnabled());
}

void CChildFrame::OnUpdateToolbar(CCmdUI* ui)
{
    if (CMainFrame* main = GetMainFrame())
        main->UpdateToolBarCheck(ui);
}

void CChildFrame::OnUpdateEditCommand(CCmdUI* ui)
{
    using namespace qm::cmd;
    CFormDlg* view = GetFormView();
    if (!view || !view->HasGrid()) {
        ui->Enable(FALSE);
        return;
    }
    // An open cell editor takes every Edit command; otherwise each needs something to act on
    // (Delete explains itself when no row is selected).
    if (view->IsCellEditOpen()) {
        ui->Enable(TRUE);
        return;
    }
    const CQuillmarkApp* app = QuillmarkApp();
    switch (ui->m_nID) {
    case kEditCut:
    case kEditCopy: ui->Enable(view->GetSelectedRowCount() > 0); break;
    // Paste looks at the count the program keeps for itself, not at the desktop's clipboard.
    case kEditPaste: ui->Enable(app && app->GetClipboardCount() > 0); break;
    case kEditClear: ui->Enable(TRUE); break;
    default: ui->Enable(FALSE); break; // Undo acts only inside an open cell editor
    }
}

const qm::CommandTableBase* CChildFrame::GetCommandTable() const
{
    using namespace qm::cmd;
    // Built on the first call and shared by all document windows, so it holds member functions and
    // nothing belonging to one window. Being static, it outlives the call that returns its
    // address.
    static const auto table = qm::CommandTable<CChildFrame>()
                                  .On(kTimeStart, &CChildFrame::OnTimeStartStop)
                                  .On(kTimeStop, &CChildFrame::OnTimeStartStop)
                                  .On(kTimeRestart, &CChildFrame::OnTimeStartStop)
                                  .On(kTimePause, &CChildFrame::OnTimePauseResume)
                                  .On(kTimeResume, &CChildFrame::OnTimePauseResume)
                                  .On(kViewToolbar, &CChildFrame::OnViewToolbar)
                                  .On(kViewStatusBar, &CChildFrame::OnViewStatusBar)
                                  .OnRange(kEditClear, kEditClear, &CChildFrame::OnEditCommand)
                                  .OnRange(kEditCopy, kEditCut, &CChildFrame::OnEditCommand)
                                  .OnRange(kEditPaste, kEditPaste, &CChildFrame::OnEditCommand)
                                  .OnRange(kEditUndo, kEditUndo, &CChildFrame::OnEditCommand)
                                  .OnUpdate(kTimeStart, &CChildFrame::OnUpdateStart)
                                  .OnUpdate(kTimeRestart, &CChildFrame::OnUpdateRestart)
                                  .OnUpdate(kTimeStop, &CChildFrame::OnUpdateStop)
                                  .OnUpdate(kTimePause, &CChildFrame::OnUpdatePause)
                                  .OnUpdate(kTimeResume, &CChildFrame::OnUpdateResume)
                                  .OnUpdate(kPauseResume, &CChildFrame::OnUpdatePauseResumeButton)
                                  .OnUpdate(kStartStopRestart, &CChildFrame::OnUpdateStartStopButton)
                                  .OnUpdate(kCompactRestoreChild, &CChildFrame::OnUpdateCompactButton)
                                  .OnUpdate(kExportToQuickBooks, &CChildFrame::OnUpdateIntegrationCommand)
                                  .OnUpdate(kUpdateQBColumns, &CChildFrame::OnUpdateIntegrationCommand)
                                  .OnUpdate(kViewToolbar, &CChildFrame::OnUpdateToolbar)
                                  .OnUpdate(kEditClear, &CChildFrame::OnUpdateEditCommand)
                                  .OnUpdate(kEditCopy, &CChildFrame::OnUpdateEditCommand)
                                  .OnUpdate(kEditCut, &CChildFrame::OnUpdateEditCommand)
                                  .OnUpdate(kEditPaste, &CChildFrame::OnUpdateEditCommand)
                                  .OnUpdate(kEditUndo, &CChildFrame::OnUpdateEditCommand);
    // The Edit commands are entered as ranges, even for a single id, because their shared handler
    // needs the id to tell them apart. The range from Copy to Cut relies on those ids standing in
    // that order with no other command between them.
    return &table;
}
