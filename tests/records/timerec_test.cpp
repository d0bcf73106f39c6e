/*
 * Drives whole CTimeRec objects through their life and reads their fields directly. Most tests set
 * a fake clock, call Update, Pause, Resume, Stop or Restart, and check how the time that passed
 * was divided between elapsed and paused. Others cover the setters, the refusal of a change while
 * the record's mutex is held elsewhere, the repair of values read from a file, and creation
 * through the runtime class. A change answers 0 when done, kNotLocked when the mutex could not be
 * had, and Stop answers 2 when the clock makes the times unusable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/CMutex.h"
#include "records/CTimeRec.h"
#include "records/TimeLimits.h"
#include "support/LockHolder.h"
#include "support/ScopedClock.h"

namespace {

CTime At(int h, int m, int s = 0) { return CTime(2024, 3, 4, h, m, s); }
// Widens to 64 bits before multiplying, so a large count of minutes cannot overflow an int.
CTimeSpan Minutes(int m) { return CTimeSpan(std::int64_t(m) * 60); }

// The balance a record keeps after a change: the stop is the start plus both spans. Fields are
// compared as seconds, so a failure prints plain numbers.
void ExpectConsistent(const CTimeRec& r)
{
    EXPECT_EQ(r.m_stop.GetTime(), r.m_start.GetTime() + r.m_elapsed.GetTotalSeconds() + r.m_paused.GetTotalSeconds());
}

// Fixes the two outside inputs of a record, the current time and the source of new ids. Tests
// start at 9:00 and the first id drawn ends in 1.
class TimeRecTest : public ::testing::Test {
protected:
    qm::test::ScopedClock clock{At(9, 0).GetTime()};
    qm::test::ScopedGuidSequence guids;
};

TEST_F(TimeRecTest, NewRecordDefaults)
{
    CTimeRec r;
    EXPECT_EQ(r.m_start, At(9, 0));
    EXPECT_EQ(r.m_stop, At(9, 0));
    EXPECT_EQ(r.m_pauseStart, At(9, 0));
    EXPECT_EQ(r.m_elapsed.GetTotalSeconds(), 0);
    EXPECT_EQ(r.m_paused.GetTotalSeconds(), 0);
    EXPECT_FALSE(r.IsActive());
    EXPECT_FALSE(r.IsPaused());
    EXPECT_EQ(r.m_hourlyRate, -1.0f);
    EXPECT_EQ(r.m_expense, 0.0f);
    EXPECT_EQ(r.m_mark, 0);
    for (int index : r.m_jobIndex)
        EXPECT_EQ(index, 0);
    // This holds only while r is the first record the test creates, because each new record draws
    // the next id.
    EXPECT_EQ(r.GetID(), CString("00000000-0000-0000-0000-000000000001"));

    // Given a start, the constructor makes a running record. Its stop equals that start and not
    // the clock's 9:00, so no time counts until the first update.
    CTimeRec running(At(8, 30));
    EXPECT_TRUE(running.IsActive());
    EXPECT_FALSE(running.IsPaused());
    EXPECT_EQ(running.m_start, At(8, 30));
    EXPECT_EQ(running.m_stop, At(8, 30));
    EXPECT_EQ(running.GetID().GetLength(), 36);
    EXPECT_NE(running.GetID(), r.GetID());
}

// Stays outside the fixture, whose own id sequence would succeed. With no id to be had the record
// is still built, with an empty id.
TEST(TimeRecGuidTest, NoGuidGivesAnEmptyId)
{
    qm::test::ScopedGuidSequence failing(true);
    EXPECT_TRUE(CTimeRec().GetID().IsEmpty());
    EXPECT_TRUE(CTimeRec::CreateGuidString().IsEmpty());
}

// A copy is the same record and not a new one: it takes over the id and the running state and
// draws no new id.
TEST_F(TimeRecTest, CopiesKeepTheIdAndEveryField)
{
    CTimeRec a(At(8, 0));
    a.SetNotes("notes");
    a.SetClientIndex(3);
    a.SetHourlyRate(42.5f);
    CTimeRec b(a);
    EXPECT_EQ(b.GetID(), a.GetID());
    EXPECT_EQ(b.m_jobIndex[JOB_CLIENT], 3);
    EXPECT_TRUE(b.IsActive());
    CTimeRec c;
    c = a;
    EXPECT_EQ(c.GetID(), a.GetID());
    EXPECT_EQ(c.GetNotes(), CString("notes"));
    EXPECT_EQ(c.m_hourlyRate, 42.5f);
    // Self-assignment has to leave the record whole, though source and target share one mutex.
    c = c;
    EXPECT_EQ(c.GetID(), a.GetID());
}

// Work from 9:00 to 9:30 gives 30 minutes elapsed. The record stood still until 9:40, and counting
// those 10 minutes as paused lets it run on with its original start and still balance.
TEST_F(TimeRecTest, RestartAfterAStopCountsTheGapAsPaused)
{
    CTimeRec r(At(9, 0));
    clock.Set(At(9, 30).GetTime());
    r.Update();
    ASSERT_EQ(r.Stop(), 0);
    clock.Set(At(9, 40).GetTime());
    ASSERT_EQ(r.Restart(), 0);
    EXPECT_TRUE(r.IsActive());
    EXPECT_EQ(r.m_elapsed, Minutes(30));
    EXPECT_EQ(r.m_paused, Minutes(10));
    EXPECT_EQ(r.m_stop, At(9, 40));
    ExpectConsistent(r);
}

// The gap since the stop would be -5 minutes, which paused cannot hold. The record slides back
// instead: it ends at the clock's 9:55 and, to keep its 60 minutes of elapsed, starts at 8:55.
TEST_F(TimeRecTest, RestartWithTheClockSetBackEndsTheRecordNow)
{
    CTimeRec r(At(9, 0));
    clock.Set(At(10, 0).GetTime());
    r.Stop();
    clock.Set(At(9, 55).GetTime());
    ASSERT_EQ(r.Restart(), 0);
    EXPECT_EQ(r.m_start, At(8, 55));
    EXPECT_EQ(r.m_stop, At(9, 55));
    EXPECT_EQ(r.m_elapsed, Minutes(60));
    EXPECT_EQ(r.m_paused, Minutes(0));
}

// Ticks of one second: five running, three paused, two running. Elapsed ends at 5 + 2 = 7 and
// paused at 3, so each tick goes to exactly one of the spans.
TEST_F(TimeRecTest, PauseAndResumeGrowPausedOnlyWhilePaused)
{
    CTimeRec r(At(9, 0));
    for (int i = 0; i < 5; ++i) {
        clock.Advance(1);
        r.Update();
    }
    ASSERT_EQ(r.Pause(), 0);
    EXPECT_TRUE(r.IsPaused());
    for (int i = 0; i < 3; ++i) {
        clock.Advance(1);
        r.Update();
    }
    EXPECT_EQ(r.m_elapsed.GetTotalSeconds(), 5);
    EXPECT_EQ(r.m_paused.GetTotalSeconds(), 3);
    ASSERT_EQ(r.Resume(), 0);
    EXPECT_FALSE(r.IsPaused());
    for (int i = 0; i < 2; ++i) {
        clock.Advance(1);
        r.Update();
    }
    EXPECT_EQ(r.m_elapsed.GetTotalSeconds(), 7);
    EXPECT_EQ(r.m_paused.GetTotalSeconds(), 3);
    ExpectConsistent(r);
    // A second tick within the same second changes nothing.
    r.Update();
    EXPECT_EQ(r.m_elapsed.GetTotalSeconds(), 7);
}

TEST_F(TimeRecTest, StopWhilePausedAddsTheRunningPause)
{
    CTimeRec r(At(9, 0));
    clock.Set(At(9, 20).GetTime());
    r.Update();
    r.Pause();
    // The last update was at 9:20, so Stop has to add the 15 minutes up to 9:35 itself and book
    // them as paused, leaving elapsed at 20.
    clock.Set(At(9, 35).GetTime()); // no tick in between
    ASSERT_EQ(r.Stop(), 0);
    EXPECT_FALSE(r.IsActive());
    EXPECT_FALSE(r.IsPaused());
    EXPECT_EQ(r.m_paused, Minutes(15));
    EXPECT_EQ(r.m_elapsed, Minutes(20));
    EXPECT_EQ(r.m_stop, At(9, 35));
    ExpectConsistent(r);
}

TEST_F(TimeRecTest, ClockSetBackWhileRunning)
{
    CTimeRec r(At(9, 0));
    clock.Set(At(10, 0).GetTime());
    r.Update();
    r.Pause();
    clock.Set(At(10, 30).GetTime());
    r.Update();
    // The record now runs from 9:00 to 10:30. Start + paused is 9:30, the earliest time at which
    // it could end without a negative elapsed.
    r.Resume(); // paused 30 minutes, elapsed 60
    clock.Set(At(9, 15).GetTime());
    r.Update();
    EXPECT_EQ(r.m_stop, At(10, 30)); // Update waits for the clock to pass the last stop

    // Set back before start + paused: the times stay, the record stops, the answer is 2.
    EXPECT_EQ(r.Stop(), 2);
    EXPECT_FALSE(r.IsActive());
    EXPECT_EQ(r.m_stop, At(10, 30));
    EXPECT_EQ(r.m_elapsed, Minutes(60));
    EXPECT_EQ(r.m_paused, Minutes(30));
    EXPECT_EQ(r.Stop(), 0); // not running any more

    // Set back, but still after start + paused: the record ends now.
    CTimeRec s(At(9, 0));
    clock.Set(At(10, 0).GetTime());
    s.Update();
    clock.Set(At(9, 45).GetTime());
    // With nothing paused, 9:45 is a possible end. Elapsed shrinks from 60 to 45 minutes and the
    // answer is an ordinary 0.
    EXPECT_EQ(s.Stop(), 0);
    EXPECT_EQ(s.m_stop, At(9, 45));
    EXPECT_EQ(s.m_elapsed, Minutes(45));
}

TEST_F(TimeRecTest, SettersStoreTheirRules)
{
    CTimeRec r;
    // Any negative rate is stored as -1, the value a new record has, so code can compare with that
    // single value.
    EXPECT_EQ(r.SetHourlyRate(-0.5f), 0);
    EXPECT_EQ(r.m_hourlyRate, -1.0f);
    r.SetHourlyRate(12.25f);
    EXPECT_EQ(r.m_hourlyRate, 12.25f);
    EXPECT_EQ(r.SetNotes(CString('x', 1200)), 0);
    // Notes hold at most 999 bytes. Longer text is cut without an error, as the answer 0 shows.
    EXPECT_EQ(r.GetNotes().GetLength(), 999);
    // A cut never splits a character: 998 bytes of x and a two-byte character.
    r.SetNotes(CString('x', 998) + "\xC3\xA9");
    EXPECT_EQ(r.GetNotes().GetLength(), 998);
    // Ten different values, so a setter that writes to another's slot shows up. Their order
    // follows the slots of the job index array.
    const int expected[JOB_LIST_COUNT] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    r.SetProjectIndex(1);
    r.SetCategoryIndex(2);
    r.SetClientIndex(3);
    r.SetExportedIndex(4);
    r.SetBillableIndex(5);
    r.SetClassIndex(6);
    r.SetItemIndex(7);
    r.SetCustomerIndex(8);
    r.SetEmployeeIndex(9);
    r.SetWageIndex(10);
    for (int k = 0; k < JOB_LIST_COUNT; ++k)
        EXPECT_EQ(r.m_jobIndex[k], expected[k]) << k;
    // The id is stored as given, with no check that it has the form of a GUID.
    r.SetID("*abc");
    EXPECT_EQ(r.GetID(), CString("*abc"));
}

// Each edit builds on the one before, so the order matters. Start 8:00 makes elapsed 180 - 30 =
// 150 minutes, stop 12:00 makes paused 240 - 150 = 90, elapsed 60 moves the stop to 8:00 + 150
// minutes = 10:30, and paused 0 moves the start to 10:30 - 60 minutes = 9:30.
TEST_F(TimeRecTest, TimeSettersAdjustTheRecord)
{
    CTimeRec r;
    const JobIndexes jobs{1, 0, 2, 0, 0, 0, 0, 0, 0, 3};
    ASSERT_EQ(r.SetAll(At(9, 0), At(11, 0), Minutes(90), Minutes(30), CString("n"), jobs, 1, -3.0f, At(9, 0),
                       Minutes(0), CTimeRec::ADJUST_STOP, 2.5f, FALSE),
              0);
    EXPECT_EQ(r.m_hourlyRate, -1.0f);
    EXPECT_EQ(r.m_jobIndex, jobs);
    EXPECT_EQ(r.m_mark, 1);
    EXPECT_EQ(r.m_expense, 2.5f);
    ASSERT_EQ(r.SetStart(At(8, 0), CTimeRec::ADJUST_ELAPSED, FALSE), 0);
    EXPECT_EQ(r.m_start, At(8, 0));
    EXPECT_EQ(r.m_elapsed, Minutes(150));
    ASSERT_EQ(r.SetStop(At(12, 0), CTimeRec::ADJUST_PAUSED, FALSE), 0);
    EXPECT_EQ(r.m_stop, At(12, 0));
    EXPECT_EQ(r.m_paused, Minutes(90));
    ASSERT_EQ(r.SetElapsed(Minutes(60), CTimeRec::ADJUST_STOP, FALSE), 0);
    EXPECT_EQ(r.m_stop, At(10, 30));
    ASSERT_EQ(r.SetPaused(Minutes(0), CTimeRec::ADJUST_START, FALSE), 0);
    EXPECT_EQ(r.m_start, At(9, 30));
    ExpectConsistent(r);
}

using qm::test::LockHolder;

TEST_F(TimeRecTest, ALockNotObtainedAnswersOneAndChangesNothing)
{
    // Limits how long a change waits for the mutex. Every call in the table is meant to fail to
    // get it, so the waits would otherwise add up.
    CMutex::SetWaitCapForTesting(20);
    CTimeRec source(At(7, 0));
    const std::vector<std::pair<const char*, std::function<int(CTimeRec&)>>> changes = {
        {"SetNotes", [](CTimeRec& r) { return r.SetNotes("changed"); }},
        {"SetHourlyRate", [](CTimeRec& r) { return r.SetHourlyRate(99.0f); }},
        {"SetExpense", [](CTimeRec& r) { return r.SetExpense(5.0f); }},
        {"SetExportedIndex", [](CTimeRec& r) { return r.SetExportedIndex(2); }},
        {"SetMark", [](CTimeRec& r) { return r.SetMark(1); }},
        {"SetID", [](CTimeRec& r) { return r.SetID("other"); }},
        {"SetStart", [](CTimeRec& r) { return r.SetStart(At(8, 0), CTimeRec::ADJUST_ELAPSED, FALSE); }},
        {"SetStop", [](CTimeRec& r) { return r.SetStop(At(11, 0), CTimeRec::ADJUST_ELAPSED, FALSE); }},
        {"SetElapsed", [](CTimeRec& r) { return r.SetElapsed(Minutes(5), CTimeRec::ADJUST_ELAPSED, FALSE); }},
        {"SetPaused", [](CTimeRec& r) { return r.SetPaused(Minutes(5), CTimeRec::ADJUST_ELAPSED, FALSE); }},
        {"SetAll",
         [](CTimeRec& r) {
             return r.SetAll(At(8, 0), At(9, 0), Minutes(60), Minutes(0), "x", JobIndexes{1}, 1, 3.0f, At(8, 0),
                             Minutes(0), CTimeRec::ADJUST_ELAPSED, 1.0f, FALSE);
         }},
        {"Restart", [](CTimeRec& r) { return r.Restart(); }},
        {"Update", [](CTimeRec& r) { return r.Update(); }},
        {"Pause", [](CTimeRec& r) { return r.Pause(); }},
        {"Resume", [](CTimeRec& r) { return r.Resume(); }},
        {"Stop", [](CTimeRec& r) { return r.Stop(); }},
        {"operator=",
         [&](CTimeRec& r) {
             // Assignment has no result code to report a refusal, so the lambda returns the
             // expected one itself. The proof is in the field comparisons, where the source's 7:00
             // start would show.
             r = source;
             return CTimeRec::kNotLocked;
         }},
    };
    // Tries each change on a stopped record and on a paused one, since calls such as Resume and
    // Stop have something to do only in the second state.
    for (bool running : {false, true}) {
        for (const auto& [name, change] : changes) {
            SCOPED_TRACE(name);
            clock.Set(At(9, 0).GetTime());
            CTimeRec r = running ? CTimeRec(At(8, 30)) : CTimeRec();
            if (running)
                r.Pause();
            // Moves the clock on, so that an Update or Stop that went ahead despite the lock would
            // leave different times behind.
            clock.Set(At(10, 0).GetTime());
            const CTimeRec before(r);
            {
                // The holder lives only in this block, so the mutex is released before the fields
                // are read and before r is destroyed.
                LockHolder holder(r.m_mutex);
                EXPECT_EQ(change(r), CTimeRec::kNotLocked);
            }
            EXPECT_EQ(r.m_start, before.m_start);
            EXPECT_EQ(r.m_stop, before.m_stop);
            EXPECT_EQ(r.m_elapsed, before.m_elapsed);
            EXPECT_EQ(r.m_paused, before.m_paused);
            EXPECT_EQ(r.m_pauseStart, before.m_pauseStart);
            EXPECT_EQ(r.m_stopped, before.m_stopped);
            EXPECT_EQ(r.m_pausedFlag, before.m_pausedFlag);
            EXPECT_EQ(r.m_notes, before.m_notes);
            EXPECT_EQ(r.m_hourlyRate, before.m_hourlyRate);
            EXPECT_EQ(r.m_expense, before.m_expense);
            EXPECT_EQ(r.m_mark, before.m_mark);
            EXPECT_EQ(r.m_jobIndex, before.m_jobIndex);
            EXPECT_EQ(r.m_id, before.m_id);
        }
    }
    // The cap is shared by all mutexes and would carry over to later tests. The checks above do
    // not end the test on failure, so this line is still reached.
    CMutex::SetWaitCapForTesting(0);
}

// Slots 0..3 of every list hold entries, except Client slot 2, which is empty.
class FakeLists : public IJobIndexCheck {
public:
    // Client slot 2 is in range yet refused, which separates an empty slot from an index outside
    // the list.
    BOOL IsValidJobIndex(int list, int index) const override
    {
        return index >= 0 && index < 4 && !(list == JOB_CLIENT && index == 2);
    }
};

// Builds a record the way a file supplies it, with no stop, which the constructor has to work out.
// Rate and expense are whole numbers of ten-thousandths: -10000 is -1, 125000 is 12.5 and 755000
// is 75.5. The list check is a temporary that ends with the return statement, so the record can
// use it only during construction.
CTimeRec FileRecord(CTime start, std::int64_t elapsed, std::int64_t paused, JobIndexes jobs = {},
                    LONGLONG rate = -10000, CString notes = "")
{
    return CTimeRec(start, CTimeSpan(elapsed), CTimeSpan(paused), jobs, -2, rate, 125000, notes, "file-id",
                    FakeLists());
}

TEST_F(TimeRecTest, FileRecordsAreRepairedAndStopped)
{
    const CTimeRec plain = FileRecord(At(8, 0), 3600, 600, {1, 3, 1, 0, 0, 0, 0, 0, 0, 2});
    EXPECT_FALSE(plain.IsActive());
    EXPECT_EQ(plain.m_stop, At(9, 10));
    EXPECT_EQ(plain.m_pauseStart, At(8, 0));
    EXPECT_EQ(plain.m_hourlyRate, -1.0f);
    EXPECT_EQ(plain.m_expense, 12.5f);
    EXPECT_EQ(plain.m_mark, -2);
    EXPECT_EQ(plain.GetID(), CString("file-id"));
    EXPECT_EQ(plain.m_jobIndex, (JobIndexes{1, 3, 1, 0, 0, 0, 0, 0, 0, 2}));

    // The stop comes from the raw sum, -5 + 20 = 15 seconds after the start. Elapsed is then
    // raised to 0 and paused cut to 15 to fit that stop.
    const CTimeRec negative = FileRecord(At(8, 0), -5, 20);
    EXPECT_EQ(negative.m_stop, At(8, 0, 15));
    EXPECT_EQ(negative.m_paused.GetTotalSeconds(), 15);
    EXPECT_EQ(negative.m_elapsed.GetTotalSeconds(), 0);

    // Index 4 is past the end, Client 2 is an empty slot and -1 is negative, so each becomes 0.
    // The valid 3 next to them stays.
    const CTimeRec badIndexes = FileRecord(At(8, 0), 60, 0, {4, 0, 2, -1, 3, 0, 0, 0, 0, 0});
    EXPECT_EQ(badIndexes.m_jobIndex, (JobIndexes{0, 0, 0, 0, 3, 0, 0, 0, 0, 0}));

    EXPECT_EQ(FileRecord(At(8, 0), 60, 0, {}, 755000).m_hourlyRate, 75.5f);
    EXPECT_EQ(FileRecord(At(8, 0), 60, 0, {}, 0, CString('n', 1500)).GetNotes().GetLength(), 999);
}

TEST_F(TimeRecTest, FileRecordSumsBeyond32BitsAreClamped)
{
    const CTime high = qm::TimeLimitHigh();
    const CTime low = qm::TimeLimitLow();
    // The stop is held at the high limit, which leaves 100 seconds after the start. Paused takes
    // them all and elapsed drops to 0. A 32-bit sum of the spans would be -2 and put the stop
    // before the start.
    const CTimeRec huge = FileRecord(high - CTimeSpan(100), INT32_MAX, INT32_MAX);
    EXPECT_EQ(huge.m_stop, high);
    EXPECT_EQ(huge.m_start, high - CTimeSpan(100));
    EXPECT_EQ(huge.m_paused.GetTotalSeconds(), 100);
    EXPECT_EQ(huge.m_elapsed.GetTotalSeconds(), 0);

    // Both the start in 1970 and the stop an hour later lie below the low limit, so both land on
    // it and the record has no length left.
    const CTimeRec early = FileRecord(CTime(0), 3600, 0);
    EXPECT_EQ(early.m_start, low);
    EXPECT_EQ(early.m_stop, low);
    EXPECT_TRUE(CTimeRec::IsTimeRecValid(early.m_start, early.m_stop, early.m_paused, early.m_elapsed));
}

// The class can be found by its name and gives the same descriptor as the macro. The object comes
// back as a CObject pointer that the caller owns. It is built by the default constructor, hence
// not running, and the cast is made only after IsKindOf has been checked.
TEST(TimeRecClassTest, RuntimeClass)
{
    const CRuntimeClass* cls = CRuntimeClass::FromName("CTimeRec");
    ASSERT_EQ(cls, RUNTIME_CLASS(CTimeRec));
    EXPECT_EQ(cls->m_wSchema, 1u);
    CObject* object = cls->CreateObject();
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CTimeRec)));
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_TRUE(object->IsSerializable());
    EXPECT_FALSE(static_cast<CTimeRec*>(object)->IsActive());
    delete object;
}

} // namespace
