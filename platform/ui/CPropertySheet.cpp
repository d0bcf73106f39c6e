/*
 * Runs a set of pages as one modal dialog whose widgets exist only during DoModal: Build creates
 * them, TearDown removes them and hands the pages back, so the same sheet can run again. Tab
 * changes go through OnTabChanged, which asks the old page before activating the new one. However
 * the sheet ends, the result is recorded in m_ended and m_endResult, and DoModal answers from
 * there.
 */
#include "platform/ui/CPropertySheet.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/base/StringResource.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CPropertyPage.h"
#include "resources/ids/framework.h"

CPropertySheet::CPropertySheet(LPCTSTR caption, QWidget* parent, UINT selectPage)
    : QDialog(parent ? parent : qm::ui::DefaultDialogParent(),
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_selectPage(selectPage)
{
    SetTitle(caption);
}

CPropertySheet::CPropertySheet(UINT captionId, QWidget* parent, UINT selectPage)
    : CPropertySheet(qm::LoadStringResource(captionId).GetString(), parent, selectPage)
{}

CPropertySheet::~CPropertySheet() { TearDown(); }

void CPropertySheet::SetTitle(LPCTSTR caption) { setWindowTitle(QString::fromUtf8(caption ? caption : "")); }

void CPropertySheet::AddPage(CPropertyPage* page)
{
    if (page)
        m_pages.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetActiveIndex() const
{
    // AddPage keeps null pointers out, so with no active page nothing matches and the page chosen
    // for the next start is answered.
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[static_cast<size_t>(i)] == m_active)
            return i;
    return static_cast<int>(m_selectPage);
}

void CPropertySheet::Build()
{
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    layout->addWidget(m_tabs);
    QDialogButtonBox::StandardButtons standard = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
        standard |= QDialogButtonBox::Apply;
    m_buttons = new QDialogButtonBox(standard, this);
    layout->addWidget(m_buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_buttons->button(QDialogButtonBox::Ok)->setProperty("controlId", IDOK);
    m_buttons->button(QDialogButtonBox::Cancel)->setProperty("controlId", IDCANCEL);
    connect(m_buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &CPropertySheet::PressOK);
    connect(m_buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &CPropertySheet::PressCancel);
    if (QPushButton* apply = m_buttons->button(QDialogButtonBox::Apply)) {
        apply->setProperty("controlId", qm::ids::kApplyNow);
        apply->setEnabled(false);
        connect(apply, &QPushButton::clicked, this, &CPropertySheet::PressApply);
    }
    for (CPropertyPage* page : m_pages) {
        page->m_sheet = this;
        page->m_initialized = false;
        page->m_modified = FALSE;
        // The tab takes the page in first, so that the page's form is built as a child.
        m_tabs->addTab(page, QString());
        page->CreateControls();
        m_tabs->setTabText(m_tabs->indexOf(page), page->Caption());
    }
    // Connected only after the pages are in, because adding the first tab already emits
    // currentChanged and would activate that page too early.
    connect(m_tabs, &QTabWidget::currentChanged, this, &CPropertySheet::OnTabChanged);
}

void CPropertySheet::TearDown()
{
    if (!m_tabs)
        return;
    // Removing the current tab makes another one current. Still connected, that would run
    // OnKillActive and Activate on pages in the middle of the clean-up.
    disconnect(m_tabs, nullptr, this, nullptr);
    // The pages belong to the owner: take them out before the tabs go.
    for (CPropertyPage* page : m_pages) {
        const int index = m_tabs->indexOf(page);
        if (index >= 0)
            m_tabs->removeTab(index);
        page->Release();
    }
    m_active = nullptr;
    delete m_tabs;
    m_tabs = nullptr;
    delete m_buttons;
    m_buttons = nullptr;
    // A widget accepts a new layout only when it has none, so the next Build depends on this.
    delete layout();
}

INT_PTR CPropertySheet::DoModal()
{
    if (m_pages.empty())
        return -1;
    m_ended = false;
    m_endResult = IDCANCEL;
    Build();
    // A start page out of range falls back to the first: with 3 pages, m_selectPage 5 gives 0.
    const int first = m_selectPage < m_pages.size() ? static_cast<int>(m_selectPage) : 0;
    m_switching = true;
    m_tabs->setCurrentIndex(first);
    m_switching = false;
    m_active = m_pages[static_cast<size_t>(first)];
    m_active->Activate();
    int answer = m_endResult;
    // A page may call EndDialog while Activate initialises it. The sheet is then not shown at all,
    // and the recorded result is returned.
    if (!m_ended) {
        m_running = true;
        answer = exec();
        m_running = false;
    }
    TearDown();
    return m_ended ? m_endResult : answer;
}

void CPropertySheet::OnTabChanged(int index)
{
    if (m_switching)
        return;
    CPropertyPage* next = GetPage(index);
    if (!next || next == m_active)
        return;
    if (m_active && !m_active->OnKillActive()) {
        // The page with the failed check stays in front.
        m_switching = true;
        m_tabs->setCurrentWidget(m_active);
        m_switching = false;
        return;
    }
    m_active = next;
    next->Activate();
}

BOOL CPropertySheet::SetActivePage(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page)
        return FALSE;
    if (!m_tabs) {
        m_selectPage = static_cast<UINT>(index);
        return TRUE;
    }
    m_tabs->setCurrentWidget(page);
    // setCurrentWidget runs OnTabChanged before it returns, and that may have put the old page
    // back after a failed check. Comparing with m_active tells which page won.
    return m_active == page;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page)
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[static_cast<size_t>(i)] == page)
            return SetActivePage(i);
    return FALSE;
}

BOOL CPropertySheet::ApplyAll()
{
    // Only the page in front still holds values not yet taken; the other visited pages gave theirs
    // when they were left.
    if (m_active && !m_active->OnKillActive())
        return FALSE;
    for (CPropertyPage* page : m_pages) {
        if (!page->m_initialized)
            continue;
        // Pages are applied in tab order, and a refusal does not undo the earlier ones. If pages 1
        // and 3 of 3 were shown and page 3 refuses, page 1 stays applied, page 2 was skipped and
        // page 3 comes to the front.
        if (!page->OnApply()) {
            SetActivePage(page);
            return FALSE;
        }
        // OnApply may itself have ended the sheet; FALSE then keeps PressOK from replacing that
        // result with IDOK.
        if (m_ended)
            return FALSE;
    }
    return TRUE;
}

void CPropertySheet::PressOK()
{
    if (ApplyAll() && !m_ended)
        EndDialog(IDOK);
}

void CPropertySheet::PressApply()
{
    if (ApplyAll())
        UpdateApplyButton();
}

void CPropertySheet::PressCancel()
{
    for (CPropertyPage* page : m_pages)
        if (page->m_initialized)
            page->OnReset();
    EndDialog(IDCANCEL);
}

void CPropertySheet::UpdateApplyButton()
{
    if (!m_buttons)
        return;
    if (QPushButton* apply = m_buttons->button(QDialogButtonBox::Apply)) {
        bool modified = false;
        for (CPropertyPage* page : m_pages)
            modified = modified || page->m_modified;
        apply->setEnabled(modified);
    }
}

void CPropertySheet::EndDialog(int result)
{
    m_ended = true;
    m_endResult = result;
    // Before exec there is no event loop to leave, so recording the result is enough; DoModal
    // checks it.
    if (m_running)
        QDialog::done(result);
}

void CPropertySheet::done(int result)
{
    m_ended = true;
    m_endResult = result;
    QDialog::done(result);
}

void CPropertySheet::closeEvent(QCloseEvent* event)
{
    // The event is refused so that the window closes only through PressCancel, which resets the
    // pages first.
    event->ignore();
    PressCancel();
}

void CPropertySheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QPointer<CPropertySheet> self(this);
    // The zero timer delays the hook until control is back in the event loop; by then the sheet
    // may be hidden again, hence the check.
    QTimer::singleShot(0, this, [self] {
        if (self && self->isVisible())
            qm::ui::RunDialogShownHook(*self);
    });
}
