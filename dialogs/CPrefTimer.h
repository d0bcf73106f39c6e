// General Preferences, page "Timer" (template 203): what starting or resuming a document's timer
// does to the other documents' timers: 0 nothing, 1 pause them, 2 stop them.
#pragma once

#include "platform/ui/CPropertyPage.h"

class CPrefTimer : public CPropertyPage {
    Q_OBJECT
public:
    CPrefTimer();
    ~CPrefTimer() override;

    int m_timerInteractOption = 0;
    int m_radioIndex = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
