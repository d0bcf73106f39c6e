/*
 * Sums rounded time, charge and expense over a document's records in three groups and decides when
 * kept sums can be reused. Current compares the noted inputs through IsFresh, calls Rebuild when
 * one differs, then adds the running record to a copy of the kept sums. TakeInputs notes the
 * inputs and zeroes the sums, so it has to run before AddRecord fills them. BeginCollecting,
 * Collect and EndCollecting fill the same sums during a load and must be called in that order.
 */
#include "records/RecordTotals.h"

#include <cstring>

#include "records/CLedgerlyDoc.h"

namespace {

// Compares bit patterns, not values: a NaN rate equals itself here, where == would make the sums
// look stale on every call.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The rate of each slot of the rate source list, as GetEffectiveRate finds it.
void ReadListRates(const CLedgerlyDoc& doc, std::vector<float>& rates)
{
    // Cleared before the range check, so a source outside the lists leaves no rates; SameListRates
    // expects exactly that, and AddRecord then finds 0.
    rates.clear();
    const long list = doc.m_rateSourceList;
    if (list < 0 || list >= JOB_LIST_COUNT)
        return;
    const int size = doc.m_jobLists[list].GetSize();
    rates.reserve(static_cast<size_t>(size));
    for (int slot = 0; slot < size; ++slot) {
        const CProjectCost* entry = doc.GetJobEntry(static_cast<int>(list), slot);
        // An empty slot still takes a place, so that a record's job index can be used directly as
        // the position here.
        rates.push_back(entry ? entry->m_rate : 0.0f);
    }
}

bool SameListRates(const CLedgerlyDoc& doc, const std::vector<float>& rates)
{
    const long list = doc.m_rateSourceList;
    if (list < 0 || list >= JOB_LIST_COUNT)
        return rates.empty();
    const int size = doc.m_jobLists[list].GetSize();
    if (static_cast<size_t>(size) != rates.size())
        return false;
    for (int slot = 0; slot < size; ++slot) {
        const CProjectCost* entry = doc.GetJobEntry(static_cast<int>(list), slot);
        if (!SameBits(entry ? entry->m_rate : 0.0f, rates[static_cast<size_t>(slot)]))
            return false;
    }
    return true;
}

void AddTo(RecordGroupTotals& group, std::int64_t seconds, float charge, float expense)
{
    ++group.count;
    group.seconds += seconds;
    group.charge.Add(charge);
    group.expense.Add(expense);
}

// Adds one record to every group it belongs to.
void AddRecord(const CLedgerlyDoc& doc, const std::vector<float>& listRates, const CTimeRec& r, RecordTotals& totals)
{
    // Rounding is done per record, before summing. With six-minute rounding two records of 61
    // seconds give 360 each, 720 together, while their sum of 122 seconds would round to just 360.
    const CTimeSpan rounded = doc.RoundElapsed(r.m_elapsed, FALSE);
    const std::int64_t seconds = rounded.GetTotalSeconds();
    float rate = r.m_hourlyRate;
    // Exactly -1 means the record has no rate of its own. With source list 2 and a job index of 4
    // there, the rate is listRates[4]; an index outside the rates gives 0.
    if (rate == -1.0f) {
        const long list = doc.m_rateSourceList;
        const int slot = list >= 0 && list < JOB_LIST_COUNT ? r.m_jobIndex[static_cast<size_t>(list)] : -1;
        rate = slot >= 0 && static_cast<size_t>(slot) < listRates.size() ? listRates[static_cast<size_t>(slot)] : 0.0f;
    }
    const float charge = doc.CalcChargeOfRounded(rounded, rate);
    if (seconds < 0)
        totals.negativeSeconds = true;
    AddTo(totals.all, seconds, charge, r.m_expense);
    if (r.m_mark)
        AddTo(totals.marked, seconds, charge, r.m_expense);
    // The groups overlap: a marked record that matches the budget filter is added to all three.
    if (doc.MatchesBudgetFilter(r))
        AddTo(totals.budget, seconds, charge, r.m_expense);
}

} // namespace

bool RecordTotalsCache::IsFresh(const CLedgerlyDoc& doc, const CTimeRec* running) const
{
    const CObList& records = doc.GetRecords();
    // The list rates are compared last because that walks a whole job list, which && skips once a
    // cheaper test has failed.
    return m_valid && running == m_running && &records == m_list && records.GetChangeCount() == m_listChanges &&
           CTimeRec::ChangeCount() == m_recordChanges && doc.m_roundingMode == m_roundingMode &&
           doc.m_customStep == m_customStep && doc.m_rateSourceList == m_rateSourceList &&
           doc.m_budgetFilter == m_budgetFilter && doc.m_budgetEntry == m_budgetEntry &&
           SameListRates(doc, m_listRates);
}

void RecordTotalsCache::TakeInputs(const CLedgerlyDoc& doc, const CTimeRec* running)
{
    const CObList& records = doc.GetRecords();
    m_running = running;
    m_list = &records;
    m_listChanges = records.GetChangeCount();
    m_recordChanges = CTimeRec::ChangeCount();
    m_roundingMode = doc.m_roundingMode;
    m_customStep = doc.m_customStep;
    m_rateSourceList = doc.m_rateSourceList;
    m_budgetFilter = doc.m_budgetFilter;
    m_budgetEntry = doc.m_budgetEntry;
    ReadListRates(doc, m_listRates);
    m_rest = RecordTotals{};
    m_runningCount = 0;
}

void RecordTotalsCache::Rebuild(const CLedgerlyDoc& doc, const CTimeRec* running)
{
    TakeInputs(doc, running);
    bool otherRunning = false;
    // The records lie apart in memory: their addresses are gathered first (the list's nodes lie
    // together), so that each record can be asked for well before it is added.
    std::vector<const CTimeRec*>& order = m_walkOrder;
    order.clear();
    order.reserve(static_cast<size_t>(doc.GetRecords().GetCount()));
    doc.GetRecords().ForEachElement([&](const CObject* element) {
        if (element)
            order.push_back(static_cast<const CTimeRec*>(element));
    });
    constexpr size_t kAhead = 32;
    const size_t count = order.size();
    for (size_t i = 0; i < count; ++i) {
        // The bound keeps the look-ahead inside the array: with 100 records the last prefetch is
        // at i = 67, for record 99.
        if (i + kAhead < count) {
            const CTimeRec* later = order[i + kAhead];
            __builtin_prefetch(&later->m_elapsed);
            __builtin_prefetch(&later->m_stopped);
            __builtin_prefetch(&later->m_expense);
        }
        const CTimeRec* record = order[i];
        // The running record is counted, not added; Current adds it that many times with its time
        // of the moment.
        if (record == running) {
            ++m_runningCount;
            continue;
        }
        if (record->IsActive())
            otherRunning = true;
        AddRecord(doc, m_listRates, *record, m_rest);
    }
    order.clear();
    // The timer's steps on a running record are not counted as changes, so the sums can be kept
    // only while the running record they leave out is the only one.
    m_valid = !otherRunning;
}

void RecordTotalsCache::BeginCollecting(const CLedgerlyDoc& doc)
{
    const CTimeRec* running = doc.GetActiveRecord();
    TakeInputs(doc, running);
    m_valid = false;
    m_collected = 0;
    // Collecting needs an empty list and no running record, because the sums start at zero and
    // take in just what Collect is given.
    m_collecting = running == nullptr && doc.GetRecords().IsEmpty();
}

void RecordTotalsCache::Collect(const CLedgerlyDoc& doc, const CTimeRec& record)
{
    if (!m_collecting)
        return;
    // An active record ends the collecting; later calls return at once and EndCollecting leaves
    // the sums invalid.
    if (record.IsActive())
        m_collecting = false;
    else
        AddRecord(doc, m_listRates, record, m_rest);
    ++m_collected;
}

void RecordTotalsCache::EndCollecting(const CLedgerlyDoc& doc)
{
    // If the list's change count was 7 at the start and three records were collected, it must now
    // be 10 and the list must hold 3.
    const CObList& records = doc.GetRecords();
    // Each record added to the list counts one list change; anything more is a change the sums
    // have not seen.
    m_valid = m_collecting && records.GetCount() == m_collected &&
              records.GetChangeCount() == m_listChanges + static_cast<std::uint64_t>(m_collected) &&
              CTimeRec::ChangeCount() == m_recordChanges && doc.GetActiveRecord() == nullptr;
    // Moved up only after the comparison above has used the old count; otherwise IsFresh would
    // take the loaded records for changes and walk them again.
    m_listChanges = records.GetChangeCount();
    m_collecting = false;
}

RecordTotals RecordTotalsCache::Current(const CLedgerlyDoc& doc)
{
    const CTimeRec* running = doc.GetActiveRecord();
    if (!IsFresh(doc, running))
        Rebuild(doc, running);
    RecordTotals totals = m_rest;
    // Without a running record the count is 0, as the walk leaves out null elements, so the null
    // pointer is not dereferenced.
    for (int i = 0; i < m_runningCount; ++i)
        AddRecord(doc, m_listRates, *running, totals);
    return totals;
}
