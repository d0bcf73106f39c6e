// Column Settings (page 186 of Document Preferences): for each of the 22 document columns, whether
// the Time Table hides it, how its data and its header are aligned, and its own title. The page
// shows one column at a time, chosen in its column list; the others keep what was set for them.
#pragma once

#include "platform/ui/CPropertyPage.h"
#include "records/DocumentColumns.h"

class CDocPrefColSetting : public CPropertyPage {
    Q_OBJECT
public:
    CDocPrefColSetting();
    ~CDocPrefColSetting() override;

    // By document column.
    int m_hidden[DOC_COLUMN_COUNT];
    WORD m_dataAlign[DOC_COLUMN_COUNT];   // 0 left, 0x40 centred, 0x80 right
    WORD m_headerAlign[DOC_COLUMN_COUNT]; // 0 left, 0x100 centred, 0x200 right
    CString m_title[DOC_COLUMN_COUNT];    // empty: the column's default title
    CComboBox m_columnList;
    CString m_headerText;
    BOOL m_hide;
    int m_currentColumn;

    // The default alignments: the 22 data alignments, then the 22 header alignments.
    static const WORD kDefaultAlign[2 * DOC_COLUMN_COUNT];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    BOOL AddColumnItem(UINT stringId, int column);
    void ShowColumn(int column);
    void KeepColumn(int column);
    void SetDataAlignRadios(WORD align);
    void SetHeaderAlignRadios(WORD align);
    WORD GetDataAlignRadios() const;
    WORD GetHeaderAlignRadios() const;
    void OnResetColumn();
    void OnColumnSelEndOk();
    void OnColumnSelEndCancel();
};
