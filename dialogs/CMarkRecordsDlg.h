// Mark Special (dialog 173): a start-date range, a stop-date range, any entry or one entry of
// each job list, and whether records that do not match are unmarked. The document's Mark Special
// command runs it on copies of its job lists and marks with what it returns.
#pragma once

#include "platform/ui/CDialog.h"
#include "records/CJobLists.h"
#include "records/JobListNumbers.h"

class CLedgerlyDoc;

class CMarkSpecialDlg : public CDialog {
    Q_OBJECT
public:
    // today: its day gives the initial ranges (00:00:00 to 23:59:59).
    explicit CMarkSpecialDlg(CLedgerlyDoc* doc, QWidget* parent = nullptr, CTime today = CTime::GetCurrentTime());
    ~CMarkSpecialDlg() override;

    // The lists whose entries are offered.
    CJobLists m_jobLists;
    // The slot chosen in each list's box, in list order 0 to 9; -1 (no entry, so no record
    // matches) until a box has a selection on OK.
    int m_chosenSlot[JOB_LIST_COUNT];
    CLedgerlyDoc* m_pDoc;
    CDateTimeCtrl m_endStopPicker;
    CDateTimeCtrl m_endStartPicker;
    CDateTimeCtrl m_beginStopPicker;
    CDateTimeCtrl m_beginStartPicker;
    // Not in list order: read them by name.
    BOOL m_anyCategory;
    BOOL m_anyClient;
    BOOL m_anyProject;
    BOOL m_anyExported;
    BOOL m_anyBillable;
    BOOL m_anyClass;
    BOOL m_anyItem;
    BOOL m_anyCustomer;
    BOOL m_anyEmployee;
    BOOL m_anyWage;
    BOOL m_anyStartDate;
    BOOL m_unmarkOthers;
    BOOL m_anyStopDate;
    CTime m_beginStart;
    CTime m_beginStop;
    CTime m_endStart;
    CTime m_endStop;
    // The shown box of each job list, in list order; bound by OnInitDialog.
    CComboBox m_listBox[JOB_LIST_COUNT];

    // The Any flag of a job list by its number.
    BOOL& AnyFlag(int list);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    BOOL FillListBoxes();
    void OnAnyListClicked(int list);
    void OnAnyStartDate();
    void OnAnyStopDate();
    void OnUnmarkOthers();
};
