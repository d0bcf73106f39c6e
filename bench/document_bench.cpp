// The seven totals (time, charge and expense of all and of the marked records, and the budget's
// sums) of a document of 100,000 records opened from a file, computed afresh after a change to
// one record: one walk over every record (goal: under 10 ms). A tick that changes no other record
// reuses the sums; that case is timed too.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "bench/support/BenchDocuments.h"
#include "platform/base/Clock.h"
#include "records/CLedgerlyDoc.h"

namespace {

constexpr int kRecords = 100000;

class BigDocument {
public:
    BigDocument()
    {
        qm::SetClockForTesting([] { return std::int64_t(1709560800); });
        CLedgerlyDoc written;
        written.m_bAutoDelete = FALSE;
        written.OnNewDocument();
        qm::bench::AddEntriesToEveryList(written, 1, 37, 0.0f, 10.0f);
        for (int i = 0; i < kRecords; ++i) {
            POSITION pos;
            CTimeRec* r = written.AddNewRecord(pos);
            JobIndexes jobs{};
            for (int list = 0; list < JOB_LIST_COUNT; ++list)
                jobs[static_cast<size_t>(list)] = (i * (list + 3)) % 38;
            const CTimeSpan elapsed(60 + (i * 37) % 20000);
            // Notes of 0 to 300 characters, as users write them.
            std::string notes;
            while (notes.size() < static_cast<size_t>((i * 7919) % 301))
                notes += "surveyed the harbour wall, drew the plans; ";
            notes.resize(static_cast<size_t>((i * 7919) % 301));
            r->SetAll(r->m_start, r->m_start + elapsed, elapsed, CTimeSpan(0), CString(notes), jobs, i % 2,
                      i % 3 == 0 ? 45.5f : -1.0f, r->m_start, CTimeSpan(0), CTimeRec::ADJUST_STOP,
                      static_cast<float>(i % 7), FALSE);
        }
        doc.m_bAutoDelete = FALSE;
        qm::bench::ReopenThroughFile(written, doc, "/tmp/qm_document_bench_" + std::to_string(::getpid()) + ".qk");
        doc.m_budgetFilter = 2;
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

// Arg: the rounding mode.
void BM_SevenTotalsAfterAChange(benchmark::State& state)
{
    CLedgerlyDoc& doc = Document().doc;
    doc.m_roundingMode = static_cast<int>(state.range(0));
    CTimeRec* first = doc.GetRecordAt(doc.GetFirstRecordPosition());
    int mark = 0;
    for (auto _ : state) {
        first->SetMark(mark ^= 1);
        qm::bench::ComputeSevenTotals(doc);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SevenTotalsAfterAChange)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_SevenTotalsUnchanged(benchmark::State& state)
{
    CLedgerlyDoc& doc = Document().doc;
    doc.m_roundingMode = 1;
    for (auto _ : state)
        qm::bench::ComputeSevenTotals(doc);
}
BENCHMARK(BM_SevenTotalsUnchanged)->Unit(benchmark::kMicrosecond);

class WalkReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 &&
                run.run_name.function_name == "BM_SevenTotalsAfterAChange") {
                const double ms = run.GetAdjustedRealTime(); // the unit is milliseconds
                if (slowest < ms)
                    slowest = ms;
            }
    }
    double slowest = 0;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    WalkReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.slowest > 0)
        std::printf("seven totals of %d records after a change: %.2f ms (goal: under 10 ms)\n", kRecords,
                    reporter.slowest);
    return 0;
}
