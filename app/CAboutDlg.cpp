/*
 * Fills the About box in two stages: the constructor gives the links their addresses before any
 * window control exists, then OnInitDialog sets the font, picture and version text and has
 * DoDataExchange tie the link members to the form's controls.
 */
#include "app/CAboutDlg.h"

#include <QLabel>

#include "app/AppIcon.h"
#include "app/TitleFont.h"
#include "platform/base/StringResource.h"
#include "platform/ui/DialogForms.h"
#include "resources/ids/AboutDlg.h"
#include "ui_AboutDlg.h"

QM_DIALOG_FORM(qm::idc::about::kTemplate, Ui::AboutDlg);

namespace ids = qm::idc::about;

CAboutDlg::CAboutDlg(const CString& productPage, const CString& supportPage, const CString& companyPage,
                     QWidget* parent)
    : CDialog(ids::kTemplate, parent)
{
    m_productLink.SetURL(productPage);
    m_supportLink.SetURL(supportPage);
    m_companyLink.SetURL(companyPage);
}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, ids::kProductLink, m_productLink);
    DDX_Control(pDX, ids::kSupportLink, m_supportLink);
    DDX_Control(pDX, ids::kCompanyLink, m_companyLink);
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The name and picture are set just when the form has them, so a form without either still
    // opens.
    if (QWidget* name = Control(ids::kProductName))
        name->setFont(qm::app::TitleFont());
    if (auto* picture = qobject_cast<QLabel*>(Control(ids::kPicture)))
        picture->setPixmap(qm::app::ApplicationIcon().pixmap(64, 64));
    SetDlgItemText(ids::kVersion, qm::LoadStringResource(ids::kVersionString).GetString());
    // Runs DoDataExchange in the direction from members to controls.
    UpdateData(FALSE);
    update();
    return TRUE;
}
