/*
 * Moves the budget settings between public members and controls, and turns stored slots into combo
 * box selections and back. The caller has to fill the members before the dialog opens, since
 * OnInitDialog binds the boxes, fills them from m_jobLists and formats m_timeBudget as text. A
 * click on a radio button only changes which box is enabled. OnOK reads the controls back, parses
 * the time text and stores the chosen slots, and closes the dialog only when both the exchange and
 * the parsing succeed.
 */
#include "dialogs/CBudgetDlg.h"

#include "dialogs/JobListBoxes.h"
#include "platform/base/LocaleFormatValues.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/DialogForms.h"
#include "records/CLedgerlyDoc.h"
#include "resources/ids/CBudgetDlg.h"
#include "resources/ids/dialogs.h"
#include "ui_CBudgetDlg.h"

QM_DIALOG_FORM(qm::idc::budget::kTemplate, Ui::CBudgetDlg);

namespace {

namespace ids = qm::idc::budget;

// Choices 0 and 1 need no job list, so list 0 is choice 2 and list 3 is choice 5.
constexpr int kFirstListChoice = 2;

} // namespace

CBudgetDlg::CBudgetDlg(CLedgerlyDoc* doc, QWidget* parent)
    : CDialog(ids::kTemplate, parent),
      m_calculateUsing(-1),
      m_displayChoice(-1),
      m_includeExpenses(FALSE),
      m_showBudget(FALSE),
      m_pDoc(doc),
      m_chosenEntry{}
{
    MapCommand(ids::kAllRecords, BN_CLICKED, [this] { OnCalculateUsing(0); });
    MapCommand(ids::kMarkedRecords, BN_CLICKED, [this] { OnCalculateUsing(1); });
    for (int list = 0; list < JOB_LIST_COUNT; ++list)
        MapCommand(ids::kListRadio[list], BN_CLICKED, [this, list] { OnCalculateUsing(list + kFirstListChoice); });
}

CBudgetDlg::~CBudgetDlg() = default;

void CBudgetDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, ids::kChargeBudget, m_chargeBudget);
    DDX_Text(pDX, ids::kElapsedBudget, m_elapsedBudgetText);
    // The radio value is the button's position in its group, so the group's order must match the
    // numbering that EnableListBoxes compares with.
    DDX_Radio(pDX, ids::kAllRecords, m_calculateUsing);
    DDX_Radio(pDX, ids::kBudgetSpent, m_displayChoice);
    DDX_Check(pDX, ids::kIncludeExpenses, m_includeExpenses);
    DDX_Check(pDX, ids::kShowBudget, m_showBudget);
}

BOOL CBudgetDlg::FillListBoxes()
{
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        CComboBox& box = m_listBox[list];
        if (const int failure = qm::dialogs::FillJobListBox(box, m_jobLists, list); failure != 0) {
            AfxMessageBox(failure == CB_ERRSPACE ? qm::ids::kLowMemory : qm::ids::kBudgetInitFailed);
            return FALSE;
        }
        // The item is found by its slot: a sorted box has its own order.
        const int chosen = qm::dialogs::FindJobSlotItem(box, m_chosenEntry[list]);
        // A stored slot without an item in its box is reported, but the dialog still opens with
        // the other boxes filled.
        if (chosen == CB_ERR || box.SetCurSel(chosen) == CB_ERR)
            AfxMessageBox(qm::ids::kBudgetInitFailed);
    }
    return TRUE;
}

void CBudgetDlg::EnableListBoxes(int calculateUsing)
{
    // At most one box matches; for 0, 1 or the initial -1 every box is disabled.
    for (int list = 0; list < JOB_LIST_COUNT; ++list)
        m_listBox[list].EnableWindow(calculateUsing == list + kFirstListChoice);
}

BOOL CBudgetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_pDoc ||
        !qm::dialogs::ShowJobListBoxes(*this, m_pDoc->m_alwaysSort, ids::kSortedBox, ids::kUnsortedBox, m_listBox)) {
        AfxMessageBox(qm::ids::kBudgetInitFailed);
        EndDialog(IDCANCEL);
        return FALSE;
    }
    // A box that could not be filled has said so already: one failure, one message.
    if (!FillListBoxes()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    // The text has to be ready before UpdateData(FALSE) copies it to the edit control.
    m_elapsedBudgetText = m_pDoc->FormatBudgetTime(m_timeBudget);
    EnableListBoxes(m_calculateUsing);
    UpdateData(FALSE);
    return TRUE;
}

void CBudgetDlg::OnCalculateUsing(int choice) { EnableListBoxes(choice); }

void CBudgetDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const BOOL decimal = m_pDoc ? m_pDoc->m_elapsedDecimal : FALSE;
    // A plain 0 means no time budget, in the notation the document reads.
    CString text = m_elapsedBudgetText;
    // With a decimal comma the text becomes "0,00"; in hours and minutes it becomes "00:00".
    if (text == "0")
        text = decimal ? CString("0") + qm::LocaleFormats().m_decimalSeparator + "00" : CString("00:00");
    // Parsing goes into a local span, so a rejected text leaves m_timeBudget as it was.
    COleDateTimeSpan budget;
    if (!CTimeMoneyText::ParseDurationSpan(text.GetString(), &budget, decimal) ||
        budget.GetStatus() != COleDateTimeSpan::valid) {
        AfxMessageBox(qm::ids::kElapsedNotValid);
        GotoDlgCtrl(GetDlgItem(ids::kElapsedBudget));
        return;
    }
    m_timeBudget = budget;
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        const int selected = m_listBox[list].GetCurSel();
        // A box without a selection keeps the slot it came with.
        if (selected < 0)
            continue;
        const DWORD_PTR slot = m_listBox[list].GetItemData(selected);
        if (slot != static_cast<DWORD_PTR>(CB_ERR))
            m_chosenEntry[list] = static_cast<int>(slot);
    }
    EndDialog(IDOK);
}
