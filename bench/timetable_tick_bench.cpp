// One tick of the running timer (timer 10) with 10 and with 100,000 records in the document:
// the tick brings the running record up to date and rewrites only its row, so its cost must not
// grow with the document (goal: at most 1.5 times the small document's). Prints the ratio.
#include <cstdlib>
#include <cstdio>
#include <map>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "app/CFormDlg.h"
#include "app/LocaleFormats.h"
#include "platform/base/Clock.h"
#include "platform/ui/Timers.h"
#include "records/CLedgerlyDoc.h"

namespace {

std::int64_t g_now = 1709560800;
std::map<long, double> g_nanosPerTick;

struct RunningDocument {
    explicit RunningDocument(int count)
    {
        doc.m_bAutoDelete = FALSE;
        doc.OnNewDocument();
        for (int i = 0; i < count - 1; ++i) {
            POSITION pos;
            CTimeRec* r = doc.AddNewRecord(pos);
            r->m_elapsed = CTimeSpan(60 + (i * 37) % 20000);
            r->m_stop = r->m_start + r->m_elapsed;
            r->m_notes = "Survey notes for the harbour";
        }
        // Seconds shown: every tick changes the running row.
        doc.m_roundingMode = 0;
        view = new CFormDlg;
        doc.AddView(view);
        view->SetupTimeTable();
        view->LoadTimeTable();
        view->StartStop(); // the running record is the last row
    }
    ~RunningDocument()
    {
        doc.RemoveView(view);
        delete view;
    }
    CLedgerlyDoc doc;
    CFormDlg* view = nullptr;
};

void BM_Tick(benchmark::State& state)
{
    auto timers = std::make_shared<qm::ManualTimers>();
    auto previous = qm::SetTimerScheduler(timers);
    RunningDocument running(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ++g_now;
        timers->Fire(*running.view, CFormDlg::kTimerId);
    }
    if (running.doc.IsTimerStopped())
        state.SkipWithError("the timer stopped");
    qm::SetTimerScheduler(previous);
    state.counters["ns_per_tick"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Tick)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.iterations > 0)
                g_nanosPerTick[run.run_name.args.empty() ? 0 : std::atol(run.run_name.args.c_str())] =
                    run.GetAdjustedRealTime();
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    qm::LoadLocaleFormats(QLocale(QLocale::English, QLocale::UnitedStates));
    qm::SetClockForTesting([] { return g_now; });
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (g_nanosPerTick.count(10) && g_nanosPerTick.count(100000) && g_nanosPerTick[10] > 0)
        std::printf("tick ratio 100000 / 10 records: %.2f (goal: at most 1.50)\n",
                    g_nanosPerTick[100000] / g_nanosPerTick[10]);
    return 0;
}
