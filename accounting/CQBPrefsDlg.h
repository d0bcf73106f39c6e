// QuickBooks Integration Preferences (dialog 198): the document's integration settings, and Auto
// Fill of the company file with the one QuickBooks has open. The caller gives copies of the
// values and takes them back on OK.
#pragma once

#include "platform/base/CString.h"
#include "platform/ui/CDialog.h"

class CLedgerlyDoc;
class CQBSettings;

class CQBPrefsDlg : public CDialog {
    Q_OBJECT
public:
    explicit CQBPrefsDlg(QWidget* parent = nullptr);

    // Not owned.
    CQBSettings* m_pSettings = nullptr;
    CLedgerlyDoc* m_pDoc = nullptr;
    BOOL m_bEnabled = FALSE;
    BOOL m_bEmployeeList = FALSE;
    BOOL m_bOtherNameList = FALSE;
    BOOL m_bVendorList = FALSE;
    CString m_strCompanyFile;
    CString m_strComputerName;

    // The chosen computer's name, or "" when the user cancelled.
    CString BrowseForComputer(const CString& title);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnBrowse();
    void OnAutoFill();
};
