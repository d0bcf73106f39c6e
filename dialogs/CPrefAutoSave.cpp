/*
 * Exchanges the auto-save, delete confirmation and recent file settings with their controls,
 * checking both numbers against their ranges. OnInitDialog prepares the arrows, and a click on the
 * auto-save box leads the user on to the minutes.
 */
#include "dialogs/CPrefAutoSave.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogForms.h"
#include "resources/ids/PrefAutoSave.h"
#include "ui_PrefAutoSave.h"

QM_DIALOG_FORM(qm::idc::prefautosave::kTemplate, Ui::PrefAutoSave);

using namespace qm::idc::prefautosave;

CPrefAutoSave::CPrefAutoSave() : CPropertyPage(kTemplate)
{
    MapClicked(kAutoSave, &CPrefAutoSave::OnAutoSaveClicked);
    MapCommand(kRecentFilesSpin, UDN_DELTAPOS, &CPrefAutoSave::OnSpinDeltaPos);
}

CPrefAutoSave::~CPrefAutoSave() = default;

void CPrefAutoSave::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kAutoSaveMinutes, m_minutesEdit);
    DDX_Control(pDX, kRecentFilesSpin, m_recentFilesSpin);
    // Exchanged before the minutes, so OnAutoSaveClicked sees the new check state even if the
    // minutes text is refused.
    DDX_Check(pDX, kAutoSave, m_autoSave);
    DDX_Text(pDX, kAutoSaveMinutes, m_autoSaveMinutes);
    // 1440 minutes are one day; 0 is accepted too, also while auto-save is on.
    DDV_MinMaxUInt(pDX, m_autoSaveMinutes, 0, 1440);
    DDX_Check(pDX, kDeleteConfirm, m_deleteConfirm);
    DDX_Text(pDX, kRecentFiles, m_mruCount);
    DDV_MinMaxInt(pDX, m_mruCount, 4, 9);
}

BOOL CPrefAutoSave::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The count changes only by the arrows.
    if (auto* recentFiles = dynamic_cast<CEdit*>(GetDlgItem(kRecentFiles)))
        recentFiles->SetReadOnly(TRUE);
    m_recentFilesSpin.SetPos(m_mruCount);
    m_recentFilesSpin.SetRange(4, 9);
    return TRUE;
}

void CPrefAutoSave::OnAutoSaveClicked()
{
    UpdateData(TRUE);
    if (m_autoSave) {
        GotoDlgCtrl(&m_minutesEdit);
        // Selects the whole number, so that typing replaces it.
        m_minutesEdit.SetSel(0, -1);
    }
    UpdateData(FALSE);
}

void CPrefAutoSave::OnSpinDeltaPos()
{
    // Every step is allowed.
}
