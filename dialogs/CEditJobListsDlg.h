// Edit Job Lists (dialog 109): one of a document's ten job lists at a time in a grid, whose
// entries the user adds, renames, re-rates, deletes, imports from and exports to a text file
// (one entry a line: the name, a tab, the rate), sorts and inspects (entries no record uses,
// names that repeat); plus the list whose rates apply to records without their own and two
// list options. It edits copies only; the entries a deletion empties keep their slots until OK
// removes them, so slot numbers never change under the records that hold them.
#pragma once

#include <vector>

#include "platform/base/CSortedListBox.h"
#include "platform/datatable/CDataTable.h"
#include "platform/ui/CDialog.h"
#include "records/JobListNumbers.h"

class CJobLists;
class CLedgerlyDoc;
class CProjectCost;
namespace qm::datatable {
class CDataTableWidget;
}

class CEditJobListsDlg : public CDialog, public IDataTableOwner {
    Q_OBJECT
public:
    explicit CEditJobListsDlg(QWidget* parent = nullptr);
    ~CEditJobListsDlg() override;

    INT_PTR DoModal() override;

    // Asked whether the integration is enabled and which entries records use; never changed.
    CLedgerlyDoc* m_pDoc = nullptr;
    // The list shown first (any value outside 0..9 shows list 0), then the list shown.
    int m_currentList = 0;
    // The copies of the ten lists that the dialog edits (the caller's).
    CJobLists* m_pLists = nullptr;
    // The list whose rates apply to records without a rate of their own.
    int m_rateSource = JOB_PROJECT;
    BOOL m_ratesInMenu = FALSE;
    BOOL m_alwaysSort = FALSE;
    BOOL m_selectAll = FALSE;
    CButton m_importButton;
    CButton m_editButton;
    CButton m_deleteButton;
    CButton m_addButton;

    // The table while the dialog runs (tests and benchmarks drive it as the user's clicks do).
    CDataTable& Table() { return m_table; }
    qm::datatable::CDataTableWidget* TableWidget() const { return m_widget; }

    void OnTableNotify(UINT code, UINT controlId) override;

    // The export file's text: one line per named entry of the current list, "name TAB rate",
    // each ending in CR LF; in the locale's sorted order with Always Sort Items on.
    CString BuildExportText();
    // Adds the entries of an import file's text to the current list; answers how many.
    int ImportText(const CString& text);
    // Selects the rows of the entries no record uses, or of those whose names repeat.
    void SelectUnused();
    void SelectDuplicates();
    void SortOnce();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void SetupTable();
    void ShowList(int list);
    void ApplyListRules(int list);
    void SetColumnBit(int column, WORD bit, bool on);
    // Adds the row of the entry in slot (add) or rewrites the row that shows it.
    void PutRow(int slot, bool add);
    int FindRowOfSlot(int slot) const;
    int RowSlot(int row) const;
    CProjectCost* EntryAt(int slot) const;
    // A new entry in the first empty slot from 1, or appended; its slot.
    int AddEntry(const CString& name, float rate);
    void SelectRowsWhere(const std::vector<bool>& bySlot);

    void OnAdd();
    void OnDelete();
    void OnEdit();
    void OnImport();
    void OnExport();
    void OnShowUnused();
    void OnShowDuplicates();
    void OnAlwaysSortItems();
    void OnCellEdited();
    void OnTableClick();
    void OnCloseEdit();

    qm::datatable::CDataTableWidget* m_widget = nullptr;
    CDataTable m_table;
    CSortedListBox m_exportLines;
};
