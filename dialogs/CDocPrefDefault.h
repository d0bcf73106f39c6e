// Defaults (page 196 of Document Preferences): whether a new time record takes the job entries
// and mark of the previous active record or the ones chosen on this page.
#pragma once

#include "platform/ui/CPropertyPage.h"
#include "records/JobListNumbers.h"

class CLedgerlyDoc;

class CDocPrefDefault : public CPropertyPage {
    Q_OBJECT
public:
    CDocPrefDefault();
    ~CDocPrefDefault() override;

    // Number of slots of each job list.
    int m_listSize[JOB_LIST_COUNT];
    // The slot new records take, per job list; -1 until the command sets them.
    int m_defaultEntry[JOB_LIST_COUNT];
    // 1: the entries of this page; 0: those of the previous active record.
    int m_defaultsSource;
    CLedgerlyDoc* m_pDoc;
    CButton m_sourceRadio;
    CButton m_markedCheck;
    // The shown box of each job list; bound by OnInitDialog.
    CComboBox m_listControl[JOB_LIST_COUNT];
    BOOL m_defaultMark;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // FALSE when the box could not take an item (the failure is reported).
    BOOL FillJobList(CComboBox& box, int listSize, int list, int defaultEntry);
    void EnableItems(BOOL enable);
    void OnPreviousActive();
    void OnItemsDefined();
};
