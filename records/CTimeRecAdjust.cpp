// The validity tests and the recalculation of start, stop, elapsed and paused after an edit.
//
// Every routine works on 64-bit copies of the values, so that sums and differences of times and
// spans from files or huge edits never overflow; the results lie inside the date limits and
// are stored back into the 32-bit fields.
#include <cstdint>

#include "records/CTimeRec.h"
#include "records/TimeLimits.h"

namespace {

using I64 = std::int64_t;

I64 Low() { return qm::TimeLimitLow().GetTime(); }
I64 High() { return qm::TimeLimitHigh().GetTime(); }
bool Outside(I64 t) { return t < Low() || t > High(); }
I64 Clamp(I64 t) { return t < Low() ? Low() : (t > High() ? High() : t); }

// The six times of a record, in seconds.
struct Times {
    I64 start, stop, elapsed, paused, pauseStart, pausedBefore;
};

enum class Edited { All, Start, Stop, Elapsed, Paused };

// Each pattern below is one cell of the absorption rules: the absorbing value takes the
// difference; when that is negative it becomes 0 and the next value moves; a time leaving the
// limits stops at the limit; last, a span shrinks so that the record fits between them.

// Stopped record, start absorbs (stop may move, then b, then a shrink).
void StartAbsorbsStopped(I64& s, I64& t, I64& a, I64& b)
{
    s = t - a - b;
    if (!Outside(s))
        return;
    s = Low();
    t = Low() + a + b;
    if (!Outside(t))
        return;
    t = High();
    b = High() - Low() - a;
    if (b >= 0)
        return;
    b = 0;
    a = High() - Low();
}

// Stopped record, stop absorbs (start may move, then b, then a shrink).
void StopAbsorbsStopped(I64& s, I64& t, I64& a, I64& b)
{
    t = s + a + b;
    if (!Outside(t))
        return;
    t = High();
    s = High() - a - b;
    if (s >= Low())
        return;
    s = Low();
    b = High() - Low() - a;
    if (b >= 0)
        return;
    b = 0;
    a = High() - Low();
}

// Stopped record, span x absorbs; then stop, then start move, and y shrinks last.
void SpanAbsorbsStopped(I64& s, I64& t, I64& x, I64& y)
{
    x = t - s - y;
    if (x >= 0)
        return;
    x = 0;
    t = s + y;
    if (!Outside(t))
        return;
    t = High();
    s = High() - y;
    if (s >= Low())
        return;
    s = Low();
    y = High() - Low();
}

// Running record (stop fixed), start absorbs; then b, then a shrink.
void StartAbsorbsRunning(I64& s, I64 t, I64& a, I64& b)
{
    s = t - a - b;
    if (!Outside(s))
        return;
    s = Low();
    b = t - Low() - a;
    if (b >= 0)
        return;
    b = 0;
    a = t - Low();
}

// Running record (stop fixed), span x absorbs; then start moves, and y shrinks last.
void SpanAbsorbsRunning(I64& s, I64 t, I64& x, I64& y)
{
    x = t - s - y;
    if (x >= 0)
        return;
    x = 0;
    s = t - y;
    if (s >= Low())
        return;
    s = Low();
    y = t - Low();
}

// Start edit of a stopped record (start fixed): span x absorbs; then stop moves, y shrinks.
void SpanAbsorbsAfterStartEditStopped(I64 s, I64& t, I64& x, I64& y)
{
    x = t - s - y;
    if (x >= 0)
        return;
    x = 0;
    t = s + y;
    if (t <= High())
        return;
    t = High();
    y = High() - s;
}

// Start edit of a stopped record, stop absorbs; then b, then a shrink.
void StopAbsorbsAfterStartEdit(I64 s, I64& t, I64& a, I64& b)
{
    t = s + a + b;
    if (t <= High())
        return;
    t = High();
    b = High() - s - a;
    if (b >= 0)
        return;
    b = 0;
    a = High() - s;
}

// Start edit of a running record (stop fixed): span x absorbs; then y; last the start itself.
void SpanAbsorbsAfterStartEditRunning(I64& s, I64 t, I64& x, I64& y)
{
    x = t - s - y;
    if (x >= 0)
        return;
    x = 0;
    y = t - s;
    if (y >= 0)
        return;
    y = 0;
    s = t;
}

void NormalizePaused(Times& w)
{
    w.stop = Clamp(w.stop);
    w.pauseStart = Clamp(w.pauseStart);
    if (w.pauseStart > w.stop)
        w.pauseStart = w.stop;
    const I64 pauseSoFar = w.stop - w.pauseStart;
    if (w.paused - pauseSoFar < 0) {
        w.pausedBefore = 0;
        w.pauseStart = w.stop - w.paused;
        if (w.pauseStart < Low()) {
            w.pauseStart = Low();
            w.paused = w.stop - Low();
        }
    } else {
        w.pausedBefore = w.paused - pauseSoFar;
    }
}

bool IsValid(const Times& w)
{
    return !Outside(w.start) && !Outside(w.stop) && w.paused >= 0 && w.elapsed >= 0 &&
           w.elapsed == w.stop - w.start - w.paused;
}

// The steps every routine shares around its absorption rules.
class Recalculation {
public:
    Recalculation(Edited edited, bool running, CTime& start, CTime& stop, CTimeSpan& elapsed, CTimeSpan& paused,
                  bool pausedFlag, CTime& pauseStart, CTimeSpan& pausedBefore, CTimeRec::AdjustOption option,
                  BOOL truncate)
        : m_edited(edited),
          m_running(running),
          m_pausedRecord(running && pausedFlag),
          m_option(option),
          m_start(start),
          m_stop(stop),
          m_elapsed(elapsed),
          m_paused(paused),
          m_pauseStart(pauseStart),
          m_pausedBefore(pausedBefore)
    {
        // 1. whole minutes
        CTimeRec::TruncateToMinutes(start, stop, elapsed, paused, pauseStart, pausedBefore, running, pausedFlag,
                                    truncate);
        m_w = {start.GetTime(),          stop.GetTime(),       elapsed.GetTotalSeconds(),
               paused.GetTotalSeconds(), pauseStart.GetTime(), pausedBefore.GetTotalSeconds()};
        // 2. options that make no sense for the record
        if (edited == Edited::All && running && m_option == CTimeRec::ADJUST_STOP)
            m_option = CTimeRec::ADJUST_START; // a running record's stop is "now"
        if (edited == Edited::Stop) {
            if (m_option == CTimeRec::ADJUST_STOP)
                m_option = CTimeRec::ADJUST_ELAPSED;
            if (running)
                m_w.stop = CTime::GetCurrentTime().GetTime();
        }
        // 3. negative spans
        if (m_w.elapsed < 0)
            m_w.elapsed = 0;
        if (m_w.paused < 0) {
            m_w.paused = m_pausedRecord ? (m_w.stop > m_w.pauseStart ? m_w.pausedBefore + (m_w.stop - m_w.pauseStart)
                                                                     : m_w.pausedBefore)
                                        : 0;
            if (m_w.paused < 0) // a negative paused-before cannot make a negative total
                m_w.paused = 0;
        }
        // 4. limits
        m_w.start = Clamp(m_w.start);
        m_w.stop = Clamp(m_w.stop);
        if ((edited == Edited::Elapsed || edited == Edited::Paused) && m_w.start > m_w.stop)
            m_w.start = m_w.stop;
    }

    Times& w() { return m_w; }
    CTimeRec::AdjustOption option() const { return m_option; }
    bool running() const { return m_running; }

    // 6. and 7., then the values go back into the caller's fields.
    void Finish()
    {
        if (m_pausedRecord)
            NormalizePaused(m_w);
        if (m_edited == Edited::All && !IsValid(m_w)) {
            const I64 now = CTime::GetCurrentTime().GetTime();
            m_w = {now, now, 0, 0, now, 0};
        }
        m_start = CTime(m_w.start);
        m_stop = CTime(m_w.stop);
        m_elapsed = CTimeSpan(m_w.elapsed);
        m_paused = CTimeSpan(m_w.paused);
        m_pauseStart = CTime(m_w.pauseStart);
        m_pausedBefore = CTimeSpan(m_w.pausedBefore);
    }

private:
    Edited m_edited;
    bool m_running;
    bool m_pausedRecord;
    CTimeRec::AdjustOption m_option;
    CTime& m_start;
    CTime& m_stop;
    CTimeSpan& m_elapsed;
    CTimeSpan& m_paused;
    CTime& m_pauseStart;
    CTimeSpan& m_pausedBefore;
    Times m_w{};
};

} // namespace

// ---- Validity tests and shared operations ----

BOOL CTimeRec::ClampToTimeLimits(CTime& t, BOOL move)
{
    if (!Outside(t.GetTime()))
        return FALSE;
    if (move)
        t = CTime(Clamp(t.GetTime()));
    return TRUE;
}

BOOL CTimeRec::IsSumOutOfRange(CTime t, CTimeSpan a, CTimeSpan b)
{
    return Outside(t.GetTime() + a.GetTotalSeconds() + b.GetTotalSeconds());
}

BOOL CTimeRec::IsDifferenceOutOfRange(CTime t, CTimeSpan a, CTimeSpan b)
{
    return Outside(t.GetTime() - a.GetTotalSeconds() - b.GetTotalSeconds());
}

BOOL CTimeRec::IsElapsedNegative(CTime start, CTime stop, CTimeSpan paused)
{
    return stop.GetTime() - start.GetTime() - paused.GetTotalSeconds() < 0;
}

BOOL CTimeRec::IsTimeRecValid(CTime start, CTime stop, CTimeSpan paused, CTimeSpan elapsed)
{
    return IsValid({start.GetTime(), stop.GetTime(), elapsed.GetTotalSeconds(), paused.GetTotalSeconds(), 0, 0});
}

void CTimeRec::TruncateTimeToMinute(CTime& t)
{
    // Dropping the local seconds keeps the moment's UTC offset; rebuilding from the local fields
    // would move a time in the repeated hour of a daylight-saving change by an hour.
    std::tm tm{};
    if (t.GetLocalTm(tm))
        t = CTime(t.GetTime() - tm.tm_sec);
}

void CTimeRec::TruncateSpanToMinutes(CTimeSpan& span)
{
    span = CTimeSpan(std::int64_t(span.GetTotalSeconds() / 60) * 60);
}

void CTimeRec::TruncateToMinutes(CTime& start, CTime& stop, CTimeSpan& elapsed, CTimeSpan& paused, CTime& pauseStart,
                                 CTimeSpan& pausedBefore, bool running, bool pausedFlag, BOOL truncate)
{
    if (!truncate)
        return;
    TruncateTimeToMinute(start);
    if (!running) {
        TruncateTimeToMinute(stop);
        TruncateSpanToMinutes(elapsed);
        TruncateSpanToMinutes(paused);
    } else if (!pausedFlag) {
        TruncateSpanToMinutes(paused);
    } else {
        TruncateSpanToMinutes(elapsed);
        TruncateTimeToMinute(pauseStart);
        TruncateSpanToMinutes(pausedBefore);
    }
}

void CTimeRec::NormalizeAfterEdit(bool running, bool pausedFlag, CTime& stop, CTime& pauseStart, CTimeSpan& pausedTotal,
                                  CTimeSpan& pausedBefore)
{
    if (!running || !pausedFlag)
        return;
    Times w{0, stop.GetTime(), 0, pausedTotal.GetTotalSeconds(), pauseStart.GetTime(), pausedBefore.GetTotalSeconds()};
    NormalizePaused(w);
    stop = CTime(w.stop);
    pauseStart = CTime(w.pauseStart);
    pausedTotal = CTimeSpan(w.paused);
    pausedBefore = CTimeSpan(w.pausedBefore);
}

namespace {

// The absorption rules of each kind of edit, by option, on the prepared times.
void AllValuesRules(Times& w, CTimeRec::AdjustOption option, bool running)
{
    switch (option) {
    case CTimeRec::ADJUST_START:
    case CTimeRec::ADJUST_STOP: // a running record never gets here with option 1
        if (running)
            StartAbsorbsRunning(w.start, w.stop, w.elapsed, w.paused);
        else if (option == CTimeRec::ADJUST_START)
            StartAbsorbsStopped(w.start, w.stop, w.elapsed, w.paused);
        else
            StopAbsorbsStopped(w.start, w.stop, w.paused, w.elapsed);
        break;
    case CTimeRec::ADJUST_ELAPSED:
        running ? SpanAbsorbsRunning(w.start, w.stop, w.elapsed, w.paused)
                : SpanAbsorbsStopped(w.start, w.stop, w.elapsed, w.paused);
        break;
    case CTimeRec::ADJUST_PAUSED:
        running ? SpanAbsorbsRunning(w.start, w.stop, w.paused, w.elapsed)
                : SpanAbsorbsStopped(w.start, w.stop, w.paused, w.elapsed);
        break;
    default: break;
    }
}

void StartEditRules(Times& w, CTimeRec::AdjustOption option, bool running)
{
    switch (option) {
    case CTimeRec::ADJUST_START:
    case CTimeRec::ADJUST_ELAPSED:
        running ? SpanAbsorbsAfterStartEditRunning(w.start, w.stop, w.elapsed, w.paused)
                : SpanAbsorbsAfterStartEditStopped(w.start, w.stop, w.elapsed, w.paused);
        break;
    case CTimeRec::ADJUST_STOP:
        running ? SpanAbsorbsAfterStartEditRunning(w.start, w.stop, w.elapsed, w.paused)
                : StopAbsorbsAfterStartEdit(w.start, w.stop, w.paused, w.elapsed);
        break;
    case CTimeRec::ADJUST_PAUSED:
        running ? SpanAbsorbsAfterStartEditRunning(w.start, w.stop, w.paused, w.elapsed)
                : SpanAbsorbsAfterStartEditStopped(w.start, w.stop, w.paused, w.elapsed);
        break;
    default: break;
    }
}

void StopEditRules(Times& w, CTimeRec::AdjustOption option, bool running)
{
    // The stop is fixed here, whether the record runs or not.
    switch (option) {
    case CTimeRec::ADJUST_START: StartAbsorbsRunning(w.start, w.stop, w.elapsed, w.paused); break;
    case CTimeRec::ADJUST_ELAPSED: // option 1 has become 2
        SpanAbsorbsRunning(w.start, w.stop, w.elapsed, w.paused);
        break;
    case CTimeRec::ADJUST_PAUSED: SpanAbsorbsRunning(w.start, w.stop, w.paused, w.elapsed); break;
    default: break;
    }
}

void ElapsedEditRules(Times& w, CTimeRec::AdjustOption option, bool running)
{
    switch (option) {
    case CTimeRec::ADJUST_START:
        running ? StartAbsorbsRunning(w.start, w.stop, w.elapsed, w.paused)
                : StartAbsorbsStopped(w.start, w.stop, w.elapsed, w.paused);
        break;
    case CTimeRec::ADJUST_STOP:
    case CTimeRec::ADJUST_ELAPSED:
        running ? StartAbsorbsRunning(w.start, w.stop, w.elapsed, w.paused)
                : StopAbsorbsStopped(w.start, w.stop, w.elapsed, w.paused);
        break;
    case CTimeRec::ADJUST_PAUSED:
        running ? SpanAbsorbsRunning(w.start, w.stop, w.paused, w.elapsed)
                : SpanAbsorbsStopped(w.start, w.stop, w.paused, w.elapsed);
        break;
    default: break;
    }
}

void PausedEditRules(Times& w, CTimeRec::AdjustOption option, bool running)
{
    switch (option) {
    case CTimeRec::ADJUST_START:
        running ? StartAbsorbsRunning(w.start, w.stop, w.paused, w.elapsed)
                : StartAbsorbsStopped(w.start, w.stop, w.paused, w.elapsed);
        break;
    case CTimeRec::ADJUST_STOP:
        running ? SpanAbsorbsRunning(w.start, w.stop, w.elapsed, w.paused)
                : StopAbsorbsStopped(w.start, w.stop, w.paused, w.elapsed);
        break;
    case CTimeRec::ADJUST_ELAPSED:
    case CTimeRec::ADJUST_PAUSED:
        running ? SpanAbsorbsRunning(w.start, w.stop, w.elapsed, w.paused)
                : SpanAbsorbsStopped(w.start, w.stop, w.elapsed, w.paused);
        break;
    default: break;
    }
}

using Rules = void (*)(Times& w, CTimeRec::AdjustOption option, bool running);

// The shared steps around one kind of edit's rules; the values go back into the caller's fields.
void Recalculate(Edited edited, Rules rules, bool running, CTime& start, CTime& stop, CTimeSpan& elapsed,
                 CTimeSpan& paused, bool pausedFlag, CTime& pauseStart, CTimeSpan& pausedBefore,
                 CTimeRec::AdjustOption option, BOOL truncate)
{
    Recalculation r(edited, running, start, stop, elapsed, paused, pausedFlag, pauseStart, pausedBefore, option,
                    truncate);
    rules(r.w(), r.option(), running);
    r.Finish();
}

} // namespace

// ---- Recalculation routines ----

void CTimeRec::RecalcTimes(bool running, CTime& start, CTime& stop, CTimeSpan& elapsed, CTimeSpan& paused,
                           bool pausedFlag, CTime& pauseStart, CTimeSpan& pausedBefore, AdjustOption option,
                           BOOL truncate)
{
    Recalculate(Edited::All, &AllValuesRules, running, start, stop, elapsed, paused, pausedFlag, pauseStart,
                pausedBefore, option, truncate);
}

void CTimeRec::AdjustForStartEdit(bool running, CTime& start, CTime& stop, CTimeSpan& elapsed, CTimeSpan& paused,
                                  bool pausedFlag, CTime& pauseStart, CTimeSpan& pausedBefore, AdjustOption option,
                                  BOOL truncate)
{
    Recalculate(Edited::Start, &StartEditRules, running, start, stop, elapsed, paused, pausedFlag, pauseStart,
                pausedBefore, option, truncate);
}

void CTimeRec::AdjustForStopEdit(bool running, CTime& start, CTime& stop, CTimeSpan& elapsed, CTimeSpan& paused,
                                 bool pausedFlag, CTime& pauseStart, CTimeSpan& pausedBefore, AdjustOption option,
                                 BOOL truncate)
{
    Recalculate(Edited::Stop, &StopEditRules, running, start, stop, elapsed, paused, pausedFlag, pauseStart,
                pausedBefore, option, truncate);
}

void CTimeRec::AdjustForElapsedEdit(bool running, CTime& start, CTime& stop, CTimeSpan& elapsed, CTimeSpan& paused,
                                    bool pausedFlag, CTime& pauseStart, CTimeSpan& pausedBefore, AdjustOption option,
                                    BOOL truncate)
{
    Recalculate(Edited::Elapsed, &ElapsedEditRules, running, start, stop, elapsed, paused, pausedFlag, pauseStart,
                pausedBefore, option, truncate);
}

void CTimeRec::AdjustForPausedEdit(bool running, CTime& start, CTime& stop, CTimeSpan& elapsed, CTimeSpan& paused,
                                   bool pausedFlag, CTime& pauseStart, CTimeSpan& pausedBefore, AdjustOption option,
                                   BOOL truncate)
{
    Recalculate(Edited::Paused, &PausedEditRules, running, start, stop, elapsed, paused, pausedFlag, pauseStart,
                pausedBefore, option, truncate);
}
