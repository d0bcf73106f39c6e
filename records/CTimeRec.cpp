#include "records/CTimeRec.h"

#include "platform/base/Guid.h"

IMPLEMENT_SERIAL(CTimeRec, CObject, 1)

// A record under construction is seen by no other thread, so its constructors set the fields
// without taking its lock.

CTimeRec::CTimeRec() { InitNew(CTime::GetCurrentTime(), false); }

CTimeRec::CTimeRec(CTime start) { InitNew(start, true); }

// The times all start out equal and the spans at zero, so a new record is consistent whether it
// runs or not. The rate of -1 makes the charge use the rate of the job list.
void CTimeRec::InitNew(CTime start, bool running)
{
    m_start = m_stop = m_pauseStart = start;
    m_elapsed = m_paused = m_pausedBefore = CTimeSpan(0);
    m_stopped = running ? 0 : 1;
    m_pausedFlag = 0;
    m_jobIndex.fill(0);
    m_mark = 0;
    m_hourlyRate = -1.0f;
    m_expense = 0.0f;
    m_id = CreateGuidString();
}

CTimeRec::CTimeRec(CTime start, CTimeSpan elapsed, CTimeSpan paused, const JobIndexes& jobIndex, short mark,
                   LONGLONG hourlyRate10000, LONGLONG expense10000, const CString& notes, const CString& id,
                   const IJobIndexCheck& document)
{
    m_start = start;
    m_elapsed = elapsed;
    m_paused = paused;
    m_stop = start + elapsed + paused; // saturates; an overflowing sum is repaired below
    m_stopped = 1;                     // a loaded record never runs
    m_pausedFlag = 0;
    m_pausedBefore = CTimeSpan(0);
    m_pauseStart = start;
    m_notes = notes;
    m_notes.Truncate(kMaxNotesLength);
    // Amounts are stored times 10000; -10000 must come back as exactly -1 (the list-rate marker).
    // Dividing in double gives the float nearest the stored amount, so a saved float comes back
    // unchanged (a single-precision 0.0001 factor would turn 1.20 into 1.1999999 on every load).
    m_hourlyRate = static_cast<float>(static_cast<double>(hourlyRate10000) / 10000.0);
    m_expense = static_cast<float>(static_cast<double>(expense10000) / 10000.0);
    m_mark = mark;
    if (!IsTimeRecValid(m_start, m_stop, m_paused, m_elapsed))
        RepairLoadedTimes();
    for (int k = 0; k < JOB_LIST_COUNT; ++k)
        m_jobIndex[k] = document.IsValidJobIndex(k, jobIndex[k]) ? jobIndex[k] : 0;
    m_id = id;
}

// Brings the times back into agreement, in an order that matters: negative spans go first, then
// both times are clamped, then start is held at or before stop. Only then can the spans be fitted
// between them.
void CTimeRec::RepairLoadedTimes()
{
    if (IsSpanNegative(m_elapsed))
        m_elapsed = CTimeSpan(0);
    if (IsSpanNegative(m_paused))
        m_paused = CTimeSpan(0);
    ClampToTimeLimits(m_start, TRUE);
    ClampToTimeLimits(m_stop, TRUE);
    if (m_start > m_stop)
        m_start = m_stop;
    // Both times are inside the limits now, so these differences fit in 32 bits.
    if (m_stop.GetTime() - m_start.GetTime() - m_paused.GetTotalSeconds() < 0)
        m_paused = m_stop - m_start;
    // With start 1000, stop 1600 and 900 seconds paused, the pause is cut to 600 and elapsed
    // becomes 0. With 200 paused, elapsed becomes 400.
    m_elapsed = m_stop - m_start - m_paused;
}

CTimeRec::CTimeRec(const CTimeRec& src) : CObject() { CopyFieldsFrom(src); }

CTimeRec& CTimeRec::operator=(const CTimeRec& src)
{
    if (this == &src)
        return *this;
    CSingleLock lock(&m_mutex);
    if (lock.Lock(kLockTimeoutMs)) {
        CopyFieldsFrom(src);
        NoteChange(false);
    }
    return *this;
}

// A record that goes away may still be counted in some document's totals.
CTimeRec::~CTimeRec() { NoteChange(false); }

std::atomic<std::uint64_t> CTimeRec::s_changeCount{0};

// Takes no lock, so the caller must hold it or be a constructor. The mutex is not copied: it
// belongs to the object, not to its data.
void CTimeRec::CopyFieldsFrom(const CTimeRec& src)
{
    m_start = src.m_start;
    m_stop = src.m_stop;
    m_elapsed = src.m_elapsed;
    m_paused = src.m_paused;
    m_pausedBefore = src.m_pausedBefore;
    m_pauseStart = src.m_pauseStart;
    m_notes = src.m_notes;
    m_stopped = src.m_stopped;
    m_pausedFlag = src.m_pausedFlag;
    m_jobIndex = src.m_jobIndex;
    m_hourlyRate = src.m_hourlyRate;
    m_mark = src.m_mark;
    m_expense = src.m_expense;
    m_id = src.m_id;
}

CString CTimeRec::CreateGuidString()
{
    try {
        GUID guid;
        const HRESULT hr = CoCreateGuid(&guid);
        // An id that is unique only on this computer is accepted. Other failures give an empty id
        // instead of an exception, so a record can still be created.
        if (!SUCCEEDED(hr) && hr != RPC_S_UUID_LOCAL_ONLY)
            return CString();
        return GuidToString(guid);
    } catch (...) {
        return CString();
    }
}

// ---- Setters ----

namespace {
// Runs a change under the record's lock; 1 when the lock was not obtained.
template <typename F>
int Locked(CTimeRec& record, F change)
{
    CSingleLock lock(&record.m_mutex);
    if (!lock.Lock(CTimeRec::kLockTimeoutMs))
        return CTimeRec::kNotLocked;
    const bool wasRunning = record.IsActive() != FALSE;
    change();
    record.NoteChange(wasRunning);
    return CTimeRec::kDone;
}
} // namespace

int CTimeRec::SetNotes(const CString& notes)
{
    return Locked(*this, [&] {
        m_notes = notes;
        m_notes.Truncate(kMaxNotesLength);
    });
}

int CTimeRec::SetHourlyRate(float rate)
{
    return Locked(*this, [&] { m_hourlyRate = StoredRate(rate); });
}

int CTimeRec::SetExpense(float expense)
{
    return Locked(*this, [&] { m_expense = expense; });
}

int CTimeRec::SetJobIndex(int list, int index)
{
    return Locked(*this, [&] {
        if (list >= 0 && list < JOB_LIST_COUNT)
            m_jobIndex[list] = index;
    });
}

int CTimeRec::SetMark(int mark)
{
    return Locked(*this, [&] { m_mark = mark; });
}

int CTimeRec::SetID(const CString& id)
{
    return Locked(*this, [&] { m_id = id; });
}

// The time setters hand copies of the six times to the adjust routine and store what it leaves,
// the edited value included.
int CTimeRec::SetStart(CTime start, AdjustOption option, BOOL truncate)
{
    return Locked(*this, [&] {
        AdjustForStartEdit(IsActive(), start, m_stop, m_elapsed, m_paused, IsPaused(), m_pauseStart, m_pausedBefore,
                           option, truncate);
        m_start = start;
    });
}

int CTimeRec::SetStop(CTime stop, AdjustOption option, BOOL truncate)
{
    return Locked(*this, [&] {
        AdjustForStopEdit(IsActive(), m_start, stop, m_elapsed, m_paused, IsPaused(), m_pauseStart, m_pausedBefore,
                          option, truncate);
        m_stop = stop;
    });
}

int CTimeRec::SetElapsed(CTimeSpan elapsed, AdjustOption option, BOOL truncate)
{
    return Locked(*this, [&] {
        AdjustForElapsedEdit(IsActive(), m_start, m_stop, elapsed, m_paused, IsPaused(), m_pauseStart, m_pausedBefore,
                             option, truncate);
        m_elapsed = elapsed;
    });
}

int CTimeRec::SetPaused(CTimeSpan paused, AdjustOption option, BOOL truncate)
{
    return Locked(*this, [&] {
        AdjustForPausedEdit(IsActive(), m_start, m_stop, m_elapsed, paused, IsPaused(), m_pauseStart, m_pausedBefore,
                            option, truncate);
        m_paused = paused;
    });
}

int CTimeRec::SetAll(CTime start, CTime stop, CTimeSpan elapsed, CTimeSpan paused, const CString& notes,
                     const JobIndexes& jobIndex, int mark, float hourlyRate, CTime pauseStart, CTimeSpan pausedBefore,
                     AdjustOption option, float expense, BOOL truncate)
{
    return Locked(*this, [&] {
        RecalcTimes(IsActive(), start, stop, elapsed, paused, IsPaused(), pauseStart, pausedBefore, option, truncate);
        m_start = start;
        m_stop = stop;
        m_elapsed = elapsed;
        m_paused = paused;
        m_pauseStart = pauseStart;
        m_pausedBefore = pausedBefore;
        m_mark = mark;
        m_expense = expense;
        m_hourlyRate = StoredRate(hourlyRate);
        m_jobIndex = jobIndex;
        m_notes = notes;
        m_notes.Truncate(kMaxNotesLength);
    });
}

// ---- Timing ----
// Differences are taken in 64 bits: a clock far off, or times from a file, must not overflow.

int CTimeRec::Restart()
{
    return Locked(*this, [&] {
        const CTime now = CTime::GetCurrentTime();
        if (now >= m_stop)
            m_paused += now - m_stop; // the time since the earlier stop counts as paused
        else
            m_start = now - m_paused - m_elapsed; // clock set back: end the record now
        m_stop = now;
        m_stopped = 0;
        m_pausedFlag = 0;
    });
}

int CTimeRec::Update()
{
    return Locked(*this, [&] {
        if (!IsActive())
            return;
        const CTime now = CTime::GetCurrentTime();
        if (now <= m_stop)
            return;
        const std::int64_t sinceStart = now.GetTime() - m_start.GetTime();
        if (!IsPaused()) {
            if (sinceStart - m_paused.GetTotalSeconds() >= 0) {
                m_stop = now;
                m_elapsed = CTimeSpan(sinceStart - m_paused.GetTotalSeconds());
            }
            return;
        }
        if (now <= m_pauseStart)
            return;
        const std::int64_t total =
            std::int64_t(m_pausedBefore.GetTotalSeconds()) + (now.GetTime() - m_pauseStart.GetTime());
        if (total >= 0 && sinceStart - total >= 0) {
            m_paused = CTimeSpan(total);
            m_stop = now;
            m_elapsed = CTimeSpan(sinceStart - total);
        }
    });
}

int CTimeRec::Pause()
{
    return Locked(*this, [&] {
        if (!IsActive() || IsPaused())
            return;
        const CTime now = CTime::GetCurrentTime();
        if (m_stop < now) {
            m_pauseStart = now;
            m_stop = now;
        } else {
            m_pauseStart = m_stop;
        }
        m_pausedFlag = 1;
        m_pausedBefore = m_paused;
    });
}

int CTimeRec::Resume()
{
    return Locked(*this, [&] {
        if (!IsActive() || !IsPaused())
            return;
        const CTime now = CTime::GetCurrentTime();
        if (m_pauseStart < now)
            m_paused = m_pausedBefore + (now - m_pauseStart);
        m_pausedFlag = 0;
    });
}

int CTimeRec::Stop()
{
    CSingleLock lock(&m_mutex);
    if (!lock.Lock(kLockTimeoutMs))
        return kNotLocked;
    if (!IsActive())
        return kDone;
    int result = kDone;
    const CTime now = CTime::GetCurrentTime();
    if (m_stop > now) {
        // The clock was set back: end the record now if it still fits after start + paused.
        const std::int64_t worked = now.GetTime() - m_start.GetTime() - m_paused.GetTotalSeconds();
        if (worked >= 0) {
            m_stop = now;
            m_elapsed = CTimeSpan(worked);
        } else {
            result = kClockBeforeStart;
        }
    } else {
        if (IsPaused() && now > m_pauseStart)
            m_paused = m_pausedBefore + (now - m_pauseStart);
        const std::int64_t worked = now.GetTime() - m_start.GetTime() - m_paused.GetTotalSeconds();
        if (worked >= 0)
            m_elapsed = CTimeSpan(worked);
        m_stop = now;
    }
    m_stopped = 1;
    m_pausedFlag = 0;
    NoteChange(false);
    return result;
}
