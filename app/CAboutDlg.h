// The About box (dialog 100): the product name, the version and three links, to the product
// page, the support page and the maker's web site.
#pragma once

#include "app/CLinkLabel.h"
#include "platform/ui/CDialog.h"

class CAboutDlg : public CDialog {
    Q_OBJECT
public:
    // The three addresses the links show and open.
    CAboutDlg(const CString& productPage, const CString& supportPage, const CString& companyPage,
              QWidget* parent = nullptr);
    ~CAboutDlg() override;

    CLinkLabel m_productLink;
    CLinkLabel m_supportLink;
    CLinkLabel m_companyLink;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
