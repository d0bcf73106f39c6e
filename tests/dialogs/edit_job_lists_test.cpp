// The Edit Job Lists command and its dialog: adding, renaming, deleting, importing and exporting
// entries of a list, the selection checks, and what the document takes back on OK.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../records/DocumentFixture.h"
#include "dialogs/CEditJobListsDlg.h"
#include "dialogs/SettingsDialogRunners.h"
#include "platform/base/FilePrompt.h"
#include "platform/datatable/widget/CDataTableWidget.h"
#include "platform/ui/DialogScript.h"
#include "records/CQBSettings.h"
#include "resources/ids/CEditJobListsDlg.h"
#include "support/MessageBoxRecorder.h"

namespace qm::test {
namespace {

namespace ids = qm::idc::editjoblists;
using qm::ui::DialogScript;

// Column 2 holds the rate, and columns 3 to 6 appear for the accounting lists only.
constexpr int kNameColumn = 1;

// The cast to a reference throws std::bad_cast if another dialog is open, so a test stops there
// instead of reading a wrong object.
CEditJobListsDlg& Dialog(QDialog& d) { return dynamic_cast<CEditJobListsDlg&>(d); }

// The names the table shows, top to bottom.
std::vector<std::string> TableNames(QDialog& d)
{
    // The value message reads the current cell, so each row is made current first. Calling this
    // helper therefore moves the table's current cell.
    CDataTable& table = Dialog(d).Table();
    std::vector<std::string> names;
    for (int row = 0; row < table.SendTableMessage(DTBM_GETROWCOUNT, 0, 0); ++row) {
        // Cleared anew for each row, so a read that writes nothing yields an empty name and not
        // the text of the row before.
        char text[256] = {};
        table.SendTableMessage(DTBM_SETCURCELL, kNameColumn, row);
        table.SendTableMessage(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(text));
        names.emplace_back(text);
    }
    return names;
}

// Asks row by row and returns the selected ones in ascending order. Unlike TableNames it leaves
// the current cell where it is.
std::vector<int> SelectedRows(QDialog& d)
{
    CDataTable& table = Dialog(d).Table();
    std::vector<int> rows;
    for (int row = 0; row < table.SendTableMessage(DTBM_GETROWCOUNT, 0, 0); ++row)
        if (table.SendTableMessage(DTBM_GETROWSELECT, 0, row))
            rows.push_back(row);
    return rows;
}

// Replaces the file prompts with handlers that answer with one path in a temporary folder, so
// Import and Export run without a file dialog and work on the same list.txt.
class EditJobListsTest : public DocumentTest {
protected:
    EditJobListsTest()
    {
        qm::dialogs::InstallSettingsDialogs();
        doc.AddView(&view);
        doc.SetModifiedFlag(FALSE);
        // The handler keeps a pointer to this fixture. The previous one is remembered so that the
        // destructor can put it back before the fixture is gone.
        previousOpen = qm::SetOpenFilePrompt([this](const qm::OpenFileRequest& request, CString& path) {
            openTitle = request.title.GetString();
            path = filePath.toUtf8().constData();
            // True stands for a file having been chosen; false would be a cancelled prompt.
            return true;
        });
        previousSave = qm::SetSaveFilePrompt([this](const qm::SaveFileRequest&, CString& path) {
            path = filePath.toUtf8().constData();
            return true;
        });
    }
    ~EditJobListsTest() override
    {
        qm::SetJobListsDialogRunner(nullptr);
        qm::SetOpenFilePrompt(previousOpen);
        qm::SetSaveFilePrompt(previousSave);
    }

    void WriteFile(const QByteArray& bytes)
    {
        QFile file(filePath);
        // A failed ASSERT returns from this helper only, and the calling test goes on. The file is
        // closed when the QFile goes out of scope.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray ReadFile()
    {
        QFile file(filePath);
        // ASSERT cannot be used here because it needs a function returning void.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    std::string NameAt(int list, int slot)
    {
        CString name;
        doc.GetJobName(list, slot, name);
        return name.GetString();
    }
    // The entry is used without a null check, so the slot must be filled. A deleted entry's slot
    // gives nullptr.
    float RateAt(int list, int slot) { return doc.GetJobEntry(list, slot)->m_rate; }

    FakeLedgerlyView view;
    MessageBoxRecorder boxes;
    // Must stay above filePath: members are initialised in the order of declaration, and filePath
    // is built from this folder. The folder and its files are removed with the fixture.
    QTemporaryDir folder;
    QString filePath = folder.filePath("list.txt");
    std::string openTitle;
    qm::OpenFilePrompt previousOpen;
    qm::SaveFilePrompt previousSave;
};

TEST_F(EditJobListsTest, ImportTakesOnlyLinesWithANameATabAndARate)
{
    // Design passes. The next three lines lack a tab, a name and a rate. In the last one the name
    // A ends at the first tab, the B between the tabs is dropped, and 7 is the rate.
    WriteFile("Design\t45.00\r\nNoTab\r\n\t5\r\nEmpty\t\r\nA\tB\t7\r\n");
    DialogScript script;
    script.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Job Lists");
        qm::ui::ClickButton(d, ids::kImport);
        EXPECT_EQ(TableNames(d), (std::vector<std::string>{"Design", "A"}));
        qm::ui::ClickButton(d, IDOK);
    });
    EXPECT_TRUE(doc.EditJobLists(JOB_PROJECT));
    EXPECT_EQ(openTitle, "IMPORT");
    // Slot 0 is there before the import, so two imported lines make a size of 3 and begin at slot
    // 1.
    ASSERT_EQ(doc.m_jobLists[JOB_PROJECT].GetSize(), 3);
    EXPECT_EQ(NameAt(JOB_PROJECT, 1), "Design");
    EXPECT_FLOAT_EQ(RateAt(JOB_PROJECT, 1), 45.0f);
    EXPECT_EQ(NameAt(JOB_PROJECT, 2), "A");
    EXPECT_FLOAT_EQ(RateAt(JOB_PROJECT, 2), 7.0f);
    EXPECT_TRUE(doc.IsModified());
    // Skipped lines are passed over without a message.
    EXPECT_TRUE(boxes.Texts().empty());
}

// Written in UTF-8 with CR LF line ends, through a temporary file; read back, the same list.
TEST_F(EditJobListsTest, AnExportedListImportsBackUnchanged)
{
    // The accented letter takes two bytes in UTF-8, so a conversion to another encoding would show
    // in the byte comparison below.
    AddEntry(JOB_CLIENT, "Caf\xC3\xA9 Nord", 62.5f);
    AddEntry(JOB_CLIENT, "Design", 45.0f);
    // A rate of zero has to be written as $0.00. With nothing after the tab, the line would be
    // refused on import.
    AddEntry(JOB_CLIENT, "Zero", 0.0f);
    DialogScript script;
    script.Then([](QDialog& d) {
        qm::ui::ClickButton(d, ids::kExport);
        // Export writes the file at once, so Cancel afterwards does not take it back. It only
        // makes the command return FALSE.
        qm::ui::ClickButton(d, IDCANCEL);
    });
    EXPECT_FALSE(doc.EditJobLists(JOB_CLIENT));
    const QByteArray bytes = ReadFile();
    EXPECT_EQ(bytes, QByteArray("Caf\xC3\xA9 Nord\t$62.50\r\nDesign\t$45.00\r\nZero\t$0.00\r\n"));
    // Hidden files are listed as well, so a temporary file left behind would be found even under a
    // dotted name.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.txt"});

    // The same script takes a second step for the second dialog. The import also has to accept the
    // dollar sign that the export wrote.
    script.Then([](QDialog& d) {
        qm::ui::ClickButton(d, ids::kImport);
        qm::ui::ClickButton(d, IDOK);
    });
    // The lines go into a list that was empty, so the entries land in slots 1 to 3 again and can
    // be compared slot by slot.
    EXPECT_TRUE(doc.EditJobLists(JOB_CATEGORY));
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_EQ(NameAt(JOB_CATEGORY, slot), NameAt(JOB_CLIENT, slot)) << slot;
        EXPECT_FLOAT_EQ(RateAt(JOB_CATEGORY, slot), RateAt(JOB_CLIENT, slot)) << slot;
    }
}

TEST_F(EditJobListsTest, ExportWithAlwaysSortItemsWritesTheLinesSorted)
{
    doc.m_alwaysSort = TRUE;
    // Added in reverse, beta in slot 1 and Alpha in slot 2, so writing the entries by slot would
    // fail. Each rate must also stay with its name.
    AddEntry(JOB_PROJECT, "beta", 1.0f);
    AddEntry(JOB_PROJECT, "Alpha", 2.0f);
    DialogScript script;
    script.Then([](QDialog& d) {
        EXPECT_EQ(TableNames(d), (std::vector<std::string>{"Alpha", "beta"}));
        qm::ui::ClickButton(d, ids::kExport);
        qm::ui::ClickButton(d, IDCANCEL);
    });
    doc.EditJobLists(JOB_PROJECT);
    EXPECT_EQ(ReadFile(), QByteArray("Alpha\t$2.00\r\nbeta\t$1.00\r\n"));
}

TEST_F(EditJobListsTest, NewEntriesTakeTheFirstEmptySlotThenGoToTheEnd)
{
    AddEntry(JOB_PROJECT, "One");
    const int two = AddEntry(JOB_PROJECT, "Two");
    AddEntry(JOB_PROJECT, "Three");
    // Makes a hole at slot 2 between One in slot 1 and Three in slot 3.
    delete doc.m_jobLists[JOB_PROJECT].GetAt(two);
    doc.m_jobLists[JOB_PROJECT].SetAt(two, nullptr);
    DialogScript script;
    script.Then([](QDialog& d) {
        qm::ui::ClickButton(d, ids::kAdd);
        // The new name is being typed at once.
        EXPECT_NE(Dialog(d).Table().SendTableMessage(DTBM_EDITCELL, DT_EDIT_QUERY, 0), 0);
        // Clicked while the first name is still being edited. That edit has to end with the name
        // unchanged, as the two "Job Name" entries show.
        qm::ui::ClickButton(d, ids::kAdd);
        qm::ui::ClickButton(d, IDOK);
    });
    doc.EditJobLists(JOB_PROJECT);
    // The first Add fills the hole at 2, the second goes behind Three to 4. Three keeps slot 3,
    // which matters because records refer to entries by slot.
    EXPECT_EQ(NameAt(JOB_PROJECT, 2), "Job Name");
    EXPECT_EQ(NameAt(JOB_PROJECT, 4), "Job Name");
    EXPECT_EQ(NameAt(JOB_PROJECT, 3), "Three");
}

TEST_F(EditJobListsTest, RenamingInTheTableRenamesTheEntryAndARateCellShowsCurrency)
{
    AddEntry(JOB_PROJECT, "Old", 10.0f);
    DialogScript script;
    script.Then([](QDialog& d) {
        qm::datatable::CDataTableCore& core = Dialog(d).TableWidget()->Core();
        // The core takes the row first and then the column, while the table messages below take
        // the column first. Row 0 shows slot 1, as the blank slot 0 has no row.
        core.UserMoveFocus(0, kNameColumn);
        ASSERT_TRUE(core.UserBeginEdit());
        core.UserEditChanged("New", 3, 3);
        core.UserAcceptEdit();
        core.UserMoveFocus(0, 2);
        ASSERT_TRUE(core.UserBeginEdit());
        core.UserEditChanged("12.5", 4, 4);
        core.UserAcceptEdit();
        char rate[256] = {};
        Dialog(d).Table().SendTableMessage(DTBM_SETCURCELL, 2, 0);
        Dialog(d).Table().SendTableMessage(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(rate));
        // The accepted text is reformatted: 12.5 typed becomes $12.50 in the cell, and the entry
        // keeps the number 12.5.
        EXPECT_STREQ(rate, "$12.50");
        qm::ui::ClickButton(d, IDOK);
    });
    doc.EditJobLists(JOB_PROJECT);
    EXPECT_EQ(NameAt(JOB_PROJECT, 1), "New");
    EXPECT_FLOAT_EQ(RateAt(JOB_PROJECT, 1), 12.5f);
}

// A deleted entry keeps its slot until OK; then the records, the defaults and the budget that
// named it go back to slot 0.
TEST_F(EditJobListsTest, DeletingAnEntryResetsEveryReferenceToIt)
{
    AddEntry(JOB_CLIENT, "Keep");
    const int gone = AddEntry(JOB_CLIENT, "Gone");
    // A record, the default and the budget are all pointed at slot 2, the entry about to go.
    const POSITION pos = AddRecord(60);
    doc.GetRecordAt(pos)->m_jobIndex[JOB_CLIENT] = gone;
    doc.m_defaultIndex[JOB_CLIENT] = static_cast<WORD>(gone);
    doc.m_budgetEntry[JOB_CLIENT] = gone;
    DialogScript script;
    script.Then([this](QDialog& d) {
        // No row is selected yet, so this click must produce only the message.
        qm::ui::ClickButton(d, ids::kDelete);
        EXPECT_EQ(boxes.Texts(), std::vector<CString>{"Select one or more rows to delete."});
        Dialog(d).Table().SendTableMessage(DTBM_SELECTROW, 1, 1);
        qm::ui::ClickButton(d, ids::kDelete);
        EXPECT_EQ(TableNames(d), std::vector<std::string>{"Keep"});
        qm::ui::ClickButton(d, IDOK);
    });
    EXPECT_TRUE(doc.EditJobLists(JOB_CLIENT));
    EXPECT_EQ(doc.GetJobEntry(JOB_CLIENT, gone), nullptr);
    // Still 3: the slot is emptied and not removed, so higher slots would keep their numbers.
    EXPECT_EQ(doc.m_jobLists[JOB_CLIENT].GetSize(), 3);
    EXPECT_EQ(doc.GetRecordAt(pos)->m_jobIndex[JOB_CLIENT], 0);
    EXPECT_EQ(doc.m_defaultIndex[JOB_CLIENT], 0);
    EXPECT_EQ(doc.m_budgetEntry[JOB_CLIENT], 0);
    // Three kinds of references are reset, yet the view rebuilds its lists once.
    EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "UpdateDropDownLists"), 1);
}

TEST_F(EditJobListsTest, ShowDuplicatesAndShowUnusedSelectTheirRows)
{
    // Row numbers are slots less one here, so the three entries are rows 0, 1 and 2.
    AddEntry(JOB_PROJECT, "Design");
    AddEntry(JOB_PROJECT, "design");
    const int used = AddEntry(JOB_PROJECT, "Design");
    doc.GetRecordAt(AddRecord(60))->m_jobIndex[JOB_PROJECT] = used;
    DialogScript script;
    script.Then([](QDialog& d) {
        qm::ui::ClickButton(d, ids::kShowDuplicates);
        // The comparison respects case: "design" in row 1 is no duplicate of the other two.
        EXPECT_EQ(SelectedRows(d), (std::vector<int>{0, 2}));
        qm::ui::ClickButton(d, ids::kShowUnused);
        // Row 2 is in use by the record. It was selected a moment ago, so its absence also shows
        // that the button replaces the earlier selection.
        EXPECT_EQ(SelectedRows(d), (std::vector<int>{0, 1}));
        qm::ui::ClickButton(d, IDCANCEL);
    });
    doc.EditJobLists(JOB_PROJECT);
}

TEST_F(EditJobListsTest, SwitchingListsShowsEachListAndOptionsComeBackOnOk)
{
    AddEntry(JOB_PROJECT, "Build");
    AddEntry(JOB_WAGE, "Regular");
    DialogScript script;
    script.Then([](QDialog& d) {
        EXPECT_TRUE(qm::ui::IsChecked(d, ids::kListRadio[JOB_WAGE]));
        EXPECT_EQ(TableNames(d), std::vector<std::string>{"Regular"});
        qm::ui::ClickButton(d, ids::kListRadio[JOB_PROJECT]);
        EXPECT_EQ(TableNames(d), std::vector<std::string>{"Build"});
        // The items of this box stand in list order, so the chosen position is the list number the
        // document stores.
        qm::ui::ChooseItem(d, ids::kRateSource, JOB_CLIENT);
        qm::ui::SetCheck(d, ids::kRatesInMenu, true);
        qm::ui::SetCheck(d, ids::kAlwaysSort, true);
        qm::ui::ClickButton(d, IDOK);
    });
    EXPECT_TRUE(doc.EditJobLists(JOB_WAGE));
    EXPECT_EQ(doc.m_rateSourceList, JOB_CLIENT);
    EXPECT_TRUE(doc.m_ratesInMenu);
    EXPECT_TRUE(doc.m_alwaysSort);
}

// With the integration on, the accounting program's lists are its own: they show its columns and
// cannot be edited here; Project, Category and Client stay editable.
TEST_F(EditJobListsTest, WithTheIntegrationOnTheAccountingListsAreReadOnly)
{
    // Set before the dialog opens, which decides per list what may be edited.
    doc.GetQBSettings()->m_bEnabled = TRUE;
    AddEntry(JOB_CUSTOMER, "Northwind");
    DialogScript script;
    script.Then([](QDialog& d) {
        CDataTable& table = Dialog(d).Table();
        const auto attributes = [&table](int column) { return table.SendTableMessage(DTBM_GETCOLATTR, column, 0); };
        for (UINT id : {ids::kAdd, ids::kDelete, ids::kImport, ids::kEdit})
            EXPECT_FALSE(qm::ui::IsControlEnabled(d, id)) << id;
        // Export stays available because it leaves the list as it is.
        EXPECT_TRUE(qm::ui::IsControlEnabled(d, ids::kExport));
        EXPECT_EQ(attributes(kNameColumn) & DT_ATTR_EDITABLE, 0);
        for (int column = 3; column <= 6; ++column)
            EXPECT_EQ(attributes(column) & DT_ATTR_HIDDEN, 0) << column;
        // Changing to Client must undo each restriction. The state is worked out again with each
        // list and not only when the dialog opens.
        qm::ui::ClickButton(d, ids::kListRadio[JOB_CLIENT]);
        for (UINT id : {ids::kAdd, ids::kDelete, ids::kImport, ids::kEdit})
            EXPECT_TRUE(qm::ui::IsControlEnabled(d, id)) << id;
        EXPECT_NE(attributes(kNameColumn) & DT_ATTR_EDITABLE, 0);
        for (int column = 3; column <= 6; ++column)
            EXPECT_NE(attributes(column) & DT_ATTR_HIDDEN, 0) << column;
        qm::ui::ClickButton(d, IDCANCEL);
    });
    doc.EditJobLists(JOB_CUSTOMER);
}

TEST_F(EditJobListsTest, CancelChangesNothing)
{
    AddEntry(JOB_PROJECT, "Build");
    DialogScript script;
    script.Then([](QDialog& d) {
        // The new row exists only in the dialog. A size of 2 below is slot 0 and Build.
        qm::ui::ClickButton(d, ids::kAdd);
        qm::ui::SetCheck(d, ids::kAlwaysSort, true);
        qm::ui::ClickButton(d, IDCANCEL);
    });
    EXPECT_FALSE(doc.EditJobLists(JOB_PROJECT));
    EXPECT_EQ(doc.m_jobLists[JOB_PROJECT].GetSize(), 2);
    EXPECT_FALSE(doc.m_alwaysSort);
    EXPECT_FALSE(doc.IsModified());
}

} // namespace
} // namespace qm::test
