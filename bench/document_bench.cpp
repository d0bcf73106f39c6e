// The totals a running timer recomputes every second, over a document of 100,000 records.
#include <benchmark/benchmark.h>

#include "platform/base/Clock.h"
#include "records/CLedgerlyDoc.h"

namespace {

constexpr int kRecords = 100000;

class BigDocument {
public:
    BigDocument()
    {
        // Holds the clock at one value while the records are made, so they do not depend on when
        // the benchmark runs.
        qm::SetClockForTesting([] { return std::int64_t(1709560800); });
        // The document is a member, not a heap object of its own, so it must not delete itself.
        doc.m_bAutoDelete = FALSE;
        doc.OnNewDocument();
        for (int i = 1; i <= 20; ++i) {
            CString name;
            name.Format("Project %d", i);
            doc.AddJobEntry(JOB_PROJECT, CProjectCost(name, 10.0f * i, TRUE, CString(), FALSE, 0, 0));
        }
        for (int i = 0; i < kRecords; ++i) {
            POSITION pos;
            CTimeRec* r = doc.AddNewRecord(pos);
            // Gives 60 to 20,059 seconds. As 37 and 20,000 share no factor, 20,000 different
            // values pass before the series repeats.
            r->m_elapsed = CTimeSpan(60 + (i * 37) % 20000);
            r->m_hourlyRate = i % 3 == 0 ? 45.5f : -1.0f;
            r->m_mark = i % 2;
            r->m_expense = static_cast<float>(i % 7);
            r->m_jobIndex[JOB_PROJECT] = i % 21;
        }
        doc.m_budgetFilter = 2;
        // Index 4 is held by 4,762 of the records, those where i % 21 is 4.
        doc.m_budgetEntry[JOB_PROJECT] = 4;
        qm::SetClockForTesting({});
    }

    CLedgerlyDoc doc;
};

BigDocument& Document()
{
    // Built on the first call and then shared, so both rounding modes total the same records and
    // the building stays outside the timed loop.
    static BigDocument big;
    return big;
}

void BM_AllTotals(benchmark::State& state)
{
    CLedgerlyDoc& doc = Document().doc;
    // The document keeps the mode of the run before, so each run must set its own.
    doc.m_roundingMode = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.CalcTotalElapsed());
        benchmark::DoNotOptimize(doc.CalcMarkedElapsed());
        benchmark::DoNotOptimize(doc.CalcTotalCharge());
        benchmark::DoNotOptimize(doc.CalcMarkedCharge());
        benchmark::DoNotOptimize(doc.CalcTotalExpense());
        benchmark::DoNotOptimize(doc.CalcMarkedExpense());
        int count = 0;
        CTimeSpan elapsed;
        float charge = 0, expense = 0;
        doc.CalcBudgetTotals(count, elapsed, charge, expense);
        benchmark::DoNotOptimize(count);
    }
    // An iteration computes seven sets of totals but counts the records once.
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_AllTotals)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
