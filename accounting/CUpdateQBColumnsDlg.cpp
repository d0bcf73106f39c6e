#include "accounting/CUpdateQBColumnsDlg.h"

#include "platform/base/WaitCursor.h"
#include "platform/ui/DialogForms.h"
#include "records/CQBSettings.h"
#include "resources/ids/UpdateQBColumnsDlg.h"
#include "ui_UpdateQBColumnsDlg.h"

QM_DIALOG_FORM(qm::idc::updateqbcolumns::kTemplate, Ui::UpdateQBColumnsDlg);

namespace {

namespace ids = qm::idc::updateqbcolumns;

constexpr long kClassList = 1;
constexpr long kCustomerList = 2;
constexpr long kEmployeeList = 4;
constexpr long kItemList = 8;
constexpr long kOtherNameList = 16;
constexpr long kVendorList = 32;
constexpr long kWageList = 64;

} // namespace

CUpdateQBColumnsDlg::CUpdateQBColumnsDlg(QWidget* parent) : CDialog(ids::kTemplate, parent)
{
    MapClicked(ids::kUpdateCustomer, &CUpdateQBColumnsDlg::OnUpdateCustomer);
    MapClicked(ids::kUpdateClass, &CUpdateQBColumnsDlg::OnUpdateClass);
    MapClicked(ids::kUpdateItem, &CUpdateQBColumnsDlg::OnUpdateItem);
    MapClicked(ids::kUpdateEmployee, &CUpdateQBColumnsDlg::OnUpdateEmployee);
    MapClicked(ids::kUpdateWage, &CUpdateQBColumnsDlg::OnUpdateWage);
    MapClicked(ids::kUpdateAll, &CUpdateQBColumnsDlg::OnUpdateAll);
}

BOOL CUpdateQBColumnsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_pSettings || !m_pDoc)
        EndDialog(-1);
    return TRUE;
}

long CUpdateQBColumnsDlg::EmployeeListBits() const
{
    long bits = 0;
    if (m_pSettings && m_pSettings->m_bEmployeeList)
        bits |= kEmployeeList;
    if (m_pSettings && m_pSettings->m_bOtherNameList)
        bits |= kOtherNameList;
    if (m_pSettings && m_pSettings->m_bVendorList)
        bits |= kVendorList;
    return bits;
}

long CUpdateQBColumnsDlg::AllListBits() const
{
    return kClassList | kCustomerList | kItemList | kWageList | EmployeeListBits();
}

void CUpdateQBColumnsDlg::Query(long listBits)
{
    if (!m_pSettings || !m_pDoc || listBits == 0)
        return;
    CWaitCursor wait;
    m_pSettings->QueryQBLists(m_pDoc, listBits);
}

void CUpdateQBColumnsDlg::OnUpdateCustomer() { Query(kCustomerList); }
void CUpdateQBColumnsDlg::OnUpdateClass() { Query(kClassList); }
void CUpdateQBColumnsDlg::OnUpdateItem() { Query(kItemList); }
void CUpdateQBColumnsDlg::OnUpdateEmployee() { Query(EmployeeListBits()); }
void CUpdateQBColumnsDlg::OnUpdateWage() { Query(kWageList); }
void CUpdateQBColumnsDlg::OnUpdateAll() { Query(AllListBits()); }
