// CFormDlg: the window titles with the running total, the three totals fields with their
// captions, and the budget area with its over-budget colouring.
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>

#include "app/CChildFrame.h"
#include "app/CFormDlg.h"
#include "app/CMainFrame.h"
#include "platform/base/StringResource.h"
#include "platform/datatable/widget/CDataTableWidget.h"
#include "records/BudgetStatus.h"
#include "records/CLedgerlyDoc.h"

namespace {

// Captions by totals mode: all, marked, active; time, charge, expense.
constexpr UINT kAllCaptions[3] = {34010, 34011, 34012};
// The order of the three entries is fixed by UpdateTotalsLabels, which takes index 0 for time, 1
// for charge and 2 for expense.
constexpr UINT kMarkCaptions[3] = {34013, 34014, 34015};
constexpr UINT kActiveCaptions[3] = {34016, 34017, 34018};

QString Q(const CString& text) { return QString::fromUtf8(text.GetString()); }

// The cast yields null for a missing control or one of another type, so callers can pass the
// result of Control() unchecked. SetCaption works the same way for group boxes.
void SetLabel(QWidget* widget, const CString& text)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(Q(text));
}

void SetCaption(QWidget* widget, const CString& text)
{
    if (auto* box = qobject_cast<QGroupBox*>(widget))
        box->setTitle(Q(text));
}

// Red text for a value over its budget, the normal colour otherwise.
void SetOver(QWidget* widget, bool over)
{
    if (!widget)
        return;
    widget->setStyleSheet(over ? QStringLiteral("color: rgb(255, 0, 0);") : QString());
    // The property records the state on the widget itself, so it can be read without parsing the
    // style sheet.
    widget->setProperty("overBudget", over);
}

} // namespace

// Gives the time for the window titles by totals mode. Modes 1 and 2 recalculate their sum before
// reading it, so the text is current at each tick. An empty result means that there is no total to
// show, and UpdateTitles then leaves the separator out too.
CString CFormDlg::RunningTotalText()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document)
        return CString();
    switch (document->m_totalsMode) {
    case 1:
        document->CalcTotalElapsed();
        return document->FormatElapsed(document->GetTotalElapsed(), document->m_elapsedDecimal, 0, 0);
    case 2:
        document->CalcMarkedElapsed();
        return document->FormatElapsed(document->GetMarkedElapsed(), document->m_elapsedDecimal, 0, 0);
    default:
        // Outside modes 1 and 2 only the active record counts, and only while the timer is not
        // stopped. A paused record still shows its time.
        if (CTimeRec* active = document->GetActiveRecord(); active && !document->IsTimerStopped())
            return document->FormatElapsed(active->m_elapsed, document->m_elapsedDecimal, 0, 0);
        return CString();
    }
}

// Sets the captions of the child frame, the popup and, for the active child, the main window. With
// no rows in the grid it returns before touching any of them.
void CFormDlg::UpdateTitles()
{
    CLedgerlyDoc* document = GetTimeDocument();
    CChildFrame* frame = GetChildFrame();
    if (!m_grid || !document || GetRowCount() <= 0 || !frame)
        return;
    const CString total = RunningTotalText();
    const QString title = Q(document->GetTitle());
    const bool withTotal = !total.IsEmpty();
    // A minimized window still shows the running total in its caption.
    frame->setWindowTitle(frame->IsIconic() && withTotal ? title + QStringLiteral(" - ") + Q(total) : title);
    if (m_popup)
        m_popup->setTitle(title);
    CMainFrame* main = frame->GetMainFrame();
    if (main && main->MDIGetActive() == frame)
        main->UpdateFrameTitleForDocument(withTotal ? Q(total) + QStringLiteral(" - ") + title : title);
}

void CFormDlg::OnUpdateFrameTitle()
{
    CFormView::OnUpdateFrameTitle();
    // The popup's title is set here as well because UpdateTitles returns early for an empty grid,
    // and a renamed document without rows would keep its old name in the menu.
    if (CLedgerlyDoc* document = GetTimeDocument(); document && m_popup)
        m_popup->setTitle(Q(document->GetTitle()));
    UpdateTitles();
}

void CFormDlg::UpdateTotalTime()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document)
        return;
    const CString text = document->FormatModeTotalTime();
    SetLabel(Control(112), text);
    // Position 1 is the popup's total line, so menu and form show the same text.
    SetPopupItem(1, text);
}

void CFormDlg::UpdateTotalCharge()
{
    if (CLedgerlyDoc* document = GetTimeDocument())
        SetLabel(Control(113), document->FormatModeTotalCharge());
}

void CFormDlg::UpdateTotalExpense()
{
    if (CLedgerlyDoc* document = GetTimeDocument())
        SetLabel(Control(114), document->FormatModeTotalExpense());
}

void CFormDlg::UpdateTotalsLabels(int totalsMode)
{
    // Any mode other than 1 or 2 uses the captions of the active record, matching the default case
    // of RunningTotalText.
    const UINT* captions = totalsMode == 1 ? kAllCaptions : totalsMode == 2 ? kMarkCaptions : kActiveCaptions;
    SetCaption(Control(297), qm::LoadStringResource(captions[0]));
    SetCaption(Control(298), qm::LoadStringResource(captions[1]));
    SetCaption(Control(299), qm::LoadStringResource(captions[2]));
    // The time caption also heads the popup at position 0, above the total that UpdateTotalTime
    // writes.
    SetPopupItem(0, qm::LoadStringResource(captions[0]));
}

void CFormDlg::UpdateBudgetDisplay()
{
    CLedgerlyDoc* document = GetTimeDocument();
    // While the budget is hidden nothing changes, the over-budget state included.
    if (!document || !document->m_budgetShow)
        return;
    BudgetStatusTexts texts;
    // A non-zero result leaves the texts, flags and colours of the last successful update in
    // place.
    if (FormatBudgetStatus(document, texts) != 0)
        return;
    m_overChargeBudget = texts.chargeOver;
    m_overTimeBudget = texts.timeOver;
    SetLabel(Control(327), texts.count);
    SetLabel(Control(328), texts.charge);
    SetLabel(Control(329), texts.chargePercent);
    SetLabel(Control(330), texts.time);
    SetLabel(Control(331), texts.timePercent);
    // Amount and percentage share one flag, so the two fields of a budget always change colour
    // together.
    SetOver(Control(328), m_overChargeBudget);
    SetOver(Control(329), m_overChargeBudget);
    SetOver(Control(330), m_overTimeBudget);
    SetOver(Control(331), m_overTimeBudget);
}

void CFormDlg::SetBudgetCaptions(const CString& timeCaption, const CString& chargeCaption)
{
    SetCaption(Control(333), timeCaption);
    SetCaption(Control(332), chargeCaption);
}

// Moves the grid's top edge between two invisible marks of the form: control 199 while the budget
// is shown, 198 while it is hidden.
void CFormDlg::ShowBudgetArea(BOOL show)
{
    if (!GetParentFrame() || !m_gridWidget)
        return;
    QWidget* placeholder = Control(show ? 199 : 198);
    if (!placeholder)
        return;
    const QRect target = placeholder->geometry();
    const QRect grid = m_gridWidget->geometry();
    // A grid that already starts at the target height means that the area is in the wanted state,
    // so a repeated call neither moves nor redraws anything.
    if (grid.top() == target.top())
        return;
    for (UINT id : {334u, 327u, 332u, 328u, 329u, 333u, 330u, 331u}) {
        if (QWidget* control = Control(id))
            control->setVisible(show != FALSE);
    }
    // The top edge moves; left, right and bottom stay.
    m_gridWidget->setGeometry(QRect(QPoint(grid.left(), target.top()), grid.bottomRight()));
    // RECT excludes its right and bottom edges while QRect::right() includes them, hence left plus
    // width: a left of 10 and a width of 300 give 310, where right() would give 309.
    m_gridRect = RECT{target.left(), target.top(), target.left() + target.width(), target.top() + target.height()};
    UpdateFormMinimumSize();
    m_gridWidget->update();
}

void CFormDlg::OnDocumentPreferences()
{
    if (CLedgerlyDoc* document = GetTimeDocument())
        document->EditDocumentPreferences();
}
