// General Preferences, page "Time Adjust" (template 125): for each time a user edits in a Time
// Table cell, the value that absorbs the change (0 the start, 1 the stop, 2 the elapsed time,
// 3 the paused time).
#pragma once

#include "platform/ui/CPropertyPage.h"

class CPrefAdjust : public CPropertyPage {
    Q_OBJECT
public:
    CPrefAdjust();
    ~CPrefAdjust() override;

    int m_elapsedAdjust = 1;
    int m_pausedAdjust = 2;
    int m_startAdjust = 2;
    int m_stopAdjust = 2;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnRestoreDefaults();
    void SelectCurrentValues();

    CComboBox m_stopBox;
    CComboBox m_startBox;
    CComboBox m_pausedBox;
    CComboBox m_elapsedBox;
};
