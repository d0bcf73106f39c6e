// Loading a document of 100,000 records into the Time Table: the grid's set-up and one row per
// record through the row writer. Goal: well within one second.
#include <benchmark/benchmark.h>

#include "app/CFormDlg.h"
#include "bench/support/BenchApplication.h"
#include "bench/support/BenchDocuments.h"
#include "bench/support/BenchTimeTable.h"
#include "platform/base/Clock.h"
#include "records/CLedgerlyDoc.h"

namespace {

constexpr int kRecords = 100000;

void FillDocument(CLedgerlyDoc& doc, int count)
{
    qm::SetClockForTesting([] { return std::int64_t(1709560800); });
    doc.m_bAutoDelete = FALSE;
    doc.OnNewDocument();
    qm::bench::AddProjects(doc, 20);
    qm::bench::AddSurveyRecords(doc, count, {.startsAMinuteApart = false, .everySecondMarked = true});
    qm::SetClockForTesting({});
}

void BM_LoadTimeTable(benchmark::State& state)
{
    CLedgerlyDoc doc;
    FillDocument(doc, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A fresh view each time, as opening the document makes one.
        CFormDlg* view = qm::bench::ShowTimeTable(doc);
        state.PauseTiming();
        if (view->GetRowCount() != state.range(0))
            state.SkipWithError("rows missing");
        qm::bench::CloseTimeTable(doc, view);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadTimeTable)->Arg(1000)->Arg(kRecords)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Texts as a user in the United States sees them (money through the locale's format).
    qm::bench::BenchApplication app(argc, argv);
    qm::bench::RunBenchmarks(argc, argv);
    return 0;
}
