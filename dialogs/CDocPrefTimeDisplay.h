// Time Display (page 187 of Document Preferences): the rounding of elapsed times (to the second,
// one minute, six or fifteen minutes, or a custom step in hundredths of an hour), whether elapsed
// times show in decimal hours, and the notation of paused times.
#pragma once

#include "platform/ui/CPropertyPage.h"

class CDocPrefTimeDisplay : public CPropertyPage {
    Q_OBJECT
public:
    CDocPrefTimeDisplay();
    ~CDocPrefTimeDisplay() override;

    // 0 to the second, 1 one minute, 2 six minutes, 3 fifteen minutes, 4 the custom step.
    int m_roundingMode;
    CEdit m_customEdit;
    BOOL m_decimalNotation;
    // The custom step in hundredths of an hour, 5 to 100.
    int m_customValue;
    // 0 hours and minutes, 1 decimal.
    int m_pausedNotation;
    // The rounding mode as the radio buttons show it; -1 before the page is shown.
    int m_incrementChoice;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // Enables the decimal check, the paused decimal radio button and the custom edit.
    void EnableNotations(BOOL decimal, BOOL custom);
    void OnWholeUnits();
    void OnMinuteSteps();
    void OnHundredths();
};
