// Opening a document into the Time Table: the file read, the grid's set-up and one row per
// record. A 100,000-record document must be ready within a second.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

#include "app/CFormDlg.h"
#include "records/CLedgerlyDoc.h"

namespace {

// Times opening a saved document into the Time Table, as a whole and in parts: reading the file,
// filling the grid, and making the row texts alone. DocumentOf writes the records to a temporary
// file whose name carries their count, so two sizes do not collide. A benchmark calls it before
// its loop, opens the file inside or ahead of that loop, and removes it at the end. Views are
// attached to the document before the table is set up and detached before they are destroyed.
std::string DocumentOf(int records)
{
    const std::string path = QDir::tempPath().toStdString() + "/quillmark-timetable-bench-" + std::to_string(records) + ".qk";
    CLedgerlyDoc document;
    document.m_bAutoDelete = FALSE;
    document.OnNewDocument();
    for (int i = 0; i < records; ++i) {
        POSITION pos;
        CTimeRec* record = document.AddNewRecord(pos);
        // The 30 * i stands in the minutes place: record 1 starts at 8:30 and, after 25 minutes,
        // stops at 8:55, so records do not overlap.
        record->m_start = CTime(2004, 1, 1, 8, 0, 0) + CTimeSpan(0, 0, 30 * i, 0);
        record->m_elapsed = CTimeSpan(0, 0, 25, 0);
        record->m_stop = record->m_start + record->m_elapsed;
        record->m_notes = "Meeting notes of the day";
    }
    document.OnSaveDocument(path.c_str());
    return path;
}

void BM_OpenIntoTimeTable(benchmark::State& state)
{
    const std::string path = DocumentOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto document = std::make_unique<CLedgerlyDoc>();
        // The unique_ptr owns the document. With auto-delete on, removing the last view below
        // would make the document delete itself, and the pointer would then delete it again.
        document->m_bAutoDelete = FALSE;
        auto view = std::make_unique<CFormDlg>();
        document->AddView(view.get());
        if (!document->OnOpenDocument(path.c_str()))
            state.SkipWithError("the document did not open");
        view->SetupTimeTable();
        view->LoadTimeTable();
        benchmark::DoNotOptimize(view->GetRowCount());
        // Closing is not part of opening.
        state.PauseTiming();
        document->RemoveView(view.get());
        view.reset();
        document.reset();
        state.ResumeTiming();
    }
    std::remove(path.c_str());
}
// The two halves alone: reading the file, and filling the grid.
void BM_ReadFileOnly(benchmark::State& state)
{
    const std::string path = DocumentOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto document = std::make_unique<CLedgerlyDoc>();
        document->m_bAutoDelete = FALSE;
        benchmark::DoNotOptimize(document->OnOpenDocument(path.c_str()));
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadFileOnly)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FillGridOnly(benchmark::State& state)
{
    const std::string path = DocumentOf(static_cast<int>(state.range(0)));
    CLedgerlyDoc document;
    document.m_bAutoDelete = FALSE;
    document.OnOpenDocument(path.c_str());
    for (auto _ : state) {
        // Making and destroying the view is kept out of the time here, whereas
        // BM_OpenIntoTimeTable counts the making of its view.
        state.PauseTiming();
        auto view = std::make_unique<CFormDlg>();
        document.AddView(view.get());
        state.ResumeTiming();
        view->SetupTimeTable();
        view->LoadTimeTable();
        state.PauseTiming();
        document.RemoveView(view.get());
        view.reset();
        state.ResumeTiming();
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_FillGridOnly)->Arg(100000)->Unit(benchmark::kMillisecond);

// The texts the row writer asks the document for, alone.
void BM_RowTextsOnly(benchmark::State& state)
{
    const std::string path = DocumentOf(static_cast<int>(state.range(0)));
    CLedgerlyDoc document;
    document.m_bAutoDelete = FALSE;
    document.OnOpenDocument(path.c_str());
    for (auto _ : state) {
        const CObList& records = document.GetRecords();
        for (POSITION pos = records.GetHeadPosition(); pos;) {
            auto* r = static_cast<CTimeRec*>(records.GetNext(pos));
            benchmark::DoNotOptimize(document.FormatElapsed(r->GetElapsed(), FALSE, 0, 0));
            benchmark::DoNotOptimize(document.FormatElapsed(r->GetPaused(), FALSE, 0, 0));
            benchmark::DoNotOptimize(CLedgerlyDoc::FormatCurrency(document.GetEffectiveRate(*r)));
            benchmark::DoNotOptimize(document.FormatCharge(r->GetElapsed(), document.GetEffectiveRate(*r)));
            benchmark::DoNotOptimize(CLedgerlyDoc::FormatCurrency(r->m_expense));
            std::tm tm{};
            // Both times are turned into local calendar fields for the cost alone; the second call
            // overwrites the first result.
            r->GetStart().GetLocalTm(tm);
            r->GetStop().GetLocalTm(tm);
        }
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_RowTextsOnly)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_OpenIntoTimeTable)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform must be chosen before QApplication starts, and a value already in the
    // environment wins. The time zone is forced instead, so local times do not depend on the
    // machine's setting.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TZ", "America/New_York", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
