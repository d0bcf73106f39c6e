// Export to QuickBooks (dialog 204): all records or the marked ones. "Close" cancels.
#pragma once

#include "platform/ui/CDialog.h"

class CQBExportDlg : public CDialog {
    Q_OBJECT
public:
    explicit CQBExportDlg(QWidget* parent = nullptr);

    // 1 all records, 0 the marked ones.
    int m_nExportChoice = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
