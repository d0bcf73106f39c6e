// A time record as the older document formats hold it.
#include <cstdint>

#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "records/CLedgerlyDoc.h"
#include "records/CTimeRec.h"
#include "records/LegacyFormats.h"

void CTimeRec::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        return; // these formats are only read
    CSingleLock lock(&m_mutex);
    // A timeout leaves as a file exception before this method has set a member or read a byte.
    if (!lock.Lock(kLockTimeoutMs))
        AfxThrowFileException(CFileException::genericException);
    NoteChange(false);
    m_stopped = 1;
    m_pausedFlag = 0;
    const auto* document = dynamic_cast<const CLedgerlyDoc*>(ar.m_pDocument);
    // Without a CLedgerlyDoc the format is -1, so the range check below returns with nothing read
    // from the archive, the record already marked stopped and not paused.
    const int format = document ? document->m_formatNumber : -1;
    if (format < 0 || format >= qm::file::kLegacyFormatCount)
        return;

    std::int32_t start = 0;
    std::int32_t stop = 0;
    std::int32_t paused = 0;
    ar >> start >> stop >> paused >> m_notes;
    if (format <= qm::file::kLastLiteFormat) {
        // document cannot be null here: a null one gave -1 and returned above.
        m_hourlyRate = document->m_legacyRate;
    } else {
        // The 16-bit locals fix how many bytes each read takes, whatever the types of the members.
        std::uint16_t project = 0;
        std::uint16_t category = 0;
        std::uint16_t client = 0;
        std::uint16_t mark = 0;
        ar >> project >> category >> client >> mark >> m_hourlyRate;
        m_jobIndex[JOB_PROJECT] = project;
        m_jobIndex[JOB_CATEGORY] = category;
        m_jobIndex[JOB_CLIENT] = client;
        m_mark = mark;
        if (format >= qm::file::kFirstRecordExpenseFormat)
            ar >> m_expense;
    }
    // With start 1000, stop 4600 and paused 600, the elapsed time becomes 4600 - 1000 - 600 = 3000
    // seconds.
    m_start = CTime(start);
    m_stop = CTime(stop);
    m_paused = CTimeSpan(paused);
    m_pausedBefore = CTimeSpan(0);
    m_pauseStart = m_start;
    // In 64 bits; a difference beyond 32 bits saturates and is repaired below.
    m_elapsed = CTimeSpan(std::int64_t(stop) - start - paused);
    if (!IsTimeRecValid(m_start, m_stop, m_paused, m_elapsed))
        RepairLoadedTimes();
}
