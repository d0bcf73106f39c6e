// In-place editing in the Time Table as a user does it: F2 or typing opens an edit, Enter accepts
// it, and the record, the row, the totals and the titles follow; what the view refuses, completes
// and filters; the header clicks, the context menu and the Export command.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "TimeTableFixture.h"
#include "app/LocaleFormats.h"
#include "platform/base/FilePrompt.h"
#include "platform/datatable/DataTableProtocol.h"
#include "platform/datatable/DosDateTime.h"
#include "records/CQBSettings.h"
#include "resources/ids/document.h"
#include "resources/ids/commands.h"
#include "platform/base/StringResource.h"
#include "support/TempDir.h"

namespace {

using qm::datatable::DosTimeHour;
using qm::datatable::DosTimeMinute;

class CellEditingTest : public TimeTableFixture {
protected:
    // The formats must be set before the base SetUp, which starts the application. If the view is
    // missing, the ASSERT is fatal and GoogleTest skips the test body, so tests may use view and
    // doc unchecked.
    void SetUp() override
    {
        // The formats the application derives from the locale: patterns, designators, separators.
        m_locale.SetFormats(qm::DeriveLocaleFormats());
        TimeTableFixture::SetUp();
        view = NewDocument();
        ASSERT_NE(view, nullptr);
        doc = view->GetTimeDocument();
    }

    // Adds a stopped record of an hour at 20.00 an hour and shows it; answers its position.
    POSITION AddRecord(const char* notes = "")
    {
        POSITION pos;
        CTimeRec* r = doc->AddNewRecord(pos);
        // Start, stop and elapsed time must agree, so the stop is computed from the other two. At
        // 20.00 an hour, the 3600 seconds make a charge of 20.00.
        r->m_elapsed = CTimeSpan(3600);
        r->m_stop = r->m_start + r->m_elapsed;
        r->m_hourlyRate = 20.0f;
        r->m_notes = notes;
        view->UpdateTableRow(r, FALSE, pos, -2, FALSE);
        // Clears the flag that adding the record may have set, so a later IsModified tells only
        // about the test's own edits.
        doc->SetModifiedFlag(FALSE);
        return pos;
    }

    qm::datatable::CDataTableWidget* Grid() const { return view->GridWidget(); }
    qm::datatable::CDataTableCore& GridCore() const { return Core(view); }

    // The user clicks the cell, then presses F2.
    void PressF2(int row, const char* column)
    {
        // The click is a real one: on the MARK column it would also toggle the mark. It makes the
        // cell current, and the grid then needs the keyboard focus to receive F2.
        GridCore().UserClick(row, ColumnOf(view, column));
        Grid()->setFocus();
        QTest::keyClick(Grid(), Qt::Key_F2);
        Settle();
    }

    // The shown editor's line, for typing.
    QWidget* Editor() const
    {
        // The editor is found by object name among the grid's children. One that exists but is
        // hidden counts as no edit, so callers can compare with nullptr.
        auto* editor = Grid()->findChild<QWidget*>(QStringLiteral("DataTableEditor"));
        if (!editor || !editor->isVisible())
            return nullptr;
        // Keys have to go to the line inside the combo box, which is also what EditorText can
        // read.
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            return combo->lineEdit();
        return editor;
    }
    std::string EditorText() const
    {
        QWidget* editor = Editor();
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            return line->text().toStdString();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(editor))
            return plain->toPlainText().toStdString();
        // A text no cell holds, so a comparison fails with a readable message when no edit is
        // open.
        return "<no editor>";
    }

    // F2 on the cell, the text typed over what the edit offers, then Enter.
    void Type(int row, const char* column, const char* text, bool enter = true)
    {
        PressF2(row, column);
        QWidget* editor = Editor();
        // A failure here leaves Type but not the test that called it, which carries on with its
        // next line.
        ASSERT_NE(editor, nullptr) << column;
        QTest::keyClicks(editor, QString::fromUtf8(text));
        // Without Enter the edit stays open, and the caller has to close it.
        if (enter)
            QTest::keyClick(editor, Qt::Key_Return);
        Settle();
    }

    // Gives the text of a label on the form. By the values the tests expect, 112 shows the total
    // time, 113 the total charge and 114 the total expense.
    std::string Label(UINT id) const
    {
        auto* label = qobject_cast<QLabel*>(view->Control(id));
        return label ? label->text().toStdString() : "<none>";
    }
    // A command whose state leaves m_enabled unset counts as enabled.
    bool Enabled(UINT id) const { return Main()->QueryCommandState(id).m_enabled.value_or(true); }
    CTimeRec* Record(POSITION pos) const { return doc->GetRecordAt(pos); }

    // Both pointers are borrowed from the open document window; the fixture does not delete them,
    // and they are of no use once that window closes.
    CFormDlg* view = nullptr;
    CLedgerlyDoc* doc = nullptr;
};

TEST_F(CellEditingTest, TypedValuesReachTheRecordTheRowTheTotalsAndTheTitles)
{
    const POSITION pos = AddRecord();
    doc->SetTotalsMode(1); // the totals add up every record, and the titles show the total time
    Type(0, "HOURLY_RATE", "45.50");
    EXPECT_FLOAT_EQ(Record(pos)->m_hourlyRate, 45.5f);
    EXPECT_EQ(Cell(view, 0, "HOURLY_RATE"), "$45.50");
    // The record lasts one hour, so the charge equals the rate.
    EXPECT_EQ(Cell(view, 0, "CHARGE"), "$45.50");
    EXPECT_EQ(Label(113), "$45.50");
    EXPECT_TRUE(doc->IsModified());

    Type(0, "ELAPSED_TIME", "2:30");
    // 2:30 is 2 * 3600 + 30 * 60 = 9000 seconds.
    EXPECT_EQ(Record(pos)->m_elapsed.GetTotalSeconds(), 9000);
    EXPECT_EQ(Cell(view, 0, "ELAPSED_TIME"), "02:30");
    EXPECT_EQ(Label(112), "02:30");
    // The charge follows the new time at the rate typed earlier: 2.5 * 45.50 = 113.75.
    EXPECT_EQ(Label(113), "$113.75");
    EXPECT_EQ(Main()->windowTitle().toStdString(), "02:30 - Quilm1 - Quillmark");

    Type(0, "EXPENSE", "7.25");
    EXPECT_EQ(Label(114), "$7.25");

    // The budget figures follow too: a charge budget of 200 is passed by two and a half hours at 90.
    doc->m_budgetShow = TRUE;
    doc->m_chargeBudget = COleCurrency(200, 0);
    view->ShowBudgetArea(TRUE);
    view->UpdateBudgetDisplay();
    // The charge of 113.75 is still within the budget of 200. At a rate of 90 it becomes 2.5 * 90
    // = 225, and the same control is flagged.
    EXPECT_FALSE(view->Control(328)->property("overBudget").toBool());
    Type(0, "HOURLY_RATE", "90");
    EXPECT_TRUE(view->Control(328)->property("overBudget").toBool());
    Type(0, "NOTES", "Harbour survey");
    EXPECT_EQ(Record(pos)->m_notes, "Harbour survey");
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(CellEditingTest, ATypedJobEntryThatDoesNotExistIsAddedToItsList)
{
    const POSITION pos = AddRecord();
    Type(0, "CLIENT", "Northwind");
    const int slot = doc->FindJobByName("Northwind", JOB_CLIENT);
    ASSERT_GT(slot, 0);
    EXPECT_EQ(Record(pos)->m_jobIndex[JOB_CLIENT], slot);
    EXPECT_EQ(Cell(view, 0, "CLIENT"), "Northwind");
    const auto& choices = GridCore().Column(ColumnOf(view, "CLIENT")).choices;
    // The column's own list of choices must have the name too, so that the next edit can offer it.
    EXPECT_NE(std::find(choices.begin(), choices.end(), "Northwind"), choices.end());
    // Typed again in another case, it is the same entry.
    Type(0, "CLIENT", "NORTHWIND");
    EXPECT_EQ(Record(pos)->m_jobIndex[JOB_CLIENT], slot);
    // A size of slot + 1 means the new entry is the last one, so the second spelling added
    // nothing.
    EXPECT_EQ(doc->m_jobLists[JOB_CLIENT].GetSize(), slot + 1);
}

TEST_F(CellEditingTest, TheRunningRecordsStopOpensNoEditItsStartDoes)
{
    AddRecord();
    QTest::keyClick(Main(), Qt::Key_F4); // starts a new, running record in row 1
    Settle();
    ASSERT_EQ(view->GetRowCount(), 2);
    PressF2(1, "STOP_TIME");
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_FALSE(Enabled(qm::cmd::kEditTimeTableCell));
    PressF2(1, "STOP_DATE");
    EXPECT_EQ(Editor(), nullptr);

    // Its start date opens in the pattern the cell shows, all of it selected.
    PressF2(1, "START_DATE");
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(EditorText(), "12/17/2003");
    // With everything selected, the first key typed replaces the old value; Type depends on this.
    EXPECT_EQ(qobject_cast<QLineEdit*>(Editor())->selectedText().toStdString(), "12/17/2003");
    // Escape closes the edit without storing anything, so the next cell starts with no edit open.
    QTest::keyClick(Editor(), Qt::Key_Escape);
    // A stopped record's stop can be edited.
    PressF2(0, "STOP_TIME");
    EXPECT_NE(Editor(), nullptr);
    EXPECT_TRUE(Enabled(qm::cmd::kEditTimeTableCell));
}

TEST_F(CellEditingTest, TwelveOClockIsNoonInATwelveHourLocaleAndADotBecomesTheSeparator)
{
    const POSITION pos = AddRecord();
    const struct {
        const char* typed;
        int hour, minute;
    } cases[] = {{"12:30", 12, 30}, {"12:30a", 0, 30}, {"12:30 AM", 0, 30}, {"9.45", 9, 45}, {"3:05 pm", 15, 5}};
    // The cases share one record, each typed over the result of the one before. A bare 12:30 is
    // read as noon, 12:30 with an "a" as hour 0, and 3:05 pm as hour 15.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(0, "START_TIME", c.typed);
        std::tm tm{};
        Record(pos)->m_start.GetLocalTm(tm);
        EXPECT_EQ(tm.tm_hour, c.hour);
        EXPECT_EQ(tm.tm_min, c.minute);
    }
    // The completion is seen in the edit before it closes.
    Type(0, "START_TIME", "12:15", false);
    QTest::keyClick(Editor(), Qt::Key_Return);
    // PM was not typed; it was added on the way to the cell.
    EXPECT_EQ(Cell(view, 0, "START_TIME"), "12:15 PM");
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(CellEditingTest, InAnUnreadableOrImpossibleDateTheCellAndTheRecordStayAndTheUserIsTold)
{
    const POSITION pos = AddRecord();
    // A copy taken before the edits, to compare the record with after each refusal.
    const CTime start = Record(pos)->m_start;
    Type(0, "START_DATE", "next tuesday");
    EXPECT_EQ(Record(pos)->m_start, start);
    EXPECT_EQ(Cell(view, 0, "START_DATE"), "12/17/2003");
    EXPECT_FALSE(doc->IsModified());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], "\"next tuesday\" is not a date. Type it like 12/31/2026.");

    // Emptied before each further edit, so that the next check sees only the message of that edit.
    m_messages.clear();
    Type(0, "START_DATE", "12/17/2040"); // a date the grid reads but the records cannot hold
    EXPECT_EQ(Record(pos)->m_start, start);
    EXPECT_EQ(Cell(view, 0, "START_DATE"), "12/17/2003");
    EXPECT_EQ(m_messages, std::vector<std::string>{"Year value cannot be greater than 2037"});

    m_messages.clear();
    Type(0, "ELAPSED_TIME", "soon");
    EXPECT_EQ(Record(pos)->m_elapsed.GetTotalSeconds(), 3600);
    EXPECT_EQ(Cell(view, 0, "ELAPSED_TIME"), "01:00");
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(CellEditingTest, OnAnExportedRecordOnlyTheMarkCanBeChanged)
{
    const POSITION pos = AddRecord();
    doc->GetQBSettings()->EnableIntegration(TRUE, doc);
    // The entry is looked up by its text from the string resources, so the test does not depend on
    // its place in the list.
    const int exported = doc->FindJobByName(qm::LoadStringResource(qm::ids::kExported), JOB_EXPORTED);
    ASSERT_GE(exported, 0);
    Record(pos)->SetExportedIndex(exported);
    // The index was set straight on the record, so the row is brought up to date by hand.
    view->UpdateTableRow(Record(pos), TRUE, pos, 0, FALSE);
    doc->SetModifiedFlag(FALSE);

    for (const char* column : {"START_DATE", "START_TIME", "ELAPSED_TIME", "HOURLY_RATE", "PROJECT", "NOTES"}) {
        SCOPED_TRACE(column);
        PressF2(0, column);
        EXPECT_EQ(Editor(), nullptr);
        EXPECT_FALSE(Enabled(qm::cmd::kEditTimeTableCell));
        // Typing a character is the second way into an edit, and it must be refused just as F2 is.
        GridCore().UserBeginEdit(U'7');
        EXPECT_EQ(GridCore().Edit(), nullptr);
    }
    EXPECT_FALSE(doc->IsModified());
    // The mark: a click on its check box, and the command on its cell.
    GridCore().UserClick(0, ColumnOf(view, "MARK"));
    EXPECT_EQ(Record(pos)->m_mark, 1);
    EXPECT_TRUE(Enabled(qm::cmd::kEditTimeTableCell));
    // On the mark the edit command opens no editor but flips the value, here from 1 back to 0.
    Main()->RouteCommand(qm::cmd::kEditTimeTableCell);
    EXPECT_EQ(Record(pos)->m_mark, 0);
    EXPECT_EQ(Number(view, 0, "MARK"), 0);

    // A record that is not exported stays editable, but not in the Exported column.
    const int notExported = doc->FindJobByName(qm::LoadStringResource(qm::ids::kNotExported), JOB_EXPORTED);
    Record(pos)->SetExportedIndex(notExported);
    PressF2(0, "HOURLY_RATE");
    EXPECT_NE(Editor(), nullptr);
}

TEST_F(CellEditingTest, NotesAreEditedInATallerCellThatShrinksBack)
{
    AddRecord("first");
    // Measured before the edit opens, as the reference for both the taller row and its return.
    const int normal = GridCore().CellHeightValue(0);
    PressF2(0, "NOTES");
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(GridCore().CellHeightValue(0), 3 * normal);
    QTest::keyClick(Editor(), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(GridCore().CellHeightValue(0), normal);
}

TEST_F(CellEditingTest, TheHeaderCornerTogglesEverythingAndARowHeaderItsOnlySelectedRow)
{
    AddRecord();
    AddRecord();
    auto& core = GridCore();
    // Header row and row header column meet in the corner cell. The first click selects both rows,
    // the second clears them.
    core.UserClick(DT_HEADER_ROW, qm::datatable::kRowHeaderColumn);
    EXPECT_EQ(view->GetSelectedRowCount(), 2);
    core.UserClick(DT_HEADER_ROW, qm::datatable::kRowHeaderColumn);
    EXPECT_EQ(view->GetSelectedRowCount(), 0);

    core.UserClick(1, qm::datatable::kRowHeaderColumn); // selects row 1 alone
    EXPECT_EQ(view->GetSelectedRowCount(), 1);
    core.UserClick(1, qm::datatable::kRowHeaderColumn);
    Settle();
    EXPECT_EQ(view->GetSelectedRowCount(), 0);

    // With two rows selected, a row header click is an ordinary one.
    core.UserClick(0, qm::datatable::kRowHeaderColumn);
    // Shift extends the selection from row 0 to row 1.
    core.UserClick(1, qm::datatable::kRowHeaderColumn, {.shift = true});
    ASSERT_EQ(view->GetSelectedRowCount(), 2);
    // Control takes row 1 out of the selection and leaves row 0 selected.
    core.UserClick(1, qm::datatable::kRowHeaderColumn, {.control = true});
    Settle();
    EXPECT_EQ(view->GetSelectedRowCount(), 1);
}

TEST_F(CellEditingTest, DecimalHoursKeepTheirPoint)
{
    const POSITION pos = AddRecord();
    doc->m_elapsedDecimal = TRUE;
    Type(0, "ELAPSED_TIME", "1.5");
    // Read as decimal hours, 1.5 is 1.5 * 3600 = 5400 seconds.
    EXPECT_EQ(Record(pos)->m_elapsed.GetTotalSeconds(), 5400);
    doc->m_elapsedDecimal = FALSE;
    Type(0, "ELAPSED_TIME", "1.5"); // hours and minutes: the point is the time separator
    // Read as hours and minutes, the same text is 1:05, which is 3600 + 5 * 60 = 3900 seconds.
    EXPECT_EQ(Record(pos)->m_elapsed.GetTotalSeconds(), 3900);
}

TEST_F(CellEditingTest, TheContextMenusEditCellOpensTheFocusCell)
{
    AddRecord();
    // Opening the menu on the cell makes it the focus cell, which is the one the chosen command
    // then edits.
    GridCore().UserContextMenu(0, ColumnOf(view, "HOURLY_RATE"));
    GridCore().UserChooseMenuCommand(qm::cmd::kEditTimeTableCell);
    Settle();
    EXPECT_NE(GridCore().Edit(), nullptr);
}

TEST_F(CellEditingTest, EditedValuesAreInTheSavedFile)
{
    AddRecord();
    Type(0, "START_TIME", "8:05 AM");
    Type(0, "PROJECT", "Lighthouse");
    Type(0, "HOURLY_RATE", "30");
    Type(0, "NOTES", "Lamp check");
    const std::string path = Path("edited.qk");
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));

    CLedgerlyDoc reopened;
    // This document lives on the stack, so the framework must not delete it when it is closed.
    reopened.m_bAutoDelete = FALSE;
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
    auto* r = static_cast<CTimeRec*>(reopened.GetRecords().GetHead());
    std::tm tm{};
    r->m_start.GetLocalTm(tm);
    EXPECT_EQ(tm.tm_hour, 8);
    EXPECT_EQ(tm.tm_min, 5);
    CString project;
    // The index in the record means something only together with the lists of its own document, so
    // the name is taken from the reopened one.
    reopened.GetJobName(JOB_PROJECT, r->m_jobIndex[JOB_PROJECT], project);
    EXPECT_EQ(project, "Lighthouse");
    EXPECT_FLOAT_EQ(r->m_hourlyRate, 30.0f);
    EXPECT_EQ(r->m_notes, "Lamp check");
}

TEST_F(CellEditingTest, CtrlEExportsTheSelectedRowsOrEveryRow)
{
    AddRecord("alpha");
    AddRecord("beta");
    qm::test::TempDir folder;
    const std::string file = folder.File("records.txt");
    // Answers the save prompt with a fixed path. The lambda refers to a local string, so the
    // previous prompt has to be back in place before the test ends.
    auto previous = qm::SetSaveFilePrompt([&](const qm::SaveFileRequest&, CString& path) {
        path = file.c_str();
        return true;
    });
    EXPECT_TRUE(Enabled(qm::cmd::kExport));
    // With no row selected, the export covers every row.
    view->SelectNone();
    QTest::keyClick(Grid(), Qt::Key_E, Qt::ControlModifier);
    Settle();
    std::string text = qm::test::ReadWholeFile(file);
    EXPECT_NE(text.find("alpha"), std::string::npos);
    EXPECT_NE(text.find("beta"), std::string::npos);

    GridCore().UserClick(1, ColumnOf(view, "NOTES"));
    QTest::keyClick(Grid(), Qt::Key_E, Qt::ControlModifier);
    Settle();
    text = qm::test::ReadWholeFile(file);
    // The second export goes to the same path, so the missing "alpha" also shows that the file was
    // replaced and not added to.
    EXPECT_EQ(text.find("alpha"), std::string::npos);
    EXPECT_NE(text.find("beta"), std::string::npos);
    qm::SetSaveFilePrompt(previous);
}

// A 24-hour locale: 12:30 is half past noon without any completion, dates in its own order.
class CellEditingGermanTest : public CellEditingTest {
protected:
    // Goes past the direct base to TimeTableFixture, because CellEditingTest::SetUp would set the
    // formats through m_locale instead of the German locale.
    void SetUp() override
    {
        m_german.SetFormats(qm::DeriveLocaleFormats());
        TimeTableFixture::SetUp();
        view = NewDocument();
        doc = view->GetTimeDocument();
    }
    // Built after the en_US locale of the base class and destroyed before it, so German is the one
    // in force during the test.
    qm::test::ScopedLocale m_german{"de_DE"};
};

TEST_F(CellEditingGermanTest, TwelveThirtyStaysAndCommasAreDecimals)
{
    const POSITION pos = AddRecord();
    Type(0, "START_TIME", "12:30", false);
    QTest::keyClick(Editor(), Qt::Key_Return);
    std::tm tm{};
    Record(pos)->m_start.GetLocalTm(tm);
    EXPECT_EQ(tm.tm_hour, 12);
    EXPECT_EQ(tm.tm_min, 30);
    EXPECT_EQ(Cell(view, 0, "START_TIME"), "12:30");

    // Either decimal mark a user types is the locale's.
    Type(0, "HOURLY_RATE", "12.50");
    EXPECT_FLOAT_EQ(Record(pos)->m_hourlyRate, 12.5f);
    Type(0, "EXPENSE", "3,75");
    EXPECT_FLOAT_EQ(Record(pos)->m_expense, 3.75f);
    Type(0, "EXPENSE", "1.250,75");
    // With both marks present, the dot groups thousands and the comma is the decimal mark:
    // 1250.75.
    EXPECT_FLOAT_EQ(Record(pos)->m_expense, 1250.75f);

    PressF2(0, "START_DATE");
    EXPECT_EQ(EditorText(), "17.12.2003");
    QTest::keyClicks(Editor(), QStringLiteral("18.12.2003"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    Record(pos)->m_start.GetLocalTm(tm);
    EXPECT_EQ(tm.tm_mday, 18);
    // tm_mon counts from 0, so December is 11.
    EXPECT_EQ(tm.tm_mon + 1, 12);
    EXPECT_TRUE(m_messages.empty());
}

} // namespace
