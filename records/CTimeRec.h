// CTimeRec: one time record. Start, stop, elapsed and paused (stop = start + elapsed + paused),
// the state of a timer running on it, notes, rate, expense, mark, ID and one slot index into each
// of the document's ten job lists.
//
// Every method that changes a record takes the record's own mutex (at most 60 s) and answers
// 0 when done, 1 when the lock was not obtained (nothing changed), and, from Stop only, 2 when the
// clock lies before start + paused. Readers read the fields directly, without the lock.
//
// Every change also advances a change count shared by all records, which documents compare to
// keep their totals without walking every record on each tick. Only the timer's own steps on a
// running record (the one a document adds afresh to its totals) leave the count alone. Code that
// writes the fields directly must call NoteChange.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/base/CMutex.h"
#include "platform/base/CObject.h"
#include "platform/base/COleDateTimeSpan.h"
#include "platform/base/CString.h"
#include "platform/base/CTime.h"
#include "records/JobListNumbers.h"

class CTimeRec : public CObject {
    DECLARE_SERIAL(CTimeRec)

public:
    static constexpr DWORD kLockTimeoutMs = 60000;
    static constexpr int kMaxNotesLength = 999;

    // Results of the changing methods.
    static constexpr int kDone = 0;
    static constexpr int kNotLocked = 1;
    static constexpr int kClockBeforeStart = 2;

    // Adjust options: the value that absorbs an edit of another. Based on int, so that a value
    // read from the profile or a dialog that names none of them is still one (it changes nothing).
    enum AdjustOption : int { ADJUST_START = 0, ADJUST_STOP = 1, ADJUST_ELAPSED = 2, ADJUST_PAUSED = 3 };

    // A stopped record from now to now, with a new ID.
    CTimeRec();
    // A running record beginning at start, with a new ID.
    explicit CTimeRec(CTime start);
    // A stopped record from a document file's record block; repairs inconsistent times and sets
    // job indexes that name no entry of the loading document's lists to 0. Rate and expense are
    // amounts times 10000.
    CTimeRec(CTime start, CTimeSpan elapsed, CTimeSpan paused, const JobIndexes& jobIndex, short mark,
             LONGLONG hourlyRate10000, LONGLONG expense10000, const CString& notes, const CString& id,
             const IJobIndexCheck& document);
    // Copies every field, the ID included.
    CTimeRec(const CTimeRec& src);
    CTimeRec& operator=(const CTimeRec& src);
    ~CTimeRec() override;

    // Getters (copies); the other fields are read directly.
    CTime GetStart() const { return m_start; }
    CTime GetStop() const { return m_stop; }
    CTimeSpan GetElapsed() const { return m_elapsed; }
    CTimeSpan GetPaused() const { return m_paused; }
    CString GetNotes() const { return m_notes; }
    CString GetID() const { return m_id; }
    BOOL IsActive() const { return m_stopped == 0; }
    BOOL IsPaused() const { return m_pausedFlag == 1; }

    // Locked setters.
    int SetNotes(const CString& notes);
    int SetHourlyRate(float rate);
    int SetExpense(float expense);
    int SetProjectIndex(int index) { return SetJobIndex(JOB_PROJECT, index); }
    int SetCategoryIndex(int index) { return SetJobIndex(JOB_CATEGORY, index); }
    int SetClientIndex(int index) { return SetJobIndex(JOB_CLIENT, index); }
    int SetExportedIndex(int index) { return SetJobIndex(JOB_EXPORTED, index); }
    int SetBillableIndex(int index) { return SetJobIndex(JOB_BILLABLE, index); }
    int SetClassIndex(int index) { return SetJobIndex(JOB_CLASS, index); }
    int SetItemIndex(int index) { return SetJobIndex(JOB_ITEM, index); }
    int SetCustomerIndex(int index) { return SetJobIndex(JOB_CUSTOMER, index); }
    int SetEmployeeIndex(int index) { return SetJobIndex(JOB_EMPLOYEE, index); }
    int SetWageIndex(int index) { return SetJobIndex(JOB_WAGE, index); }
    // The setter of job list `list` (0..9); a list number outside that range changes nothing.
    int SetJobIndex(int list, int index);
    int SetMark(int mark);
    int SetID(const CString& id);

    // Edits of one time; the option names the value that absorbs the change.
    int SetStart(CTime start, AdjustOption option, BOOL truncate);
    int SetStop(CTime stop, AdjustOption option, BOOL truncate);
    int SetElapsed(CTimeSpan elapsed, AdjustOption option, BOOL truncate);
    int SetPaused(CTimeSpan paused, AdjustOption option, BOOL truncate);

    // Applies an Edit Time result through RecalcTimes.
    int SetAll(CTime start, CTime stop, CTimeSpan elapsed, CTimeSpan paused, const CString& notes,
               const JobIndexes& jobIndex, int mark, float hourlyRate, CTime pauseStart, CTimeSpan pausedBefore,
               AdjustOption option, float expense, BOOL truncate);

    // Timing, against the current time of the clock (read once per call).
    int Restart();
    int Update();
    int Pause();
    int Resume();
    int Stop();

    // Reads the record from a file of an older format, in the layout of the format number that the
    // loading document (the archive's) holds; never writes. A loaded record is stopped; its times
    // are repaired as a document file's are, its job indexes taken as stored.
    void Serialize(CArchive& ar) override;

    // Counts a change of this record's fields. A change that leaves a running record running
    // (wasRunning and still active) is not counted: documents read their running record afresh.
    void NoteChange(bool wasRunning)
    {
        if (!wasRunning || !IsActive())
            s_changeCount.fetch_add(1, std::memory_order_relaxed);
    }
    // The count of changes to any stopped (or starting, or stopping) record so far.
    static std::uint64_t ChangeCount() { return s_changeCount.load(std::memory_order_relaxed); }

    // The text of a new GUID (36 characters), or an empty text when none can be made.
    static CString CreateGuidString();

    // ---- Validity tests and the shared time operations ----
    // True when t lies outside the date limits; with move set it is moved to the nearer limit.
    static BOOL ClampToTimeLimits(CTime& t, BOOL move);
    static BOOL IsSpanNegative(CTimeSpan span) { return span.GetTotalSeconds() < 0; }
    static BOOL IsSpanInvalid(const COleDateTimeSpan& span) { return span.GetStatus() == COleDateTimeSpan::invalid; }
    // t + a + b (computed in 64 bits) outside the limits.
    static BOOL IsSumOutOfRange(CTime t, CTimeSpan a, CTimeSpan b);
    // t - a - b outside the limits.
    static BOOL IsDifferenceOutOfRange(CTime t, CTimeSpan a, CTimeSpan b);
    static BOOL IsElapsedNegative(CTime start, CTime stop, CTimeSpan paused);
    static BOOL IsTimeRecValid(CTime start, CTime stop, CTimeSpan paused, CTimeSpan elapsed);
    static void TruncateTimeToMinute(CTime& t);
    static void TruncateSpanToMinutes(CTimeSpan& span);
    static void TruncateToMinutes(CTime& start, CTime& stop, CTimeSpan& elapsed, CTimeSpan& paused, CTime& pauseStart,
                                  CTimeSpan& pausedBefore, bool running, bool pausedFlag, BOOL truncate);
    // Brings the pause start and paused-before of a paused record in line with its paused total.
    static void NormalizeAfterEdit(bool running, bool paused, CTime& stop, CTime& pauseStart, CTimeSpan& pausedTotal,
                                   CTimeSpan& pausedBefore);

    // ---- Recalculation: all values given, or one value edited (its reference holds the new value) ----
    static void RecalcTimes(bool running, CTime& start, CTime& stop, CTimeSpan& elapsed, CTimeSpan& paused,
                            bool pausedFlag, CTime& pauseStart, CTimeSpan& pausedBefore, AdjustOption option,
                            BOOL truncate);
    static void AdjustForStartEdit(bool running, CTime& start, CTime& stop, CTimeSpan& elapsed, CTimeSpan& paused,
                                   bool pausedFlag, CTime& pauseStart, CTimeSpan& pausedBefore, AdjustOption option,
                                   BOOL truncate);
    static void AdjustForStopEdit(bool running, CTime& start, CTime& stop, CTimeSpan& elapsed, CTimeSpan& paused,
                                  bool pausedFlag, CTime& pauseStart, CTimeSpan& pausedBefore, AdjustOption option,
                                  BOOL truncate);
    static void AdjustForElapsedEdit(bool running, CTime& start, CTime& stop, CTimeSpan& elapsed, CTimeSpan& paused,
                                     bool pausedFlag, CTime& pauseStart, CTimeSpan& pausedBefore, AdjustOption option,
                                     BOOL truncate);
    static void AdjustForPausedEdit(bool running, CTime& start, CTime& stop, CTimeSpan& elapsed, CTimeSpan& paused,
                                    bool pausedFlag, CTime& pauseStart, CTimeSpan& pausedBefore, AdjustOption option,
                                    BOOL truncate);

    // Fields, read directly by the document and the view.
    CTime m_start;
    CTime m_stop;
    CTimeSpan m_elapsed;
    CTimeSpan m_paused;
    CTimeSpan m_pausedBefore;
    CTime m_pauseStart;
    CString m_notes;
    int m_stopped = 1;
    int m_pausedFlag = 0;
    JobIndexes m_jobIndex{};
    float m_hourlyRate = -1.0f;
    int m_mark = 0;
    float m_expense = 0.0f;
    CString m_id;
    CMutex m_mutex;

private:
    static std::atomic<std::uint64_t> s_changeCount;
    void CopyFieldsFrom(const CTimeRec& src);
    void InitNew(CTime start, bool running);
    // The repair of a loaded record whose times are not consistent.
    void RepairLoadedTimes();
    static float StoredRate(float rate) { return rate < 0.0f ? -1.0f : rate; }
};
