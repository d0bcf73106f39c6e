// One tick of the running timer (timer 10) with 10 and with 100,000 records, in each totals mode
// (the running record, all records, the marked ones), with the budget hidden and shown. Each
// document is written to a file and read back, so its records lie in memory as an opened
// document's do. The tick brings the running record up to date and rewrites its row, the titles,
// the totals and the budget display, so its cost must not grow with the document (goal: at most
// 1.5 times the small document's in every mode). Prints the ratios measured in this run.
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/CFormDlg.h"
#include "bench/support/BenchApplication.h"
#include "bench/support/BenchDocuments.h"
#include "bench/support/BenchTimeTable.h"
#include "bench/support/MeasuredRunReporter.h"
#include "platform/base/Clock.h"
#include "platform/ui/Timers.h"
#include "records/CLedgerlyDoc.h"

namespace {

std::int64_t g_now = 1709560800;

// The document of `count` records, written to a file and opened again, in a Time Table whose
// timer runs on a new last record.
struct RunningDocument {
    explicit RunningDocument(int count)
    {
        {
            CLedgerlyDoc written;
            written.m_bAutoDelete = FALSE;
            written.OnNewDocument();
            qm::bench::FillUsersDocument(written, count - 1, 5400);
            doc.m_bAutoDelete = FALSE;
            qm::bench::ReopenThroughFile(written, doc, "/tmp/qm_tick_bench_" + std::to_string(::getpid()) + ".qk");
        }
        // Seconds shown: every tick changes the running row and the totals.
        doc.m_roundingMode = 0;
        doc.m_budgetFilter = 2; // the records of one project
        doc.m_budgetEntry[JOB_PROJECT] = 4;
        doc.m_timeBudget = COleDateTimeSpan(40, 0, 0, 0);
        doc.m_chargeBudget = COleCurrency(25000, 0);
        view = qm::bench::ShowTimeTable(doc);
        view->StartStop(); // the running record is the last row
    }
    ~RunningDocument() { qm::bench::CloseTimeTable(doc, view); }
    CLedgerlyDoc doc;
    CFormDlg* view = nullptr;
};

std::shared_ptr<qm::ManualTimers> g_timers;
std::map<int, std::unique_ptr<RunningDocument>> g_documents;

RunningDocument& DocumentOf(int count)
{
    auto& slot = g_documents[count];
    if (!slot)
        slot = std::make_unique<RunningDocument>(count);
    return *slot;
}

void BM_Tick(benchmark::State& state)
{
    RunningDocument& running = DocumentOf(static_cast<int>(state.range(0)));
    running.doc.m_totalsMode = static_cast<int>(state.range(1));
    running.doc.m_budgetShow = state.range(2) != 0 ? TRUE : FALSE;
    for (auto _ : state) {
        ++g_now;
        g_timers->Fire(*running.view, CFormDlg::kTimerId);
    }
    if (running.doc.IsTimerStopped())
        state.SkipWithError("the timer stopped");
}
BENCHMARK(BM_Tick)
    ->ArgNames({"records", "mode", "budget"})
    ->ArgsProduct({{10, 100000}, {0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qm::bench::BenchApplication app(argc, argv);
    qm::SetClockForTesting([] { return g_now; });
    g_timers = std::make_shared<qm::ManualTimers>();
    auto previous = qm::SetTimerScheduler(g_timers);
    // The fastest repetition of each case, by totals mode and budget, then by records.
    std::map<std::tuple<int, int>, std::map<int, double>> fastest;
    qm::bench::MeasuredRunReporter reporter([&fastest](const benchmark::BenchmarkReporter::Run& run) {
        int records = 0, mode = 0, budget = 0;
        if (std::sscanf(run.run_name.args.c_str(), "records:%d/mode:%d/budget:%d", &records, &mode, &budget) == 3)
            qm::bench::KeepFastest(fastest[{mode, budget}][records], run.GetAdjustedRealTime());
    });
    qm::bench::RunBenchmarks(argc, argv, &reporter);
    g_documents.clear();
    qm::SetTimerScheduler(previous);
    static const char* const kModes[] = {"the running record", "all records", "the marked records"};
    for (const auto& [key, times] : fastest) {
        const auto [mode, budget] = key;
        const auto small = times.find(10);
        const auto large = times.find(100000);
        if (small == times.end() || large == times.end() || small->second <= 0)
            continue;
        std::printf("tick ratio 100000 / 10 records, totals of %s, budget %s: %.2f (goal: at most 1.50)\n",
                    kModes[mode], budget ? "shown" : "hidden", large->second / small->second);
    }
    return 0;
}
