// The record clipboard: copies of records with the job lists they came with, replaced by each
// Copy and read by every Paste.
#include "TimeTableFixture.h"

namespace {

using RecordClipboardTest = TimeTableFixture;

TEST_F(RecordClipboardTest, HoldsCopiesOfRecordsAndOfTheSourceListsWithTheirHoles)
{
    CLedgerlyDoc source;
    source.m_bAutoDelete = FALSE;
    ASSERT_TRUE(source.OnNewDocument());
    const int harbour = source.AddJobEntry(0, CProjectCost("Harbour", 0.0f, TRUE, CString(), FALSE, 0, 0));
    const int bridge = source.AddJobEntry(0, CProjectCost("Bridge", 0.0f, TRUE, CString(), FALSE, 0, 0));
    POSITION pos;
    CTimeRec* record = source.AddNewRecord(pos);
    record->m_notes = "pier";
    record->m_jobIndex[0] = static_cast<WORD>(bridge);

    // A deleted entry leaves its slot empty.
    delete source.m_jobLists[0].GetAt(harbour);
    source.m_jobLists[0].SetAt(harbour, nullptr);

    CQuillmarkApp& app = *m_app;
    EXPECT_EQ(app.GetClipboardCount(), 0u);
    EXPECT_THROW(app.GetClipboardRecord(0), const char*);
    ASSERT_TRUE(app.AllocClipboard(2));
    ASSERT_TRUE(app.SetClipboardLists(source));
    EXPECT_TRUE(app.SetClipboardRecord(0, *record));
    EXPECT_TRUE(app.SetClipboardRecord(1, *record));
    EXPECT_FALSE(app.SetClipboardRecord(2, *record));

    // The source may change or close: the clipboard keeps its copies, empty slots included.
    record->m_notes = "changed";
    source.AddJobEntry(0, CProjectCost("Quay", 0.0f, TRUE, CString(), FALSE, 0, 0));
    source.OnCloseDocument();
    const std::unique_ptr<CTimeRec> pasted = app.GetClipboardRecord(1);
    EXPECT_EQ(pasted->m_notes, CString("pier"));
    EXPECT_EQ(pasted->m_jobIndex[0], bridge);
    CObArray& projects = app.GetClipboardList(0);
    ASSERT_GT(projects.GetSize(), bridge);
    EXPECT_EQ(static_cast<CProjectCost*>(projects.GetAt(bridge))->GetName(), CString("Bridge"));
    EXPECT_EQ(projects.GetAt(harbour), nullptr);
    // Reading does not empty it.
    EXPECT_EQ(app.GetClipboardRecord(0)->m_id, pasted->m_id);

    // A smaller Copy replaces everything; an empty one leaves nothing to paste.
    ASSERT_TRUE(app.AllocClipboard(1));
    EXPECT_EQ(app.GetClipboardCount(), 1u);
    EXPECT_THROW(app.GetClipboardRecord(1), const char*);
    ASSERT_TRUE(app.AllocClipboard(0));
    EXPECT_EQ(app.GetClipboardCount(), 0u);
    EXPECT_THROW(app.GetClipboardRecord(0), const char*);
}

} // namespace
