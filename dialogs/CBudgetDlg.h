// Set Charge and Elapsed Time Budget (dialog 197): the charge and elapsed-time budgets, which
// records count against them (all, marked, or those with one entry of one job list), whether the
// Time Table shows what is spent or what remains, whether expenses count toward the charge, and
// whether the budget area shows at all. The document's Budget command runs it on copies.
#pragma once

#include "platform/base/COleCurrency.h"
#include "platform/base/COleDateTimeSpan.h"
#include "platform/ui/CDialog.h"
#include "records/CJobLists.h"
#include "records/JobListNumbers.h"

class CLedgerlyDoc;

class CBudgetDlg : public CDialog {
    Q_OBJECT
public:
    explicit CBudgetDlg(CLedgerlyDoc* doc, QWidget* parent = nullptr);
    ~CBudgetDlg() override;

    COleCurrency m_chargeBudget;
    CString m_elapsedBudgetText;
    // 0 all, 1 marked, 2..11 the records with the chosen entry of job list (choice - 2).
    int m_calculateUsing;
    // 0 budget spent, 1 budget remaining.
    int m_displayChoice;
    BOOL m_includeExpenses;
    BOOL m_showBudget;
    CLedgerlyDoc* m_pDoc;
    // The shown box of each job list, in list order; bound by OnInitDialog.
    CComboBox m_listBox[JOB_LIST_COUNT];
    CJobLists m_jobLists;
    int m_chosenEntry[JOB_LIST_COUNT];
    COleDateTimeSpan m_timeBudget;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // FALSE when a box could not take an item (the failure is reported).
    BOOL FillListBoxes();
    void EnableListBoxes(int calculateUsing);
    void OnCalculateUsing(int choice);
};
