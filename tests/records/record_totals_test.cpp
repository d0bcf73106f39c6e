// The totals kept between changes against a walk over every record, after random operations of
// every kind that changes what the totals add up; and the exact float sum beneath them.
#include <cmath>
#include <limits>
#include <random>

#include "DocumentFileFixtures.h"
#include "DocumentFixture.h"
#include "records/ExactFloatSum.h"

namespace qm::test {
namespace {

// The totals as a walk in list order with a double running sum computes them.
struct WalkedTotals {
    CTimeSpan allTime, markedTime, budgetTime;
    float allCharge = 0, markedCharge = 0, budgetCharge = 0;
    float allExpense = 0, markedExpense = 0, budgetExpense = 0;
    int budgetCount = 0;
};

// Recomputes each total from the records' own fields and from nothing the document keeps, so a
// stale kept total shows up as a difference in Check. The sums run in double and are narrowed to
// float once at the end. The much finer double steps keep the running error too small to change
// the float, short of a sum almost exactly on a tie, which is what lets Check compare with plain
// equality.
WalkedTotals Walk(const CLedgerlyDoc& doc)
{
    WalkedTotals t;
    // Slot 0 sums all records, slot 1 the marked ones, slot 2 those the budget filter matches.
    double charge[3] = {}, expense[3] = {};
    for (POSITION pos = doc.GetFirstRecordPosition(); pos;) {
        // GetNext returns the current record and moves pos on, which is why the loop header has no
        // step of its own.
        const auto& r = *static_cast<const CTimeRec*>(doc.GetRecords().GetNext(pos));
        // Rounding comes before adding. If a started minute counts, two records of 5401 s give 91
        // + 91 = 182 minutes, while rounding their sum of 10802 s would give 181.
        const CTimeSpan time = doc.RoundElapsed(r.m_elapsed, FALSE);
        const double c = doc.CalcCharge(r.m_elapsed, doc.GetEffectiveRate(r));
        t.allTime += time;
        charge[0] += c;
        expense[0] += r.m_expense;
        if (r.m_mark) {
            t.markedTime += time;
            charge[1] += c;
            expense[1] += r.m_expense;
        }
        // Tested apart from the mark, so one record can count in the marked totals, the budget
        // totals, both or neither.
        if (doc.MatchesBudgetFilter(r)) {
            ++t.budgetCount;
            t.budgetTime += time;
            charge[2] += c;
            expense[2] += r.m_expense;
        }
    }
    t.allCharge = static_cast<float>(charge[0]);
    t.markedCharge = static_cast<float>(charge[1]);
    t.budgetCharge = static_cast<float>(charge[2]);
    t.allExpense = static_cast<float>(expense[0]);
    t.markedExpense = static_cast<float>(expense[1]);
    t.budgetExpense = static_cast<float>(expense[2]);
    return t;
}

class RecordTotalsTest : public DocumentTest {
protected:
    // Gives both rate lists entries at indexes 1 to 6 with rates from 0.00 to 200.00. The random
    // job indexes drawn below rely on these.
    RecordTotalsTest()
    {
        for (int list : {JOB_PROJECT, JOB_CLIENT})
            for (int i = 1; i <= 6; ++i)
                AddEntry(list, ("Entry " + std::to_string(i)).c_str(), Money(0, 20000));
    }

    // Both bounds are included and low must not exceed high. Every draw goes through the one
    // seeded generator, so adding or removing a draw changes all the operations after it.
    int Any(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    // An amount of whole cents.
    float Money(int low, int high) { return static_cast<float>(Any(low, high)) / 100.0f; }

    // Gives a null position for an empty list, where Any(0, -1) would break the precondition of
    // the distribution. Callers test the result before using it.
    POSITION AnyRecord()
    {
        const int count = doc.GetRecords().GetCount();
        return count == 0 ? POSITION() : doc.GetRecords().FindIndex(Any(0, count - 1));
    }

    // Compares every kept total with a fresh walk. The EXPECT forms let one call report all totals
    // that differ, and the trace names the step and operation, with -1 standing for a timer tick.
    void Check(int step, int operation)
    {
        SCOPED_TRACE("step " + std::to_string(step) + ", operation " + std::to_string(operation));
        const WalkedTotals expected = Walk(doc);
        EXPECT_EQ(doc.CalcTotalElapsed(), expected.allTime);
        EXPECT_EQ(doc.CalcMarkedElapsed(), expected.markedTime);
        EXPECT_EQ(doc.CalcTotalCharge(), expected.allCharge);
        EXPECT_EQ(doc.CalcMarkedCharge(), expected.markedCharge);
        EXPECT_EQ(doc.CalcTotalExpense(), expected.allExpense);
        EXPECT_EQ(doc.CalcMarkedExpense(), expected.markedExpense);
        // A count of -1 can't come from a walk, so an output that is left unwritten is noticed.
        int count = -1;
        CTimeSpan time;
        float charge = -1, expense = -1;
        doc.CalcBudgetTotals(count, time, charge, expense);
        EXPECT_EQ(count, expected.budgetCount);
        EXPECT_EQ(time, expected.budgetTime);
        EXPECT_EQ(charge, expected.budgetCharge);
        EXPECT_EQ(expense, expected.budgetExpense);
    }

    // Makes one random change to the record r, which must be the one at pos, since some cases go
    // through the record and others through the document.
    void EditField(CTimeRec& r, POSITION pos)
    {
        switch (Any(0, 9)) {
        case 0: r.SetElapsed(Seconds(Any(0, 40000)), CTimeRec::ADJUST_STOP, FALSE); break;
        // The start only moves earlier and, in the next case, the stop only later, so these edits
        // never put the stop before the start.
        case 1: r.SetStart(r.m_start - Seconds(Any(0, 5000)), CTimeRec::ADJUST_ELAPSED, FALSE); break;
        case 2: r.SetStop(r.m_stop + Seconds(Any(0, 5000)), CTimeRec::ADJUST_ELAPSED, FALSE); break;
        case 3: r.SetPaused(Seconds(Any(0, 600)), CTimeRec::ADJUST_ELAPSED, FALSE); break;
        // A rate of -1 makes the record take its rate from the job list, so later changes to an
        // entry's rate or to the source list reach its charge as well.
        case 4: r.SetHourlyRate(Any(0, 1) ? -1.0f : Money(0, 15000)); break;
        case 5: r.SetExpense(Money(-500, 5000)); break;
        // Index 7 lies past the six entries made at the start, so records pointing outside the
        // list are covered too.
        case 6: r.SetJobIndex(Any(0, 1) ? JOB_PROJECT : JOB_CLIENT, Any(0, 7)); break;
        case 7: r.SetMark(Any(0, 1)); break;
        case 8: {
            // Works on a copy of the indexes, so only the project differs when the whole set is
            // handed back.
            JobIndexes jobs = r.m_jobIndex;
            jobs[JOB_PROJECT] = Any(0, 6);
            doc.ApplyRecordEdit(pos, r.m_start, r.m_stop, Seconds(Any(0, 9000)), r.m_paused, "edited", jobs, Any(0, 1),
                                Money(0, 9000), r.m_pauseStart, r.m_pausedBefore, CTimeRec::ADJUST_STOP, Money(0, 900));
            break;
        }
        default: {
            // The in-cell edits of the Time Table.
            const int which = Any(0, 4);
            if (which == 0)
                doc.CommitExpense(pos, "12.25", 0);
            else if (which == 1)
                doc.CommitHourlyRate(pos, "77.10", 0);
            else if (which == 2)
                doc.CommitMark(pos, Any(0, 1), 0);
            else if (which == 3)
                doc.CommitElapsed(pos, "1:23", 0);
            else
                doc.CommitProject(pos, "Entry 3", 0);
            break;
        }
        }
    }

    // Applies one kind of change, chosen by number. Three of the numbers 0 to 13 lead to
    // EditField, which makes edits the most frequent kind. An operation whose precondition doesn't
    // hold, such as a delete on an empty list, does nothing, and Check must still pass.
    void Operate(int operation)
    {
        switch (operation) {
        case 0: { // add
            POSITION pos;
            if (CTimeRec* r = doc.AddNewRecord(pos)) {
                r->SetElapsed(Seconds(Any(0, 30000)), CTimeRec::ADJUST_STOP, FALSE);
                r->SetHourlyRate(Any(0, 2) ? -1.0f : Money(0, 12000));
                r->SetExpense(Money(0, 3000));
                r->SetMark(Any(0, 1));
                r->SetProjectIndex(Any(0, 6));
                r->SetClientIndex(Any(0, 6));
            }
            break;
        }
        case 1: // delete
            if (POSITION pos = AnyRecord())
                doc.DeleteRecord(pos);
            break;
        case 2: // undelete: the last deleted record comes back
            if (POSITION pos; doc.GetRecords().GetCount() < 60)
                doc.InsertRecordCopy(doc.m_template, pos, FALSE, nullptr);
            break;
        case 3: // paste a copy before another record
            if (POSITION where = AnyRecord()) {
                // The copy is made before the insertion, and the place to insert is drawn
                // separately, so it need not be next to the original.
                const CTimeRec copy(*doc.GetRecordAt(where));
                POSITION pos;
                doc.InsertRecordCopy(copy, pos, TRUE, AnyRecord());
            }
            break;
        case 4:
        case 5:
        case 6: // edit a field
            if (POSITION pos = AnyRecord())
                EditField(*doc.GetRecordAt(pos), pos);
            break;
        case 7: // mark or unmark every record
            for (POSITION pos = doc.GetFirstRecordPosition(); pos;)
                static_cast<CTimeRec*>(doc.GetRecords().GetNext(pos))->SetMark(operation % 2);
            break;
        case 8: { // the timer: start, tick, pause, resume, stop, restart
            POSITION pos;
            // Each step runs only in a timer state that allows it, and a draw of 5 matches none.
            // Time still advances afterwards, so a running record grows whichever step was drawn.
            const int step = Any(0, 5);
            if (step == 0 && doc.IsTimerStopped())
                doc.StartNewRecord(pos);
            else if (step == 1 && !doc.IsTimerStopped())
                doc.PauseActiveRecord();
            else if (step == 2 && doc.IsTimerPaused())
                doc.ResumeActiveRecord();
            else if (step == 3 && !doc.IsTimerStopped())
                doc.StopActiveRecord();
            else if (step == 4 && doc.IsTimerStopped() && (pos = AnyRecord()))
                doc.RestartRecord(pos);
            clock.Advance(Any(1, 700));
            doc.UpdateActiveRecord();
            break;
        }
        case 9: // a job list's rate changes, or an entry is added
            if (Any(0, 3) == 0)
                AddEntry(JOB_PROJECT, "Added", Money(0, 5000));
            else if (CProjectCost* entry = doc.GetJobEntry(Any(0, 1) ? JOB_PROJECT : JOB_CLIENT, Any(1, 6)))
                entry->m_rate = Money(0, 30000);
            break;
        case 10: // rounding
            doc.m_roundingMode = Any(0, 4);
            doc.m_customStep = static_cast<UINT>(Any(5, 100));
            break;
        case 11: // rate source list and budget filter
            if (Any(0, 1))
                doc.m_rateSourceList = Any(0, 1) ? JOB_PROJECT : JOB_CLIENT;
            else {
                doc.m_budgetFilter = Any(0, 11);
                doc.m_budgetEntry[static_cast<size_t>(Any(0, 1) ? JOB_PROJECT : JOB_CLIENT)] = Any(0, 6);
            }
            break;
        case 12: // the totals mode, through its commands
            // Walk doesn't read the mode, so Check expects its totals to be unaffected by it.
            doc.m_totalsMode = Any(0, 2);
            break;
        default: // save and load again
            // The document is replaced by its own saved form, so the totals must match the records
            // as read back.
            Load(doc, Save(doc));
            break;
        }
    }

    std::mt19937 random{20240304};
};

TEST_F(RecordTotalsTest, KeptTotalsEqualAWalkAfterEveryOperation)
{
    // Starts with some records, so that the first edits and deletes have something to work on.
    for (int i = 0; i < 12; ++i)
        Operate(0);
    for (int step = 0; step < 1500; ++step) {
        const int operation = Any(0, 13);
        Operate(operation);
        Check(step, operation);
        // Stops at the first mismatch, as a wrong kept total would probably fail every later step
        // too and bury the operation that caused it.
        if (HasFailure())
            break;
        // The timer ticks between operations, as it does in the window.
        clock.Advance(Any(1, 90));
        doc.UpdateActiveRecord();
        Check(step, -1);
        if (HasFailure())
            break;
    }
}

TEST_F(RecordTotalsTest, TotalsOfEveryModeFollowTheRunningRecord)
{
    for (int i = 0; i < 5; ++i)
        Operate(0);
    POSITION pos;
    doc.StartNewRecord(pos);
    // Without the mark the running record would be missing from the totals of mode 2.
    doc.GetActiveRecord()->SetMark(1);
    for (int mode : {0, 1, 2}) {
        doc.m_totalsMode = mode;
        for (int tick = 0; tick < 3; ++tick) {
            // With started minutes counted, 61 s raises the rounded time on every tick: 61, 122
            // and 183 s count as 2, 3 and 4 minutes.
            clock.Advance(61);
            doc.UpdateActiveRecord();
            const WalkedTotals walked = Walk(doc);
            const CLedgerlyDoc::ModeTotals totals = doc.CalcModeTotals();
            const CTimeRec& running = *doc.GetActiveRecord();
            // Mode 0 expects the running record's elapsed time unrounded, while modes 1 and 2
            // expect sums of rounded times.
            EXPECT_EQ(totals.elapsed, mode == 1 ? walked.allTime : mode == 2 ? walked.markedTime : running.m_elapsed);
            EXPECT_EQ(totals.charge, mode == 1   ? walked.allCharge
                                     : mode == 2 ? walked.markedCharge
                                                 : doc.CalcCharge(running.m_elapsed, doc.GetEffectiveRate(running)));
        }
    }
}

// A field written directly, as tests and tools may do, counts once NoteChange says so.
TEST_F(RecordTotalsTest, ADirectWriteCountsAfterNoteChange)
{
    const POSITION pos = AddRecord(3600, 10.0f);
    // Reading the total first makes sure it has been worked out for the old rate, so the second
    // reading shows that NoteChange brings it up to date.
    EXPECT_EQ(doc.CalcTotalCharge(), 10.0f);
    CTimeRec& r = *doc.GetRecordAt(pos);
    r.m_hourlyRate = 20.0f;
    r.NoteChange(false);
    EXPECT_EQ(doc.CalcTotalCharge(), 20.0f);
}

TEST(ExactFloatSumTest, SumsExactlyAndRoundsOnce)
{
    const float max = std::numeric_limits<float>::max();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float inf = std::numeric_limits<float>::infinity();
    // Floats from 16777216 (2^24) upwards are 2 apart, so adding 1 lands midway between two of
    // them, and even the smallest denormal then decides the direction. The sum of max, max and
    // -max shows that an overflow on the way must not stick, while a real infinity does. Zero and
    // minus zero compare equal, so the sign of a zero sum is not checked.
    struct Case {
        std::vector<float> terms;
        float sum;
    } cases[] = {
        {{}, 0.0f},
        {{-0.0f}, 0.0f},
        {{1e30f, 1.0f, -1e30f}, 1.0f}, // a running float or double loses the 1
        {{0.1f, 0.2f}, static_cast<float>(double(0.1f) + double(0.2f))},
        {{-2.5f, 1.25f}, -1.25f},
        {{tiny, tiny, tiny}, 3 * tiny},
        {{tiny, -tiny}, 0.0f},
        {{max, max}, inf},
        {{max, max, -max}, max},
        {{16777216.0f, 1.0f}, 16777216.0f},       // a tie: to the even mantissa
        {{16777216.0f, 1.0f, tiny}, 16777218.0f}, // just above the tie: up
        {{16777218.0f, 1.0f}, 16777220.0f},       // a tie from an odd mantissa: up
        {{inf, 1.0f}, inf},
        {{-inf, 1.0f}, -inf},
    };
    for (const Case& c : cases) {
        ExactFloatSum sum;
        for (float term : c.terms)
            sum.Add(term);
        EXPECT_EQ(sum.Value(), c.sum) << c.terms.size() << " terms";
    }
    // Kept out of the table because NaN equals nothing, itself included, so EXPECT_EQ could not
    // test it.
    ExactFloatSum mixed;
    mixed.Add(inf);
    mixed.Add(-inf);
    EXPECT_TRUE(std::isnan(mixed.Value()));
}

TEST(ExactFloatSumTest, OrderDoesNotMatterAndMoneyMatchesADoubleSum)
{
    std::mt19937 random(7);
    std::vector<float> terms;
    // Amounts run from -1000.00 to 9000.00, and every third is scaled down so that it is no longer
    // in whole cents.
    for (int i = 0; i < 20000; ++i)
        terms.push_back(static_cast<float>(std::uniform_int_distribution<int>(-100000, 900000)(random)) / 100.0f *
                        (i % 3 == 0 ? 0.016666668f : 1.0f));
    ExactFloatSum forward, shuffled;
    double running = 0.0;
    for (float term : terms) {
        forward.Add(term);
        running += term;
    }
    std::shuffle(terms.begin(), terms.end(), random);
    for (float term : terms)
        shuffled.Add(term);
    EXPECT_EQ(forward.Value(), shuffled.Value());
    // The sum comes to roughly 54 million, where floats are 4 apart. The double's error over 20000
    // additions stays far below that, so both round to the same float unless the sum falls almost
    // exactly on a tie.
    EXPECT_EQ(forward.Value(), static_cast<float>(running));
}

} // namespace
} // namespace qm::test
