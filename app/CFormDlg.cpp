// CFormDlg: the form, its controls, the initial update and the frames around it.
#include "app/CFormDlg.h"

#include <algorithm>

#include <QLayout>
#include <QMdiArea>
#include <QTimer>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CQuillmarkApp.h"
#include "app/StatusButton.h"
#include "ui_TimeTableForm.h"
#include "platform/datatable/widget/CDataTableWidget.h"
#include "records/CLedgerlyDoc.h"

CFormDlg::CFormDlg() : m_ui(std::make_unique<Ui::TimeTableForm>())
{
    setObjectName(QStringLiteral("CFormDlg"));
    m_ui->setupUi(Form());
    Form()->setObjectName(QStringLiteral("timeTableForm"));
    m_gridWidget = m_ui->timeTable;
    m_gridWidget->SetOwner(this, kGridId);
    m_table.Attach(m_gridWidget->TableWindow());
    m_grid = &m_table;
    // The form keeps its template size; the view scrolls when its frame is smaller.
    m_formTemplateSize = Form()->size();
    Form()->setMinimumSize(m_formTemplateSize);
}

CFormDlg::~CFormDlg()
{
    // The grid must not notify a view that is half gone, and the document may still ask for its
    // grid while the window goes.
    if (m_gridWidget)
        m_gridWidget->SetOwner(nullptr, 0);
    m_grid = nullptr;
    m_table.Detach();
    // Deleting the popup takes it out of any menu that still shows it.
    delete m_popup;
}

CLedgerlyDoc* CFormDlg::GetTimeDocument() const { return dynamic_cast<CLedgerlyDoc*>(GetDocument()); }

CChildFrame* CFormDlg::GetChildFrame() const { return dynamic_cast<CChildFrame*>(GetParentFrame()); }

QWidget* CFormDlg::Control(UINT id) const
{
    const QList<QWidget*> widgets = Form()->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->property("controlId").toUInt() == id)
            return widget;
    }
    return nullptr;
}

void CFormDlg::OnInitialUpdate()
{
    CChildFrame* frame = GetChildFrame();
    if (!frame)
        return;
    m_childFrame = frame;
    m_mainFrame = frame->GetMainFrame();
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document) {
        QMetaObject::invokeMethod(
            frame, [frame] { frame->close(); }, Qt::QueuedConnection);
        return;
    }
    m_statusPicture = -1;

    SetupTimeTable();
    if (!LoadTimeTable())
        QMetaObject::invokeMethod(
            frame, [frame] { frame->close(); }, Qt::QueuedConnection);
    m_grid->SendTableMessage(DTBM_SETVIEWVALUE, 2, document->m_gridViewValue2);
    m_grid->SendTableMessage(DTBM_SETVIEWVALUE, 6, document->m_gridViewValue6);
    document->ApplySortToGrid(m_grid);
    CreateDocumentPopup();
    UpdateStateDisplay();

    UpdateTotalTime();
    UpdateTotalCharge();
    UpdateTotalExpense();
    document->ShowBudgetSettings(*this);
    document->SetTotalsMode(document->m_totalsMode);

    FitFramesAroundForm();
    ApplyStoredPlacement();
    // A minimized window shows the running total in its caption; restored, its title alone.
    // Qt writes the main window's title itself while it maximises or restores a sub-window, after
    // this signal; the titles are written again once it is done.
    connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates) {
        UpdateTitles();
        UpdateStateIcon();
        QTimer::singleShot(0, this, [this] { OnUpdateFrameTitle(); });
    });
    // The titles and icons follow the window that becomes active.
    if (m_mainFrame) {
        if (auto* area = qobject_cast<QMdiArea*>(m_mainFrame->centralWidget())) {
            connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
                if (window && window == m_childFrame) {
                    UpdateTitles();
                    UpdateStateIcon();
                }
            });
        }
    }
    UpdateFormFields();
}

void CFormDlg::FitFramesAroundForm()
{
    CChildFrame* frame = m_childFrame;
    CLedgerlyDoc* document = GetTimeDocument();
    // The frame's body (tool bar and view) fits the form exactly: that is the size the grid's
    // base size belongs to, and the frame remembers it before anything else sizes the window.
    QWidget* body = frame->widget();
    const QSize form = Form()->minimumSize();
    QSize fit = form + QSize(2 * frameWidth(), 2 * frameWidth());
    if (body) {
        if (QLayout* layout = body->layout()) {
            const QMargins m = layout->contentsMargins();
            fit += QSize(m.left() + m.right(), m.top() + m.bottom());
            if (frame->ToolBar() && !frame->ToolBar()->isHidden())
                fit.rheight() += frame->ToolBar()->sizeHint().height() + std::max(layout->spacing(), 0);
        }
        body->resize(fit);
    }
    // The window around it: the title bar and borders the style draws. The frame takes that
    // size before it remembers its client area, so that every later growth of the window
    // (the wider first size below included) grows the grid.
    QStyleOptionTitleBar option;
    option.initFrom(frame);
    const int title = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame);
    const int border = frame->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, frame);
    QSize outer = fit + QSize(2 * border, title + border);
    frame->resize(outer);
    frame->EnsureSavedRect();
    ResizeTable(0, 0);

    if (document && !document->m_placementValid && m_gridWidget) {
        // A new window shows every column it can and a few rows more, within a comfortable size.
        double units = 0;
        for (int column = 0; column < DOC_COLUMN_COUNT; ++column)
            if (!document->IsColumnHidden(column))
                units += document->GetColumnWidth(column);
        const int wanted = static_cast<int>((units + 10) * m_gridWidget->PixelsPerUnit()) + 40;
        outer.setWidth(std::clamp(wanted, outer.width(), std::max(outer.width(), 1180)));
        outer.rheight() += 160;
    }
    frame->resize(outer);

    // The first window of a run gives the main window its size, when no saved placement did.
    CQuillmarkApp* app = QuillmarkApp();
    if (app && !app->m_placementApplied && m_mainFrame) {
        app->m_placementApplied = TRUE;
        m_mainFrame->FitAroundChild(frame);
    }
}

void CFormDlg::ApplyStoredPlacement()
{
    CLedgerlyDoc* document = GetTimeDocument();
    CChildFrame* frame = m_childFrame;
    if (!document || !frame || !document->m_placementValid)
        return;
    WINDOWPLACEMENT placement = document->m_placement;
    frame->SetWindowPlacement(placement);
    if (document->m_compact) {
        const UINT stored = placement.showCmd;
        if (stored != SW_SHOWNORMAL) {
            placement.showCmd = SW_SHOWNORMAL;
            frame->SetWindowPlacement(placement);
        }
        OnCompact();
        if (stored != SW_SHOWNORMAL) {
            placement.showCmd = stored;
            frame->SetWindowPlacement(placement);
        }
        if (placement.showCmd == SW_SHOWNORMAL)
            frame->move(document->m_compactX, document->m_compactY);
    }
}

void CFormDlg::UpdateFormMinimumSize()
{
    // The form grows with the grid, keeping the template's margins around it, so that the view
    // scrolls over all of it and a grown grid fills its window exactly.
    const QRect grid = m_gridWidget->geometry();
    const int grownWidth = std::max(grid.width() - RectWidth(m_gridRect), 0);
    const int grownHeight = std::max(grid.height() - RectHeight(m_gridRect), 0);
    Form()->setMinimumSize(m_formTemplateSize + QSize(grownWidth, grownHeight));
}

void CFormDlg::ResizeTable(int dx, int dy)
{
    if (!m_gridWidget)
        return;
    const QRect now = m_gridWidget->geometry();
    const int width = std::max(RectWidth(m_gridRect) + dx, 0);
    const int height = std::max(RectHeight(m_gridRect) + dy, 0);
    m_gridWidget->setGeometry(now.left(), now.top(), width, height);
    UpdateFormMinimumSize();
}

void CFormDlg::ScrollToOrigin()
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

BOOL CFormDlg::GetFramePlacement(WINDOWPLACEMENT& placement, BOOL& compact, RECT& compactRestore)
{
    CChildFrame* frame = GetChildFrame();
    if (!frame)
        return FALSE;
    frame->GetWindowPlacement(placement);
    compact = frame->IsCompacted();
    compactRestore = frame->RestoreRect();
    return TRUE;
}

void CFormDlg::UpdateFormFields()
{
    // The form's fields are written when their values change; nothing waits for an exchange.
    Form()->update();
}

void CFormDlg::OnTableNotify(UINT code, UINT controlId)
{
    if (controlId != kGridId)
        return;
    // Everything that depends on the selection (Start or Restart, the tool-bar picture).
    if (code == DTBN_SELCHANGE || code == DTBN_SELCHANGE2)
        UpdateStateDisplay();
    else if (code == DTBN_OPENCELL)
        OnCellDoubleClick();
    else
        HandleEditingNotify(code);
}

bool CFormDlg::EditInCellCommand(int) { return false; }
