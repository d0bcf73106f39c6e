// Loading a document of 100,000 records into the Time Table: the grid's set-up and one row per
// record through the row writer. Goal: well within one second.
#include <cstdlib>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "app/CFormDlg.h"
#include "app/LocaleFormats.h"
#include "platform/base/Clock.h"
#include "records/CLedgerlyDoc.h"

namespace {

constexpr int kRecords = 100000;

void FillDocument(CLedgerlyDoc& doc, int count)
{
    qm::SetClockForTesting([] { return std::int64_t(1709560800); });
    doc.m_bAutoDelete = FALSE;
    doc.OnNewDocument();
    for (int i = 1; i <= 20; ++i) {
        CString name;
        name.Format("Project %d", i);
        doc.AddJobEntry(JOB_PROJECT, CProjectCost(name, 10.0f * i, TRUE, CString(), FALSE, 0, 0));
    }
    for (int i = 0; i < count; ++i) {
        POSITION pos;
        CTimeRec* r = doc.AddNewRecord(pos);
        r->m_elapsed = CTimeSpan(60 + (i * 37) % 20000);
        r->m_stop = r->m_start + r->m_elapsed;
        r->m_hourlyRate = i % 3 == 0 ? 45.5f : -1.0f;
        r->m_mark = i % 2;
        r->m_expense = static_cast<float>(i % 7);
        r->m_jobIndex[JOB_PROJECT] = static_cast<WORD>(i % 21);
        r->m_notes = "Survey notes for the harbour";
    }
    qm::SetClockForTesting({});
}

void BM_LoadTimeTable(benchmark::State& state)
{
    CLedgerlyDoc doc;
    FillDocument(doc, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A fresh view each time, as opening the document makes one.
        auto* view = new CFormDlg;
        doc.AddView(view);
        view->SetupTimeTable();
        const BOOL loaded = view->LoadTimeTable();
        benchmark::DoNotOptimize(loaded);
        state.PauseTiming();
        if (view->GetRowCount() != state.range(0))
            state.SkipWithError("rows missing");
        doc.RemoveView(view);
        delete view;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadTimeTable)->Arg(1000)->Arg(kRecords)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // Texts as a user in the United States sees them (money through the locale's format).
    qm::LoadLocaleFormats(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
