// The cells of a record's Time Table row, in the row writer's order: the key, then each document
// column's value as the grid takes it. One recipe for the row written message by message and for
// rows made in bulk on worker threads, so both show the same.
//
// A Texts source answers what depends on the document:
//   float Rate(const CTimeRec&)                  the rate the record is charged at
//   CString Elapsed(CTimeSpan, bool paused)      an elapsed or paused time text
//   CString Money(float)                         a rate or expense text
//   CString Charge(CTimeSpan elapsed, float rate)
//   const char* JobText(int list, int index)     the list's display text ("" for none)
//   bool Clock(const CTime&, qm::LocalClock&)    the moment's local clock (false: none)
// write(slot, value) takes the value of slot 0 (key) or 1 + a document column, and answers false
// to stop.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/TimeTableColumns.h"
#include "platform/base/CTime.h"
#include "records/LocalClockCache.h"
#include "platform/datatable/DosDateTime.h"
#include "records/CTimeRec.h"

namespace qm::app {

// The job texts a cell can show are cut to this many bytes.
inline constexpr int kJobTextLimit = 254;

// The MS-DOS date and time cells of a moment in local time (0 when it has none).
struct DosStamp {
    std::uint16_t date = 0;
    std::uint16_t time = 0;
};

template <typename Texts>
DosStamp DosStampOf(const CTime& moment, Texts& texts)
{
    qm::LocalClock clock;
    if (!texts.Clock(moment, clock))
        return {};
    return {qm::datatable::PackDosDate(clock.year, clock.month, clock.day),
            qm::datatable::PackDosTime(clock.hour, clock.minute, clock.second)};
}

// Answers whether every cell was written.
template <typename Texts, typename Write>
bool WriteTimeTableRowCells(const CTimeRec& record, DWORD key, Texts& texts, Write&& write)
{
    // The key column first: it is the row's link to its record.
    if (!write(size_t{0}, static_cast<const void*>(&key)))
        return false;
    const float rate = texts.Rate(record);
    const DosStamp start = DosStampOf(record.m_start, texts);
    const DosStamp stop = DosStampOf(record.m_stop, texts);
    for (int k : kWriteOrder) {
        std::int32_t number = 0;
        CString text;
        const void* value = nullptr;
        switch (k) {
        case START_DATE: value = &start.date; break;
        case START_TIME: value = &start.time; break;
        case STOP_DATE: value = &stop.date; break;
        case STOP_TIME: value = &stop.time; break;
        case ELAPSED_TIME: text = texts.Elapsed(record.m_elapsed, false); break;
        case PAUSED_TIME: text = texts.Elapsed(record.m_paused, true); break;
        case HOURLY_RATE: text = texts.Money(rate); break;
        case CHARGE: text = texts.Charge(record.m_elapsed, rate); break;
        case EXPENSE: text = texts.Money(record.m_expense); break;
        case MARK:
            number = record.m_mark;
            value = &number;
            break;
        case ID: value = record.m_id.GetString(); break;
        case NOTES: value = record.m_notes.GetString(); break;
        default: {
            int list = 0;
            while (kJobColumns[static_cast<size_t>(list)] != k)
                ++list;
            value = texts.JobText(list, record.m_jobIndex[static_cast<size_t>(list)]);
            break;
        }
        }
        if (!write(static_cast<size_t>(k + 1), value ? value : static_cast<const void*>(text.GetString())))
            return false;
    }
    return true;
}

} // namespace qm::app
