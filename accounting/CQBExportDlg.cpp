/*
 * Lets the user choose between all records and the marked ones, and leaves the choice in a member
 * for the caller.
 */
#include "accounting/CQBExportDlg.h"

#include "platform/ui/DialogForms.h"
#include "resources/ids/QBExportDlg.h"
#include "ui_QBExportDlg.h"

QM_DIALOG_FORM(qm::idc::qbexport::kTemplate, Ui::QBExportDlg);

namespace ids = qm::idc::qbexport;

CQBExportDlg::CQBExportDlg(QWidget* parent) : CDialog(ids::kTemplate, parent) {}

BOOL CQBExportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CheckDlgButton(ids::kExportMarked, BST_CHECKED);
    return TRUE;
}

void CQBExportDlg::OnOK()
{
    // Anything but a checked "all" button, even neither checked, counts as the marked ones.
    m_nExportChoice = IsDlgButtonChecked(ids::kExportAll) == BST_CHECKED ? 1 : 0;
    CDialog::OnOK();
}
