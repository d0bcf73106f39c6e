// Effective rates and the totals of all, marked and budgeted records. These run on every timer
// tick: the sums come from the document's RecordTotalsCache, which walks the records only after
// a change.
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

// The sum of the rounded times of the records a group holds, added as CTimeSpan adds (each step
// saturating): with a negative time among them only the walk in list order gives that sum.
template <typename Pick>
CTimeSpan WalkElapsed(const CLedgerlyDoc& doc, Pick pick)
{
    CTimeSpan total(0);
    doc.GetRecords().ForEachElement([&](const CObject* element) {
        const auto* r = static_cast<const CTimeRec*>(element);
        if (r && pick(*r))
            total += doc.RoundElapsed(r->m_elapsed, FALSE);
    });
    return total;
}

// Without a negative time the saturating running sum is the 64-bit sum, saturated once.
CTimeSpan ElapsedOf(const RecordGroupTotals& group) { return CTimeSpan(group.seconds); }

} // namespace

RecordTotals CLedgerlyDoc::CurrentTotals() const { return m_totalsCache.Current(*this); }

CTimeSpan CLedgerlyDoc::CalcTotalElapsed()
{
    const RecordTotals totals = CurrentTotals();
    m_totalElapsed = totals.negativeSeconds ? WalkElapsed(*this, [](const CTimeRec&) { return true; })
                                            : ElapsedOf(totals.all);
    return m_totalElapsed;
}

CTimeSpan CLedgerlyDoc::CalcMarkedElapsed()
{
    const RecordTotals totals = CurrentTotals();
    m_markedElapsed = totals.negativeSeconds ? WalkElapsed(*this, [](const CTimeRec& r) { return r.m_mark != 0; })
                                             : ElapsedOf(totals.marked);
    return m_markedElapsed;
}

// Money adds up exactly and is rounded to float once: a float running sum is already cents off
// after a thousand records.
float CLedgerlyDoc::CalcTotalCharge() const { return CurrentTotals().all.charge.Value(); }

float CLedgerlyDoc::CalcMarkedCharge() const { return CurrentTotals().marked.charge.Value(); }

float CLedgerlyDoc::CalcTotalExpense() const { return CurrentTotals().all.expense.Value(); }

float CLedgerlyDoc::CalcMarkedExpense() const { return CurrentTotals().marked.expense.Value(); }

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
    const RecordTotals totals = CurrentTotals();
    count = totals.budget.count;
    elapsed = totals.negativeSeconds
                  ? WalkElapsed(*this, [&](const CTimeRec& r) { return MatchesBudgetFilter(r) != FALSE; })
                  : ElapsedOf(totals.budget);
    charge = totals.budget.charge.Value();
    expense = totals.budget.expense.Value();
}
