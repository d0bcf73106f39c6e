/*
 * Edits copies of the integration settings. DoDataExchange moves them between controls and
 * members, and each button handler first pulls the controls in, then changes one member and pushes
 * all of them back. Auto Fill asks the settings object for the company file, so it needs both
 * pointers set.
 */
#include "accounting/CQBPrefsDlg.h"

#include "platform/base/MessageBox.h"
#include "platform/ui/ComputerPicker.h"
#include "platform/ui/DialogForms.h"
#include "resources/ids/accounting.h"
#include "records/CQBSettings.h"
#include "resources/ids/QBPrefsDlg.h"
#include "ui_QBPrefsDlg.h"

QM_DIALOG_FORM(qm::idc::qbprefs::kTemplate, Ui::QBPrefsDlg);

namespace {

namespace ids = qm::idc::qbprefs;

} // namespace

CQBPrefsDlg::CQBPrefsDlg(QWidget* parent) : CDialog(ids::kTemplate, parent)
{
    MapClicked(ids::kBrowse, &CQBPrefsDlg::OnBrowse);
    MapClicked(ids::kAutoFill, &CQBPrefsDlg::OnAutoFill);
}

void CQBPrefsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, ids::kEnable, m_bEnabled);
    DDX_Check(pDX, ids::kEmployeeList, m_bEmployeeList);
    DDX_Check(pDX, ids::kOtherNameList, m_bOtherNameList);
    DDX_Check(pDX, ids::kVendorList, m_bVendorList);
    DDX_Text(pDX, ids::kComputerName, m_strComputerName);
    DDX_Text(pDX, ids::kCompanyFile, m_strCompanyFile);
}

CString CQBPrefsDlg::BrowseForComputer(const CString& title) { return qm::ui::PickComputer(this, title); }

void CQBPrefsDlg::OnBrowse()
{
    // Without this, the UpdateData(FALSE) below would overwrite what the user has typed with older
    // member values.
    UpdateData(TRUE);
    const CString name = BrowseForComputer("Select QuickBooks Computer");
    if (!name.IsEmpty())
        m_strComputerName = name;
    UpdateData(FALSE);
}

void CQBPrefsDlg::OnAutoFill()
{
    UpdateData(TRUE);
    if (!m_pSettings || !m_pDoc)
        return;
    // The query works from the stored settings only: what was changed here must be saved first.
    if (m_bEnabled != m_pSettings->IsIntegrationEnabled() || m_strComputerName != m_pSettings->GetQBComputerName()) {
        AfxMessageBox(qm::ids::kPreferencesChanged, MB_OK);
        return;
    }
    // Whatever comes back replaces the company file shown, an empty string included.
    m_strCompanyFile = m_pSettings->GetOpenCompanyFile(m_pDoc);
    UpdateData(FALSE);
}
