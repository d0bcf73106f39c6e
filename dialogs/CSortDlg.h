// Sort (dialog 183): up to three sort columns of the Time Table, each ascending or descending and
// with or without regard to case, and the grid's header-click sorting and sort chevron. The
// columns are offered as the grid has them: in its current order, with its titles.
#pragma once

#include "platform/ui/CDialog.h"

class CDataTable;

class CSortDlg : public CDialog {
    Q_OBJECT
public:
    explicit CSortDlg(QWidget* parent = nullptr);
    ~CSortDlg() override;

    CComboBox m_level3Box;
    CComboBox m_level2Box;
    CComboBox m_level1Box;
    BOOL m_use1 = FALSE;
    BOOL m_use2 = FALSE;
    BOOL m_use3 = FALSE;
    BOOL m_noCase1 = FALSE;
    BOOL m_noCase2 = FALSE;
    BOOL m_noCase3 = FALSE;
    BOOL m_headerClickSort = FALSE;
    BOOL m_chevron = FALSE;
    CDataTable* m_pGrid = nullptr;
    BOOL m_ascending3 = TRUE;
    BOOL m_ascending2 = TRUE;
    BOOL m_ascending1 = TRUE;
    // Grid column numbers, 0 for none.
    WORD m_key1 = 0;
    WORD m_key2 = 0;
    WORD m_key3 = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    BOOL FillColumnBoxes();
    void ApplyLevel1Rules();
    void ApplyLevel2Rules();
    void ApplyLevel3Rules();
    void OnUseLevel1();
    void OnUseLevel2();
    void OnUseLevel3();
};
