// The document's records: creation, the timer operations on the active record, deletion, edits.
#include <new>

#include "records/CLedgerlyDoc.h"
#include "records/CQBSettings.h"

// Looks records up by list position and carries the timer through start, pause, resume, update,
// stop and restart. The active record is held as a position, m_activePos, which is looked up again
// on each call, so a stale one reads as no active record and resets the timer flags or lets a new
// start proceed. Operations change the record first and touch the document's flags only once the
// record has accepted the change. New records are filled in by SetNewRecordDefaults, which may
// draw on the template that DeleteRecord leaves behind.
CTimeRec* CLedgerlyDoc::RecordAt(POSITION pos) const { return static_cast<CTimeRec*>(m_records.GetAt(pos)); }

CTimeRec* CLedgerlyDoc::GetRecordAt(POSITION pos) const
{
    if (!pos || !m_records.IsValidPosition(pos))
        return nullptr; // a stale handle (say, from a grid row) is never followed
    return RecordAt(pos);
}

CTimeRec* CLedgerlyDoc::GetRecordAtRow(int row) const
{
    ILedgerlyView* view = GetLedgerlyView();
    return view ? GetRecordAt(view->GetRowRecordPos(row)) : nullptr;
}

void CLedgerlyDoc::GetRecordCopy(CTimeRec& out, POSITION pos) const
{
    if (const CTimeRec* record = GetRecordAt(pos))
        out = *record;
}

// Asks the record for its own state and does not compare with m_activePos, so it can answer TRUE
// for a record the document's timer is not on.
BOOL CLedgerlyDoc::IsActiveRecord(POSITION pos) const
{
    const CTimeRec* record = GetRecordAt(pos);
    return record && record->IsActive();
}

// Puts the timer in its idle state. It returns null so that callers finding no active record can
// reset and report that in one statement.
CTimeRec* CLedgerlyDoc::NoActiveRecord()
{
    m_timerPaused = FALSE;
    m_timerStopped = TRUE;
    m_activePos = nullptr;
    return nullptr;
}

void CLedgerlyDoc::SetNewRecordDefaults(CTimeRec& record)
{
    int mark = 0;
    JobIndexes index{};
    // Source 1 takes the document's configured defaults. Any other value copies the last active
    // record or, when that position no longer resolves, m_template.
    if (m_defaultsSource == 1) {
        mark = m_defaultMark;
        for (int k = 0; k < JOB_LIST_COUNT; ++k)
            index[static_cast<size_t>(k)] = m_defaultIndex[static_cast<size_t>(k)];
    } else if (const CTimeRec* last = GetRecordAt(m_lastActivePos)) {
        mark = last->m_mark;
        index = last->m_jobIndex;
    } else {
        mark = m_template.m_mark;
        index = m_template.m_jobIndex;
    }
    // Runs after the source is chosen, so the accounting default replaces whichever export index
    // was picked above. A negative answer keeps that index.
    if (IsQBIntegrationEnabled()) {
        const int notExported = SetNotExportedDefault();
        if (notExported >= 0)
            index[JOB_EXPORTED] = notExported;
    }
    record.SetMark(mark);
    for (int k = 0; k < JOB_LIST_COUNT; ++k) {
        const int i = index[static_cast<size_t>(k)];
        // An index copied from an older record or a setting may no longer be valid. If 7 is not
        // valid for list 3, the record gets 0 there.
        record.SetJobIndex(k, IsValidJobIndex(k, i) ? i : 0);
    }
}

CTimeRec* CLedgerlyDoc::StartNewRecord(POSITION& pos)
{
    pos = nullptr;
    // Only one record may be timed at a time. With one already active nothing is created, pos
    // stays null, and the timer is merely marked as not stopped.
    if (GetRecordAt(m_activePos)) {
        m_timerStopped = FALSE;
        return nullptr;
    }
    CTimeRec* record = nullptr;
    try {
        record = new CTimeRec(CTime::GetCurrentTime());
        SetNewRecordDefaults(*record);
        pos = m_records.AddTail(record);
    } catch (const std::bad_alloc&) {
        // AddTail is the last step that can throw, so here the list does not own the record yet.
        // When the allocation itself failed, record is still null and the delete does nothing.
        delete record;
        pos = nullptr;
        return nullptr;
    }
    m_activePos = pos;
    m_lastElapsedMinute = 0;
    m_lastPausedMinute = 0;
    m_timerStopped = FALSE;
    m_timerPaused = FALSE;
    SetModifiedFlag(TRUE);
    return record;
}

CTimeRec* CLedgerlyDoc::RestartRecord(POSITION pos)
{
    if (GetRecordAt(m_activePos)) {
        m_timerStopped = FALSE;
        return nullptr;
    }
    CTimeRec* record = GetRecordAt(pos);
    // A refused restart returns before the timer state is touched, so m_activePos never names a
    // record that did not restart.
    if (!record || record->Restart() != CTimeRec::kDone)
        return nullptr;
    m_activePos = pos;
    m_lastElapsedMinute = 0;
    m_lastPausedMinute = 0;
    m_timerStopped = FALSE;
    m_timerPaused = FALSE;
    SetModifiedFlag(TRUE);
    return record;
}

// Adds a record without starting the timer: unlike StartNewRecord, it leaves m_activePos and the
// timer flags alone, and it works while another record is active.
CTimeRec* CLedgerlyDoc::AddNewRecord(POSITION& pos)
{
    pos = nullptr;
    CTimeRec* record = nullptr;
    try {
        record = new CTimeRec;
        SetNewRecordDefaults(*record);
        pos = m_records.AddTail(record);
    } catch (const std::bad_alloc&) {
        delete record;
        pos = nullptr;
        return nullptr;
    }
    SetModifiedFlag(TRUE);
    return record;
}

CTimeRec* CLedgerlyDoc::InsertRecordCopy(const CTimeRec& source, POSITION& pos, BOOL before, POSITION where)
{
    pos = nullptr;
    CTimeRec* record = nullptr;
    try {
        record = new CTimeRec(source);
        // A null or stale where falls back to appending, so the copy is still added.
        if (before && where && m_records.IsValidPosition(where))
            pos = m_records.InsertBefore(where, record);
        else
            pos = m_records.AddTail(record);
    } catch (const std::bad_alloc&) {
        delete record;
        pos = nullptr;
        return nullptr;
    }
    SetModifiedFlag(TRUE);
    return record;
}

CTimeRec* CLedgerlyDoc::StopActiveRecord()
{
    CTimeRec* record = GetRecordAt(m_activePos);
    if (!record)
        return NoActiveRecord();
    // A paused record is resumed first, so that its running pause is counted.
    if (record->IsPaused() && record->Resume() != CTimeRec::kDone)
        return nullptr;
    // Cleared before Stop, because the record is no longer paused at this point even if its lock
    // is then refused and it stays active.
    m_timerPaused = FALSE;
    if (record->Stop() == CTimeRec::kNotLocked)
        return nullptr;
    SetModifiedFlag(TRUE);
    NoActiveRecord();
    return record;
}

CTimeRec* CLedgerlyDoc::UpdateActiveRecord()
{
    CTimeRec* record = GetRecordAt(m_activePos);
    if (!record)
        return NoActiveRecord();
    if (record->Update() != CTimeRec::kDone)
        return nullptr;
    SetModifiedFlag(TRUE);
    return record;
}

CTimeRec* CLedgerlyDoc::PauseActiveRecord()
{
    CTimeRec* record = GetRecordAt(m_activePos);
    if (!record)
        return NoActiveRecord();
    if (record->Pause() != CTimeRec::kDone)
        return nullptr;
    // Set only after the record has paused, so a refused Pause leaves flag and record in
    // agreement.
    m_timerPaused = TRUE;
    SetModifiedFlag(TRUE);
    return record;
}

CTimeRec* CLedgerlyDoc::ResumeActiveRecord()
{
    CTimeRec* record = GetRecordAt(m_activePos);
    if (!record)
        return NoActiveRecord();
    if (record->Resume() != CTimeRec::kDone)
        return nullptr;
    m_timerPaused = FALSE;
    SetModifiedFlag(TRUE);
    return record;
}

void CLedgerlyDoc::DeleteRecord(POSITION pos)
{
    CTimeRec* record = GetRecordAt(pos);
    if (!record)
        return;
    if (pos == m_activePos) {
        StopActiveRecord();
        // Even when the record's lock could not be had, the document lets go of it: the timer
        // must never point at a deleted record.
        NoActiveRecord();
    } else if (record->IsActive()) {
        // A record can be active without being the one at m_activePos. It is stopped on its own,
        // and the document's timer state is left as it is.
        record->Stop();
    }
    m_records.RemoveAt(pos);
    // The copy must precede the delete. With m_lastActivePos cleared below, the next new record
    // that does not use the configured defaults takes its mark and job indexes from this copy.
    m_template = *record;
    delete record;
    m_lastActivePos = nullptr;
}

CTimeRec* CLedgerlyDoc::ApplyRecordEdit(POSITION pos, CTime start, CTime stop, CTimeSpan elapsed, CTimeSpan paused,
                                        const CString& notes, const JobIndexes& jobIndex, int mark, float rate,
                                        CTime pauseStart, CTimeSpan pausedBefore, CTimeRec::AdjustOption adjustOption,
                                        float expense)
{
    CTimeRec* record = GetRecordAt(pos);
    if (!record)
        return nullptr;
    // A rounding document keeps edited times in whole minutes.
    const BOOL truncate = m_roundingMode != kRoundNone ? TRUE : FALSE;
    if (record->SetAll(start, stop, elapsed, paused, notes, jobIndex, mark, rate, pauseStart, pausedBefore,
                       adjustOption, expense, truncate) != CTimeRec::kDone)
        return nullptr;
    SetModifiedFlag(TRUE);
    return record;
}
