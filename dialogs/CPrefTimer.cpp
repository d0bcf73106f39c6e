/*
 * Keeps the radio choice in m_radioIndex and copies it to the option on OK.
 */
#include "dialogs/CPrefTimer.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogForms.h"
#include "resources/ids/PrefTimer.h"
#include "ui_PrefTimer.h"

QM_DIALOG_FORM(qm::idc::preftimer::kTemplate, Ui::PrefTimer);

using namespace qm::idc::preftimer;

CPrefTimer::CPrefTimer() : CPropertyPage(kTemplate) {}

CPrefTimer::~CPrefTimer() = default;

void CPrefTimer::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // Names the first button of the group; the index counts from 0, and -1 means none is checked.
    DDX_Radio(pDX, kLeaveOthers, m_radioIndex);
}

BOOL CPrefTimer::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The base class call came before this index was set, so a second transfer must show it.
    m_radioIndex = m_timerInteractOption;
    UpdateData(FALSE);
    return TRUE;
}

void CPrefTimer::OnOK()
{
    // The radio buttons were read when the page was left.
    m_timerInteractOption = m_radioIndex;
    CPropertyPage::OnOK();
}
