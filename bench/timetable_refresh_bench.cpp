// Rewriting every row after a setting the texts depend on changed (rounding, rates in the lists),
// in a table sorted by another column than the records' order: the cost should grow with the
// rows, not with their square. Prints the time a row at each size.
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "app/CFormDlg.h"
#include "bench/support/BenchApplication.h"
#include "bench/support/BenchTimeTable.h"
#include "bench/support/MeasuredRunReporter.h"
#include "records/CLedgerlyDoc.h"
#include "records/MarkSortDialogs.h"

namespace {

// Fastest time per row in microseconds, by row count.
std::map<int, double> g_perRow;

// Builds the document, the sort and the rows outside the timed loop, so only the rounding switch
// and RefreshAllRows are measured. The fixed seed gives each call with the same count the same
// table.
void BM_RefreshSortedRows(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CLedgerlyDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.OnNewDocument();
    std::mt19937 random(7);
    const CTime first(2019, 1, 7, 8, 0, 0);
    for (int i = 0; i < count; ++i) {
        POSITION pos;
        CTimeRec* r = doc.AddNewRecord(pos);
        const CTime start = first + CTimeSpan(static_cast<std::int64_t>(i) * 1800);
        const CTimeSpan elapsed(60 + static_cast<std::int64_t>(random() % 20000));
        // The notes are random numbers as text, so sorting by them scatters rows whose records
        // were added in order of start time.
        r->SetAll(start, start + elapsed, elapsed, CTimeSpan(0), CString(std::to_string(random())), JobIndexes{}, 0,
                  -1.0f, start, CTimeSpan(0), CTimeRec::ADJUST_STOP, 0.0f, FALSE);
    }
    SortLevels levels;
    levels.used = {TRUE, FALSE, FALSE};
    levels.key = {CLedgerlyDoc::DefaultColumnPosition(NOTES), 0, 0};
    levels.ascending = {TRUE, TRUE, TRUE};
    doc.SetSortSettings(levels);
    CFormDlg* view = qm::bench::NewTimeTable(doc);
    // The sort is applied while the grid has no rows yet; LoadTimeTable then fills a grid that is
    // already sorted.
    doc.ApplySortToGrid(view->GetDataTable());
    view->LoadTimeTable();
    for (auto _ : state) {
        // Flips between two modes, so each pass refreshes after a real change of setting.
        doc.m_roundingMode = doc.m_roundingMode == CTimeMoneyText::kRoundNone ? CTimeMoneyText::kRoundMinute
                                                                              : CTimeMoneyText::kRoundNone;
        benchmark::DoNotOptimize(view->RefreshAllRows());
    }
    qm::bench::CloseTimeTable(doc, view);
}
BENCHMARK(BM_RefreshSortedRows)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qm::bench::BenchApplication app(argc, argv);
    qm::bench::MeasuredRunReporter reporter([](const benchmark::BenchmarkReporter::Run& run) {
        const int count = std::atoi(run.run_name.args.c_str());
        // The adjusted time is in the benchmark's unit, milliseconds: 500 ms for 100,000 rows
        // gives 5 microseconds a row.
        qm::bench::KeepFastest(g_perRow[count], run.GetAdjustedRealTime() * 1000.0 / count);
    });
    qm::bench::RunBenchmarks(argc, argv, &reporter);
    // A command-line filter can leave out either size; checking with count first avoids inserting
    // a zero entry through operator[] and dividing by it.
    if (g_perRow.count(1000) && g_perRow.count(100000))
        std::printf("refresh of a sorted table, a row at 100000 rows / a row at 1000 rows: %.2f (goal: about 1)\n",
                    g_perRow[100000] / g_perRow[1000]);
    return 0;
}
