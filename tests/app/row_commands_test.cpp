// The Time Table's row commands as the user gives them: Delete with its confirmation, Undelete,
// Cut, Copy and Paste (also into another document), Add Row, Select All and None, Compact, and
// the state of their menu items.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <set>
#include <sstream>

#include "TimeTableFixture.h"
#include "platform/datatable/DataTableProtocol.h"
#include "platform/ui/ClipboardText.h"
#include "platform/ui/CommandActions.h"
#include "resources/ids/commands.h"

namespace {

using namespace qm::cmd;

// Compared as a whole with the message box text, so a change of wording in the program has to be
// made here as well.
constexpr const char* kSelectRowsText = "Select one or more rows to delete.";
constexpr const char* kConfirmText = "Are you sure that you want to DELETE the selected rows?";

// Splits like a table reader does, so empty fields count: "a\t\tb" gives three parts with an empty
// one in the middle. Empty text gives no parts at all.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    // std::getline yields nothing after a trailing separator, so the last empty field is added by
    // hand. "a|b|" gives a and b from the loop and "" here, three in all; without this a row whose
    // last cell is empty would come out one column short.
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

// Puts a recording handler in place of the desktop clipboard, so the tests can read what Copy and
// Cut wrote and can make the write fail. The helpers name records by POSITION and look their row
// up anew, because sorting and deleting move rows while a record's POSITION stays with it.
class RowCommandsTest : public TimeTableFixture {
protected:
    void SetUp() override
    {
        // The base goes first: it prepares m_app, which the next line already uses.
        TimeTableFixture::SetUp();
        // Delete works without a question by default here; a test of the confirmation turns it on
        // itself.
        m_app->m_deleteConfirm = FALSE;
        // The text is recorded before the result is given, so a refused write shows up in
        // m_clipboardTexts too.
        m_previousClipboard = qm::SetClipboardTextHandler([this](const CString& text) {
            m_clipboardTexts.push_back(text.str());
            return m_clipboardWorks;
        });
    }
    void TearDown() override
    {
        // The handler holds this fixture's address, so it has to be gone before the fixture is.
        qm::SetClipboardTextHandler(m_previousClipboard);
        TimeTableFixture::TearDown();
    }

    // A stopped record of the given minutes, ending that many minutes after now, with its row.
    POSITION AddRecord(CFormDlg* view, const char* notes, int minutes = 10, int project = 0)
    {
        CLedgerlyDoc* doc = view->GetTimeDocument();
        POSITION pos;
        CTimeRec* r = doc->AddNewRecord(pos);
        // CTimeSpan counts seconds here: 10 minutes become 600. Start, stop and elapsed time are
        // kept in agreement, since the row shows values taken from all of them.
        r->m_elapsed = CTimeSpan(minutes * 60);
        r->m_stop = r->m_start + r->m_elapsed;
        r->m_notes = notes;
        r->m_jobIndex[JOB_PROJECT] = project;
        // FALSE with -2 is how these tests ask for a new row; a row that already exists is
        // rewritten with TRUE and its row number. The row is written last, when the record has its
        // final values.
        EXPECT_TRUE(view->UpdateTableRow(r, FALSE, pos, -2, FALSE));
        return pos;
    }
    // Replaces the selection instead of adding to it, so an empty list means no row is selected.
    // The rows are looked up one at a time, as their order in the grid need not be that of the
    // document.
    static void Select(CFormDlg* view, std::initializer_list<POSITION> records)
    {
        CDataTable* grid = view->GetDataTable();
        grid->SendTableMessage(DTBM_SELECTALL, 0, 0);
        for (POSITION pos : records)
            grid->SendTableMessage(DTBM_SELECTROW, 1, view->FindRecordRow(pos));
    }
    // The notes of the records in the document's list order.
    static std::vector<std::string> DocumentNotes(CLedgerlyDoc* doc)
    {
        std::vector<std::string> notes;
        // GetNext returns the current record and moves pos on to the next; pos becomes null after
        // the last one, which ends the loop. An empty document gives an empty vector.
        for (POSITION pos = doc->GetFirstRecordPosition(); pos;)
            notes.push_back(static_cast<CTimeRec*>(doc->GetRecords().GetNext(pos))->m_notes.str());
        return notes;
    }
    // Every row shows the record its key names, and every record has one row.
    static void ExpectRowsMatchRecords(CFormDlg* view)
    {
        CLedgerlyDoc* doc = view->GetTimeDocument();
        // A failed ASSERT leaves this helper but not the test that called it. The counts are
        // compared first so that a surplus or absent row is reported as such, before single cells
        // are.
        ASSERT_EQ(view->GetRowCount(), doc->GetRecords().GetCount());
        for (int row = 0; row < view->GetRowCount(); ++row) {
            const CTimeRec* record = doc->GetRecordAt(view->GetRowRecordPos(row));
            ASSERT_NE(record, nullptr) << row;
            EXPECT_EQ(Cell(view, row, "NOTES"), record->m_notes.str()) << row;
            EXPECT_EQ(Cell(view, row, "ID"), record->m_id.str()) << row;
        }
    }
    // Goes from the record's index through the document's own list to the name. Indices mean
    // something only within one document, so tests that paste or undelete compare names.
    std::string ProjectOf(CLedgerlyDoc* doc, POSITION pos)
    {
        CString name;
        doc->GetJobName(JOB_PROJECT, doc->GetRecordAt(pos)->m_jobIndex[JOB_PROJECT], name);
        return name.str();
    }
    // A command whose state says nothing about being enabled counts as enabled; a handler has to
    // set FALSE to turn it off.
    bool Enabled(UINT id) { return Main()->QueryCommandState(id).m_enabled.value_or(true); }
    // Sends the key to the main window, so the test covers the way from shortcut to command as
    // well, and settles before the caller looks at the result.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Main(), static_cast<Qt::Key>(key), modifiers);
        Settle();
    }
    // Finds the button by command number, not by caption or place. The result is nullptr when the
    // tool bar has no such command.
    static QAction* ToolBarButton(CFormDlg* view, UINT id)
    {
        for (QAction* action : view->GetChildFrame()->ToolBar()->actions())
            if (qm::ActionCommand(action) == id)
                return action;
        return nullptr;
    }

    std::vector<std::string> m_clipboardTexts;
    // What the handler reports back to the program: false plays a clipboard that refuses the text.
    bool m_clipboardWorks = true;

private:
    qm::ClipboardTextHandler m_previousClipboard;
};

// ---- Delete ----

class DeleteUnderSortTest : public RowCommandsTest, public ::testing::WithParamInterface<const char*> {};

// Deleting a running record first stops it, and stopping changes the very value the grid is sorted
// by. A deletion that held on to the row number from before the stop would then hit another
// record, so the test checks which records are left and not just how many.
TEST_P(DeleteUnderSortTest, DeletingTheRunningRecordDeletesItAndNothingElse)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    Key(Qt::Key_F4); // a running record, shown with its start as stop and no elapsed time yet
    const POSITION running = doc->GetActivePos();
    doc->GetRecordAt(running)->m_notes = "running";
    // The note was changed in the record alone; this rewrites the existing row, which
    // ExpectRowsMatchRecords would otherwise find out of date.
    view->UpdateTableRow(doc->GetRecordAt(running), TRUE, running, view->FindRecordRow(running), FALSE);
    const POSITION a = AddRecord(view, "a", 10);
    const POSITION b = AddRecord(view, "b", 20);
    doc->m_sortUsed[0] = TRUE;
    doc->m_sortKey[0] = static_cast<WORD>(ColumnOf(view, GetParam()));
    doc->m_sortAscending[0] = TRUE;
    doc->ApplySortToGrid(view->GetDataTable());
    // The starting point the test depends on: with 0 seconds elapsed, against 600 and 1200 for a
    // and b, the running record sorts first. Its stop time equals its start, so it is first by
    // that column too.
    ASSERT_EQ(view->FindRecordRow(running), 0);

    // An hour without a tick: stopping the record moves its row to the end.
    m_clock.Advance(3600);
    // After the hour the record's 3600 seconds exceed b's 1200, so once stopped it belongs below
    // both others.
    Select(view, {running});
    Key(Qt::Key_Delete);

    // Both the document and the view must have let go of the record: no active record, and no
    // timer left ticking for one that is gone.
    EXPECT_TRUE(doc->IsTimerStopped());
    EXPECT_FALSE(m_timers->IsRunning(*view, CFormDlg::kTimerId));
    EXPECT_EQ(DocumentNotes(doc), (std::vector<std::string>{"a", "b"}));
    EXPECT_NE(view->FindRecordRow(a), -1);
    EXPECT_NE(view->FindRecordRow(b), -1);
    ExpectRowsMatchRecords(view);
    // The undelete buffer has the record as it was stopped.
    ASSERT_EQ(view->UndeleteBuffer().GetCount(), 1u);
    // 3600 seconds is the full hour, although no tick updated the record meanwhile. The buffer
    // therefore took its copy after the stop and not before it.
    EXPECT_EQ(view->UndeleteBuffer().GetRecord(0)->m_elapsed.GetTotalSeconds(), 3600);
    EXPECT_FALSE(view->UndeleteBuffer().GetRecord(0)->IsActive());
}

// Both columns change when a record is stopped, which is what moves the row during the deletion.
INSTANTIATE_TEST_SUITE_P(SortColumns, DeleteUnderSortTest, ::testing::Values("STOP_TIME", "ELAPSED_TIME"));

TEST_F(RowCommandsTest, DeleteExplainsAnEmptySelectionAndAsksWhenTheProfileSaysSo)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    const POSITION a = AddRecord(view, "a");
    AddRecord(view, "b");

    // Nothing has been selected yet, so the key brings the explanation and leaves both records in
    // place.
    Key(Qt::Key_Delete);
    EXPECT_EQ(m_messages, (std::vector<std::string>{kSelectRowsText}));
    EXPECT_EQ(doc->GetRecords().GetCount(), 2);

    m_app->m_deleteConfirm = TRUE;
    Select(view, {a});
    // The reply waits here until the confirmation is shown, so it has to be set before the key is
    // sent.
    m_answers = {IDCANCEL};
    Key(Qt::Key_Delete);
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(m_messages[1], kConfirmText);
    EXPECT_EQ(DocumentNotes(doc), (std::vector<std::string>{"a", "b"}));
    // The buffer is filled after the answer and not before it: Cancel leaves it empty, and so
    // Undelete stays off.
    EXPECT_EQ(view->UndeleteBuffer().GetCount(), 0u);
    EXPECT_FALSE(Enabled(kUndeleteTimeTableRow));

    // The tool bar's Delete asks the same; OK deletes.
    m_answers = {IDOK};
    // Cancel left row a selected, so the button acts on the same selection without a new Select.
    ToolBarButton(view, kDeleteTimeTableRow)->trigger();
    Settle();
    EXPECT_EQ(m_messages.back(), kConfirmText);
    EXPECT_EQ(DocumentNotes(doc), (std::vector<std::string>{"b"}));
    EXPECT_TRUE(Enabled(kUndeleteTimeTableRow));
    EXPECT_TRUE(doc->IsModified());
    ExpectRowsMatchRecords(view);
}

// Undelete matches job entries by name. An entry still there under its name is used again with its
// index, and one that cannot be found by name is added to the list, with the record pointed at the
// new index.
TEST_F(RowCommandsTest, UndeleteBringsBackTheRecordsWithTheirJobEntriesOnce)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    const int harbour = doc->AddJobEntry(JOB_PROJECT, CProjectCost("Harbour", 50.0f, TRUE, CString(), FALSE, 0, 0));
    const int bridge = doc->AddJobEntry(JOB_PROJECT, CProjectCost("Bridge", 80.0f, TRUE, CString(), FALSE, 0, 0));
    const POSITION a = AddRecord(view, "a", 10, harbour);
    const POSITION b = AddRecord(view, "b", 10, bridge);
    const POSITION c = AddRecord(view, "c", 10, harbour);
    const POSITION keep = AddRecord(view, "keep");
    // Copied now, because the record and its POSITION are gone after the deletion.
    const CString idOfA = doc->GetRecordAt(a)->m_id;

    Select(view, {a, b, c});
    Main()->RouteCommand(kDeleteTimeTableRow);
    EXPECT_EQ(DocumentNotes(doc), (std::vector<std::string>{"keep"}));
    // The project is renamed meanwhile: the records come back under its old name, added again.
    doc->GetJobEntry(JOB_PROJECT, harbour)->SetName("Harbour survey");

    // One row selected: they come back before its record in the document's list.
    Select(view, {keep});
    ASSERT_TRUE(Enabled(kUndeleteTimeTableRow));
    Main()->RouteCommand(kUndeleteTimeTableRow);
    EXPECT_EQ(DocumentNotes(doc), (std::vector<std::string>{"a", "b", "c", "keep"}));
    ExpectRowsMatchRecords(view);
    const POSITION back = doc->GetFirstRecordPosition();
    EXPECT_EQ(doc->GetRecordAt(back)->m_id, idOfA);
    EXPECT_EQ(ProjectOf(doc, back), "Harbour");
    // The old index now names "Harbour survey", so keeping it would quietly move the record to the
    // renamed project.
    EXPECT_NE(doc->GetRecordAt(back)->m_jobIndex[JOB_PROJECT], harbour);
    // Bridge kept its name, so b finds the entry that is already there and gets its old index
    // back.
    EXPECT_EQ(doc->GetRecordAt(doc->GetRecords().FindIndex(1))->m_jobIndex[JOB_PROJECT], bridge);
    EXPECT_EQ(Cell(view, view->FindRecordRow(back), "PROJECT"), "Harbour");
    // One Undelete uses the buffer up, which also turns the command off.
    EXPECT_FALSE(Enabled(kUndeleteTimeTableRow));
    // Nothing more comes back.
    Main()->RouteCommand(kUndeleteTimeTableRow);
    // RouteCommand was called although the command is disabled, so the handler itself must cope
    // with an empty buffer; the count stays at the four records from before.
    EXPECT_EQ(doc->GetRecords().GetCount(), 4);
}

// ---- Copy, Cut and Paste ----

TEST_F(RowCommandsTest, CopyOfTwoRowsGivesTwoTabSeparatedLinesAndPasteWorksAfterOtherProgramsCopied)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    const int harbour = doc->AddJobEntry(JOB_PROJECT, CProjectCost("Harbour", 50.0f, TRUE, CString(), FALSE, 0, 0));
    // The comma must come through unchanged, as tabs separate the fields. The line break must not,
    // since it would split one record over two lines of the copied text.
    const POSITION a = AddRecord(view, "pier, north\nside", 90, harbour);
    const POSITION b = AddRecord(view, "deck", 30);
    Select(view, {a, b});
    EXPECT_TRUE(Enabled(kEditCopy));
    Key(Qt::Key_C, Qt::ControlModifier);

    ASSERT_EQ(m_clipboardTexts.size(), 1u);
    const std::string& text = m_clipboardTexts[0];
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    // The final line break is cut off before splitting; with it Split would report a third, empty
    // line.
    const std::vector<std::string> lines = Split(text.substr(0, text.size() - 1), '\n');
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<std::string> first = Split(lines[0], '\t');
    const std::vector<std::string> second = Split(lines[1], '\t');
    // The count includes empty cells, so the columns after them keep their places; the checks on
    // fields 8, 20 and 21 rely on that.
    ASSERT_EQ(first.size(), 22u);
    ASSERT_EQ(second.size(), 22u);
    // The 90 minutes given to AddRecord, shown as hours and minutes.
    EXPECT_EQ(first[4], "01:30");
    EXPECT_EQ(first[8], "Harbour");
    EXPECT_EQ(first[20], doc->GetRecordAt(a)->m_id.str());
    EXPECT_EQ(first[21], "pier, north side");
    EXPECT_EQ(second[21], "deck");

    // Another program takes the clipboard; Paste reads the program's own records.
    m_clipboardTexts.clear();
    // With no row selected the pasted records go to the end of the list; a selected row could
    // change where they land.
    Select(view, {});
    Key(Qt::Key_V, Qt::ControlModifier);
    // The line break is back in the note, though the copied text had a space there: Paste takes
    // the stored records and does not parse the text.
    EXPECT_EQ(DocumentNotes(doc), (std::vector<std::string>{"pier, north\nside", "deck", "pier, north\nside", "deck"}));
    ExpectRowsMatchRecords(view);
    EXPECT_TRUE(m_clipboardTexts.empty());
    // The copies in the same document are records of their own.
    std::set<std::string> ids;
    // IDs go into a set, so two records sharing one would leave fewer than four.
    for (POSITION pos = doc->GetFirstRecordPosition(); pos;)
        ids.insert(static_cast<CTimeRec*>(doc->GetRecords().GetNext(pos))->m_id.str());
    EXPECT_EQ(ids.size(), 4u);
}

TEST_F(RowCommandsTest, CopiedLinesReachTheDesktopClipboardAsPlainTextThatASpreadsheetReadsAsColumns)
{
    // Without a handler the text goes to the real Qt clipboard, which this test reads. TearDown
    // puts back the handler from before the fixture.
    qm::SetClipboardTextHandler(nullptr);
    CFormDlg* view = NewDocument();
    const POSITION a = AddRecord(view, "pier, north", 90);
    const POSITION b = AddRecord(view, "deck", 30);
    Select(view, {a, b});
    Key(Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(QStringLiteral("text/plain")));
    const QString text = data->text();
    // One line break for each record, the last included; a tab or break left inside a note would
    // spoil the columns below.
    ASSERT_EQ(text.count(QLatin1Char('\n')), 2);

    // Looked up after the clipboard checks, so those still count on a machine without LibreOffice,
    // where the rest is skipped.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile input(folder.filePath(QStringLiteral("rows.txt")));
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    input.write(text.toUtf8());
    // Closing writes out what QFile still buffers, so that the other process reads the whole text.
    input.close();
    // Calc opens the lines as tab-separated text and writes its cells back with '|' between.
    QProcess calc;
    // HOME and the profile option both point into the temporary folder, so the run neither depends
    // on nor changes the user's own LibreOffice settings.
    calc.setProcessEnvironment([&] {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), folder.path());
        return env;
    }());
    // The first number of each filter option is the character code of the field separator: 9 for
    // the tab on reading and 124 for '|' on writing. A comma in a note is then plain text on both
    // sides.
    calc.start(soffice,
               {QStringLiteral("-env:UserInstallation=file://") + folder.filePath(QStringLiteral("profile")),
                QStringLiteral("--headless"), QStringLiteral("--infilter=Text - txt - csv (StarCalc):9,0,76,1"),
                QStringLiteral("--convert-to"),
                QStringLiteral("csv:Text - txt - csv (StarCalc):124,0,76,1,,0,false,false"), QStringLiteral("--outdir"),
                folder.filePath(QStringLiteral("out")), input.fileName()});
    // Two minutes, given in milliseconds, because a first start with a new profile can be slow.
    // The result is also false if the program could not be started.
    ASSERT_TRUE(calc.waitForFinished(120000));
    QFile output(folder.filePath(QStringLiteral("out/rows.csv")));
    ASSERT_TRUE(output.open(QIODevice::ReadOnly)) << calc.readAllStandardError().toStdString();
    const std::vector<std::string> rows = Split(output.readAll().toStdString(), '\n');
    // At least two and not exactly two, since Split adds an empty part after a final line break.
    ASSERT_GE(rows.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const std::vector<std::string> cells = Split(rows[static_cast<size_t>(i)], '|');
        ASSERT_EQ(cells.size(), 22u) << rows[static_cast<size_t>(i)];
        EXPECT_EQ(cells[21], i == 0 ? "pier, north" : "deck");
        EXPECT_EQ(cells[20], view->GetTimeDocument()->GetRecordAt(i == 0 ? a : b)->m_id.str());
    }
}

// A pasted record takes the entry of the same name in the target's list, with the target's rate.
// An entry the target lacks is brought over from the source lists kept with the clipboard, rate
// included.
TEST_F(RowCommandsTest, PasteIntoAnotherDocumentFindsEntriesByNameAndKeepsThatDocumentsRates)
{
    CFormDlg* source = NewDocument();
    CLedgerlyDoc* from = source->GetTimeDocument();
    const int harbour = from->AddJobEntry(JOB_PROJECT, CProjectCost("Harbour", 50.0f, TRUE, CString(), FALSE, 0, 0));
    const int bridge = from->AddJobEntry(JOB_PROJECT, CProjectCost("Bridge", 80.0f, TRUE, CString(), FALSE, 0, 0));
    const POSITION a = AddRecord(source, "a", 60, harbour);
    const POSITION b = AddRecord(source, "b", 60, bridge);
    Select(source, {a, b});
    Key(Qt::Key_C, Qt::ControlModifier);

    // The new document becomes the active one, so the keys sent to the main window from here on
    // reach it and not the source.
    CFormDlg* target = NewDocument();
    CLedgerlyDoc* to = target->GetTimeDocument();
    ASSERT_NE(to, from);
    // Quay goes in ahead of Harbour so that the two lists are not laid out alike, and an index
    // carried over unchanged would not do.
    to->AddJobEntry(JOB_PROJECT, CProjectCost("Quay", 10.0f, TRUE, CString(), FALSE, 0, 0));
    const int ownHarbour = to->AddJobEntry(JOB_PROJECT, CProjectCost("Harbour", 65.0f, TRUE, CString(), FALSE, 0, 0));
    // Another list's entry of the same name plays no part.
    to->AddJobEntry(JOB_CLIENT, CProjectCost("Bridge", 5.0f, TRUE, CString(), FALSE, 0, 0));
    Key(Qt::Key_V, Qt::ControlModifier);

    ASSERT_EQ(DocumentNotes(to), (std::vector<std::string>{"a", "b"}));
    const POSITION pastedA = to->GetFirstRecordPosition();
    const POSITION pastedB = to->GetRecords().FindIndex(1);
    EXPECT_EQ(to->GetRecordAt(pastedA)->m_jobIndex[JOB_PROJECT], ownHarbour);
    // The target's own rate of 65 applies and not the source's 50. The record lasts 60 minutes, so
    // the charge is the same amount as the rate.
    EXPECT_EQ(Cell(target, target->FindRecordRow(pastedA), "HOURLY_RATE"), "$65.00");
    EXPECT_EQ(Cell(target, target->FindRecordRow(pastedA), "CHARGE"), "$65.00");
    EXPECT_EQ(ProjectOf(to, pastedB), "Bridge");
    // The target had no project called Bridge, so the entry came along with the source's rate of
    // 80.
    EXPECT_EQ(Cell(target, target->FindRecordRow(pastedB), "HOURLY_RATE"), "$80.00");
    // The client list's Bridge is still at its place, so the name was looked up in the project
    // list alone.
    EXPECT_EQ(to->FindJobByName("Bridge", JOB_CLIENT), 1);
    // The records keep their IDs where nothing repeats them; a second Paste gets fresh ones.
    EXPECT_EQ(to->GetRecordAt(pastedA)->m_id, from->GetRecordAt(a)->m_id);
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(to->GetRecords().GetCount(), 4);
    // The second Paste put its records at places 2 and 3, behind the first pair. The source IDs
    // are already taken in this document by then, so these two must differ from them.
    EXPECT_NE(to->GetRecordAt(to->GetRecords().FindIndex(2))->m_id, from->GetRecordAt(a)->m_id);
    EXPECT_NE(to->GetRecordAt(to->GetRecords().FindIndex(3))->m_id, from->GetRecordAt(b)->m_id);
    ExpectRowsMatchRecords(target);
    EXPECT_EQ(DocumentNotes(from), (std::vector<std::string>{"a", "b"}));
}

// Cut writes the clipboard first and deletes afterwards. If the write is refused the records must
// stay, as they would otherwise exist nowhere.
TEST_F(RowCommandsTest, CutDeletesOnlyWhatReachedTheClipboardAndLeavesUndeleteAlone)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    const POSITION a = AddRecord(view, "a");
    AddRecord(view, "b");
    const CString idOfA = doc->GetRecordAt(a)->m_id;

    m_clipboardWorks = false;
    Select(view, {a});
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(DocumentNotes(doc), (std::vector<std::string>{"a", "b"}));

    m_clipboardWorks = true;
    // The refused Cut left the selection standing, so the key can simply be sent again.
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(DocumentNotes(doc), (std::vector<std::string>{"b"}));
    EXPECT_TRUE(m_messages.empty());
    // Cut records do not go into the undelete buffer; Paste is the way back for them.
    EXPECT_FALSE(Enabled(kUndeleteTimeTableRow));
    ExpectRowsMatchRecords(view);
    // Moved, not copied: the pasted record is the same record again.
    Select(view, {});
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(DocumentNotes(doc), (std::vector<std::string>{"b", "a"}));
    // The cut removed the record that had this ID, so nothing repeats it and the pasted record
    // keeps it, unlike a copy pasted beside its original.
    EXPECT_EQ(doc->GetRecordAt(doc->GetRecords().FindIndex(1))->m_id, idOfA);
}

// ---- Add Row, partial row writes ----

TEST_F(RowCommandsTest, InsAddsARecordWithTheDefaultsOfTheTemplateRecord)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    const int harbour = doc->AddJobEntry(JOB_PROJECT, CProjectCost("Harbour", 50.0f, TRUE, CString(), FALSE, 0, 0));
    doc->m_defaultsSource = 0;
    const POSITION a = AddRecord(view, "a", 10, harbour);
    // Set in the record alone; it shows below that the template supplies more than the job
    // entries.
    doc->GetRecordAt(a)->m_mark = 1;
    // A deleted record becomes the template of the next new one.
    Select(view, {a});
    Key(Qt::Key_Delete);
    // With no record left to copy from, the project and mark of the next one can come only from
    // the deleted record.
    ASSERT_EQ(doc->GetRecords().GetCount(), 0);

    // Ten minutes pass so that a start time taken over from the template would differ from the
    // present time, which the new record must have.
    m_clock.Advance(600);
    Key(Qt::Key_Insert);
    ASSERT_EQ(doc->GetRecords().GetCount(), 1);
    const POSITION added = doc->GetFirstRecordPosition();
    const CTimeRec* record = doc->GetRecordAt(added);
    EXPECT_EQ(record->m_jobIndex[JOB_PROJECT], harbour);
    EXPECT_EQ(record->m_mark, 1);
    EXPECT_FALSE(record->IsActive());
    EXPECT_EQ(record->m_start.GetTime(), kStart + 600);
    EXPECT_EQ(Cell(view, 0, "PROJECT"), "Harbour");
    ExpectRowsMatchRecords(view);
}

// A row write that breaks off halfway must leave neither a half-filled row nor a record without
// one.
TEST_F(RowCommandsTest, ARowThatCannotBeWrittenWhollyIsNotKept)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    AddRecord(view, "a");
    // The row writer's last column can no longer be found.
    CDataTable* grid = view->GetDataTable();
    // NOTES is written last, so the failure comes when the other cells are already filled. Record
    // a got its row before this, as AddRecord expects success.
    grid->SendTableMessage(DTBM_SETCOLNAME, static_cast<WPARAM>(ColumnOf(view, "NOTES")),
                           reinterpret_cast<LPARAM>("RENAMED"));
    POSITION pos;
    CTimeRec* record = doc->AddNewRecord(pos);
    // The failed write takes its new row away again, which the unchanged count of 1 confirms.
    EXPECT_FALSE(view->UpdateTableRow(record, FALSE, pos, -2, FALSE));
    EXPECT_EQ(view->GetRowCount(), 1);
    EXPECT_FALSE(view->UpdateTableRow(record, TRUE, pos, 0, TRUE));
    // UpdateTableRow removes a row but not the record behind it; that is left to the caller, here
    // the test.
    doc->DeleteRecord(pos);

    // The Add Row command meets the same failure and, being the caller this time, has to take back
    // the record as well.
    Key(Qt::Key_Insert);
    EXPECT_EQ(doc->GetRecords().GetCount(), 1);
    EXPECT_EQ(view->GetRowCount(), 1);
}

// ---- Selection, Compact and the Edit menu's states ----

TEST_F(RowCommandsTest, SelectAllSelectNoneAndTheEditCommandsThatNeedASelection)
{
    CFormDlg* view = NewDocument();
    AddRecord(view, "a");
    AddRecord(view, "b");
    EXPECT_FALSE(Enabled(kEditCopy));
    EXPECT_FALSE(Enabled(kEditCut));
    EXPECT_FALSE(Enabled(kEditPaste));
    EXPECT_FALSE(Enabled(kEditUndo));
    // Delete stays on without a selection, because it answers that case with a message of its own.
    // Copy and Cut are off instead.
    EXPECT_TRUE(Enabled(kEditClear));

    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view->GetSelectedRowCount(), 2);
    EXPECT_TRUE(Enabled(kEditCopy));
    EXPECT_TRUE(Enabled(kEditCut));
    Key(Qt::Key_C, Qt::ControlModifier);
    // Paste depends on what was copied and not on the selection; it was off until this Copy.
    EXPECT_TRUE(Enabled(kEditPaste));
    Key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(view->GetSelectedRowCount(), 0);
    EXPECT_FALSE(Enabled(kEditCopy));

    // The header corner toggles by the last Select All or Select None.
    Key(Qt::Key_A, Qt::ControlModifier);
    // The header row and the row-header column meet in the corner. The last command was Select
    // All, so this click clears the selection.
    Core(view).UserClick(DT_HEADER_ROW, qm::datatable::kRowHeaderColumn);
    Settle();
    EXPECT_EQ(view->GetSelectedRowCount(), 0);
}

TEST_F(RowCommandsTest, F3CompactsTheWindowAroundTheStatusCornerAndRestoresIt)
{
    CFormDlg* view = NewDocument();
    CChildFrame* frame = view->GetChildFrame();
    // Taken before compacting, as the restored size is compared with it further down.
    const QRect before = frame->geometry();
    Key(Qt::Key_F3);
    ASSERT_TRUE(frame->IsCompacted());
    EXPECT_LT(frame->width(), before.width());
    EXPECT_LT(frame->height(), before.height());
    // Equal limits fix the size, so the compacted window cannot be dragged larger.
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Main()->QueryCommandState(kCompactRestoreChild).m_check, 1);
    EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    // The tool-bar button restores it.
    ToolBarButton(view, kCompactRestoreChild)->trigger();
    Settle();
    EXPECT_FALSE(frame->IsCompacted());
    EXPECT_EQ(frame->size(), before.size());
    EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

} // namespace

namespace {

// The compact state is part of the saved document, so it must survive closing and reopening,
// scroll bars included.
TEST_F(RowCommandsTest, ADocumentSavedCompactOpensCompactWithoutScrollBars)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    AddRecord(view, "a");
    Key(Qt::Key_F3);
    ASSERT_TRUE(view->GetChildFrame()->IsCompacted());
    const std::string path = Path("compact.qk");
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    // Closed first, so that the next open reads the file and does not just find the document
    // already on screen.
    doc->OnCloseDocument();
    Settle();

    ASSERT_NE(m_app->OpenDocumentFile(path.c_str()), nullptr);
    Settle();
    CFormDlg* reopened = ActiveView();
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->GetChildFrame()->IsCompacted());
    EXPECT_EQ(reopened->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(DocumentNotes(reopened->GetTimeDocument()), (std::vector<std::string>{"a"}));
    // The window has not been at full size since it was reopened, yet F3 must still be able to
    // leave the compact state.
    Key(Qt::Key_F3);
    EXPECT_FALSE(reopened->GetChildFrame()->IsCompacted());
}

} // namespace
