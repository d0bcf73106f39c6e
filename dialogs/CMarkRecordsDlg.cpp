/*
 * Gathers the conditions for marking records: for each job list either any entry or one chosen
 * slot, plus a start and a stop date range. OnInitDialog binds and fills the boxes from
 * m_jobLists, so those lists must be in place before the dialog runs. It then sets the Any flags,
 * so the user narrows a condition by clearing its flag. The click handlers move the check boxes
 * into the members and enable the box or pickers that belong to them. OnOK turns the box
 * selections into slots before the base class ends the dialog.
 */
#include "dialogs/CMarkRecordsDlg.h"

#include "dialogs/JobListBoxes.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/DialogForms.h"
#include "records/CLedgerlyDoc.h"
#include "resources/ids/MarkRecordsDlg.h"
#include "resources/ids/dialogs.h"
#include "ui_MarkRecordsDlg.h"

QM_DIALOG_FORM(qm::idc::markspecial::kTemplate, Ui::MarkRecordsDlg);

namespace {

namespace ids = qm::idc::markspecial;

// Keeps the calendar day and replaces the time of day: a day at 14:35 with 23, 59, 59 gives the
// last second of that same day.
CTime DayAt(const CTime& day, int hour, int minute, int second)
{
    return CTime(day.GetYear(), day.GetMonth(), day.GetDay(), hour, minute, second);
}

} // namespace

CMarkSpecialDlg::CMarkSpecialDlg(CLedgerlyDoc* doc, QWidget* parent, CTime today)
    : CDialog(ids::kTemplate, parent),
      m_pDoc(doc),
      m_anyCategory(FALSE),
      m_anyClient(FALSE),
      m_anyProject(FALSE),
      m_anyExported(FALSE),
      m_anyBillable(FALSE),
      m_anyClass(FALSE),
      m_anyItem(FALSE),
      m_anyCustomer(FALSE),
      m_anyEmployee(FALSE),
      m_anyWage(FALSE),
      m_anyStartDate(FALSE),
      m_unmarkOthers(FALSE),
      m_anyStopDate(FALSE),
      m_beginStart(DayAt(today, 0, 0, 0)),
      m_beginStop(DayAt(today, 0, 0, 0)),
      m_endStart(DayAt(today, 23, 59, 59)),
      m_endStop(DayAt(today, 23, 59, 59))
{
    // The list number is captured by value, so one handler serves the buttons of all job lists and
    // still knows which one was clicked.
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        m_chosenSlot[list] = -1;
        MapCommand(ids::kAnyList[list], BN_CLICKED, [this, list] { OnAnyListClicked(list); });
    }
    MapClicked(ids::kAnyStartDate, &CMarkSpecialDlg::OnAnyStartDate);
    MapClicked(ids::kAnyStopDate, &CMarkSpecialDlg::OnAnyStopDate);
    MapClicked(ids::kUnmarkOthers, &CMarkSpecialDlg::OnUnmarkOthers);
}

CMarkSpecialDlg::~CMarkSpecialDlg() = default;

// Returns a reference because DoDataExchange writes through it and OnInitDialog assigns to it. A
// number without a case of its own, even one outside the lists, ends at the wage flag.
BOOL& CMarkSpecialDlg::AnyFlag(int list)
{
    switch (list) {
    case JOB_PROJECT: return m_anyProject;
    case JOB_CATEGORY: return m_anyCategory;
    case JOB_CLIENT: return m_anyClient;
    case JOB_EXPORTED: return m_anyExported;
    case JOB_BILLABLE: return m_anyBillable;
    case JOB_CLASS: return m_anyClass;
    case JOB_ITEM: return m_anyItem;
    case JOB_CUSTOMER: return m_anyCustomer;
    case JOB_EMPLOYEE: return m_anyEmployee;
    default: return m_anyWage;
    }
}

void CMarkSpecialDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The pickers are bound as controls as well as exchanged as values, since the handlers for the
    // two date flags enable and disable them.
    DDX_Control(pDX, ids::kBeginStartDate, m_beginStartPicker);
    DDX_Control(pDX, ids::kBeginStopDate, m_beginStopPicker);
    DDX_Control(pDX, ids::kEndStartDate, m_endStartPicker);
    DDX_Control(pDX, ids::kEndStopDate, m_endStopPicker);
    DDX_DateTimeCtrl(pDX, ids::kBeginStartDate, m_beginStart);
    DDX_DateTimeCtrl(pDX, ids::kBeginStopDate, m_beginStop);
    DDX_DateTimeCtrl(pDX, ids::kEndStartDate, m_endStart);
    DDX_DateTimeCtrl(pDX, ids::kEndStopDate, m_endStop);
    for (int list = 0; list < JOB_LIST_COUNT; ++list)
        DDX_Check(pDX, ids::kAnyList[list], AnyFlag(list));
    DDX_Check(pDX, ids::kAnyStartDate, m_anyStartDate);
    DDX_Check(pDX, ids::kUnmarkOthers, m_unmarkOthers);
    DDX_Check(pDX, ids::kAnyStopDate, m_anyStopDate);
}

BOOL CMarkSpecialDlg::FillListBoxes()
{
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        CComboBox& box = m_listBox[list];
        // Zero means success. A lack of space gets its own message here, and OnInitDialog then
        // adds its general one, because FALSE ends the dialog there.
        if (const int failure = qm::dialogs::FillJobListBox(box, m_jobLists, list); failure != 0) {
            if (failure == CB_ERRSPACE)
                AfxMessageBox(qm::ids::kLowMemory);
            return FALSE;
        }
        // Starts without a selection, so a box the user never picks from leaves its slot at -1 in
        // OnOK.
        box.SetCurSel(-1);
    }
    return TRUE;
}

BOOL CMarkSpecialDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The order matters: the document is tested before its sort setting is read, and the boxes are
    // bound before FillListBoxes adds entries to them.
    if (!m_pDoc ||
        !qm::dialogs::ShowJobListBoxes(*this, m_pDoc->m_alwaysSort, ids::kSortedBox, ids::kUnsortedBox, m_listBox) ||
        !FillListBoxes()) {
        AfxMessageBox(qm::ids::kMarkSpecialInitFailed);
        EndDialog(IDCANCEL);
        return FALSE;
    }
    // Flags set by the caller are overwritten here. Boxes and pickers are disabled to agree with
    // the flags, and the UpdateData(FALSE) below brings the flags to the check boxes.
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        AnyFlag(list) = TRUE;
        m_listBox[list].EnableWindow(FALSE);
    }
    m_anyStartDate = TRUE;
    m_anyStopDate = TRUE;
    for (CDateTimeCtrl* picker : {&m_beginStartPicker, &m_endStartPicker, &m_beginStopPicker, &m_endStopPicker})
        picker->EnableWindow(FALSE);
    m_unmarkOthers = TRUE;
    UpdateData(FALSE);
    return TRUE;
}

void CMarkSpecialDlg::OnAnyListClicked(int list)
{
    // The clicked state must reach the flag first, as the next line enables the box by its
    // opposite: clearing Any for list 3 makes box 3 usable, ticking it again disables the box but
    // keeps its selection.
    UpdateData(TRUE);
    m_listBox[list].EnableWindow(!AnyFlag(list));
    UpdateData(FALSE);
}

void CMarkSpecialDlg::OnAnyStartDate()
{
    UpdateData(TRUE);
    m_beginStartPicker.EnableWindow(!m_anyStartDate);
    m_endStartPicker.EnableWindow(!m_anyStartDate);
    UpdateData(FALSE);
}

void CMarkSpecialDlg::OnAnyStopDate()
{
    UpdateData(TRUE);
    m_beginStopPicker.EnableWindow(!m_anyStopDate);
    m_endStopPicker.EnableWindow(!m_anyStopDate);
    UpdateData(FALSE);
}

void CMarkSpecialDlg::OnUnmarkOthers()
{
    UpdateData(TRUE);
    UpdateData(FALSE);
}

void CMarkSpecialDlg::OnOK()
{
    // Disabled boxes are not skipped. An entry picked before Any was ticked again still sets its
    // slot, so a slot other than -1 does not mean that the list's Any flag is off.
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        const int selected = m_listBox[list].GetCurSel();
        if (selected < 0)
            continue;
        const DWORD_PTR slot = m_listBox[list].GetItemData(selected);
        // GetItemData reports failure as CB_ERR; the slot then keeps its earlier value instead of
        // taking the error code as a slot number.
        if (slot != static_cast<DWORD_PTR>(CB_ERR))
            m_chosenSlot[list] = static_cast<int>(slot);
    }
    CDialog::OnOK();
}
