// Effective rates and the totals of all, marked and budgeted records. These run on every timer
// tick, so each walks the list once and allocates nothing.
#include "records/CLedgerlyDoc.h"

float CLedgerlyDoc::GetEffectiveRate(const CTimeRec& record) const
{
    if (record.m_hourlyRate != -1.0f)
        return record.m_hourlyRate;
    const int list = m_rateSourceList;
    if (list < 0 || list >= JOB_LIST_COUNT)
        return 0.0f;
    const CProjectCost* entry = GetJobEntry(list, record.m_jobIndex[static_cast<size_t>(list)]);
    return entry ? entry->m_rate : 0.0f;
}

namespace {

// Calls visit for every record of the list, skipping empty nodes.
template <typename Visit>
void ForEachRecord(const CObList& records, Visit visit)
{
    for (POSITION pos = records.GetHeadPosition(); pos;) {
        const auto* record = static_cast<const CTimeRec*>(records.GetNext(pos));
        if (record)
            visit(*record);
    }
}

// Money adds up in double and is rounded to float once: a float running sum is already cents
// off after a thousand records.
template <typename Value>
float SumOf(const CObList& records, bool markedOnly, Value value)
{
    double total = 0.0;
    ForEachRecord(records, [&](const CTimeRec& r) {
        if (!markedOnly || r.m_mark)
            total += value(r);
    });
    return static_cast<float>(total);
}

} // namespace

CTimeSpan CLedgerlyDoc::CalcTotalElapsed()
{
    CTimeSpan total(0);
    ForEachRecord(m_records, [&](const CTimeRec& r) { total += RoundElapsed(r.m_elapsed, FALSE); });
    m_totalElapsed = total;
    return total;
}

CTimeSpan CLedgerlyDoc::CalcMarkedElapsed()
{
    CTimeSpan total(0);
    ForEachRecord(m_records, [&](const CTimeRec& r) {
        if (r.m_mark)
            total += RoundElapsed(r.m_elapsed, FALSE);
    });
    m_markedElapsed = total;
    return total;
}

float CLedgerlyDoc::CalcTotalCharge() const
{
    return SumOf(m_records, false, [&](const CTimeRec& r) { return CalcCharge(r.m_elapsed, GetEffectiveRate(r)); });
}

float CLedgerlyDoc::CalcMarkedCharge() const
{
    return SumOf(m_records, true, [&](const CTimeRec& r) { return CalcCharge(r.m_elapsed, GetEffectiveRate(r)); });
}

float CLedgerlyDoc::CalcTotalExpense() const
{
    return SumOf(m_records, false, [](const CTimeRec& r) { return r.m_expense; });
}

float CLedgerlyDoc::CalcMarkedExpense() const
{
    return SumOf(m_records, true, [](const CTimeRec& r) { return r.m_expense; });
}

BOOL CLedgerlyDoc::MatchesBudgetFilter(const CTimeRec& record) const
{
    const int filter = m_budgetFilter;
    if (filter == 0)
        return TRUE;
    if (filter == 1)
        return record.m_mark ? TRUE : FALSE;
    if (filter >= 2 && filter <= 11) {
        const auto list = static_cast<size_t>(filter - 2);
        return record.m_jobIndex[list] == m_budgetEntry[list] ? TRUE : FALSE;
    }
    return FALSE;
}

void CLedgerlyDoc::CalcBudgetTotals(int& count, CTimeSpan& elapsed, float& charge, float& expense) const
{
    count = 0;
    elapsed = CTimeSpan(0);
    double chargeSum = 0.0;
    double expenseSum = 0.0;
    ForEachRecord(m_records, [&](const CTimeRec& r) {
        if (!MatchesBudgetFilter(r))
            return;
        ++count;
        elapsed += RoundElapsed(r.m_elapsed, FALSE);
        chargeSum += CalcCharge(r.m_elapsed, GetEffectiveRate(r));
        expenseSum += r.m_expense;
    });
    charge = static_cast<float>(chargeSum);
    expense = static_cast<float>(expenseSum);
}
