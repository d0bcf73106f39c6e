// The Time Table of a document window: its columns after New, the rows of a document's records,
// rows finding their records, and columns found by internal name after the user moved them.
#include <array>
#include <string>

#include "TimeTableFixture.h"
#include "platform/datatable/DataTableProtocol.h"

namespace {

using TimeTableTest = TimeTableFixture;

// One expected grid column. The name is the internal one that columns are looked up by, and the
// title is what the header shows; they can differ, as with MARK and "X".
struct ExpectedColumn {
    const char* name;
    const char* title;
    int width;
    bool editable;
};

// The default grid order 1..22 with the default titles and widths of a new document.
// clang-format off
const std::array<ExpectedColumn, 22> kDefaultColumns = {{
    {"START_DATE", "Start Date", 33, true},     {"START_TIME", "Start Time", 29, true},
    {"STOP_DATE", "Stop Date", 33, true},       {"STOP_TIME", "Stop Time", 29, true},
    {"ELAPSED_TIME", "Elapsed Time", 24, true}, {"PAUSED_TIME", "Paused  Time", 24, true},
    {"HOURLY_RATE", "Hourly Rate", 32, true},   {"CHARGE", "Charge", 32, false},
    {"PROJECT", "Project", 32, true},           {"CATEGORY", "Category", 32, true},
    {"CLIENT", "Client", 32, true},             {"EXPORTED", "Exported", 32, true},
    {"BILLABLE", "Billable", 32, true},         {"CLASS", "Class", 32, true},
    {"ITEM", "Item", 32, true},                 {"CUSTOMER", "Customer", 32, true},
    {"EMPLOYEE", "Employee", 32, true},         {"WAGE", "Wage", 32, true},
    {"EXPENSE", "Expense", 24, true},           {"MARK", "X", 10, true},
    {"ID", "ID", 32, false},                    {"NOTES", "Notes", 140, true},
}};
// clang-format on

TEST_F(TimeTableTest, NewShowsTheColumnsInDefaultOrderAndWidths)
{
    CFormDlg* view = NewDocument();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetTimeDocument()->GetTitle(), CString("Quilm1"));
    auto& core = Core(view);
    // The 22 columns of the table above plus POSITION, which sits hidden in grid column 0.
    ASSERT_EQ(core.ColumnCount(), 23);
    EXPECT_EQ(core.Column(0).name, "POSITION");
    EXPECT_EQ(core.Column(0).title, "Position");
    EXPECT_TRUE(core.Column(0).IsHidden());
    // Grid columns count from 1 here because 0 is POSITION, while the array counts from 0, so
    // column g is compared with entry g - 1.
    for (int g = 1; g <= 22; ++g) {
        const ExpectedColumn& want = kDefaultColumns[static_cast<size_t>(g - 1)];
        // Adds the column's name to a failure message, which would otherwise not tell which pass
        // of the loop failed.
        SCOPED_TRACE(want.name);
        EXPECT_EQ(core.Column(g).name, want.name);
        EXPECT_EQ(core.Column(g).title, want.title);
        EXPECT_EQ(core.Column(g).width, want.width);
        EXPECT_EQ(core.Column(g).IsEditable(), want.editable);
        EXPECT_FALSE(core.Column(g).IsHidden());
    }
    EXPECT_TRUE(core.Column(ColumnOf(view, "NOTES")).IsMultiline());
    EXPECT_EQ(core.Column(ColumnOf(view, "START_DATE")).format, "MM/DD/YYYY");
    EXPECT_EQ(core.Column(ColumnOf(view, "MARK")).type, DT_TYPE_CHECK);
    EXPECT_EQ(view->GetRowCount(), 0);
    // The drop-downs are set even without records, and the context menu has its two items.
    EXPECT_EQ(core.MenuItems().size(), 2u);
    EXPECT_EQ(core.RowHeightValue(), 4);
}

TEST_F(TimeTableTest, DocumentRecordsAppearAsRows)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    // The returned index is what a record stores to refer to this entry; the grid shows the
    // entry's name in its place.
    const int project = doc->AddJobEntry(0, CProjectCost("Harbour survey", 0.0f, TRUE, CString(), FALSE, 0, 0));
    POSITION first;
    CTimeRec* a = doc->AddNewRecord(first);
    a->m_elapsed = CTimeSpan(2 * 3600 + 15 * 60);
    // Writing the fields directly derives nothing, so stop has to be set to match start and
    // elapsed.
    a->m_stop = a->m_start + a->m_elapsed;
    a->m_hourlyRate = 40.0f;
    a->m_expense = 12.5f;
    a->m_mark = 1;
    a->m_notes = "Soundings at the pier";
    a->m_jobIndex[0] = static_cast<WORD>(project);
    POSITION second;
    // The second record keeps its initial values; its row shows that a charge without time or rate
    // reads "$0.00", not an empty cell.
    doc->AddNewRecord(second);

    view->ClearTable();
    ASSERT_TRUE(view->LoadTimeTable());
    ASSERT_EQ(view->GetRowCount(), 2);
    // Dates and times are held as packed DOS values: 23 << 9 | 12 << 5 | 17 is 0x2F91, for year
    // 1980 + 23, month 12, day 17. Likewise 17 << 11 | 45 << 5 | 15 is 0x8DAF, or 17:45:30, as
    // seconds are stored halved.
    EXPECT_EQ(Number(view, 0, "START_DATE"), 0x2F91);
    EXPECT_EQ(Number(view, 0, "START_TIME"), 0x8DAF);
    EXPECT_EQ(Cell(view, 0, "START_DATE"), "12/17/2003");
    // 17:45:30 plus 2:15 is 20:00:30, and the text leaves out the seconds.
    EXPECT_EQ(Cell(view, 0, "STOP_TIME"), "08:00 PM");
    EXPECT_EQ(Cell(view, 0, "ELAPSED_TIME"), "02:15");
    EXPECT_EQ(Cell(view, 0, "PAUSED_TIME"), "00:00");
    EXPECT_EQ(Cell(view, 0, "HOURLY_RATE"), "$40.00");
    // 2.25 hours at 40.00 make 90.00; the expense of 12.50 is not part of the charge.
    EXPECT_EQ(Cell(view, 0, "CHARGE"), "$90.00");
    EXPECT_EQ(Cell(view, 0, "EXPENSE"), "$12.50");
    EXPECT_EQ(Number(view, 0, "MARK"), 1);
    EXPECT_EQ(Cell(view, 0, "PROJECT"), "Harbour survey");
    EXPECT_EQ(Cell(view, 0, "NOTES"), "Soundings at the pier");
    EXPECT_EQ(Cell(view, 0, "ID"), std::string(a->m_id.GetString()));
    EXPECT_EQ(Cell(view, 1, "CHARGE"), "$0.00");
}

TEST_F(TimeTableTest, SavedDocumentOpensWithItsRows)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    for (int i = 0; i < 3; ++i) {
        POSITION pos;
        CTimeRec* r = doc->AddNewRecord(pos);
        r->m_notes = CString(("record " + std::to_string(i)).c_str());
    }
    const std::string path = Path("three.qk");
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    // A document still marked as modified would ask about saving when its window closes, and the
    // test has nobody to answer.
    doc->SetModifiedFlag(FALSE);
    Main()->MDIGetActive()->close();
    // Lets the close finish before the file is opened again, so that ActiveView below finds the
    // new window. The old view and doc are not used from here on.
    Settle();

    ASSERT_NE(m_app->OpenDocumentFile(path.c_str()), nullptr);
    Settle();
    CFormDlg* opened = ActiveView();
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->GetRowCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Cell(opened, i, "NOTES"), "record " + std::to_string(i));
}

TEST_F(TimeTableTest, EveryRowFindsItsRecordAlsoAfterSorting)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    // An empty document has no first position, and looking that up gives -1 like any position
    // without a row.
    EXPECT_EQ(view->FindRecordRow(doc->GetFirstRecordPosition()), -1);
    std::vector<POSITION> positions;
    for (int i = 0; i < 5; ++i) {
        // Moves the clock on before each record, so the five are not all made at the same moment.
        m_clock.Advance(60);
        POSITION pos;
        CTimeRec* r = doc->AddNewRecord(pos);
        r->m_notes = CString(std::string(1, static_cast<char>('a' + i)).c_str());
        // With FALSE and row -2 the call adds a row for the record; rewriting an existing row
        // takes TRUE and its number, as in the test of moved columns.
        ASSERT_TRUE(view->UpdateTableRow(r, FALSE, pos, -2, FALSE));
        positions.push_back(pos);
    }
    // Notes descending: the grid's order is the reverse of the document's.
    CDataTable* grid = view->GetDataTable();
    // The direction is set before the key, so level 1 is already descending when the column is
    // named.
    grid->SendTableMessage(DTBM_SETSORTASC, 0, 1);
    grid->SendTableMessage(DTBM_SETSORTKEY, static_cast<WPARAM>(ColumnOf(view, "NOTES")), 1);
    for (int i = 0; i < 5; ++i) {
        const int row = view->FindRecordRow(positions[static_cast<size_t>(i)]);
        // Notes run from "a" to "e", so descending order puts record 0 in row 4 and record 4 in
        // row 0. The position read back from the row must lead to the same record again.
        EXPECT_EQ(row, 4 - i);
        EXPECT_EQ(view->GetRowRecordPos(row), positions[static_cast<size_t>(i)]);
        EXPECT_EQ(doc->GetRecordAt(view->GetRowRecordPos(row))->m_notes, CString(std::string(1, 'a' + i).c_str()));
    }
    // A removed record's position finds no row.
    POSITION gone;
    // This record never gets a grid row and is deleted at once; its position serves only as a
    // value to search for.
    doc->AddNewRecord(gone);
    doc->DeleteRecord(gone);
    EXPECT_EQ(view->FindRecordRow(gone), -1);
    // Row 99 lies past the five rows, and the answer is a null position.
    EXPECT_FALSE(view->GetRowRecordPos(99));

    view->SaveGridSortToDoc();
    EXPECT_TRUE(doc->m_sortUsed[0]);
    // The key is stored as a grid column index, not as a document column constant such as NOTES.
    EXPECT_EQ(doc->m_sortKey[0], ColumnOf(view, "NOTES"));
    EXPECT_FALSE(doc->m_sortAscending[0]);
    EXPECT_FALSE(doc->m_sortUsed[1]);
}

TEST_F(TimeTableTest, ColumnMovedByTheUserIsStillFoundByName)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    POSITION pos;
    CTimeRec* r = doc->AddNewRecord(pos);
    ASSERT_TRUE(view->UpdateTableRow(r, FALSE, pos, -2, FALSE));
    // The user drags Notes to the front and Mark after it.
    Core(view).UserMoveColumn(ColumnOf(view, "NOTES"), 1);
    // MARK is looked up again because the first move shifted it: with Notes taken from 22 to 1,
    // the columns between go up by one, and Mark from 20 to 21.
    Core(view).UserMoveColumn(ColumnOf(view, "MARK"), 2);
    ASSERT_EQ(ColumnOf(view, "NOTES"), 1);
    ASSERT_EQ(ColumnOf(view, "MARK"), 2);

    r->m_notes = "moved";
    r->m_mark = 1;
    // Rewrites row 0 after the move. Had the cells been written by their old grid numbers, the
    // note and the mark would land in other columns.
    ASSERT_TRUE(view->UpdateTableRow(r, TRUE, pos, 0, FALSE));
    EXPECT_EQ(Cell(view, 0, "NOTES"), "moved");
    EXPECT_EQ(Number(view, 0, "MARK"), 1);
    EXPECT_EQ(view->GetRowRecordPos(0), pos);

    // MARK names the document's column and the check uses grid column 2, so the setter has to
    // translate between them; the titles below do the same for NOTES in grid column 1.
    view->SetColumnHidden(MARK, TRUE);
    EXPECT_TRUE(Core(view).Column(2).IsHidden());
    view->SetColumnTitle(NOTES, "Remarks");
    EXPECT_EQ(Core(view).Column(1).title, "Remarks");
    view->SetColumnTitle(NOTES, "");
    EXPECT_EQ(Core(view).Column(1).title, "Notes");
}

TEST_F(TimeTableTest, StoredGridPositionsPlaceTheColumns)
{
    CFormDlg* first = NewDocument();
    CLedgerlyDoc* doc = first->GetTimeDocument();
    // As a document file may store them: Mark in grid column 3, the two that were there move up.
    doc->m_columnPosition[MARK] = 3;
    // Together the assignments use each place from 1 to 22 once. Mark leaves 20 for 3, so the
    // columns from the old 3 to 19 go up by one: STOP_DATE from 3 to 4, EXPENSE from 19 to 20. ID
    // and NOTES keep 21 and 22.
    doc->m_columnPosition[START_DATE] = 1;
    doc->m_columnPosition[START_TIME] = 2;
    doc->m_columnPosition[STOP_DATE] = 4;
    doc->m_columnPosition[STOP_TIME] = 5;
    // Within each of the two lists, the column constant and its new place differ by one fixed
    // amount, +2 here and -1 in the next, so the places run on without a gap.
    for (int k : {ELAPSED_TIME, PAUSED_TIME, HOURLY_RATE, CHARGE, PROJECT, CATEGORY, CLIENT})
        doc->m_columnPosition[static_cast<size_t>(k)] = static_cast<BYTE>(k + 2);
    for (int k : {EXPORTED, BILLABLE, CLASS, ITEM, CUSTOMER, EMPLOYEE, WAGE})
        doc->m_columnPosition[static_cast<size_t>(k)] = static_cast<BYTE>(k - 1);
    doc->m_columnPosition[EXPENSE] = 20;
    doc->m_columnPosition[ID] = 21;
    doc->m_columnPosition[NOTES] = 22;
    // The set-up defines each column at its stored place.
    first->SetupTimeTable();
    CFormDlg* view = first;
    // NewDocument had already set up this grid, so these places also show that a second set-up
    // replaces the earlier order.
    EXPECT_EQ(ColumnOf(view, "MARK"), 3);
    EXPECT_EQ(ColumnOf(view, "STOP_DATE"), 4);
    EXPECT_EQ(ColumnOf(view, "NOTES"), 22);
}

TEST_F(TimeTableTest, ColumnAttributeChangesTouchOnlyTheirBits)
{
    CFormDlg* view = NewDocument();
    auto& core = Core(view);
    const int rate = ColumnOf(view, "HOURLY_RATE");
    const WORD before = core.Column(rate).attributes;
    // 0x100 lies outside the data alignment bits 0xC0, so the whole attribute word must stay as it
    // was.
    view->SetColumnDataAlign(HOURLY_RATE, 0x100);
    EXPECT_EQ(core.Column(rate).attributes, before);
    view->SetColumnDataAlign(HOURLY_RATE, 0x40);
    EXPECT_EQ(core.Column(rate).attributes & 0xC0, 0x40);
    view->SetColumnHeaderAlign(HOURLY_RATE, 0x200);
    EXPECT_EQ(core.Column(rate).attributes & 0x300, 0x200);
    // Both alignment changes must leave the editable flag alone, since it shares the attribute
    // word with them.
    EXPECT_TRUE(core.Column(rate).IsEditable());

    const int exported = ColumnOf(view, "EXPORTED");
    view->SetColumnEditable(FALSE, EXPORTED);
    EXPECT_FALSE(core.Column(exported).IsEditable());
    view->SetColumnEditable(TRUE, EXPORTED);
    EXPECT_TRUE(core.Column(exported).IsEditable());
}

TEST_F(TimeTableTest, SelectRecordByIdSelectsItsRowOrClearsTheSelection)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    std::vector<CTimeRec*> records;
    for (int i = 0; i < 3; ++i) {
        POSITION pos;
        CTimeRec* r = doc->AddNewRecord(pos);
        view->UpdateTableRow(r, FALSE, pos, -2, FALSE);
        records.push_back(r);
    }
    // The copy is another object with the same ID, so finding row 2 shows that the search goes by
    // ID and not by the record's address.
    CTimeRec copy(*records[2]);
    view->SelectRecordByID(&copy, TRUE);
    EXPECT_EQ(view->GetSelectedRowCount(), 1);
    EXPECT_TRUE(Core(view).IsRowSelected(2));

    // Row 2 is still selected at this point, so the count of 0 below shows that an unknown ID
    // clears the selection.
    CTimeRec stranger;
    stranger.m_id = "no such record";
    view->SelectRecordByID(&stranger, TRUE);
    EXPECT_EQ(view->GetSelectedRowCount(), 0);
}

} // namespace

// The Time Table takes the room a new window gives it, and follows the window as it grows.
TEST_F(TimeTableTest, TheGridFillsANewWindowAndGrowsWithIt)
{
    CFormDlg* view = NewDocument();
    ASSERT_NE(view, nullptr);
    CChildFrame* frame = view->GetChildFrame();
    // A copy of the rectangle from before the resize, for comparing with afterwards.
    const QRect grid = view->GridWidget()->geometry();
    // The form's own margin to the right of the grid, and no more.
    EXPECT_LE(view->viewport()->width() - (grid.right() + 1), 30)
        << "grid " << grid.width() << " in " << view->viewport()->width();
    // Width and height grow by different amounts, so a mix-up of the two would show.
    frame->resize(frame->size() + QSize(100, 60));
    // The layout follows the resize through events, which must be handled before the new size is
    // read. The grid is then expected to take the whole growth, not a share of it.
    Settle();
    EXPECT_EQ(view->GridWidget()->width(), grid.width() + 100);
    EXPECT_EQ(view->GridWidget()->height(), grid.height() + 60);
}
