// The Time Table binding beyond its columns and rows: column settings, sort levels read back,
// selection by ID, clashing stored positions, and a saved document opened in its window.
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
class TimeTableBindingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The document is a member of the fixture, so the framework must not delete it when its
        // last view goes.
        document.m_bAutoDelete = FALSE;
        ASSERT_TRUE(document.OnNewDocument());
        document.AddView(&view);
    }
    // Runs while both members are alive; the view, declared after the document, is destroyed
    // first, and by then the document no longer lists it.
    void TearDown() override { document.RemoveView(&view); }

    // Puts a record into the document only; the grid has no row for it until LoadTimeTable runs.
    // Stop is computed from start and elapsed so the three agree, and positions[i] belongs to the
    // i-th record added.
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
    // The buffer starts zeroed, so a message that writes nothing gives an empty title.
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

TEST_F(TimeTableBindingTest, ClashingStoredPositionsStillGiveEveryRecordARow)
{
    // Two columns stored at one place: whatever the grid makes of it, every record has its row.
    document.m_columnPosition[MARK] = 1;
    // No sort level is set, so rows follow the order of adding: positions[1] is expected in row 1,
    // counted from 0.
    Add(CTime(2003, 12, 17, 17, 45, 31), CTimeSpan(0, 1, 0, 0));
    Add(CTime(2003, 12, 18, 9, 0, 0), CTimeSpan(0, 1, 0, 0));
    view.SetupTimeTable();
    ASSERT_TRUE(view.LoadTimeTable());
    EXPECT_EQ(view.GetRowCount(), 2);
    EXPECT_EQ(view.FindRecordRow(positions[1]), 1);
}

TEST_F(TimeTableBindingTest, ColumnSettingsChangeOnlyWhatTheyName)
{
    document.m_columnTitle[PROJECT] = "Matter";
    view.SetupTimeTable();
    // The grid index is looked up once and reused, which holds because nothing below moves the
    // column.
    const WPARAM project = static_cast<WPARAM>(Find("PROJECT"));
    EXPECT_EQ(ColumnTitle(static_cast<int>(project)), "Matter");
    // An empty title brings back the built-in "Project", not the "Matter" stored in the document.
    view.SetColumnTitle(PROJECT, "");
    EXPECT_EQ(ColumnTitle(static_cast<int>(project)), "Project");

    const LONG before = Send(DTBM_GETCOLATTR, project);
    view.SetColumnDataAlign(PROJECT, 0x100); // not a data alignment: nothing changes
    EXPECT_EQ(Send(DTBM_GETCOLATTR, project), before);
    // Data alignment lives in the bits 0xC0, so the checks mask those out and leave the other
    // attributes aside.
    view.SetColumnDataAlign(PROJECT, 0x80);
    EXPECT_EQ(Send(DTBM_GETCOLATTR, project) & 0xC0, 0x80);
    // The value refused for the data is accepted here, because header alignment has its own bits,
    // 0x300.
    view.SetColumnHeaderAlign(PROJECT, 0x100);
    EXPECT_EQ(Send(DTBM_GETCOLATTR, project) & 0x300, 0x100);
    view.SetColumnHidden(PROJECT, TRUE);
    EXPECT_TRUE(Send(DTBM_GETCOLATTR, project) & DT_ATTR_HIDDEN);
    view.SetColumnHidden(PROJECT, FALSE);
    EXPECT_FALSE(Send(DTBM_GETCOLATTR, project) & DT_ATTR_HIDDEN);

    const WPARAM wage = static_cast<WPARAM>(Find("WAGE"));
    // The flag comes first and the column second, the reverse of the other setters used above.
    view.SetColumnEditable(FALSE, WAGE);
    EXPECT_FALSE(Send(DTBM_GETCOLATTR, wage) & DT_ATTR_EDITABLE);
    view.SetColumnEditable(TRUE, WAGE);
    EXPECT_TRUE(Send(DTBM_GETCOLATTR, wage) & DT_ATTR_EDITABLE);
}

TEST_F(TimeTableBindingTest, SortLevelsAreReadBackIntoTheDocument)
{
    view.SetupTimeTable();
    // The second argument is the sort level counted from 1, while the document's arrays count from
    // 0: level 1 with grid column 3 comes back as m_sortKey[0] == 3. SETSORTASC with 0 makes that
    // level descending.
    Send(DTBM_SETSORTKEY, 3, 1);
    Send(DTBM_SETSORTASC, 0, 1);
    // Levels 2 and 3 are emptied explicitly, so the unused flags checked below come from the
    // grid's answer.
    Send(DTBM_SETSORTKEY, DT_NO_SORT_KEY, 2);
    Send(DTBM_SETSORTKEY, DT_NO_SORT_KEY, 3);
    view.SaveGridSortToDoc();
    EXPECT_TRUE(document.m_sortUsed[0]);
    EXPECT_EQ(document.m_sortKey[0], 3);
    EXPECT_FALSE(document.m_sortAscending[0]);
    EXPECT_FALSE(document.m_sortUsed[1]);
    EXPECT_FALSE(document.m_sortUsed[2]);
}

TEST_F(TimeTableBindingTest, SelectByIdWithAnUnknownIdOnlyClearsTheSelection)
{
    Add(CTime(2004, 1, 2, 9, 0, 0), CTimeSpan(0, 0, 15, 0));
    view.SetupTimeTable();
    ASSERT_TRUE(view.LoadTimeTable());
    // Selects row 0 first; without a selection, the count of 0 expected after the unknown ID would
    // prove nothing.
    Send(DTBM_SELECTROW, 1, 0);
    ASSERT_EQ(view.GetSelectedRowCount(), 1);
    CTimeRec stranger;
    stranger.m_id = "no-such-id";
    view.SelectRecordByID(&stranger, TRUE);
    EXPECT_EQ(view.GetSelectedRowCount(), 0);
    // A known ID after the failed one shows that the miss did not stop later selections.
    view.SelectRecordByID(document.GetRecordAt(positions[0]), TRUE);
    EXPECT_EQ(view.GetSelectedRowCount(), 1);
}

using TimeTableOpenTest = AppFixture;

TEST_F(TimeTableOpenTest, OpenShowsASavedDocumentsRecords)
{
    const std::string path = Path("saved.qk");
    {
        // The scope ends the saving document before the application starts, so the rows counted
        // later can come only from the file.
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
    // Pending events are handled before the child window is looked up and its rows are counted.
    Settle();
    auto* frame = dynamic_cast<CChildFrame*>(Main()->ChildFrames().at(0));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetFormView()->GetRowCount(), 3);
    // Rows alone are not enough: an opening that also leaves an entry in the fixture's message
    // list fails.
    EXPECT_TRUE(m_messages.empty());
}

} // namespace
