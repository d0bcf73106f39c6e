// Update Quillmark Column Lists (dialog 400): each button fills job lists from the accounting
// program's lists through a list query.
#pragma once

#include "platform/ui/CDialog.h"

class CLedgerlyDoc;
class CQBSettings;

class CUpdateQBColumnsDlg : public CDialog {
    Q_OBJECT
public:
    explicit CUpdateQBColumnsDlg(QWidget* parent = nullptr);

    // Set by the caller; without both the dialog ends at once with -1.
    CQBSettings* m_pSettings = nullptr;
    CLedgerlyDoc* m_pDoc = nullptr;

    // The list bits of Update Employee Column and Update ALL Column Lists, by the settings'
    // three Employee-column flags.
    long EmployeeListBits() const;
    long AllListBits() const;

protected:
    BOOL OnInitDialog() override;

private:
    void Query(long listBits);
    void OnUpdateCustomer();
    void OnUpdateClass();
    void OnUpdateItem();
    void OnUpdateEmployee();
    void OnUpdateWage();
    void OnUpdateAll();
};
