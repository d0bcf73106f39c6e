// CFormDlg: the timer commands (Start, Restart, Stop, Pause, Resume), the one-second tick of
// timer 10, and the display of the timer's state: menu texts, tool-bar pictures, status light
// and frame icons.
#include <QMdiArea>
#include <QMenu>

#include "app/CChildFrame.h"
#include "app/CFormDlg.h"
#include "app/CMainFrame.h"
#include "app/CQuillmarkApp.h"
#include "app/StatusButton.h"
#include "app/TimerPictures.h"
#include "platform/base/MessageBox.h"
#include "platform/base/StringResource.h"
#include "platform/ui/CommandActions.h"
#include "records/CLedgerlyDoc.h"
#include "resources/ids/commands.h"
#include "resources/ids/timer.h"

namespace {

constexpr UINT kTickMilliseconds = 1000;

// Resource strings are held as UTF-8, so they go through fromUtf8 here before they reach a Qt
// menu.
QString Text(UINT id) { return QString::fromUtf8(qm::LoadStringResource(id).GetString()); }

// Matches by command id, not by position, so entries can be moved in the menu without breaking
// this. The loop covers the menu's own actions and not those of its submenus, and it retitles each
// match instead of stopping at the first. A null menu is accepted because the popup may not exist:
// its command block can be refused, and CloseFrame deletes it.
void SetCommandText(QMenu* menu, UINT id, const QString& text)
{
    if (!menu)
        return;
    for (QAction* action : menu->actions()) {
        if (qm::ActionCommand(action) == id)
            action->setText(text);
    }
}

} // namespace

const qm::CommandTableBase* CFormDlg::GetCommandTable() const
{
    using namespace qm::cmd;
    // The table is built once, on the first call, and shared by all forms of this class. The
    // returned pointer stays valid because the table is static. Handlers are therefore member
    // pointers, and nothing that belongs to a single document may be put in here.
    static const auto table = qm::CommandTable<CFormDlg>(CFormView::GetCommandTable())
                                  .On(kStartStopRestart, &CFormDlg::StartStop)
                                  .On(kPauseResume, &CFormDlg::PauseResume)
                                  .On(kEditTimeTableRow, &CFormDlg::OnEditRow)
                                  .OnUpdate(kEditTimeTableRow, &CFormDlg::OnUpdateEditRow)
                                  .On(kEditTimeTableCell, &CFormDlg::OnEditCell)
                                  .OnUpdate(kEditTimeTableCell, &CFormDlg::OnUpdateEditCell)
                                  .On(kExport, &CFormDlg::OnExport)
                                  .OnUpdate(kExport, &CFormDlg::OnUpdateExport)
                                  // The row commands (CFormDlgRows.cpp).
                                  .On(kDeleteTimeTableRow, &CFormDlg::OnDeleteRows)
                                  .On(kUndeleteTimeTableRow, &CFormDlg::OnUndelete)
                                  .OnUpdate(kUndeleteTimeTableRow, &CFormDlg::OnUpdateUndelete)
                                  .On(kAddTimeTableRow, &CFormDlg::OnAddRow)
                                  .On(kEditSelectAll, &CFormDlg::OnSelectAll)
                                  .On(kSelectNone, &CFormDlg::OnSelectNone)
                                  .On(kCompactRestoreChild, &CFormDlg::OnCompact)
                                  .On(kDocumentPreferences, &CFormDlg::OnDocumentPreferences)
                                  // The application's commands, as this window passes them on.
                                  .On(kGeneralPreferences, &CFormDlg::OnGeneralPreferences)
                                  .On(kHelpContentsNoDocument, &CFormDlg::OnHelpContents);
    return &table;
}

// One command serves three cases, chosen from the document's state and the grid's selection: a
// running or paused record is stopped, a single selected record is restarted, and otherwise a new
// record is started. The closing lines then read the document's state again, so the timer and the
// display follow what really happened, not what was attempted.
void CFormDlg::StartStop()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document || !m_grid)
        return;
    CDataTable& grid = *m_grid;
    if (!document->IsTimerStopped()) {
        KillTimer(kTimerId);
        // The position is read before the record is stopped, so that the row lookup below refers
        // to the record that was running.
        const POSITION pos = document->GetActivePos();
        CTimeRec* record = document->StopActiveRecord();
        if (record && pos) {
            const int row = FindRecordRow(pos);
            // A negative row means that the grid does not show the record. The row update is then
            // skipped, but the totals and titles below are still refreshed.
            if (row >= 0) {
                if (grid.SendTableMessage(DTBM_SETCURCELL, 0, row) == 0)
                    grid.SendTableMessage(DTBM_RESETROWFONT, 0, 0);
                UpdateTableRow(record, TRUE, pos, row, TRUE);
            }
        }
        UpdateTotalTime();
        UpdateTotalCharge();
        UpdateTotalExpense();
        UpdateBudgetDisplay();
        UpdateTitles();
    } else {
        // The elapsed total is brought up to date before a record starts.
        document->CalcTotalElapsed();
        LONG selected = DT_NONE;
        // Only a selection of exactly one row means restart. With three rows selected the variable
        // stays DT_NONE and a new record is started, just as with no selection.
        if (grid.GetSafeHwnd() && grid.SendTableMessage(DTBM_GETSELCOUNT, 0, 0) == 1)
            selected = grid.SendTableMessage(DTBM_GETFIRSTSEL, 0, 0);
        if (!IsNoRow(selected)) {
            // Restart the one selected record: the time since it stopped counts as paused.
            const POSITION pos = GetRowRecordPos(selected);
            // A null record means that nothing was restarted. Row, highlight and last active
            // position are then left as they were.
            if (CTimeRec* record = document->RestartRecord(pos)) {
                UpdateTableRow(record, TRUE, pos, selected, TRUE);
                HighlightActiveRow();
                UpdateTotalExpense();
                document->SetLastActivePos(pos);
            }
        } else {
            POSITION pos;
            if (CTimeRec* record = document->StartNewRecord(pos)) {
                // The new record has no row yet, so FALSE and -2 stand where the other calls pass
                // TRUE and a row index. A FALSE result starts the rollback.
                if (!UpdateTableRow(record, FALSE, pos, -2, TRUE)) {
                    // A record the grid cannot show is not kept running unseen.
                    document->StopActiveRecord();
                    document->DeleteRecord(pos);
                } else {
                    HighlightActiveRow();
                    UpdateTotalExpense();
                    document->SetLastActivePos(pos);
                }
            }
        }
        // This is called on the start path even if no record came back, and in PauseResume only on
        // resuming. Stopping and pausing do not call it.
        if (CQuillmarkApp* app = QuillmarkApp())
            app->ApplyTimerInteraction(document);
    }
    // The test covers all paths: after a stop, a failed restart or a rolled back new record the
    // document reports a stopped timer, and no tick is set.
    if (!document->IsTimerStopped())
        SetTimer(kTimerId, kTickMilliseconds);
    UpdateStateDisplay();
    UpdateFormFields();
}

// Changes only the document's state and then the display, and does nothing when no record is
// running. StartStop and OnTimer alone decide whether timer 10 is set.
void CFormDlg::PauseResume()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document || document->IsTimerStopped())
        return;
    if (document->IsTimerPaused()) {
        document->ResumeActiveRecord();
        if (CQuillmarkApp* app = QuillmarkApp())
            app->ApplyTimerInteraction(document);
    } else {
        document->PauseActiveRecord();
    }
    // Timer 10 keeps running while paused: the titles and the row follow the paused time.
    UpdateStateDisplay();
}

// Each tick works like a one-shot: the timer is killed first and set again at the end if the
// document still runs. A slow redraw therefore delays the next tick instead of letting ticks
// overlap. The early return for a stopped document or a missing active record leaves the timer off
// until StartStop sets it again.
void CFormDlg::OnTimer(UINT id)
{
    if (id != kTimerId)
        return;
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document)
        return;
    KillTimer(kTimerId);
    if (document->IsTimerStopped() || !document->GetActiveRecord())
        return;
    const POSITION pos = document->GetActivePos();
    if (CTimeRec* record = document->UpdateActiveRecord()) {
        // Only what the user would see change is redrawn, and only the running record's row.
        bool changed = false;
        // The paused and the elapsed time are compared separately because only one of them grows
        // at a time: the paused time while paused, the elapsed time otherwise.
        if (document->IsTimerPaused()) {
            changed = document->IsPausedDisplayChanged(record->m_paused) != FALSE;
        } else {
            changed = document->IsElapsedDisplayChanged(record->m_elapsed) != FALSE;
        }
        if (changed) {
            UpdateTitles();
            const int row = FindRecordRow(pos);
            if (row >= 0)
                UpdateTableRow(record, TRUE, pos, row, TRUE);
            // Elapsed time stands still during a pause, so the totals and the budget that depend
            // on it need no refresh then. The expense total is not touched by a tick at all.
            if (!document->IsTimerPaused()) {
                UpdateTotalTime();
                UpdateTotalCharge();
                UpdateBudgetDisplay();
            }
        }
        // The form fields are refreshed on each tick that yields a record, even if the row's
        // displayed time did not change.
        UpdateFormFields();
    }
    if (!document->IsTimerStopped())
        SetTimer(kTimerId, kTickMilliseconds);
}

// Brings all signs of the timer's state in line with the document. It needs the document, the
// frame and the grid, and leaves everything as it is if one is absent. Call it after the
// document's state has changed, since it reads that state and keeps only the last picture shown.
void CFormDlg::UpdateStateDisplay()
{
    CLedgerlyDoc* document = GetTimeDocument();
    CChildFrame* frame = GetChildFrame();
    if (!document || !frame || !m_grid)
        return;
    const LONG selected = m_grid->SendTableMessage(DTBM_GETSELCOUNT, 0, 0);
    const bool running = !document->IsTimerStopped();
    // Paused is only accepted together with running, so a stopped document can never show Resume
    // or the paused light.
    const bool paused = running && document->IsTimerPaused();

    // Follows the same rule as StartStop, so the text names what the command will do. With the
    // timer stopped, one selected row gives Restart, while none or several give Start. A change to
    // the selection test there has to be made here too.
    const QString startText = running         ? Text(qm::ids::kStopText)
                              : selected == 1 ? Text(qm::ids::kRestartText)
                                              : Text(qm::ids::kStartText);
    // The button shows what pressing it does: Stop while a record runs, Start (or Restart) else.
    frame->SetTimerButtonImage(running ? 4 : 0);
    frame->SetTimerButtonImage(paused ? 5 : 6);
    SetCommandText(frame->systemMenu(), qm::cmd::kSysStart, startText);
    SetCommandText(m_popup, m_popupBase + 1, startText);
    const QString pauseText = paused ? Text(qm::ids::kResumeText) : Text(qm::ids::kPauseText);
    SetCommandText(frame->systemMenu(), qm::cmd::kSysPause, pauseText);
    SetCommandText(m_popup, m_popupBase + 2, pauseText);

    // Paused has to be tested first, because a paused timer also counts as running here.
    const int picture = paused ? qm::app::kLightPaused : running ? qm::app::kLightRunning : qm::app::kLightStopped;
    // The light and the popup's icon are replaced only when the picture differs from the last one,
    // which spares a repaint on calls that change nothing.
    if (picture != m_statusPicture) {
        m_statusPicture = picture;
        if (auto* button = qobject_cast<qm::app::StatusButton*>(Control(224))) {
            button->SetPicture(qm::app::TimerBitmap(static_cast<unsigned>(picture), button->width()));
            button->repaint();
        }
        if (m_popup) {
            const unsigned check = paused    ? qm::app::kCheckPaused
                                   : running ? qm::app::kCheckRunning
                                             : qm::app::kCheckStopped;
            m_popup->menuAction()->setIcon(qm::app::TimerIcon(check));
        }
    }
    UpdateStateIcon();
    UpdateFormFields();
}

// The child frame gets the icon in any case. The main window shares it only while this child is
// the active one, so a background document cannot replace the icon of the document in front.
void CFormDlg::UpdateStateIcon()
{
    CLedgerlyDoc* document = GetTimeDocument();
    CChildFrame* frame = GetChildFrame();
    if (!document || !frame)
        return;
    const unsigned id = document->IsTimerPaused() && !document->IsTimerStopped() ? qm::app::kIconPaused
                        : document->IsTimerStopped()                             ? qm::app::kIconStopped
                                                                                 : qm::app::kIconRunning;
    const QIcon icon = qm::app::TimerIcon(id);
    frame->setWindowIcon(icon);
    CMainFrame* main = frame->GetMainFrame();
    if (main && main->MDIGetActive() == frame)
        main->setWindowIcon(icon);
}

// Builds the document's own menu once; a second call returns at the m_popup test. Its order
// matters to SetPopupItem, which counts separators too: 0 is the caption, 1 the total, 2 a
// separator, 3 Start, 4 Pause, 5 a separator, 6 Edit and 7 Set Active.
void CFormDlg::CreateDocumentPopup()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!m_mainFrame || !document || m_popup)
        return;
    UINT base = 0;
    if (!m_mainFrame->AllocPopupCommandBase(base)) {
        // The document works on without its popup; the user learns why it is missing.
        AfxMessageBox(qm::ids::kNoPopupBlock, MB_ICONINFORMATION | MB_OK);
        // m_popup stays null here, and the methods that use it test for that.
        return;
    }
    m_popupBase = base;
    m_popup = new QMenu(QString::fromUtf8(document->GetTitle().GetString()));
    m_popup->setObjectName(QStringLiteral("documentPopup"));
    CMainFrame* main = m_mainFrame;
    // The sink captures the main window and not this form, so a chosen entry arrives there as a
    // system command carrying its id.
    const qm::CommandSink sink = [main](unsigned id) { main->OnSysCommand(id); };
    QAction* caption = m_popup->addAction(QString());
    caption->setEnabled(false);
    QAction* total = m_popup->addAction(QString());
    total->setEnabled(false);
    m_popup->addSeparator();
    // The ids are offsets from the allocated base: 1 start, 2 pause, 3 edit, 4 activate.
    // OnPopupCommand and UpdateStateDisplay use the same offsets, so the three must change
    // together.
    m_popup->addAction(qm::MakeCommandAction(base + 1, Text(qm::ids::kStartText), m_popup, sink));
    QAction* pause = qm::MakeCommandAction(base + 2, Text(qm::ids::kPauseText), m_popup, sink);
    pause->setEnabled(false);
    m_popup->addAction(pause);
    m_popup->addSeparator();
    QAction* edit = qm::MakeCommandAction(base + 3, Text(qm::ids::kEditActiveText), m_popup, sink);
    edit->setEnabled(false);
    m_popup->addAction(edit);
    m_popup->addAction(qm::MakeCommandAction(base + 4, Text(qm::ids::kSetActiveText), m_popup, sink));
    m_popup->menuAction()->setIcon(qm::app::TimerIcon(qm::app::kCheckStopped));
    m_mainFrame->AddDocumentPopup(m_popup);
}

// Setting a text also enables the entry, which is how the caption and total lines, created empty
// and disabled, come to life. Positions outside the menu are ignored.
void CFormDlg::SetPopupItem(int position, const CString& text)
{
    if (!m_popup)
        return;
    const QList<QAction*> actions = m_popup->actions();
    if (position < 0 || position >= actions.size())
        return;
    actions[position]->setText(QString::fromUtf8(text.GetString()));
    actions[position]->setEnabled(true);
}

// Compares the id with this document's own base, so that entries of other documents' popups, which
// have other bases, do nothing here.
void CFormDlg::OnPopupCommand(UINT id)
{
    if (id == m_popupBase + 1) {
        StartStop();
    } else if (id == m_popupBase + 2) {
        PauseResume();
    } else if (id == m_popupBase + 3) {
        // The Edit Time dialog on the running record, its notes focused.
        if (CLedgerlyDoc* document = GetTimeDocument())
            document->EditTimeRecords(1, NOTES);
    } else if (id == m_popupBase + 4) {
        if (CChildFrame* frame = GetChildFrame())
            frame->ActivateFrame();
    }
}

void CFormDlg::CloseFrame()
{
    // The document closes: its popup leaves the main window's menu first.
    if (m_popup && m_mainFrame)
        m_mainFrame->RemoveDocumentPopup(m_popup);
    // Deleting a null popup is harmless. The pointer is cleared afterwards because the update
    // methods take a non-null m_popup as a live menu.
    delete m_popup;
    m_popup = nullptr;
    // The tick is ended before the base class closes the frame, so that no tick is left to reach a
    // form that is closing.
    KillTimer(kTimerId);
    CFormView::CloseFrame();
}
