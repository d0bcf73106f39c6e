// Edit Job Lists over a list of 10,000 entries: opening the dialog on it (one row per entry), one
// sort of the table by name, and the duplicate and unused checks. Goal: each well under the
// blink of an eye, so the dialog stays responsive.
#include <benchmark/benchmark.h>

#include "bench/support/BenchApplication.h"
#include "dialogs/CEditJobListsDlg.h"
#include "platform/base/Clock.h"
#include "platform/ui/DialogScript.h"
#include "records/CLedgerlyDoc.h"
#include "resources/ids/CEditJobListsDlg.h"

namespace {

constexpr int kEntries = 10000;

// Names in no order, one in five repeated; every second entry used by a record.
void FillDocument(CLedgerlyDoc& doc, int count)
{
    qm::SetClockForTesting([] { return std::int64_t(1709560800); });
    doc.m_bAutoDelete = FALSE;
    doc.OnNewDocument();
    for (int i = 0; i < count; ++i) {
        CString name;
        name.Format("Project %05d", (i * 7919) % (count - count / 5));
        doc.AddJobEntry(JOB_PROJECT, CProjectCost(name, 10.0f + i % 50, TRUE, CString(), FALSE, 0, 0));
    }
    for (int i = 0; i < count; i += 2) {
        POSITION pos;
        CTimeRec* r = doc.AddNewRecord(pos);
        r->m_jobIndex[JOB_PROJECT] = i + 1;
    }
    qm::SetClockForTesting({});
}

// Runs body inside the running dialog, on copies of the document's lists, then closes it.
template <class Body>
void WithDialog(CLedgerlyDoc& doc, Body body)
{
    CJobLists copies;
    copies.CopyAllJobLists(doc);
    CEditJobListsDlg dlg;
    dlg.m_pDoc = &doc;
    dlg.m_pLists = &copies;
    const auto previous = qm::ui::SetDialogShownHook([&](QDialog&) {
        body(dlg);
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    qm::ui::SetDialogShownHook(previous);
}

void BM_OpenOnTenThousandEntries(benchmark::State& state)
{
    CLedgerlyDoc doc;
    FillDocument(doc, kEntries);
    for (auto _ : state)
        WithDialog(doc, [](CEditJobListsDlg& dlg) {
            benchmark::DoNotOptimize(dlg.Table().SendTableMessage(DTBM_GETROWCOUNT, 0, 0));
        });
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_OpenOnTenThousandEntries)->Unit(benchmark::kMillisecond);

void BM_SortTenThousandEntries(benchmark::State& state)
{
    CLedgerlyDoc doc;
    FillDocument(doc, kEntries);
    WithDialog(doc, [&state](CEditJobListsDlg& dlg) {
        for (auto _ : state) {
            // The list shown again, in slot order, before each sort.
            state.PauseTiming();
            qm::ui::ClickButton(dlg, qm::idc::editjoblists::kListRadio[JOB_PROJECT]);
            state.ResumeTiming();
            dlg.SortOnce();
        }
    });
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_SortTenThousandEntries)->Unit(benchmark::kMillisecond);

void BM_ShowDuplicatesInTenThousandEntries(benchmark::State& state)
{
    CLedgerlyDoc doc;
    FillDocument(doc, kEntries);
    WithDialog(doc, [&state](CEditJobListsDlg& dlg) {
        for (auto _ : state)
            dlg.SelectDuplicates();
        if (dlg.Table().SendTableMessage(DTBM_GETSELCOUNT, 0, 0) != 2 * (kEntries / 5))
            state.SkipWithError("wrong rows selected");
    });
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ShowDuplicatesInTenThousandEntries)->Unit(benchmark::kMillisecond);

void BM_ShowUnusedInTenThousandEntries(benchmark::State& state)
{
    CLedgerlyDoc doc;
    FillDocument(doc, kEntries);
    WithDialog(doc, [&state](CEditJobListsDlg& dlg) {
        for (auto _ : state)
            dlg.SelectUnused();
        if (dlg.Table().SendTableMessage(DTBM_GETSELCOUNT, 0, 0) != kEntries / 2)
            state.SkipWithError("wrong rows selected");
    });
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ShowUnusedInTenThousandEntries)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qm::bench::BenchApplication app(argc, argv);
    qm::bench::RunBenchmarks(argc, argv);
    return 0;
}
