// General Preferences, page "Misc" (template 124): auto-save and its interval, the delete
// confirmation and the number of recent files. The sheet's owner fills the members, and reads
// them back when the sheet ends with OK.
#pragma once

#include "platform/ui/CPropertyPage.h"

class CPrefAutoSave : public CPropertyPage {
    Q_OBJECT
public:
    CPrefAutoSave();
    ~CPrefAutoSave() override;

    BOOL m_autoSave = FALSE;
    UINT m_autoSaveMinutes = 0; // 0 to 1440
    BOOL m_deleteConfirm = FALSE;
    int m_mruCount = 0; // 4 to 9

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void OnAutoSaveClicked();
    void OnSpinDeltaPos();

    CEdit m_minutesEdit;
    CSpinButtonCtrl m_recentFilesSpin;
};
