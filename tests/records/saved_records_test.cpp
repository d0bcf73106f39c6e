// Records that come into a document from elsewhere: their job indexes found again by entry name
// in the target's lists, and their IDs kept distinct from the records already there.
#include "DocumentFixture.h"
#include "records/JobEntryMapper.h"
#include "records/RecordIdSet.h"
#include "records/SavedRecords.h"

namespace qm::test {
namespace {

class JobEntryMapperTest : public DocumentTest {
protected:
    JobEntryMapperTest()
    {
        source.m_bAutoDelete = FALSE;
        EXPECT_TRUE(source.OnNewDocument());
    }
    int AddSourceEntry(int list, const char* name, float rate = 0.0f)
    {
        return source.AddJobEntry(list, CProjectCost(name, rate, TRUE, CString(), FALSE, 0, 0));
    }
    const CProjectCost& TargetEntry(int list, int slot) { return *doc.GetJobEntry(list, slot); }

    CLedgerlyDoc source;
};

TEST_F(JobEntryMapperTest, FindsEntriesByNameInTheSameListOrAddsThem)
{
    AddSourceEntry(JOB_CLIENT, "Acme"); // client 1 in the source
    const int bridge = AddSourceEntry(JOB_PROJECT, "Bridge", 80.0f);
    const int harbour = AddSourceEntry(JOB_PROJECT, "Harbour", 50.0f);
    // The target has Harbour at another slot and rate, and an entry "Bridge" only as a client.
    AddEntry(JOB_PROJECT, "Quay");
    const int targetHarbour = AddEntry(JOB_PROJECT, "Harbour", 65.0f);
    AddEntry(JOB_CLIENT, "Bridge");
    SavedRecords saved;
    saved.SetLists(source);
    JobEntryMapper mapper(doc, saved.Lists());

    EXPECT_EQ(mapper.Map(harbour, JOB_PROJECT), targetHarbour);
    EXPECT_FLOAT_EQ(TargetEntry(JOB_PROJECT, targetHarbour).m_rate, 65.0f); // the target's rate stays
    const int added = mapper.Map(bridge, JOB_PROJECT);
    ASSERT_GT(added, targetHarbour);
    EXPECT_EQ(TargetEntry(JOB_PROJECT, added).m_name, CString("Bridge"));
    EXPECT_FLOAT_EQ(TargetEntry(JOB_PROJECT, added).m_rate, 80.0f); // a new entry comes with its rate
    EXPECT_EQ(mapper.Map(bridge, JOB_PROJECT), added);              // and is not added twice
    EXPECT_EQ(doc.m_jobLists[JOB_PROJECT].GetSize(), added + 1);
    EXPECT_EQ(mapper.Map(0, JOB_PROJECT), 0); // the default entry
}

TEST_F(JobEntryMapperTest, AnEmptySavedSlotOrAnIndexOutsideMapsToNothing)
{
    const int gone = AddSourceEntry(JOB_PROJECT, "Gone");
    AddSourceEntry(JOB_PROJECT, "Kept");
    delete source.m_jobLists[JOB_PROJECT].GetAt(gone);
    source.m_jobLists[JOB_PROJECT].SetAt(gone, nullptr);
    SavedRecords saved;
    saved.SetLists(source);
    const CObArray& projects = saved.Lists()[JOB_PROJECT];
    struct Case {
        int index;
        int answer;
    };
    for (const Case c : {Case{gone, -1}, Case{-1, -1}, Case{projects.GetSize(), -1}, Case{99, -1}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(JobEntryMapper::MapJobEntry(doc, c.index, projects, JOB_PROJECT), c.answer);
    }
    EXPECT_EQ(doc.FindJobByName("Gone", JOB_PROJECT), -1);

    // A record naming the empty slot is not to be placed; one naming only entries is translated.
    CTimeRec record;
    record.m_jobIndex[JOB_PROJECT] = gone;
    JobEntryMapper mapper(doc, saved.Lists());
    EXPECT_FALSE(mapper.Translate(record));
    record.m_jobIndex[JOB_PROJECT] = gone + 1;
    ASSERT_TRUE(mapper.Translate(record));
    EXPECT_EQ(TargetEntry(JOB_PROJECT, record.m_jobIndex[JOB_PROJECT]).m_name, CString("Kept"));
}

TEST(SavedRecordsTest, HoldsCopiesUntilReplacedOrCleared)
{
    ScopedGuidSequence guids;
    SavedRecords saved;
    EXPECT_EQ(saved.GetRecord(0), nullptr);
    ASSERT_TRUE(saved.Alloc(2));
    CTimeRec record;
    record.m_notes = "pier";
    EXPECT_TRUE(saved.SetRecord(1, record));
    EXPECT_FALSE(saved.SetRecord(2, record));
    record.m_notes = "changed";
    EXPECT_EQ(saved.GetRecord(1)->m_notes, CString("pier"));
    EXPECT_EQ(saved.GetRecord(1)->m_id, record.m_id);
    saved.Clear();
    EXPECT_EQ(saved.GetCount(), 0u);
    EXPECT_EQ(saved.GetRecord(0), nullptr);
}

TEST_F(DocumentTest, RecordIdSetGivesARepeatedIdAFreshOneAndKeepsANewOne)
{
    const POSITION pos = AddRecord(60);
    const CString existing = doc.GetRecordAt(pos)->m_id;
    RecordIdSet ids(doc.GetRecords());

    CTimeRec copy(*doc.GetRecordAt(pos));
    ids.MakeUnique(copy);
    EXPECT_NE(copy.m_id, existing);
    EXPECT_FALSE(copy.m_id.IsEmpty());

    CTimeRec stranger;
    stranger.SetID("from-another-document");
    ids.MakeUnique(stranger);
    EXPECT_EQ(stranger.m_id, CString("from-another-document"));
    // Two incoming records with one ID: the second is told apart from the first.
    CTimeRec twin;
    twin.SetID("from-another-document");
    ids.MakeUnique(twin);
    EXPECT_NE(twin.m_id, CString("from-another-document"));
}

} // namespace
} // namespace qm::test
