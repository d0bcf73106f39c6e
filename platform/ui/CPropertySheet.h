// A property sheet: a modal dialog whose pages (CPropertyPage) sit in tabs above OK, Cancel and
// Apply. The owner adds its pages, fills their members, runs DoModal and, on IDOK, reads them
// back. See CPropertyPage.h for when values move between pages and controls.
#pragma once

#include <vector>

#include <QDialog>

#include "platform/base/CString.h"
#include "platform/ui/DialogControls.h"

class CPropertyPage;
class QDialogButtonBox;
class QTabWidget;

constexpr DWORD PSH_NOAPPLYNOW = 0x0080;

struct PROPSHEETHEADER {
    DWORD dwFlags = 0;
};

class CPropertySheet : public QDialog {
    Q_OBJECT
public:
    explicit CPropertySheet(LPCTSTR caption, QWidget* parent = nullptr, UINT selectPage = 0);
    explicit CPropertySheet(UINT captionId, QWidget* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    // The sheet does not own its pages.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    CPropertyPage* GetActivePage() const { return m_active; }
    int GetActiveIndex() const;
    // Leaves the current page (its values are taken) and shows another; FALSE when it cannot.
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);
    void SetTitle(LPCTSTR caption);

    virtual INT_PTR DoModal();
    void EndDialog(int result);

    // The buttons, as the user presses them.
    void PressOK();
    void PressCancel();
    void PressApply();

    PROPSHEETHEADER m_psh;

protected:
    void accept() override { PressOK(); }
    void reject() override { PressCancel(); }
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class CPropertyPage;
    void Build();
    void TearDown();
    void OnTabChanged(int index);
    BOOL ApplyAll();
    void UpdateApplyButton();

    std::vector<CPropertyPage*> m_pages;
    CPropertyPage* m_active = nullptr;
    UINT m_selectPage;
    QTabWidget* m_tabs = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    bool m_switching = false;
    bool m_running = false;
    bool m_ended = false;
    int m_endResult = IDCANCEL;
};
