/*
 * Lets the user choose the default entry of each job list and whether those defaults apply at all.
 * The caller supplies m_pDoc, m_listSize and m_defaultEntry before the page opens; OnInitDialog
 * binds the boxes, fills them and disables them when the previous record is the source. Items
 * carry their slot as item data, which OnOK stores back into m_defaultEntry. The source radio
 * buttons are set and read directly, while the mark goes through the data exchange.
 */
#include "dialogs/CDocPrefDefault.h"

#include "dialogs/JobListBoxes.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/DialogForms.h"
#include "records/CLedgerlyDoc.h"
#include "resources/ids/CDocPrefDefault.h"
#include "resources/ids/dialogs.h"
#include "ui_CDocPrefDefault.h"

QM_DIALOG_FORM(qm::idc::docdefault::kTemplate, Ui::CDocPrefDefault);

namespace {

namespace ids = qm::idc::docdefault;

} // namespace

CDocPrefDefault::CDocPrefDefault()
    : CPropertyPage(ids::kTemplate), m_listSize{}, m_defaultsSource(1), m_pDoc(nullptr), m_defaultMark(FALSE)
{
    // No slot is -1, so a list whose default was not set opens on its first item.
    for (int& entry : m_defaultEntry)
        entry = -1;
    MapClicked(ids::kPreviousActive, &CDocPrefDefault::OnPreviousActive);
    MapClicked(ids::kItemsDefined, &CDocPrefDefault::OnItemsDefined);
}

CDocPrefDefault::~CDocPrefDefault() = default;

void CDocPrefDefault::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, ids::kPreviousActive, m_sourceRadio);
    DDX_Control(pDX, ids::kMarked, m_markedCheck);
    DDX_Check(pDX, ids::kMarked, m_defaultMark);
}

// Remembers the default as a slot and looks up its index only after the last item is in, since
// adding to a sorted box can shift the items before it.
BOOL CDocPrefDefault::FillJobList(CComboBox& box, int listSize, int list, int defaultEntry)
{
    box.ResetContent();
    int chosen = -1;
    // Skipped slots make index and slot differ even in an unsorted box: with slots 0, 1 and 3 in
    // use, slot 3 is item 2.
    for (int slot = 0; slot < listSize; ++slot) {
        CString text;
        if (!m_pDoc->GetJobDisplayText(list, slot, text))
            continue; // an empty slot
        const int index = box.AddString(text.GetString());
        if (index < 0 || box.SetItemData(index, static_cast<DWORD_PTR>(slot)) == CB_ERR) {
            AfxMessageBox(index == CB_ERRSPACE ? qm::ids::kLowMemory : qm::ids::kDocumentPreferencesInitFailed, MB_OK);
            return FALSE;
        }
        if (slot == defaultEntry)
            chosen = slot;
    }
    // The box's own order: the chosen slot is found by its item data.
    int select = 0;
    for (int index = 0; chosen >= 0 && index < box.GetCount(); ++index)
        if (box.GetItemData(index) == static_cast<DWORD_PTR>(chosen))
            select = index;
    // A default slot that is empty or out of range selects the first item, and an empty box gets
    // no selection.
    box.SetCurSel(box.GetCount() > 0 ? select : -1);
    return TRUE;
}

void CDocPrefDefault::EnableItems(BOOL enable)
{
    // While the integration is on, the JOB_EXPORTED box stays disabled even when the page's own
    // items are in use.
    const BOOL integration = m_pDoc && m_pDoc->IsQBIntegrationEnabled();
    m_markedCheck.EnableWindow(enable);
    for (int list = 0; list < JOB_LIST_COUNT; ++list)
        m_listControl[list].EnableWindow(enable && !(list == JOB_EXPORTED && integration));
}

BOOL CDocPrefDefault::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Each failure is reported once, in this sheet's own words, and the sheet ends.
    if (!m_pDoc || !qm::dialogs::ShowJobListBoxes(*this, m_pDoc->m_alwaysSort, ids::kSortedBox, ids::kUnsortedBox,
                                                  m_listControl)) {
        AfxMessageBox(qm::ids::kDocumentPreferencesInitFailed, MB_OK);
        EndDialog(IDCANCEL);
        return FALSE;
    }
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        if (!FillJobList(m_listControl[list], m_listSize[list], list, m_defaultEntry[list])) {
            EndDialog(IDCANCEL);
            return FALSE;
        }
    }
    // A source other than 1 is shown as the previous active record.
    const BOOL itemsDefined = m_defaultsSource == 1;
    CheckDlgButton(ids::kItemsDefined, itemsDefined ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(ids::kPreviousActive, itemsDefined ? BST_UNCHECKED : BST_CHECKED);
    EnableItems(itemsDefined);
    return TRUE;
}

void CDocPrefDefault::OnPreviousActive() { EnableItems(FALSE); }

void CDocPrefDefault::OnItemsDefined() { EnableItems(TRUE); }

void CDocPrefDefault::OnOK()
{
    // These three lists fall back to slot 0 when their box has no selection; the other lists keep
    // their former entry.
    m_defaultEntry[JOB_PROJECT] = 0;
    m_defaultEntry[JOB_CATEGORY] = 0;
    m_defaultEntry[JOB_CLIENT] = 0;
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        const int selected = m_listControl[list].GetCurSel();
        if (selected < 0)
            continue;
        const DWORD_PTR slot = m_listControl[list].GetItemData(selected);
        if (slot != static_cast<DWORD_PTR>(CB_ERR))
            m_defaultEntry[list] = static_cast<int>(slot);
    }
    m_defaultsSource = m_sourceRadio.GetCheck() == BST_CHECKED ? 0 : 1;
}
