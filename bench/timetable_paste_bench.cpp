// Paste of 10,000 records into a Time Table of 100,000: the record clipboard's copies placed into
// the document with their job entries found by name and fresh IDs where they repeat one (they
// were copied from the same document), each with its row. Goal: well under one second.
// Cases: 0 nothing selected (the records go to the end), 1 one row selected (they go before its
// record), 2 as 0 with the grid sorted by start date and time. Also Select All and Delete of the
// 100,000 (saved for Undelete first), goal the same.
#include <benchmark/benchmark.h>

#include "app/CFormDlg.h"
#include "app/CQuillmarkApp.h"
#include "bench/support/BenchApplication.h"
#include "bench/support/BenchDocuments.h"
#include "bench/support/BenchTimeTable.h"
#include "platform/base/Clock.h"
#include "records/CLedgerlyDoc.h"

namespace {

constexpr int kRecords = 100000;
constexpr UINT kPasted = 10000;

void FillDocument(CLedgerlyDoc& doc, int count)
{
    doc.m_bAutoDelete = FALSE;
    doc.OnNewDocument();
    qm::bench::AddProjects(doc, 20);
    qm::bench::AddSurveyRecords(doc, count, {.startsAMinuteApart = true, .everySecondMarked = false});
}

void BM_PasteIntoLargeDocument(benchmark::State& state)
{
    CQuillmarkApp app;
    qm::SetClockForTesting([] { return std::int64_t(1709560800); });
    CLedgerlyDoc doc;
    FillDocument(doc, kRecords);
    // A Copy of the first 10,000 records of the same document.
    app.AllocClipboard(kPasted);
    app.SetClipboardLists(doc);
    UINT slot = 0;
    for (POSITION pos = doc.GetFirstRecordPosition(); pos && slot < kPasted;)
        app.SetClipboardRecord(slot++, *static_cast<CTimeRec*>(doc.GetRecords().GetNext(pos)));

    CFormDlg* view = qm::bench::ShowTimeTable(doc);
    CDataTable* grid = view->GetDataTable();
    if (state.range(0) == 1)
        grid->SendTableMessage(DTBM_SELECTROW, 1, kRecords / 2);
    if (state.range(0) == 2) {
        doc.m_sortUsed = {TRUE, TRUE, FALSE};
        doc.m_sortKey = {1, 2, 0}; // start date, start time
        doc.ApplySortToGrid(grid);
    }
    for (auto _ : state)
        view->PasteRows();
    if (view->GetRowCount() != kRecords + static_cast<int>(kPasted) ||
        doc.GetRecords().GetCount() != kRecords + static_cast<int>(kPasted))
        state.SkipWithError("records missing");
    qm::bench::CloseTimeTable(doc, view);
    qm::SetClockForTesting({});
}
BENCHMARK(BM_PasteIntoLargeDocument)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

// Select All and Delete in the same document: every record saved for Undelete, then removed.
void BM_DeleteAllRows(benchmark::State& state)
{
    CQuillmarkApp app;
    qm::SetClockForTesting([] { return std::int64_t(1709560800); });
    CLedgerlyDoc doc;
    FillDocument(doc, kRecords);
    CFormDlg* view = qm::bench::ShowTimeTable(doc);
    for (auto _ : state) {
        view->OnSelectAll();
        view->SaveRowsForUndelete();
        view->DeleteSelectedRows();
    }
    if (view->GetRowCount() != 0 || doc.GetRecords().GetCount() != 0 || view->UndeleteBuffer().GetCount() != kRecords)
        state.SkipWithError("rows left");
    qm::bench::CloseTimeTable(doc, view);
    qm::SetClockForTesting({});
}
BENCHMARK(BM_DeleteAllRows)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qm::bench::BenchApplication application(argc, argv);
    qm::bench::RunBenchmarks(argc, argv);
    return 0;
}
