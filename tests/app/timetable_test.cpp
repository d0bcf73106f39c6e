// The Time Table binding: the grid's columns from the document's settings, the row writer,
// rows finding their records, column settings and the sort levels read back.
#include <QFile>

#include "AppFixture.h"
#include "app/CChildFrame.h"
#include "app/CFormDlg.h"
#include "platform/datatable/DataTableProtocol.h"
#include "platform/datatable/widget/CDataTableWidget.h"
#include "records/CLedgerlyDoc.h"
#include "records/CQBSettings.h"

namespace {

// A document with its view, without windows around them.
class TimeTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        document.m_bAutoDelete = FALSE;
        ASSERT_TRUE(document.OnNewDocument());
        document.AddView(&view);
    }
    void TearDown() override { document.RemoveView(&view); }

    CTimeRec* Add(CTime start, CTimeSpan elapsed)
    {
        POSITION pos;
        CTimeRec* record = document.AddNewRecord(pos);
        record->m_start = start;
        record->m_elapsed = elapsed;
        record->m_stop = start + elapsed;
        positions.push_back(pos);
        return record;
    }

    LONG Send(UINT message, WPARAM w = 0, LPARAM l = 0) { return view.GetDataTable()->SendTableMessage(message, w, l); }

    CString ColumnName(int grid)
    {
        char buffer[DT_NAME_BUFFER] = {};
        Send(DTBM_GETCOLNAME, static_cast<WPARAM>(grid), reinterpret_cast<LPARAM>(buffer));
        return CString(buffer);
    }
    CString ColumnTitle(int grid)
    {
        char buffer[DT_NAME_BUFFER] = {};
        Send(DTBM_GETCOLTITLE, static_cast<WPARAM>(grid), reinterpret_cast<LPARAM>(buffer));
        return CString(buffer);
    }
    LONG Find(const char* name) { return Send(DTBM_FINDCOLUMN, 0, reinterpret_cast<LPARAM>(name)); }
    // The cell of column name in row, as 32 bits (dates, times, keys, marks) or text.
    DWORD Number(int row, const char* name)
    {
        Send(DTBM_SETCURCELL, static_cast<WPARAM>(Find(name)), row);
        DWORD value = 0;
        Send(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(&value));
        return value;
    }
    std::string Text(int row, const char* name)
    {
        Send(DTBM_SETCURCELL, static_cast<WPARAM>(Find(name)), row);
        char buffer[1024] = {};
        Send(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }

    CLedgerlyDoc document;
    CFormDlg view;
    std::vector<POSITION> positions;
};

TEST_F(TimeTableTest, ANewDocumentsColumnsComeInTheDefaultOrderWithTheirWidths)
{
    view.SetupTimeTable();
    ASSERT_EQ(Send(DTBM_GETCOLCOUNT), 23);
    const char* names[] = {"POSITION", "START_DATE", "START_TIME", "STOP_DATE", "STOP_TIME", "ELAPSED_TIME",
                           "PAUSED_TIME", "HOURLY_RATE", "CHARGE", "PROJECT", "CATEGORY", "CLIENT", "EXPORTED",
                           "BILLABLE", "CLASS", "ITEM", "CUSTOMER", "EMPLOYEE", "WAGE", "EXPENSE", "MARK", "ID",
                           "NOTES"};
    const int widths[] = {33, 29, 33, 29, 24, 24, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 24, 10, 32, 140};
    for (int g = 0; g < 23; ++g)
        EXPECT_EQ(ColumnName(g), names[g]) << g;
    for (int g = 1; g < 23; ++g)
        EXPECT_EQ(Send(DTBM_GETCOLWIDTH, static_cast<WPARAM>(g)), widths[g - 1]) << names[g];
    EXPECT_EQ(ColumnTitle(6), "Paused  Time");
    EXPECT_EQ(ColumnTitle(20), "X");
    EXPECT_TRUE(Send(DTBM_GETCOLATTR, 0) & DT_ATTR_HIDDEN);
    EXPECT_TRUE(Send(DTBM_GETCOLATTR, static_cast<WPARAM>(Find("NOTES"))) & DT_ATTR_EDITABLE);
    EXPECT_FALSE(Send(DTBM_GETCOLATTR, static_cast<WPARAM>(Find("CHARGE"))) & DT_ATTR_EDITABLE);
    EXPECT_FALSE(Send(DTBM_GETCOLATTR, static_cast<WPARAM>(Find("ID"))) & DT_ATTR_EDITABLE);
    EXPECT_TRUE(Send(DTBM_GETCOLATTR, static_cast<WPARAM>(Find("EXPORTED"))) & DT_ATTR_EDITABLE);
    // No records: no rows, and a lookup answers at once.
    EXPECT_TRUE(view.LoadTimeTable());
    EXPECT_EQ(view.GetRowCount(), 0);
    EXPECT_EQ(view.FindRecordRow(POSITION::FromKey(1)), -1);
}

TEST_F(TimeTableTest, RowsCarryTheirRecordsValuesAndFindTheirRecords)
{
    // 2003-12-17 17:45:31 in New York.
    Add(CTime(2003, 12, 17, 17, 45, 31), CTimeSpan(0, 1, 30, 0))->m_mark = 1;
    Add(CTime(2004, 1, 2, 9, 0, 0), CTimeSpan(0, 0, 15, 0));
    view.SetupTimeTable();
    ASSERT_TRUE(view.LoadTimeTable());
    ASSERT_EQ(view.GetRowCount(), 2);
    EXPECT_EQ(Number(0, "START_DATE"), 0x2F91u);
    EXPECT_EQ(Number(0, "START_TIME"), 0x8DAFu);
    EXPECT_EQ(Number(0, "MARK"), 1u);
    EXPECT_EQ(Number(1, "MARK"), 0u);
    EXPECT_EQ(Text(0, "ID"), std::string(document.GetRecordAt(positions[0])->GetID().GetString()));
    EXPECT_FALSE(Text(0, "ELAPSED_TIME").empty());
    for (int row = 0; row < 2; ++row) {
        const POSITION pos = view.GetRowRecordPos(row);
        EXPECT_EQ(view.FindRecordRow(pos), row);
    }
    EXPECT_EQ(view.FindRecordRow(positions[1]), 1);
    EXPECT_EQ(view.FindRecordRow(POSITION::FromKey(0x7777)), -1);

    // A changed record's row is rewritten in place.
    document.GetRecordAt(positions[1])->m_notes = "Call with the client";
    EXPECT_TRUE(view.RefreshAllRows());
    EXPECT_EQ(view.GetRowCount(), 2);
    EXPECT_EQ(Text(1, "NOTES"), "Call with the client");
}

TEST_F(TimeTableTest, EveryColumnIsFoundByNameWhateverItsGridPosition)
{
    // MARK shows in the third data column; START_TIME takes MARK's default place.
    document.m_columnPosition[MARK] = 3;
    document.m_columnPosition[STOP_DATE] = 20;
    Add(CTime(2003, 12, 17, 17, 45, 31), CTimeSpan(0, 1, 0, 0))->m_mark = 1;
    view.SetupTimeTable();
    ASSERT_TRUE(view.LoadTimeTable());
    EXPECT_EQ(Find("MARK"), 3);
    EXPECT_EQ(ColumnName(3), "MARK");
    EXPECT_EQ(Number(0, "MARK"), 1u);
    EXPECT_EQ(Number(0, "START_DATE"), 0x2F91u);
}

TEST_F(TimeTableTest, ClashingStoredPositionsStillGiveEveryRecordARow)
{
    // Two columns stored at one place: the grid lacks one of them, and rows are written cell by
    // cell up to it.
    document.m_columnPosition[MARK] = 1;
    Add(CTime(2003, 12, 17, 17, 45, 31), CTimeSpan(0, 1, 0, 0));
    Add(CTime(2003, 12, 18, 9, 0, 0), CTimeSpan(0, 1, 0, 0));
    view.SetupTimeTable();
    ASSERT_TRUE(view.LoadTimeTable());
    EXPECT_EQ(view.GetRowCount(), 2);
    EXPECT_EQ(Find("START_DATE"), -4);
    EXPECT_EQ(view.FindRecordRow(positions[1]), 1);
}

TEST_F(TimeTableTest, ColumnSettingsChangeOnlyWhatTheyName)
{
    document.m_columnTitle[PROJECT] = "Matter";
    view.SetupTimeTable();
    const WPARAM project = static_cast<WPARAM>(Find("PROJECT"));
    EXPECT_EQ(ColumnTitle(static_cast<int>(project)), "Matter");
    view.SetColumnTitle(PROJECT, "");
    EXPECT_EQ(ColumnTitle(static_cast<int>(project)), "Project");

    const LONG before = Send(DTBM_GETCOLATTR, project);
    view.SetColumnDataAlign(PROJECT, 0x100);  // not a data alignment: nothing changes
    EXPECT_EQ(Send(DTBM_GETCOLATTR, project), before);
    view.SetColumnDataAlign(PROJECT, 0x80);
    EXPECT_EQ(Send(DTBM_GETCOLATTR, project) & 0xC0, 0x80);
    view.SetColumnHeaderAlign(PROJECT, 0x100);
    EXPECT_EQ(Send(DTBM_GETCOLATTR, project) & 0x300, 0x100);
    view.SetColumnHidden(PROJECT, TRUE);
    EXPECT_TRUE(Send(DTBM_GETCOLATTR, project) & DT_ATTR_HIDDEN);
    view.SetColumnHidden(PROJECT, FALSE);
    EXPECT_FALSE(Send(DTBM_GETCOLATTR, project) & DT_ATTR_HIDDEN);

    const WPARAM wage = static_cast<WPARAM>(Find("WAGE"));
    view.SetColumnEditable(FALSE, WAGE);
    EXPECT_FALSE(Send(DTBM_GETCOLATTR, wage) & DT_ATTR_EDITABLE);
    view.SetColumnEditable(TRUE, WAGE);
    EXPECT_TRUE(Send(DTBM_GETCOLATTR, wage) & DT_ATTR_EDITABLE);
}

TEST_F(TimeTableTest, SortLevelsAreReadBackIntoTheDocument)
{
    view.SetupTimeTable();
    Send(DTBM_SETSORTKEY, 3, 1);
    Send(DTBM_SETSORTASC, 0, 1);
    Send(DTBM_SETSORTKEY, DT_NO_SORT_KEY, 2);
    Send(DTBM_SETSORTKEY, DT_NO_SORT_KEY, 3);
    view.SaveGridSortToDoc();
    EXPECT_TRUE(document.m_sortUsed[0]);
    EXPECT_EQ(document.m_sortKey[0], 3);
    EXPECT_FALSE(document.m_sortAscending[0]);
    EXPECT_FALSE(document.m_sortUsed[1]);
    EXPECT_FALSE(document.m_sortUsed[2]);
}

TEST_F(TimeTableTest, SelectByIdWithAnUnknownIdOnlyClearsTheSelection)
{
    Add(CTime(2004, 1, 2, 9, 0, 0), CTimeSpan(0, 0, 15, 0));
    view.SetupTimeTable();
    ASSERT_TRUE(view.LoadTimeTable());
    Send(DTBM_SELECTROW, 1, 0);
    ASSERT_EQ(view.GetSelectedRowCount(), 1);
    CTimeRec stranger;
    stranger.m_id = "no-such-id";
    view.SelectRecordByID(&stranger, TRUE);
    EXPECT_EQ(view.GetSelectedRowCount(), 0);
    view.SelectRecordByID(document.GetRecordAt(positions[0]), TRUE);
    EXPECT_EQ(view.GetSelectedRowCount(), 1);
}

using TimeTableWindowTest = AppFixture;

TEST_F(TimeTableWindowTest, OpenShowsASavedDocumentsRecords)
{
    const std::string path = Path("saved.qk");
    {
        CLedgerlyDoc saved;
        saved.m_bAutoDelete = FALSE;
        ASSERT_TRUE(saved.OnNewDocument());
        for (int i = 0; i < 3; ++i) {
            POSITION pos;
            CTimeRec* record = saved.AddNewRecord(pos);
            record->m_start = CTime(2004, 3, 1 + i, 9, 0, 0);
            record->m_elapsed = CTimeSpan(0, 1, 0, 0);
            record->m_stop = record->m_start + record->m_elapsed;
        }
        ASSERT_TRUE(saved.OnSaveDocument(path.c_str()));
    }
    CQuillmarkApp& app = Start();
    CDocument* opened = app.OpenDocumentFile(path.c_str());
    ASSERT_NE(opened, nullptr);
    Settle();
    auto* frame = dynamic_cast<CChildFrame*>(Main()->ChildFrames().at(0));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetFormView()->GetRowCount(), 3);
    EXPECT_EQ(Main()->windowTitle(), "Quillmark - saved.qk");
    EXPECT_TRUE(m_messages.empty());
}

} // namespace
