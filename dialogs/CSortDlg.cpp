/*
 * Offers up to three sort levels, where a level can be in use only while the one above it is. The
 * caller sets the public members, m_pGrid included, before DoModal. OnInitDialog fills the column
 * boxes from the grid, sets the radio buttons and applies the level rules before the members are
 * shown. A click on a use box reads the controls, applies the rules from that level down and
 * writes the result back. Keys and directions are not part of DoDataExchange, so OnOK collects
 * them itself.
 */
#include "dialogs/CSortDlg.h"

#include "platform/datatable/CDataTable.h"
#include "platform/ui/DialogForms.h"
#include "resources/ids/SortDlg.h"
#include "ui_SortDlg.h"

QM_DIALOG_FORM(qm::idc::sort::kTemplate, Ui::SortDlg);

namespace {
namespace ids = qm::idc::sort;
} // namespace

CSortDlg::CSortDlg(QWidget* parent) : CDialog(ids::kTemplate, parent)
{
    MapClicked(ids::kUseLevel[0], &CSortDlg::OnUseLevel1);
    MapClicked(ids::kUseLevel[1], &CSortDlg::OnUseLevel2);
    MapClicked(ids::kUseLevel[2], &CSortDlg::OnUseLevel3);
}

CSortDlg::~CSortDlg() = default;

void CSortDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, ids::kLevelBox[2], m_level3Box);
    DDX_Control(pDX, ids::kLevelBox[1], m_level2Box);
    DDX_Control(pDX, ids::kLevelBox[0], m_level1Box);
    DDX_Check(pDX, ids::kUseLevel[0], m_use1);
    DDX_Check(pDX, ids::kUseLevel[1], m_use2);
    DDX_Check(pDX, ids::kUseLevel[2], m_use3);
    DDX_Check(pDX, ids::kCaseInsensitive[0], m_noCase1);
    DDX_Check(pDX, ids::kCaseInsensitive[1], m_noCase2);
    DDX_Check(pDX, ids::kCaseInsensitive[2], m_noCase3);
    DDX_Check(pDX, ids::kHeaderClickSort, m_headerClickSort);
    DDX_Check(pDX, ids::kSortChevron, m_chevron);
}

// Every grid column after the hidden key column, in the grid's order and with its title, hidden
// ones too; each item carries its column number.
BOOL CSortDlg::FillColumnBoxes()
{
    CComboBox* boxes[3] = {&m_level1Box, &m_level2Box, &m_level3Box};
    const LONG count = m_pGrid->SendTableMessage(DTBM_GETCOLCOUNT, 0, 0);
    for (LONG column = 1; column < count; ++column) {
        char title[DT_NAME_BUFFER] = {};
        // A non-zero answer leaves the column out of all three boxes, so an item's index does not
        // tell its column: without column 2, column 3 sits at index 1. The item data does.
        if (m_pGrid->SendTableMessage(DTBM_GETCOLTITLE, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(title)) !=
            0)
            continue;
        for (CComboBox* box : boxes) {
            const int index = box->AddString(title);
            if (index < 0 || box->SetItemData(index, static_cast<DWORD_PTR>(column)) == CB_ERR)
                return FALSE;
        }
    }
    const WORD keys[3] = {m_key1, m_key2, m_key3};
    for (int level = 0; level < 3; ++level) {
        CComboBox* box = boxes[level];
        // Key 0 matches no item, as columns are added from 1, so the box stays without a
        // selection; so does a key whose column is not offered.
        box->SetCurSel(-1);
        for (int i = 0; i < box->GetCount(); ++i)
            if (box->GetItemData(i) == keys[level]) {
                box->SetCurSel(i);
                break;
            }
    }
    return TRUE;
}

BOOL CSortDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_pGrid || !FillColumnBoxes())
        return FALSE;
    const BOOL ascending[3] = {m_ascending1, m_ascending2, m_ascending3};
    for (int level = 0; level < 3; ++level)
        CheckRadioButton(ids::kAscending[level], ids::kDescending[level],
                         ascending[level] ? ids::kAscending[level] : ids::kDescending[level]);
    // Top down, because each rule may clear the flag the next one reads: with flags 0, 1, 1 the
    // first clears m_use2 and the second then clears m_use3. UpdateData must come after them to
    // show the cleared flags.
    ApplyLevel1Rules();
    ApplyLevel2Rules();
    ApplyLevel3Rules();
    UpdateData(FALSE);
    return TRUE;
}

void CSortDlg::ApplyLevel1Rules()
{
    for (UINT id : {ids::kLevelBox[0], ids::kAscending[0], ids::kDescending[0], ids::kCaseInsensitive[0]})
        EnableDlgItem(id, m_use1);
    if (!m_use1)
        m_use2 = FALSE;
    EnableDlgItem(ids::kUseLevel[1], m_use1);
}

void CSortDlg::ApplyLevel2Rules()
{
    for (UINT id : {ids::kLevelBox[1], ids::kAscending[1], ids::kDescending[1], ids::kCaseInsensitive[1]})
        EnableDlgItem(id, m_use2);
    if (!m_use2)
        m_use3 = FALSE;
    EnableDlgItem(ids::kUseLevel[2], m_use2);
}

void CSortDlg::ApplyLevel3Rules()
{
    for (UINT id : {ids::kLevelBox[2], ids::kAscending[2], ids::kDescending[2], ids::kCaseInsensitive[2]})
        EnableDlgItem(id, m_use3);
}

void CSortDlg::OnUseLevel1()
{
    // Takes the click into m_use1 first; otherwise the rules would work on the old flag and the
    // last UpdateData would undo the click.
    UpdateData(TRUE);
    ApplyLevel1Rules();
    ApplyLevel2Rules();
    ApplyLevel3Rules();
    UpdateData(FALSE);
}

void CSortDlg::OnUseLevel2()
{
    UpdateData(TRUE);
    ApplyLevel2Rules();
    ApplyLevel3Rules();
    UpdateData(FALSE);
}

void CSortDlg::OnUseLevel3()
{
    UpdateData(TRUE);
    ApplyLevel3Rules();
    UpdateData(FALSE);
}

void CSortDlg::OnOK()
{
    CComboBox* boxes[3] = {&m_level1Box, &m_level2Box, &m_level3Box};
    WORD* keys[3] = {&m_key1, &m_key2, &m_key3};
    BOOL* ascending[3] = {&m_ascending1, &m_ascending2, &m_ascending3};
    for (int level = 0; level < 3; ++level) {
        // Read whether or not the level is in use, so a level switched off keeps its column. No
        // selection gives key 0.
        const int selected = boxes[level]->GetCurSel();
        const DWORD_PTR data = selected < 0 ? static_cast<DWORD_PTR>(CB_ERR) : boxes[level]->GetItemData(selected);
        *keys[level] = data == static_cast<DWORD_PTR>(CB_ERR) ? 0 : static_cast<WORD>(data);
        *ascending[level] = IsDlgButtonChecked(ids::kAscending[level]) == BST_CHECKED;
    }
    CDialog::OnOK();
}
