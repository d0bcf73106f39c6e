/*
 * Checks the static adjust routines of CTimeRec, which bring a time record back into balance after
 * one of its values is edited. Because the routines share one signature, the table test and the
 * exhaustive sweep can both call them through a function pointer. They change the record in place,
 * so the table test works on a copy and compares it with the wanted values, while the sweep checks
 * only the general rules over many extreme inputs. The remaining tests cover the truncation
 * helpers and the range predicates. Expected times assume the local zone and the clock that the
 * fixture holds at 10:05.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "records/CTimeRec.h"
#include "records/TimeLimits.h"
#include "support/ScopedClock.h"

namespace {

using Routine = void (*)(bool, CTime&, CTime&, CTimeSpan&, CTimeSpan&, bool, CTime&, CTimeSpan&, CTimeRec::AdjustOption,
                         BOOL);

// Local 2024-03-04 at the given time of day (the test zone is America/New_York).
CTime At(int h, int m, int s = 0) { return CTime(2024, 3, 4, h, m, s); }
CTimeSpan Hm(int h, int m, int s = 0) { return CTimeSpan(0, h, m, s); }

// Replaces the two flags the routines take: running is anything but Stopped, and paused is Paused
// alone. A record that is paused but not running therefore cannot be written down here.
enum class State { Stopped, Running, Paused };

// The values a routine reads and rewrites. In a balanced record start + elapsed + paused equals
// stop. During a pause, pausedBefore holds the pause time gathered before the current one, so
// pausedBefore + (stop - pauseStart) equals paused.
struct Record {
    CTime start, stop;
    CTimeSpan elapsed, paused;
    CTime pauseStart;
    CTimeSpan pausedBefore;
};

// One row of the table. The edited value already sits in its slot of the input record, so nothing
// marks it as edited except the choice of routine.
struct Case {
    const char* name;
    Routine routine;
    State state;
    Record in;
    // Names the value that gives way to the edit. A cast such as AdjustOption(7) stands for an
    // option that matches none of the named ones.
    CTimeRec::AdjustOption option;
    BOOL truncate;
    Record want;
    bool checkPause; // compare q and b too
};

// Moving the start from 9:00 to 8:00 with elapsed absorbing turns 1:30 into 2:30. If the absorbing
// value would go negative it stops at 0 and the stop moves instead: 10:45 to 11:00 is 15 minutes,
// less than the 0:30 paused, so elapsed becomes 0 and the stop 10:45 + 0:30 = 11:15.
const Routine kStart = &CTimeRec::AdjustForStartEdit;
// A running record has no stop of its own to edit, so the entered 12:00 gives way to the clock's
// 10:05 and elapsed becomes 1:05. For a stopped record from 9:00 to 10:00 with 1:30 elapsed,
// paused would be -0:30, so it becomes 0 and the start moves back to 8:30.
const Routine kStop = &CTimeRec::AdjustForStopEdit;
// The edited span is first forced between 0 and the full range of allowed times, and paused then
// shrinks to what is left: an elapsed of range - 100 seconds cuts 1000 paused seconds to 100. On a
// running record the stop stays put even when it is the chosen option, so 1:45 + 0:30 before 11:00
// gives a start of 8:45.
const Routine kElapsed = &CTimeRec::AdjustForElapsedEdit;
// During a pause the new total also has to be split again. With the stop at 10:00 and the pause
// begun at 9:40, the current pause is 20 minutes. A total of 25 leaves 5 for pausedBefore. A total
// of 5 is less than the current pause, so pausedBefore becomes 0 and the pause start moves to
// 9:55.
const Routine kPaused = &CTimeRec::AdjustForPausedEdit;
// Has no edited value to protect. With an option that names nothing to adjust, 5:00 elapsed
// between 9:00 and 11:00 cannot be reconciled, so the whole record collapses to the current time
// with empty spans. The edit routines leave such a record as it is.
const Routine kRecalc = &CTimeRec::RecalcTimes;

// Runs the routine on a copy, so the row's input stays intact, and turns the state into the two
// separate flags.
Record Apply(const Case& c)
{
    Record r = c.in;
    c.routine(c.state != State::Stopped, r.start, r.stop, r.elapsed, r.paused, c.state == State::Paused, r.pauseStart,
              r.pausedBefore, c.option, c.truncate);
    return r;
}

// Holds the clock at 10:05. The rows in which a routine falls back on the current time depend on
// that value.
class AdjustTest : public ::testing::Test {
protected:
    qm::test::ScopedClock clock{At(10, 5).GetTime()};
};

TEST_F(AdjustTest, TableOfEdits)
{
    const CTime low = qm::TimeLimitLow();
    const CTime high = qm::TimeLimitHigh();
    // The longest span a record can hold, 1,830,383,999 seconds. The 60-year row uses
    // 1,893,456,000 seconds, which is larger and so must shrink.
    const CTimeSpan range = high - low;
    const CTime q0; // pause fields a case does not look at
    const CTimeSpan b0;
    // A stopped record 09:00-11:00, elapsed 1:30, paused 0:30, with the edited value in its slot.
    auto stopped = [&](CTime s, CTime t, CTimeSpan e, CTimeSpan p) { return Record{s, t, e, p, q0, b0}; };
    // Rows with option 7 show what happens before any value gives way. In the truncation row
    // 9:00:40, 10:00:20 and 0:59:40 become 9:00, 10:00 and 0:59, and the record is left a minute
    // out of balance, which proves that truncating comes first and rebalances nothing itself. The
    // row with two INT_MAX spans ends with the start at the low limit, the stop at the high limit
    // and the whole range as paused.
    const std::vector<Case> cases = {
        {"start earlier, elapsed absorbs", kStart, State::Stopped, stopped(At(8, 0), At(11, 0), Hm(1, 30), Hm(0, 30)),
         CTimeRec::ADJUST_ELAPSED, FALSE, stopped(At(8, 0), At(11, 0), Hm(2, 30), Hm(0, 30)), false},
        {"start late, elapsed would be negative: stop moves", kStart, State::Stopped,
         stopped(At(10, 45), At(11, 0), Hm(1, 30), Hm(0, 30)), CTimeRec::ADJUST_ELAPSED, FALSE,
         stopped(At(10, 45), At(11, 15), Hm(0, 0), Hm(0, 30)), false},
        {"start late, paused would be negative: stop moves", kStart, State::Stopped,
         stopped(At(10, 45), At(11, 0), Hm(1, 30), Hm(0, 30)), CTimeRec::ADJUST_PAUSED, FALSE,
         stopped(At(10, 45), At(12, 15), Hm(1, 30), Hm(0, 0)), false},
        {"start edit, stop absorbs", kStart, State::Stopped, stopped(At(8, 0), At(11, 0), Hm(1, 30), Hm(0, 30)),
         CTimeRec::ADJUST_STOP, FALSE, stopped(At(8, 0), At(10, 0), Hm(1, 30), Hm(0, 30)), false},
        {"start before 1980 is clamped first", kStart, State::Stopped,
         stopped(CTime(1975, 6, 1, 0, 0, 0), At(11, 0), Hm(1, 30), Hm(0, 30)), CTimeRec::ADJUST_ELAPSED, FALSE,
         stopped(low, At(11, 0), At(11, 0) - low - Hm(0, 30), Hm(0, 30)), false},
        {"start of a running record after its stop", kStart, State::Running,
         stopped(At(10, 30), At(10, 0), Hm(0, 50), Hm(0, 10)), CTimeRec::ADJUST_ELAPSED, FALSE,
         stopped(At(10, 0), At(10, 0), Hm(0, 0), Hm(0, 0)), false},
        {"stop edit of a running record takes the current time", kStop, State::Running,
         stopped(At(9, 0), At(12, 0), Hm(1, 0), Hm(0, 0)), CTimeRec::ADJUST_STOP, FALSE,
         stopped(At(9, 0), At(10, 5), Hm(1, 5), Hm(0, 0)), false},
        {"stop edit, start absorbs", kStop, State::Stopped, stopped(At(9, 0), At(12, 0), Hm(1, 30), Hm(0, 30)),
         CTimeRec::ADJUST_START, FALSE, stopped(At(10, 0), At(12, 0), Hm(1, 30), Hm(0, 30)), false},
        {"stop edit, paused absorbs then start moves", kStop, State::Stopped,
         stopped(At(9, 0), At(10, 0), Hm(1, 30), Hm(0, 30)), CTimeRec::ADJUST_PAUSED, FALSE,
         stopped(At(8, 30), At(10, 0), Hm(1, 30), Hm(0, 0)), false},
        {"elapsed of 60 years: everything shrinks to the limits", kElapsed, State::Stopped,
         stopped(At(9, 0), At(11, 0), CTimeSpan(60LL * 36525 * 864), Hm(0, 30)), CTimeRec::ADJUST_ELAPSED, FALSE,
         stopped(low, high, range, Hm(0, 0)), false},
        {"long elapsed: paused shrinks to fit", kElapsed, State::Stopped,
         stopped(At(9, 0), At(11, 0), range - CTimeSpan(100), CTimeSpan(1000)), CTimeRec::ADJUST_ELAPSED, FALSE,
         stopped(low, high, range - CTimeSpan(100), CTimeSpan(100)), false},
        {"negative elapsed becomes 0", kElapsed, State::Stopped, stopped(At(9, 0), At(11, 0), CTimeSpan(-5), Hm(0, 30)),
         CTimeRec::ADJUST_ELAPSED, FALSE, stopped(At(9, 0), At(9, 30), Hm(0, 0), Hm(0, 30)), false},
        {"elapsed edit, paused absorbs", kElapsed, State::Stopped, stopped(At(9, 0), At(11, 0), Hm(1, 45), Hm(0, 30)),
         CTimeRec::ADJUST_PAUSED, FALSE, stopped(At(9, 0), At(11, 0), Hm(1, 45), Hm(0, 15)), false},
        {"elapsed edit of a running record moves the start", kElapsed, State::Running,
         stopped(At(9, 0), At(11, 0), Hm(1, 45), Hm(0, 30)), CTimeRec::ADJUST_STOP, FALSE,
         stopped(At(8, 45), At(11, 0), Hm(1, 45), Hm(0, 30)), false},
        {"paused edit, stop absorbs", kPaused, State::Stopped, stopped(At(9, 0), At(11, 0), Hm(1, 30), Hm(1, 0)),
         CTimeRec::ADJUST_STOP, FALSE, stopped(At(9, 0), At(11, 30), Hm(1, 30), Hm(1, 0)), false},
        {"paused edit, elapsed absorbs", kPaused, State::Stopped, stopped(At(9, 0), At(11, 0), Hm(1, 30), Hm(1, 0)),
         CTimeRec::ADJUST_ELAPSED, FALSE, stopped(At(9, 0), At(11, 0), Hm(1, 0), Hm(1, 0)), false},
        {"paused total edited below the current pause", kPaused, State::Paused,
         Record{At(9, 0), At(10, 0), Hm(0, 30), Hm(0, 5), At(9, 40), Hm(0, 10)}, CTimeRec::ADJUST_ELAPSED, FALSE,
         Record{At(9, 0), At(10, 0), Hm(0, 55), Hm(0, 5), At(9, 55), Hm(0, 0)}, true},
        {"paused total edited above the current pause", kPaused, State::Paused,
         Record{At(9, 0), At(10, 0), Hm(0, 30), Hm(0, 25), At(9, 40), Hm(0, 10)}, CTimeRec::ADJUST_ELAPSED, FALSE,
         Record{At(9, 0), At(10, 0), Hm(0, 35), Hm(0, 25), At(9, 40), Hm(0, 5)}, true},
        {"recalc, option 1 on a running record moves the start", kRecalc, State::Running,
         stopped(At(9, 0), At(11, 0), Hm(1, 0), Hm(0, 30)), CTimeRec::ADJUST_STOP, FALSE,
         stopped(At(9, 30), At(11, 0), Hm(1, 0), Hm(0, 30)), false},
        {"recalc, option 1 on a stopped record moves the stop", kRecalc, State::Stopped,
         stopped(At(9, 0), At(11, 0), Hm(1, 0), Hm(0, 30)), CTimeRec::ADJUST_STOP, FALSE,
         stopped(At(9, 0), At(10, 30), Hm(1, 0), Hm(0, 30)), false},
        {"recalc, 32-bit sums clamp instead of overflowing", kRecalc, State::Stopped,
         stopped(high - CTimeSpan(10), high, CTimeSpan(INT_MAX), CTimeSpan(INT_MAX)), CTimeRec::ADJUST_STOP, FALSE,
         stopped(low, high, Hm(0, 0), range), false},
        {"recalc that cannot be made consistent resets to now", kRecalc, State::Stopped,
         Record{At(9, 0), At(11, 0), Hm(5, 0), Hm(0, 0), At(9, 0), Hm(0, 3)}, CTimeRec::AdjustOption(7), FALSE,
         Record{At(10, 5), At(10, 5), Hm(0, 0), Hm(0, 0), At(10, 5), Hm(0, 0)}, true},
        {"truncation to whole minutes before the option applies", kStart, State::Stopped,
         stopped(At(9, 0, 40), At(10, 0, 20), Hm(0, 59, 40), Hm(0, 0)), CTimeRec::AdjustOption(7), TRUE,
         stopped(At(9, 0), At(10, 0), Hm(0, 59), Hm(0, 0)), false},
        {"option 7 stores the edit and changes nothing else", kElapsed, State::Stopped,
         stopped(At(9, 0), At(11, 0), Hm(3, 0), Hm(0, 30)), CTimeRec::AdjustOption(7), FALSE,
         stopped(At(9, 0), At(11, 0), Hm(3, 0), Hm(0, 30)), false},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure message, since the checks below share the same source
        // lines for every row.
        SCOPED_TRACE(c.name);
        const Record got = Apply(c);
        EXPECT_EQ(got.start.GetTime(), c.want.start.GetTime());
        EXPECT_EQ(got.stop.GetTime(), c.want.stop.GetTime());
        EXPECT_EQ(got.elapsed.GetTotalSeconds(), c.want.elapsed.GetTotalSeconds());
        EXPECT_EQ(got.paused.GetTotalSeconds(), c.want.paused.GetTotalSeconds());
        // Rows with this flag off carry default pause fields in the wanted record. Those are
        // fillers and not predictions, so comparing them would say nothing.
        if (c.checkPause) {
            EXPECT_EQ(got.pauseStart.GetTime(), c.want.pauseStart.GetTime());
            EXPECT_EQ(got.pausedBefore.GetTotalSeconds(), c.want.pausedBefore.GetTotalSeconds());
        }
    }
}

TEST_F(AdjustTest, TruncationAcrossTheRepeatedHourKeepsTheMoment)
{
    // 2024-11-03 01:30:40 EDT; rebuilding from local fields could land in EST, an hour later.
    CTime t(1730611840); // 2024-11-03 05:30:40 UTC = 01:30:40 EDT
    CTimeRec::TruncateTimeToMinute(t);
    // The zone's offset is a whole number of minutes, so dropping the 40 seconds from the absolute
    // time also gives a whole local minute, without choosing between the two 01:30s of that night.
    EXPECT_EQ(t.GetTime(), 1730611800);
    CTimeSpan span(-119);
    CTimeRec::TruncateSpanToMinutes(span);
    // -119 seconds is one whole minute and 59 seconds, hence -60. Rounding down would give -120.
    EXPECT_EQ(span.GetTotalSeconds(), -60); // toward zero
}

TEST_F(AdjustTest, ValidityTests)
{
    const CTime low = qm::TimeLimitLow();
    const CTime high = qm::TimeLimitHigh();
    EXPECT_EQ(low.GetYear(), 1980);
    EXPECT_EQ(low.GetHour(), 0);
    EXPECT_EQ(high.Format("%Y-%m-%d %H:%M:%S"), CString("2037-12-31 23:59:59"));

    CTime t = low - CTimeSpan(1);
    // The result tells whether the time was outside the limits. FALSE only asks, so t is unchanged
    // on the next line. TRUE also moves it to the nearer limit, after which the same call answers
    // false.
    EXPECT_TRUE(CTimeRec::ClampToTimeLimits(t, FALSE));
    EXPECT_EQ(t, low - CTimeSpan(1));
    EXPECT_TRUE(CTimeRec::ClampToTimeLimits(t, TRUE));
    EXPECT_EQ(t, low);
    EXPECT_FALSE(CTimeRec::ClampToTimeLimits(t, TRUE));

    // In 32 bits INT_MAX + INT_MAX wraps to -2, and high - 2 would pass as a time in range. The
    // difference test below has the same trap, since low - (-2) is in range too.
    EXPECT_TRUE(CTimeRec::IsSumOutOfRange(high, CTimeSpan(INT_MAX), CTimeSpan(INT_MAX)));
    EXPECT_FALSE(CTimeRec::IsSumOutOfRange(low, CTimeSpan(10), CTimeSpan(10)));
    EXPECT_TRUE(CTimeRec::IsDifferenceOutOfRange(low, CTimeSpan(INT_MAX), CTimeSpan(INT_MAX)));
    EXPECT_TRUE(CTimeRec::IsElapsedNegative(At(9, 0), At(10, 0), Hm(1, 1)));
    EXPECT_TRUE(CTimeRec::IsSpanNegative(CTimeSpan(-1)));

    EXPECT_TRUE(CTimeRec::IsTimeRecValid(At(9, 0), At(10, 0), Hm(0, 15), Hm(0, 45)));
    // The parts must fill the span exactly: 15 + 44 minutes is one short of the hour.
    EXPECT_FALSE(CTimeRec::IsTimeRecValid(At(9, 0), At(10, 0), Hm(0, 15), Hm(0, 44)));
    // The parts add up here, so only the stop, one second past the high limit, can make the record
    // invalid.
    EXPECT_FALSE(CTimeRec::IsTimeRecValid(At(9, 0), high + CTimeSpan(1), Hm(0, 0), high + CTimeSpan(1) - At(9, 0)));
    // A sum beyond 32 bits is not mistaken for a consistent record.
    EXPECT_FALSE(CTimeRec::IsTimeRecValid(low, high, CTimeSpan(INT_MAX), CTimeSpan(INT_MAX)));

    COleDateTimeSpan span(1.5);
    EXPECT_FALSE(CTimeRec::IsSpanInvalid(span));
    // The length stays 1.5 days. Only the status changes, so the answer has to come from the
    // status.
    span.SetStatus(COleDateTimeSpan::invalid);
    EXPECT_TRUE(CTimeRec::IsSpanInvalid(span));
}

// Every adjust keeps a record consistent and inside the limits, whatever it is given.
TEST_F(AdjustTest, EveryAdjustKeepsTheRecordConsistent)
{
    const std::int64_t low = qm::TimeLimitLow().GetTime();
    const std::int64_t high = qm::TimeLimitHigh().GetTime();
    const std::int64_t mid = At(12, 0).GetTime();
    // Values on, just inside and just outside both limits, plus the 32-bit extremes. The offsets
    // of 90 seconds and the spans -61 and 59 are not whole minutes, so truncation changes them.
    const std::vector<std::int64_t> times = {INT_MIN, low - 1, low, low + 90, mid, high - 90, high, INT_MAX};
    const std::vector<std::int64_t> spans = {INT_MIN, -61, 0, 59, 3600, high - low, INT_MAX};
    const Routine routines[] = {kStart, kStop, kElapsed, kPaused, kRecalc};
    const State states[] = {State::Stopped, State::Running, State::Paused};

    int failures = 0;
    for (int routine = 0; routine < 5; ++routine)
        for (State state : states)
            for (int option = 0; option < 4; ++option)
                for (BOOL truncate : {FALSE, TRUE})
                    for (std::int64_t s : times)
                        for (std::int64_t t : times)
                            for (std::int64_t e : spans)
                                for (std::int64_t p : spans) {
                                    // Starts the pause ten minutes before the stop. A p of 3600
                                    // then gives a balanced 600 + 3000, while a p of 0 or 59 is
                                    // shorter than the current pause and the routine has to repair
                                    // it. For t = INT_MIN this falls below the 32-bit range, hence
                                    // the 64-bit type.
                                    const std::int64_t q = t - 600;
                                    Record r{CTime(s),     CTime(t), CTimeSpan(e),
                                             CTimeSpan(p), CTime(q), CTimeSpan(p > 600 ? p - 600 : 0)};
                                    const bool running = state != State::Stopped;
                                    const bool paused = state == State::Paused;
                                    routines[routine](running, r.start, r.stop, r.elapsed, r.paused, paused,
                                                      r.pauseStart, r.pausedBefore, CTimeRec::AdjustOption(option),
                                                      truncate);
                                    // Checking one limit at each end is enough, because start <=
                                    // stop bounds the other two. The sums use 64-bit seconds, so a
                                    // wrapped value cannot look balanced.
                                    const bool ok =
                                        r.start.GetTime() >= low && r.stop.GetTime() <= high && r.start <= r.stop &&
                                        r.elapsed.GetTotalSeconds() >= 0 && r.paused.GetTotalSeconds() >= 0 &&
                                        r.stop.GetTime() == r.start.GetTime() + r.elapsed.GetTotalSeconds() +
                                                                r.paused.GetTotalSeconds();
                                    // The pause fields count only while paused. In the other
                                    // states they are not checked at all.
                                    const bool pauseOk =
                                        !paused ||
                                        (r.pauseStart >= CTime(low) && r.pauseStart <= r.stop &&
                                         r.pausedBefore.GetTotalSeconds() >= 0 &&
                                         r.pausedBefore.GetTotalSeconds() + (r.stop - r.pauseStart).GetTotalSeconds() ==
                                             r.paused.GetTotalSeconds());
                                    // The counter rises only for a failing combination, as the
                                    // left side is tested first. Details are printed for the first
                                    // five, and the check after the loops reports the full count
                                    // of what may be hundreds of thousands of combinations.
                                    if ((!ok || !pauseOk) && ++failures <= 5)
                                        ADD_FAILURE()
                                            << "routine " << routine << " state " << int(state) << " option " << option
                                            << " truncate " << truncate << " in s=" << s << " t=" << t << " e=" << e
                                            << " p=" << p << " out s=" << r.start.GetTime() << " t=" << r.stop.GetTime()
                                            << " e=" << r.elapsed.GetTotalSeconds()
                                            << " p=" << r.paused.GetTotalSeconds() << " q=" << r.pauseStart.GetTime()
                                            << " b=" << r.pausedBefore.GetTotalSeconds();
                                }
    EXPECT_EQ(failures, 0);
}

} // namespace
