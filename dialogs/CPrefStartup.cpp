/*
 * Shows the startup option as one of three radio buttons and turns the checked button back into
 * its number on OK; until then the member keeps its old value.
 */
#include "dialogs/CPrefStartup.h"

#include "platform/ui/DialogForms.h"
#include "resources/ids/PrefStartup.h"
#include "ui_PrefStartup.h"

QM_DIALOG_FORM(qm::idc::prefstartup::kTemplate, Ui::PrefStartup);

using namespace qm::idc::prefstartup;

CPrefStartup::CPrefStartup() : CPropertyPage(kTemplate) {}

CPrefStartup::~CPrefStartup() = default;

void CPrefStartup::DoDataExchange(CDataExchange* pDX)
{
    // The radio buttons are read on OK.
    CPropertyPage::DoDataExchange(pDX);
}

BOOL CPrefStartup::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Any option other than 1 or 2 is shown as opening nothing.
    UINT selected = kOpenNothing;
    if (m_fileOpenOption == 1)
        selected = kOpenNew;
    else if (m_fileOpenOption == 2)
        selected = kOpenLast;
    // Clears the buttons from the first id to the last, so the three ids must stay consecutive.
    CheckRadioButton(kOpenNew, kOpenNothing, selected);
    return TRUE;
}

void CPrefStartup::OnOK()
{
    if (IsDlgButtonChecked(kOpenNew))
        m_fileOpenOption = 1;
    else if (IsDlgButtonChecked(kOpenLast))
        m_fileOpenOption = 2;
    else
        m_fileOpenOption = 0;
    CPropertyPage::OnOK();
}
