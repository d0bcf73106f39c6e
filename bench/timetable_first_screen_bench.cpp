// From a document file to its filled Time Table: reading the file, setting up the grid, one row
// per record, the totals and the budget. What a start with a large document adds to a start with
// a small one is this time's difference (goal: within 0.1 s at 100,000 records, within 1 s at
// 1,000,000). The 1,000,000-record case needs about 2.5 GB and runs only with
// QM_BENCH_MILLION=1. Prints the differences measured in this run.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/CFormDlg.h"
#include "app/HeapTuning.h"
#include "bench/support/BenchApplication.h"
#include "bench/support/BenchDocuments.h"
#include "bench/support/BenchTimeTable.h"
#include "bench/support/MeasuredRunReporter.h"
#include "records/CLedgerlyDoc.h"

namespace {

std::string g_writeTo; // --write-document=PATH: only writes that file (--records=N)

std::string PathFor(int count)
{
    return "/tmp/qm_first_screen_bench_" + std::to_string(::getpid()) + "_" + std::to_string(count) + ".qk";
}

// A file as users keep them: ten job lists of 37 entries, notes of 0 to 300 characters, list and
// own rates, expenses and marks, the budget shown.
void WriteDocumentFile(int count)
{
    CLedgerlyDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.OnNewDocument();
    qm::bench::FillUsersDocument(doc, count, 1800);
    doc.m_budgetShow = TRUE;
    doc.m_budgetFilter = 2;
    doc.m_budgetEntry[JOB_PROJECT] = 4;
    doc.m_totalsMode = 1;
    qm::bench::SaveToFile(doc, g_writeTo.empty() ? PathFor(count) : g_writeTo);
}

std::map<int, double> g_milliseconds;

void BM_FirstScreen(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    WriteDocumentFile(count);
    for (auto _ : state) {
        auto doc = std::make_unique<CLedgerlyDoc>();
        doc->m_bAutoDelete = FALSE;
        qm::bench::OpenFromFile(*doc, PathFor(count));
        CFormDlg* view = qm::bench::ShowTimeTable(*doc);
        view->UpdateTotalTime();
        view->UpdateTotalCharge();
        view->UpdateTotalExpense();
        view->UpdateBudgetDisplay();
        state.PauseTiming();
        if (view->GetRowCount() != count)
            state.SkipWithError("rows missing");
        qm::bench::CloseTimeTable(*doc, view);
        doc.reset();
        state.ResumeTiming();
    }
    std::remove(PathFor(count).c_str());
}
BENCHMARK(BM_FirstScreen)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qm::app::TuneHeapForLargeDocuments(); // as the program does
    qm::bench::BenchApplication app(argc, argv);
    // The documents of scripts/start-to-window.sh, made the same way.
    int records = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--write-document=", 0) == 0)
            g_writeTo = arg.substr(17);
        else if (arg.rfind("--records=", 0) == 0)
            records = std::atoi(arg.c_str() + 10);
    }
    if (!g_writeTo.empty()) {
        WriteDocumentFile(records);
        return 0;
    }
    if (const char* million = std::getenv("QM_BENCH_MILLION"); million && std::string(million) == "1")
        benchmark::RegisterBenchmark("BM_FirstScreen", BM_FirstScreen)
            ->Arg(1000000)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    qm::bench::MeasuredRunReporter reporter([](const benchmark::BenchmarkReporter::Run& run) {
        qm::bench::KeepFastest(g_milliseconds[std::atoi(run.run_name.args.c_str())], run.GetAdjustedRealTime());
    });
    qm::bench::RunBenchmarks(argc, argv, &reporter);
    const double small = g_milliseconds[10];
    for (const auto& [count, ms] : g_milliseconds)
        if (count != 10 && small > 0)
            std::printf("first screen, %d records over 10 records: +%.0f ms (goal: within %s)\n", count, ms - small,
                        count >= 1000000 ? "1000 ms" : "100 ms");
    return 0;
}
