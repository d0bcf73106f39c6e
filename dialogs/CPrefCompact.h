// General Preferences, page "Compact" (template 123): which bars Compact Windows hides.
#pragma once

#include "platform/ui/CPropertyPage.h"

class CPrefCompact : public CPropertyPage {
    Q_OBJECT
public:
    CPrefCompact();
    ~CPrefCompact() override;

    BOOL m_hideStatusBar = FALSE;
    BOOL m_hideToolbar = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
