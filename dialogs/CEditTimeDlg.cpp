#include "dialogs/CEditTimeDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QPlainTextEdit>
#include <QTimer>

#include "dialogs/JobListBoxes.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/DialogForms.h"
#include "records/CLedgerlyDoc.h"
#include "records/CQBSettings.h"
#include "records/CTimeRec.h"
#include "records/DocumentColumns.h"
#include "records/EditTimeDialog.h"
#include "records/TimeLimits.h"
#include "resources/ids/CEditTimeDlg.h"
#include "resources/ids/dialogs.h"
#include "ui_CEditTimeDlg.h"

QM_DIALOG_FORM(qm::idc::edittime::kTemplate, Ui::CEditTimeDlg);

namespace {

namespace ids = qm::idc::edittime;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// A typed amount with its sign: the currency parse reads the digits; a minus sign or the
// accounting brackets make it negative.
float ParseSignedAmount(const CString& text)
{
    const float amount = CTimeMoneyText::ParseCurrency(text.GetString());
    const std::string s = text.GetString();
    const bool negative = s.find('-') != std::string::npos || s.find('(') != std::string::npos;
    return negative ? -amount : amount;
}

// The control whose field a document column shows.
UINT FocusControlOfColumn(int column)
{
    switch (column) {
    case START_DATE: return ids::kStartDate;
    case START_TIME: return ids::kStartTime;
    case STOP_DATE: return ids::kStopDate;
    case STOP_TIME: return ids::kStopTime;
    case ELAPSED_TIME: return ids::kElapsed;
    case PAUSED_TIME: return ids::kPaused;
    case HOURLY_RATE: return ids::kRate;
    case EXPENSE: return ids::kExpense;
    case MARK: return ids::kMark;
    default: return ids::kNotes;
    }
}

// The job list a document column shows, or -1.
int JobListOfColumn(int column)
{
    switch (column) {
    case PROJECT: return JOB_PROJECT;
    case CATEGORY: return JOB_CATEGORY;
    case CLIENT: return JOB_CLIENT;
    case EXPORTED: return JOB_EXPORTED;
    case BILLABLE: return JOB_BILLABLE;
    case CLASS: return JOB_CLASS;
    case ITEM: return JOB_ITEM;
    case CUSTOMER: return JOB_CUSTOMER;
    case EMPLOYEE: return JOB_EMPLOYEE;
    case WAGE: return JOB_WAGE;
    default: return -1;
    }
}

} // namespace

CEditTimeDlg::CEditTimeDlg(CLedgerlyDoc* doc, QWidget* parent)
    : CDialog(ids::kTemplate, parent),
      m_focusColumn(0),
      m_notesLength(0),
      m_useOwnRate(FALSE),
      m_autoAdjust(FALSE),
      m_markCheck(FALSE),
      m_startDate(CTime::GetCurrentTime()),
      m_startTime(m_startDate),
      m_stopDate(m_startDate),
      m_stopTime(m_startDate),
      m_start(m_startDate),
      m_stop(m_startDate),
      m_jobIndex{},
      m_hourlyRate(0.0f),
      m_expense(0.0f),
      m_active(FALSE),
      m_pausedFlag(FALSE),
      m_adjustOption(0),
      m_pDoc(doc)
{
    MapClicked(ids::kRecalculate, &CEditTimeDlg::OnRecalculate);
    MapClicked(ids::kAutoAdjust, &CEditTimeDlg::OnAutoAdjustClicked);
    MapCommand(ids::kElapsed, EN_KILLFOCUS, &CEditTimeDlg::OnElapsedKillFocus);
    MapCommand(ids::kPaused, EN_KILLFOCUS, &CEditTimeDlg::OnPausedKillFocus);
    MapCommand(ids::kStartDate, NM_KILLFOCUS, &CEditTimeDlg::OnStartKillFocus);
    MapCommand(ids::kStartTime, NM_KILLFOCUS, &CEditTimeDlg::OnStartKillFocus);
    MapCommand(ids::kStopDate, NM_KILLFOCUS, &CEditTimeDlg::OnStopKillFocus);
    MapCommand(ids::kStopTime, NM_KILLFOCUS, &CEditTimeDlg::OnStopKillFocus);
    MapCommand(ids::kRate, EN_KILLFOCUS, &CEditTimeDlg::OnMoneyKillFocus);
    MapCommand(ids::kExpense, EN_KILLFOCUS, &CEditTimeDlg::OnMoneyKillFocus);
    MapClicked(ids::kUseOwnRate, &CEditTimeDlg::OnUseOwnRate);
    MapCommand(ids::kNotes, EN_CHANGE, &CEditTimeDlg::OnNotesChange);
    MapCommand(ids::kNotesLength, EN_SETFOCUS, &CEditTimeDlg::OnNotesLengthFocus);
    MapClicked(ids::kCancelRemaining, &CEditTimeDlg::OnCancelRemaining);
    for (int list = 0; list < JOB_LIST_COUNT; ++list)
        MapCommand(ids::kListButton[list], BN_CLICKED, [this, list] { OnJobListButton(list); });
}

CEditTimeDlg::~CEditTimeDlg() = default;

BOOL CEditTimeDlg::Truncate() const { return m_pDoc && m_pDoc->m_roundingMode != CTimeMoneyText::kRoundNone; }

void CEditTimeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    const BOOL saving = pDX->m_bSaveAndValidate;
    if (!saving) {
        m_startDate = m_startTime = m_start;
        m_stopDate = m_stopTime = m_stop;
        m_rateText = m_useOwnRate ? CTimeMoneyText::FormatCurrency(m_hourlyRate) : CString();
        m_expenseText = CTimeMoneyText::FormatCurrency(m_expense);
        if (m_pDoc) {
            m_pausedText = m_pDoc->FormatElapsed(m_paused, m_pDoc->m_pausedDecimal, FALSE, FALSE);
            m_elapsedText = m_pDoc->FormatElapsed(m_elapsed, m_pDoc->m_elapsedDecimal, FALSE, FALSE);
        }
        m_shownElapsedText = m_elapsedText;
        m_shownPausedText = m_pausedText;
        m_shownRateText = m_rateText;
        m_shownExpenseText = m_expenseText;
    }
    DDX_DateTimeCtrl(pDX, ids::kStartDate, m_startDate);
    DDX_DateTimeCtrl(pDX, ids::kStartTime, m_startTime);
    DDX_DateTimeCtrl(pDX, ids::kStopDate, m_stopDate);
    DDX_DateTimeCtrl(pDX, ids::kStopTime, m_stopTime);
    DDX_Text(pDX, ids::kElapsed, m_elapsedText);
    DDX_Text(pDX, ids::kPaused, m_pausedText);
    DDX_Text(pDX, ids::kRate, m_rateText);
    DDX_Check(pDX, ids::kUseOwnRate, m_useOwnRate);
    DDX_Check(pDX, ids::kAutoAdjust, m_autoAdjust);
    DDX_Check(pDX, ids::kMark, m_markCheck);
    DDX_Text(pDX, ids::kExpense, m_expenseText);
    DDX_Text(pDX, ids::kId, m_id);
    DDX_Text(pDX, ids::kNotes, m_notes);
    DDV_MaxChars(pDX, m_notes, CTimeRec::kMaxNotesLength);
    DDX_Text(pDX, ids::kNotesLength, m_notesLength);
    if (!saving)
        return;

    m_start = CTime(m_startDate.GetYear(), m_startDate.GetMonth(), m_startDate.GetDay(), m_startTime.GetHour(),
                    m_startTime.GetMinute(), m_startTime.GetSecond());
    m_stop = CTime(m_stopDate.GetYear(), m_stopDate.GetMonth(), m_stopDate.GetDay(), m_stopTime.GetHour(),
                   m_stopTime.GetMinute(), m_stopTime.GetSecond());
    switch (GetCheckedRadioButton(ids::kAdjustElapsed, ids::kAdjustStop)) {
    case ids::kAdjustStart: m_adjustOption = CTimeRec::ADJUST_START; break;
    case ids::kAdjustStop: m_adjustOption = CTimeRec::ADJUST_STOP; break;
    case ids::kAdjustPaused: m_adjustOption = CTimeRec::ADJUST_PAUSED; break;
    default: m_adjustOption = CTimeRec::ADJUST_ELAPSED; break;
    }
    // A running record's stop is always now: it cannot absorb an edit.
    if (m_active && m_adjustOption == CTimeRec::ADJUST_STOP)
        m_adjustOption = CTimeRec::ADJUST_ELAPSED;
    // A text the user left alone keeps the exact value behind it (the text may be rounded).
    if (!m_useOwnRate)
        m_hourlyRate = -1.0f;
    else if (m_rateText != m_shownRateText || m_hourlyRate < 0.0f)
        m_hourlyRate = std::max(0.0f, CTimeMoneyText::ParseCurrency(m_rateText.GetString()));
    if (m_expenseText != m_shownExpenseText)
        m_expense = m_expenseText.IsEmpty() ? 0.0f : ParseSignedAmount(m_expenseText);
}

BOOL CEditTimeDlg::FillListBoxes()
{
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        CComboBox& box = m_listBox[list];
        if (const int failure = qm::dialogs::FillJobListBox(box, m_jobLists, list); failure != 0) {
            if (failure == CB_ERRSPACE)
                AfxMessageBox(qm::ids::kLowMemory);
            return FALSE;
        }
        const int chosen = qm::dialogs::FindJobSlotItem(box, m_jobIndex[static_cast<size_t>(list)]);
        if (chosen != CB_ERR && box.SetCurSel(chosen) == CB_ERR)
            return FALSE;
    }
    return TRUE;
}

void CEditTimeDlg::SetInitialFocus()
{
    const int list = JobListOfColumn(m_focusColumn);
    CWnd* target = list >= 0 ? &m_listBox[list] : GetDlgItem(FocusControlOfColumn(m_focusColumn));
    if (target && target->Widget() && target->IsWindowEnabled())
        GotoDlgCtrl(target);
    else
        GotoDlgCtrl(GetDlgItem(ids::kNotes));
}

void CEditTimeDlg::ShowExportedState()
{
    ShowDlgItem(ids::kExportedNotice, FALSE);
    if (!m_pDoc->IsQBIntegrationEnabled())
        return;
    // An exported record belongs to the accounting program: it can be looked at, not changed.
    if (!IsNotExported(m_jobIndex[JOB_EXPORTED], m_pDoc)) {
        EnableDlgItem(IDOK, FALSE);
        ShowDlgItem(ids::kExportedNotice, TRUE);
    }
    EnableDlgItem(ids::kSortedBox[JOB_EXPORTED], FALSE);
    EnableDlgItem(ids::kUnsortedBox[JOB_EXPORTED], FALSE);
}

BOOL CEditTimeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto fail = [this] {
        AfxMessageBox(qm::ids::kEditTimeInitFailed);
        EndDialog(IDCANCEL);
        return FALSE;
    };
    if (!m_pDoc ||
        !qm::dialogs::ShowJobListBoxes(*this, m_pDoc->m_alwaysSort, ids::kSortedBox, ids::kUnsortedBox, m_listBox))
        return fail();
    // Without a job-list editor in the program its buttons stay off.
    for (UINT button : ids::kListButton)
        EnableDlgItem(button, qm::HasEditTimeJobListEditor() ? TRUE : FALSE);
    if (m_active) {
        EnableDlgItem(ids::kStopDate, FALSE);
        EnableDlgItem(ids::kStopTime, FALSE);
        EnableDlgItem(ids::kAdjustStop, FALSE);
    }
    m_useOwnRate = m_hourlyRate != -1.0f ? TRUE : FALSE;
    auto* rate = dynamic_cast<CEdit*>(GetDlgItem(ids::kRate));
    if (!rate)
        return fail();
    rate->EnableWindow(m_useOwnRate);
    rate->SetReadOnly(!m_useOwnRate);

    UINT radio = ids::kAdjustElapsed;
    if (m_adjustOption == CTimeRec::ADJUST_START)
        radio = ids::kAdjustStart;
    else if (m_adjustOption == CTimeRec::ADJUST_STOP)
        radio = m_active ? ids::kAdjustElapsed : ids::kAdjustStop;
    else if (m_adjustOption == CTimeRec::ADJUST_PAUSED)
        radio = ids::kAdjustPaused;
    CheckRadioButton(ids::kAdjustElapsed, ids::kAdjustStop, radio);

    auto* notes = dynamic_cast<CEdit*>(GetDlgItem(ids::kNotes));
    if (!notes)
        return fail();
    notes->SetLimitText(CTimeRec::kMaxNotesLength);
    m_notesLength = static_cast<UINT>(QString::fromUtf8(m_notes.GetString()).size());

    if (!FillListBoxes())
        return fail();
    SetInitialFocus();
    ShowExportedState();
    UpdateData(FALSE);
    return FALSE;
}

BOOL CEditTimeDlg::MoveIntoYearLimits(CTime& time)
{
    CTime probe = time;
    if (!CTimeRec::ClampToTimeLimits(probe, FALSE))
        return FALSE;
    const int year = time < qm::TimeLimitLow() ? qm::TimeLimitLow().GetYear() : qm::TimeLimitHigh().GetYear();
    int day = time.GetDay();
    // 29 February has no place in a year without it.
    if (time.GetMonth() == 2 && day == 29 && !IsLeapYear(year))
        day = 28;
    time = CTime(year, time.GetMonth(), day, time.GetHour(), time.GetMinute(), time.GetSecond());
    return TRUE;
}

BOOL CEditTimeDlg::ValidateValues()
{
    if (!UpdateData(TRUE))
        return FALSE;
    if (!m_pDoc)
        return FALSE;
    auto refuse = [this](UINT message, UINT control) {
        AfxMessageBox(message);
        GotoDlgCtrl(GetDlgItem(control));
        return FALSE;
    };
    // A text the user left alone keeps the exact value behind it.
    if (m_pausedText != m_shownPausedText) {
        LONG seconds = 0;
        if (!CTimeMoneyText::ParseDuration(m_pausedText.GetString(), &seconds, m_pDoc->m_pausedDecimal) || seconds < 0)
            return refuse(qm::ids::kPausedInvalid, ids::kPaused);
        m_paused = CTimeSpan(seconds);
    }
    if (m_elapsedText != m_shownElapsedText) {
        LONG seconds = 0;
        if (!CTimeMoneyText::ParseDuration(m_elapsedText.GetString(), &seconds, m_pDoc->m_elapsedDecimal) ||
            seconds < 0)
            return refuse(qm::ids::kElapsedNotValid, ids::kElapsed);
        m_elapsed = CTimeSpan(seconds);
    }
    if (MoveIntoYearLimits(m_start)) {
        UpdateData(FALSE);
        return refuse(qm::ids::kStartInvalid, ids::kStartDate);
    }
    if (MoveIntoYearLimits(m_stop)) {
        UpdateData(FALSE);
        return refuse(qm::ids::kStopInvalid, ids::kStopDate);
    }
    UpdateData(FALSE);
    return TRUE;
}

bool CEditTimeDlg::IsLeavingForCancel() const
{
    auto isCancel = [](const QWidget* w) {
        const UINT id = qm::ui::ControlIdOf(w);
        return w && qobject_cast<const QAbstractButton*>(w) && (id == IDCANCEL || id == ids::kCancelRemaining);
    };
    // The focus goes to the button the user pressed, or the mouse is on it.
    if (isCancel(QApplication::focusWidget()))
        return true;
    return QApplication::mouseButtons() != Qt::NoButton && isCancel(QApplication::widgetAt(QCursor::pos()));
}

void CEditTimeDlg::FocusCheckFailed()
{
    // The click that left the field must not go on to act (OK would show the message again).
    m_focusCheckFailed = true;
    QTimer::singleShot(0, this, [this] { m_focusCheckFailed = false; });
}

void CEditTimeDlg::RunRecalcTimes()
{
    CTimeRec::RecalcTimes(m_active, m_start, m_stop, m_elapsed, m_paused, m_pausedFlag, m_pauseStart, m_pausedBefore,
                          CTimeRec::AdjustOption(m_adjustOption), Truncate());
    UpdateData(FALSE);
}

void CEditTimeDlg::OnRecalculate()
{
    if (ValidateValues())
        RunRecalcTimes();
}

void CEditTimeDlg::OnAutoAdjustClicked()
{
    UpdateData(TRUE);
    if (m_autoAdjust && ValidateValues())
        RunRecalcTimes();
}

bool CEditTimeDlg::AdjustsAfterEdit()
{
    if (IsLeavingForCancel())
        return false;
    if (!ValidateValues()) {
        FocusCheckFailed();
        return false;
    }
    return m_autoAdjust != FALSE;
}

void CEditTimeDlg::AdjustAfterEdit(AdjustRoutine routine, CTimeRec::AdjustOption option)
{
    routine(m_active, m_start, m_stop, m_elapsed, m_paused, m_pausedFlag, m_pauseStart, m_pausedBefore, option,
            Truncate());
    UpdateData(FALSE);
}

void CEditTimeDlg::OnElapsedKillFocus()
{
    if (!AdjustsAfterEdit())
        return;
    CTimeRec::AdjustOption option = CTimeRec::AdjustOption(m_adjustOption);
    if (option == CTimeRec::ADJUST_ELAPSED)
        option = m_active ? CTimeRec::ADJUST_START : CTimeRec::ADJUST_STOP;
    AdjustAfterEdit(&CTimeRec::AdjustForElapsedEdit, option);
}

void CEditTimeDlg::OnPausedKillFocus()
{
    if (AdjustsAfterEdit())
        AdjustAfterEdit(&CTimeRec::AdjustForPausedEdit, CTimeRec::AdjustOption(m_adjustOption));
}

void CEditTimeDlg::OnStartKillFocus()
{
    if (!AdjustsAfterEdit())
        return;
    const CTimeRec::AdjustOption option =
        m_adjustOption == CTimeRec::ADJUST_START ? CTimeRec::ADJUST_ELAPSED : CTimeRec::AdjustOption(m_adjustOption);
    AdjustAfterEdit(&CTimeRec::AdjustForStartEdit, option);
}

void CEditTimeDlg::OnStopKillFocus()
{
    if (m_active || !AdjustsAfterEdit())
        return;
    const CTimeRec::AdjustOption option =
        m_adjustOption == CTimeRec::ADJUST_STOP ? CTimeRec::ADJUST_ELAPSED : CTimeRec::AdjustOption(m_adjustOption);
    AdjustAfterEdit(&CTimeRec::AdjustForStopEdit, option);
}

void CEditTimeDlg::OnMoneyKillFocus()
{
    UpdateData(TRUE);
    UpdateData(FALSE);
}

void CEditTimeDlg::OnUseOwnRate()
{
    auto* rate = dynamic_cast<CEdit*>(GetDlgItem(ids::kRate));
    if (!rate)
        return;
    const BOOL on = IsDlgButtonChecked(ids::kUseOwnRate) == BST_CHECKED ? TRUE : FALSE;
    rate->EnableWindow(on);
    rate->SetReadOnly(!on);
}

void CEditTimeDlg::OnNotesChange()
{
    CString text;
    GetDlgItemText(ids::kNotes, text);
    m_notesLength = static_cast<UINT>(QString::fromUtf8(text.GetString()).size());
    CString count;
    count.Format("%d", static_cast<int>(m_notesLength));
    SetDlgItemText(ids::kNotesLength, count.GetString());
}

void CEditTimeDlg::OnNotesLengthFocus() { GotoDlgCtrl(GetDlgItem(ids::kNotes)); }

void CEditTimeDlg::OnOK()
{
    if (m_focusCheckFailed) {
        m_focusCheckFailed = false;
        return;
    }
    if (!ValidateValues())
        return;
    TakeListChoices();
    CDialog::OnOK();
}

// The chosen slot of each shown drop-down into the indexes; a list without a selection keeps its
// index.
void CEditTimeDlg::TakeListChoices()
{
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        const int selected = m_listBox[list].GetCurSel();
        if (selected < 0)
            continue;
        const DWORD_PTR slot = m_listBox[list].GetItemData(selected);
        if (slot != static_cast<DWORD_PTR>(CB_ERR))
            m_jobIndex[static_cast<size_t>(list)] = static_cast<int>(slot);
    }
}

void CEditTimeDlg::OnJobListButton(int list)
{
    if (!m_pDoc || !qm::RunEditTimeJobListEditor(*m_pDoc, list))
        return;
    // The lists may have lost entries: the user's choices so far stay where their entries still
    // exist, and fall back to the default entry where not.
    TakeListChoices();
    m_jobLists.CopyAllJobLists(*m_pDoc);
    for (int k = 0; k < JOB_LIST_COUNT; ++k)
        if (!m_jobLists.IsValidJobIndex(k, m_jobIndex[static_cast<size_t>(k)]))
            m_jobIndex[static_cast<size_t>(k)] = 0;
    if (!qm::dialogs::ShowJobListBoxes(*this, m_pDoc->m_alwaysSort, ids::kSortedBox, ids::kUnsortedBox, m_listBox) ||
        !FillListBoxes()) {
        AfxMessageBox(qm::ids::kEditTimeInitFailed);
        EndDialog(IDCANCEL);
        return;
    }
    ShowExportedState();
}

void CEditTimeDlg::OnCancelRemaining() { EndDialog(kEditTimeCancelRemaining); }
