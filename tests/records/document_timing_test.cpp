/*
 * Drives a document through the life of its time records and checks what each step leaves in the
 * record, the timer state, the modified flag and the template. Starting, ticking, pausing,
 * resuming and stopping all work on the single active record, and time moves only by advancing the
 * fixture's clock, so expected seconds are exact sums. Job entries are referred to by their index
 * within a list, with 0 as the default entry, and several tests follow how such an index is
 * filled, overridden or reset. Records are named by position, and a null or stale position yields
 * no record.
 */
#include <functional>

#include "DocumentFixture.h"
#include "records/CQBSettings.h"
#include "support/LockHolder.h"

namespace qm::test {
namespace {

using DocumentTimingTest = DocumentTest;

// Each list begins with one entry at index 0, named by a single space. Later tests count on it: a
// reference that cannot be kept falls back to 0, which therefore has an entry to name.
TEST_F(DocumentTimingTest, NewDocumentHasItsDefaultsAndTenDefaultEntries)
{
    for (int k = 0; k < JOB_LIST_COUNT; ++k) {
        ASSERT_EQ(doc.m_jobLists[k].GetSize(), 1);
        EXPECT_EQ(doc.GetJobEntry(k, 0)->m_name, " ");
    }
    EXPECT_TRUE(doc.IsTimerStopped());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_defaultsSource, 1);
    EXPECT_EQ(doc.m_roundingMode, 1);
    EXPECT_EQ(doc.m_customStep, 5u);
    EXPECT_EQ(doc.m_formatNumber, 10);
    EXPECT_EQ(doc.m_gridStateA, 0xFFFF);
    EXPECT_EQ(doc.m_gridViewWord2, 1);
    EXPECT_EQ(doc.m_placement.length, 44u);
    EXPECT_EQ(doc.m_placement.showCmd, 1u);
    EXPECT_EQ(doc.m_placement.ptMinPosition.x, 0);
    EXPECT_STREQ(doc.m_printFont.lfFaceName, "Courier New");
    EXPECT_EQ(doc.m_printFont.lfHeight, 100);
    EXPECT_EQ(doc.m_printFont.lfCharSet, 1);
    const std::vector<int> widths = {33, 29, 33,  29, 24, 24, 32, 32, 32, 32, 32,
                                     24, 10, 140, 32, 32, 32, 32, 32, 32, 32, 32};
    const std::vector<int> positions = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 19, 20, 22, 12, 13, 14, 15, 16, 17, 18, 21};
    const std::vector<int> printWidths = {10, 10, 10,  10, 13, 13, 14, 14, 14, 14, 14,
                                          14, 6,  999, 14, 14, 14, 14, 14, 14, 14, 14};
    for (int c = 0; c < DOC_COLUMN_COUNT; ++c) {
        const auto i = static_cast<size_t>(c);
        // GetColumnWidth takes the column number and has to translate it into a place in
        // m_columnWidth. The position, print width and alignment arrays are read by column number
        // directly.
        EXPECT_EQ(doc.GetColumnWidth(c), widths[i]) << c;
        EXPECT_EQ(doc.m_columnPosition[i], positions[i]) << c;
        EXPECT_EQ(doc.m_columnPrintWidth[i], printWidths[i]) << c;
        EXPECT_EQ(doc.m_columnDataAlign[i], c == 6 || c == 7 ? 0x80 : c == 12 ? 0x40 : 0) << c;
        EXPECT_EQ(doc.m_columnHeaderAlign[i], c <= 3 || (c >= 6 && c <= 12) ? 0x100 : 0) << c;
    }
    // Widths are kept in the order 0..10, 14..20, 11, 12, 13, 21.
    EXPECT_EQ(doc.m_columnWidth[11], 32);
    // Eleven widths for columns 0..10 and seven for 14..20 come first, at 0..17, so columns 11, 12
    // and 13 sit at 18, 19 and 20. Index 20 is therefore column 13, the one that is 140 wide.
    EXPECT_EQ(doc.m_columnWidth[20], 140);
}

// The clock runs 600 seconds active, 120 paused, 60 active and 30 paused. That gives 660 elapsed
// and 150 paused, and a stop 810 seconds after 9:00, which is 9:13:30.
TEST_F(DocumentTimingTest, StartTickPauseResumeStop)
{
    POSITION pos;
    CTimeRec* r = doc.StartNewRecord(pos);
    ASSERT_TRUE(r);
    EXPECT_EQ(doc.GetActivePos(), pos);
    EXPECT_EQ(r->m_start, At(9, 0));
    EXPECT_TRUE(r->IsActive());
    EXPECT_FALSE(doc.IsTimerStopped());
    EXPECT_TRUE(doc.IsModified());

    // A second start creates nothing and leaves the running record.
    POSITION other;
    EXPECT_EQ(doc.StartNewRecord(other), nullptr);
    // The refused start hands back a null position, not that of the running record.
    EXPECT_FALSE(other);
    EXPECT_EQ(doc.GetRecords().GetCount(), 1);

    clock.Advance(600);
    // Starting has already marked the document. Without clearing the flag the check after the tick
    // would pass even if the tick did not mark anything.
    doc.SetModifiedFlag(FALSE);
    EXPECT_EQ(doc.UpdateActiveRecord(), r);
    EXPECT_TRUE(doc.IsModified()); // every tick marks the document
    EXPECT_EQ(r->m_elapsed.GetTotalSeconds(), 600);

    EXPECT_EQ(doc.PauseActiveRecord(), r);
    EXPECT_TRUE(doc.IsTimerPaused());
    clock.Advance(120);
    // A tick during a pause adds to m_paused and leaves m_elapsed at its 600 seconds.
    doc.UpdateActiveRecord();
    EXPECT_EQ(r->m_paused.GetTotalSeconds(), 120);
    EXPECT_EQ(r->m_elapsed.GetTotalSeconds(), 600);
    EXPECT_EQ(doc.ResumeActiveRecord(), r);
    EXPECT_FALSE(doc.IsTimerPaused());

    clock.Advance(60);
    doc.PauseActiveRecord();
    clock.Advance(30);
    // Stopping a paused record counts its running pause.
    EXPECT_EQ(doc.StopActiveRecord(), r);
    EXPECT_FALSE(r->IsActive());
    EXPECT_EQ(r->m_elapsed.GetTotalSeconds(), 660);
    EXPECT_EQ(r->m_paused.GetTotalSeconds(), 150);
    EXPECT_EQ(r->m_stop, At(9, 13, 30));
    EXPECT_TRUE(doc.IsTimerStopped());
    EXPECT_FALSE(doc.IsTimerPaused());
    EXPECT_FALSE(doc.GetActivePos());

    // Without an active record the timer operations do nothing but settle the state.
    EXPECT_EQ(doc.UpdateActiveRecord(), nullptr);
    EXPECT_EQ(doc.PauseActiveRecord(), nullptr);
    EXPECT_EQ(doc.StopActiveRecord(), nullptr);
    EXPECT_TRUE(doc.IsTimerStopped());
}

// A record whose lock cannot be had: the timer operation answers none and the document's timer
// state, its active record and its modified flag stay as they were.
TEST_F(DocumentTimingTest, ALockedRecordLeavesTheTimerStateAsItWas)
{
    // The cap keeps each blocked operation from waiting long for a lock that is not released until
    // the operation has returned. It is set through a static call and so outlasts the test object,
    // which is why it is set to 0 again at the end.
    CMutex::SetWaitCapForTesting(20);
    enum class Before { Running, Paused, Stopped };
    // Each operation is paired with a starting state in which it would normally succeed, so that a
    // null answer can only come from the held lock. Restart, for one, needs a stopped timer,
    // because it is refused while another record runs.
    const struct {
        const char* name;
        Before before;
        std::function<CTimeRec*(CLedgerlyDoc&, POSITION)> operation;
    } cases[] = {
        {"update", Before::Running, [](CLedgerlyDoc& d, POSITION) { return d.UpdateActiveRecord(); }},
        {"pause", Before::Running, [](CLedgerlyDoc& d, POSITION) { return d.PauseActiveRecord(); }},
        {"resume", Before::Paused, [](CLedgerlyDoc& d, POSITION) { return d.ResumeActiveRecord(); }},
        {"stop", Before::Running, [](CLedgerlyDoc& d, POSITION) { return d.StopActiveRecord(); }},
        {"stop while paused", Before::Paused, [](CLedgerlyDoc& d, POSITION) { return d.StopActiveRecord(); }},
        {"restart", Before::Stopped, [](CLedgerlyDoc& d, POSITION p) { return d.RestartRecord(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The blocked operation of the round before leaves its record running or paused, and a
        // start is refused while a record is active. Stopping first clears the way; in the first
        // round there is nothing to stop.
        doc.StopActiveRecord();
        POSITION pos;
        if (c.before == Before::Stopped)
            doc.AddNewRecord(pos);
        else
            doc.StartNewRecord(pos);
        clock.Advance(60);
        // The clock moves before and after the pause, so an operation that got through would leave
        // a trace. A stop while paused, for instance, would add the last 60 seconds to m_paused.
        if (c.before == Before::Paused)
            doc.PauseActiveRecord();
        clock.Advance(60);
        // The setup marks the document itself, so the flag is cleared just before the operation
        // under test.
        doc.SetModifiedFlag(FALSE);
        const POSITION active = doc.GetActivePos();
        const BOOL stopped = doc.IsTimerStopped();
        const BOOL paused = doc.IsTimerPaused();
        CTimeRec* record = doc.GetRecordAt(pos);
        // A copy by value is needed here: the pointer shows the record as it is after the
        // operation, and comparing it with itself would prove nothing.
        const CTimeRec before(*record);
        {
            // The inner block ends the hold before the state is compared and before the next
            // round, whose StopActiveRecord needs this lock to succeed.
            LockHolder holder(record->m_mutex);
            EXPECT_EQ(c.operation(doc, pos), nullptr);
        }
        EXPECT_EQ(doc.GetActivePos(), active);
        EXPECT_EQ(doc.IsTimerStopped(), stopped);
        EXPECT_EQ(doc.IsTimerPaused(), paused);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(record->IsActive(), before.IsActive());
        EXPECT_EQ(record->IsPaused(), before.IsPaused());
        EXPECT_EQ(record->m_stop, before.m_stop);
        EXPECT_EQ(record->m_paused, before.m_paused);
    }
    CMutex::SetWaitCapForTesting(0);
}

TEST_F(DocumentTimingTest, RestartCountsTheGapAsPausedAndRefusesWhileAnotherRuns)
{
    const POSITION first = AddRecord(300);
    CTimeRec* r = doc.GetRecordAt(first);
    clock.Advance(3600);
    EXPECT_EQ(doc.RestartRecord(first), r);
    EXPECT_TRUE(r->IsActive());
    EXPECT_EQ(doc.GetActivePos(), first);
    // The added record ends 300 seconds after the clock's time at its creation, and the restart
    // comes at 3600. The gap between the two, 3300 seconds, is counted as paused.
    EXPECT_EQ(r->m_paused.GetTotalSeconds(), 3300);

    const POSITION second = AddRecord(10);
    // The refusal must leave both sides alone: the second record stays inactive and the first
    // stays the active one.
    EXPECT_EQ(doc.RestartRecord(second), nullptr);
    EXPECT_FALSE(doc.GetRecordAt(second)->IsActive());
    EXPECT_EQ(doc.GetActivePos(), first);
}

TEST_F(DocumentTimingTest, DeletingTheActiveRecordStopsTheTimerAndFillsTheTemplate)
{
    const int client = AddEntry(JOB_CLIENT, "Acme");
    POSITION pos;
    CTimeRec* r = doc.StartNewRecord(pos);
    r->SetClientIndex(client);
    r->SetMark(1);
    // Both the active and the last-active position name this record, so the delete has to clear
    // both of them or one would be left stale.
    doc.SetLastActivePos(pos);
    clock.Advance(90);
    doc.DeleteRecord(pos);
    EXPECT_TRUE(doc.GetRecords().IsEmpty());
    EXPECT_TRUE(doc.IsTimerStopped());
    EXPECT_FALSE(doc.GetActivePos());
    EXPECT_FALSE(doc.GetLastActivePos());
    EXPECT_EQ(doc.m_template.m_jobIndex[JOB_CLIENT], client);
    EXPECT_EQ(doc.m_template.m_mark, 1);
    // No tick ran after the clock moved, so the delete itself has to bring the elapsed time up to
    // 90 before the values go into the template. From here on r is not used, because its record is
    // gone.
    EXPECT_EQ(doc.m_template.m_elapsed.GetTotalSeconds(), 90);
    // The template takes over the values but not the running state, although the record was active
    // when it was deleted.
    EXPECT_FALSE(doc.m_template.IsActive());
    // The old position is stale now and names nothing.
    EXPECT_EQ(doc.GetRecordAt(pos), nullptr);
    EXPECT_FALSE(doc.IsActiveRecord(pos));
}

// Where a new record's mark and job entries come from, by the new-record option.
TEST_F(DocumentTimingTest, NewRecordsTakeTheirDefaultsFromEachSource)
{
    const int project = AddEntry(JOB_PROJECT, "Build");
    const int client = AddEntry(JOB_CLIENT, "Acme");
    const int otherClient = AddEntry(JOB_CLIENT, "Beta");

    // Source 1: the defined defaults; an index naming an empty slot becomes 0.
    doc.m_defaultsSource = 1;
    doc.m_defaultMark = 1;
    doc.m_defaultIndex[JOB_PROJECT] = static_cast<WORD>(project);
    doc.m_defaultIndex[JOB_CATEGORY] = 7; // no such slot
    POSITION pos;
    CTimeRec* r = doc.AddNewRecord(pos);
    EXPECT_EQ(r->m_mark, 1);
    EXPECT_EQ(r->m_jobIndex[JOB_PROJECT], project);
    EXPECT_EQ(r->m_jobIndex[JOB_CATEGORY], 0);

    // Source 0 with a last-active record: its values.
    r->SetClientIndex(client);
    r->SetMark(0);
    doc.SetLastActivePos(pos);
    // The defined defaults still hold mark 1 and client 0, so mark 0 and the Acme client below can
    // only come from the last-active record.
    doc.m_defaultsSource = 0;
    POSITION second;
    CTimeRec* s = doc.AddNewRecord(second);
    EXPECT_EQ(s->m_mark, 0);
    EXPECT_EQ(s->m_jobIndex[JOB_CLIENT], client);
    EXPECT_EQ(s->m_jobIndex[JOB_PROJECT], project);

    // Source 0 after a delete: the template, now the deleted record's values.
    s->SetClientIndex(otherClient);
    s->SetMark(1);
    doc.DeleteRecord(second);
    POSITION third;
    CTimeRec* t = doc.StartNewRecord(third);
    // The first record still exists with Acme and mark 0. Getting Beta and mark 1 shows that the
    // template filled by the delete was used and not that record.
    EXPECT_EQ(t->m_jobIndex[JOB_CLIENT], otherClient);
    EXPECT_EQ(t->m_mark, 1);

    // A default entry deleted since gives index 0.
    doc.StopActiveRecord();
    doc.m_defaultsSource = 1;
    doc.m_defaultIndex[JOB_CLIENT] = static_cast<WORD>(client);
    // The list holds plain pointers, so the entry is deleted by hand and its slot set to null. The
    // slot is kept, not removed, because removing it would shift the indexes that records hold for
    // later entries.
    delete doc.m_jobLists[JOB_CLIENT].GetAt(client);
    doc.m_jobLists[JOB_CLIENT].SetAt(client, nullptr);
    POSITION fourth;
    EXPECT_EQ(doc.AddNewRecord(fourth)->m_jobIndex[JOB_CLIENT], 0);
}

// A deleted entry leaves no reference behind: records, the new-record default and the template.
TEST_F(DocumentTimingTest, ResettingReferencesToADeletedEntryReachesEveryHolder)
{
    const int client = AddEntry(JOB_CLIENT, "Acme");
    const int kept = AddEntry(JOB_CLIENT, "Beta");
    const POSITION a = AddRecord(60);
    const POSITION b = AddRecord(60);
    doc.GetRecordAt(a)->SetClientIndex(client);
    doc.GetRecordAt(b)->SetClientIndex(kept);
    doc.m_defaultIndex[JOB_CLIENT] = static_cast<WORD>(client);
    doc.m_template.SetClientIndex(client);
    EXPECT_TRUE(doc.IsJobEntryInUse(JOB_CLIENT, client));
    // An index has a meaning only within its own list, so the same number in the project list does
    // not count as a use.
    EXPECT_FALSE(doc.IsJobEntryInUse(JOB_PROJECT, client));

    delete doc.m_jobLists[JOB_CLIENT].GetAt(client);
    doc.m_jobLists[JOB_CLIENT].SetAt(client, nullptr);
    // The reset must reach every holder because the slot will be reused. Acme had index 1, and
    // Gamma gets 1 below; a reference left at 1 would then silently name Gamma.
    doc.ResetJobReferences(JOB_CLIENT, client);
    EXPECT_FALSE(doc.IsJobEntryInUse(JOB_CLIENT, client));
    EXPECT_EQ(doc.GetRecordAt(a)->m_jobIndex[JOB_CLIENT], 0);
    EXPECT_EQ(doc.GetRecordAt(b)->m_jobIndex[JOB_CLIENT], kept);
    EXPECT_EQ(doc.m_defaultIndex[JOB_CLIENT], 0);
    EXPECT_EQ(doc.m_template.m_jobIndex[JOB_CLIENT], 0);
    // The hole stays: the next entry fills it.
    EXPECT_EQ(AddEntry(JOB_CLIENT, "Gamma"), client);
}

TEST_F(DocumentTimingTest, WithTheIntegrationOnNewRecordsAreNotExported)
{
    FakeLedgerlyView view;
    doc.AddView(&view);
    const int exported = AddEntry(JOB_EXPORTED, "Exported");
    // The defined default is set to Exported on purpose, so that the new record shows the
    // integration overriding it with Not Exported.
    doc.m_defaultIndex[JOB_EXPORTED] = static_cast<WORD>(exported);
    doc.GetQBSettings()->EnableIntegration(TRUE, &doc);
    EXPECT_TRUE(doc.IsQBIntegrationEnabled());
    const int notExported = doc.FindJobByName("Not Exported", JOB_EXPORTED);
    // Index 0 is the default entry, so an entry added by the integration has to be above it.
    ASSERT_GT(notExported, 0);
    EXPECT_EQ(doc.FindJobByName("Exported", JOB_EXPORTED), exported); // merged, not added again
    EXPECT_GT(doc.FindJobByName("Non Billable", JOB_BILLABLE), 0);

    POSITION pos;
    CTimeRec* r = doc.AddNewRecord(pos);
    EXPECT_EQ(r->m_jobIndex[JOB_EXPORTED], notExported);
    EXPECT_TRUE(IsNotExported(r->m_jobIndex[JOB_EXPORTED], &doc));

    // Enabling again adds no second entry; disabling makes the columns editable again.
    const int size = doc.m_jobLists[JOB_EXPORTED].GetSize();
    doc.GetQBSettings()->EnableIntegration(TRUE, &doc);
    EXPECT_EQ(doc.m_jobLists[JOB_EXPORTED].GetSize(), size);
    // Earlier calls are dropped so that the comparison covers those made by disabling alone. It is
    // exact in order too: column 17 comes after 19.
    view.calls.clear();
    doc.GetQBSettings()->EnableIntegration(FALSE, &doc);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"editable 14", "editable 15", "editable 16", "editable 18",
                                                    "editable 19", "editable 17", "editable 20"}));
    // The view is a local and the document outlives it, so it has to be detached before the test
    // returns.
    doc.RemoveView(&view);
}

TEST_F(DocumentTimingTest, EditsKeepSecondsOnlyWithoutRounding)
{
    for (int mode : {0, 1}) {
        doc.m_roundingMode = mode;
        const POSITION pos = AddRecord(0);
        CTimeRec* r = doc.GetRecordAt(pos);
        // Value-initialised indexes are 0, which gives the record the default entry in each list.
        JobIndexes none{};
        ASSERT_EQ(doc.ApplyRecordEdit(pos, At(8, 0, 15), At(9, 30, 45), Minutes(90) + Seconds(30), Seconds(0), "edited",
                                      none, 0, 50.0f, At(8, 0, 15), Seconds(0), CTimeRec::ADJUST_ELAPSED, 2.5f),
                  r);
        // The edit passes a start of 8:00:15. Mode 0 keeps the 15 seconds, while mode 1 drops them
        // and stores 8:00:00.
        EXPECT_EQ(r->m_start.GetSecond(), mode == 0 ? 15 : 0) << mode;
        EXPECT_EQ(r->m_notes, "edited");
        EXPECT_EQ(r->m_hourlyRate, 50.0f);
        EXPECT_EQ(r->m_expense, 2.5f);
    }
}

TEST_F(DocumentTimingTest, InsertedCopiesKeepTheirIdAndGoWhereAsked)
{
    const POSITION first = AddRecord(60);
    const POSITION last = AddRecord(120);
    CTimeRec source(*doc.GetRecordAt(last));
    POSITION pos;
    // TRUE puts the copy before the given position, here the head of the list. The id is carried
    // over, so two records with the same id can be in the list at once.
    CTimeRec* copy = doc.InsertRecordCopy(source, pos, TRUE, first);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_id, source.m_id);
    EXPECT_EQ(doc.GetFirstRecordPosition(), pos);
    POSITION appended;
    doc.InsertRecordCopy(source, appended, FALSE, first);
    // With FALSE the copy goes to the end even though the first record's position is passed;
    // placed after that record, it would come before the last one.
    EXPECT_EQ(doc.GetRecords().GetTailPosition(), appended);
}

TEST_F(DocumentTimingTest, RecordAtRowGoesThroughTheView)
{
    const POSITION pos = AddRecord(60);
    EXPECT_EQ(doc.GetRecordAtRow(0), nullptr); // no view
    FakeLedgerlyView view;
    // Row 0 maps to a null position, which has to give no record, just as having no view does.
    view.rows = {POSITION(), pos};
    doc.AddView(&view);
    EXPECT_EQ(doc.GetRecordAtRow(1), doc.GetRecordAt(pos));
    EXPECT_EQ(doc.GetRecordAtRow(0), nullptr);
    doc.RemoveView(&view);
}

} // namespace
} // namespace qm::test
