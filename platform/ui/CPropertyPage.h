// A page of a property sheet: a dialog template shown in one of the sheet's tabs. The page's
// values follow the framework's page protocol:
// - shown for the first time: OnInitDialog (values into the controls); shown again: values into
//   the controls (OnSetActive);
// - left for another page, and before OK or Apply: values taken with their checks
//   (OnKillActive); a failed check keeps the page in front;
// - OK or Apply: OnApply, which runs OnOK, on every page that has been shown;
// - Cancel: OnReset, which runs OnCancel, on every page that has been shown.
// A page never shown keeps the values its owner gave it.
#pragma once

#include "platform/ui/CDialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
    Q_OBJECT
public:
    // captionId: the tab's text; 0 takes the template's caption.
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);
    ~CPropertyPage() override;

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();

    // Enables the sheet's Apply button (FALSE: this page has nothing left to apply).
    void SetModified(BOOL changed = TRUE);
    BOOL IsModified() const { return m_modified; }
    CPropertySheet* GetParentSheet() const { return m_sheet; }
    // Ends the whole sheet.
    void EndDialog(int result) override;
    // TRUE once the page has been shown (its OnInitDialog has run in this run of the sheet).
    BOOL IsInitialized() const { return m_initialized; }
    QString Caption() const;

protected:
    // A page's own OK and Cancel do nothing: its values were taken when it was left.
    void OnOK() override {}
    void OnCancel() override {}
    void accept() override;
    void reject() override;
    // Enter with no button of the page as default goes on to the sheet's OK.
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class CPropertySheet;
    void Activate();
    void Release();

    CPropertySheet* m_sheet = nullptr;
    UINT m_captionId;
    bool m_initialized = false;
    bool m_firstSetActive = true;
    BOOL m_modified = FALSE;
};
