// The sums the totals fields, the titles and the budget display show: count, rounded time,
// charge and expense of all records, of the marked ones and of those the budget counts.
//
// RecordTotalsCache keeps the sums over every record but the running one, and adds the running
// record afresh on each call, so a timer tick costs the same at 10 and at 100,000 records. The
// kept sums are walked again whenever something they depend on may have changed: any record
// change (CTimeRec's change count), any change of the record list, another running record, or
// another rounding, rate source, job-list rate or budget filter.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "records/ExactFloatSum.h"
#include "records/JobListNumbers.h"

class CLedgerlyDoc;
class CTimeRec;

struct RecordGroupTotals {
    int count = 0;
    std::int64_t seconds = 0; // rounded elapsed times
    ExactFloatSum charge;
    ExactFloatSum expense;
};

struct RecordTotals {
    RecordGroupTotals all;
    RecordGroupTotals marked;
    RecordGroupTotals budget;
    // Some rounded time is negative: a saturating running sum then depends on the order.
    bool negativeSeconds = false;
};

class RecordTotalsCache {
public:
    // The sums over every record of the document now.
    RecordTotals Current(const CLedgerlyDoc& doc);

    // While a file's records are read into an empty list: each record is added to the sums as
    // it arrives, when it is still in the processor's cache. The sums are kept only when nothing
    // else changed meanwhile; otherwise the next call walks the records.
    void BeginCollecting(const CLedgerlyDoc& doc);
    void Collect(const CLedgerlyDoc& doc, const CTimeRec& record);
    void EndCollecting(const CLedgerlyDoc& doc);

private:
    bool IsFresh(const CLedgerlyDoc& doc, const CTimeRec* running) const;
    void Rebuild(const CLedgerlyDoc& doc, const CTimeRec* running);

    void TakeInputs(const CLedgerlyDoc& doc, const CTimeRec* running);

    bool m_valid = false;
    bool m_collecting = false;
    int m_collected = 0;
    RecordTotals m_rest;    // every record but the running one
    int m_runningCount = 0; // how often the running record's pointer stands in the list
    const CTimeRec* m_running = nullptr;
    std::uint64_t m_recordChanges = 0;
    std::uint64_t m_listChanges = 0;
    const void* m_list = nullptr;
    long m_roundingMode = 0;
    unsigned m_customStep = 0;
    long m_rateSourceList = 0;
    int m_budgetFilter = 0;
    std::array<int, JOB_LIST_COUNT> m_budgetEntry{};
    std::vector<float> m_listRates;           // the rate of each slot of the rate source list (0: none)
    std::vector<const CTimeRec*> m_walkOrder; // the records of a walk, kept for its memory
};
