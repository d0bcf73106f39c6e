/*
 * Turns a dialog into a tab page that leaves every decision about ending to its sheet. The sheet
 * calls Activate each time the page comes to the front and Release when the run is over; in
 * between, OK, Cancel and EndDialog raised inside the page are passed on through m_sheet.
 */
#include "platform/ui/CPropertyPage.h"

#include <QKeyEvent>
#include <QPushButton>

#include "platform/base/StringResource.h"
#include "platform/ui/CPropertySheet.h"

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId, nullptr), m_captionId(captionId)
{
    // A page belongs to no window until a sheet takes it into a tab.
    setParent(nullptr, windowFlags());
}

CPropertyPage::~CPropertyPage()
{
    if (m_sheet)
        Release();
}

QString CPropertyPage::Caption() const
{
    if (m_captionId != 0)
        return QString::fromUtf8(qm::LoadStringResource(m_captionId).GetString());
    return windowTitle();
}

BOOL CPropertyPage::OnSetActive()
{
    // On the first showing RunInitDialog has just run, so the controls are not filled a second
    // time.
    if (m_firstSetActive)
        m_firstSetActive = false;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply()
{
    OnOK();
    SetModified(FALSE);
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

void CPropertyPage::SetModified(BOOL changed)
{
    m_modified = changed;
    if (m_sheet)
        m_sheet->UpdateApplyButton();
}

void CPropertyPage::EndDialog(int result)
{
    if (m_sheet)
        m_sheet->EndDialog(result);
}

void CPropertyPage::accept()
{
    if (m_sheet)
        m_sheet->PressOK();
}

void CPropertyPage::reject()
{
    if (m_sheet)
        m_sheet->PressCancel();
}

void CPropertyPage::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_sheet) {
        for (QPushButton* button : findChildren<QPushButton*>())
            if (button->isDefault() && button->isVisible())
                return CDialog::keyPressEvent(event);
        // An ignored key event travels on to the parent widget, which is how Enter reaches the
        // sheet.
        event->ignore();
        return;
    }
    CDialog::keyPressEvent(event);
}

void CPropertyPage::Activate()
{
    if (!m_initialized) {
        m_initialized = true;
        m_firstSetActive = true;
        RunInitDialog();
    }
    OnSetActive();
}

void CPropertyPage::Release()
{
    DestroyControls();
    m_initialized = false;
    m_firstSetActive = true;
    m_modified = FALSE;
    m_sheet = nullptr;
    // Without a parent again, the page is not deleted along with the sheet's widgets and can be
    // used in another run.
    setParent(nullptr, windowFlags());
}
