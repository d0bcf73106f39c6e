// The Export to QuickBooks and Update Quillmark Column Lists dialogs: the export choice, and the
// list bits each update button queries by the settings' Employee-column flags.
#include <vector>

#include <gtest/gtest.h>

#include "accounting/CQBExportDlg.h"
#include "accounting/CUpdateQBColumnsDlg.h"
#include "platform/ui/DialogScript.h"
#include "records/CLedgerlyDoc.h"
#include "records/CQBSettings.h"
#include "records/QBOperations.h"
#include "resources/ids/QBExportDlg.h"
#include "resources/ids/UpdateQBColumnsDlg.h"

namespace {

namespace update = qm::idc::updateqbcolumns;

// Stands in for the operations the dialog calls. Only QueryQBLists leaves a trace, so queried
// holds the list bits in the order the buttons were clicked; the other operations do nothing.
class RecordingOperations : public IQBOperations {
public:
    void ExportToQB(CQBSettings&, CLedgerlyDoc*) override {}
    void CheckPendingExport(CQBSettings&, CLedgerlyDoc*) override {}
    void QueryQBLists(CQBSettings&, CLedgerlyDoc*, long listBits) override { queried.push_back(listBits); }
    CString GetOpenCompanyFile(CQBSettings&, CLedgerlyDoc*) override { return {}; }
    void EditQBPreferences(CQBSettings&, CLedgerlyDoc*) override {}
    void UpdateQBColumns(CQBSettings&, CLedgerlyDoc*) override {}
    std::vector<long> queried;
};

TEST(QBExportDlgTest, OpensOnTheMarkedRecordsAndTakesTheChoiceOnExport)
{
    // The third row picks All and then cancels. Its choice must still be 0, so the click alone
    // must not reach m_nExportChoice; only leaving through Export stores it.
    struct Case {
        bool chooseAll;
        int result;
        int choice;
    } cases[] = {{false, IDOK, 0}, {true, IDOK, 1}, {true, IDCANCEL, 0}};
    for (const Case& c : cases) {
        CQBExportDlg dlg;
        qm::ui::DialogScript script;
        // The step is handed over before DoModal because that call returns only after the dialog
        // has been closed, here by the step's last click.
        script.Then([&](QDialog& d) {
            EXPECT_TRUE(qm::ui::IsChecked(d, qm::idc::qbexport::kExportMarked));
            EXPECT_FALSE(qm::ui::IsChecked(d, qm::idc::qbexport::kExportAll));
            if (c.chooseAll)
                qm::ui::ClickButton(d, qm::idc::qbexport::kExportAll);
            qm::ui::ClickButton(d, c.result == IDOK ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.m_nExportChoice, c.choice);
    }
}

TEST(UpdateQBColumnsDlgTest, EachButtonQueriesItsListsByTheEmployeeColumnFlags)
{
    RecordingOperations ops;
    // The pointer handed over here refers to a local object, so the previous operations are put
    // back at the end, before ops goes out of scope.
    IQBOperations* previous = qm::SetQBOperations(&ops);
    CLedgerlyDoc doc;
    CQBSettings& settings = *doc.GetQBSettings();
    struct Case {
        BOOL employee, otherName, vendor;
        // The last value belongs to Update All and is the sum of the row's other bits: 1 + 2 + 8 +
        // 64 = 75 with no flag, 75 + 4 = 79 with employees, 75 + 48 = 123 with other names and
        // vendors. The first row has five values, not six, because a button that queries nothing
        // records nothing.
        std::vector<long> expected; // buttons 401, 402, 404, 405, 406, 407 in that order
    } cases[] = {
        {FALSE, FALSE, FALSE, {2, 1, 8, 64, 75}}, // Update Employee Column queries nothing
        {TRUE, FALSE, FALSE, {2, 1, 8, 4, 64, 79}},
        {FALSE, TRUE, TRUE, {2, 1, 8, 48, 64, 123}},
    };
    for (const Case& c : cases) {
        settings.m_bEmployeeList = c.employee;
        settings.m_bOtherNameList = c.otherName;
        settings.m_bVendorList = c.vendor;
        // One recorder serves all rows, so the bits of the previous row have to go first.
        ops.queried.clear();
        CUpdateQBColumnsDlg dlg;
        dlg.m_pSettings = &settings;
        dlg.m_pDoc = &doc;
        qm::ui::DialogScript script;
        script.Then([](QDialog& d) {
            for (unsigned id : {update::kUpdateCustomer, update::kUpdateClass, update::kUpdateItem,
                                update::kUpdateEmployee, update::kUpdateWage, update::kUpdateAll})
                qm::ui::ClickButton(d, id);
            qm::ui::ClickButton(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(ops.queried, c.expected);
    }
    // Without its settings the dialog ends before it shows.
    CUpdateQBColumnsDlg orphan;
    orphan.m_pDoc = &doc;
    EXPECT_EQ(orphan.DoModal(), -1);
    qm::SetQBOperations(previous);
}

} // namespace
