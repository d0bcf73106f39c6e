// General Preferences, page "Startup" (template 122): what the program opens when it starts
// without a document named: 0 nothing, 1 a new document, 2 the documents open at the last exit.
#pragma once

#include "platform/ui/CPropertyPage.h"

class CPrefStartup : public CPropertyPage {
    Q_OBJECT
public:
    CPrefStartup();
    ~CPrefStartup() override;

    int m_fileOpenOption = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
