/*
 * Exchanges two check boxes with the two flags; DoDataExchange does all the work, so the page
 * needs no handlers of its own.
 */
#include "dialogs/CPrefCompact.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogForms.h"
#include "resources/ids/PrefCompact.h"
#include "ui_PrefCompact.h"

QM_DIALOG_FORM(qm::idc::prefcompact::kTemplate, Ui::PrefCompact);

using namespace qm::idc::prefcompact;

CPrefCompact::CPrefCompact() : CPropertyPage(kTemplate) {}

CPrefCompact::~CPrefCompact() = default;

void CPrefCompact::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, kHideToolbar, m_hideToolbar);
    DDX_Check(pDX, kHideStatusBar, m_hideStatusBar);
}
